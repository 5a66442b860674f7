#include "development/trggbbitmapdestitchhv.h"
#include "entwicklungstest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace development_destitch {

// Flat tiles: `oben` in the upper row of tiles, `unten` in the lower one (split at row e).
Mosaik ZweiHaelften(int rows, int columns, std::uint16_t oben, std::uint16_t unten)
{
    Mosaik m(rows, columns, oben);
    const int e = (rows / 2) & ~1;
    std::fill(m.daten.begin() + static_cast<std::ptrdiff_t>(e) * columns, m.daten.end(), unten);
    return m;
}

Mosaik Kopie(const Mosaik& m)
{
    Mosaik k(m.bild.rows, m.bild.columns);
    k.daten = m.daten;
    k.bild.pixels = k.daten.data();
    return k;
}

std::uint32_t Lauf(Mosaik& m, int modus)
{
    return TRGGBBitmapDestitchHV(m.bild.columns, m.bild.rows, m.bild.pixels, modus).Execute();
}

TEST(Destitch, MatchingTilesStayAndTheChannelMaximumIsReturned)
{
    Mosaik m(1200, 1600);
    const std::uint16_t kanal[4] = {800, 900, 1000, 1100};
    for (int r = 0; r < 1200; ++r)
        for (int c = 0; c < 1600; ++c)
            m.at(r, c) = kanal[((r & 1) << 1) | (c & 1)];
    const auto vorher = m.daten;
    EXPECT_EQ(Lauf(m, 3), 1100u);
    EXPECT_EQ(m.daten, vorher);
    Mosaik schwarz(1200, 1600, 0);
    EXPECT_EQ(Lauf(schwarz, 3), 0u);
    EXPECT_EQ(schwarz.daten, std::vector<std::uint16_t>(schwarz.daten.size(), 0));
}

TEST(Destitch, HorizontalSeamIsScaledAtTheSeamAndFadesOut)
{
    Mosaik m = ZweiHaelften(2000, 1600, 1000, 1020);
    EXPECT_EQ(Lauf(m, 2), 1020u);
    // The middle tile's first boundary measures through windows reaching into the left tile,
    // which its own pass has already corrected; the truncating smoothing carries that along
    // the seam, so the middle tile is held to within 1 away from its start.
    for (int c = 0; c < 1600; ++c) {
        const bool mitte = c >= 525 && c < 1074;
        if (c >= 525 && c < 640)
            continue;
        ASSERT_EQ(m.at(999, c), 1000) << c;
        ASSERT_EQ(m.at(1000, c), 1000) << c;
        ASSERT_EQ(m.at(0, c), 1000) << c;
        for (int r = 1000; r < 1656; ++r) {
            const int f = 33423 - 2 * ((r - 1000) / 2);
            ASSERT_NEAR(m.at(r, c), 1020 * 32768 / f, mitte ? 1 : 0) << r << "," << c;
        }
        ASSERT_EQ(m.at(1656, c), 1020) << c;
        ASSERT_EQ(m.at(1999, c), 1020) << c;
    }
}

TEST(Destitch, ModeSelectsTheSeams)
{
    // Middle tiles 0.5 % brighter, short fades across the vertical seams.
    Mosaik ungleich = [] {
        Mosaik m = ZweiHaelften(1200, 1600, 1000, 1020);
        for (int r = 0; r < 1200; ++r)
            for (int c = 525; c < 1074; ++c)
                m.at(r, c) = static_cast<std::uint16_t>(m.at(r, c) + 5);
        return m;
    }();
    Mosaik m0 = Kopie(ungleich), m1 = Kopie(ungleich), m2 = Kopie(ungleich), m3 = Kopie(ungleich);
    Lauf(m0, 0);
    Lauf(m1, 1);
    Lauf(m2, 2);
    Lauf(m3, 3);
    EXPECT_EQ(m0.daten, ungleich.daten);
    // (100, 524) lies next to a vertical seam, far from the horizontal one; (600, 100) the
    // other way round.
    EXPECT_NE(m1.at(100, 524), ungleich.at(100, 524));
    EXPECT_EQ(m1.at(600, 100), ungleich.at(600, 100));
    EXPECT_EQ(m2.at(100, 524), ungleich.at(100, 524));
    EXPECT_NE(m2.at(600, 100), ungleich.at(600, 100));
    EXPECT_NE(m3.at(100, 524), ungleich.at(100, 524));
    EXPECT_NE(m3.at(600, 100), ungleich.at(600, 100));
    EXPECT_NE(m3.daten, m1.daten);
    EXPECT_NE(m3.daten, m2.daten);
}

