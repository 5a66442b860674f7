#include "areareduction.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <type_traits>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace pixengine {
namespace {

// Floats past a row of column sums, read (and cast away) by a pixel's vector of three channels.
constexpr std::size_t kSumsPadding = 4;
// Lanes of a vector of floats.
constexpr std::size_t kSplat = 4;
constexpr std::size_t kCacheLine = 64;
// Floats before the row of column sums that its alignment to a cache line may skip.
constexpr std::size_t kSumsAlignment = kCacheLine / sizeof(float);

// The source pixels of each output pixel along one axis: the first of them and `taps` weights,
// 0 past the ones it covers; the first is held back at the end so that every tap lies inside.
struct Taps
{
    int from = 0;
    int to = 0;
    int taps = 0;
    std::vector<int> first;
    std::vector<float> weights;
    // Each weight four times, for the vector road's products without a shuffle; and the same of
    // two neighbouring outputs side by side (tap by tap), for the road of two pixels at a time.
    std::vector<float> splatWeights;
    std::vector<float> pairWeights;

    Taps(int sourceSize, int outputSize) : from(sourceSize), to(outputSize)
    {
        const double scale = double(from) / to;
        taps = std::min(from, int(std::ceil(scale)) + 1);
        first.resize(std::size_t(to));
        weights.assign(std::size_t(to) * std::size_t(taps), 0.0f);
        for (int x = 0; x < to; ++x) {
            const double a = x * scale;
            const double b = std::min(double(from), (x + 1) * scale);
            const int begin = int(a);
            const int end = std::min(from, int(std::ceil(b)));
            const int start = std::min(begin, from - taps);
            first[std::size_t(x)] = start;
            for (int i = begin; i < end; ++i) {
                const double inside = std::min(double(i + 1), b) - std::max(double(i), a);
                weights[std::size_t(x) * std::size_t(taps) + std::size_t(i - start)] = float(inside / scale);
            }
        }
        splatWeights.resize(weights.size() * kSplat);
        for (std::size_t i = 0; i < weights.size(); ++i)
            std::fill_n(splatWeights.begin() + std::ptrdiff_t(i * kSplat), kSplat, weights[i]);
        const std::size_t width = std::size_t(taps);
        pairWeights.resize(std::size_t(to / 2) * width * 2 * kSplat);
        for (std::size_t q = 0; q < std::size_t(to / 2); ++q)
            for (std::size_t k = 0; k < width; ++k)
                for (std::size_t half = 0; half < 2; ++half)
                    std::fill_n(pairWeights.begin() + std::ptrdiff_t(((q * width + k) * 2 + half) * kSplat), kSplat,
                                weights[(2 * q + half) * width + k]);
    }
};

// The view's RGB row, eight consecutive output samples (channel by channel, as the sums lie) at a
// time, three such vectors a group of eight pixels. Within a vector every sample's source lies at
// one distance from it, or from some lane on at that distance plus one source pixel, where an
// output pixel skips a source column. So the vector's products are those of its loads that step
// one source pixel from its first, each with a lane's weight where the lane has that tap and 0
// where not: a lane one pixel further has its weights one load later. The products of weight 0
// add nothing, so a lane's sum is its own taps' in their order. Only the loads up to the last of
// any weight are made. The groups from the first whose vector does not fit (a reduction by about
// 1.5 or more; the last pixels, held back inside the row) take the pixel road.
constexpr int kLanes = 8;
constexpr int kRgb = 3;
constexpr int kGroupPixels = kLanes;
constexpr int kGroupVectors = kRgb;

// Eight lanes, on a vector's own alignment: a load of them never spans two cache lines.
struct alignas(32) LaneFloats
{
    float lane[kLanes];
};

struct SampleVectors
{
    bool usable = false;
    int groups = 0;
    // Loads of every vector: up to the last of any weight in any vector, so that the loop over
    // them does not branch; a vector's loads past its own last weight add products of weight 0.
    int loads = 0;
    // Per vector: the source sample of its first lane's first tap.
    std::vector<int> offsets;
    // Vector after vector, load by load: the lanes' weights of the load.
    std::vector<LaneFloats> weights;
    // The floats of the sums that the loads read, from the row's start.
    std::size_t readEnd = 0;

