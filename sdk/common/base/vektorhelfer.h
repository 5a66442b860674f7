#pragma once
// Vector building blocks of the image library's 16-bit row and colour kernels and of the host
// bridge's JPEG encoder, one struct per instruction set with the same operations: load, widen,
// add, shift, narrow, compare, the pairwise average, the exact multiply-shift division, the pair
// products of the colour matrices and single-precision arithmetic (AVX2 alone also has the
// 8 x 8 block transforms and the double sums of the black prediction, SSE2 alone the byte moves
// of the planes' 8-bit conversion and of the alpha byte; AVX-512 has only what the colour
// kernels use). Only the kernel sources include this header; the AVX2 ones are compiled with
// -mavx2, the AVX-512 ones with -mavx512f -mavx512bw -mavx512dq.

#include <cstdint>

#include <emmintrin.h>
#if defined(__AVX2__) || defined(__AVX512BW__)
#include <immintrin.h>
#endif

namespace vektor
{
// Internal linkage on purpose: this header is compiled once per instruction set, and the
// linker must never merge an AVX2 build of a helper into the code every x86-64 runs.
namespace
{

struct Sse2
{
    using V = __m128i;
    static constexpr int k16 = 8; // 16-bit lanes
    static constexpr int k32 = 4; // 32-bit lanes

    static V Lade(const void* p) { return _mm_loadu_si128(static_cast<const V*>(p)); }
    static void Speichere(void* p, V v) { _mm_storeu_si128(static_cast<V*>(p), v); }
    static V Setze32(std::uint32_t w) { return _mm_set1_epi32(static_cast<int>(w)); }
    // k32 unsigned 16-bit values as 32-bit lanes.
    static V Lade16zu32(const std::uint16_t* p)
    {
        return _mm_unpacklo_epi16(_mm_loadl_epi64(static_cast<const V*>(static_cast<const void*>(p))),
                                  _mm_setzero_si128());
    }
    // Stores k32 lanes of values 0 .. 65535 as 16-bit values (signed pack of the values
    // moved by 32768, moved back).
    static void Speichere32zu16(std::uint16_t* p, V v)
    {
        const V mitte = _mm_set1_epi32(32768);
        const V gepackt = _mm_packs_epi32(_mm_sub_epi32(v, mitte), mitte);
        _mm_storel_epi64(static_cast<V*>(static_cast<void*>(p)), _mm_xor_si128(gepackt, _mm_set1_epi16(-32768)));
    }
    // Two vectors of 32-bit lanes with values 0 .. 65535 as one vector of 16-bit lanes, in order.
    static V Packe32zu16(V a, V b)
    {
        const V mitte = _mm_set1_epi32(32768);
        return _mm_xor_si128(_mm_packs_epi32(_mm_sub_epi32(a, mitte), _mm_sub_epi32(b, mitte)), _mm_set1_epi16(-32768));
    }
    static V Add32(V a, V b) { return _mm_add_epi32(a, b); }
    static V Sub32(V a, V b) { return _mm_sub_epi32(a, b); }
    static V Add64(V a, V b) { return _mm_add_epi64(a, b); }
    // Signed 32-bit lanes to two vectors of 64-bit lanes (low half first).
    static void Erweitere32zu64(V d, V& unten, V& oben)
    {
        const V vorzeichen = _mm_srai_epi32(d, 31);
        unten = _mm_unpacklo_epi32(d, vorzeichen);
        oben = _mm_unpackhi_epi32(d, vorzeichen);
    }
    // Low 32 bits of the 64-bit lanes of two vectors, in order.
    static V Schmaelere64zu32(V unten, V oben)
    {
        return _mm_unpacklo_epi64(_mm_shuffle_epi32(unten, _MM_SHUFFLE(3, 1, 2, 0)),
                                  _mm_shuffle_epi32(oben, _MM_SHUFFLE(3, 1, 2, 0)));
    }
    // (s x m) >> 32 per unsigned 32-bit lane.
    static V MulHi32(V s, V m)
    {
        const V gerade = _mm_srli_epi64(_mm_mul_epu32(s, m), 32);
        const V ungerade = _mm_mul_epu32(_mm_srli_epi64(s, 32), _mm_srli_epi64(m, 32));
        return _mm_or_si128(gerade, _mm_and_si128(ungerade, _mm_set1_epi64x(static_cast<long long>(0xFFFFFFFF00000000ull))));
    }
    // Sums of neighbouring 16-bit pairs as 32-bit lanes.
    static V PaarSummen16(V x) { return _mm_add_epi32(_mm_and_si128(x, _mm_set1_epi32(0xFFFF)), _mm_srli_epi32(x, 16)); }
    // Sums of neighbouring 32-bit pairs (below 2^32) as 64-bit lanes.
    static V PaarSummen32(V x)
    {
        return _mm_add_epi64(_mm_and_si128(x, _mm_set1_epi64x(0xFFFFFFFFll)), _mm_srli_epi64(x, 32));
    }
    // (a + b + 1) >> 1 per unsigned 16-bit lane. On complemented values it is the truncating
    // average: ~((a + b) >> 1) == (~a + ~b + 1) >> 1, so chains of averages run on ~x with
    // one instruction each.
    static V MittelAuf16(V a, V b) { return _mm_avg_epu16(a, b); }
    static V Nicht(V a) { return _mm_xor_si128(a, _mm_set1_epi32(-1)); }
    static V Schiebe32(V a, __m128i bits) { return _mm_srl_epi32(a, bits); }
    // Running sums of the 32-bit lanes (lane i: lanes 0 .. i).
    static V Praefix32(V a)
    {
        a = _mm_add_epi32(a, _mm_slli_si128(a, 4));
        return _mm_add_epi32(a, _mm_slli_si128(a, 8));
    }
    // The last 32-bit lane in every lane.
    static V Letzte32(V a) { return _mm_shuffle_epi32(a, _MM_SHUFFLE(3, 3, 3, 3)); }

