#include "schachbrettfilter.h"

#include "core/i2matrix.h"
#include "core/streifenlauf.h"
#include "core/zeilenspuren.h"

#include <algorithm>
#include <type_traits>

namespace {

using P = const std::uint16_t*;
using S = std::ptrdiff_t;

// Weighted sums of the checkerboard rules at the centre p (row stride s).
inline std::uint32_t Ring(P p, S s, int dy, int dx)  // the 4 or 8 points (±dy, ±dx) and (±dx, ±dy)
{
    std::uint32_t v = p[dy * s + dx] + p[dy * s - dx] + p[-dy * s + dx] + p[-dy * s - dx];
    if (dy != dx)
        v += p[dx * s + dy] + p[dx * s - dy] + p[-dx * s + dy] + p[-dx * s - dy];
    return v;
}
inline std::uint32_t Kreuz(P p, S s, int d)  // (0, ±d), (±d, 0)
{
    return p[d] + p[-d] + p[d * s] + p[-d * s];
}
inline std::uint16_t G3(P p, S s) { return static_cast<std::uint16_t>((4u * p[0] + Ring(p, s, 1, 1)) >> 3); }
inline std::uint16_t N3(P p, S s) { return static_cast<std::uint16_t>(Kreuz(p, s, 1) >> 2); }
inline std::uint16_t G5(P p, S s)
{
    return static_cast<std::uint16_t>((36u * p[0] + 16u * Ring(p, s, 1, 1) + 6u * Kreuz(p, s, 2) + Ring(p, s, 2, 2)) >> 7);
}
inline std::uint16_t N5(P p, S s) { return static_cast<std::uint16_t>((6u * Kreuz(p, s, 1) + Ring(p, s, 1, 2)) >> 5); }
inline std::uint16_t G7(P p, S s)
{
    const std::uint64_t v = 400ull * p[0] + 225ull * Ring(p, s, 1, 1) + 120ull * Kreuz(p, s, 2) +
                            36ull * Ring(p, s, 2, 2) + 15ull * Ring(p, s, 1, 3) + Ring(p, s, 3, 3);
    return static_cast<std::uint16_t>(v >> 11);
}
inline std::uint16_t N7(P p, S s)
{
    const std::uint64_t v = 150ull * Kreuz(p, s, 1) + 45ull * Ring(p, s, 1, 2) + 10ull * Kreuz(p, s, 3) +
                            3ull * Ring(p, s, 2, 3);
    return static_cast<std::uint16_t>(v >> 10);
}
inline std::uint16_t Senkrecht(P p, S s) { return static_cast<std::uint16_t>((p[-s] + p[s]) >> 1); }

// The row kinds over a store functor aus(x, value), so that the combined kernels compute their
// extra outputs in the same pass.
template <class Aus>
void Randzeile(P z, int n, bool g0, Aus aus)
{
    for (int x = 0; x < n; ++x) {
        const bool gruen = ((x & 1) == 0) == g0;
        if (gruen)
            aus(x, z[x]);
        else if (x == 0)
            aus(x, z[1]);
        else if (x == n - 1)
            aus(x, z[n - 2]);
        else
            aus(x, static_cast<std::uint16_t>((z[x - 1] + z[x + 1]) >> 1));
    }
}

// Column 0 as in every filtered row.
template <class Aus>
inline void Kopf(P z, S s, bool g0, Aus& aus)
{
    aus(0, g0 ? z[0] : Senkrecht(z, s));
}

// The last green site copied and a non-green last pixel from above and below; returns the
// last green column.
template <class Aus>
inline int Schwanz(P z, S s, int n, bool gLetzt, Aus& aus)
{
    if (gLetzt) {
        aus(n - 1, z[n - 1]);
        return n - 1;
    }
    aus(n - 2, z[n - 2]);
    aus(n - 1, Senkrecht(z + n - 1, s));
    return n - 2;
}

struct Schreibe
{
    std::uint16_t* o;
    void operator()(int x, std::uint16_t v) const { o[x] = v; }
};

// G3 and N3 of the sixteen columns from x into o, in vector lanes: the even lanes hold columns
// x, x + 2, ..., green sites when kGruenGerade. Reads columns x - 2 .. x + 17.
template <bool kGruenGerade>
[[gnu::always_inline]] inline void Sechzehn3x3(P z, S s, std::uint16_t* o, std::ptrdiff_t x)
{
    using spuren::Gerade;
    using spuren::IV;
    using spuren::Ungerade;
    const P c = z + x, u = c - s, d = c + s;
    if constexpr (kGruenGerade) {
        const IV c0 = Gerade(c), u0 = Ungerade(u), d0 = Ungerade(d);
        spuren::Verschraenke(o + x, ((c0 << 2) + Ungerade(u - 2) + u0 + Ungerade(d - 2) + d0) >> 3,
                             (c0 + Gerade(c + 2) + u0 + d0) >> 2);
    } else {
        const IV c0 = Ungerade(c), u0 = Gerade(u), d0 = Gerade(d);
        spuren::Verschraenke(o + x, (Ungerade(c - 2) + c0 + u0 + d0) >> 2,
                             ((c0 << 2) + u0 + Gerade(u + 2) + d0 + Gerade(d + 2)) >> 3);
    }
}

// Groups of sixteen columns from x on while they end by `grenze` (and their reads inside the
// row); returns the first column after them.
inline int Gruppen3x3(P z, S s, std::uint16_t* o, int x, int grenze, int n, bool gruenBeiX)
{
    const int ende = std::min(grenze, n - 2);
    spuren::MitBefehlssatz([&]() __attribute__((always_inline)) {
        const P zz = z;
        const S ss = s;
        std::uint16_t* const oo = o;
        const std::ptrdiff_t bis = ende;
        std::ptrdiff_t c = x;
        if (gruenBeiX)
            for (; c + 16 <= bis; c += 16)
                Sechzehn3x3<true>(zz, ss, oo, c);
        else
            for (; c + 16 <= bis; c += 16)
                Sechzehn3x3<false>(zz, ss, oo, c);
        x = static_cast<int>(c);
    });
    return x;
}

template <class Aus>
void Zeile3x3(P z, S s, int n, bool g0, Aus aus)
{
    Kopf(z, s, g0, aus);
    const bool gLetzt = (((n - 1) & 1) == 0) == g0;
    const int letzteGruen = gLetzt ? n - 1 : n - 2;
    int x = 1;
    const auto paare = [&](int bis) {
        if (!g0) {  // column 1 green
            for (; x + 1 < bis; x += 2) {
                aus(x, G3(z + x, s));
                aus(x + 1, N3(z + x + 1, s));
            }
        } else {
            for (; x + 1 < bis; x += 2) {
                aus(x, N3(z + x, s));
                aus(x + 1, G3(z + x + 1, s));
            }
        }
    };
    // Plain stores into another buffer run in lanes from column 3 on (their first reads stay
    // inside the image); the scalar choice keeps the pairs, the reference the lanes are held
    // against. An output row among the three rows read keeps the pairs' order of reads and writes.
    if constexpr (std::is_same_v<Aus, Schreibe>) {
        if (spuren::Aktiv() && (aus.o + n <= z - s || aus.o >= z + s + n)) {
            paare(3);
            x = Gruppen3x3(z, s, aus.o, x, letzteGruen, n, !g0);
        }
    }
    paare(letzteGruen);
    for (; x < letzteGruen; ++x)
        aus(x, N3(z + x, s));
    Schwanz(z, s, n, gLetzt, aus);
}

// 5x5 and 7x7 rows: head by the smaller rules, pairs by the largest, tail by falling rules.
template <int Stufe, class Aus>
void ZeileGross(P z, S s, int n, bool g0, Aus aus)
{
    Kopf(z, s, g0, aus);
    int q = 1;
    if (g0) {  // column 1 non-green
        aus(1, N3(z + 1, s));
        q = 2;
    }
    aus(q, G3(z + q, s));
    aus(q + 1, N3(z + q + 1, s));
    int x = q + 2;
    if (Stufe == 7) {
        aus(x, G5(z + x, s));
        aus(x + 1, N5(z + x + 1, s));
        x += 2;
    }
    const bool gLetzt = (((n - 1) & 1) == 0) == g0;
    const int schwanz = (gLetzt ? n - 1 : n - 2) - (Stufe == 7 ? 4 : 2);
    for (; x < schwanz; x += 2) {
        aus(x, Stufe == 7 ? G7(z + x, s) : G5(z + x, s));
        aus(x + 1, Stufe == 7 ? N7(z + x + 1, s) : N5(z + x + 1, s));
    }
    if (Stufe == 7) {
        aus(x, G5(z + x, s));
        aus(x + 1, N5(z + x + 1, s));
        x += 2;
    }
    aus(x, G3(z + x, s));
    aus(x + 1, N3(z + x + 1, s));
    Schwanz(z, s, n, gLetzt, aus);
}

inline bool GruenBei0(int y, int g)
{
    return ((y + g) & 1) == 0;
}

bool Passend(const I2Matrix* a, const I2Matrix* b, int minimum)
{
    return a->rows == b->rows && a->columns == b->columns && a->rows >= minimum && a->columns >= minimum;
}

// Edge rows, `rand3` rows of 3x3 on each side, the rest by the filter's own row kind. The rows
// run in strips unless the output is the input (a row then reads rows already written).
template <class ZeileFn, class Aus>
void Flaeche(const I2Matrix* ein, const void* ausPixel, int g, int stufe, ZeileFn innen, Aus ausFuerZeile)
{
    const int rows = ein->rows, n = ein->columns;
    const S s = n;
    const auto zeilen = [&](int y0, int y1) {
        for (int y = y0; y < y1; ++y) {
            P z = ein->pixels + static_cast<std::size_t>(y) * n;
            const bool g0 = GruenBei0(y, g);
            const int rand = std::min(y, rows - 1 - y);
            if (rand == 0)
                Randzeile(z, n, g0, ausFuerZeile(y));
            else if (rand == 1 || stufe == 3)
                Zeile3x3(z, s, n, g0, ausFuerZeile(y));
            else if (rand == 2 || stufe == 5)
                ZeileGross<5>(z, s, n, g0, ausFuerZeile(y));
            else
                innen(z, s, n, g0, ausFuerZeile(y));
        }
    };
    if (ausPixel == ein->pixels)
        zeilen(0, rows);
    else
        ZeilenStreifenLauf(0, rows, n, kNsStufe, zeilen);
}

int Filter(const I2Matrix* ein, I2Matrix* aus, int g, int stufe)
{
    if (!Passend(ein, aus, stufe == 3 ? 3 : 16))
        return 1;
    const auto zeile = [aus](int y) { return Schreibe{aus->pixels + static_cast<std::size_t>(y) * aus->columns}; };
    Flaeche(ein, aus->pixels, g, stufe, ZeileGross<7, Schreibe>, zeile);
    return 0;
}

}  // namespace