    explicit SampleVectors(const Taps& t)
    {
        // A vector's taps and one more for the lanes one pixel further.
        const std::size_t loadsAtMost = std::size_t(t.taps) + 1;
        const int vectors = t.to / kGroupPixels * kGroupVectors;
        offsets.reserve(std::size_t(vectors));
        weights.reserve(std::size_t(vectors) * loadsAtMost);
        for (int v = 0; v < vectors && add(t, v); ++v) {
        }
        groups = int(offsets.size()) / kGroupVectors;
        usable = groups > 0;
        offsets.resize(std::size_t(groups * kGroupVectors));
        // Each vector's weights cut to the plan's loads.
        std::size_t kept = 0;
        for (std::size_t v = 0; v < offsets.size(); ++v)
            for (int k = 0; k < loads; ++k)
                weights[kept++] = weights[v * loadsAtMost + std::size_t(k)];
        weights.resize(kept);
        for (const int from : offsets)
            readEnd = std::max(readEnd, std::size_t(from + kRgb * (loads - 1) + kLanes));
    }

private:
    // Vector v's tables, false where its lanes lie at other distances.
    bool add(const Taps& t, int v)
    {
        const int taps = t.taps;
        const std::size_t at = weights.size();
        weights.resize(at + std::size_t(taps) + 1);
        int firstDistance = 0;
        for (int lane = 0; lane < kLanes; ++lane) {
            const int o = v * kLanes + lane;
            const int x = o / kRgb;
            const int d = t.first[std::size_t(x)] * kRgb + o % kRgb - o;
            if (lane == 0)
                firstDistance = d;
            if (d != firstDistance && d != firstDistance + kRgb)
                return false;
            const int shift = (d - firstDistance) / kRgb;
            for (int k = 0; k < taps; ++k) {
                const float weight = t.weights[std::size_t(x) * std::size_t(taps) + std::size_t(k)];
                weights[at + std::size_t(k + shift)].lane[lane] = weight;
                if (weight != 0.0f)
                    loads = std::max(loads, k + shift + 1);
            }
        }
        const int from = v * kLanes + firstDistance;
        if (from < 0)
            return false;
        offsets.push_back(from);
        return true;
    }
};

// Both axes' taps of one format, and the columns' sample vectors where the screen's RGB road
// takes them.
struct Plan
{
    Taps columns;
    Taps rows;
    std::unique_ptr<const SampleVectors> columnVectors;

    bool fits(const cv::Mat& src, const cv::Mat& dst, bool vectors) const
    {
        return columns.from == src.cols && columns.to == dst.cols && rows.from == src.rows && rows.to == dst.rows
               && bool(columnVectors) == vectors;
    }
};

// The calling thread's plan, made anew for another format.
const Plan& planFor(const cv::Mat& src, const cv::Mat& dst)
{
    thread_local std::unique_ptr<const Plan> plan;
    // The RGB roads by sample vectors: into the screen's 32-bit pixels or into RGB again.
    const bool vectors = src.channels() == kRgb && (dst.type() == CV_8UC4 || dst.type() == src.type());
    if (!plan || !plan->fits(src, dst, vectors)) {
        Taps columns(src.cols, dst.cols);
        std::unique_ptr<const SampleVectors> columnVectors;
        if (vectors)
            columnVectors = std::make_unique<const SampleVectors>(columns);
        plan = std::make_unique<const Plan>(
            Plan{std::move(columns), Taps(src.rows, dst.rows), std::move(columnVectors)});
    }
    return *plan;
}

// sums[0 .. n) := the output row's source rows weighed (the rows' weights w, taps of them). Two
// or three rows, the view's, in one pass: the same products added in the same order, so the same
// sums; a row of weight nothing adds nothing.
template <class T>
inline __attribute__((always_inline)) void sumRowsBody(const cv::Mat& src, int first, const float* w, int taps,
                                                       float* __restrict sums, int n)
{
    const T* __restrict r0 = src.ptr<T>(first);
    const float w0 = w[0];
    const int used = taps == 3 && w[2] == 0.0f ? 2 : taps;
    if (used == 2 || used == 3) {
        const T* __restrict r1 = src.ptr<T>(first + 1);
        const float w1 = w[1];
        if (used == 2) {
            for (int j = 0; j < n; ++j)
                sums[j] = w0 * float(r0[j]) + w1 * float(r1[j]);
        } else {
            const T* __restrict r2 = src.ptr<T>(first + 2);
            const float w2 = w[2];
            for (int j = 0; j < n; ++j)
                sums[j] = w0 * float(r0[j]) + w1 * float(r1[j]) + w2 * float(r2[j]);
        }
        return;
    }
    for (int j = 0; j < n; ++j)
        sums[j] = w0 * float(r0[j]);
    for (int k = 1; k < taps; ++k) {
        const float wk = w[k];
        if (wk == 0.0f)
            continue;
        const T* __restrict r = src.ptr<T>(first + k);
        for (int j = 0; j < n; ++j)
            sums[j] += wk * float(r[j]);
    }
}

template <class T>
void sumRowsBaseline(const cv::Mat& src, int first, const float* w, int taps, float* sums, int n)
{
    sumRowsBody<T>(src, first, w, taps, sums, n);
}

#if defined(__x86_64__)
// Eight samples of a row as floats.
template <class T>
__attribute__((target("avx2"))) inline __m256 eightSamples(const T* row)
{
    if constexpr (sizeof(T) == 1)
        return _mm256_cvtepi32_ps(_mm256_cvtepu8_epi32(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(row))));
    else
        return _mm256_cvtepi32_ps(_mm256_cvtepu16_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(row))));
}