    // Colour kernels: 16-bit samples held in signed 16-bit lanes, pairs multiplied into 32 bits.
    static V Null() { return _mm_setzero_si128(); }
    static V Setze16(std::uint16_t w) { return _mm_set1_epi16(static_cast<short>(w)); }
    static V Sub16(V a, V b) { return _mm_sub_epi16(a, b); }
    static V MinU16(V a, V b) { return _mm_sub_epi16(a, _mm_subs_epu16(a, b)); }
    // Lanes of a and b alternating, from the low respectively high half (of each 128-bit lane).
    static V Unten16(V a, V b) { return _mm_unpacklo_epi16(a, b); }
    static V Oben16(V a, V b) { return _mm_unpackhi_epi16(a, b); }
    // Per 32-bit lane a.lo x b.lo + a.hi x b.hi on signed 16-bit halves.
    static V PaarProdukt16(V a, V b) { return _mm_madd_epi16(a, b); }
    // The 32-bit lanes (values 0 .. 65535) of the halves made by Unten16 and Oben16, in order.
    static V PackeHaelften32zu16(V unten, V oben) { return Packe32zu16(unten, oben); }
    static V Groesser32(V a, V b) { return _mm_cmpgt_epi32(a, b); }
    static V Max32(V a, V b) { const V m = _mm_cmpgt_epi32(a, b); return _mm_or_si128(_mm_and_si128(m, a), _mm_andnot_si128(m, b)); }
    // Neighbouring 32-bit lanes swapped in pairs.
    static V PaarTausch32(V a) { return _mm_shuffle_epi32(a, _MM_SHUFFLE(2, 3, 0, 1)); }
    static V Waehle(V maske, V ja, V nein) { return _mm_or_si128(_mm_and_si128(maske, ja), _mm_andnot_si128(maske, nein)); }
    static V Und(V a, V b) { return _mm_and_si128(a, b); }
    static V UndNicht(V maske, V a) { return _mm_andnot_si128(maske, a); }
    static V Oder(V a, V b) { return _mm_or_si128(a, b); }
    static V SchiebeArith32(V a, int n) { return _mm_srai_epi32(a, n); }
    static V SchiebeLinks32(V a, int n) { return _mm_slli_epi32(a, n); }
    // Unsigned 16-bit maximum (the saturating difference plus the subtrahend) and lane equality.
    static V MaxU16(V a, V b) { return _mm_adds_epu16(_mm_subs_epu16(a, b), b); }
    static V Gleich16(V a, V b) { return _mm_cmpeq_epi16(a, b); }
    // Unsigned 16-bit saturating difference, the low and the high halves of unsigned 16 x 16-bit
    // products, and 32-bit lane equality.
    static V SubSatt16(V a, V b) { return _mm_subs_epu16(a, b); }
    static V MulLo16(V a, V b) { return _mm_mullo_epi16(a, b); }
    static V MulHiU16(V a, V b) { return _mm_mulhi_epu16(a, b); }
    static V Gleich32(V a, V b) { return _mm_cmpeq_epi32(a, b); }
    // Signed 16-bit lanes (the C line's colour step): sum, minimum, maximum, compare.
    static V Add16(V a, V b) { return _mm_add_epi16(a, b); }
    static V Min16(V a, V b) { return _mm_min_epi16(a, b); }
    static V Max16(V a, V b) { return _mm_max_epi16(a, b); }
    static V Groesser16(V a, V b) { return _mm_cmpgt_epi16(a, b); }
    static V Min32(V a, V b) { const V m = _mm_cmpgt_epi32(a, b); return _mm_or_si128(_mm_and_si128(m, b), _mm_andnot_si128(m, a)); }
    // The 32-bit lanes of the halves made by Unten16 and Oben16 to p[0 .. 2 k32 - 1], in order.
    static void SpeichereHaelften32(std::int32_t* p, V unten, V oben)
    {
        Speichere(p, unten);
        Speichere(p + k32, oben);
    }
    // One bit per 16-bit lane of a compare result, lane 0 lowest.
    static std::uint32_t Bits16(V maske)
    {
        return static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_packs_epi16(maske, maske))) & 0xFFu;
    }

