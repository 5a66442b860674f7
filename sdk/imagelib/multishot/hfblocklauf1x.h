#pragma once
// The block walk that the 1x members share: one input row pair and one block of N samples
// give a 2 x 2 block in each of the three planes. The green estimator and the colour rule
// are bound at compile time.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace hf {

using Pixel = std::uint16_t;

// Mean of the pair with the smaller difference; the mean of four on equality.
inline Pixel Kantenmittel(int a1, int a2, int b1, int b2)
{
    const int da = std::abs(a1 - a2);
    const int db = std::abs(b1 - b2);
    if (da < db)
        return static_cast<Pixel>((a1 + a2) >> 1);
    if (db < da)
        return static_cast<Pixel>((b1 + b2) >> 1);
    return static_cast<Pixel>((a1 + a2 + b1 + b2) >> 2);
}

// Green from the vertical pair c[-s], c[s] and the horizontal pair c[-d], c[d].
struct GruenKante
{
    static Pixel Wert(const Pixel* c, std::ptrdiff_t s, std::ptrdiff_t d)
    {
        return Kantenmittel(c[-s], c[s], c[-d], c[d]);
    }
};

// Gradient-weighted green: the direction with the smaller gradient weighs more.
struct GruenGewichtet
{
    static Pixel Wert(const Pixel* c, std::ptrdiff_t s, std::ptrdiff_t /*d*/)
    {
        const int m = c[0];
        const int v = std::max({std::abs(c[-2 * s] - m), std::abs(c[2 * s] - m), std::abs(c[-s] - c[s])}) +
                      std::abs(c[-2 * s] + c[2 * s] - 2 * m);
        const int h = std::max({std::abs(c[2] - m), std::abs(c[-2] - m), std::abs(c[1] - c[-1])}) +
                      std::abs(c[2] + c[-2] - 2 * m);
        if (v + h < 1)
            return static_cast<Pixel>((c[1] + c[-1] + c[s] + c[-s]) >> 2);
        const std::int64_t vm = (c[-s] + c[s]) >> 1;
        const std::int64_t hm = (c[-1] + c[1]) >> 1;
        return static_cast<Pixel>((h * vm + v * hm) / (v + h));
    }
};

// Everything a block needs: input cursor p, the plane cursors at (ox, oy), strides and
// offsets, and whether the block is the first of its row or row pair.
struct Block
{
    const Pixel* p;
    Pixel* e1;
    Pixel* e2;
    Pixel* e3;
    std::ptrdiff_t s;  // input stride
    std::ptrdiff_t S;  // plane stride
    std::ptrdiff_t b;  // offset of the other column parity
    std::ptrdiff_t d;  // horizontal neighbour distance
    std::ptrdiff_t n;  // samples per block
    bool ersterBlock;
    bool erstesPaar;
    int unten;
    int oben;
};

// Planes 1 and 3 as means of input samples, inside the block.
struct FarbeBilinear
{
    static void Setze(const Block& k)
    {
        const Pixel* p = k.p;
        const std::ptrdiff_t s = k.s, S = k.S, b = k.b, d = k.d;
        const Pixel* q = p + s + b;
        k.e1[1] = static_cast<Pixel>((p[b - d] + p[b + d]) >> 1);
        k.e1[S] = static_cast<Pixel>((p[0] + p[2 * s]) >> 1);
        k.e3[1] = static_cast<Pixel>((p[b - s] + p[b + s]) >> 1);
        k.e3[S] = static_cast<Pixel>((p[s - d] + p[s + d]) >> 1);
        k.e1[S + 1] = Kantenmittel(q[-(s - d)], q[s - d], q[-(s + d)], q[s + d]);
        k.e3[0] = Kantenmittel(p[-(s - d)], p[s - d], p[-(s + d)], p[s + d]);
    }
};

// Planes 1 and 3 from colour differences to green, plane 1 one block left and one row
// pair up. Values whose greens or samples lie before the run's first block or row pair
// are left alone (the border handling replaces them).
struct FarbeDifferenz
{
    static Pixel Grenze(const Block& k, int g, int summe, int shift)
    {
        const int v = g + (summe >> shift);
        return static_cast<Pixel>(std::clamp(v, k.unten, k.oben));
    }