// The same loop in eight lanes where the processor has them: the same products and sums of each
// sample, so the same sums. The view's two- and three-row sums, eight samples a step, each
// sample's conversion straight from its load.
template <class T>
__attribute__((target("avx2"))) void sumRowsAvx2(const cv::Mat& src, int first, const float* w, int taps,
                                                 float* sums, int n)
{
    const int used = taps == 3 && w[2] == 0.0f ? 2 : taps;
    if (used != 2 && used != 3) {
        sumRowsBody<T>(src, first, w, taps, sums, n);
        return;
    }
    const T* __restrict r0 = src.ptr<T>(first);
    const T* __restrict r1 = src.ptr<T>(first + 1);
    const T* __restrict r2 = used == 3 ? src.ptr<T>(first + 2) : r1;
    const __m256 w0 = _mm256_set1_ps(w[0]);
    const __m256 w1 = _mm256_set1_ps(w[1]);
    const __m256 w2 = _mm256_set1_ps(used == 3 ? w[2] : 0.0f);
    int j = 0;
    if (used == 2) {
        for (; j + kLanes <= n; j += kLanes)
            _mm256_store_ps(sums + j, _mm256_add_ps(_mm256_mul_ps(w0, eightSamples(r0 + j)),
                                                    _mm256_mul_ps(w1, eightSamples(r1 + j))));
        for (; j < n; ++j)
            sums[j] = w[0] * float(r0[j]) + w[1] * float(r1[j]);
    } else {
        for (; j + kLanes <= n; j += kLanes)
            _mm256_store_ps(sums + j, _mm256_add_ps(_mm256_add_ps(_mm256_mul_ps(w0, eightSamples(r0 + j)),
                                                                  _mm256_mul_ps(w1, eightSamples(r1 + j))),
                                                    _mm256_mul_ps(w2, eightSamples(r2 + j))));
        for (; j < n; ++j)
            sums[j] = w[0] * float(r0[j]) + w[1] * float(r1[j]) + w[2] * float(r2[j]);
    }
}
#endif

template <class T>
void sumRows(const cv::Mat& src, int first, const float* w, int taps, float* sums, int n)
{
#if defined(__x86_64__)
    static const bool avx2 = __builtin_cpu_supports("avx2");
    if (avx2) {
        sumRowsAvx2<T>(src, first, w, taps, sums, n);
        return;
    }
#endif
    sumRowsBaseline<T>(src, first, w, taps, sums, n);
}

// The rounded samples of one output pixel, stored in the source's format.
template <class T, int C>
struct SamplesOut
{
    using Sample = T;
    using Pixel = T;
    static constexpr int kStep = C;
    static void put(const float* acc, T* out)
    {
        for (int c = 0; c < C; ++c)
            out[c] = T(int(acc[c] + 0.5f));
    }
};

