/*
 * Supplies 16-bit test images that own their samples, patterns to fill them, and a direct
 * per-sample calculation of green estimates to compare results with. A test builds a Bild, fills
 * it through Fuelle, Farbe or Zufall, and passes its descriptor m on. Gruen works on a pointer
 * into such a buffer and draws on Kante and Tabelle for two of its estimators. All results are
 * deterministic, so runs can be compared exactly.
 */
#pragma once
// Multi-shot test images: owned buffers behind I2Matrix descriptors, and scenes.

#include "core/cbereich_offset.h"
#include "core/i2matrix.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <vector>

namespace hftest {

struct Bild
{
    // m.pixels points into this vector, so resizing it would leave the descriptor dangling.
    std::vector<std::uint16_t> daten;
    I2Matrix m;
    Bild(int zeilen, int spalten, std::uint16_t wert = 0)
        : daten(static_cast<std::size_t>(zeilen) * spalten, wert)
    {
        m.rows = zeilen;
        m.columns = spalten;
        m.pixels = daten.data();
    }
    // A copied descriptor would still point at the source's samples. Declaring this also
    // suppresses the implicit move, so containers must construct a Bild in place.
    Bild(const Bild&) = delete;
    std::uint16_t& operator()(int r, int c) { return daten[static_cast<std::size_t>(r) * m.columns + c]; }
    std::uint16_t operator()(int r, int c) const { return daten[static_cast<std::size_t>(r) * m.columns + c]; }
    void Fuelle(const std::function<int(int, int)>& f)
    {
        for (int r = 0; r < m.rows; ++r)
            for (int c = 0; c < m.columns; ++c)
                (*this)(r, c) = static_cast<std::uint16_t>(f(r, c));
    }
};

// Mean of the pair with the smaller difference, the mean of four on equality.
inline int Kante(int a1, int a2, int b1, int b2)
{
    const int da = a1 > a2 ? a1 - a2 : a2 - a1;
    const int db = b1 > b2 ? b1 - b2 : b2 - b1;
    if (da < db)
        return (a1 + a2) / 2;
    if (db < da)
        return (b1 + b2) / 2;
    return (a1 + a2 + b1 + b2) / 4;
}

inline CBereich_Offset Bereich(int z0, int s0, int z1, int s1, int phase)
{
    CBereich_Offset b;
    // Bereich takes row before column, while SetMitOffset gets the column first.
    b.SetMitOffset(s0, z0, s1, z1, phase);
    return b;
}

// Deterministic samples in 0..maximum.
inline void Zufall(Bild& bild, std::uint32_t saat, int maximum)
{
    std::uint32_t x = saat * 2654435761u + 1;
    for (auto& v : bild.daten) {
        // Unsigned arithmetic wraps by definition, so a seed gives the same sequence everywhere.
        // The shift below drops the low bits, which repeat quickly in a generator modulo a power
        // of two.
        x = x * 1664525u + 1013904223u;
        v = static_cast<std::uint16_t>((x >> 8) % static_cast<std::uint32_t>(maximum + 1));
    }
}

// Constant colour (r, g, b) on the mosaic of the given phase.
inline void Farbe(Bild& bild, int phase, int r, int g, int b)
{
    bild.Fuelle([&](int z, int s) {
        // Bit 1 of phase gives the row parity of r and bit 0 its column parity: phase 1 puts r on
        // even rows and odd columns, b on the opposite parities and g elsewhere.
        const bool zr = (z & 1) == ((phase >> 1) & 1);
        const bool sr = (s & 1) == (phase & 1);
        return zr && sr ? r : (!zr && !sr ? b : g);
    });
}

// Green estimators of the 2x lines and the shift table, from their formulas.
enum class Gr { Kante, Gewichtet, Laplace, Wahl, ErwGewichtet, Schieben, Mittel, B012 };

// Rounds towards minus infinity, unlike plain division: -3 gives -2, not -1.
inline int Floor2(int v) { return v >= 0 ? v / 2 : -((-v + 1) / 2); }

// Gives the exponent of a power of two near i: from 3 on, i lies in 0.75 to 1.5 times 2^j. So 6 to
// 11 give 3 and 12 to 23 give 4. The last range ends at 24575.
inline int Tabelle(int i)
{
    if (i < 3)
        return 1;
    if (i < 6)
        return 2;
    int j = 3, start = 6;
    while (j <= 14) {
        const int laenge = 6 << (j - 3);
        if (i < start + laenge)
            return j;
        start += laenge;
        ++j;
    }
    return 0;
}

// c points at the centre sample and s is the row stride; two samples must exist on all four sides.
inline int Gruen(Gr g, const std::uint16_t* c, int s)
{
    const int vm = (c[-s] + c[s]) / 2, hm = (c[-1] + c[1]) / 2, m4 = (c[-s] + c[s] + c[-1] + c[1]) / 4;
    const int m = c[0];
    const int V = std::max({std::abs(c[-2 * s] - m), std::abs(c[2 * s] - m), std::abs(c[-s] - c[s])}) +
                  std::abs(c[-2 * s] + c[2 * s] - 2 * m);
    const int H = std::max({std::abs(c[2] - m), std::abs(c[-2] - m), std::abs(c[1] - c[-1])}) +
                  std::abs(c[2] + c[-2] - 2 * m);
    switch (g) {
    case Gr::Kante:
        return Kante(c[-s], c[s], c[-1], c[1]);
    case Gr::Gewichtet: {
        const long long a = std::abs(c[-s] - c[s]), e = std::abs(c[1] - c[-1]);
        // The variation of one direction weights the mean of the other, so the smoother direction
        // dominates. The products can exceed 32 bits, hence long long.
        return a + e > 0 ? static_cast<int>((a * hm + e * vm) / (a + e)) : c[-s];
    }
    case Gr::Laplace: {
        const int h = std::abs(c[2] + c[-2] - 2 * m) + std::abs(c[1] - c[-1]);
        const int v = std::abs(c[2 * s] + c[-2 * s] - 2 * m) + std::abs(c[s] - c[-s]);
        return h < v ? hm : (v < h ? vm : m4);
    }
    case Gr::Wahl:
        return H < V ? hm : (V < H ? vm : m4);
    case Gr::ErwGewichtet:
        return V + H < 1 ? m4 : static_cast<int>((static_cast<long long>(H) * vm + static_cast<long long>(V) * hm) / (V + H));
    case Gr::Schieben: {
        const int v = V / 16, h = H / 16;
        // With 16-bit samples v and h are at most 12287, so the sum stays inside the table. 2^k
        // stands in for dividing by v + h: vm 100, hm 80, V 32, H 64 give v 2, h 4, k 3 and 100 +
        // floor(-40 / 8) = 95.
        const int k = Tabelle(v + h);
        if (v < h)
            return vm + static_cast<int>(std::floor((hm - vm) * static_cast<double>(v) / (1 << k)));
        if (h < v)
            return hm + static_cast<int>(std::floor(h * static_cast<double>(vm - hm) / (1 << k)));
        return m4;
    }
    default:
        return m4;
    }
}

} // namespace hftest
