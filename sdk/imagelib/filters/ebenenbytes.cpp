#include "filters/ebenenbytes.h"

#include "base/vektorhelfer.h"
#include "general/befehlssatz.h"

namespace
{

using S = vektor::Sse2;
using V = S::V;
constexpr int kGruppe = 16;

// The 16 samples from p as bytes: v >> shift held at 255.
inline V Bytes(const std::uint16_t* p, __m128i shift)
{
    const V voll = S::Setze16(255);
    const V a = S::MinU16(S::Schiebe16(S::Lade(p), shift), voll);
    const V b = S::MinU16(S::Schiebe16(S::Lade(p + S::k16), shift), voll);
    return S::Bytes16(a, b);
}

// Four bytes a pixel, the fourth `vierte`, for 16 pixels: four vectors of four pixels.
inline void Pixel(const std::uint16_t* e, const std::uint16_t* z, const std::uint16_t* d, __m128i shift, V vierte,
                  V (&u)[4])
{
    const V x = Bytes(e, shift), g = Bytes(z, shift), y = Bytes(d, shift);
    const V xg0 = S::Unten8(x, g), xg1 = S::Oben8(x, g);
    const V yv0 = S::Unten8(y, vierte), yv1 = S::Oben8(y, vierte);
    u[0] = S::Unten16(xg0, yv0);
    u[1] = S::Oben16(xg0, yv0);
    u[2] = S::Unten16(xg1, yv1);
    u[3] = S::Oben16(xg1, yv1);
}

}  // namespace

std::int64_t EbenenNachBytesSpuren(const std::uint16_t* erste, const std::uint16_t* zweite,
                                   const std::uint16_t* dritte, std::uint8_t* b, std::int64_t n, int shift, bool alfa)
{
    if (!spuren::Aktiv())
        return 0;
    const __m128i s = _mm_cvtsi32_si128(shift);
    std::int64_t i = 0;
    V u[4];
    if (alfa) {
        const V vierte = S::Setze16(0xFFFF);
        for (; i + kGruppe <= n; i += kGruppe, b += 4 * kGruppe) {
            Pixel(erste + i, zweite + i, dritte + i, s, vierte, u);
            for (int k = 0; k < 4; ++k)
                S::Speichere(b + 16 * k, u[k]);
        }
        return i;
    }
    // Each store of 12 bytes writes 16: the last group keeps four bytes of pixels after it.
    const V vierte = S::Null();
    for (; i + kGruppe + 2 <= n; i += kGruppe, b += 3 * kGruppe) {
        Pixel(erste + i, zweite + i, dritte + i, s, vierte, u);
        for (int k = 0; k < 4; ++k)
            S::Speichere(b + 12 * k, S::DreiVonVier(u[k]));
    }
    return i;
}