// The rounded samples of one output pixel as the 32-bit pixel 0xffRRGGBB that the screen's
// QImage::Format_RGB32 holds: 16-bit samples as round(v / 257), one channel as grey, as the view's
// 8-bit image converted to it would read.
template <class T, int C>
struct Rgb32Out
{
    using Sample = T;
    using Pixel = std::uint32_t;
    static constexpr int kStep = 1;
    static std::uint32_t eightBits(float acc)
    {
        const std::uint32_t v = std::uint32_t(int(acc + 0.5f));
        return sizeof(T) == 1 ? v : (v + 128u) / 257u;
    }
    static void put(const float* acc, std::uint32_t* out)
    {
        constexpr std::uint32_t kOpaque = 0xff000000u;
        if (C == 1) {
            const std::uint32_t g = eightBits(acc[0]);
            *out = kOpaque | g << 16 | g << 8 | g;
        } else {
            *out = kOpaque | eightBits(acc[0]) << 16 | eightBits(acc[1]) << 8 | eightBits(acc[2]);
        }
    }
};

// One output row from the column sums, from output pixel `from` on: each pixel's source columns
// weighed and rounded. The weights sum to 1, so no sum passes the type's largest value by half a
// unit. Everything is read through locals: the output's stores could alias the taps' tables.
template <int C, int K, class Out>
void sumColumns(const float* __restrict sums, const Taps& t, typename Out::Pixel* __restrict out, int from = 0)
{
    const int taps = K > 0 ? K : t.taps;
    const int outputs = t.to;
    const int* __restrict first = t.first.data();
    const float* __restrict w = t.weights.data() + std::ptrdiff_t(from) * taps;
    out += std::ptrdiff_t(from) * Out::kStep;
    for (int x = from; x < outputs; ++x, w += taps, out += Out::kStep) {
        const float* __restrict p = sums + std::ptrdiff_t(first[x]) * C;
        float acc[C];
        for (int c = 0; c < C; ++c)
            acc[c] = w[0] * p[c];
        for (int k = 1; k < taps; ++k)
            for (int c = 0; c < C; ++c)
                acc[c] += w[k] * p[k * C + c];
        Out::put(acc, out);
    }
}

#if defined(__SSE2__)
// The view's own case, RGB into RGB32: a pixel's three channels in one vector (the fourth lane,
// the next pixel's red, is cast away), the same products summed in the same order as in
// sumColumns, so the same pixels. 16-bit samples v become (v + 128) / 257 = round(v / 257); the
// float quotient lies at least 1/257 from the next integer, far beyond its rounding. The sums
// need one float past the row.
template <class T, int K>
void sumColumnsRgbToRgb32(const float* __restrict sums, const Taps& t, std::uint32_t* __restrict out, int from = 0)
{
    const int taps = K > 0 ? K : t.taps;
    const int outputs = t.to;
    const int* __restrict first = t.first.data();
    const float* __restrict w = t.splatWeights.data() + std::ptrdiff_t(from) * taps * std::ptrdiff_t(kSplat);
    const __m128 half = _mm_set1_ps(0.5f);
    const __m128 toEightBitsOffset = _mm_set1_ps(128.0f);
    const __m128 toEightBitsScale = _mm_set1_ps(1.0f / 257.0f);
    for (int x = from; x < outputs; ++x, w += std::ptrdiff_t(taps) * std::ptrdiff_t(kSplat)) {
        const float* __restrict p = sums + std::ptrdiff_t(first[x]) * 3;
        __m128 acc = _mm_mul_ps(_mm_loadu_ps(w), _mm_loadu_ps(p));
        for (int k = 1; k < taps; ++k) {
            // Most pixels of a reduction by less than two cover one source column less than
            // the taps: adding nothing leaves the sum as it is.
            if (k == taps - 1 && w[std::ptrdiff_t(k) * std::ptrdiff_t(kSplat)] == 0.0f)
                break;
            acc = _mm_add_ps(acc, _mm_mul_ps(_mm_loadu_ps(w + k * int(kSplat)), _mm_loadu_ps(p + 3 * k)));
        }
        // Blue, green, red, the cast-away lane: the bytes of 0xffRRGGBB in memory order.
        const __m128 bgr = _mm_shuffle_ps(acc, acc, _MM_SHUFFLE(3, 0, 1, 2));
        __m128i v = _mm_cvttps_epi32(_mm_add_ps(bgr, half));
        if (sizeof(T) == 2)
            v = _mm_cvttps_epi32(_mm_mul_ps(_mm_add_ps(_mm_cvtepi32_ps(v), toEightBitsOffset), toEightBitsScale));
        const __m128i words = _mm_packs_epi32(v, v);
        out[x] = std::uint32_t(_mm_cvtsi128_si32(_mm_packus_epi16(words, words))) | 0xff000000u;
    }
}
#endif

