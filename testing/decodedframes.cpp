/*
 * Decodes a file's best video stream from start to end with FFmpeg and counts what comes out.
 * Packets are read one at a time, those of the chosen stream go to the decoder, and the decoder is
 * emptied after each one and once more at the end.
 */
#include "decodedframes.h"

#include <QFile>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

DecodedFile decodeFile(const QString& path, bool strict)
{
    DecodedFile decoded;
    AVFormatContext* format = nullptr;
    // On failure FFmpeg leaves nothing to free, so the default result can be returned at once.
    if (avformat_open_input(&format, QFile::encodeName(path).constData(), nullptr, nullptr) < 0)
        return decoded;
    const AVCodec* codec = nullptr;
    const int stream = avformat_find_stream_info(format, nullptr) < 0
                           ? -1
                           : av_find_best_stream(format, AVMEDIA_TYPE_VIDEO, -1, -1, &codec, 0);
    AVCodecContext* decoder = stream >= 0 ? avcodec_alloc_context3(codec) : nullptr;
    if (decoder && avcodec_parameters_to_context(decoder, format->streams[stream]->codecpar) >= 0) {
        // The flags must be set before avcodec_open2 to apply from the start.
        if (strict)
            decoder->err_recognition = AV_EF_CRCCHECK | AV_EF_BITSTREAM | AV_EF_BUFFER | AV_EF_EXPLODE;
        decoded.opened = avcodec_open2(decoder, codec, nullptr) >= 0;
    }
    if (decoded.opened) {
        // FFmpeg counts in microseconds here: 2500000 becomes 2.5 s.
        decoded.duration = format->duration == AV_NOPTS_VALUE ? -1 : format->duration / double(AV_TIME_BASE);
        AVPacket* packet = av_packet_alloc();
        AVFrame* frame = av_frame_alloc();
        const auto receive = [&] {
            int code = 0;
            while ((code = avcodec_receive_frame(decoder, frame)) == 0) {
                const bool broken = frame->decode_error_flags != 0 || (frame->flags & AV_FRAME_FLAG_CORRUPT);
                // When not strict, a damaged frame still counts as a frame.
                ++(strict && broken ? decoded.failures : decoded.frames);
            }
            // EAGAIN (needs more input) and EOF (fully drained) are the normal ends of the loop.
            if (strict && code != AVERROR(EAGAIN) && code != AVERROR_EOF)
                ++decoded.failures;
        };
        while (av_read_frame(format, packet) >= 0) {
            if (packet->stream_index == stream) {
                if (avcodec_send_packet(decoder, packet) < 0 && strict)
                    ++decoded.failures;
                receive();
            }
            av_packet_unref(packet);
        }
        // A null packet starts draining; without it, frames the decoder holds back for reordering
        // would be missing from the count.
        avcodec_send_packet(decoder, nullptr);
        receive();
        av_frame_free(&frame);
        av_packet_free(&packet);
    }
    avcodec_free_context(&decoder);
    avformat_close_input(&format);
    return decoded;
}

int decodedFrames(const QString& path)
{
    const DecodedFile decoded = decodeFile(path, false);
    return decoded.opened ? decoded.frames : -1;
}
