#pragma once

// Shared inner steps of the colour kernels; included only by their sources.

#include "colour/farbtransformationskoeffizienten.h"
#include "core/vektorklone.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>


namespace farbkernel {

constexpr int kSchieben = 10;

// One fixed-point transformation as a kernel runs it: coefficients, hold limits per input
// channel, offset, clip limit and the value (before the shift) that a sum above it takes.
struct Festkomma
{
    std::int32_t c[9];
    std::int32_t halt[3];
    std::int32_t offset;
    std::int32_t kappe;
    std::int32_t ueber;

    // True when every sum fits 32 bits: the loops may then add in 32 bits with the same result.
    bool Passt32() const
    {
        std::int64_t groesste = 0;
        for (int r = 0; r < 3; ++r) {
            std::int64_t s = 0;
            for (int k = 0; k < 3; ++k)
                s += std::abs(static_cast<std::int64_t>(c[3 * r + k])) *
                     std::max(std::abs(static_cast<std::int64_t>(offset)), std::abs(static_cast<std::int64_t>(halt[k])));
            groesste = std::max(groesste, s);
        }
        return groesste < (std::int64_t{1} << 31) - 1;
    }
};

inline Festkomma MitGrenzen(const FarbtransformationsKoeffizienten000& k, std::int32_t kappe, std::int32_t voll)
{
    Festkomma f{};
    std::copy(k.Koeffizienten, k.Koeffizienten + 9, f.c);
    std::copy(k.Weissgrenzen, k.Weissgrenzen + 3, f.halt);
    f.offset = k.Schwarzwert;
    f.kappe = kappe;
    f.ueber = voll;
    return f;
}

// Coefficients of Berechne: every channel held at maximum minus offset.
inline Festkomma AmMaximum(const FarbtransformationsKoeffizienten000& k)
{
    Festkomma f = MitGrenzen(k, k.Kappgrenze, k.Vollwert);
    for (std::int32_t& h : f.halt)
        h = k.Maximum - k.Schwarzwert;
    return f;
}

inline std::int32_t Halte(std::int32_t p, std::int32_t offset, std::int32_t grenze)
{
    return std::min(p - offset, grenze);
}

// Negative sums give 0, sums above the clip limit the overflow value; shifted by 10.
// Written as selects so that the plane loops vectorise.
template <class S>
inline std::int32_t Ausgabe(S y, std::int32_t kappe, std::int32_t ueber)
{
    S v = y > kappe ? static_cast<S>(ueber) : y;
    v = y < 0 ? S(0) : v;
    return static_cast<std::int32_t>(v >> kSchieben);
}

template <class S>
inline S Zeile(const std::int32_t* c, std::int32_t a, std::int32_t b, std::int32_t d)
{
    return static_cast<S>(c[0]) * a + static_cast<S>(c[1]) * b + static_cast<S>(c[2]) * d;
}

// The pixel step over n pixels from three source planes into three separate outputs (the
// clamped sums shifted by 10). Callers put a look-up table behind it.
constexpr int kBlock = 512;

template <class S>
KESTRIX_IMMER_INLINE inline void Pixelschritte(const Festkomma& k, int n, const std::uint16_t* __restrict q0,
                                               const std::uint16_t* __restrict q1,
                                               const std::uint16_t* __restrict q2, std::uint16_t* __restrict a0,
                                               std::uint16_t* __restrict a1, std::uint16_t* __restrict a2)
{
    for (int i = 0; i < n; ++i) {
        const std::int32_t x0 = Halte(q0[i], k.offset, k.halt[0]);
        const std::int32_t x1 = Halte(q1[i], k.offset, k.halt[1]);
        const std::int32_t x2 = Halte(q2[i], k.offset, k.halt[2]);
        a0[i] = static_cast<std::uint16_t>(Ausgabe(Zeile<S>(k.c, x0, x1, x2), k.kappe, k.ueber));
        a1[i] = static_cast<std::uint16_t>(Ausgabe(Zeile<S>(k.c + 3, x0, x1, x2), k.kappe, k.ueber));
        a2[i] = static_cast<std::uint16_t>(Ausgabe(Zeile<S>(k.c + 6, x0, x1, x2), k.kappe, k.ueber));
    }
}

// Positions of red, Gr (green in red's row), Gb and blue in a 2 x 2 block, as row, column.
struct BayerLage
{
    int zeile[4];
    int spalte[4];
};

constexpr BayerLage LageVon(int muster)
{
    switch (muster) {
    case 1: return {{0, 0, 1, 1}, {1, 0, 1, 0}};  // G R / B G
    case 2: return {{1, 1, 0, 0}, {0, 1, 0, 1}};  // G B / R G
    case 3: return {{1, 1, 0, 0}, {1, 0, 1, 0}};  // B G / G R
    default: return {{0, 0, 1, 1}, {0, 1, 0, 1}}; // R G / G B
    }
}

// Walks the 2 x 2 blocks: reads R, Gr, Gb, B of a block from the source, lets the step turn
// them into four outputs and writes those to the same positions of the destination (which
// may be the source). 1 for an odd size.
template <class Quelle, class Schritt>
int Bayerlauf(int muster, const Quelle* quelle, std::uint16_t* ziel, int zeilen, int spalten, Schritt schritt)
{
    if ((zeilen & 1) || (spalten & 1))
        return 1;
    const BayerLage lage = LageVon(muster);
    std::ptrdiff_t versatz[4];
    for (int k = 0; k < 4; ++k)
        versatz[k] = static_cast<std::ptrdiff_t>(lage.zeile[k]) * spalten + lage.spalte[k];
    for (int z = 0; z < zeilen; z += 2) {
        const Quelle* q = quelle + static_cast<std::ptrdiff_t>(z) * spalten;
        std::uint16_t* a = ziel + static_cast<std::ptrdiff_t>(z) * spalten;
        for (int s = 0; s < spalten; s += 2) {
            std::int32_t ein[4] = {q[s + versatz[0]], q[s + versatz[1]], q[s + versatz[2]], q[s + versatz[3]]};
            std::int32_t aus[4];
            schritt(ein, aus);
            for (int k = 0; k < 4; ++k)
                a[s + versatz[k]] = static_cast<std::uint16_t>(aus[k]);
        }
    }
    return 0;
}

// The block step on held values R, Gr, Gb, B (Gm = (Gr + Gb) >> 1): the four sums.
template <class S>
inline void Blocksummen(const std::int32_t* c, const std::int32_t* x, S* y)
{
    const std::int32_t gm = (x[1] + x[2]) >> 1;
    y[0] = Zeile<S>(c, x[0], gm, x[3]);
    y[1] = Zeile<S>(c + 3, x[0], x[1], x[3]);
    y[2] = Zeile<S>(c + 3, x[0], x[2], x[3]);
    y[3] = Zeile<S>(c + 6, x[0], gm, x[3]);
}

inline void HalteBlock(const Festkomma& f, const std::int32_t* ein, std::int32_t* x)
{
    x[0] = Halte(ein[0], f.offset, f.halt[0]);
    x[1] = Halte(ein[1], f.offset, f.halt[1]);
    x[2] = Halte(ein[2], f.offset, f.halt[1]);
    x[3] = Halte(ein[3], f.offset, f.halt[2]);
}

// The block step over m blocks given as separate arrays of R, Gr, Gb and B (already through
// the sample map): the four outputs of each block, clamped and shifted.
template <class S>
KESTRIX_IMMER_INLINE inline void Blockschritte(const Festkomma& f, int m, const std::int32_t (*__restrict ein)[kBlock],
                                               std::int32_t (*__restrict aus)[kBlock])
{
    // Written out without small arrays: the vectoriser takes straight-line code only.
    const Festkomma k = f;
    for (int j = 0; j < m; ++j) {
        const std::int32_t r = Halte(ein[0][j], k.offset, k.halt[0]);
        const std::int32_t gr = Halte(ein[1][j], k.offset, k.halt[1]);
        const std::int32_t gb = Halte(ein[2][j], k.offset, k.halt[1]);
        const std::int32_t b = Halte(ein[3][j], k.offset, k.halt[2]);
        const std::int32_t gm = (gr + gb) >> 1;
        aus[0][j] = Ausgabe(Zeile<S>(k.c, r, gm, b), k.kappe, k.ueber);
        aus[1][j] = Ausgabe(Zeile<S>(k.c + 3, r, gr, b), k.kappe, k.ueber);
        aus[2][j] = Ausgabe(Zeile<S>(k.c + 3, r, gb, b), k.kappe, k.ueber);
        aus[3][j] = Ausgabe(Zeile<S>(k.c + 6, r, gm, b), k.kappe, k.ueber);
    }
}

void Blockschritte32(const Festkomma& f, int m, const std::int32_t (*ein)[kBlock], std::int32_t (*aus)[kBlock]);

// A Bayer mosaic through the block step, optionally through an output table; the input of
// each position first through the given sample map (identity or input table). Each row pair
// is taken apart into the four colours in blocks, so that the arithmetic runs vectorised.
template <class Quelle, class Abbildung>
KESTRIX_IMMER_INLINE inline int BayerBlockschritt(const Festkomma& f, int muster, const Quelle* quelle, std::uint16_t* ziel, int zeilen,
                      int spalten, const std::uint16_t* lut, Abbildung abbildung)
{
    if ((zeilen & 1) || (spalten & 1))
        return 1;
    const BayerLage lage = LageVon(muster);
    const bool passt = f.Passt32();
    std::int32_t ein[4][kBlock];
    std::int32_t aus[4][kBlock];
    const int bloecke = spalten / 2;
    for (int z = 0; z < zeilen; z += 2) {
        const Quelle* q[2] = {quelle + static_cast<std::ptrdiff_t>(z) * spalten,
                              quelle + static_cast<std::ptrdiff_t>(z + 1) * spalten};
        std::uint16_t* a[2] = {ziel + static_cast<std::ptrdiff_t>(z) * spalten,
                               ziel + static_cast<std::ptrdiff_t>(z + 1) * spalten};
        for (int start = 0; start < bloecke; start += kBlock) {
            const int m = std::min(kBlock, bloecke - start);
            for (int k = 0; k < 4; ++k) {
                const Quelle* zeile = q[lage.zeile[k]] + 2 * start + lage.spalte[k];
                for (int j = 0; j < m; ++j)
                    ein[k][j] = abbildung(zeile[2 * j]);
            }
            if (passt)
                Blockschritte32(f, m, ein, aus);
            else
                Blockschritte<std::int64_t>(f, m, ein, aus);
            for (int k = 0; k < 4; ++k) {
                std::uint16_t* zeile = a[lage.zeile[k]] + 2 * start + lage.spalte[k];
                if (lut)
                    for (int j = 0; j < m; ++j)
                        zeile[2 * j] = lut[aus[k][j]];
                else
                    for (int j = 0; j < m; ++j)
                        zeile[2 * j] = static_cast<std::uint16_t>(aus[k][j]);
            }
        }
    }
    return 0;
}

}  // namespace farbkernel
