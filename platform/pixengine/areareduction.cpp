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
// time, three such vectors a group of eight pixels: within most vectors every sample's source
// lies at one distance from it, or at one of two where an output pixel skips a source column, so
// two loads and a blend give each lane its source sample, tap after tap. Unusable where a vector
// would need a third distance (reductions by about 1.5 or more); those take the pixel road.
constexpr int kLanes = 8;
constexpr int kRgb = 3;
constexpr int kGroupPixels = kLanes;
constexpr int kGroupVectors = kRgb;

struct SampleVectors
{
    bool usable = false;
    int groups = 0;
    // Per vector: the first source sample of its two loads.
    std::vector<int> offsets;
    // Per vector, lane by lane: all bits set where the lane takes the second load.
    std::vector<std::int32_t> masks;
    // Per vector, tap by tap, lane by lane: the lane's pixel's weight.
    std::vector<float> weights;
    // The floats of the sums that the loads read, from the row's start.
    std::size_t readEnd = 0;

    explicit SampleVectors(const Taps& t)
    {
        const int taps = t.taps;
        const int vectors = t.to / kGroupPixels * kGroupVectors;
        offsets.resize(std::size_t(vectors) * 2);
        masks.resize(std::size_t(vectors) * kLanes);
        weights.resize(std::size_t(vectors) * std::size_t(taps) * kLanes);
        for (int v = 0; v < vectors; ++v) {
            int distances[2] = {0, 0};
            int seen = 0;
            for (int lane = 0; lane < kLanes; ++lane) {
                const int o = v * kLanes + lane;
                const int x = o / kRgb;
                const int d = t.first[std::size_t(x)] * kRgb + o % kRgb - o;
                if (seen == 0 || (seen == 1 && d != distances[0]))
                    distances[seen++] = d;
                else if (d != distances[0] && d != distances[seen - 1])
                    return;
                masks[std::size_t(v) * kLanes + std::size_t(lane)] = d == distances[0] ? 0 : -1;
                for (int k = 0; k < taps; ++k)
                    weights[(std::size_t(v) * std::size_t(taps) + std::size_t(k)) * kLanes + std::size_t(lane)] =
                        t.weights[std::size_t(x) * std::size_t(taps) + std::size_t(k)];
            }
            for (int i = 0; i < 2; ++i) {
                const int from = v * kLanes + distances[seen == 2 ? i : 0];
                if (from < 0)
                    return;
                offsets[std::size_t(v) * 2 + std::size_t(i)] = from;
                readEnd = std::max(readEnd, std::size_t(from + kRgb * (taps - 1) + kLanes));
            }
        }
        groups = t.to / kGroupPixels;
        usable = true;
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
    const bool vectors = dst.type() == CV_8UC4 && src.channels() == kRgb;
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
// The same loop in eight lanes where the processor has them: the same products and sums of each
// sample, so the same sums.
template <class T>
__attribute__((target("avx2"))) void sumRowsAvx2(const cv::Mat& src, int first, const float* w, int taps,
                                                 float* sums, int n)
{
    sumRowsBody<T>(src, first, w, taps, sums, n);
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

// One output row from the column sums: each pixel's source columns weighed and rounded. The
// weights sum to 1, so no sum passes the type's largest value by half a unit.
// Everything is read through locals: the output's stores could alias the taps' tables.
template <int C, int K, class Out>
void sumColumns(const float* __restrict sums, const Taps& t, typename Out::Pixel* __restrict out)
{
    const int taps = K > 0 ? K : t.taps;
    const int outputs = t.to;
    const int* __restrict first = t.first.data();
    const float* __restrict w = t.weights.data();
    for (int x = 0; x < outputs; ++x, w += taps, out += Out::kStep) {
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
// The screen's RGB road by sample vectors: each lane's products summed in the order of
// sumColumns (a tap of weight nothing adds nothing), rounded and turned into 8 bits by the
// operations of the pixel road, so the same pixels. A group's 24 samples become its 8 pixels
// 0xffRRGGBB; the pixels past the last whole group take the pixel road.
template <class T, int K>
__attribute__((target("avx2"))) void sumColumnsRgbToRgb32Vectors(const float* __restrict sums, const Taps& t,
                                                                  const SampleVectors& s,
                                                                  std::uint32_t* __restrict out)
{
    const int taps = K > 0 ? K : t.taps;
    const int* __restrict offsets = s.offsets.data();
    const std::int32_t* __restrict masks = s.masks.data();
    const float* __restrict w = s.weights.data();
    const __m256 half = _mm256_set1_ps(0.5f);
    const __m256 toEightBitsOffset = _mm256_set1_ps(128.0f);
    const __m256 toEightBitsScale = _mm256_set1_ps(1.0f / 257.0f);
    // After the packs a lane holds the groups' samples 0-3, 8-11, 16-19 (16-19) and 4-7, 12-15,
    // 20-23 (20-23), four bytes each: these put samples 0-11 in the low lane, 12-23 in the high.
    const __m256i inOrder = _mm256_setr_epi32(0, 4, 1, 0, 5, 2, 6, 0);
    // Four RGB pixels of a lane's twelve bytes as the bytes B, G, R, 0 of 0xffRRGGBB in memory.
    constexpr char kZero = char(0x80);
    const __m256i toBgr = _mm256_setr_epi8(2, 1, 0, kZero, 5, 4, 3, kZero, 8, 7, 6, kZero, 11, 10, 9, kZero, 2, 1, 0,
                                           kZero, 5, 4, 3, kZero, 8, 7, 6, kZero, 11, 10, 9, kZero);
    const __m256i opaque = _mm256_set1_epi32(int(0xff000000u));
    for (int g = 0; g < s.groups; ++g) {
        __m256i samples[kGroupVectors];
        #pragma GCC unroll 3
        for (int j = 0; j < kGroupVectors; ++j, offsets += 2, masks += kLanes, w += std::ptrdiff_t(taps) * kLanes) {
            const float* a = sums + offsets[0];
            const float* b = sums + offsets[1];
            const __m256 second = _mm256_castsi256_ps(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(masks)));
            __m256 acc = _mm256_mul_ps(_mm256_loadu_ps(w),
                                       _mm256_blendv_ps(_mm256_loadu_ps(a), _mm256_loadu_ps(b), second));
            for (int k = 1; k < taps; ++k)
                acc = _mm256_add_ps(
                    acc, _mm256_mul_ps(_mm256_loadu_ps(w + k * kLanes),
                                       _mm256_blendv_ps(_mm256_loadu_ps(a + kRgb * k), _mm256_loadu_ps(b + kRgb * k),
                                                        second)));
            __m256i v = _mm256_cvttps_epi32(_mm256_add_ps(acc, half));
            if (sizeof(T) == 2)
                v = _mm256_cvttps_epi32(
                    _mm256_mul_ps(_mm256_add_ps(_mm256_cvtepi32_ps(v), toEightBitsOffset), toEightBitsScale));
            samples[j] = v;
        }
        const __m256i bytes = _mm256_packus_epi16(_mm256_packs_epi32(samples[0], samples[1]),
                                                  _mm256_packs_epi32(samples[2], samples[2]));
        const __m256i pixels = _mm256_shuffle_epi8(_mm256_permutevar8x32_epi32(bytes, inOrder), toBgr);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + std::ptrdiff_t(g) * kGroupPixels),
                            _mm256_or_si256(pixels, opaque));
    }
    sumColumnsRgbToRgb32<T, K>(sums, t, out, s.groups * kGroupPixels);
}
#endif

// One output row from its column sums, the view's case on its own road where there is one.
template <int C, int K, class Out>
void sumColumnsInto(const float* sums, const Plan& plan, typename Out::Pixel* out)
{
    const Taps& t = plan.columns;
#if defined(__SSE2__)
    if constexpr (std::is_same<Out, Rgb32Out<std::uint8_t, 3>>::value
                  || std::is_same<Out, Rgb32Out<std::uint16_t, 3>>::value) {
        using T = std::conditional_t<std::is_same<Out, Rgb32Out<std::uint8_t, 3>>::value, std::uint8_t, std::uint16_t>;
#if defined(__x86_64__)
        static const bool avx2 = __builtin_cpu_supports("avx2");
        if (avx2 && plan.columnVectors && plan.columnVectors->usable) {
            sumColumnsRgbToRgb32Vectors<T, K>(sums, t, *plan.columnVectors, out);
            return;
        }
        if (avx2) {
            sumColumnsRgbToRgb32Avx2<T, K>(sums, t, out);
            return;
        }
#endif
        sumColumnsRgbToRgb32<T, K>(sums, t, out);
        return;
    }
#endif
    sumColumns<C, K, Out>(sums, t, out);
}

// Every output row on the calling thread: the view reduces one frame per refresh, and fanned out
// to every core it cost more processor time than its serial form (the workers' waking and waiting).
template <class T, int C, class Out>
void reduceRows(const cv::Mat& src, cv::Mat& dst, const Plan& plan)
{
    const int n = src.cols * C;
    thread_local std::vector<float> sums;
    const std::size_t vectorsRead = plan.columnVectors ? plan.columnVectors->readEnd : 0;
    sums.resize(std::max(std::size_t(n) + kSumsPadding, vectorsRead));
    const Taps& rows = plan.rows;
    for (int y = 0; y < dst.rows; ++y) {
        sumRows<T>(src, rows.first[std::size_t(y)], &rows.weights[std::size_t(y) * std::size_t(rows.taps)],
                   rows.taps, sums.data(), n);
        auto* out = dst.ptr<typename Out::Pixel>(y);
        // Reductions by less than two, the view's, take two or three source columns.
        switch (plan.columns.taps) {
        case 2: sumColumnsInto<C, 2, Out>(sums.data(), plan, out); break;
        case 3: sumColumnsInto<C, 3, Out>(sums.data(), plan, out); break;
        default: sumColumnsInto<C, 0, Out>(sums.data(), plan, out); break;
        }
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