    // Bytes (the planes' conversion to interleaved 8-bit pixels): 16-bit lanes shifted right,
    // two vectors of 16-bit lanes 0 .. 255 as one of bytes, the bytes of a and b alternating
    // from the low respectively high half, and the first three bytes of each of four 4-byte
    // pixels, in order, in the low 12 bytes (the high 4 zero).
    static V Schiebe16(V a, __m128i bits) { return _mm_srl_epi16(a, bits); }
    static V Bytes16(V a, V b) { return _mm_packus_epi16(a, b); }
    static V Unten8(V a, V b) { return _mm_unpacklo_epi8(a, b); }
    static V Oben8(V a, V b) { return _mm_unpackhi_epi8(a, b); }
    static V DreiVonVier(V u)
    {
        // Per 64-bit half the second pixel's bytes move down next to the first's, then the
        // upper half's six bytes down next to the lower half's.
        const V paar = _mm_or_si128(_mm_and_si128(u, _mm_set1_epi64x(0xFFFFFF)),
                                    _mm_and_si128(_mm_srli_epi64(u, 8), _mm_set1_epi64x(0xFFFFFF000000)));
        const V unten = _mm_set_epi64x(0, -1);
        return _mm_or_si128(_mm_and_si128(paar, unten), _mm_srli_si128(_mm_andnot_si128(unten, paar), 2));
    }
    // The reverse: the four 3-byte pixels in the low 12 bytes as 4-byte pixels, the fourth
    // byte of each from `vierte`.
    static V VierAusDrei(V d, V vierte)
    {
        const V haelften = _mm_unpacklo_epi64(d, _mm_srli_si128(d, 6));
        const V pixel = _mm_or_si128(_mm_and_si128(haelften, _mm_set1_epi64x(0xFFFFFF)),
                                     _mm_and_si128(_mm_slli_epi64(haelften, 8), _mm_set1_epi64x(0xFFFFFF00000000)));
        return _mm_or_si128(pixel, _mm_and_si128(vierte, _mm_set1_epi32(static_cast<int>(0xFF000000u))));
    }

