/*
 * Pins down the logarithm and power tables, the row kernels that compute luminance and the split
 * of rows into strips. The logarithm and exponent-one tables are read as they stand after program
 * start, while tables for other exponents come from BerechnePotenzTabelle as shared handles. The
 * kernels are compared with fixed-point sums written out in the tests.
 */
#include "filters/tonemappingkerne.h"
#include "filters/tonemappingtabellen.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

namespace filters_tonemappingtabellen {

// The tables are filled before main runs; nothing here fills them.

TEST(ToneMappingTabellenTest, LogTabelleAfterLoad)
{
    // The logarithm of 0 is minus infinity; entry 0 holds the finite -12 in its place.
    EXPECT_EQ(LogTabelle[0], -12.0);
    EXPECT_EQ(LogTabelle[1], 0.0);
    EXPECT_NEAR(LogTabelle[65535], 11.0903, 1e-4);
    for (int i : {2, 255, 256, 4096, 40000, 65535})
        EXPECT_EQ(LogTabelle[i], std::log(static_cast<double>(i))) << i;
}

TEST(ToneMappingTabellenTest, PotenzTabelleHoldsExponentOneAfterLoad)
{
    EXPECT_EQ(PotenzTabelle[0], 0.001);
    EXPECT_EQ(PotenzTabelle[1], 1.0);
    EXPECT_EQ(PotenzTabelle[2], 2.0);
    EXPECT_EQ(PotenzTabelle[65535], 65535.0);
    for (int i = 1; i < kTabellenLaenge; ++i)
        ASSERT_EQ(PotenzTabelle[i], static_cast<double>(i)) << i;
}

TEST(ToneMappingTabellenTest, PowerTablesAreSharedAndImmutable)
{
    const PotenzTabellenHandle a = BerechnePotenzTabelle(0.45);
    const std::vector<double> vorher(a.get(), a.get() + kTabellenLaenge);
    const PotenzTabellenHandle b = BerechnePotenzTabelle(0.45);
    EXPECT_EQ(a.get(), b.get());
    EXPECT_EQ(std::vector<double>(b.get(), b.get() + kTabellenLaenge), vorher);
    EXPECT_EQ(a.get()[2], std::pow(2.0, 0.45));
    // Exponents that are zero, negative or not a number yield a table of ones, read here at both
    // ends.
    for (double ex : {-1.0, 0.0, -0.0, std::nan("")}) {
        const PotenzTabellenHandle n = BerechnePotenzTabelle(ex);
        EXPECT_EQ(n.get()[0], 1.0);
        EXPECT_EQ(n.get()[65535], 1.0);
    }
    // Exponent 1 hands out the global table itself, and the two initialisers return the tables
    // with the checked entries unchanged.
    EXPECT_EQ(BerechnePotenzTabelle(1.0).get(), PotenzTabelle);
    EXPECT_EQ(InitialisierePotenzTabelle(), PotenzTabelle);
    EXPECT_EQ(InitialisiereLogTabelle(), LogTabelle);
    EXPECT_EQ(PotenzTabelle[0], 0.001);
    EXPECT_EQ(PotenzTabelle[2], 2.0);
}


TEST(ToneMappingTabellenTest, LuminanceRowsPlaceRedByThePhase)
{
    // One cell R = 1000, B = 200, greens 400 and 600 placed for each phase.
    for (int phase = 0; phase < 4; ++phase) {
        std::uint16_t zeilen[2][2];
        const int rz = phase / 2, rs = phase % 2;
        zeilen[rz][rs] = 1000;
        zeilen[1 - rz][1 - rs] = 200;
        zeilen[rz][1 - rs] = 400;
        zeilen[1 - rz][rs] = 600;
        std::uint16_t aus = 0;
        LuminanzZeilenpaarBayer16(zeilen[0], zeilen[1], 3, phase, &aus);  // odd width: one cell
        // The greens add up to 1000 in every phase, so the result is 20162200 >> 15 = 615 wherever
        // red lands.
        EXPECT_EQ(aus, (9617 * 1000 + 9798 * 1000 + 3736 * 200) >> 15) << phase;
    }
    const std::uint8_t rgb[6] = {200, 100, 50, 0, 0, 255};
    std::uint8_t y[2];
    LuminanzZeileRgb8(rgb, 2, y, 0);
    EXPECT_EQ(y[0], (4899 * 200 + 9617 * 100 + 1868 * 50) >> 14);
    EXPECT_EQ(y[1], (1868 * 255) >> 14);
    // The last argument 1 exchanges the weights of the first and third byte: 1580250 >> 14 = 96
    // instead of 124.
    LuminanzZeileRgb8(rgb, 2, y, 1);
    EXPECT_EQ(y[0], (1868 * 200 + 9617 * 100 + 4899 * 50) >> 14);
    const std::uint16_t r[1] = {65535}, g[1] = {65535}, b[1] = {65535};
    std::uint16_t e = 0;
    LuminanzZeileEbenen16(r, g, b, 1, &e);
    EXPECT_EQ(e, 65535);
    EXPECT_EQ(ZeilenSumme16(r, 1), 65535.0);
}

TEST(ToneMappingTabellenTest, StripsCoverEveryRowOnce)
{
    for (int n : {0, 1, 7, 100, 101})
        for (int T : {1, 2, 3, 8}) {
            int naechste = 0;
            for (int s = 0; s < T; ++s) {
                // Strips are half open and each starts where the previous one ended, so with n = 1
                // and T = 8 some must be empty.
                const Streifen st = StreifenGrenzen(n, s, T);
                EXPECT_EQ(st.erste, naechste);
                naechste = st.ende;
            }
            EXPECT_EQ(naechste, n);
        }
}

} // namespace