void SchachbrettRandzeile(P z, S, std::uint16_t* aus, int n, int g0)
{
    Randzeile(z, n, g0 != 0, Schreibe{aus});
}

void SchachbrettZeile3x3(P z, S s, std::uint16_t* aus, int n, int g0)
{
    Zeile3x3(z, s, n, g0 != 0, Schreibe{aus});
}

void SchachbrettZeile5x5(P z, S s, std::uint16_t* aus, int n, int g0)
{
    ZeileGross<5>(z, s, n, g0 != 0, Schreibe{aus});
}

void SchachbrettZeile7x7(P z, S s, std::uint16_t* aus, int n, int g0)
{
    ZeileGross<7>(z, s, n, g0 != 0, Schreibe{aus});
}

int SchachbrettFilter00(const I2Matrix* mosaik, I2Matrix* gruen, int g)
{
    return Filter(mosaik, gruen, g, 3);
}

int SchachbrettFilter3x3_mitZeilenFiltern(const I2Matrix* mosaik, I2Matrix* aus, int g)
{
    return Filter(mosaik, aus, g, 3);
}

int SchachbrettFilter5x5_mitZeilenFiltern(const I2Matrix* mosaik, I2Matrix* aus, int g)
{
    return Filter(mosaik, aus, g, 5);
}