    // Single precision (the floating-point colour kernel), k32 lanes.
    using F = __m128;
    static F SetzeF(float w) { return _mm_set1_ps(w); }
    static F ZuF(V a) { return _mm_cvtepi32_ps(a); }
    static F MulF(F a, F b) { return _mm_mul_ps(a, b); }
    static F AddF(F a, F b) { return _mm_add_ps(a, b); }
    // a > b ? a : b and a < b ? a : b, lane by lane: b where either is NaN.
    static F MaxF(F a, F b) { return _mm_max_ps(a, b); }
    static F MinF(F a, F b) { return _mm_min_ps(a, b); }
    // Truncated towards zero.
    static V GanzF(F a) { return _mm_cvttps_epi32(a); }
};

#if defined(__AVX2__)
struct Avx2
{
    using V = __m256i;
    static constexpr int k16 = 16;
    static constexpr int k32 = 8;

    static V Lade(const void* p) { return _mm256_loadu_si256(static_cast<const V*>(p)); }
    static void Speichere(void* p, V v) { _mm256_storeu_si256(static_cast<V*>(p), v); }
    static V Setze32(std::uint32_t w) { return _mm256_set1_epi32(static_cast<int>(w)); }
    static V Lade16zu32(const std::uint16_t* p)
    {
        return _mm256_cvtepu16_epi32(_mm_loadu_si128(static_cast<const __m128i*>(static_cast<const void*>(p))));
    }
    static void Speichere32zu16(std::uint16_t* p, V v)
    {
        const V gepackt = _mm256_permute4x64_epi64(_mm256_packus_epi32(v, v), _MM_SHUFFLE(3, 1, 2, 0));
        _mm_storeu_si128(static_cast<__m128i*>(static_cast<void*>(p)), _mm256_castsi256_si128(gepackt));
    }
    static V Packe32zu16(V a, V b) { return _mm256_permute4x64_epi64(_mm256_packus_epi32(a, b), _MM_SHUFFLE(3, 1, 2, 0)); }
    static V Add32(V a, V b) { return _mm256_add_epi32(a, b); }
    static V Sub32(V a, V b) { return _mm256_sub_epi32(a, b); }
    static V Add64(V a, V b) { return _mm256_add_epi64(a, b); }
    static void Erweitere32zu64(V d, V& unten, V& oben)
    {
        unten = _mm256_cvtepi32_epi64(_mm256_castsi256_si128(d));
        oben = _mm256_cvtepi32_epi64(_mm256_extracti128_si256(d, 1));
    }
    static V Schmaelere64zu32(V unten, V oben)
    {
        const V auswahl = _mm256_setr_epi32(0, 2, 4, 6, 1, 3, 5, 7);
        return _mm256_permute2x128_si256(_mm256_permutevar8x32_epi32(unten, auswahl),
                                         _mm256_permutevar8x32_epi32(oben, auswahl), 0x20);
    }
    static V MulHi32(V s, V m)
    {
        const V gerade = _mm256_srli_epi64(_mm256_mul_epu32(s, m), 32);
        const V ungerade = _mm256_mul_epu32(_mm256_srli_epi64(s, 32), _mm256_srli_epi64(m, 32));
        return _mm256_blend_epi32(gerade, ungerade, 0xAA);
    }
    static V PaarSummen16(V x)
    {
        return _mm256_add_epi32(_mm256_and_si256(x, _mm256_set1_epi32(0xFFFF)), _mm256_srli_epi32(x, 16));
    }
    static V PaarSummen32(V x)
    {
        return _mm256_add_epi64(_mm256_and_si256(x, _mm256_set1_epi64x(0xFFFFFFFFll)), _mm256_srli_epi64(x, 32));
    }
    static V MittelAuf16(V a, V b) { return _mm256_avg_epu16(a, b); }
    static V Nicht(V a) { return _mm256_xor_si256(a, _mm256_set1_epi32(-1)); }
    static V Schiebe32(V a, __m128i bits) { return _mm256_srl_epi32(a, bits); }
    static V Praefix32(V a)
    {
        a = _mm256_add_epi32(a, _mm256_slli_si256(a, 4));
        a = _mm256_add_epi32(a, _mm256_slli_si256(a, 8));
        // Carry the low half's total into the high half.
        const V unten = _mm256_shuffle_epi32(a, _MM_SHUFFLE(3, 3, 3, 3));
        return _mm256_add_epi32(a, _mm256_permute2x128_si256(unten, unten, 0x08));
    }
    static V Letzte32(V a) { return _mm256_permutevar8x32_epi32(a, _mm256_set1_epi32(7)); }

