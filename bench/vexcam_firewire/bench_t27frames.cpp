// The T27 frame path: in-place expansion of a compressed 1360 x 1024 frame beside cv::LUT of the
// same bytes into 16 bits at one thread ("vs_opencv"), and header decoding beside a memcpy of
// the header ("vs_memcpy").
#include "peertimes.h"
#include "t27frameheader.h"

#include <benchmark/benchmark.h>
#include <opencv2/core.hpp>

#include <cstring>
#include <vector>

namespace {

// Times a synthetic frame against two peers. compressedFrame() builds a header the decoder accepts
// plus one byte per pixel, and both benchmarks start from it. Each iteration runs our code and
// then the peer between shared clock readings; only our share becomes the reported time, while the
// two sums feed the ratio counter.
constexpr int kWidth = 1360;
constexpr int kHeight = 1024;
constexpr size_t kHeaderBytes = 64;

std::vector<uint8_t> compressedFrame()
{
    // Sized for 16-bit samples although only the first half of the pixel area gets data, because
    // the expansion writes its wider result into this same buffer.
    std::vector<uint8_t> f(kHeaderBytes + 2 * size_t(kWidth) * kHeight, 0);
    // Sets only the low byte of 16-bit word k, so larger values are split over two words: width
    // 1360 is 0x550, giving 0x50 in word 13 and 5 in word 14.
    auto word = [&](int k, int v) { f[2 * k] = uint8_t(v); };
    f[0] = f[1] = 0xFF;
    word(1, 11);
    word(2, kHeaderBytes / 2);
    word(4, 2);
    word(9, (kHeight - 1) & 0xFF);
    word(10, (kHeight - 1) >> 8);
    word(13, kWidth & 0xFF);
    word(14, kWidth >> 8);
    word(15, 0x20);
    for (size_t i = 0; i < size_t(kWidth) * kHeight; ++i)
        f[kHeaderBytes + i] = uint8_t(i * 13 + i / kWidth);
    return f;
}

void BM_ExpandInPlace(benchmark::State& state)
{
    cv::setNumThreads(1);
    std::vector<uint8_t> frame = compressedFrame();
    // A separate copy of the compressed bytes, since the expansion overwrites those in the frame.
    const std::vector<uint8_t> bytes(frame.begin() + kHeaderBytes, frame.begin() + kHeaderBytes + kWidth * kHeight);
    T27FrameInfo info{};
    if (decodeT27FrameHeader(frame.data(), frame.size(), info) != 0) {
        state.SkipWithError("header");
        return;
    }
    cv::Mat lut(1, 256, CV_16U);
    std::memcpy(lut.data, kT27CompressionTable, sizeof kT27CompressionTable);
    const cv::Mat source(kHeight, kWidth, CV_8U, const_cast<uint8_t*>(bytes.data()));
    cv::Mat target(kHeight, kWidth, CV_16U);
    double ours = 0, peer = 0;
    for (auto _ : state) {
        // Restores the compressed bytes before the clock starts; without it, later iterations
        // would expand already expanded samples.
        std::memcpy(frame.data() + kHeaderBytes, bytes.data(), bytes.size());
        const auto t0 = Clock::now();
        expandT27Frame(frame.data(), info);
        benchmark::DoNotOptimize(frame.data());
        const auto t1 = Clock::now();
        cv::LUT(source, lut, target);
        benchmark::DoNotOptimize(target.data);
        const auto t2 = Clock::now();
        ours += seconds(t0, t1);
        peer += seconds(t1, t2);
        state.SetIterationTime(seconds(t0, t1));
    }
    state.counters["vs_opencv"] = peerRatio(ours, peer);
}
BENCHMARK(BM_ExpandInPlace)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_DecodeHeader(benchmark::State& state)
{
    const std::vector<uint8_t> frame = compressedFrame();
    uint8_t copy[kHeaderBytes];
    T27FrameInfo info{};
    double ours = 0, peer = 0;
    // One decode is very short against a clock reading, so the reported time covers 1000 of them.
    constexpr int kRepeats = 1000;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        for (int i = 0; i < kRepeats; ++i) {
            benchmark::DoNotOptimize(decodeT27FrameHeader(frame.data(), frame.size(), info));
            benchmark::ClobberMemory();
        }
        const auto t1 = Clock::now();
        for (int i = 0; i < kRepeats; ++i) {
            std::memcpy(copy, frame.data(), kHeaderBytes);
            benchmark::DoNotOptimize(copy);
            benchmark::ClobberMemory();
        }
        const auto t2 = Clock::now();
        ours += seconds(t0, t1);
        peer += seconds(t1, t2);
        state.SetIterationTime(seconds(t0, t1));
    }
    state.counters["vs_memcpy"] = peerRatio(ours, peer);
}
BENCHMARK(BM_DecodeHeader)->UseManualTime()->Unit(benchmark::kMicrosecond);

} // namespace
