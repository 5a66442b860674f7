// Shading correction, white-shading factors and white balance.
#include "general/bildalgorithmeninterface1.h"
#include "core/befehlssatz.h"
#include "general/shading.h"

#include "core/ctimetable.h"
#include "core/i1matrix.h"
#include "schrittlog.h"
#include "testbilder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace general_fassade_shading
{

// Fills block 1500, which the facade's white-shading calls read: the factor shift s, a middle
// value kept at 0, the tolerance for clipped samples and the percentile for the reference level.
// The whole block is handed over at once, so each call replaces all four values.
void SetzeShading(BildAlgorithmenInterface1& fassade, int s, int toleranz, double perzentil)
{
    const int ints[3] = {s, 0, toleranz};
    const double doubles[1] = {perzentil};
    fassade.SetzePrm(1500, ints, doubles);
}

TEST(Shading, EightBitReduction)
{
    // Each positive maximum is shifted down until it fits 8 bits: 16383 >> 6, 4095 >> 4 and 65535
    // >> 8 all give 255. A maximum that already fits, or a negative one, gives shift 0.
    for (auto [maximum, k] : {std::pair{16383, 6}, std::pair{4095, 4}, std::pair{255, 0}, std::pair{-5, 0},
                              std::pair{65535, 8}})
        EXPECT_EQ(ReduktionAufAchtBit(maximum), k) << maximum;
}

TEST(Shading, BlackAndWhiteShadingValues)
{
    BildAlgorithmenInterface1 fassade;
    TestBild bild(1, 2, 100), schwarz(1, 2);
    schwarz(0, 0) = 140, schwarz(0, 1) = 200;
    // Each pixel becomes pixel + offset - black: 100 + 64 - 140 = 24, while 100 + 64 - 200 = -36
    // is clipped to 0.
    EXPECT_EQ(fassade.BlackShading2(16383, 64, &bild.bild, &schwarz.bild), 0);
    EXPECT_EQ(bild.Werte(), (std::vector<std::uint16_t>{24, 0}));
    EXPECT_EQ(SchrittLog(fassade), (std::vector<std::string>{"Start", "BlackShading"}));

    // In the 8-bit form the offset and the black value stay in the 14-bit scale and are reduced by
    // 6 bits first: 4096 >> 6 = 64 and 1280 >> 6 = 20, so 50 + 64 - 20 = 94.
    std::vector<std::uint8_t> acht{50};
    I1Matrix achtBild{1, 1, acht.data()};
    TestBild schwarz8(1, 1, 1280);
    EXPECT_EQ(fassade.BlackShading(16383, 4096, &achtBild, &schwarz8.bild), 0);
    EXPECT_EQ(acht[0], 94);

    // s = 14: 16384 is 1.0, 32768 doubles the distance from the offset, below it clips at 0.
    TestBild weiss(1, 4);
    // No block was set, so the default shift applies. With offset 100 the four results are 900 * 1
    // + 100 = 1000, 900 * 2 + 100 = 1900, -50 * 2 + 100 = 0 and 15900 * 2 + 100 = 31900, which is
    // limited to 16383.
    weiss(0, 0) = 1000, weiss(0, 1) = 1000, weiss(0, 2) = 50, weiss(0, 3) = 16000;
    TestBild faktoren(1, 4);
    faktoren(0, 0) = 16384, faktoren(0, 1) = 32768, faktoren(0, 2) = 32768, faktoren(0, 3) = 32768;
    EXPECT_EQ(fassade.WhiteShading2(16383, 100, &weiss.bild, &faktoren.bild), 0);
    EXPECT_EQ(weiss.Werte(), (std::vector<std::uint16_t>{1000, 1900, 0, 16383}));
    EXPECT_EQ(SchrittLog(fassade), (std::vector<std::string>{"Start", "WhiteShading"}));

    // The combined form subtracts the black value, not the offset, before scaling: (1000 - 200) *
    // 2 + 64 = 1664.
    TestBild beide(1, 2, 1000), schwarz2(1, 2, 200), f2(1, 2, 32768);
    EXPECT_EQ(fassade.BlackWhiteShading2(16383, 64, &beide.bild, &schwarz2.bild, &f2.bild), 0);
    EXPECT_EQ(beide(0, 0), 1664);
    std::vector<std::uint8_t> acht2{100};
    I1Matrix acht2Bild{1, 1, acht2.data()};
    // 24576 is 1.5 at shift 14. The black value reduces to 20 and the offset to 10, so the
    // combined form gives 80 * 1.5 + 10 = 130. White shading alone subtracts the reduced offset
    // instead: 90 * 1.5 + 10 = 145.
    TestBild s8(1, 1, 1280), f8(1, 1, 24576);
    EXPECT_EQ(fassade.BlackWhiteShading(16383, 640, &acht2Bild, &s8.bild, &f8.bild), 0);
    EXPECT_EQ(acht2[0], (80 * 24576 >> 14) + 10);
    std::vector<std::uint8_t> acht3{100};
    I1Matrix acht3Bild{1, 1, acht3.data()};
    EXPECT_EQ(fassade.WhiteShading(16383, 640, &acht3Bild, &f8.bild), 0);
    EXPECT_EQ(acht3[0], (90 * 24576 >> 14) + 10);
}

// The kernels against the formula in 64 bits, over both value ranges of their fast path
// (offset within 16 bits, 1 <= s <= 30) and beyond it.
TEST(Shading, KernelsFollowTheFormulaInEveryRange)
{
    TestBild p(8, 64), schwarz(8, 64), faktoren(8, 64);
    p.Fuelle([](int r, int c) { return Muster(r, c, 1) * 4; });
    schwarz.Fuelle([](int r, int c) { return Muster(r, c, 2) * 4; });
    // Setting the two top bits in row 0 makes those factors at least 49152. A difference of 43691
    // or more then gives a product beyond the signed 32-bit range, which the kernels have to
    // survive.
    faktoren.Fuelle([](int r, int c) { return (Muster(r, c, 3) * 4) | (r == 0 ? 0xC000 : 0); });
    // Rounds towards minus infinity without shifting a negative number: for -5 and s = 1 it
    // computes -((5 + 1) >> 1) = -3, where plain division would stop at -2. Negative products
    // arise whenever a sample lies below the value subtracted from it.
    auto boden = [](std::int64_t produkt, int s) {
        return produkt >= 0 ? produkt >> s : -((-produkt + (std::int64_t{1} << s) - 1) >> s);
    };
    // Shift 0 and the offsets -7, 70000 and -2000000000 lie outside the fast path; 1, 30, 0 and
    // 65535 are its ends. At shift 1 the greatest product, 65535 * 65535, halves to 2147418112,
    // and adding offset 65535 gives 2147483647, exactly the top of a signed 32-bit integer.
    for (int s : {0, 1, 14, 30})
        for (int offset : {0, 64, 40000, 65535, -7, 70000, -2000000000})
            for (int maximum : {16383, 65535})
            {
                // The kernels work in place, so each one gets its own copy and p keeps the input
                // for the expected values below. This relies on a copied TestBild pointing its
                // bild at its own pixels.
                TestBild weiss = p, beide = p, schwarzKorr = p;
                // The kernels take the column count before the row count, the reverse of the
                // TestBild constructor: 64, 8 belongs to an image of 8 rows and 64 columns.
                WhiteShadingI2(64, 8, weiss.bild.pixels, faktoren.bild.pixels, s, offset, maximum);
                BlackWhiteShadingI2(64, 8, beide.bild.pixels, schwarz.bild.pixels, faktoren.bild.pixels, s, offset,
                                    maximum);
                BlackShadingI2(64, 8, schwarzKorr.bild.pixels, schwarz.bild.pixels, offset, maximum);
                for (std::size_t i = 0; i < 8 * 64; ++i)
                {
                    // Clipping comes last, after the offset is added back, and in 64 bits.
                    // Narrowing earlier would wrap values such as those from offset -2000000000
                    // into the valid range.
                    auto clip = [maximum](std::int64_t v) { return std::clamp<std::int64_t>(v, 0, maximum); };
                    const std::int64_t f = faktoren.pixel[i];
                    ASSERT_EQ(weiss.pixel[i], clip(boden((std::int64_t{p.pixel[i]} - offset) * f, s) + offset))
                        << "s " << s << " offset " << offset << " pixel " << i;
                    ASSERT_EQ(beide.pixel[i], clip(boden((std::int64_t{p.pixel[i]} - schwarz.pixel[i]) * f, s) + offset))
                        << "s " << s << " offset " << offset << " pixel " << i;
                    // Black shading has no factor and no shift, so it repeats the same check for
                    // each s.
                    ASSERT_EQ(schwarzKorr.pixel[i], clip(std::int64_t{p.pixel[i]} + offset - schwarz.pixel[i]))
                        << "offset " << offset << " pixel " << i;
                }
            }
}

// The 16-bit white-shading forms run groups of 8 pixels in vector lanes: every instruction set
// gives the scalar loop's values on random samples, black values and factors, for sizes around
// the group, factor shifts from 1 to 30, offsets and limits at their ends.
TEST(Shading, LanesEqualTheScalarLoop)
{
    // The fixed seed gives the same data on every run, so a failure can be repeated. Unsigned
    // arithmetic wraps modulo 2^32 by definition, and the upper 16 bits are used because the low
    // bits of such a generator repeat after short periods.
    std::uint32_t zustand = 17;
    const auto zufall = [&zustand] { return static_cast<std::uint16_t>((zustand = zustand * 1103515245u + 12345u) >> 16); };
    // Rows of 1 and 7 pixels never fill a group, 9 and 11 leave 1 and 3 pixels after one group, 67
    // leaves 3 after eight, and 1920 is exactly 240 groups.
    for (auto [zeilen, spalten] : {std::pair{1, 1}, std::pair{1, 7}, std::pair{1, 9}, std::pair{3, 11},
                                   std::pair{53, 67}, std::pair{1200, 1920}})
    {
        TestBild p(zeilen, spalten), schwarz(zeilen, spalten), faktoren(zeilen, spalten);
        for (std::size_t i = 0; i < p.pixel.size(); ++i)
            p.pixel[i] = zufall(), schwarz.pixel[i] = zufall(), faktoren.pixel[i] = zufall();
        // At shift 30 even 65535 * 65535 leaves only 3, so small and negative results dominate,
        // and the limit 0 must force every pixel to 0.
        for (int s : {1, 14, 30})
            for (int offset : {0, 64, 65535})
                for (int maximum : {0, 16383, 65535})
                {
                    // Selects the instruction set for all later kernel calls, then runs both
                    // kernels on fresh copies. The copies matter because the runs are compared
                    // with each other and must start from identical samples.
                    const auto lauf = [&](Befehlssatz satz) {
                        SetzeBefehlssatz(satz);
                        TestBild weiss = p, beide = p;
                        WhiteShadingI2(spalten, zeilen, weiss.bild.pixels, faktoren.bild.pixels, s, offset, maximum);
                        BlackWhiteShadingI2(spalten, zeilen, beide.bild.pixels, schwarz.bild.pixels,
                                            faktoren.bild.pixels, s, offset, maximum);
                        return std::pair{weiss.pixel, beide.pixel};
                    };
                    const auto skalar = lauf(Befehlssatz::Skalar);
                    for (Befehlssatz satz : {Befehlssatz::Sse2, Befehlssatz::Avx2})
                    {
                        // Relies on the enumerators rising from Skalar through Sse2 to Avx2. Sets
                        // above the best one are skipped, since a processor without them cannot
                        // execute their instructions.
                        if (static_cast<int>(satz) > static_cast<int>(BesterBefehlssatz()))
                            continue;
                        EXPECT_TRUE(lauf(satz) == skalar) << zeilen << " x " << spalten << ", s " << s << ", offset "
                                                          << offset << ", maximum " << maximum;
                    }
                }
    }
    // The selection outlives the test, so without this line later tests would run with whichever
    // set came last. The checks above use EXPECT, not ASSERT, so a mismatch still reaches this
    // reset.
    SetzeBefehlssatz(BesterBefehlssatz());
}

TEST(Shading, RefusalsChangeAndLogNothing)
{
    BildAlgorithmenInterface1 fassade;
    // An entry made beforehand lets the last check notice both an added step and a log that was
    // restarted.
    fassade.HoleTimeTable()->AddEntry(0, "Vorher");
    // klein lacks a column, so it fails against both the 16-bit and the 8-bit image. passend has
    // the right size, which leaves klein, or further down the shift, as the only reason for a
    // refusal.
    TestBild bild(2, 3, 500), klein(2, 2, 100), passend(2, 3, 16384);
    std::vector<std::uint8_t> acht(6, 50);
    I1Matrix achtBild{2, 3, acht.data()};
    EXPECT_EQ(fassade.BlackShading(16383, 0, &achtBild, &klein.bild), 1);
    EXPECT_EQ(fassade.BlackShading2(16383, 0, &bild.bild, &klein.bild), 1);
    EXPECT_EQ(fassade.WhiteShading(16383, 0, &achtBild, &klein.bild), 1);
    EXPECT_EQ(fassade.WhiteShading2(16383, 0, &bild.bild, &klein.bild), 1);
    EXPECT_EQ(fassade.BlackWhiteShading(16383, 0, &achtBild, &klein.bild, &passend.bild), 1);
    EXPECT_EQ(fassade.BlackWhiteShading2(16383, 0, &bild.bild, &klein.bild, &passend.bild), 1);
    // The nearest shifts outside 0 to 30. The factor calculation is refused as well; there bild is
    // the target, so the comparison after the loop also proves that no factor was written.
    for (int s : {-1, 31})
    {
        SetzeShading(fassade, s, 1, 99.0);
        EXPECT_EQ(fassade.WhiteShading2(16383, 0, &bild.bild, &passend.bild), 1) << s;
        EXPECT_EQ(fassade.BlackWhiteShading2(16383, 0, &bild.bild, &passend.bild, &passend.bild), 1) << s;
        EXPECT_EQ(fassade.BerechneWhiteShading(16383, 0, &passend.bild, &bild.bild), 1) << s;
    }
    EXPECT_EQ(bild.Werte(), TestBild(2, 3, 500).Werte());
    EXPECT_EQ(acht, std::vector<std::uint8_t>(6, 50));
    EXPECT_EQ(SchrittLog(fassade), std::vector<std::string>{"Vorher"});
}

TEST(Shading, WhiteShadingFactorsFromAReference)
{
    BildAlgorithmenInterface1 fassade;
    TestBild weiss(4, 6, 1000), faktoren(4, 6);
    // The level taken from a constant 1000 is 999, one below the samples. Each factor is therefore
    // (999 << 14) / 1000 = 16367 after truncation, not 16384. The calculation leaves no entry in
    // the time table.
    EXPECT_EQ(fassade.BerechneWhiteShading(16383, 0, &weiss.bild, &faktoren.bild), 0);
    EXPECT_EQ(faktoren.Werte(), TestBild(4, 6, 16367).Werte());
    EXPECT_EQ(fassade.HoleTimeTable()->count, 0);

    // A sample at or below black: divisor 1, the numerator clipped to 65535 with the clip
    // flag, which exceeds the tolerance of a tiny image.
    weiss(1, 1) = 0;
    // The return value 1 does not mean that nothing was written: the clipped factor and all the
    // others are stored. A caller has to tell this case from a refusal, which leaves the target
    // alone.
    EXPECT_EQ(fassade.BerechneWhiteShading(16383, 0, &weiss.bild, &faktoren.bild), 1);
    EXPECT_EQ(faktoren(1, 1), 65535);
    EXPECT_EQ(faktoren(0, 0), 16367);
    // A level at the black level gives factors of 0, not negative ones.
    EXPECT_EQ(fassade.BerechneWhiteShading(16383, 999, &weiss.bild, &faktoren.bild), 0);
    // With black level 999 the numerator is 999 - 999 = 0. Nothing is clipped then, not even at
    // the zero sample, and the call succeeds.
    EXPECT_EQ(faktoren(0, 0), 0);
    // Samples above the maximum count twice against t x R x C / 1024.
    TestBild hell(32, 32, 1000);
    // 32 x 32 is 1024 pixels, so the limit equals the tolerance itself. The single bright sample
    // counts 2, which passes at tolerance 2 because the limit may be reached, and fails at
    // tolerance 1.
    hell(0, 0) = 20000;
    TestBild f2(32, 32);
    SetzeShading(fassade, 14, 2, 99.0);
    EXPECT_EQ(fassade.BerechneWhiteShading(16383, 0, &hell.bild, &f2.bild), 0);
    SetzeShading(fassade, 14, 1, 99.0);
    EXPECT_EQ(fassade.BerechneWhiteShading(16383, 0, &hell.bild, &f2.bild), 1);

    // Odd or mismatched references write no factor.
    for (auto [zeilen, spalten] : {std::pair{3, 6}, std::pair{4, 5}})
    {
        // One size has an odd row count, the other an odd column count, and the target matches in
        // both cases. Parity alone causes the refusal.
        TestBild ungerade(zeilen, spalten, 1000), f(zeilen, spalten, 7);
        EXPECT_EQ(fassade.BerechneWhiteShading(16383, 0, &ungerade.bild, &f.bild), 1);
        EXPECT_EQ(f.Werte(), TestBild(zeilen, spalten, 7).Werte());
    }
    // weiss still holds its zero sample, which makes the call answer 1 even with a matching
    // target. The untouched 7s are what show the size refusal.
    TestBild anders(4, 8, 7);
    EXPECT_EQ(fassade.BerechneWhiteShading(16383, 0, &weiss.bild, &anders.bild), 1);
    EXPECT_EQ(anders.Werte(), TestBild(4, 8, 7).Werte());
}

TEST(Shading, FactorsFromLevelsInRowPairs)
{
    TestBild bild(3, 3, 1000);
    bild(0, 1) = 0;
    // The level index is 2 * (row % 2) + column % 2, and each pixel is replaced by (level << 4) /
    // pixel: 3000 * 16 / 1000 = 48 at (1, 0). The zero pixel at (0, 1) is divided by 1 instead and
    // becomes 32000.
    const int pegel[4] = {1000, 2000, 3000, 4000};
    EXPECT_EQ(bild.bild.FaktorenAusPegeln(pegel, 4), 0);
    EXPECT_EQ(bild(0, 0), 16);
    EXPECT_EQ(bild(0, 1), static_cast<std::uint16_t>(2000 << 4));
    EXPECT_EQ(bild(0, 2), 16);  // odd column count: column parity
    EXPECT_EQ(bild(1, 0), 48);
    EXPECT_EQ(bild(1, 1), 64);
    EXPECT_EQ(bild(2, 0), 1000);  // odd last row unchanged
}

TEST(Shading, WhiteBalanceRaisesTheDarkerChannels)
{
    // The levels stand in the order red, green, blue. Each channel is scaled by the greatest level
    // over its own: 4 for red, 2 for green, 1 for blue. In the mosaic this acts on the distance
    // from offset 100, so red becomes 1000 * 4 + 100 = 4100.
    const double pegel[3] = {1.0, 2.0, 4.0};
    for (int variante : {0, 1})
    {
        BildAlgorithmenInterface1 fassade;
        TestBild mosaik(2, 2, 1100);
        // Type 3: blue, green / green, red.
        EXPECT_EQ(fassade.WeissAbgleichMosaik(16383, pegel, 3, 100, &mosaik.bild, variante), 0);
        EXPECT_EQ(mosaik.Werte(), (std::vector<std::uint16_t>{1100, 2100, 2100, 4100})) << variante;
        EXPECT_EQ(SchrittLog(fassade), (std::vector<std::string>{"Start", "WeissAbgleich"}));
        // A level of 0 would have to be divided by, so the call is refused. The answer is -1 here,
        // unlike the 1 of the shading calls, and the image keeps the result of the previous call.
        const double null[3] = {1.0, 0.0, 4.0};
        EXPECT_EQ(fassade.WeissAbgleichMosaik(16383, null, 0, 100, &mosaik.bild, variante), -1);
        EXPECT_EQ(mosaik.Werte(), (std::vector<std::uint16_t>{1100, 2100, 2100, 4100}));
    }
    BildAlgorithmenInterface1 fassade;
    // The separate planes use the same factors, here with offset 0, so 1000 becomes 4000, 2000 and
    // 1000. Unlike the mosaic form, this one logs no step.
    TestBild rot(1, 2, 1000), gruen(1, 2, 1000), blau(1, 2, 1000);
    EXPECT_EQ(fassade.WeissAbgleichEbenen(16383, pegel, 0, &rot.bild, &gruen.bild, &blau.bild), 0);
    EXPECT_EQ(std::vector<int>({rot(0, 0), gruen(0, 1), blau(0, 0)}), std::vector<int>({4000, 2000, 1000}));
    EXPECT_EQ(fassade.HoleTimeTable()->count, 0);
}

} // namespace