#if defined(__x86_64__)
// Four floats from a in the low half, four from b in the high one.
__attribute__((target("avx2"))) inline __m256 both(const float* a, const float* b)
{
    return _mm256_insertf128_ps(_mm256_castps128_ps256(_mm_loadu_ps(a)), _mm_loadu_ps(b), 1);
}

// The same in eight lanes, two neighbouring pixels at a time (each in its half, its weights
// beside it): the same products and sums of each pixel, so the same pixels. An odd last pixel
// takes the four-lane road.
template <class T, int K>
__attribute__((target("avx2"))) void sumColumnsRgbToRgb32Avx2(const float* __restrict sums, const Taps& t,
                                                               std::uint32_t* __restrict out)
{
    const int taps = K > 0 ? K : t.taps;
    const int pairs = t.to / 2;
    const int* __restrict first = t.first.data();
    const float* __restrict w = t.pairWeights.data();
    constexpr int kPairStep = 2 * int(kSplat);
    const __m256 half = _mm256_set1_ps(0.5f);
    const __m256 toEightBitsOffset = _mm256_set1_ps(128.0f);
    const __m256 toEightBitsScale = _mm256_set1_ps(1.0f / 257.0f);
    const __m256i firstOfEachHalf = _mm256_setr_epi32(0, 4, 0, 0, 0, 0, 0, 0);
    const __m128i opaque = _mm_set1_epi32(int(0xff000000u));
    for (int q = 0; q < pairs; ++q, w += std::ptrdiff_t(taps) * kPairStep) {
        const float* __restrict p0 = sums + std::ptrdiff_t(first[2 * q]) * 3;
        const float* __restrict p1 = sums + std::ptrdiff_t(first[2 * q + 1]) * 3;
        __m256 acc = _mm256_mul_ps(_mm256_loadu_ps(w), both(p0, p1));
        for (int k = 1; k < taps; ++k) {
            const float* wk = w + k * kPairStep;
            if (k == taps - 1 && wk[0] == 0.0f && wk[kSplat] == 0.0f)
                break;
            acc = _mm256_add_ps(acc, _mm256_mul_ps(_mm256_loadu_ps(wk), both(p0 + 3 * k, p1 + 3 * k)));
        }
        const __m256 bgr = _mm256_permute_ps(acc, _MM_SHUFFLE(3, 0, 1, 2));
        __m256i v = _mm256_cvttps_epi32(_mm256_add_ps(bgr, half));
        if (sizeof(T) == 2)
            v = _mm256_cvttps_epi32(
                _mm256_mul_ps(_mm256_add_ps(_mm256_cvtepi32_ps(v), toEightBitsOffset), toEightBitsScale));
        const __m256i words = _mm256_packs_epi32(v, v);
        const __m256i bytes = _mm256_permutevar8x32_epi32(_mm256_packus_epi16(words, words), firstOfEachHalf);
        _mm_storel_epi64(reinterpret_cast<__m128i*>(out + 2 * q), _mm_or_si128(_mm256_castsi256_si128(bytes), opaque));
    }
    sumColumnsRgbToRgb32<T, K>(sums, t, out, 2 * pairs);
}
#endif

#if defined(__x86_64__)
// A group's 24 rounded samples (three vectors of eight, channel by channel as the sums lie) as
// the output's 8 pixels; the pixels past the last group take the pixel road.
template <class Out>
struct GroupStore;

