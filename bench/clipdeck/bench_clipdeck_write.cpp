// writeFrame at 1920 x 1080 for each writer row, beside the same FFmpeg encoder fed directly in
// the same run (sws_scale from the R, G, B rows, packets dropped, no plug-in code). Counters:
// "fps" of the writer and "vs_codec" = writer time / encoder time for the same frames.
#include "mvffvideowriter.h"
#include "mvmfvideowriter.h"
#include "rkpixellocker.h"
#include "videofiletools.h"

#include <benchmark/benchmark.h>

#include <QTemporaryDir>

#include <chrono>
#include <functional>
#include <memory>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavutil/opt.h>
#include <libswscale/swscale.h>
}

namespace {

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;
constexpr int kBitRate = 4000000;

struct Row
{
    const char* name;
    bool mediaFoundation;
    FourCC code;
    const char* suffix;
    const char* encoder;
    AVPixelFormat pixelFormat;
    // The writer's options at quality 0, so both sides encode alike.
    std::vector<std::pair<const char*, const char*>> options;
};

const std::vector<std::pair<const char*, const char*>> kVpOptions = {
    {"minrate", "4000000"}, {"maxrate", "4000000"}, {"crf", "40"}, {"deadline", "realtime"}, {"cpu-used", "5"}};

const Row kRows[] = {
    {"FfFmp4Mp4", false, u"FMP4"_4cc, "mp4", "mpeg4", AV_PIX_FMT_YUV420P, {}},
    {"FfX264Mp4", false, u"X264"_4cc, "mp4", "libx264", AV_PIX_FMT_NV12, {{"preset", "fast"}}},
    {"FfTheoOgv", false, u"THEO"_4cc, "ogv", "libtheora", AV_PIX_FMT_YUV420P, kVpOptions},
    {"FfVp80Webm", false, u"VP80"_4cc, "webm", "libvpx", AV_PIX_FMT_YUV420P, kVpOptions},
    {"FfVp90Webm", false, u"VP90"_4cc, "webm", "libvpx-vp9", AV_PIX_FMT_YUV420P, kVpOptions},
    {"MfWmv1Wmv", true, u"WMV1"_4cc, "wmv", "wmv1", AV_PIX_FMT_YUV420P, {}},
    {"MfWmv2Wmv", true, u"WMV2"_4cc, "wmv", "wmv2", AV_PIX_FMT_YUV420P, {}},
    {"MfH264Mp4", true, u"H264"_4cc, "mp4", "libx264", AV_PIX_FMT_YUV420P, {}},
};

// The encoder alone: R, G, B rows converted with sws_scale and encoded, packets dropped.
class BareEncoder
{
public:
    BareEncoder(const Row& row, bool ffmpegWriterSettings)
    {
        const AVCodec* codec = avcodec_find_encoder_by_name(row.encoder);
        m_context = avcodec_alloc_context3(codec);
        m_context->width = kWidth;
        m_context->height = kHeight;
        m_context->time_base = AVRational{1, 25};
        m_context->framerate = AVRational{25, 1};
        m_context->bit_rate = kBitRate;
        m_context->pix_fmt = row.pixelFormat;
        m_context->max_b_frames = 0;
        if (ffmpegWriterSettings)
            m_context->gop_size = 15;
        AVDictionary* options = nullptr;
        for (const auto& option : row.options)
            av_dict_set(&options, option.first, option.second, 0);
        avcodec_open2(m_context, codec, &options);
        av_dict_free(&options);
        m_frame = av_frame_alloc();
        m_frame->format = row.pixelFormat;
        m_frame->width = kWidth;
        m_frame->height = kHeight;
        av_frame_get_buffer(m_frame, 32);
        m_packet = av_packet_alloc();
        m_scaler = sws_getContext(kWidth, kHeight, AV_PIX_FMT_RGB24, kWidth, kHeight, row.pixelFormat, SWS_BILINEAR,
                                  nullptr, nullptr, nullptr);
    }
    ~BareEncoder()
    {
        sws_freeContext(m_scaler);
        av_packet_free(&m_packet);
        av_frame_free(&m_frame);
        avcodec_free_context(&m_context);
    }

    void encode(RkImage* image)
    {
        RkPixelLocker locker(image);
        const uint8_t* planes[1] = {locker.getData()};
        const int lines[1] = {image->getStep()};
        av_frame_make_writable(m_frame);
        sws_scale(m_scaler, planes, lines, 0, kHeight, m_frame->data, m_frame->linesize);
        m_frame->pts = m_pts++;
        avcodec_send_frame(m_context, m_frame);
        while (avcodec_receive_packet(m_context, m_packet) == 0)
            av_packet_unref(m_packet);
    }

private:
    AVCodecContext* m_context = nullptr;
    AVFrame* m_frame = nullptr;
    AVPacket* m_packet = nullptr;
    SwsContext* m_scaler = nullptr;
    int64_t m_pts = 0;
};

void writeFrames(benchmark::State& state, const Row& row)
{
    QTemporaryDir dir;
    std::unique_ptr<iRkVideoWriter> writer;
    if (row.mediaFoundation)
        writer = std::make_unique<MvMFVideoWriter>();
    else
        writer = std::make_unique<MvFfVideoWriter>();
    if (!writer->initialize(dir.filePath(QString("b.") + row.suffix), QSize(kWidth, kHeight), 25, 1, kBitRate,
                            row.code, 0)
             .isOk()
        || !writer->startRecording().isOk()) {
        state.SkipWithError("writer did not start");
        return;
    }
    BareEncoder peer(row, !row.mediaFoundation);
    RkImage frames[2] = {makeTestFrame(kWidth, kHeight, 0), makeTestFrame(kWidth, kHeight, 5)};
    using Clock = std::chrono::steady_clock;
    Clock::duration writerTime{}, peerTime{};
    qint64 n = 0;
    for (auto _ : state) {
        RkImage* frame = &frames[n & 1];
        const auto t0 = Clock::now();
        writer->writeFrame(frame, n * 40000, 40000);
        const auto t1 = Clock::now();
        peer.encode(frame);
        peerTime += Clock::now() - t1;
        writerTime += t1 - t0;
        ++n;
    }
    writer->closeWriter(true);
    const double writerSeconds = std::chrono::duration<double>(writerTime).count();
    const double peerSeconds = std::chrono::duration<double>(peerTime).count();
    state.counters["fps"] = writerSeconds > 0 ? n / writerSeconds : 0;
    state.counters["vs_codec"] = peerSeconds > 0 ? writerSeconds / peerSeconds : 0;
}

const bool registered = [] {
    for (const Row& row : kRows)
        benchmark::RegisterBenchmark((std::string("clipdeck_write/") + row.name).c_str(),
                                     [&row](benchmark::State& state) { writeFrames(state, row); })
            ->Unit(benchmark::kMillisecond)
            ->Iterations(40);
    return true;
}();

} // namespace
