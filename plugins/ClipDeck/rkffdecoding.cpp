/*
 * Turns an open FFmpeg input into RkImage pictures in two steps. ffNextPicture feeds one stream's
 * packets to the decoder until a picture comes out, and ffFrameToImage converts that picture by a
 * code such as ffPixelFormatCode gives. The decoding state, drained included, stays in
 * RkFfDecoding between calls, so a call carries on where the last one stopped.
 */
#include "rkffdecoding.h"

#include "fourcc.h"
#include "rkframeconvert.h"
#include "rkimage.h"
#include "rkpixengine.h"

#include <QMap>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

RkFfDecoding::~RkFfDecoding()
{
    avcodec_free_context(&codec);
    avformat_close_input(&format);
}

int ffNextPicture(RkFfDecoding& decoding, AVFrame* frame, qint64& timestamp, bool& readFailed)
{
    readFailed = false;
    AVPacket* packet = av_packet_alloc();
    if (!packet)
        return AVERROR(ENOMEM);
    int code = 0;
    for (;;) {
        code = avcodec_receive_frame(decoding.codec, frame);
        if (code == 0)
            break;
        if (code != AVERROR(EAGAIN)) {
            // The decoder has given out everything after the end of input: the read failure stands.
            readFailed = code == AVERROR_EOF;
            break;
        }
        code = av_read_frame(decoding.format, packet);
        // The decoder may still hold delayed pictures at the end of input. A null packet, sent
        // once, makes it give them out call by call, until receiving answers AVERROR_EOF.
        if (code == AVERROR_EOF && !decoding.drained) {
            decoding.drained = true;
            avcodec_send_packet(decoding.codec, nullptr);
            continue;
        }
        if (code < 0) {
            readFailed = true;
            break;
        }
        if (packet->stream_index != decoding.stream) {
            av_packet_unref(packet);
            continue;
        }
        timestamp = packet->dts;
        code = avcodec_send_packet(decoding.codec, packet);
        av_packet_unref(packet);
        // A damaged packet is passed over and the next one read. A code not listed here ends the
        // call with readFailed false, which marks a decode error.
        if (code < 0 && code != AVERROR(EAGAIN) && code != AVERROR_INVALIDDATA)
            break;
    }
    av_packet_free(&packet);
    return code;
}

quint32 ffPixelFormatCode(int pixelFormat)
{
    static const QMap<int, quint32> map = {
        {AV_PIX_FMT_YUV420P, u"I420"_4cc}, {AV_PIX_FMT_RGB24, u"RGB2"_4cc},   {AV_PIX_FMT_GRAY8, u"Y800"_4cc},
        {AV_PIX_FMT_YUVJ420P, u"I420"_4cc}, {AV_PIX_FMT_UYVY422, u"UYVY"_4cc}, {AV_PIX_FMT_RGBA, u"RGBA"_4cc},
        {AV_PIX_FMT_RGB0, u"RGBA"_4cc}};
    return map.value(pixelFormat, 0);
}

RkImage* ffFrameToImage(const AVFrame* frame, int w, int h, quint32 code, const QPair<int, int>& ratio)
{
    // A frame larger than w x h is read from its top left corner; a smaller one would be read past
    // its rows.
    if (!frame || w <= 0 || h <= 0 || code == 0 || frame->width < w || frame->height < h)
        return nullptr;
    auto result = std::make_unique<RkImage>(w, h, 3, RkImage::Depth8, nullptr, 4);
    int converted = -1;
    if (code == u"I420"_4cc) {
        // A decoder's chroma line is not always half its luma line: all three go along.
        const uint8_t* planes[3] = {frame->data[0], frame->data[1], frame->data[2]};
        const int lines[3] = {frame->linesize[0], frame->linesize[1], frame->linesize[2]};
        converted = RkPixEngine::getInstance()->convertFromYuv420(planes, lines, result.get());
    } else {
        converted = packedRowsToImage(frame->data[0], frame->linesize[0], w, h, code, result.get());
    }
    if (converted < 0)
        return nullptr;
    applyPixelAspect(result.get(), ratio);
    return result.release();
}
