#pragma once
// The white-shading lanes written once over the vector operations of vektorhelfer.h; each
// instruction set's source instantiates them.

#include "general/shadingspuren.h"
#include "base/vektorhelfer.h"

namespace shadingspuren {
// Internal linkage for the same reason as the vector helpers.
namespace {

// The corrected values of half a vector's pixels (32-bit lanes) from their differences'
// magnitudes' products with the factors and the differences' signs (all ones where the pixel
// lies below its black value).
template <class T>
inline typename T::V Korrigiert(typename T::V produkt, typename T::V negativ, __m128i s, typename T::V rest,
                                typename T::V grenze, typename T::V o, typename T::V obergrenze)
{
    using V = typename T::V;
    const V q = T::Min32(T::Schiebe32(produkt, s), grenze);
    // Below zero a remainder takes the quotient one further down.
    const V aufgerundet = T::Sub32(q, T::Nicht(T::Gleich32(T::Und(produkt, rest), T::Null())));
    const V v = T::Add32(T::Waehle(negativ, T::Sub32(T::Null(), aufgerundet), q), o);
    return T::Min32(T::Max32(v, T::Null()), obergrenze);
}

template <class T>
std::int64_t Korrektur(std::uint16_t* p, const std::uint16_t* schwarz, std::uint16_t abzug,
                       const std::uint16_t* faktoren, int s, std::int32_t o, std::int32_t obergrenze, std::int64_t n)
{
    using V = typename T::V;
    const __m128i schieben = _mm_cvtsi32_si128(s);
    const V rest = T::Setze32((1u << s) - 1u), grenze = T::Setze32(1u << 20);
    const V ov = T::Setze32(static_cast<std::uint32_t>(o)), og = T::Setze32(static_cast<std::uint32_t>(obergrenze));
    const V konstant = T::Setze16(abzug);
    std::int64_t i = 0;
    for (; i + T::k16 <= n; i += T::k16) {
        const V wert = T::Lade(p + i);
        const V b = schwarz ? T::Lade(schwarz + i) : konstant;
        // |p - b| and whether p < b, in 16-bit lanes; the products in 32 bits.
        const V unten = T::SubSatt16(b, wert);
        const V betrag = T::Oder(T::SubSatt16(wert, b), unten);
        const V negativ = T::Nicht(T::Gleich16(unten, T::Null()));
        const V f = T::Lade(faktoren + i);
        const V lo = T::MulLo16(betrag, f), hi = T::MulHiU16(betrag, f);
        const V a = Korrigiert<T>(T::Unten16(lo, hi), T::Unten16(negativ, negativ), schieben, rest, grenze, ov, og);
        const V c = Korrigiert<T>(T::Oben16(lo, hi), T::Oben16(negativ, negativ), schieben, rest, grenze, ov, og);
        T::Speichere(p + i, T::PackeHaelften32zu16(a, c));
    }
    return i;
}

}  // namespace
}  // namespace shadingspuren
