// The 4:2:0 row with 256-bit vectors, chosen at run time where the processor has AVX2. Same
// arithmetic as the 128-bit row (constants split so each product fits a 16-bit multiply), so
// the three forms agree to the bit.
#include "yuvrow.h"

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>

namespace pixengine {

namespace {

// For output block k of 48 interleaved bytes and channel c: the source byte of each output
// byte, or 0x80 (zero) where another channel goes.
struct InterleaveMasks
{
    std::uint8_t at[3][3][16];
};

constexpr InterleaveMasks interleaveMasks()
{
    InterleaveMasks m{};
    for (int k = 0; k < 3; ++k)
        for (int c = 0; c < 3; ++c)
            for (int j = 0; j < 16; ++j) {
                const int p = 16 * k + j;
                m.at[k][c][j] = std::uint8_t(p % 3 == c ? p / 3 : 0x80);
            }
    return m;
}

constexpr InterleaveMasks kMasks = interleaveMasks();

// Two 16-bit factors for a pair (lo, hi) of one 32-bit multiply-add.
constexpr int pairTerm(int lo, int hi)
{
    return int((std::uint32_t(std::uint16_t(hi)) << 16) | std::uint16_t(lo));
}

__attribute__((target("avx2"))) inline __m256i chromaPerPixel(const std::uint8_t* samples)
{
    const __m128i c = _mm_sub_epi16(_mm_cvtepu8_epi16(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(samples))),
                                    _mm_set1_epi16(128));
    return _mm256_set_m128i(_mm_unpackhi_epi16(c, c), _mm_unpacklo_epi16(c, c));
}

// Sixteen samples of one channel: the 16-bit part of each constant through the multiply-adds,
// the whole multiples of 65536 added after the shift.
__attribute__((target("avx2"))) inline __m128i channel(__m256i uvLo, __m256i uvHi, __m256i lumaLo, __m256i lumaHi,
                                                       __m256i term, __m256i whole)
{
    const __m256i lo = _mm256_srai_epi32(_mm256_add_epi32(_mm256_madd_epi16(uvLo, term), lumaLo), kYuvShift);
    const __m256i hi = _mm256_srai_epi32(_mm256_add_epi32(_mm256_madd_epi16(uvHi, term), lumaHi), kYuvShift);
    const __m256i sum = _mm256_adds_epi16(_mm256_packs_epi32(lo, hi), whole);
    return _mm_packus_epi16(_mm256_castsi256_si128(sum), _mm256_extracti128_si256(sum, 1));
}

__attribute__((target("avx2"))) inline __m128i interleaved(const __m128i channels[3], int block)
{
    const auto mask = [block](int c) {
        return _mm_loadu_si128(reinterpret_cast<const __m128i*>(kMasks.at[block][c]));
    };
    return _mm_or_si128(_mm_or_si128(_mm_shuffle_epi8(channels[0], mask(0)), _mm_shuffle_epi8(channels[1], mask(1))),
                        _mm_shuffle_epi8(channels[2], mask(2)));
}

} // namespace

__attribute__((target("avx2"))) void decodeRow420Avx2(const std::uint8_t* y, const std::uint8_t* cb,
                                                      const std::uint8_t* cr, std::uint8_t* out, int width, bool bgr)
{
    const __m256i lumaTerm = _mm256_set1_epi32(pairTerm(10773, 16384)); // with (y, 2)
    const __m256i redTerm = _mm256_set1_epi32(pairTerm(0, -26475));     // with (u, v)
    const __m256i greenTerm = _mm256_set1_epi32(pairTerm(-25675, 12257));
    const __m256i blueTerm = _mm256_set1_epi32(pairTerm(1129, 0));
    const __m256i two = _mm256_set1_epi16(2);
    const __m256i lumaBase = _mm256_set1_epi16(16);
    int x = 0;
    for (; x + 16 <= width; x += 16) {
        const __m256i l = _mm256_sub_epi16(
            _mm256_cvtepu8_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(y + x))), lumaBase);
        const __m256i u = chromaPerPixel(cb + x / 2);
        const __m256i v = chromaPerPixel(cr + x / 2);
        // Unpacking and packing both stay within 128-bit lanes, so the pixel order survives.
        const __m256i lumaLo = _mm256_madd_epi16(_mm256_unpacklo_epi16(l, two), lumaTerm);
        const __m256i lumaHi = _mm256_madd_epi16(_mm256_unpackhi_epi16(l, two), lumaTerm);
        const __m256i uvLo = _mm256_unpacklo_epi16(u, v);
        const __m256i uvHi = _mm256_unpackhi_epi16(u, v);
        const __m128i red = channel(uvLo, uvHi, lumaLo, lumaHi, redTerm, _mm256_add_epi16(l, _mm256_add_epi16(v, v)));
        const __m128i green = channel(uvLo, uvHi, lumaLo, lumaHi, greenTerm, _mm256_sub_epi16(l, v));
        const __m128i blue = channel(uvLo, uvHi, lumaLo, lumaHi, blueTerm, _mm256_add_epi16(l, _mm256_add_epi16(u, u)));
        const __m128i channels[3] = {bgr ? blue : red, green, bgr ? red : blue};
        auto* d = reinterpret_cast<__m128i*>(out + 3 * x);
        _mm_storeu_si128(d, interleaved(channels, 0));
        _mm_storeu_si128(d + 1, interleaved(channels, 1));
        _mm_storeu_si128(d + 2, interleaved(channels, 2));
    }
    decodeRow420Scalar(y, cb, cr, out, x, width, bgr);
}

bool hasAvx2Rows()
{
    return __builtin_cpu_supports("avx2");
}

} // namespace pixengine

#else

namespace pixengine {

void decodeRow420Avx2(const std::uint8_t* y, const std::uint8_t* cb, const std::uint8_t* cr, std::uint8_t* out,
                      int width, bool bgr)
{
    decodeRow420(y, cb, cr, out, width, bgr);
}

bool hasAvx2Rows()
{
    return false;
}

} // namespace pixengine

#endif

namespace pixengine {

Row420 fastestRow420()
{
    return hasAvx2Rows() ? &decodeRow420Avx2 : &decodeRow420;
}

} // namespace pixengine
