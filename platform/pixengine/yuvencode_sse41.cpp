// The RGB -> Y'CbCr 4:2:0 row pair with 128-bit vectors; this file alone is compiled for SSE4.1
// and runs only where the processor has it.
#if defined(__SSE4_1__)
#include "yuvencodekernel.h"

namespace pixengine {
namespace {

struct Vector128
{
    using T = __m128i;
    static constexpr int kLanes = 1;

    static T loadLanes(const std::uint8_t* p, int) { return _mm_loadu_si128(reinterpret_cast<const T*>(p)); }
    static T mask(const std::uint8_t* m) { return _mm_load_si128(reinterpret_cast<const T*>(m)); }
    static T shuffle(T a, T m) { return _mm_shuffle_epi8(a, m); }
    static T orr(T a, T b) { return _mm_or_si128(a, b); }
    static T set16(int v) { return _mm_set1_epi16(short(v)); }
    static T set32(int v) { return _mm_set1_epi32(v); }
    static T add16(T a, T b) { return _mm_add_epi16(a, b); }
    static T add32(T a, T b) { return _mm_add_epi32(a, b); }
    static T madd(T a, T b) { return _mm_madd_epi16(a, b); }
    static T srai32(T a, int n) { return _mm_srai_epi32(a, n); }
    static T unpacklo16(T a, T b) { return _mm_unpacklo_epi16(a, b); }
    static T unpackhi16(T a, T b) { return _mm_unpackhi_epi16(a, b); }
    static T packs32(T a, T b) { return _mm_packs_epi32(a, b); }
    static T packWords(T a, T b) { return _mm_packs_epi32(a, b); }
    static T packBytes(T a, T b) { return _mm_packus_epi16(a, b); }
    static void storeBytes(std::uint8_t* p, T v) { _mm_storeu_si128(reinterpret_cast<T*>(p), v); }
    // Cb in the low half, Cr in the high half.
    static void storeHalves(std::uint8_t* cb, std::uint8_t* cr, T v)
    {
        _mm_storel_epi64(reinterpret_cast<T*>(cb), v);
        _mm_storel_epi64(reinterpret_cast<T*>(cr), _mm_srli_si128(v, 8));
    }
    static void storeInterleaved(std::uint8_t* p, T v) { storeBytes(p, _mm_unpacklo_epi8(v, _mm_srli_si128(v, 8))); }
};

} // namespace

int encodeRows420Sse41(const RowPair420& rows, int channels, bool bgr)
{
    return encodeRowsOf<Vector128>(rows, channels, bgr);
}

} // namespace pixengine

#else

#include "yuvencoderow.h"

namespace pixengine {

// Built without the instruction set: never chosen, does nothing.
int encodeRows420Sse41(const RowPair420&, int, bool)
{
    return 0;
}

} // namespace pixengine

#endif