// The screen's 32-bit pixels 0xffRRGGBB; 16-bit samples made 8-bit as the pixel road does.
template <class T>
struct GroupStore<Rgb32Out<T, 3>>
{
    static constexpr bool kToEightBits = sizeof(T) == 2;
    __attribute__((target("avx2"))) static void store(const __m256i* samples, std::uint32_t* out)
    {
        // After the packs a lane holds the groups' samples 0-3, 8-11, 16-19 (16-19) and 4-7,
        // 12-15, 20-23 (20-23), four bytes each: these put samples 0-11 in the low lane, 12-23
        // in the high.
        const __m256i inOrder = _mm256_setr_epi32(0, 4, 1, 0, 5, 2, 6, 0);
        // Four RGB pixels of a lane's twelve bytes as the bytes B, G, R, 0 of 0xffRRGGBB in memory.
        constexpr char kZero = char(0x80);
        const __m256i toBgr = _mm256_setr_epi8(2, 1, 0, kZero, 5, 4, 3, kZero, 8, 7, 6, kZero, 11, 10, 9, kZero, 2, 1,
                                               0, kZero, 5, 4, 3, kZero, 8, 7, 6, kZero, 11, 10, 9, kZero);
        const __m256i opaque = _mm256_set1_epi32(int(0xff000000u));
        const __m256i bytes = _mm256_packus_epi16(_mm256_packs_epi32(samples[0], samples[1]),
                                                  _mm256_packs_epi32(samples[2], samples[2]));
        const __m256i pixels = _mm256_shuffle_epi8(_mm256_permutevar8x32_epi32(bytes, inOrder), toBgr);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out), _mm256_or_si256(pixels, opaque));
    }
    template <int K>
    static void tail(const float* sums, const Taps& t, std::uint32_t* out, int from)
    {
        sumColumnsRgbToRgb32<T, K>(sums, t, out, from);
    }
};

// RGB of 8 bits again: the samples in their order, 24 bytes.
template <>
struct GroupStore<SamplesOut<std::uint8_t, 3>>
{
    static constexpr bool kToEightBits = false;
    __attribute__((target("avx2"))) static void store(const __m256i* samples, std::uint8_t* out)
    {
        // The packs' groups of four samples (as above) in their order: 0-3, 4-7, ... 20-23.
        const __m256i inOrder = _mm256_setr_epi32(0, 4, 1, 5, 2, 6, 0, 0);
        const __m256i bytes = _mm256_permutevar8x32_epi32(
            _mm256_packus_epi16(_mm256_packs_epi32(samples[0], samples[1]), _mm256_packs_epi32(samples[2], samples[2])),
            inOrder);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm256_castsi256_si128(bytes));
        _mm_storel_epi64(reinterpret_cast<__m128i*>(out + 16), _mm256_extracti128_si256(bytes, 1));
    }
    template <int K>
    static void tail(const float* sums, const Taps& t, std::uint8_t* out, int from)
    {
        sumColumns<kRgb, K, SamplesOut<std::uint8_t, 3>>(sums, t, out, from);
    }
};

// RGB of 16 bits again: the samples in their order, 48 bytes.
template <>
struct GroupStore<SamplesOut<std::uint16_t, 3>>
{
    static constexpr bool kToEightBits = false;
    __attribute__((target("avx2"))) static void store(const __m256i* samples, std::uint16_t* out)
    {
        // A pack of two vectors holds their first halves in its low lane: the quarters 0, 2, 1, 3
        // are the samples in order.
        constexpr int kInOrder = _MM_SHUFFLE(3, 1, 2, 0);
        const __m256i first = _mm256_permute4x64_epi64(_mm256_packus_epi32(samples[0], samples[1]), kInOrder);
        const __m256i last = _mm256_permute4x64_epi64(_mm256_packus_epi32(samples[2], samples[2]), kInOrder);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out), first);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 16), _mm256_castsi256_si128(last));
    }
    template <int K>
    static void tail(const float* sums, const Taps& t, std::uint16_t* out, int from)
    {
        sumColumns<kRgb, K, SamplesOut<std::uint16_t, 3>>(sums, t, out, from);
    }
};

template <class Out>
struct HasGroupStore : std::false_type
{
};
template <class T>
struct HasGroupStore<Rgb32Out<T, 3>> : std::true_type
{
};
template <class T>
struct HasGroupStore<SamplesOut<T, 3>> : std::true_type
{
};

