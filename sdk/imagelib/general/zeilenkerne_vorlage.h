/*
 * Each kernel is a template over a vector type T that supplies the lane counts k16 and k32 and the
 * arithmetic. A kernel runs whole groups of lanes first and hands the remainder to a scalar loop
 * with the same formula, so results do not depend on the width. Means are formed without division,
 * by multiplying with a 32-bit factor and keeping the upper half of the product. Kerne gathers the
 * instantiations for one T into the function table that callers use.
 */
#pragma once
// The row kernels written once over the vector operations of vektorhelfer.h; each
// instruction set's source instantiates them (internal to those sources).

#include "vektorhelfer.h"
#include "zeilenkerne.h"

#include <cstddef>
#include <cstdint>

namespace zeilenkerne
{
// Internal linkage for the same reason as the vector helpers.
namespace
{

// The product needs 64 bits because the quotient sits in its upper half. For windows of 9, a
// factor of 477218589 (2^32 / 9 rounded up) turns the sum 900 into 100, while the factor rounded
// down would give 99. The result must fit 16 bits, as higher bits are dropped.
inline std::uint16_t MulHi(std::uint32_t summe, std::uint32_t faktor)
{
    return static_cast<std::uint16_t>((static_cast<std::uint64_t>(summe) * faktor) >> 32);
}

// Works upwards because each value needs its right neighbour still unchanged: {1, 4, 6} with ende
// 2 becomes {2, 5, 6}. The vector loop loads both operands before it stores for the same reason.
template <class T>
void Mittelstufe(std::uint16_t* z, int ende)
{
    int j = 0;
    for (; j + T::k16 <= ende; j += T::k16)
        T::Speichere(z + j, T::Mittel16(T::Lade(z + j), T::Lade(z + j + 1)));
    for (; j < ende; ++j)
        z[j] = static_cast<std::uint16_t>((static_cast<std::uint32_t>(z[j]) + z[j + 1]) >> 1);
}

template <class T>
void Mittel(const std::uint16_t* a, const std::uint16_t* b, std::uint16_t* z, int anzahl)
{
    int j = 0;
    for (; j + T::k16 <= anzahl; j += T::k16)
        T::Speichere(z + j, T::Mittel16(T::Lade(a + j), T::Lade(b + j)));
    for (; j < anzahl; ++j)
        z[j] = static_cast<std::uint16_t>((static_cast<std::uint32_t>(a[j]) + b[j]) >> 1);
}

// Lane i receives the sum of p[i-n] to p[i+n], so one call yields k32 neighbouring windows. The
// first load serves as the start value; with n = 0 the loop is skipped and each lane keeps its own
// pixel.
template <class T>
typename T::V FensterSumme(const std::uint16_t* p, int n)
{
    typename T::V s = T::Lade16zu32(p - n);
    for (int j = 1 - n; j <= n; ++j)
        s = T::Add32(s, T::Lade16zu32(p + j));
    return s;
}

inline std::uint32_t FensterSummeSkalar(const std::uint16_t* p, int n)
{
    std::uint32_t s = 0;
    for (int j = -n; j <= n; ++j)
        s += p[j];
    return s;
}

// Every window is summed afresh, so no state passes between positions and the work per pixel grows
// with n.
template <class T>
void FensterSummen(const std::uint16_t* p, std::int32_t* ziel, int anzahl, int n)
{
    int x = 0;
    for (; x + T::k32 <= anzahl; x += T::k32)
        T::Speichere(ziel + x, FensterSumme<T>(p + x, n));
    for (; x < anzahl; ++x)
        ziel[x] = static_cast<std::int32_t>(FensterSummeSkalar(p + x, n));
}

template <class T>
void FensterMittel(const std::uint16_t* p, std::uint16_t* aus, int anzahl, int n, std::uint32_t faktor)
{
    const typename T::V m = T::Setze32(faktor);
    int x = 0;
    for (; x + T::k32 <= anzahl; x += T::k32)
        T::Speichere32zu16(aus + x, T::MulHi32(FensterSumme<T>(p + x, n), m));
    for (; x < anzahl; ++x)
        aus[x] = MulHi(FensterSummeSkalar(p + x, n), faktor);
}

template <class T>
void KastenSpalten(std::int64_t* summen, const std::int32_t* rein, const std::int32_t* raus, std::uint16_t* aus,
                   int anzahl, std::uint32_t faktor)
{
    const typename T::V m = T::Setze32(faktor);
    int x = 0;
    for (; x + T::k32 <= anzahl; x += T::k32)
    {
        typename T::V unten;
        typename T::V oben;
        // A difference of two non-negative 32-bit sums always fits a signed 32-bit lane, so
        // subtracting before widening loses nothing. It may be negative, so the widening has to
        // keep the sign.
        T::Erweitere32zu64(T::Sub32(T::Lade(rein + x), T::Lade(raus + x)), unten, oben);
        unten = T::Add64(T::Lade(summen + x), unten);
        // A vector holds only half as many 64-bit as 32-bit lanes, hence the second half of the
        // column sums starts k32 / 2 further on.
        oben = T::Add64(T::Lade(summen + x + T::k32 / 2), oben);
        T::Speichere(summen + x, unten);
        T::Speichere(summen + x + T::k32 / 2, oben);
        T::Speichere32zu16(aus + x, T::MulHi32(T::Schmaelere64zu32(unten, oben), m));
    }
    for (; x < anzahl; ++x)
    {
        summen[x] += static_cast<std::int64_t>(rein[x]) - raus[x];
        // Only the low 32 bits enter the mean, so a column total has to stay below 2^32.
        aus[x] = MulHi(static_cast<std::uint32_t>(summen[x]), faktor);
    }
}

template <class T>
void SpaltenMittel(std::uint32_t* summen, const std::uint16_t* rein, const std::uint16_t* raus, std::uint16_t* aus,
                   int anzahl, std::uint32_t faktor)
{
    const typename T::V m = T::Setze32(faktor);
    int x = 0;
    for (; x + T::k32 <= anzahl; x += T::k32)
    {
        const typename T::V s =
            T::Add32(T::Lade(summen + x), T::Sub32(T::Lade16zu32(rein + x), T::Lade16zu32(raus + x)));
        T::Speichere(summen + x, s);
        T::Speichere32zu16(aus + x, T::MulHi32(s, m));
    }
    for (; x < anzahl; ++x)
    {
        // The difference may wrap below zero, but the unsigned addition wraps back: 100 + (10 -
        // 30) gives 80.
        summen[x] += static_cast<std::uint32_t>(rein[x]) - raus[x];
        aus[x] = MulHi(summen[x], faktor);
    }
}

// Adds to what summen already holds, so several rows can be accumulated; the caller clears it
// before the first one.
template <class T>
void PaarSummen(const std::uint16_t* zeile, std::uint32_t* summen, int anzahl)
{
    int j = 0;
    for (; j + T::k32 <= anzahl; j += T::k32)
        T::Speichere(summen + j, T::Add32(T::Lade(summen + j), T::PaarSummen16(T::Lade(zeile + 2 * j))));
    for (; j < anzahl; ++j)
        summen[j] += static_cast<std::uint32_t>(zeile[2 * j]) + zeile[2 * j + 1];
}

// Leaves the sums untouched. For four pixels per sum the factor is 2^30, which turns 400 into 100.
template <class T>
void Teile(const std::uint32_t* summen, std::uint16_t* aus, int anzahl, std::uint32_t faktor)
{
    const typename T::V m = T::Setze32(faktor);
    int j = 0;
    for (; j + T::k32 <= anzahl; j += T::k32)
        T::Speichere32zu16(aus + j, T::MulHi32(T::Lade(summen + j), m));
    for (; j < anzahl; ++j)
        aus[j] = MulHi(summen[j], faktor);
}

// The initialisers are positional and must follow the member order of ZeilenKerne.
template <class T>
constexpr ZeilenKerne Kerne()
{
    return ZeilenKerne{&Mittelstufe<T>, &Mittel<T>,         &FensterSummen<T>, &FensterMittel<T>,
                       &KastenSpalten<T>, &SpaltenMittel<T>, &PaarSummen<T>,    &Teile<T>};
}

} // namespace
} // namespace zeilenkerne
