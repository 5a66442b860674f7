// The RGB -> Y'CbCr 4:2:0 row pair with 256-bit vectors; this file alone is compiled for AVX2
// and runs only where the processor has it. Unpacking and packing stay within 128-bit lanes,
// so each packed result is put back in pixel order by one cross-lane permute.
#if defined(__AVX2__)
#include "yuvencodekernel.h"

namespace pixengine {
namespace {

struct Vector256
{
    using T = __m256i;
    static constexpr int kLanes = 2;

    static __m128i load128(const std::uint8_t* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); }
    static T loadLanes(const std::uint8_t* p, int laneStride)
    {
        return _mm256_inserti128_si256(_mm256_castsi128_si256(load128(p)), load128(p + laneStride), 1);
    }
    static T mask(const std::uint8_t* m) { return _mm256_broadcastsi128_si256(load128(m)); }
    static T shuffle(T a, T m) { return _mm256_shuffle_epi8(a, m); }
    static T orr(T a, T b) { return _mm256_or_si256(a, b); }
    static T set16(int v) { return _mm256_set1_epi16(short(v)); }
    static T set32(int v) { return _mm256_set1_epi32(v); }
    static T add16(T a, T b) { return _mm256_add_epi16(a, b); }
    static T add32(T a, T b) { return _mm256_add_epi32(a, b); }
    static T madd(T a, T b) { return _mm256_madd_epi16(a, b); }
    static T srai32(T a, int n) { return _mm256_srai_epi32(a, n); }
    static T unpacklo16(T a, T b) { return _mm256_unpacklo_epi16(a, b); }
    static T unpackhi16(T a, T b) { return _mm256_unpackhi_epi16(a, b); }
    static T packs32(T a, T b) { return _mm256_packs_epi32(a, b); }
    static T packWords(T a, T b) { return _mm256_permute4x64_epi64(_mm256_packs_epi32(a, b), 0xD8); }
    static T packBytes(T a, T b) { return _mm256_permute4x64_epi64(_mm256_packus_epi16(a, b), 0xD8); }
    static void storeBytes(std::uint8_t* p, T v) { _mm256_storeu_si256(reinterpret_cast<T*>(p), v); }
    // Cb in the low half, Cr in the high half.
    static void storeHalves(std::uint8_t* cb, std::uint8_t* cr, T v)
    {
        _mm_storeu_si128(reinterpret_cast<__m128i*>(cb), _mm256_castsi256_si128(v));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(cr), _mm256_extracti128_si256(v, 1));
    }
    static void storeInterleaved(std::uint8_t* p, T v)
    {
        const __m128i cb = _mm256_castsi256_si128(v);
        const __m128i cr = _mm256_extracti128_si256(v, 1);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(p), _mm_unpacklo_epi8(cb, cr));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(p + 16), _mm_unpackhi_epi8(cb, cr));
    }
};

} // namespace

int encodeRows420Avx2(const RowPair420& rows, int channels, bool bgr)
{
    const int done = encodeRowsOf<Vector256>(rows, channels, bgr);
    // The rest in 128-bit steps; done is even, so the chroma stays aligned.
    const int chroma = done / 2 * rows.chromaStep;
    const RowPair420 rest{rows.src0 + done * channels, rows.src1 + done * channels, rows.y0 + done, rows.y1 + done,
                          rows.cb + chroma, rows.cr + chroma, rows.width - done, rows.chromaStep};
    return done + encodeRows420Sse41(rest, channels, bgr);
}

} // namespace pixengine

#else

#include "yuvencoderow.h"

namespace pixengine {

// Built without the instruction set: never chosen, does nothing.
int encodeRows420Avx2(const RowPair420&, int, bool)
{
    return 0;
}

} // namespace pixengine

#endif
