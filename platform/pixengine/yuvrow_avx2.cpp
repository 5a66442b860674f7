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

// Sixteen samples of one channel as 16-bit values: the 16-bit part of each constant through
// the multiply-adds, the whole multiples of 65536 added after the shift.
__attribute__((target("avx2"))) inline __m256i channel(__m256i uvLo, __m256i uvHi, __m256i lumaLo, __m256i lumaHi,
                                                       __m256i term, __m256i whole)
{
    const __m256i lo = _mm256_srai_epi32(_mm256_add_epi32(_mm256_madd_epi16(uvLo, term), lumaLo), kYuvShift);
    const __m256i hi = _mm256_srai_epi32(_mm256_add_epi32(_mm256_madd_epi16(uvHi, term), lumaHi), kYuvShift);
    return _mm256_adds_epi16(_mm256_packs_epi32(lo, hi), whole);
}

// Red, green and blue of sixteen pixels as 16-bit values.
struct Rgb16
{
    __m256i r, g, b;
};

struct RowTerms
{
    __m256i luma, red, green, blue, two, lumaBase;
};

__attribute__((target("avx2"))) inline Rgb16 sixteenPixels(const std::uint8_t* y, const std::uint8_t* cb,
                                                            const std::uint8_t* cr, const RowTerms& t)
{
    const __m256i l =
        _mm256_sub_epi16(_mm256_cvtepu8_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(y))), t.lumaBase);
    const __m256i u = chromaPerPixel(cb);
    const __m256i v = chromaPerPixel(cr);
    // Unpacking and packing both stay within 128-bit lanes, so the pixel order survives.
    const __m256i lumaLo = _mm256_madd_epi16(_mm256_unpacklo_epi16(l, t.two), t.luma);
    const __m256i lumaHi = _mm256_madd_epi16(_mm256_unpackhi_epi16(l, t.two), t.luma);
    const __m256i uvLo = _mm256_unpacklo_epi16(u, v);
    const __m256i uvHi = _mm256_unpackhi_epi16(u, v);
    return Rgb16{channel(uvLo, uvHi, lumaLo, lumaHi, t.red, _mm256_add_epi16(l, _mm256_add_epi16(v, v))),
                 channel(uvLo, uvHi, lumaLo, lumaHi, t.green, _mm256_sub_epi16(l, v)),
                 channel(uvLo, uvHi, lumaLo, lumaHi, t.blue, _mm256_add_epi16(l, _mm256_add_epi16(u, u)))};
}

// Two runs of sixteen 16-bit values to 32 bytes in pixel order.
__attribute__((target("avx2"))) inline __m256i bytesOf(__m256i first, __m256i second)
{
    return _mm256_permute4x64_epi64(_mm256_packus_epi16(first, second), 0xD8);
}

__attribute__((target("avx2"))) inline __m256i mask(int block, int c)
{
    return _mm256_broadcastsi128_si256(_mm_loadu_si128(reinterpret_cast<const __m128i*>(kMasks.at[block][c])));
}

// Block `block` of the 48 interleaved bytes of each 128-bit lane's sixteen pixels.
__attribute__((target("avx2"))) inline __m256i interleaved(const __m256i channels[3], int block)
{
    return _mm256_or_si256(_mm256_or_si256(_mm256_shuffle_epi8(channels[0], mask(block, 0)),
                                           _mm256_shuffle_epi8(channels[1], mask(block, 1))),
                           _mm256_shuffle_epi8(channels[2], mask(block, 2)));
}

} // namespace

__attribute__((target("avx2"))) void decodeRow420Avx2(const std::uint8_t* y, const std::uint8_t* cb,
                                                      const std::uint8_t* cr, std::uint8_t* out, int width, bool bgr)
{
    const RowTerms terms{_mm256_set1_epi32(pairTerm(10773, 16384)), // with (y, 2)
                         _mm256_set1_epi32(pairTerm(0, -26475)),     // with (u, v)
                         _mm256_set1_epi32(pairTerm(-25675, 12257)),
                         _mm256_set1_epi32(pairTerm(1129, 0)),
                         _mm256_set1_epi16(2),
                         _mm256_set1_epi16(16)};
    int x = 0;
    for (; x + 32 <= width; x += 32) {
        const Rgb16 a = sixteenPixels(y + x, cb + x / 2, cr + x / 2, terms);
        const Rgb16 b = sixteenPixels(y + x + 16, cb + x / 2 + 8, cr + x / 2 + 8, terms);
        const __m256i red = bytesOf(a.r, b.r);
        const __m256i green = bytesOf(a.g, b.g);
        const __m256i blue = bytesOf(a.b, b.b);
        const __m256i channels[3] = {bgr ? blue : red, green, bgr ? red : blue};
        // Each lane interleaves its sixteen pixels; the lanes' blocks are then put in order.
        const __m256i k0 = interleaved(channels, 0);
        const __m256i k1 = interleaved(channels, 1);
        const __m256i k2 = interleaved(channels, 2);
        auto* d = reinterpret_cast<__m256i*>(out + 3 * x);
        _mm256_storeu_si256(d, _mm256_permute2x128_si256(k0, k1, 0x20));
        _mm256_storeu_si256(d + 1, _mm256_permute2x128_si256(k2, k0, 0x30));
        _mm256_storeu_si256(d + 2, _mm256_permute2x128_si256(k1, k2, 0x31));
    }
    // The rest in 128-bit steps and single pixels; x is even, so the chroma stays aligned.
    decodeRow420(y + x, cb + x / 2, cr + x / 2, out + 3 * x, width - x, bgr);
}

bool hasAvx2Rows()
{
    // May run during static initialisation, before libgcc has read the processor's features.
    __builtin_cpu_init();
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