    static void Setze(const Block& k)
    {
        const Pixel* p = k.p;
        const Pixel* G = k.e2;
        const std::ptrdiff_t s = k.s, S = k.S, b = k.b, N = k.n;
        if (!k.ersterBlock)
            k.e1[-1] = Grenze(k, G[-1], (p[-N] - G[-2]) + (p[0] - G[0]), 1);
        if (!k.erstesPaar) {
            k.e1[-S] = Grenze(k, G[-S], (p[-2 * s] - G[-2 * S]) + (p[0] - G[0]), 1);
            k.e3[1] = Grenze(k, G[1], (p[b - s] - G[1 - S]) + (p[b + s] - G[1 + S]), 1);
        }
        if (!k.ersterBlock)
            k.e3[S] = Grenze(k, G[S], (p[s + b - N] - G[S - 1]) + (p[s + b] - G[S + 1]), 1);
        if (k.ersterBlock || k.erstesPaar)
            return;
        {
            const int a1 = p[-N] - G[-2], a2 = p[-2 * s] - G[-2 * S];
            const int a3 = p[0] - G[0], a4 = p[-2 * s - N] - G[-2 * S - 2];
            k.e1[-S - 1] = Diagonal(k, G[-S - 1], std::abs(p[-2 * s] - p[-N]), std::abs(p[0] - p[-2 * s - N]),
                                    a1 + a2, a3 + a4);
        }
        {
            const int a1 = p[s + b - N] - G[S - 1], a2 = p[b - s] - G[1 - S];
            const int a3 = p[s + b] - G[S + 1], a4 = p[b - s - N] - G[-S - 1];
            k.e3[0] = Diagonal(k, G[0], std::abs(p[b - s] - p[s + b - N]), std::abs(p[s + b] - p[b - s - N]),
                               a1 + a2, a3 + a4);
        }
    }

    static Pixel Diagonal(const Block& k, int g, int da, int db, int summeA, int summeB)
    {
        if (da < db)
            return Grenze(k, g, summeA, 1);
        if (db < da)
            return Grenze(k, g, summeB, 1);
        return Grenze(k, g, summeA + summeB, 2);
    }
};

// Geometry of one 1x run, in input and plane coordinates.
struct Lauf1x
{
    const Pixel* eingabe;
    std::ptrdiff_t s;
    int ersteZeile, ersteSpalte;
    Pixel* e1;
    Pixel* e2;
    Pixel* e3;
    std::ptrdiff_t S;
    int ersteAusgabeZeile, ersteAusgabeSpalte;
    int paare, bloecke;
    std::ptrdiff_t b, d, n;
    int unten, oben;
};

template <class Gruen, class Farbe>
void Laufe1x(const Lauf1x& l)
{
    Block k{};
    k.s = l.s;
    k.S = l.S;
    k.b = l.b;
    k.d = l.d;
    k.n = l.n;
    k.unten = l.unten;
    k.oben = l.oben;
    const std::ptrdiff_t s = l.s, S = l.S, b = l.b, d = l.d;
    for (int y = 0; y < l.paare; ++y) {
        const std::ptrdiff_t ein = (static_cast<std::ptrdiff_t>(l.ersteZeile) + 2 * y) * s + l.ersteSpalte;
        const std::ptrdiff_t aus = (static_cast<std::ptrdiff_t>(l.ersteAusgabeZeile) + 2 * y) * S + l.ersteAusgabeSpalte;
        k.p = l.eingabe + ein;
        k.e1 = l.e1 + aus;
        k.e2 = l.e2 + aus;
        k.e3 = l.e3 + aus;
        k.erstesPaar = y == 0;
        for (int x = 0; x < l.bloecke; ++x) {
            const Pixel* p = k.p;
            Pixel* g = k.e2;
            k.ersterBlock = x == 0;
            k.e1[0] = p[0];
            g[1] = p[b];
            g[S] = p[s];
            k.e3[S + 1] = p[s + b];
            g[S + 1] = Gruen::Wert(p + s + b, s, d);
            g[0] = Gruen::Wert(p, s, d);
            Farbe::Setze(k);
            k.p += l.n;
            k.e1 += 2;
            k.e2 += 2;
            k.e3 += 2;
        }
    }
}

} // namespace hf
