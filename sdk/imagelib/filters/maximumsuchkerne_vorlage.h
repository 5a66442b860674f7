#pragma once
// The row steps of the local-maximum search written once over the vector operations of
// vektorhelfer.h, with the scalar loops they end on; each instruction set's source
// instantiates them (internal to those sources).

#include "base/vektorhelfer.h"
#include "maximumsuchkerne.h"

#include <algorithm>
#include <cstdint>

namespace maximumsuchkerne
{
// Internal linkage for the same reason as the vector helpers.
namespace
{

inline void FensterZeileSkalar(const std::uint16_t* p, std::uint16_t* aus, int von, int anzahl, int n)
{
    for (int x = von; x < anzahl; ++x)
    {
        std::uint16_t m = p[x - n];
        for (int k = -n + 1; k <= n; ++k)
            m = std::max(m, p[x + k]);
        aus[x] = m;
    }
}

inline void ZentrenSkalar(const std::uint16_t* p, const std::uint16_t* const* andere, int n, int von, int anzahl,
                          std::uint16_t* aus, std::uint64_t* eindeutig, std::uint64_t* gleich)
{
    for (int x = von; x < anzahl; ++x)
    {
        std::uint16_t m = 0;
        for (int k = 0; k < 2 * n; ++k)
            m = std::max(m, andere[k][x]);
        for (int k = 1; k <= n; ++k)
            m = std::max(m, std::max(p[x - k], p[x + k]));
        const std::uint16_t z = p[x];
        const std::uint64_t bit = std::uint64_t{1} << (x & 63);
        if (z > m)
            eindeutig[x >> 6] |= bit;
        else if (z == m)
            gleich[x >> 6] |= bit;
        if (aus)
            aus[x] = z > m ? z : 0;
    }
}

inline void Leere(std::uint64_t* eindeutig, std::uint64_t* gleich, int anzahl)
{
    std::fill(eindeutig, eindeutig + (anzahl + 63) / 64, std::uint64_t{0});
    std::fill(gleich, gleich + (anzahl + 63) / 64, std::uint64_t{0});
}

// N > 0: the half-length fixed at compile time (the loops unroll); 0: n at run time.
template <class T, int N>
void FensterZeileN(const std::uint16_t* p, std::uint16_t* aus, int anzahl, int laufN)
{
    const int n = N > 0 ? N : laufN;
    int x = 0;
    for (; x + T::k16 <= anzahl; x += T::k16)
    {
        typename T::V m = T::Lade(p + x - n);
        for (int k = -n + 1; k <= n; ++k)
            m = T::MaxU16(m, T::Lade(p + x + k));
        T::Speichere(aus + x, m);
    }
    FensterZeileSkalar(p, aus, x, anzahl, n);
}

// A vector's lanes start at a multiple of the lane count, so its bits never straddle a word.
template <class T, int N>
void ZentrenN(const std::uint16_t* p, const std::uint16_t* const* andere, int laufN, int anzahl, std::uint16_t* aus,
              std::uint64_t* eindeutig, std::uint64_t* gleich)
{
    using V = typename T::V;
    const int n = N > 0 ? N : laufN;
    Leere(eindeutig, gleich, anzahl);
    constexpr std::uint64_t kAlle = (std::uint64_t{1} << T::k16) - 1;
    int x = 0;
    for (; x + T::k16 <= anzahl; x += T::k16)
    {
        V m = T::Lade(andere[0] + x);
        for (int k = 1; k < 2 * n; ++k)
            m = T::MaxU16(m, T::Lade(andere[k] + x));
        for (int k = 1; k <= n; ++k)
            m = T::MaxU16(m, T::MaxU16(T::Lade(p + x - k), T::Lade(p + x + k)));
        const V z = T::Lade(p + x);
        // z <= every other maximum: not the only maximum.
        const V nichtEinzig = T::Gleich16(T::MinU16(z, m), z);
        if (aus)
            T::Speichere(aus + x, T::UndNicht(nichtEinzig, z));
        eindeutig[x >> 6] |= (~std::uint64_t{T::Bits16(nichtEinzig)} & kAlle) << (x & 63);
        gleich[x >> 6] |= std::uint64_t{T::Bits16(T::Gleich16(z, m))} << (x & 63);
    }
    ZentrenSkalar(p, andere, n, x, anzahl, aus, eindeutig, gleich);
}

// The small windows, the common ones, get their own unrolled loops.
template <class T>
void FensterZeile(const std::uint16_t* p, std::uint16_t* aus, int anzahl, int n)
{
    n == 1   ? FensterZeileN<T, 1>(p, aus, anzahl, n)
    : n == 2 ? FensterZeileN<T, 2>(p, aus, anzahl, n)
    : n == 3 ? FensterZeileN<T, 3>(p, aus, anzahl, n)
             : FensterZeileN<T, 0>(p, aus, anzahl, n);
}

template <class T>
void Zentren(const std::uint16_t* p, const std::uint16_t* const* andere, int n, int anzahl, std::uint16_t* aus,
             std::uint64_t* eindeutig, std::uint64_t* gleich)
{
    n == 1   ? ZentrenN<T, 1>(p, andere, n, anzahl, aus, eindeutig, gleich)
    : n == 2 ? ZentrenN<T, 2>(p, andere, n, anzahl, aus, eindeutig, gleich)
    : n == 3 ? ZentrenN<T, 3>(p, andere, n, anzahl, aus, eindeutig, gleich)
             : ZentrenN<T, 0>(p, andere, n, anzahl, aus, eindeutig, gleich);
}

template <class T>
constexpr MaximumSuchKerne Kerne()
{
    return MaximumSuchKerne{&FensterZeile<T>, &Zentren<T>, nullptr};
}

} // namespace
} // namespace maximumsuchkerne
