/*
 * Turns each packed picture into the codec's pixel format and encodes it at once, discarding the
 * output, so that a benchmark can time conversion plus codec alone. The settings are read only
 * during construction, which opens the codec and allocates one frame, one packet and one scaler.
 * Each encode call then reuses these three, and the destructor releases them.
 */
#pragma once
// The codec alone as a benchmark's peer: packed 8-bit rows converted with sws_scale and encoded by
// libavcodec, packets dropped. Users link FFmpeg's avcodec, avutil and swscale.

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavutil/dict.h>
#include <libswscale/swscale.h>
}

#include <cstdint>
#include <utility>
#include <vector>

struct PeerEncoderSettings
{
    const AVCodec* codec = nullptr;
    int width = 0;
    int height = 0;
    int framesPerSecond = 25;
    int64_t bitRate = 0;
    AVPixelFormat input = AV_PIX_FMT_RGB24;
    AVPixelFormat output = AV_PIX_FMT_YUV420P;
    int gopSize = -1;    // -1: the codec's default
    int threadCount = 0; // 0: the codec's default
    std::vector<std::pair<const char*, const char*>> options;
};

class PeerEncoder
{
public:
    explicit PeerEncoder(const PeerEncoderSettings& s) : m_height(s.height)
    {
        m_context = avcodec_alloc_context3(s.codec);
        m_context->width = s.width;
        m_context->height = s.height;
        m_context->time_base = AVRational{1, s.framesPerSecond};
        m_context->framerate = AVRational{s.framesPerSecond, 1};
        m_context->bit_rate = s.bitRate;
        m_context->pix_fmt = s.output;
        // Without B-frames the codec need not hold pictures back to reorder them.
        m_context->max_b_frames = 0;
        // Zero is a real setting and is passed on; only a negative value keeps the codec's
        // default.
        if (s.gopSize >= 0)
            m_context->gop_size = s.gopSize;
        if (s.threadCount > 0)
            m_context->thread_count = s.threadCount;
        AVDictionary* options = nullptr;
        for (const auto& option : s.options)
            av_dict_set(&options, option.first, option.second, 0);
        avcodec_open2(m_context, s.codec, &options);
        // avcodec_open2 leaves the entries it did not use in the dictionary, so it still has to be
        // freed here.
        av_dict_free(&options);
        m_frame = av_frame_alloc();
        m_frame->format = s.output;
        m_frame->width = s.width;
        m_frame->height = s.height;
        av_frame_get_buffer(m_frame, 32);
        m_packet = av_packet_alloc();
        // Source and target sizes are equal, so the scaler changes only the pixel format.
        m_scaler = sws_getContext(s.width, s.height, s.input, s.width, s.height, s.output, SWS_BILINEAR, nullptr,
                                  nullptr, nullptr);
    }
    ~PeerEncoder()
    {
        sws_freeContext(m_scaler);
        av_packet_free(&m_packet);
        av_frame_free(&m_frame);
        avcodec_free_context(&m_context);
    }
    PeerEncoder(const PeerEncoder&) = delete;
    PeerEncoder& operator=(const PeerEncoder&) = delete;

    // Reads m_height rows that start step bytes apart; the caller's buffer is not needed after the
    // conversion.
    void encode(const uint8_t* rows, int step)
    {
        const uint8_t* planes[1] = {rows};
        const int lines[1] = {step};
        // The codec may still hold a reference to the previous picture's buffer; this call then
        // gives the frame a new one, so sws_scale does not overwrite data in use.
        av_frame_make_writable(m_frame);
        sws_scale(m_scaler, planes, lines, 0, m_height, m_frame->data, m_frame->linesize);
        // Counts in units of time_base, one per picture: at 25 frames per second, pts 50 stands
        // for 2 s.
        m_frame->pts = m_pts++;
        avcodec_send_frame(m_context, m_frame);
        // A picture may yield no packet yet or several, so this takes whatever is ready and stops
        // at the first nonzero return.
        while (avcodec_receive_packet(m_context, m_packet) == 0)
            av_packet_unref(m_packet);
    }

private:
    int m_height;
    AVCodecContext* m_context = nullptr;
    AVFrame* m_frame = nullptr;
    AVPacket* m_packet = nullptr;
    SwsContext* m_scaler = nullptr;
    int64_t m_pts = 0;
};
