// Colour smoothing: shares, interpolation at the odd sites, colour computation, outlier
// smoothing, steps and log.
#include "denoise/farbglaettung000.h"

#include "testbilder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace denoise_farbglaettung
{

// Compares the colour-smoothing variants 000, 001 and 002 with a reference computed here step by
// step. Red and blue become shares of the pixel sum r + g + b, scaled so that K stands for the
// whole; the shares at odd sites, where row plus column is odd, are interpolated, and Farbe turns
// shares and green back into colours. Bild3 supplies the input, Neu the configured filter, Lauf
// the run, and Referenz the expected plane. The later tests cover what this reference leaves out:
// outlier iterations, parameter limits, log, cancellation and refused calls.
constexpr int K = 32767;

// Each plane is a ramp plus a pattern; saat, saat + 1 and saat + 2 seed the three patterns
// separately.
struct Bild3
{
    TestBild r, g, b;
    Bild3(int zeilen, int spalten, int saat)
        : r(zeilen, spalten), g(zeilen, spalten), b(zeilen, spalten)
    {
        r.Fuelle([&](int y, int x) { return 1500 + 40 * x + Muster(y, x, saat) % 1500; });
        g.Fuelle([&](int y, int x) { return 3000 + 30 * y + Muster(y, x, saat + 1) % 2000; });
        b.Fuelle([&](int y, int x) { return 800 + 25 * (x + y) + Muster(y, x, saat + 2) % 1200; });
    }
};

// Runs a family member on copies; outputs in aus.
struct Lauf
{
    TestBild aus[3];
    int code;
    // The return code is stored and not asserted, since some tests expect a failure. The outputs
    // start at 1, and the filter works on copies so that ein can serve the next run.
    Lauf(FarbGlaettung000& f, const Bild3& ein)
        : aus{TestBild(ein.r.bild.rows, ein.r.bild.columns, 1), TestBild(ein.r.bild.rows, ein.r.bild.columns, 1),
              TestBild(ein.r.bild.rows, ein.r.bild.columns, 1)}
    {
        TestBild r(ein.r), g(ein.g), b(ein.b);
        code = f.Start(&r.bild, &g.bild, &b.bild, &aus[0].bild, &aus[1].bild, &aus[2].bild);
        // Holds for cancelled runs too. The red and blue inputs are not compared here.
        EXPECT_EQ(g.Werte(), ein.g.Werte());
    }
};

// Truncating division, with 0 for a black pixel whose sum is 0. For example 2000 of 6000 gives
// 32767 * 2000 / 6000 = 10922.
std::int64_t Anteil(std::int64_t x, std::int64_t s)
{
    return s ? K * x / s : 0;
}

// Red and blue from the shares and green.
std::pair<int, int> Farbe(std::int64_t s1, std::int64_t s2, std::int64_t g)
{
    // h is green's share, the part of K that red and blue leave over.
    std::int64_t h = K - s1 - s2;
    if (s1 + s2 >= K)
    {
        // The old sum is kept because s1 is overwritten before s2 is scaled. Two shares of 20000
        // become 16383 each. h is set to 1 and not recomputed: for s1 = K and s2 = 0 the remainder
        // would be 0 and the next division would fail.
        const std::int64_t summe = s1 + s2;
        s1 = K * s1 / summe, s2 = K * s2 / summe, h = 1;
    }
    // Estimates the pixel sum from green. With both shares 10922 and g = 3000, h is 10923, t is
    // 8999 and both colours come out as 2999, one lost to truncation. The cap acts when h is tiny:
    // for h = 1 and g = 100, 3276700 is cut to 65634.
    const std::int64_t t = std::min(K * g / h, g + 2 * K);
    // Happens for green 0: the shares then have no level to be scaled by, so both colours are
    // black.
    if (t <= 0)
        return {0, 0};
    return {static_cast<int>(std::clamp<std::int64_t>(t * s1 / K, 0, 16383)),
            static_cast<int>(std::clamp<std::int64_t>(t * s2 / K, 0, 16383))};
}

// One share plane of the run without outlier smoothing: shares, odd sites by the kernel.
std::vector<std::int64_t> Anteile(const Bild3& e, bool ganzzahlig, int kanal)
{
    const int R = e.r.bild.rows, C = e.r.bild.columns;
    std::vector<std::int64_t> s(static_cast<std::size_t>(R) * C);
    for (int i = 0; i < R * C; ++i)
    {
        const std::int64_t summe = std::int64_t{e.r.pixel[i]} + e.g.pixel[i] + e.b.pixel[i];
        s[i] = Anteil(kanal == 0 ? e.r.pixel[i] : e.b.pixel[i], summe);
    }
    // Results go to a copy. The kernel reads shares at distance 1 and 3 from an odd site, which
    // are even sites, so interpolated values do not feed into one another.
    std::vector<std::int64_t> neu = s;
    auto G = [&](int y, int x) { return static_cast<std::int64_t>(e.g(y, x)); };
    auto S = [&](int y, int x) { return s[y * C + x]; };
    // The margin of four leaves room for the reach of three. With fewer than nine rows or columns
    // the loops are empty, and at 9 x 9 the one inner site (4,4) is even, so the input shares stay
    // as they are.
    for (int y = 4; y <= R - 5; ++y)
        for (int x = 4; x <= C - 5; ++x)
        {
            if ((y + x) % 2 == 0)
                continue;
            const std::int64_t g = G(y, x), gu = std::llabs(g - G(y - 1, x)), gd = std::llabs(g - G(y + 1, x));
            const std::int64_t gl = std::llabs(g - G(y, x - 1)), gr = std::llabs(g - G(y, x + 1));
            const std::int64_t su = S(y - 1, x), sd = S(y + 1, x), sl = S(y, x - 1), sr = S(y, x + 1);
            // Differences between the near and the far neighbour on both sides, a measure of how
            // restless the shares are along the column; q2 does the same along the row.
            const std::int64_t q1 = std::llabs(sd - S(y + 3, x)) + std::llabs(S(y - 3, x) - su);
            const std::int64_t q2 = std::llabs(sl - S(y, x - 3)) + std::llabs(S(y, x + 3) - sr);
            if (ganzzahlig)
            {
                // The weights are crossed, so the neighbour whose green is closer counts more.
                // With gu = 30, gd = 10, su = 9000 and sd = 10000 the result is (300000 + 90000) /
                // 40 = 9750. Equal greens on both sides would divide by 0, hence the plain mean.
                const std::int64_t v = gu + gd > 0 ? (gu * sd + gd * su) / (gu + gd) : (sd + su) / 2;
                const std::int64_t h = gl + gr > 0 ? (gl * sr + gr * sl) / (gl + gr) : (sl + sr) / 2;
                // Activity along the column: the distance of v from the mean, the step between the
                // neighbours and a quarter of the outer differences.
                const std::int64_t av = std::llabs(sd + su - 2 * v) + std::llabs(su - sd) + q1 / 4;
                const std::int64_t ah = std::llabs(sl + sr - 2 * h) + std::llabs(sr - sl) + q2 / 4;
                // Crossed again: a restless column gives more weight to the row's estimate h, and
                // the other way round.
                neu[y * C + x] = av + ah > 0 ? (av * h + ah * v) / (av + ah) : (h + v) / 2;
            }
            else
            {
                // Same formulas in single precision. The outer differences enter through a double
                // factor of 0.25, so their quarter keeps its fraction where the integer branch
                // drops it. The results are compared exactly, so these types and the order of
                // operations matter.
                const float fu = gu, fd = gd, fl = gl, fr = gr;
                const float fsu = su, fsd = sd, fsl = sl, fsr = sr;
                const float v = fu + fd > 0 ? (fu * fsd + fd * fsu) / (fu + fd) : (fsd + fsu) * 0.5f;
                const float h = fl + fr > 0 ? (fl * fsr + fr * fsl) / (fl + fr) : (fsl + fsr) * 0.5f;
                const float av = std::fabs(fsd + fsu - 2 * v) + std::fabs(fsu - fsd) + 0.25 * static_cast<double>(q1);
                const float ah = std::fabs(fsl + fsr - 2 * h) + std::fabs(fsr - fsl) + 0.25 * static_cast<double>(q2);
                // The only truncation in this branch; the integer branch also truncates v, h and
                // the activities.
                neu[y * C + x] = static_cast<int>(av + ah > 0 ? (av * h + ah * v) / (av + ah) : (h + v) * 0.5f);
            }
        }
    return neu;
}

// Red (kanal 0) or blue (2) of the run without outlier smoothing.
std::vector<int> Referenz(const Bild3& e, bool ganzzahlig, int kanal)
{
    // Both share planes are needed even for one colour, because Farbe derives green's share from
    // the two together.
    const std::vector<std::int64_t> s1 = Anteile(e, ganzzahlig, 0), s2 = Anteile(e, ganzzahlig, 2);
    std::vector<int> aus;
    for (std::size_t i = 0; i < s1.size(); ++i)
    {
        const auto [rot, blau] = Farbe(s1[i], s2[i], e.g.pixel[i]);
        aus.push_back(kanal == 0 ? rot : blau);
    }
    return aus;
}

std::vector<int> Werte(const TestBild& b)
{
    // pixel has one entry beyond the image, which is dropped so that the length matches Referenz.
    return std::vector<int>(b.pixel.begin(), b.pixel.end() - 1);
}

std::unique_ptr<FarbGlaettung000> Neu(int art, int iterationen, int schwelle = 100)
{
    std::unique_ptr<FarbGlaettung000> f;
    if (art == 0)
        f = std::make_unique<FarbGlaettung000>();
    else if (art == 1)
        f = std::make_unique<FarbGlaettung001>();
    else
        f = std::make_unique<FarbGlaettung002>();
    // Only the iteration count in slot 4 and the threshold in slot 6 are set; the remaining slots
    // stay 0.
    int p[10] = {};
    p[4] = iterationen;
    p[6] = schwelle;
    f->SetzeParameter(p);
    return f;
}

// 000 and 001 without iterations use the floating-point kernel, 002 the integer one; even
// and odd sizes.
TEST(FarbGlaettung, OhneIterationenWieReferenz)
{
    // The last two sizes have no site to interpolate, so they test the shares and the colour
    // computation alone.
    for (const auto& [zeilen, spalten] : {std::pair{14, 16}, std::pair{15, 13}, std::pair{9, 9}, std::pair{6, 7}})
    {
        const Bild3 ein(zeilen, spalten, zeilen);
        for (int art = 0; art < 3; ++art)
        {
            auto f = Neu(art, 0);
            Lauf lauf(*f, ein);
            ASSERT_EQ(lauf.code, 0);
            EXPECT_EQ(Werte(lauf.aus[0]), Referenz(ein, art == 2, 0)) << art << " " << zeilen << "x" << spalten;
            EXPECT_EQ(Werte(lauf.aus[2]), Referenz(ein, art == 2, 2)) << art << " " << zeilen << "x" << spalten;
            EXPECT_EQ(lauf.aus[1].Werte(), ein.g.Werte());
        }
    }
    // The integer kernel really differs somewhere on this image.
    const Bild3 ein(14, 16, 14);
    // This is the 14 x 16 image of the loop above, same seed included; if both kernels agreed on
    // it, the comparisons could not tell the variants apart.
    EXPECT_NE(Referenz(ein, true, 0), Referenz(ein, false, 0));
}

TEST(FarbGlaettung, SchwarzUndGrau)
{
    Bild3 schwarz(12, 12, 1);
    for (TestBild* b : {&schwarz.r, &schwarz.g, &schwarz.b})
        std::fill(b->pixel.begin(), b->pixel.end(), 0);
    // Equal planes give the same share at every site, so neither interpolation nor three
    // iterations may alter anything.
    Bild3 grau(12, 13, 2);
    grau.r.Fuelle([](int y, int x) { return 2000 + 97 * x + 53 * y; });
    grau.g.pixel = grau.r.pixel;
    grau.b.pixel = grau.r.pixel;
    for (int art = 0; art < 3; ++art)
    {
        auto f = Neu(art, 3);
        Lauf null(*f, schwarz);
        EXPECT_EQ(null.aus[0].Werte(), std::vector<std::uint16_t>(144, 0));
        EXPECT_EQ(null.aus[2].Werte(), std::vector<std::uint16_t>(144, 0));
        Lauf lauf(*f, grau);
        for (std::size_t i = 0; i < 12 * 13; ++i)
        {
            // Shares 10922 each: red and blue back up to the rounding.
            EXPECT_EQ(Farbe(10922, 10922, grau.g.pixel[i]).first, lauf.aus[0].pixel[i]);
            // The tolerance covers the truncated shares, which leave green slightly more than a
            // third.
            EXPECT_LE(std::abs(lauf.aus[0].pixel[i] - grau.r.pixel[i]), 2);
            EXPECT_EQ(lauf.aus[0].pixel[i], lauf.aus[2].pixel[i]);
        }
    }
}

// The four border rows and columns keep their input shares with iterations, for even and odd
// widths (the results parked in column columns - 4 are recomputed).
TEST(FarbGlaettung, RandBehaeltEingangsanteile)
{
    for (const auto& [zeilen, spalten] : {std::pair{16, 18}, std::pair{15, 17}, std::pair{14, 15}})
    {
        const Bild3 ein(zeilen, spalten, 5);
        for (int art = 1; art < 3; ++art)
        {
            auto f = Neu(art, 4, 10);
            Lauf lauf(*f, ein);
            for (int y = 0; y < zeilen; ++y)
                for (int x = 0; x < spalten; ++x)
                {
                    // The skipped region is the one the loops in Anteile cover.
                    if (y >= 4 && y <= zeilen - 5 && x >= 4 && x <= spalten - 5)
                        continue;
                    const std::int64_t summe = std::int64_t{ein.r(y, x)} + ein.g(y, x) + ein.b(y, x);
                    // A border pixel depends on nothing but its own input values, so no neighbour
                    // appears here.
                    const auto [rot, blau] = Farbe(Anteil(ein.r(y, x), summe), Anteil(ein.b(y, x), summe), ein.g(y, x));
                    ASSERT_EQ(lauf.aus[0](y, x), rot) << zeilen << "x" << spalten << " at " << y << "," << x;
                    ASSERT_EQ(lauf.aus[2](y, x), blau) << zeilen << "x" << spalten << " at " << y << "," << x;
                }
        }
    }
}

// Smooth shares lie inside both diagonal intervals widened by the threshold: no even site
// changes, so iterations give the run without them; an outlier is pulled to its diagonals.
TEST(FarbGlaettung, AusreisserUndGlatteAnteile)
{
    Bild3 glatt(14, 14, 3);
    glatt.r.Fuelle([](int y, int x) { return 2000 + 10 * x + 5 * y; });
    glatt.g.Fuelle([](int y, int x) { return 4000 + 8 * y + 3 * x; });
    glatt.b.Fuelle([](int, int x) { return 1000 + 7 * x; });
    for (int art = 1; art < 3; ++art)
    {
        // The temporary filter lives until Lauf's constructor has returned, and Lauf keeps no
        // reference to it.
        Lauf ohne(*Neu(art, 0), glatt), mit(*Neu(art, 3), glatt);
        EXPECT_EQ(mit.aus[0].Werte(), ohne.aus[0].Werte());
        EXPECT_EQ(mit.aus[2].Werte(), ohne.aus[2].Werte());
    }
    Bild3 spitze(glatt);
    // (6,6) is an even site, so interpolation does not touch it. Its red value rises from 2090 to
    // 9000 and its red share from 9514 to 20903, a jump of 11389: far above the default threshold
    // of 100, but below the 30000 used last.
    spitze.r(6, 6) = 9000;
    Lauf ohne(*Neu(1, 0), spitze), mit(*Neu(1, 1), spitze);
    EXPECT_EQ(ohne.aus[0](6, 6), Referenz(spitze, false, 0)[6 * 14 + 6]);
    EXPECT_LT(mit.aus[0](6, 6), ohne.aus[0](6, 6) - 3000);
    // The threshold above the outlier's distance leaves it.
    Lauf hoch(*Neu(1, 2, 30000), spitze);
    EXPECT_EQ(hoch.aus[0].Werte(), ohne.aus[0].Werte());
}

TEST(FarbGlaettung, ParameterSchritteUndProtokoll)
{
    int p[10] = {};
    // Both values lie outside the range: 11 iterations read back as 10, and the threshold -1 as 0.
    p[4] = 11;
    p[6] = -1;
    FarbGlaettung001 f;
    f.SetzeParameter(p);
    int zurueck[10] = {};
    f.HoleParameter(zurueck);
    EXPECT_EQ(zurueck[4], 10);
    EXPECT_EQ(zurueck[6], 0);
    EXPECT_EQ(f.AnzahlSchritte(), 24);
    FarbGlaettung000 basis;
    // The base class answers the same array with 1, and its step count of 4 does not grow with the
    // iterations.
    EXPECT_EQ(basis.SetzeParameter(p), 1);
    EXPECT_EQ(basis.AnzahlSchritte(), 4);

    auto g = Neu(2, 1);
    AblaufUeberwachung monitor;
    monitor.total = 100;
    g->SetzeAblaufUeberwachung(&monitor);
    const Bild3 ein(10, 12, 1);
    Lauf lauf(*g, ein);
    // The steps reported during a run must add up to the number announced, or a progress display
    // would stop short or overshoot.
    EXPECT_EQ(monitor.done, g->AnzahlSchritte());
    const CTimeTable& t = *g->HoleZeitTabelle();
    const std::vector<std::string> soll = {"Start Glaettung : 10 12 0 0 ",      "FarbtonBerechnung  : 10 12 0 0 ",
                                           "GlaettungsMarkierung  : 10 12 0 0 ", "GlaettungsIteration  : 10 12 0 0 ",
                                           "SchnelleBildCopy  : 10 12 0 0 ",     "FarbtonInterpolation  : 10 12 0 0 ",
                                           "FarbBerechnung  : 10 12 0 0 "};
    ASSERT_EQ(t.count, 7);
    for (int i = 0; i < 7; ++i)
    {
        EXPECT_EQ(std::string(t.labels[i]), soll[i]);
        EXPECT_EQ(t.tags[i], i);
    }
    // A second run on the same object starts the log afresh; otherwise the count would be 14.
    Lauf zweiter(*g, ein);
    EXPECT_EQ(g->HoleZeitTabelle()->count, 7);
}

TEST(FarbGlaettung, AbbruchUndAbweisungen)
{
    const Bild3 ein(10, 12, 1);
    auto f = Neu(1, 2);
    AblaufUeberwachung monitor;
    monitor.id = 55;
    monitor.interval = 1;
    // Lets the first step pass and asks for a stop from the second on.
    monitor.SetzeRueckruf1([](std::int32_t fertig, std::int32_t) -> std::int32_t { return fertig >= 2; });
    f->SetzeAblaufUeberwachung(&monitor);
    Lauf lauf(*f, ein);
    // The cancellation arrives as a return value holding the monitor's id; an exception would have
    // escaped from Lauf.
    EXPECT_EQ(lauf.code, 55);

    TestBild r(ein.r), g(ein.g), b(ein.b), a1(10, 12, 3), a2(10, 12, 3), schmal(10, 11, 3);
    // The blue output is one column too narrow, which each variant must refuse with 8.
    for (int art = 0; art < 3; ++art)
        EXPECT_EQ(Neu(art, 2)->Start(&r.bild, &g.bild, &b.bild, &a1.bild, &a2.bild, &schmal.bild), 8);
    // The marks need their own green output; 000 has none.
    EXPECT_EQ(Neu(1, 2)->Start(&r.bild, &g.bild, &b.bild, &a1.bild, &g.bild, &a2.bild), 8);
    EXPECT_EQ(Neu(2, 2)->Start(&r.bild, &g.bild, &b.bild, &a1.bild, &g.bild, &a2.bild), 8);
    // Refused calls leave the prefilled 3 in place. This has to be checked before the last call,
    // which succeeds and writes to a1 and a2.
    for (const TestBild* t : {&a1, &a2, &schmal})
        EXPECT_EQ(t->Werte(), TestBild(t->bild.rows, t->bild.columns, 3).Werte());
    EXPECT_EQ(g.Werte(), ein.g.Werte());
    EXPECT_EQ(Neu(0, 2)->Start(&r.bild, &g.bild, &b.bild, &a1.bild, &g.bild, &a2.bild), 0);
}

}  // namespace