int SchachbrettFilter7x7_mitZeilenFiltern(const I2Matrix* mosaik, I2Matrix* aus, int g)
{
    return Filter(mosaik, aus, g, 7);
}

int SchachbrettFilter00_PlusDifferenz(int m, const I2Matrix* mosaik, I2Matrix* gruen, I2Matrix* differenz, int g)
{
    if (!Passend(mosaik, gruen, 3) || !Passend(mosaik, differenz, 3))
        return 1;
    struct GruenUndDifferenz
    {
        P z;
        std::uint16_t* gr;
        std::uint16_t* d;
        std::int32_t m;
        void operator()(int x, std::uint16_t v) const
        {
            gr[x] = v;
            d[x] = static_cast<std::uint16_t>(std::min(std::max(z[x] + m - v, 0), 65535));
        }
    };
    const auto zeile = [&](int y) {
        const std::size_t o = static_cast<std::size_t>(y) * mosaik->columns;
        return GruenUndDifferenz{mosaik->pixels + o, gruen->pixels + o, differenz->pixels + o, m};
    };
    // The mosaic is read around a pixel, so either output being the mosaic keeps the rows in order.
    Flaeche(mosaik, gruen->pixels == mosaik->pixels ? gruen->pixels : differenz->pixels, g, 3,
            ZeileGross<7, GruenUndDifferenz>, zeile);
    return 0;
}

int SchachbrettFilter00_PlusDifferenzSub(int m, int b, const I2Matrix* differenz, I2Matrix* gruen, int g, int f, int s)
{
    if (!Passend(differenz, gruen, 3))
        return 1;
    const auto bits = [](std::int64_t v) {
        int n = 0;
        while ((std::int64_t{1} << n) < v)
            ++n;
        return n;
    };
    f = std::max(f, 1);
    s = std::max(s, 0);
    for (int n = bits(m) + bits(f); n > 30; --n) {
        f >>= 1;
        --s;
    }
    struct Schaerfen
    {
        std::uint16_t* gr;
        std::int64_t m, b, f;
        int s;
        void operator()(int x, std::uint16_t v) const
        {
            std::int64_t w = gr[x];
            w += s >= 0 ? ((v - b) * f) >> s : (v - b) * f * (std::int64_t{1} << -s);
            gr[x] = static_cast<std::uint16_t>(std::min(std::max<std::int64_t>(w, 0), m));
        }
    };
    const auto zeile = [&](int y) {
        return Schaerfen{gruen->pixels + static_cast<std::size_t>(y) * gruen->columns, m, b, f, s};
    };
    Flaeche(differenz, gruen->pixels, g, 3, ZeileGross<7, Schaerfen>, zeile);
    return 0;
}

