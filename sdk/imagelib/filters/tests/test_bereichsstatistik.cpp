// Region statistics, moments and gradient measures against direct sums over the pixels.
#include "core/cbereich_offset.h"
#include "core/ckreisbereich.h"
#include "filters/bildinfo.h"
#include "filters/wertbereich.h"

#include "testbilder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <cstdint>
#include <random>
#include <vector>

namespace filters_bereichsstatistik
{

// mt19937 yields the same sequence for a seed on every platform, which the standard distributions
// do not promise, so the plain remainder keeps the values reproducible. They run from 0 to maximum
// inclusive.
TestBild Zufall(int zeilen, int spalten, unsigned saat, int maximum = 16383)
{
    std::mt19937 z(saat);
    TestBild bild(zeilen, spalten);
    bild.Fuelle([&](int, int) { return static_cast<int>(z() % (maximum + 1)); });
    return bild;
}

// Entry i of both lists is the i-th chosen pixel, so one index found in a reference loop gives
// back row and column.
struct Pixelwahl
{
    std::vector<int> zeilen, spalten;
};

// Clamped rectangle, phase-selected pixels, in scan order.
Pixelwahl Auswahl(const TestBild& bild, int c0, int r0, int c1, int r1, int phase)
{
    // Clamping moves a rectangle beside the picture onto its edge instead of emptying it: columns
    // 20 to 30 in an 8-column picture become column 7 alone.
    auto k = [](int v, int n) { return std::min(std::max(v, 0), n - 1); };
    c0 = k(c0, bild.bild.columns);
    c1 = k(c1, bild.bild.columns);
    r0 = k(r0, bild.bild.rows);
    r1 = k(r1, bild.bild.rows);
    Pixelwahl w;
    // Bit 0 of phase picks the column parity and bit 1 the row parity; a negative phase takes
    // every pixel. Window {3, 2, 9, 9, 2} thus gives columns 4, 6, 8 in rows 3, 5, 7, 9, twelve
    // pixels.
    for (int r = r0; r <= r1; ++r)
        for (int c = c0; c <= c1; ++c)
            if (phase < 0 || ((c & 1) == (phase & 1) && (r & 1) == ((phase >> 1) & 1)))
            {
                w.zeilen.push_back(r);
                w.spalten.push_back(c);
            }
    return w;
}

struct Fenster
{
    int c0, r0, c1, r1, phase;
};

// The second window overhangs the 12 x 14 picture on all sides, the phased ones cover all four
// parities, some starting on the wrong one, and the last is a single pixel, where n - 1 is 0.
const Fenster kFenster[] = {{2, 3, 11, 9, -1}, {-5, -2, 40, 30, -1}, {1, 1, 10, 8, 0}, {2, 3, 12, 10, 1},
                            {3, 2, 9, 9, 2},   {0, 0, 13, 11, 3},    {5, 4, 5, 4, -1}};

// lauf is called with one of two region types, so callers pass a generic lambda taking auto&. It
// may run several measures on the same region; its own return value is passed on.
template <class F>
int Messe(const Fenster& f, F lauf)
{
    if (f.phase < 0)
    {
        CBereich b;
        b.Set(f.c0, f.r0, f.c1, f.r1);
        return lauf(b);
    }
    CBereich_Offset b;
    b.SetMitOffset(f.c0, f.r0, f.c1, f.r1, f.phase);
    return lauf(b);
}

TEST(Bereichsstatistik, StatistikMomenteUndLogGegenSummen)
{
    const TestBild bild = Zufall(12, 14, 7), b = Zufall(12, 14, 8);
    for (const Fenster& f : kFenster)
    {
        const Pixelwahl w = Auswahl(bild, f.c0, f.r0, f.c1, f.r1, f.phase);
        const int n = static_cast<int>(w.zeilen.size());
        double s = 0, q = 0, ls = 0, lq = 0, ds = 0, dq = 0, W = 0, mx = 0, my = 0, mxx = 0, mxy = 0, myy = 0;
        // The difference extremes start beyond the reach of 16-bit differences, so the first pixel
        // sets them. The value extremes start at the ends of the range with index -1, so the later
        // look-ups need a selected pixel below 65535 and one above 0.
        int mn = 65535, mnIndex = -1, mxv = 0, mxIndex = -1, dmin = 1 << 20, dmax = -(1 << 20), dminI = 0, dmaxI = 0;
        for (int i = 0; i < n; ++i)
        {
            const int r = w.zeilen[i], c = w.spalten[i], v = bild(r, c), d = v - b(r, c);
            s += v;
            q += double(v) * v;
            ls += std::log(std::max(v, 1));
            lq += std::pow(std::log(std::max(v, 1)), 2);
            ds += d;
            dq += double(d) * d;
            // Strict comparisons keep the first pixel in scan order among equals; the position
            // checks below depend on that.
            if (v < mn) mn = v, mnIndex = i;
            if (v > mxv) mxv = v, mxIndex = i;
            if (d < dmin) dmin = d, dminI = i;
            if (d > dmax) dmax = d, dmaxI = i;
            W += v;
            mx += c * double(v);
            my += r * double(v);
            mxx += double(c) * c * v;
            mxy += double(c) * r * v;
            myy += double(r) * r * v;
        }
        CBildInfo stat, log, diff;
        CBildInfoMomente mom;
        Messe(f, [&](auto& bereich) {
            bereich.Statistik(bild, stat);
            bereich.LogStatistik(bild, log);
            bereich.Momente(bild, mom);
            return bereich.DifferenzStatistik(bild, b, diff);
        });
        const std::string name = std::to_string(f.c0) + "," + std::to_string(f.r0) + " phase " + std::to_string(f.phase);
        ASSERT_EQ(stat.anzahl, n) << name;
        EXPECT_NEAR(stat.mittelwert, s / n, 1e-9) << name;
        EXPECT_NEAR(stat.standardabweichung, n > 1 ? std::sqrt((q - s * s / n) / (n - 1)) : 0.0, 1e-6) << name;
        EXPECT_EQ(stat.minimum, mn);
        EXPECT_EQ(stat.minimumSpalte, w.spalten[mnIndex]);
        EXPECT_EQ(stat.minimumZeile, w.zeilen[mnIndex]);
        EXPECT_EQ(stat.maximum, mxv);
        EXPECT_EQ(stat.maximumSpalte, w.spalten[mxIndex]);
        EXPECT_EQ(stat.maximumZeile, w.zeilen[mxIndex]);
        EXPECT_NEAR(log.mittelwert, ls / n, 1e-9) << name;
        EXPECT_NEAR(log.standardabweichung, n > 1 ? std::sqrt((lq - ls * ls / n) / (n - 1)) : 0.0, 1e-6) << name;
        EXPECT_NEAR(diff.mittelwert, ds / n, 1e-9) << name;
        EXPECT_NEAR(diff.standardabweichung, n > 1 ? std::sqrt((dq - ds * ds / n) / (n - 1)) : 0.0, 1e-6) << name;
        EXPECT_EQ(diff.minimum, dmin);
        EXPECT_EQ(diff.maximum, dmax);
        EXPECT_EQ(diff.minimumSpalte, w.spalten[dminI]);
        EXPECT_EQ(diff.maximumZeile, w.zeilen[dmaxI]);
        EXPECT_NEAR(mom.gewicht, W, 1e-6);
        EXPECT_NEAR(mom.mittelX, mx / W, 1e-9);
        EXPECT_NEAR(mom.mittelY, my / W, 1e-9);
        EXPECT_NEAR(mom.mittelXX, mxx / W, 1e-9);
        EXPECT_NEAR(mom.mittelXY, mxy / W, 1e-9);
        EXPECT_NEAR(mom.mittelYY, myy / W, 1e-9);
    }
}

// The rectangle's statistics run row by row on integer sums: mean and deviation stay those of
// the pixel-by-pixel double sums bit for bit, also on a full-scale 16-bit frame whose sum of
// squares passes 2^53, and the extremes keep their first occurrence among ties.
TEST(Bereichsstatistik, ZeilensummenGebenDiePixelfolge)
{
    struct Fall
    {
        int zeilen, spalten, maximum, c0, r0, c1, r1;
    };
    for (const Fall f : {Fall{1, 1, 65535, 0, 0, 0, 0}, Fall{1, 17, 3, -2, 0, 40, 0}, Fall{67, 53, 7, 3, 5, 49, 60},
                         Fall{67, 53, 65535, -1, -1, 99, 99}, Fall{1200, 1920, 16383, 0, 0, 1919, 1199}})
    {
        TestBild bild = Zufall(f.zeilen, f.spalten, 11, f.maximum);
        CBereich b;
        b.Set(f.c0, f.r0, f.c1, f.r1);
        CBildInfo stat;
        b.Statistik(bild, stat);
        const Pixelwahl w = Auswahl(bild, f.c0, f.r0, f.c1, f.r1, -1);
        double s = 0, q = 0;
        // Here the indices start at 0: if no pixel beats a start value, all equal it and the first
        // pixel is the right answer, as for a 1 x 1 picture holding 65535.
        int mn = 65535, mnI = 0, mx = 0, mxI = 0;
        for (std::size_t i = 0; i < w.zeilen.size(); ++i)
        {
            const int v = bild(w.zeilen[i], w.spalten[i]);
            s += v;
            // 65535 squared is 4294836225, which fits 32 unsigned bits but overflows a signed
            // 32-bit int, so both factors are converted first.
            q += static_cast<double>(static_cast<std::uint32_t>(v) * static_cast<std::uint32_t>(v));
            if (v < mn) mn = v, mnI = static_cast<int>(i);
            if (v > mx) mx = v, mxI = static_cast<int>(i);
        }
        const int n = static_cast<int>(w.zeilen.size());
        const std::string name = std::to_string(f.zeilen) + " x " + std::to_string(f.spalten);
        ASSERT_EQ(stat.anzahl, n) << name;
        EXPECT_EQ(stat.mittelwert, s / n) << name;
        EXPECT_EQ(stat.standardabweichung, n >= 2 ? std::sqrt((q - s * s / n) / (n - 1)) : 0.0) << name;
        EXPECT_EQ(stat.minimum, mn) << name;
        EXPECT_EQ(stat.minimumSpalte, w.spalten[mnI]) << name;
        EXPECT_EQ(stat.minimumZeile, w.zeilen[mnI]) << name;
        EXPECT_EQ(stat.maximum, mx) << name;
        EXPECT_EQ(stat.maximumSpalte, w.spalten[mxI]) << name;
        EXPECT_EQ(stat.maximumZeile, w.zeilen[mxI]) << name;
    }
    // Full scale: the pixel sums' squares pass 2^53 in the last rows.
    TestBild hell(1200, 1920);
    std::mt19937 z(3);
    hell.Fuelle([&](int, int) { return 65535 - static_cast<int>(z() % 7); });
    CBereich ganz;
    ganz.Set(0, 0, 1919, 1199);
    CBildInfo stat;
    ganz.Statistik(hell, stat);
    double s = 0, q = 0;
    // The vector's last element is left out while n below counts 1200 x 1920 pixels, so the sums
    // fit only if the vector holds exactly one element beyond the picture.
    for (std::uint16_t v : std::vector<std::uint16_t>(hell.pixel.begin(), hell.pixel.end() - 1))
    {
        s += v;
        q += static_cast<double>(static_cast<std::uint32_t>(v) * v);
    }
    // This is 2^53, above which a double no longer holds every integer; the assertion proves that
    // the picture reaches the range under test.
    ASSERT_GT(q, 9007199254740992.0);
    const int n = 1200 * 1920;
    EXPECT_EQ(stat.mittelwert, s / n);
    EXPECT_EQ(stat.standardabweichung, std::sqrt((q - s * s / n) / (n - 1)));
}

TEST(Bereichsstatistik, EnergieUndPotenzmittel)
{
    const TestBild bild = Zufall(12, 14, 9);
    for (const Fenster& f : kFenster)
    {
        // The energy needs neighbours two pixels to the right and below, so its window ends two
        // earlier, while the power mean uses the full one. For {2, 3, 11, 9, -1} that is 40 pixels
        // against 70.
        const Pixelwahl w = Auswahl(bild, f.c0, f.r0, f.c1 - 2, f.r1 - 2, f.phase);
        const Pixelwahl alle = Auswahl(bild, f.c0, f.r0, f.c1, f.r1, f.phase);
        const int rechts = std::min(f.c1, 13), unten = std::min(f.r1, 11);
        double e = 0, p = 0;
        int n = 0;
        for (std::size_t i = 0; i < w.zeilen.size(); ++i)
        {
            const int r = w.zeilen[i], c = w.spalten[i];
            // Auswahl clamps after the subtraction: 40 - 2 = 38 still becomes column 13, whose
            // right neighbour lies outside. The true limits are therefore tested again here.
            if (c > rechts - 2 || r > unten - 2)
                continue;
            const double du = bild(r, c) - bild(r + 2, c), dr = bild(r, c) - bild(r, c + 2);
            e += du * du + dr * dr;
            ++n;
        }
        for (std::size_t i = 0; i < alle.zeilen.size(); ++i)
            p += std::pow(std::max<int>(bild(alle.zeilen[i], alle.spalten[i]), 1), 2.5);
        CBildInfoSumme summe;
        CBildInfoPotenzmittel potenz;
        potenz.exponent = 2.5;
        Messe(f, [&](auto& b) { b.Gradientenenergie(bild, summe); return b.Potenzmittel(bild, potenz); });
        EXPECT_EQ(summe.anzahl, n);
        EXPECT_DOUBLE_EQ(summe.summe, e);
        EXPECT_EQ(potenz.anzahl, static_cast<int>(alle.zeilen.size()));
        EXPECT_NEAR(potenz.ergebnis, std::pow(p / alle.zeilen.size(), 1 / 2.5), 1e-6);
    }
}

TEST(Bereichsstatistik, Gradientenstatistik)
{
    const TestBild bild = Zufall(12, 14, 10);
    for (int d : {1, 2})
    {
        CBereich b;
        b.Set(1, 2, 10, 9);
        CBildInfoGradient g;
        g.abstand = d;
        ASSERT_EQ(b.Gradientenstatistik(bild, g), 0);
        double sx = 0, sxx = 0, sy = 0, syy = 0, sp = 0;
        int n = 0;
        for (int r = 2; r <= 9; ++r)
            for (int c = 1; c <= 10; ++c)
            {
                // The first d columns of the region use forward and the last d backward
                // differences, unhalved; between them the central difference is halved. For d = 2
                // those are columns 1, 2 and 9, 10 against 3 to 8. The shift rounds down, so -3
                // becomes -2 where a division would give -1.
                const int gx = c - 1 < d ? bild(r, c + d) - bild(r, c)
                               : c > 10 - d ? bild(r, c) - bild(r, c - d)
                                            : (bild(r, c + d) - bild(r, c - d)) >> 1;
                const int gy = r - 2 < d ? bild(r + d, c) - bild(r, c)
                               : r > 9 - d ? bild(r, c) - bild(r - d, c)
                                           : (bild(r + d, c) - bild(r - d, c)) >> 1;
                sx += gx;
                sxx += double(gx) * gx;
                sy += gy;
                syy += double(gy) * gy;
                sp += std::atan2(double(gy), double(gx));
                ++n;
            }
        EXPECT_EQ(g.anzahl, n);
        EXPECT_DOUBLE_EQ(g.summeGx, sx);
        EXPECT_DOUBLE_EQ(g.summeGx2, sxx);
        EXPECT_DOUBLE_EQ(g.summeGy, sy);
        EXPECT_DOUBLE_EQ(g.summeGy2, syy);
        EXPECT_NEAR(g.summePhi, sp, 1e-9);
    }
    // Refusals leave the record untouched; the phase form checks 2d.
    struct Fall
    {
        int c0, r0, c1, r1, phase, d, code;
    };
    // -3 is expected where the step reaches the width, -4 where it reaches the height, and -2 for
    // a distance of 0. Under a phase the step is 2d: columns 1 to 8 with d = 4 make 8 against 8
    // and are refused, 0 to 9 with d = 3 make 6 against 10 and pass.
    const Fall faelle[] = {{0, 0, 4, 9, -1, 5, -3}, {0, 0, 4, 9, -1, 0, -2}, {0, 0, 9, 3, -1, 4, -4},
                           {1, 0, 8, 9, 0, 4, -3},  {0, 0, 9, 9, 3, 3, 0},    {0, 0, 9, 9, 0, 5, -3}};
    for (const Fall& f : faelle)
    {
        CBildInfoGradient g;
        g.abstand = f.d;
        g.summeGx = 42;
        EXPECT_EQ(Messe({f.c0, f.r0, f.c1, f.r1, f.phase}, [&](auto& b) { return b.Gradientenstatistik(bild, g); }),
                  f.code)
            << f.c0 << " d " << f.d;
        if (f.code)
        {
            EXPECT_EQ(g.summeGx, 42);
        }
    }
}

TEST(Bereichsstatistik, Grenzfaelle)
{
    TestBild voll(6, 8, 65535), null(6, 8, 0);
    CBereich b;
    b.Set(20, 1, 30, 3);
    CBildInfo info;
    b.Statistik(voll, info);
    EXPECT_EQ(info.anzahl, 3);
    EXPECT_EQ(info.minimum, 65535);
    // With all pixels at 65535 the position is expected as 0, 0, although the region covers column
    // 7 of rows 1 to 3.
    EXPECT_EQ(info.minimumSpalte, 0);
    EXPECT_EQ(info.minimumZeile, 0);
    null(2, 7) = 5;
    b.Statistik(null, info);
    EXPECT_EQ(info.maximumSpalte, 7);
    b.Set(0, 0, 3, 3);
    b.Statistik(null, info);
    EXPECT_EQ(info.maximum, 0);
    EXPECT_EQ(info.maximumSpalte, 0);
    b.LogStatistik(null, info);
    EXPECT_EQ(info.mittelwert, 0);
    EXPECT_EQ(info.minimum, 1);
    EXPECT_EQ(info.maximum, 1);
    b.Set(4, 4, 4, 4);
    voll(4, 4) = 1234;
    b.Statistik(voll, info);
    EXPECT_EQ(info.mittelwert, 1234);
    EXPECT_EQ(info.standardabweichung, 0);

    // Odd width, wrong parity: (width - 1) / 2 columns per row.
    CBereich_Offset phase;
    phase.SetMitOffset(1, 0, 7, 0, 0);
    phase.Statistik(voll, info);
    EXPECT_EQ(info.anzahl, 3);

    TestBild hell(6, 8, 500), gross(6, 8, 60000), schwarz(6, 8, 0), anders(5, 8);
    b.Set(0, 0, 7, 5);
    b.DifferenzStatistik(null, hell, info);
    EXPECT_LT(info.maximum, 0);
    EXPECT_LT(info.minimum, 0);
    b.Set(0, 0, 1, 1);
    b.DifferenzStatistik(gross, schwarz, info);
    // 60000 does not fit a signed 16-bit value, and the four squares add up to 14400000000, past
    // 32 bits.
    EXPECT_EQ(info.mittelwert, 60000);
    EXPECT_EQ(info.standardabweichung, 0);
    info.anzahl = -7;
    EXPECT_EQ(b.DifferenzStatistik(gross, anders, info), 1);
    // No count can be -7, so finding it again shows that a refused pair of sizes leaves the record
    // as it was.
    EXPECT_EQ(info.anzahl, -7);

    TestBild leer(0, 0);
    b.Statistik(leer, info);
    EXPECT_EQ(info.anzahl, 0);
}

TEST(Kreisbereich, Pixelmengen)
{
    struct Fall
    {
        int r0, c0, r1, c1, anzahl;
    };
    // Radius 3: band rows r0 -+ 2 with chords 4, 6, 6, 6, 4 and three cap pixels above.
    const Fall faelle[] = {{10, 10, 10, 10, 0}, {10, 10, 10, 11, 2}, {10, 10, 10, 13, 29}, {-50, -50, 0, 0, 0}};
    TestBild bild(21, 21, 7);
    for (const Fall& f : faelle)
    {
        CKreisBereich k;
        // Set takes column before row, the reverse of the table's order. The first pair is the
        // centre and the second a point on the circle, so a coinciding pair has radius 0 and
        // selects nothing.
        k.Set(f.c0, f.r0, f.c1, f.r1);
        CBildInfo info;
        CBildInfoMomente mom;
        k.Statistik(bild, info);
        k.Momente(bild, mom);
        EXPECT_EQ(info.anzahl, f.anzahl) << f.c1;
        if (f.anzahl == 0)
        {
            EXPECT_EQ(info.mittelwert, 0);
            EXPECT_EQ(info.minimum, 65535);
            EXPECT_EQ(mom.gewicht, 0);
        }
        else
            EXPECT_DOUBLE_EQ(mom.gewicht, 7.0 * f.anzahl);
    }
    CKreisBereich k;
    k.Set(10, 10, 11, 10);
    bild(10, 9) = 3;
    CBildInfo info;
    k.Statistik(bild, info);
    EXPECT_EQ(info.minimumSpalte, 9);
    EXPECT_EQ(info.minimumZeile, 10);
}

struct ZaehlenderBereich : CBereich
{
    // Overriding the virtual Set catches calls made through a CBereich reference; the count shows
    // that BereichMitWert sets the region once per call, and the base call still stores the
    // corners.
    int Set(std::int32_t c0, std::int32_t r0, std::int32_t c1, std::int32_t r1) override
    {
        ++aufrufe;
        return CBereich::Set(c0, r0, c1, r1);
    }
    int aufrufe = 0;
};

TEST(Wertbereich, MomenteUndRahmen)
{
    TestBild bild(6, 9, 1);
    bild(1, 2) = bild(4, 6) = bild(3, 3) = 50;
    CBildInfoMomente mom;
    MomenteMitWert(50, bild, mom);
    EXPECT_DOUBLE_EQ(mom.gewicht, 150);
    // The three pixels have equal weight 50, so the weighted means reduce to plain ones, 11 / 3
    // for the columns.
    EXPECT_DOUBLE_EQ(mom.mittelX, (2 + 6 + 3) / 3.0);
    EXPECT_DOUBLE_EQ(mom.mittelYY, (1 + 16 + 9) / 3.0);
    ZaehlenderBereich b;
    BereichMitWert(50, bild, b);
    EXPECT_EQ(b.aufrufe, 1);
    EXPECT_EQ(b.firstColumn, 2);
    EXPECT_EQ(b.firstRow, 1);
    EXPECT_EQ(b.lastColumn, 6);
    EXPECT_EQ(b.lastRow, 4);
    BereichMitWert(77, bild, b);
    EXPECT_EQ(b.aufrufe, 2);
    // 77 occurs nowhere, and the expected region is then the whole picture, columns 0 to 8 and
    // rows 0 to 5. The call count goes on from the first search.
    EXPECT_EQ(b.lastColumn, 8);
    EXPECT_EQ(b.lastRow, 5);
    EXPECT_EQ(b.firstColumn, 0);
}

} // namespace
