#pragma once
// The colour step's pair form written once over the vector operations of vektorhelfer.h; each
// instruction set's source instantiates it.

#include "development/farbschrittpaare.h"
#include "base/vektorhelfer.h"

#include <algorithm>

namespace farbschrittpaare {
// Internal linkage for the same reason as the vector helpers.
namespace {

// Two coefficients as one lane of pair factors: lo in the low half, hi in the high one.
inline std::uint32_t Paar(std::int32_t lo, std::int32_t hi)
{
    return (static_cast<std::uint32_t>(lo) & 0xFFFFu) | (static_cast<std::uint32_t>(hi) << 16);
}

// The largest (or smallest) of a vector's unsigned 16-bit lanes.
template <class T, bool groesstes>
std::int64_t Ende16(typename T::V v)
{
    alignas(32) std::uint16_t w[T::k16];
    T::Speichere(w, v);
    return groesstes ? *std::max_element(w, w + T::k16) : *std::min_element(w, w + T::k16);
}

// The lanes compute each pixel as the 32-bit lanes do, in 16 bits; the bounds of the samples
// are gathered on the way and checked at the end, since a pass of its own to check them first
// would read the block twice.
template <class T>
std::size_t Indizes(const FarbschrittQuelle& q, std::size_t von, std::size_t anzahl, std::int32_t* r,
                    std::int32_t* g, std::int32_t* b)
{
    using V = typename T::V;
    constexpr std::size_t L = T::k16;
    const std::size_t ganz = anzahl / L * L;
    if (ganz == 0)
        return 0;
    // Locals: the stores into r, g and b could alias q's fields.
    const std::uint16_t* const gruenEbene = q.gruen + von;
    const std::uint16_t* const rotEbene = q.rotDifferenz + von;
    const std::uint16_t* const blauEbene = q.blauDifferenz + von;
    const std::uint16_t* const zugEbene = q.entsaettigung + von;
    // Amounts are 0 .. 32767 in range, so the threshold's 16-bit form compares alike.
    const V schwelle = T::Setze16(static_cast<std::uint16_t>(std::clamp(q.schwelle, -1, 32767)));
    const V schwarz = T::Setze16(static_cast<std::uint16_t>(q.schwarz));
    const V maximum16 = T::Setze16(static_cast<std::uint16_t>(q.maximum));
    const V maximum = T::Setze32(static_cast<std::uint32_t>(q.maximum));
    const V null = T::Null();
    V paar01[3], paar2[3];  // per output row: c0 (red) low, c1 (green) high; c2 (blue) low
    for (int k = 0; k < 3; ++k) {
        paar01[k] = T::Setze32(Paar(q.c[3 * k], q.c[3 * k + 1]));
        paar2[k] = T::Setze32(Paar(q.c[3 * k + 2], 0));
    }
    std::int32_t* const ziele[3] = {r, g, b};
    V gruenMax = null, zugMax = null, differenzMax = null, differenzMin = T::Setze16(0xFFFF);
    for (std::size_t j = 0; j < ganz; j += L) {
        const V gruen = T::Lade(gruenEbene + j), zugWert = T::Lade(zugEbene + j);
        const V d1 = T::Lade(rotEbene + j), d3 = T::Lade(blauEbene + j);
        gruenMax = T::MaxU16(gruenMax, gruen);
        zugMax = T::MaxU16(zugMax, zugWert);
        differenzMax = T::MaxU16(differenzMax, T::MaxU16(d1, d3));
        differenzMin = T::MinU16(differenzMin, T::MinU16(d1, d3));
        const V gg = T::Sub16(gruen, schwarz);
        const V zug = T::Und(T::Groesser16(zugWert, schwelle), zugWert);  // 0 where it does not desaturate
        const V gegenZug = T::Sub16(null, zug);
        // Green plus the difference less the maximum, pulled toward 0 by the amount.
        const auto farbe = [&](V d) {
            const V t = T::Sub16(d, maximum16);
            return T::Add16(gg, T::Sub16(t, T::Max16(T::Min16(t, zug), gegenZug)));
        };
        const V rot = farbe(d1), blau = farbe(d3);
        const V rg0 = T::Unten16(rot, gg), rg1 = T::Oben16(rot, gg);
        const V b0 = T::Unten16(blau, null), b1 = T::Oben16(blau, null);
        for (int k = 0; k < 3; ++k) {
            const auto kanal = [&](V rg, V bl) {
                const V s = T::Add32(T::PaarProdukt16(rg, paar01[k]), T::PaarProdukt16(bl, paar2[k]));
                return T::Min32(T::Max32(T::SchiebeArith32(s, 10), null), maximum);
            };
            T::SpeichereHaelften32(ziele[k] + j, kanal(rg0, b0), kanal(rg1, b1));
        }
    }
    const bool imBereich = FarbschrittPaareImBereich(q, Ende16<T, true>(gruenMax), Ende16<T, true>(zugMax),
                                                     Ende16<T, false>(differenzMin), Ende16<T, true>(differenzMax));
    return imBereich ? ganz : 0;
}

// UYVY's bytes from the table's byte values (erste: the first | the second << 16, dritte: the
// third) for the whole groups of two vectors' pixels; pixel 0 is pixel number von of the loop.
// Returns the pixels taken.
template <class T>
std::size_t Uyvy(const std::int32_t y[9], const std::uint32_t* erste, const std::uint32_t* dritte, std::size_t von,
                 std::size_t anzahl, std::uint8_t* o)
{
    using V = typename T::V;
    constexpr std::size_t L = 2 * T::k32;  // even: both vectors of a group start on the same parity
    // Each lane's chroma row: Cb's where its pixel number is even (U), Cr's elsewhere.
    alignas(32) std::uint32_t chroma01[T::k32], chroma2[T::k32];
    for (int i = 0; i < T::k32; ++i) {
        const int s = ((von + i) & 1) == 0 ? 2 : 1;
        chroma01[i] = Paar(y[3 * s], y[3 * s + 1]);
        chroma2[i] = Paar(y[3 * s + 2], 0);
    }
    const V c01 = T::Lade(chroma01), c2 = T::Lade(chroma2);
    const V l01 = T::Setze32(Paar(y[0], y[1])), l2 = T::Setze32(Paar(y[2], 0));
    const V null = T::Null(), mitte = T::Setze32(128), voll = T::Setze32(255);
    const auto byte = [&](V v) { return T::Min32(T::Max32(v, null), voll); };
    const auto pixel = [&](std::size_t j) {
        const V a = T::Lade(erste + j), b = T::Lade(dritte + j);
        const V chroma = T::SchiebeArith32(T::Add32(T::PaarProdukt16(a, c01), T::PaarProdukt16(b, c2)), 10);
        const V luma = T::SchiebeArith32(T::Add32(T::PaarProdukt16(a, l01), T::PaarProdukt16(b, l2)), 10);
        return T::Oder(byte(T::Add32(chroma, mitte)), T::SchiebeLinks32(byte(luma), 8));
    };
    std::size_t j = 0;
    for (; j + L <= anzahl; j += L)
        T::Speichere(o + 2 * j, T::Packe32zu16(pixel(j), pixel(j + T::k32)));
    return j;
}

}  // namespace

template <class T>
constexpr FarbschrittPaarKerne Kerne()
{
    return {&Indizes<T>, &Uyvy<T>};
}

}  // namespace farbschrittpaare
