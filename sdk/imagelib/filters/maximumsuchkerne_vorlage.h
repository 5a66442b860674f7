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

inline void FensterZeileSkalar(const std::uint16_t* p, std::uint16_t* aus, std::uint16_t* ohne, int von, int anzahl,
                               int n)
{
    for (int x = von; x < anzahl; ++x)
    {
        std::uint16_t m = 0;
        for (int k = 1; k <= n; ++k)
            m = std::max(m, std::max(p[x - k], p[x + k]));
        ohne[x] = m;
        aus[x] = std::max(m, p[x]);
    }
}

inline void ZentrenSkalar(const std::uint16_t* p, const std::uint16_t* ohne, const std::uint16_t* const* andere, int n,
                          int von, int anzahl, std::uint16_t* aus, std::uint64_t* eindeutig, std::uint64_t* gleich)
{
    for (int x = von; x < anzahl; ++x)
    {
        std::uint16_t m = ohne[x];
        for (int k = 0; k < 2 * n; ++k)
            m = std::max(m, andere[k][x]);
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

inline FensterZaehlung ZaehleSkalar(const std::uint16_t* oben, std::ptrdiff_t schritt, int n, std::ptrdiff_t /*lesbar*/)
{
    const int laenge = 2 * n + 1;
    // The maximum first without branches, then its places (rarely more than one).
    std::uint16_t hoechster = 0;
    for (int r = 0; r < laenge; ++r)
        for (int c = 0; c < laenge; ++c)
            hoechster = std::max(hoechster, oben[r * schritt + c]);
    FensterZaehlung z{hoechster, 0, 0, 0};
    for (int r = 0; r < laenge; ++r)
        for (int c = 0; c < laenge; ++c)
            if (oben[r * schritt + c] == hoechster && z.anzahl++ == 0)
            {
                z.zeile = r;
                z.spalte = c;
            }
    return z;
}

// Windows up to eight samples wide a row at a time in eight 16-bit lanes, where the last row's
// eight samples are readable.
inline FensterZaehlung ZaehleZeilen(const std::uint16_t* oben, std::ptrdiff_t schritt, int n, std::ptrdiff_t lesbar)
{
    using T = vektor::Sse2;
    const int laenge = 2 * n + 1;
    if (laenge > T::k16 || (laenge - 1) * schritt + T::k16 > lesbar)
        return ZaehleSkalar(oben, schritt, n, lesbar);
    // Two mask bits a lane.
    const std::uint32_t gueltig = (1u << (2 * laenge)) - 1;
    // Lanes past the window are cleared; zero never passes the maximum.
    const __m128i imFenster = _mm_cmplt_epi16(_mm_setr_epi16(0, 1, 2, 3, 4, 5, 6, 7), _mm_set1_epi16(static_cast<short>(laenge)));
    __m128i zeilen[T::k16];
    __m128i m = _mm_setzero_si128();
    for (int r = 0; r < laenge; ++r)
    {
        zeilen[r] = _mm_and_si128(T::Lade(oben + r * schritt), imFenster);
        m = T::MaxU16(m, zeilen[r]);
    }
    m = T::MaxU16(m, _mm_shuffle_epi32(m, _MM_SHUFFLE(1, 0, 3, 2)));
    m = T::MaxU16(m, _mm_shuffle_epi32(m, _MM_SHUFFLE(2, 3, 0, 1)));
    m = T::MaxU16(m, _mm_shufflelo_epi16(_mm_shufflehi_epi16(m, _MM_SHUFFLE(2, 3, 0, 1)), _MM_SHUFFLE(2, 3, 0, 1)));
    FensterZaehlung z{static_cast<std::uint16_t>(_mm_cvtsi128_si32(m)), 0, 0, 0};
    for (int r = 0; r < laenge; ++r)
    {
        const auto bits = static_cast<std::uint32_t>(_mm_movemask_epi8(T::Gleich16(zeilen[r], m))) & gueltig;
        if (bits != 0 && z.anzahl == 0)
        {
            z.zeile = r;
            z.spalte = __builtin_ctz(bits) / 2;
        }
        z.anzahl += __builtin_popcount(bits) / 2;
    }
    return z;
}

inline void Leere(std::uint64_t* eindeutig, std::uint64_t* gleich, int anzahl)
{
    std::fill(eindeutig, eindeutig + (anzahl + 63) / 64, std::uint64_t{0});
    std::fill(gleich, gleich + (anzahl + 63) / 64, std::uint64_t{0});
}

// N > 0: the half-length fixed at compile time (the loops unroll); 0: n at run time. The row's
// maximum without the centre is kept apart: when the row is a centre row, that is all its
// samples add.
template <class T, int N>
void FensterZeileN(const std::uint16_t* p, std::uint16_t* aus, std::uint16_t* ohne, int anzahl, int laufN)
{
    const int n = N > 0 ? N : laufN;
    int x = 0;
    for (; x + T::k16 <= anzahl; x += T::k16)
    {
        typename T::V m = T::MaxU16(T::Lade(p + x - 1), T::Lade(p + x + 1));
        for (int k = 2; k <= n; ++k)
            m = T::MaxU16(m, T::MaxU16(T::Lade(p + x - k), T::Lade(p + x + k)));
        T::Speichere(ohne + x, m);
        T::Speichere(aus + x, T::MaxU16(m, T::Lade(p + x)));
    }
    FensterZeileSkalar(p, aus, ohne, x, anzahl, n);
}

// A vector's lanes start at a multiple of the lane count, so its bits never straddle a word.
template <class T, int N>
void ZentrenN(const std::uint16_t* p, const std::uint16_t* ohne, const std::uint16_t* const* andere, int laufN,
              int anzahl, std::uint16_t* aus, std::uint64_t* eindeutig, std::uint64_t* gleich)
{
    using V = typename T::V;
    const int n = N > 0 ? N : laufN;
    Leere(eindeutig, gleich, anzahl);
    constexpr std::uint64_t kAlle = (std::uint64_t{1} << T::k16) - 1;
    int x = 0;
    for (; x + T::k16 <= anzahl; x += T::k16)
    {
        V m = T::Lade(ohne + x);
        for (int k = 0; k < 2 * n; ++k)
            m = T::MaxU16(m, T::Lade(andere[k] + x));
        const V z = T::Lade(p + x);
        // z <= every other maximum: not the only maximum.
        const V nichtEinzig = T::Gleich16(T::MinU16(z, m), z);
        if (aus)
            T::Speichere(aus + x, T::UndNicht(nichtEinzig, z));
        eindeutig[x >> 6] |= (~std::uint64_t{T::Bits16(nichtEinzig)} & kAlle) << (x & 63);
        gleich[x >> 6] |= std::uint64_t{T::Bits16(T::Gleich16(z, m))} << (x & 63);
    }
    ZentrenSkalar(p, ohne, andere, n, x, anzahl, aus, eindeutig, gleich);
}

// The small windows, the common ones, get their own unrolled loops.
template <class T>
void FensterZeile(const std::uint16_t* p, std::uint16_t* aus, std::uint16_t* ohne, int anzahl, int n)
{
    n == 1   ? FensterZeileN<T, 1>(p, aus, ohne, anzahl, n)
    : n == 2 ? FensterZeileN<T, 2>(p, aus, ohne, anzahl, n)
    : n == 3 ? FensterZeileN<T, 3>(p, aus, ohne, anzahl, n)
             : FensterZeileN<T, 0>(p, aus, ohne, anzahl, n);
}

template <class T>
void Zentren(const std::uint16_t* p, const std::uint16_t* ohne, const std::uint16_t* const* andere, int n, int anzahl,
             std::uint16_t* aus, std::uint64_t* eindeutig, std::uint64_t* gleich)
{
    n == 1   ? ZentrenN<T, 1>(p, ohne, andere, n, anzahl, aus, eindeutig, gleich)
    : n == 2 ? ZentrenN<T, 2>(p, ohne, andere, n, anzahl, aus, eindeutig, gleich)
    : n == 3 ? ZentrenN<T, 3>(p, ohne, andere, n, anzahl, aus, eindeutig, gleich)
             : ZentrenN<T, 0>(p, ohne, andere, n, anzahl, aus, eindeutig, gleich);
}

template <class T>
constexpr MaximumSuchKerne Kerne()
{
    return MaximumSuchKerne{&FensterZeile<T>, &Zentren<T>, &ZaehleZeilen, nullptr};
}

} // namespace
} // namespace maximumsuchkerne