// The RGB roads by sample vectors: each lane's products summed in the order of sumColumns (a tap
// of weight nothing adds nothing) and rounded by the operations of the pixel road, so the same
// pixels. R output rows at a time, each with its own sums: the rows share the tables' loads.
template <class Out, int K, int L, int R>
__attribute__((target("avx2"))) void sumColumnsVectors(const float* const* sums, const Taps& t,
                                                        const SampleVectors& s, typename Out::Pixel* const* out)
{
    using Store = GroupStore<Out>;
    const int* __restrict offsets = s.offsets.data();
    const LaneFloats* __restrict w = s.weights.data();
    const __m256 half = _mm256_set1_ps(0.5f);
    const __m256 toEightBitsOffset = _mm256_set1_ps(128.0f);
    const __m256 toEightBitsScale = _mm256_set1_ps(1.0f / 257.0f);
    const float* rowSums[R];
    for (int r = 0; r < R; ++r)
        rowSums[r] = sums[r];
    for (int g = 0; g < s.groups; ++g) {
        __m256i samples[R][kGroupVectors];
        #pragma GCC unroll 3
        for (int j = 0; j < kGroupVectors; ++j, ++offsets, w += L) {
            __m256 acc[R];
            const __m256 w0 = _mm256_load_ps(w[0].lane);
            for (int r = 0; r < R; ++r)
                acc[r] = _mm256_mul_ps(w0, _mm256_loadu_ps(rowSums[r] + *offsets));
            #pragma GCC unroll 4
            for (int k = 1; k < L; ++k) {
                const __m256 wk = _mm256_load_ps(w[k].lane);
                for (int r = 0; r < R; ++r)
                    acc[r] = _mm256_add_ps(acc[r], _mm256_mul_ps(wk, _mm256_loadu_ps(rowSums[r] + *offsets + kRgb * k)));
            }
            for (int r = 0; r < R; ++r) {
                __m256i v = _mm256_cvttps_epi32(_mm256_add_ps(acc[r], half));
                if (Store::kToEightBits)
                    v = _mm256_cvttps_epi32(
                        _mm256_mul_ps(_mm256_add_ps(_mm256_cvtepi32_ps(v), toEightBitsOffset), toEightBitsScale));
                samples[r][j] = v;
            }
        }
        for (int r = 0; r < R; ++r)
            Store::store(samples[r], out[r] + std::ptrdiff_t(g) * kGroupPixels * Out::kStep);
    }
    for (int r = 0; r < R; ++r)
        Store::template tail<K>(sums[r], t, out[r], s.groups * kGroupPixels);
}
#endif

// R output rows from their column sums, the RGB cases on their own roads where there are.
template <int C, int K, class Out, int R>
void sumColumnsInto(const float* const* sums, const Plan& plan, typename Out::Pixel* const* out)
{
    const Taps& t = plan.columns;
#if defined(__x86_64__)
    static const bool avx2 = __builtin_cpu_supports("avx2");
    if constexpr (HasGroupStore<Out>::value) {
        if (avx2 && plan.columnVectors && plan.columnVectors->usable) {
            // The loads of a reduction by less than two (the view's): at most its taps and one.
            switch (plan.columnVectors->loads) {
            case 1: sumColumnsVectors<Out, K, 1, R>(sums, t, *plan.columnVectors, out); return;
            case 2: sumColumnsVectors<Out, K, 2, R>(sums, t, *plan.columnVectors, out); return;
            case 3: sumColumnsVectors<Out, K, 3, R>(sums, t, *plan.columnVectors, out); return;
            case 4: sumColumnsVectors<Out, K, 4, R>(sums, t, *plan.columnVectors, out); return;
            default: break;
            }
        }
    }
#endif
#if defined(__SSE2__)
    if constexpr (std::is_same<Out, Rgb32Out<std::uint8_t, 3>>::value
                  || std::is_same<Out, Rgb32Out<std::uint16_t, 3>>::value) {
        using T = typename Out::Sample;
        for (int r = 0; r < R; ++r) {
#if defined(__x86_64__)
            if (avx2) {
                sumColumnsRgbToRgb32Avx2<T, K>(sums[r], t, out[r]);
                continue;
            }
#endif
            sumColumnsRgbToRgb32<T, K>(sums[r], t, out[r]);
        }
        return;
    }
#endif
    for (int r = 0; r < R; ++r)
        sumColumns<C, K, Out>(sums[r], t, out[r]);
}

