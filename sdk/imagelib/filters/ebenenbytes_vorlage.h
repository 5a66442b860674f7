#pragma once
// The pixel step of the planes' 8-bit conversion, written once over the vector operations of
// vektorhelfer.h for each instruction set's source (internal).

#include "base/vektorhelfer.h"

#include <cstdint>

namespace ebenenbytes {
// Internal linkage for the same reason as the vector helpers.
namespace {

// 2 k16 samples from p as bytes: v >> shift held at 255 (per 128-bit half in its pack order).
template <class S>
inline typename S::V Bytes(const std::uint16_t* p, __m128i shift)
{
    const typename S::V voll = S::Setze16(255);
    const typename S::V a = S::MinU16(S::Schiebe16(S::Lade(p), shift), voll);
    const typename S::V b = S::MinU16(S::Schiebe16(S::Lade(p + S::k16), shift), voll);
    return S::Bytes16(a, b);
}

// Four bytes a pixel, the fourth `vierte`, for 2 k16 pixels: four vectors of pixels, each
// 128-bit half holding four consecutive ones (under SSE2 pixels 0-3, 4-7, 8-11, 12-15).
template <class S>
inline void Pixel(const std::uint16_t* e, const std::uint16_t* z, const std::uint16_t* d, __m128i shift,
                  typename S::V vierte, typename S::V (&u)[4])
{
    using V = typename S::V;
    const V x = Bytes<S>(e, shift), g = Bytes<S>(z, shift), y = Bytes<S>(d, shift);
    const V xg0 = S::Unten8(x, g), xg1 = S::Oben8(x, g);
    const V yv0 = S::Unten8(y, vierte), yv1 = S::Oben8(y, vierte);
    u[0] = S::Unten16(xg0, yv0);
    u[1] = S::Oben16(xg0, yv0);
    u[2] = S::Unten16(xg1, yv1);
    u[3] = S::Oben16(xg1, yv1);
}

// The four pixel vectors of a group stored in pixel order, four or three bytes a pixel; each
// store of three-byte pixels writes four bytes more, which the next store writes over.
inline void SpeichereVierBytePixel(std::uint8_t* b, const __m128i (&u)[4])
{
    for (int k = 0; k < 4; ++k)
        vektor::Sse2::Speichere(b + 16 * k, u[k]);
}

inline void SpeichereDreiBytePixel(std::uint8_t* b, const __m128i (&u)[4])
{
    for (int k = 0; k < 4; ++k)
        vektor::Sse2::Speichere(b + 12 * k, vektor::Sse2::DreiVonVier(u[k]));
}

#if defined(__AVX2__)
// The halves (low, high) hold pixels 0-3 and 8-11, 4-7 and 12-15, 16-19 and 24-27, 20-23 and
// 28-31.
inline void SpeichereVierBytePixel(std::uint8_t* b, const __m256i (&u)[4])
{
    using S = vektor::Avx2;
    for (int h = 0; h < 2; ++h) {
        S::Speichere(b + 64 * h, _mm256_permute2x128_si256(u[2 * h], u[2 * h + 1], 0x20));
        S::Speichere(b + 64 * h + 32, _mm256_permute2x128_si256(u[2 * h], u[2 * h + 1], 0x31));
    }
}

inline void SpeichereDreiBytePixel(std::uint8_t* b, const __m256i (&u)[4])
{
    using S = vektor::Avx2;
    for (int h = 0; h < 2; ++h) {
        const S::V a = S::DreiVonVier(u[2 * h]), c = S::DreiVonVier(u[2 * h + 1]);
        std::uint8_t* p = b + 48 * h;
        S::SpeichereUnten(p, a);
        S::SpeichereUnten(p + 12, c);
        S::SpeichereOben(p + 24, a);
        S::SpeichereOben(p + 36, c);
    }
}
#endif

// The whole groups of 2 k16 pixels from the start of n (three-byte pixels only while two more
// follow, for the four bytes written past a group); how many.
template <class S>
std::int64_t Gruppen(const std::uint16_t* erste, const std::uint16_t* zweite, const std::uint16_t* dritte,
                     std::uint8_t* b, std::int64_t n, int shift, bool alfa)
{
    using V = typename S::V;
    constexpr int kGruppe = 2 * S::k16;
    const __m128i s = _mm_cvtsi32_si128(shift);
    std::int64_t i = 0;
    V u[4];
    if (alfa) {
        const V vierte = S::Setze16(0xFFFF);
        for (; i + kGruppe <= n; i += kGruppe, b += 4 * kGruppe) {
            Pixel<S>(erste + i, zweite + i, dritte + i, s, vierte, u);
            SpeichereVierBytePixel(b, u);
        }
        return i;
    }
    const V vierte = S::Null();
    for (; i + kGruppe + 2 <= n; i += kGruppe, b += 3 * kGruppe) {
        Pixel<S>(erste + i, zweite + i, dritte + i, s, vierte, u);
        SpeichereDreiBytePixel(b, u);
    }
    return i;
}

}  // namespace
}  // namespace ebenenbytes