    static V Null() { return _mm256_setzero_si256(); }
    static V Setze16(std::uint16_t w) { return _mm256_set1_epi16(static_cast<short>(w)); }
    static V Sub16(V a, V b) { return _mm256_sub_epi16(a, b); }
    static V MinU16(V a, V b) { return _mm256_min_epu16(a, b); }
    static V Unten16(V a, V b) { return _mm256_unpacklo_epi16(a, b); }
    static V Oben16(V a, V b) { return _mm256_unpackhi_epi16(a, b); }
    static V PaarProdukt16(V a, V b) { return _mm256_madd_epi16(a, b); }
    static V PackeHaelften32zu16(V unten, V oben) { return _mm256_packus_epi32(unten, oben); }
    static V AddSatt16(V a, V b) { return _mm256_adds_epu16(a, b); }
    static V SubSatt16(V a, V b) { return _mm256_subs_epu16(a, b); }
    static V MulLo16(V a, V b) { return _mm256_mullo_epi16(a, b); }
    static V MulHiU16(V a, V b) { return _mm256_mulhi_epu16(a, b); }
    static V Gleich32(V a, V b) { return _mm256_cmpeq_epi32(a, b); }
    static V Groesser32(V a, V b) { return _mm256_cmpgt_epi32(a, b); }
    static V Max32(V a, V b) { return _mm256_max_epi32(a, b); }
    static V PaarTausch32(V a) { return _mm256_shuffle_epi32(a, _MM_SHUFFLE(2, 3, 0, 1)); }
    static V Waehle(V maske, V ja, V nein) { return _mm256_blendv_epi8(nein, ja, maske); }
    static V Und(V a, V b) { return _mm256_and_si256(a, b); }
    static V UndNicht(V maske, V a) { return _mm256_andnot_si256(maske, a); }
    static V Oder(V a, V b) { return _mm256_or_si256(a, b); }
    static V SchiebeArith32(V a, int n) { return _mm256_srai_epi32(a, n); }
    static V SchiebeLinks32(V a, int n) { return _mm256_slli_epi32(a, n); }
    static V MaxU16(V a, V b) { return _mm256_max_epu16(a, b); }
    static V Gleich16(V a, V b) { return _mm256_cmpeq_epi16(a, b); }
    static V Add16(V a, V b) { return _mm256_add_epi16(a, b); }
    static V Min16(V a, V b) { return _mm256_min_epi16(a, b); }
    static V Max16(V a, V b) { return _mm256_max_epi16(a, b); }
    static V Groesser16(V a, V b) { return _mm256_cmpgt_epi16(a, b); }
    // Unten16 and Oben16 work per 128-bit half: lanes 0-3 and 8-11 in the one, 4-7 and 12-15 in
    // the other.
    static void SpeichereHaelften32(std::int32_t* p, V unten, V oben)
    {
        Speichere(p, _mm256_permute2x128_si256(unten, oben, 0x20));
        Speichere(p + k32, _mm256_permute2x128_si256(unten, oben, 0x31));
    }
    // Bytes as SSE2 has them, each operation per 128-bit half; DreiVonVier leaves each half's
    // four pixels in its low 12 bytes.
    static V Schiebe16(V a, __m128i bits) { return _mm256_srl_epi16(a, bits); }
    static V Bytes16(V a, V b) { return _mm256_packus_epi16(a, b); }
    static V Unten8(V a, V b) { return _mm256_unpacklo_epi8(a, b); }
    static V Oben8(V a, V b) { return _mm256_unpackhi_epi8(a, b); }
    static V DreiVonVier(V u)
    {
        const V auswahl = _mm256_setr_epi8(0, 1, 2, 4, 5, 6, 8, 9, 10, 12, 13, 14, -1, -1, -1, -1,
                                           0, 1, 2, 4, 5, 6, 8, 9, 10, 12, 13, 14, -1, -1, -1, -1);
        return _mm256_shuffle_epi8(u, auswahl);
    }
    // The low and the high 128-bit half to p.
    static void SpeichereUnten(void* p, V v) { _mm_storeu_si128(static_cast<__m128i*>(p), _mm256_castsi256_si128(v)); }
    static void SpeichereOben(void* p, V v) { _mm_storeu_si128(static_cast<__m128i*>(p), _mm256_extracti128_si256(v, 1)); }

