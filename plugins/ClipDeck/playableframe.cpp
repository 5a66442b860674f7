/*
 * Opens the file with libavformat, picks its best video stream and decodes until a first frame
 * comes out. Any step that fails gives false.
 */
#include "playableframe.h"

#include <sys/stat.h>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

namespace {

// Feeds the decoder until it gives a frame or the file ends.
bool decodesAFrame(AVFormatContext* format, int stream, AVCodecContext* decoder)
{
    AVPacket* packet = av_packet_alloc();
    AVFrame* frame = av_frame_alloc();
    bool found = false;
    while (packet && frame && !found && av_read_frame(format, packet) >= 0) {
        // A packet the decoder refuses is skipped, so damage early in the file does not end the
        // search.
        if (packet->stream_index == stream && avcodec_send_packet(decoder, packet) >= 0)
            found = avcodec_receive_frame(decoder, frame) == 0;
        av_packet_unref(packet);
    }
    // A null packet drains the decoder, which may hold frames back; a file with a single packet
    // may give its frame only here.
    if (!found && frame && avcodec_send_packet(decoder, nullptr) >= 0)
        found = avcodec_receive_frame(decoder, frame) == 0;
    av_frame_free(&frame);
    av_packet_free(&packet);
    return found;
}

} // namespace

bool holdsPlayableFrame(const QByteArray& file)
{
    // An empty file, the common case of a recording cut at its start, needs no demuxer.
    struct stat info {};
    // Follows links, which recoverOne needs: it passes a /proc/self/fd path.
    if (::stat(file.constData(), &info) != 0 || info.st_size == 0)
        return false;
    AVFormatContext* format = nullptr;
    if (avformat_open_input(&format, file.constData(), nullptr, nullptr) < 0)
        return false;
    const AVCodec* codec = nullptr;
    const int stream = avformat_find_stream_info(format, nullptr) < 0
                           ? -1
                           : av_find_best_stream(format, AVMEDIA_TYPE_VIDEO, -1, -1, &codec, 0);
    AVCodecContext* decoder = stream >= 0 ? avcodec_alloc_context3(codec) : nullptr;
    // Parameters must be copied before the decoder is opened. A failure anywhere in the chain
    // still reaches the two frees below, which accept a null decoder.
    const bool found = decoder && avcodec_parameters_to_context(decoder, format->streams[stream]->codecpar) >= 0 &&
                       avcodec_open2(decoder, codec, nullptr) >= 0 && decodesAFrame(format, stream, decoder);
    avcodec_free_context(&decoder);
    avformat_close_input(&format);
    return found;
}