// Reductions by less than two, the view's, take two or three source columns.
template <int C, class Out, int R>
void sumColumnsOfTaps(const float* const* sums, const Plan& plan, typename Out::Pixel* const* out)
{
    switch (plan.columns.taps) {
    case 2: sumColumnsInto<C, 2, Out, R>(sums, plan, out); break;
    case 3: sumColumnsInto<C, 3, Out, R>(sums, plan, out); break;
    default: sumColumnsInto<C, 0, Out, R>(sums, plan, out); break;
    }
}

// Every output row on the calling thread: the view reduces one frame per refresh, and fanned out
// to every core it cost more processor time than its serial form (the workers' waking and waiting).
// Two rows at a time, each with its row of column sums.
template <class T, int C, class Out>
void reduceRows(const cv::Mat& src, cv::Mat& dst, const Plan& plan)
{
    constexpr int kRowsAtOnce = 2;
    const int n = src.cols * C;
    thread_local std::vector<float> sumsStore;
    const std::size_t vectorsRead = plan.columnVectors ? plan.columnVectors->readEnd : 0;
    // Each row of sums on a cache line's start: the row pass stores whole vectors, none across
    // two lines.
    const std::size_t stride =
        (std::max(std::size_t(n) + kSumsPadding, vectorsRead) + kSumsAlignment - 1) / kSumsAlignment * kSumsAlignment;
    sumsStore.resize(stride * kRowsAtOnce + kSumsAlignment);
    float* const first = reinterpret_cast<float*>(
        (reinterpret_cast<std::uintptr_t>(sumsStore.data()) + kCacheLine - 1) & ~std::uintptr_t(kCacheLine - 1));
    float* const sums[kRowsAtOnce] = {first, first + stride};
    const Taps& rows = plan.rows;
    using Pixel = typename Out::Pixel;
    const auto sumRow = [&](int y, float* into) {
        sumRows<T>(src, rows.first[std::size_t(y)], &rows.weights[std::size_t(y) * std::size_t(rows.taps)],
                   rows.taps, into, n);
    };
    int y = 0;
    for (; y + kRowsAtOnce <= dst.rows; y += kRowsAtOnce) {
        Pixel* const out[kRowsAtOnce] = {dst.ptr<Pixel>(y), dst.ptr<Pixel>(y + 1)};
        sumRow(y, sums[0]);
        sumRow(y + 1, sums[1]);
        sumColumnsOfTaps<C, Out, kRowsAtOnce>(sums, plan, out);
    }
    if (y < dst.rows) {
        Pixel* const out[1] = {dst.ptr<Pixel>(y)};
        sumRow(y, sums[0]);
        sumColumnsOfTaps<C, Out, 1>(sums, plan, out);
    }
}

template <class T, template <class, int> class Out>
bool reduceChannels(const cv::Mat& src, cv::Mat& dst, const Plan& plan)
{
    switch (src.channels()) {
    case 1: reduceRows<T, 1, Out<T, 1>>(src, dst, plan); return true;
    case 3: reduceRows<T, 3, Out<T, 3>>(src, dst, plan); return true;
    case 4: reduceRows<T, 4, Out<T, 4>>(src, dst, plan); return true;
    default: return false;
    }
}

template <template <class, int> class Out>
bool reduceDepth(const cv::Mat& src, cv::Mat& dst)
{
    if (src.empty() || dst.empty() || dst.cols > src.cols || dst.rows > src.rows)
        return false;
    const Plan& plan = planFor(src, dst);
    switch (src.depth()) {
    case CV_8U: return reduceChannels<std::uint8_t, Out>(src, dst, plan);
    case CV_16U: return reduceChannels<std::uint16_t, Out>(src, dst, plan);
    default: return false;
    }
}

} // namespace

bool reduceArea(const cv::Mat& src, cv::Mat& dst)
{
    return src.type() == dst.type() && reduceDepth<SamplesOut>(src, dst);
}

bool reduceAreaToRgb32(const cv::Mat& src, cv::Mat& dst)
{
    return dst.type() == CV_8UC4 && (src.channels() == 1 || src.channels() == 3) && reduceDepth<Rgb32Out>(src, dst);
}

} // namespace pixengine