    // The pack works per 128-bit half: bytes 0-7 and 16-23 hold the lanes in order.
    static std::uint32_t Bits16(V maske)
    {
        const auto bits = static_cast<std::uint32_t>(_mm256_movemask_epi8(_mm256_packs_epi16(maske, maske)));
        return (bits & 0xFFu) | ((bits >> 8) & 0xFF00u);
    }

    using F = __m256;
    static F SetzeF(float w) { return _mm256_set1_ps(w); }
    static F ZuF(V a) { return _mm256_cvtepi32_ps(a); }
    static F MulF(F a, F b) { return _mm256_mul_ps(a, b); }
    static F AddF(F a, F b) { return _mm256_add_ps(a, b); }
    static F MaxF(F a, F b) { return _mm256_max_ps(a, b); }
    static F MinF(F a, F b) { return _mm256_min_ps(a, b); }
    static V GanzF(F a) { return _mm256_cvttps_epi32(a); }

    // Weighted sums in doubles (AVX2 only: the black prediction's samples, four a vector).
    using D = __m256d;
    // k32 unsigned 16-bit values as two vectors of four doubles, exactly (the bits of 2^52 + x,
    // less 2^52; cheaper than the integer conversion), in pairs: values 0, 1, 4, 5 in the first,
    // 2, 3, 6, 7 in the second. Ganz32 of the two keeps that order, which Paarweise16Ordnen
    // undoes after PackeHaelften32zu16.
    static void Lade16zuDoppelPaarweise(const std::uint16_t* p, D& a, D& b)
    {
        const V x = Lade16zu32(p);
        const V hoch = _mm256_set1_epi32(0x43300000);
        const D zwei52 = _mm256_set1_pd(4503599627370496.0);
        a = _mm256_sub_pd(_mm256_castsi256_pd(_mm256_unpacklo_epi32(x, hoch)), zwei52);
        b = _mm256_sub_pd(_mm256_castsi256_pd(_mm256_unpackhi_epi32(x, hoch)), zwei52);
    }
    // Sixteen 16-bit values packed from two vectors in the pair order above, put in order.
    static V Paarweise16Ordnen(V a) { return _mm256_permutevar8x32_epi32(a, _mm256_setr_epi32(0, 4, 1, 5, 2, 6, 3, 7)); }
    static D SetzeDoppel(double w) { return _mm256_set1_pd(w); }
    static D MulDoppel(D a, D b) { return _mm256_mul_pd(a, b); }
    static D AddDoppel(D a, D b) { return _mm256_add_pd(a, b); }
    // min(a, b), and b where b is NaN.
    static D MinDoppel(D a, D b) { return _mm256_min_pd(a, b); }
    static D MaxDoppel(D a, D b) { return _mm256_max_pd(a, b); }
    // Truncated towards zero into 32-bit lanes (0x80000000 outside their range or for NaN);
    // two vectors of four make one of eight, in order.
    static V Ganz32(D unten, D oben)
    {
        return _mm256_set_m128i(_mm256_cvttpd_epi32(oben), _mm256_cvttpd_epi32(unten));
    }
    static V Min32(V a, V b) { return _mm256_min_epi32(a, b); }

