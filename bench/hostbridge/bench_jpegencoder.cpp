// The toolkit's compact encoder on a full HD frame, as a ratio to libjpeg encoding the same image
// at quality 50, baseline, into memory (counter "libjpeg", measured in the same run).
#include "jpegencoder.h"

#include <benchmark/benchmark.h>

#include <jpeglib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

namespace {

// Encodes one synthetic BGR frame with both encoders at the same quality number. The peer's figure
// is the best of three complete runs, including its setup and output allocation, while the compact
// encoder is constructed once and averaged over the loop.
constexpr int kWidth = 1920;
constexpr int kHeight = 1080;
// Rounds the row up to a multiple of 4 bytes. Here 1921 * 3 = 5763 becomes 5760, exactly 1920 * 3,
// so there is no padding.
constexpr int kStride = ((kWidth + 1) * 3) & ~3;

std::vector<uint8_t> frame()
{
    std::vector<uint8_t> bgr(size_t(kStride) * kHeight);
    // x counts bytes, not pixels: x = 30, y = 20 gives 270, stored as 14.
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth * 3; ++x)
            bgr[size_t(y) * kStride + x] = static_cast<uint8_t>((x * 7 + y * 3) & 255);
    return bgr;
}

double libjpegSeconds(const std::vector<uint8_t>& bgr)
{
    double best = 1e9;
    for (int round = 0; round < 3; ++round) {
        const auto start = std::chrono::steady_clock::now();
        jpeg_compress_struct info{};
        jpeg_error_mgr errors;
        // The error manager must be in place before jpeg_create_compress, which may already report
        // through it.
        info.err = jpeg_std_error(&errors);
        jpeg_create_compress(&info);
        unsigned char* out = nullptr;
        unsigned long size = 0;
        // With a null pointer and size zero the library allocates the output itself; the caller
        // has to free it, as destroying the compressor does not.
        jpeg_mem_dest(&info, &out, &size);
        info.image_width = kWidth;
        info.image_height = kHeight;
        info.input_components = 3;
        info.in_color_space = JCS_EXT_BGR;
        // The defaults depend on in_color_space, so that is set before, and they reset the
        // quality, so that is set after.
        jpeg_set_defaults(&info);
        jpeg_set_quality(&info, 50, TRUE);
        jpeg_start_compress(&info, TRUE);
        // jpeg_write_scanlines advances next_scanline, which ends the loop.
        while (info.next_scanline < info.image_height) {
            JSAMPROW row = const_cast<uint8_t*>(bgr.data() + size_t(info.next_scanline) * kStride);
            jpeg_write_scanlines(&info, &row, 1);
        }
        jpeg_finish_compress(&info);
        jpeg_destroy_compress(&info);
        free(out);
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        best = std::min(best, took.count());
    }
    return best;
}

void BM_CompactJpegEncoder(benchmark::State& state)
{
    const std::vector<uint8_t> bgr = frame();
    const double peer = libjpegSeconds(bgr);
    // Room for the uncompressed size, 6,220,800 bytes.
    std::vector<uint8_t> out(size_t(kWidth) * kHeight * 3);
    CJpegEncoder encoder(50);
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        int count = 0;
        benchmark::DoNotOptimize(encoder.Encode(bgr.data(), out.data(), static_cast<int>(out.size()), kWidth, kHeight, &count));
    }
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    const double perFrame = took.count() / double(std::max<int64_t>(1, state.iterations()));
    state.counters["libjpeg"] = perFrame / peer;
}
BENCHMARK(BM_CompactJpegEncoder)->Unit(benchmark::kMillisecond);

} // namespace
