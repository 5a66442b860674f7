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

}  // namespace
}  // namespace ebenenbytes
