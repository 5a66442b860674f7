// writeFrame at 1920 x 1080 for each writer row, beside the same FFmpeg encoder fed directly in
// the same run (sws_scale from the R, G, B rows, packets dropped, no plug-in code). Counters:
// "fps" of the writer and "vs_codec" = writer time / encoder time for the same frames.
#include "mvffvideowriter.h"
#include "mvmfvideowriter.h"
#include "peerencoder.h"
#include "rkpixellocker.h"
#include "videofiletools.h"

#include <benchmark/benchmark.h>

#include <QTemporaryDir>

#include <chrono>
#include <functional>
#include <memory>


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

// Defined before kRows, which copies it during static initialization. The two rates repeat
// kBitRate as text and have to change with it.
const std::vector<std::pair<const char*, const char*>> kVpOptions = {
    {"minrate", "4000000"}, {"maxrate", "4000000"}, {"crf", "40"}, {"deadline", "realtime"}, {"cpu-used", "5"}};

// The encoder column names the peer's FFmpeg encoder, also for the rows that use MvMFVideoWriter.
// The registered benchmarks keep references to these elements, so the array needs static lifetime.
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
PeerEncoderSettings peerSettings(const Row& row, bool ffmpegWriterSettings)
{
    PeerEncoderSettings settings;
    settings.codec = avcodec_find_encoder_by_name(row.encoder);
    settings.width = kWidth;
    settings.height = kHeight;
    settings.framesPerSecond = 25;
    settings.bitRate = kBitRate;
    settings.input = AV_PIX_FMT_RGB24;
    settings.output = row.pixelFormat;
    // Only the rows written by MvFfVideoWriter set a group of 15 pictures; the others keep the
    // default of PeerEncoderSettings.
    if (ffmpegWriterSettings)
        settings.gopSize = 15;
    settings.options = row.options;
    return settings;
}

void writeFrames(benchmark::State& state, const Row& row)
{
    // Declared before the writer and so destroyed after it: the folder is removed only once the
    // writer is gone.
    QTemporaryDir dir;
    std::unique_ptr<iRkVideoWriter> writer;
    if (row.mediaFoundation)
        writer = std::make_unique<MvMFVideoWriter>();
    else
        writer = std::make_unique<MvFfVideoWriter>();
    // startRecording is tried only if initialize succeeded; either failure skips the row with an
    // error.
    if (!writer->initialize(dir.filePath(QString("b.") + row.suffix), QSize(kWidth, kHeight), 25, 1, kBitRate,
                            row.code, 0)
             .isOk()
        || !writer->startRecording().isOk()) {
        state.SkipWithError("writer did not start");
        return;
    }
    PeerEncoder peer(peerSettings(row, !row.mediaFoundation));
    // Made before the loop so that their creation isn't timed; n & 1 takes them in turn.
    RkImage frames[2] = {makeTestFrame(kWidth, kHeight, 0), makeTestFrame(kWidth, kHeight, 5)};
    using Clock = std::chrono::steady_clock;
    Clock::duration writerTime{}, peerTime{};
    qint64 n = 0;
    for (auto _ : state) {
        RkImage* frame = &frames[n & 1];
        const auto t0 = Clock::now();
        // Start and length fit microseconds: at 25 frames per second one frame lasts 40000, so
        // frame 3 starts at 120000.
        writer->writeFrame(frame, n * 40000, 40000);
        const auto t1 = Clock::now();
        {
            // Taking and releasing the lock counts as encoder time, since t1 is read before this
            // scope and the clock again after it.
            RkPixelLocker locker(frame);
            peer.encode(locker.getData(), frame->getStep());
        }
        peerTime += Clock::now() - t1;
        writerTime += t1 - t0;
        ++n;
    }
    // Finishing the file happens outside both sums, so it doesn't enter the counters.
    writer->closeWriter(true);
    const double writerSeconds = std::chrono::duration<double>(writerTime).count();
    const double peerSeconds = std::chrono::duration<double>(peerTime).count();
    // Computed from the writer's own sum, since the time the benchmark itself reports covers the
    // peer too; 40 frames in 0.5 s give 80.
    state.counters["fps"] = writerSeconds > 0 ? n / writerSeconds : 0;
    state.counters["vs_codec"] = peerSeconds > 0 ? writerSeconds / peerSeconds : 0;
}

// The initializer runs during static initialization, so the rows are registered without a call
// from elsewhere. The captured row refers to an element of kRows, not to a loop copy, and stays
// valid when the benchmark runs later.
const bool registered = [] {
    for (const Row& row : kRows)
        benchmark::RegisterBenchmark((std::string("clipdeck_write/") + row.name).c_str(),
                                     [&row](benchmark::State& state) { writeFrames(state, row); })
            ->Unit(benchmark::kMillisecond)
            ->Iterations(40);
    return true;
}();

} // namespace