TEST(Destitch, StretchWithTooManyOutliersGetsNoFactor)
{
    // Channel 0 of the upper left tile is dark next to the seam: every sample of that tile
    // is rejected, so its lower neighbour keeps its values; the middle tile is corrected.
    Mosaik m = ZweiHaelften(2000, 1600, 1000, 1020);
    for (int r = 990; r < 1000; r += 2)
        for (int c = 0; c < 525; c += 2)
            m.at(r, c) = 500;
    Lauf(m, 2);
    for (int c = 0; c < 523; ++c)
        ASSERT_EQ(m.at(1000, c), 1020) << c;
    for (int c = 900; c < 1600; ++c)
        ASSERT_EQ(m.at(1000, c), 1000) << c;
}

TEST(Destitch, OverflowIsRedoneFromTheScaledReserve)
{
    Mosaik m(1200, 1600, 59500);
    for (int r = 0; r < 1200; ++r)
        for (int c = 525; c < 1074; ++c)
            m.at(r, c) = 64000;
    m.at(100, 500) = 65535;
    const std::uint32_t ergebnis = Lauf(m, 1);
    EXPECT_LT(ergebnis, 65536u);
    EXPECT_LE(*std::max_element(m.daten.begin(), m.daten.end()), ergebnis);
    // Far right, no pass changes anything: only the rescale, s / 1024 with s below 1024.
    const int v = m.at(600, 1500);
    EXPECT_LT(v, 59500);
    bool gefunden = false;
    for (int s = 800; s < 1024; ++s)
        gefunden = gefunden || (59500 * s) >> 10 == v;
    EXPECT_TRUE(gefunden) << v;
}

struct Groesse
{
    int rows, columns, modus;
};

class DestitchRand : public ::testing::TestWithParam<Groesse>
{
};

// Guard words around the image catch any write outside it.
TEST_P(DestitchRand, WritesNothingOutsideTheImage)
{
    const Groesse g = GetParam();
    const std::size_t n = static_cast<std::size_t>(g.rows) * g.columns, rand = 4096;
    std::vector<std::uint16_t> puffer(n + 2 * rand, 0xBEEF);
    std::uint16_t* bild = puffer.data() + rand;
    for (std::size_t i = 0; i < n; ++i)
        bild[i] = static_cast<std::uint16_t>((i / g.columns) < static_cast<std::size_t>(g.rows / 2) ? 1000 : 1090);
    TRGGBBitmapDestitchHV(g.columns, g.rows, bild, g.modus).Execute();
    for (std::size_t i = 0; i < rand; ++i) {
        ASSERT_EQ(puffer[i], 0xBEEF) << i;
        ASSERT_EQ(puffer[rand + n + i], 0xBEEF) << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Groessen, DestitchRand,
                         ::testing::Values(Groesse{2000, 1600, 3}, Groesse{300, 1600, 3}, Groesse{1200, 300, 3},
                                           Groesse{100, 200, 3}, Groesse{2, 2, 3}, Groesse{7, 10, 3},
                                           Groesse{1201, 1600, 3}),
                         [](const ::testing::TestParamInfo<Groesse>& i) {
                             return std::to_string(i.param.rows) + "x" + std::to_string(i.param.columns);
                         });

TEST(Destitch, OddSizesChangeNothing)
{
    Mosaik m = ZweiHaelften(1201, 1600, 1000, 1020);
    const auto vorher = m.daten;
    EXPECT_EQ(Lauf(m, 3), 0u);
    EXPECT_EQ(m.daten, vorher);
}

}  // namespace
