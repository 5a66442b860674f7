// Colour histograms, colour means and percentiles.
#include "core/i2matrix.h"
#include "filters/farbstatistik.h"
#include "filters/lutgeneratoren.h"

#include "testbilder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

namespace filters_farbstatistik
{

// Checks the percentile search against a plain count over all pixels. The result is the largest
// value j, up to the given maximum, that has no more than the allowed share of pixels at or below
// it, so it lies just under the value that would exceed the share.
TEST(Perzentil, GegenSortierteWerte)
{
    TestBild hundert(4, 5, 100);
    int j = -1;
    // All 20 pixels hold 100 and 50 percent allows 10 of them. At 99 none are counted and at 100
    // all 20 are, so 99 is the answer.
    hundert.bild.Perzentil(4095, 50, &j);
    EXPECT_EQ(j, 99);
    // At 100 percent all 20 pixels are allowed, no value exceeds the limit and the search runs to
    // the maximum.
    hundert.bild.Perzentil(4095, 100, &j);
    EXPECT_EQ(j, 4095);

    std::mt19937 z(2);
    TestBild bild(9, 13);
    bild.Fuelle([&](int, int) { return int(z() % 300); });
    for (double x : {0.0, 10.0, 37.5, 50.0, 99.0})
    {
        // The maximum lies below the largest samples (up to 299), so the clamping of values above
        // it is exercised too.
        const int n = 250;
        const auto werte = bild.Werte();
        // The pixel limit is truncated: 117 pixels at 37.5 percent give 43.875, hence 43.
        const int grenze = static_cast<int>(werte.size() * x * 0.01);
        // Largest j with at most X pixels at or below it (values above n count as n).
        int erwartet = 0;
        for (int kandidat = 0; kandidat <= n; ++kandidat)
        {
            const auto unter = std::count_if(werte.begin(), werte.end(), [&](int v) { return std::min(v, n) <= kandidat; });
            // The count never falls as the candidate grows, so the last candidate that passes is
            // the largest. If even 0 has too many pixels, the result stays 0.
            if (unter <= grenze)
                erwartet = kandidat;
        }
        bild.bild.Perzentil(n, x, &j);
        EXPECT_EQ(j, erwartet) << x;
    }
}

TEST(Perzentil, BayerZellen)
{
    TestBild bild(5, 7);
    // Only the top-left 4 x 6 counts: 6 cells per position; the last row and column are huge.
    bild.Fuelle([](int r, int c) { return r == 4 || c == 6 ? 4000 : (r & 1) * 200 + (c & 1) * 100 + c + r * 10; });
    int e[4];
    bild.bild.BayerPerzentile(4095, 50, e);
    for (int p = 0; p < 4; ++p)
    {
        // Bit 1 of p selects the row parity and bit 0 the column parity. For p = 0 the sorted cell
        // is 0, 2, 4, 20, 22, 24, so zelle[3] is 20 and the expected percentile is 19.
        std::vector<int> zelle;
        for (int r = p >> 1; r < 4; r += 2)
            for (int c = p & 1; c < 6; c += 2)
                zelle.push_back(bild(r, c));
        std::sort(zelle.begin(), zelle.end());
        EXPECT_EQ(e[p], zelle[3] - 1) << p; // all distinct: 3 of 6 at or below
    }
}

TEST(Histogramm, BinsUndGrenzen)
{
    TestBild bild(2, 3, 10);
    bild(0, 1) = 300;
    bild(1, 2) = 255;
    // The fill value -1 reveals which counters the call writes: bins up to the maximum 255 are
    // set, while bin 256 keeps its -1 although the array has room for 1000.
    std::vector<int> zaehler(1000, -1);
    bild.bild.Histogramm(255, 1000, zaehler.data());
    // The sample 300 is counted in the last bin together with the real 255, which makes two.
    EXPECT_EQ(zaehler[255], 2);
    EXPECT_EQ(zaehler[10], 4);
    EXPECT_EQ(zaehler[256], -1);
}

TEST(LogFarbwertHistogramm, GrauImZentrumUndSaettigung)
{
    TestEbenen bild(1, 3, 0);
    for (int k = 0; k < 3; ++k)
        bild.ebene[k](0, 0) = 500;
    bild.ebene[0](0, 1) = 800;
    bild.ebene[1](0, 1) = 400;
    bild.ebene[2](0, 1) = 200;
    TestBild hist(32, 32, 9);
    // The second argument is subtracted from each sample before the shift. The first pixel becomes
    // (500 - 100) >> 8 = 1 in all planes, and equal planes land in the centre. The old content 9
    // must be gone afterwards.
    LogFarbwertHistogramm(4096, 100, bild.matrizen, hist);
    const int g = 16, k = 8; // 16 * 2^8 = 4096
    std::vector<std::uint16_t> l(g);
    ErzeugeLogLut(g - 1, l.data());
    TestBild erwartet(32, 32, 0);
    erwartet(g, g) = 1;
    // Here q1 = 700 >> 8 = 2, q2 = 300 >> 8 = 1 and q3 = 100 >> 8 = 0. A reduced value of 0 keeps
    // the pixel out of the histogram, so only the centre count remains.
    const int q1 = (800 - 100) >> k, q2 = (400 - 100) >> k, q3 = (200 - 100) >> k;
    if (q3 >= 1)
        erwartet(l[q3] - l[q2] + g, l[q1] - l[q2] + g) += 1;
    EXPECT_EQ(hist.Werte(), erwartet.Werte());

    // 70000 grey pixels saturate at 65534; a narrow histogram is never written outside.
    TestEbenen viele(70000, 1, 3000); // g = 4, k = 10: q = 2
    TestBild zentrum(8, 8);
    LogFarbwertHistogramm(4096, 0, viele.matrizen, zentrum);
    // A 16-bit counter that simply ran on would show 70000 - 65536 = 4464 here.
    EXPECT_EQ(zentrum(4, 4), 65534);
    TestBild flach(4, 8);
    TestEbenen bunt(40, 40);
    std::mt19937 z(3);
    for (auto& e : bunt.ebene)
        e.Fuelle([&](int, int) { return int(z() % 4096); });
    LogFarbwertHistogramm(4096, 0, bunt.matrizen, flach);
    EXPECT_EQ(flach.pixel.back(), 0);
}

TEST(FarbpaarHistogramme, Paare)
{
    TestEbenen bild(1, 2, 0);
    bild.ebene[0](0, 0) = 40;
    bild.ebene[1](0, 0) = 80;
    bild.ebene[2](0, 0) = 120;
    bild.ebene[0](0, 1) = 9000; // above a: its bins lie outside and are not counted
    TestEbenen hist(64, 64, 5);
    FarbpaarHistogramme(255, bild.matrizen, hist.matrizen); // k = 2
    // With k = 2 the samples 40, 80 and 120 fall into bins 10, 20 and 30. The later plane of each
    // pair selects the row and the earlier one the column. A count of 1 instead of 6 shows that
    // the old content 5 is cleared.
    EXPECT_EQ(hist.ebene[0](20, 10), 1);
    EXPECT_EQ(hist.ebene[1](30, 10), 1);
    EXPECT_EQ(hist.ebene[2](30, 20), 1);
    // The second pixel's (q2, q1) and (q3, q1) bins lie outside; its (q3, q2) bin is (0, 0).
    EXPECT_EQ(hist.ebene[2](0, 0), 1);
    EXPECT_EQ(hist.ebene[0](0, 0) + hist.ebene[1](0, 0), 0);
}

TEST(Farbmittel, GegenFormel)
{
    const int n = 4095;
    std::vector<std::uint16_t> l(n + 1), id(n + 1), e(n + 1);
    ErzeugeLogLut(n, l.data());
    ErzeugeIdentitaetsLut(n, id.data());
    // e leads from a logarithm back to a sample value, so a mean taken over logarithms can be
    // returned as a colour.
    InvertiereLut(n, l.data(), id.data(), e.data());
    TestEbenen bild(6, 7);
    std::mt19937 z(9);
    for (auto& p : bild.ebene)
        p.Fuelle([&](int, int) { return int(z() % 4200); });
    double s[3] = {}, w = 0, sw[3] = {};
    int j = 0;
    for (std::size_t i = 0; i < 42; ++i)
    {
        const int c[3] = {bild.ebene[0].pixel[i], bild.ebene[1].pixel[i], bild.ebene[2].pixel[i]};
        // A pixel counts only if all three samples lie in 1 to n - 1. One zero or one sample at
        // the maximum drops the whole pixel; samples up to 4199 provide both cases.
        if (std::any_of(c, c + 3, [&](int v) { return v < 1 || v >= n; }))
            continue;
        ++j;
        for (int k = 0; k < 3; ++k)
        {
            s[k] += l[c[k]];
            // The weighted mean uses the logarithm of the second plane as the weight for all three
            // planes, with w as the sum of the weights.
            sw[k] += double(l[c[1]]) * l[c[k]];
        }
        w += l[c[1]];
    }
    ASSERT_GT(j, 0);
    double geo[3], gew[3], diff[3];
    MittlereFarbeGeometrisch(n, bild.matrizen, geo);
    MittlereFarbeGewichtet(n, bild.matrizen, gew);
    MittlereFarbeUeberDifferenzen(n, bild.matrizen, diff);
    for (int k = 0; k < 3; ++k)
    {
        // The mean logarithm is rounded to the nearest table index before the lookup. Exact
        // equality therefore needs the same rounding in the filter.
        EXPECT_EQ(geo[k], e[static_cast<int>(s[k] / j + 0.5)]);
        EXPECT_EQ(gew[k], e[static_cast<int>(sw[k] / w + 0.5)]);
        EXPECT_NEAR(diff[k], geo[k], geo[k] * 0.01 + 1);
    }
    TestEbenen grau(3, 3, 5);
    // A first plane of zeros excludes every pixel. With nothing to average, each mean is 1.
    grau.ebene[0].Fuelle([](int, int) { return 0; });
    MittlereFarbeGeometrisch(n, grau.matrizen, geo);
    EXPECT_EQ(geo[0], 1);
    EXPECT_EQ(geo[1], 1);
    EXPECT_EQ(geo[2], 1);
}

} // namespace