    // Block transforms (AVX2 only: eight 32-bit lanes hold one row of an 8 x 8 block).
    // Low 32 bits of the signed product per lane.
    static V Mul32(V a, V b) { return _mm256_mullo_epi32(a, b); }
    static V Betrag32(V a) { return _mm256_abs_epi32(a); }
    // a with the sign of b per lane (0 where b is 0).
    static V MitVorzeichen32(V a, V b) { return _mm256_sign_epi32(a, b); }
    // Rows to columns of an 8 x 8 block of 32-bit values.
    static void Transponiere8x8(V z[8])
    {
        V t[8], u[8];
        for (int i = 0; i < 8; i += 2) {
            t[i] = _mm256_unpacklo_epi32(z[i], z[i + 1]);
            t[i + 1] = _mm256_unpackhi_epi32(z[i], z[i + 1]);
        }
        for (int i = 0; i < 8; i += 4) {
            u[i] = _mm256_unpacklo_epi64(t[i], t[i + 2]);
            u[i + 1] = _mm256_unpackhi_epi64(t[i], t[i + 2]);
            u[i + 2] = _mm256_unpacklo_epi64(t[i + 1], t[i + 3]);
            u[i + 3] = _mm256_unpackhi_epi64(t[i + 1], t[i + 3]);
        }
        for (int i = 0; i < 4; ++i) {
            z[i] = _mm256_permute2x128_si256(u[i], u[i + 4], 0x20);
            z[i + 4] = _mm256_permute2x128_si256(u[i], u[i + 4], 0x31);
        }
    }
};
#endif

#if defined(__AVX512F__) && defined(__AVX512BW__) && defined(__AVX512DQ__)
// The colour kernels' operations on 512-bit vectors. Compares give all-ones lanes like the
// narrower sets, so that the kernels need no mask type of their own.
struct Avx512
{
    using V = __m512i;
    static constexpr int k16 = 32;
    static constexpr int k32 = 16;

    static V Lade(const void* p) { return _mm512_loadu_si512(p); }
    static void Speichere(void* p, V v) { _mm512_storeu_si512(p, v); }
    static V Setze32(std::uint32_t w) { return _mm512_set1_epi32(static_cast<int>(w)); }
    static V Null() { return _mm512_setzero_si512(); }
    static V Setze16(std::uint16_t w) { return _mm512_set1_epi16(static_cast<short>(w)); }
    static V Add32(V a, V b) { return _mm512_add_epi32(a, b); }
    static V Sub16(V a, V b) { return _mm512_sub_epi16(a, b); }
    static V MinU16(V a, V b) { return _mm512_min_epu16(a, b); }
    // Per 128-bit quarter, as the narrower sets do per 128-bit lane.
    static V Unten16(V a, V b) { return _mm512_unpacklo_epi16(a, b); }
    static V Oben16(V a, V b) { return _mm512_unpackhi_epi16(a, b); }
    static V PaarProdukt16(V a, V b) { return _mm512_madd_epi16(a, b); }
    static V PackeHaelften32zu16(V unten, V oben) { return _mm512_packus_epi32(unten, oben); }
    static V Groesser32(V a, V b) { return _mm512_movm_epi32(_mm512_cmpgt_epi32_mask(a, b)); }
    static V Groesser16(V a, V b) { return _mm512_movm_epi16(_mm512_cmpgt_epi16_mask(a, b)); }
    static V Max32(V a, V b) { return _mm512_max_epi32(a, b); }
    static V PaarTausch32(V a) { return _mm512_shuffle_epi32(a, _MM_PERM_CDAB); }
    // Bit by bit: ja where the mask is set, nein elsewhere.
    static V Waehle(V maske, V ja, V nein) { return _mm512_ternarylogic_epi32(maske, ja, nein, 0xCA); }
    static V Und(V a, V b) { return _mm512_and_si512(a, b); }
    static V UndNicht(V maske, V a) { return _mm512_andnot_si512(maske, a); }
    static V Oder(V a, V b) { return _mm512_or_si512(a, b); }
    static V SchiebeArith32(V a, int n) { return _mm512_srai_epi32(a, static_cast<unsigned>(n)); }
    static V SchiebeLinks32(V a, int n) { return _mm512_slli_epi32(a, static_cast<unsigned>(n)); }

    using F = __m512;
    static F SetzeF(float w) { return _mm512_set1_ps(w); }
    static F ZuF(V a) { return _mm512_cvtepi32_ps(a); }
    static F MulF(F a, F b) { return _mm512_mul_ps(a, b); }
    static F AddF(F a, F b) { return _mm512_add_ps(a, b); }
    static F MaxF(F a, F b) { return _mm512_max_ps(a, b); }
    static F MinF(F a, F b) { return _mm512_min_ps(a, b); }
    static V GanzF(F a) { return _mm512_cvttps_epi32(a); }
};
#endif

} // namespace
} // namespace vektor
