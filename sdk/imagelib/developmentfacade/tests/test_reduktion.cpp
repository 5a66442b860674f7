// Raw-image reduction kinds, sizes and shifts.
#include "aufzeichnendestufen.h"

#include "core/i2matrix.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <numeric>

namespace developmentfacade_reduktion {

// Each test gets a fresh facade with its own recorder. The recorder is declared first because the
// facade is built with its address, and members are destroyed in reverse order, so it also
// outlives the facade.
class Reduktion : public ::testing::Test
{
protected:
    Aufzeichnung a;
    StufenFassade f{&a};
    // Block 6001: s, k, m2, m3, m4, m5, s6, w7.
    // Margins m2 and m3 are rand, m4 and m5 rand2.
    void Scan(int s, int k, int rand, int s6 = 0, int w7 = 0, int rand2 = 0)
    {
        const int b[9] = {s, k, rand, rand, rand2, rand2, s6, w7, 0};
        f.SetzeParameter(6001, b, nullptr);
    }
};

TEST_F(Reduktion, Sizes)
{
    struct Fall
    {
        const char* name;
        int art, s, k, rand, rand2;
        int ein[2];
        int aus[2];
    };
    // Kinds 2, 3, 4 and 8 divide the rows by 4, 2, 8 and 6, and an odd or fractional result goes
    // up to an even one: 4002 / 4 = 1000.5 gives 1002, and 1001 / 2 = 500.5 gives 502. The scan
    // rows lose both margins first: (2048 - 16 - 252) / 2 = 890. Factor 3 becomes 4, and 1780 / 4
    // = 445 becomes 446.
    const Fall faelle[] = {
        {"four shots", 2, 0, 0, 0, 0, {4000, 640}, {1000, 640}},
        {"four shots rounded to even", 2, 0, 0, 0, 0, {4002, 640}, {1002, 640}},
        {"two shots", 3, 0, 0, 0, 0, {1001, 8}, {502, 8}},
        {"eight shots", 4, 0, 0, 0, 0, {800, 8}, {100, 8}},
        {"six shots", 8, 0, 0, 0, 0, {600, 8}, {100, 8}},
        {"scan", 6, 2, 0, 16, 252, {2048, 2048}, {890, 890}},
        {"scan with odd factor made even", 6, 3, 0, 16, 252, {2048, 2048}, {446, 446}},
        {"scan without factor copies", 7, 1, 0, 16, 0, {20, 30}, {20, 30}},
        {"scan kind 7 keeps output", 7, 2, 0, 16, 0, {20, 30}, {-7, -7}},
        {"unknown kind keeps output", 12, 0, 0, 0, 0, {20, 30}, {-7, -7}},
    };
    for (const Fall& fall : faelle) {
        Scan(fall.s, fall.k, fall.rand, 0, 0, fall.rand2);
        // The return value is 0 even for kinds that compute no size, so -7 is what shows an output
        // left untouched.
        int aus[2] = {-7, -7};
        EXPECT_EQ(f.HoleReduktionsGroesse(fall.art, fall.ein, aus), 0) << fall.name;
        EXPECT_EQ(aus[0], fall.aus[0]) << fall.name;
        EXPECT_EQ(aus[1], fall.aus[1]) << fall.name;
    }
}

TEST_F(Reduktion, BinningDividesTheRowsByTheFactor)
{
    struct Fall
    {
        int faktor, zeilen;
    };
    for (const Fall& fall : {Fall{2, 10}, Fall{0, 20}, Fall{-3, 20}}) {
        int ints[64] = {};
        double d[64] = {};
        // The block is read, changed in one entry and written back, so its other values stay as
        // they were.
        f.InterpolationsKopie(0)->HoleParameter(5001, ints, d);
        ints[0] = fall.faktor;
        f.InterpolationsKopie(0)->SetzeParameter(5001, ints, d);
        const int ein[2] = {20, 30};
        int aus[2] = {};
        f.HoleReduktionsGroesse(5, ein, aus);
        EXPECT_EQ(aus[0], fall.zeilen) << fall.faktor;
        EXPECT_EQ(aus[1], 30) << fall.faktor;
    }
}

TEST_F(Reduktion, KindSixMarginsAreRowsAndColumnsApart)
{
    // Four different margins show which one belongs where: the rows lose 16 and 252, giving 890,
    // and the columns lose 4 and 8, giving 506.
    const int b[9] = {2, 0, 4, 16, 8, 252, 0, 0, 0};
    f.SetzeParameter(6001, b, nullptr);
    const int ein[2] = {2048, 1024};
    int aus[2] = {};
    f.HoleReduktionsGroesse(6, ein, aus);
    EXPECT_EQ(aus[0], (2048 - 252 - 16) / 2);
    EXPECT_EQ(aus[1], (1024 - 8 - 4) / 2);
}

TEST_F(Reduktion, Shift)
{
    struct Fall
    {
        int art, s, k, s6, w7, shift;
    };
    // The first two cases differ in k alone, and the shift goes from 2 to 0. In the last case kind
    // 1 answers 0 although s, k, s6 and w7 are all set.
    for (const Fall& fall : {Fall{6, 2, 3, 2, 0, 2}, Fall{6, 2, 2, 2, 0, 0}, Fall{6, 3, 5, 1, 0, 2}, Fall{11, 4, 0, 0, 0, 2},
                             Fall{9, 4, 1, 2, 0, 2}, Fall{9, 4, 0, 2, 1, 1}, Fall{1, 8, 3, 8, 1, 0}}) {
        Scan(fall.s, fall.k, 0, fall.s6, fall.w7);
        int shift = -7;
        f.HoleReduktionsShift(fall.art, &shift);
        EXPECT_EQ(shift, fall.shift) << fall.art << " s " << fall.s << " k " << fall.k;
    }
}

TEST_F(Reduktion, KindSevenWithoutFactorCopiesUnchanged)
{
    Scan(1, 0, 0);
    std::vector<std::uint16_t> pixel(6 * 8);
    // Ascending values make each pixel unique, so a shifted or transposed copy would be noticed.
    std::iota(pixel.begin(), pixel.end(), 100);
    I2Matrix ein{6, 8, pixel.data()};
    I2Matrix aus;
    ASSERT_EQ(f.ReduziereRohbildNachArt(7, &ein, &aus, 0), 0);
    // The size has to be right before the comparison, which reads 48 samples from the output.
    ASSERT_EQ(aus.rows, 6);
    ASSERT_EQ(aus.columns, 8);
    EXPECT_TRUE(std::equal(pixel.begin(), pixel.end(), aus.pixels));
    // The output buffer belongs to the caller and is released with free, not delete.
    std::free(aus.pixels);
}

TEST_F(Reduktion, RefusedKindsLeaveNoImage)
{
    std::vector<std::uint16_t> pixel(16 * 16, 5);
    I2Matrix ein{16, 16, pixel.data()};
    struct Fall
    {
        int art, s, ergebnis;
    };
    // Kinds 0 and 12 answer 0 and still produce no image, so a caller has to look at the pixel
    // pointer as well as the result.
    for (const Fall& fall : {Fall{10, 4, 2}, Fall{10, 2, 2}, Fall{11, 3, 2}, Fall{6, 2, 2}, Fall{0, 2, 0}, Fall{12, 2, 0}}) {
        const int b[9] = {fall.s, 0, 0, 0, 0, 0, 1, 0, 0};
        f.SetzeParameter(6001, b, nullptr);
        I2Matrix aus;
        EXPECT_EQ(f.ReduziereRohbildNachArt(fall.art, &ein, &aus, 0), fall.ergebnis) << fall.art;
        EXPECT_EQ(aus.pixels, nullptr) << fall.art;
    }
}

TEST_F(Reduktion, KindFromTheConversionList)
{
    struct Fall
    {
        int funktion, art;
    };
    // Function numbers that share a reduction kind are listed in pairs; function 0 stands for no
    // reduction and yields kind 1.
    for (const Fall& fall : {Fall{19, 5}, Fall{20, 2}, Fall{21, 2}, Fall{23, 3}, Fall{24, 3}, Fall{25, 4}, Fall{26, 4},
                             Fall{90, 8}, Fall{91, 8}, Fall{0, 1}}) {
        SetzePipeline(f, 3000, {{fall.funktion, 0, 0, 0}});
        int art = -7;
        f.HoleReduktionsArt(&art);
        EXPECT_EQ(art, fall.art) << fall.funktion;
    }
    // A different list now decides: with entry 7 at 0, function 58 in list 13000 gives kind 3.
    // Setting entry 7 to -1 brings back kind 1, although list 13000 is unchanged.
    AendereBlock(f, 5000, {{2, -1}, {7, 0}});
    SetzePipeline(f, 13000, {{58, 0, 0, 0}});
    int art = -7;
    f.HoleReduktionsArt(&art);
    EXPECT_EQ(art, 3);
    AendereBlock(f, 5000, {{7, -1}});
    f.HoleReduktionsArt(&art);
    EXPECT_EQ(art, 1);
}

TEST_F(Reduktion, HighFrameReductionRunsTheExtraction)
{
    std::vector<std::uint16_t> pixel(40 * 8, 100);
    I2Matrix ein{40, 8, pixel.data()};
    I2Matrix aus;
    // Kind 2 quarters the rows, 40 to 10, and keeps the columns, which agrees with the size
    // computed for the same kind in the Sizes test.
    ASSERT_EQ(f.ReduziereRohbildNachArt(2, &ein, &aus, 0), 0);
    EXPECT_EQ(aus.rows, 10);
    EXPECT_EQ(aus.columns, 8);
    std::free(aus.pixels);
}

}  // namespace
