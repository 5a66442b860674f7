// Pixel arithmetic, shifted differences and 2x enlargement.
#include "general/pixelarithmetik.h"

#include "testbilder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace general_pixelarithmetik
{

// Works in 64 bits so that an expected value can be formed without overflow before it is limited;
// lo must not exceed hi.
long long Begrenzt(long long x, long long lo, long long hi)
{
    return std::min(std::max(x, lo), hi);
}


TEST(VerschobeneDifferenz, KeepsDifferencesAroundTheOffset)
{
    TestBild i1(2, 3, 1000);
    TestBild i2(2, 3, 1000);
    TestBild aus(2, 3);
    ASSERT_EQ(BildDifferenzVerschoben(8192, i1, i2, aus, 3), 0);
    EXPECT_EQ(aus(1, 2), 8192);
    i2(0, 0) = 10000;
    ASSERT_EQ(BildDifferenzVerschoben(8192, i1, i2, aus, 3), 0);
    // 8192 + 1000 - 10000 = -808, which is limited to 0.
    EXPECT_EQ(aus(0, 0), 0);
    // The last argument has to agree with the image width of 3.
    EXPECT_EQ(BildDifferenzVerschoben(8192, i1, i2, aus, 2), -1);
    TestBild i3(3, 3);
    EXPECT_EQ(BildDifferenzVerschoben(8192, i1, i3, aus, 3), -1);
}

TEST(VerschobeneDifferenz, TableFormEqualsThePlainFormForEveryInput)
{
    TestBild i1(16, 16);
    TestBild i2(16, 16);
    i1.Fuelle([](int r, int c) { return Muster(r, c, 1) * 4; });
    i2.Fuelle([](int r, int c) { return Muster(r, c, 2) * 4; });
    // These two pixels set the largest possible differences, +65535 and -65535, to reach both ends
    // of the table.
    i1(0, 0) = 65535;
    i2(0, 0) = 0;
    i1(0, 1) = 0;
    i2(0, 1) = 65535;
    for (int a : {0, 10, 1000, 8192})
    {
        TestBild aus(16, 16);
        ASSERT_EQ(BildDifferenzVerschobenLut(a, i1, i2, aus), 0);
        // The upper limit depends on the offset: 2a + 2, so a = 0 still allows the results 0 to 2.
        for (int r = 0; r < 16; ++r)
            for (int c = 0; c < 16; ++c)
                ASSERT_EQ(aus(r, c), Begrenzt(a + i1(r, c) - i2(r, c), 0, 2LL * a + 2)) << a << " " << r << "," << c;
    }
}

TEST(VerschobeneSumme, ReducesTheScaleAndFallsBackToThePlainSum)
{
    TestBild ein(1, 4);
    TestBild aus(1, 4);
    const int werte[4] = {0, 500, 1000, 16000};
    for (int c = 0; c < 4; ++c)
        ein(0, c) = static_cast<std::uint16_t>(werte[c]);
    // f = 256, s = 8: the scaled offset equals b, so O = clip(I + O - b, 0, M).
    for (int c = 0; c < 4; ++c)
        aus(0, c) = 2000;
    // The output is also an operand: it goes in as 2000 and comes out as the sum. At 16000 the sum
    // 17000 is cut to 16383.
    ASSERT_EQ(BildSummeVerschobenPlus(16383, 1000, ein, aus, 256, 8), 0);
    EXPECT_EQ(aus(0, 0), 1000);
    EXPECT_EQ(aus(0, 1), 1500);
    EXPECT_EQ(aus(0, 3), 16383);
    // Gain 0.5: O + ((I - b) x 128 >> 8), the shift rounding toward minus infinity.
    for (int c = 0; c < 4; ++c)
        aus(0, c) = 2000;
    // Since the call above overwrote the output, it was set back to 2000. For I = 0 the shift
    // turns -500.5 into -501, and for I = 1000 it turns -0.5 into -1, where truncation would give
    // 0.
    ASSERT_EQ(BildSummeVerschobenPlus(16383, 1001, ein, aus, 128, 8), 0);
    EXPECT_EQ(aus(0, 0), 2000 + ((0 - 1001) * 128 >> 8));
    EXPECT_EQ(aus(0, 2), 2000 - 1);
    TestBild andere(1, 5);
    EXPECT_EQ(BildSummeVerschobenPlus(16383, 0, ein, andere, 1, 0), -1);
}

TEST(VerschobeneSumme, TableFormEqualsThePlainForm)
{
    TestBild ein(12, 12);
    ein.Fuelle([](int r, int c) { return Muster(r, c, 3) * 4; });
    TestBild start(12, 12);
    start.Fuelle([](int r, int c) { return Muster(r, c, 4); });
    struct Fall
    {
        int m;
        int b;
        int f;
        int s;
    };
    // The gains f / 2^s run from about 0.3 through 0.75 and 1 to 65536, and the offsets include 0,
    // a negative one and one above the 8-bit limit of 255.
    const Fall faelle[] = {{16383, 1000, 256, 8}, {16383, 1001, 3 << 18, 20}, {65535, 200, 1 << 20, 4},
                           {16383, 0, 5000, 14},  {255, 30000, 77, 2},         {16383, -500, 3, 1}};
    for (const Fall& fall : faelle)
    {
        // Both forms add into their output, so each needs its own copy of the same start image.
        TestBild plain(start);
        TestBild lut(start);
        ASSERT_EQ(BildSummeVerschobenPlus(fall.m, fall.b, ein, plain, fall.f, fall.s), 0);
        ASSERT_EQ(BildSummeVerschobenPlusLut(fall.m, fall.b, ein, lut, fall.f, fall.s), 0);
        EXPECT_EQ(lut.Werte(), plain.Werte()) << fall.m << " " << fall.b << " " << fall.f << " " << fall.s;
    }
    TestBild plain(start);
    // Here the offset is added, so -100 lowers the sum; BildSummeVerschobenPlus subtracts its
    // offset.
    ASSERT_EQ(BildSummeVerschoben(16383, -100, ein, plain), 0);
    EXPECT_EQ(plain(3, 4), Begrenzt(ein(3, 4) + start(3, 4) - 100, 0, 16383));
}

TEST(Differenzbilder, EdgesWithoutPartnerTakeTheOffset)
{
    TestBild ein(3, 10);
    ein.Fuelle([](int r, int c) { return 100 * r + 10 * c; });
    TestBild aus(3, 10);
    // Each pixel is subtracted from its partner two columns to the right: 5000 + 120 - 100 = 5020.
    // Columns 8 and 9 have no partner.
    ASSERT_EQ(WaagerechteDifferenz(5000, 2, ein, aus), 0);
    EXPECT_EQ(aus(1, 0), 5020);
    EXPECT_EQ(aus(1, 8), 5000);
    EXPECT_EQ(aus(1, 9), 5000);
    // A negative shift looks to the left, so the pixels without partner are now columns 0 and 1.
    // At column 2 the value is 7 + 0 - 20 = -13.
    ASSERT_EQ(WaagerechteDifferenz(7, -2, ein, aus), 0);
    EXPECT_EQ(aus(0, 0), 7);
    EXPECT_EQ(aus(0, 1), 7);
    EXPECT_EQ(aus(0, 2), 0);  // clipped at 0
    EXPECT_EQ(WaagerechteDifferenz(0, 11, ein, aus), -1);
    ASSERT_EQ(SenkrechteDifferenz(5000, 1, ein, aus), 0);
    EXPECT_EQ(aus(0, 3), 5100);
    EXPECT_EQ(aus(2, 3), 5000);
    EXPECT_EQ(SenkrechteDifferenz(0, 4, ein, aus), -1);
    // The second difference needs a partner on both sides, so two columns at each end take the
    // offset.
    ASSERT_EQ(WaagerechteZweiteDifferenz(300, 2, ein, aus), 0);
    EXPECT_EQ(aus(0, 1), 300);
    EXPECT_EQ(aus(0, 8), 300);
    EXPECT_EQ(aus(2, 5), 300);  // a linear ramp has no second difference
    // With a distance of 6 in ten columns no pixel has both partners, since 2 x 6 exceeds 10; the
    // same holds below for 2 in three rows.
    EXPECT_EQ(WaagerechteZweiteDifferenz(0, 6, ein, aus), -1);
    ASSERT_EQ(SenkrechteZweiteDifferenz(10, 1, ein, aus), 0);
    EXPECT_EQ(aus(0, 0), 10);
    EXPECT_EQ(aus(1, 4), 10);
    EXPECT_EQ(SenkrechteZweiteDifferenz(0, 2, ein, aus), -1);
}

TEST(Kombinationen, WeightedMeansMasksProductsAndRatios)
{
    TestBild p(1, 3, 100);
    TestBild q(1, 3, 301);
    ASSERT_EQ(GewichteterMittelwertInErstes(0, 0, p, q), 0);
    // Both weights are 0, and the result is the rounded plain mean 201 instead of a division by
    // zero.
    EXPECT_EQ(p(0, 0), (100 + 1 + 301) / 2);
    TestBild p2(1, 3, 100);
    ASSERT_EQ(GewichteterMittelwertInZweites(3, -4, p2, q), 0);
    // The result equals the pixel of p2, so the negative weight leaves q without a share.
    EXPECT_EQ(q(0, 0), 100);

    TestBild r(1, 2, 1000);
    TestBild bildP(1, 2, 50);
    TestBild maske(1, 2);
    maske(0, 0) = 0;
    maske(0, 1) = 255;
    // The first argument is the mask value that stands for full weight: mask 255 keeps r, mask 0
    // takes the value of bildP.
    ASSERT_EQ(MaskeMischen(255, r, bildP, maske), 0);
    EXPECT_EQ(r(0, 0), 50);
    EXPECT_EQ(r(0, 1), 1000);
    EXPECT_EQ(MaskeMischen(0, r, bildP, maske), 1);
    EXPECT_EQ(MaskeMischenInZweites(0, r, bildP, maske), 1);
    EXPECT_EQ(MaskeQuadratMischen(0, maske, bildP), 1);
    EXPECT_EQ(MaskeQuadratMischenInZweites(0, maske, bildP), 1);
    // None of the four refused calls may have touched the images that they would have written to.
    EXPECT_EQ(r(0, 0), 50);
    EXPECT_EQ(bildP(0, 0), 50);
    TestBild falsch(1, 3);
    EXPECT_EQ(MaskeMischen(255, r, falsch, maske), 1);

    TestBild a(1, 2, 300);
    TestBild b(1, 2, 70);
    // The first argument is the divisor, so 0 is refused; with 7 the result is 300 * 70 / 7 =
    // 3000, written into the second image.
    EXPECT_EQ(ProduktI2(0, a, b), -1);
    EXPECT_EQ(b(0, 0), 70);
    ASSERT_EQ(ProduktI2(7, a, b), 0);
    EXPECT_EQ(b(0, 0), 3000);
    TestBild gross(1, 1, 65535);
    TestBild gross2(1, 1, 65535);
    ASSERT_EQ(ProduktI2(1, gross, gross2), 0);
    // The product is not limited: its low 16 bits are stored, which here is 1.
    EXPECT_EQ(gross2(0, 0), static_cast<std::uint16_t>(65535LL * 65535LL));

    TestBild i(1, 2);
    TestBild j(1, 2);
    i(0, 0) = 200;
    j(0, 0) = 400;
    i(0, 1) = 50;
    j(0, 1) = 400;
    // The ratio replaces the first image. In the second pixel 50 - 100 is negative while 400 - 100
    // is positive, and a negative ratio becomes 0.
    ASSERT_EQ(VerhaeltnisI2(10, 100, i, j), 0);
    EXPECT_EQ(i(0, 0), 30);  // (400 - 100) x 10 / (200 - 100)
    EXPECT_EQ(i(0, 1), 0);   // the differences have opposite signs
}

TEST(Kombinationen, RootNormalisationClampsItsTableIndex)
{
    TestBild i(1, 3);
    i(0, 0) = 0;
    i(0, 1) = 4;
    i(0, 2) = 1000;  // above n: looked up at n
    TestBild j(1, 3, 100);
    const int n = 16;
    // The factor is the square root of n over the pixel, in 1/256. Pixel 4 gives 2 and a result of
    // 200, pixel 1000 counts as 16 and gives 1, and pixel 0 gets the factor 4, as a pixel of 1
    // would.
    ASSERT_EQ(NormiereMitWurzelInZweites(n, i, 0, j), 0);
    EXPECT_EQ(j(0, 0), (100 * static_cast<int>(std::sqrt(16.0) * 256 + 0.5)) >> 8);
    EXPECT_EQ(j(0, 1), (100 * static_cast<int>(std::sqrt(4.0) * 256 + 0.5)) >> 8);
    EXPECT_EQ(j(0, 2), 100);
    TestBild gross(1, 1, 65535);
    TestBild null(1, 1, 0);
    // This form writes into the first image. The factor 4 gives 65535 * 1024, and shifted right by
    // 8 that is 262140, which does not fit 16 bits.
    ASSERT_EQ(NormiereMitWurzel(n, null, 0, gross), 0);
    EXPECT_EQ(null(0, 0), 65535);  // the product exceeds 0xFFFFFF
}

TEST(Kombinationen, DetailCoringRemovesNoiseAndBoostsDetail)
{
    TestBild ref(1, 3, 1024);
    TestBild aus(1, 3);
    aus(0, 0) = 1024 + 5;    // inside the threshold
    aus(0, 1) = 1024 + 300;  // detail beyond it
    aus(0, 2) = 0;
    // s = 4: index (1024 + 8) >> 4 = 64, t = trunc(4 x 8 + 2) = 34, T = 4 x 34 >> 2 = 34.
    ASSERT_EQ(DetailKernung(aus, ref, 16383, 4, 4, 1000, 1, 1), 0);
    // A detail of 5 lies below the threshold of 34, so the pixel becomes the reference value
    // itself.
    EXPECT_EQ(aus(0, 0), 1024);
    const int gekernt = 300 - 34;
    // The threshold is subtracted from the detail first, 300 - 34 = 266, then half of the rest is
    // added as boost: 1024 + 266 + 133 = 1423. The boost limit of 1000 is not reached.
    EXPECT_EQ(aus(0, 1), 1024 + gekernt + (gekernt >> 1));
    EXPECT_EQ(aus(0, 2), 0);
    // The noise table is one entry short for r = M: the lookup stays inside it.
    TestBild hell(1, 1, 16383);
    TestBild hellAus(1, 1, 16383);
    ASSERT_EQ(DetailKernung(hellAus, hell, 16383, 4, 4, 1000, 1, 1), 0);
    EXPECT_EQ(hellAus(0, 0), 16383);
    // In the centred form 8191, half of 16383, stands for no detail, so this pixel carries a
    // detail of +100.
    TestBild detail(1, 1, 8191 + 100);
    TestBild zentriert(1, 1, 1000);
    ASSERT_EQ(DetailKernungZentriert(zentriert, detail, 16383, 4, 4, 20, 0, 1), 0);
    EXPECT_EQ(zentriert(0, 0), 1000 + 20);  // boost limited to L
}

TEST(Punktoperationen, RangeAdaptationWithAndWithoutRounding)
{
    TestBild bild(1, 4);
    const int werte[4] = {1000, 8000, 16383, 500};
    for (int c = 0; c < 4; ++c)
        bild(0, c) = static_cast<std::uint16_t>(werte[c]);
    // The adaptation works in place, so the copy keeps the raw values for the three-plane form and
    // for the refused call.
    TestBild kopie(bild);
    ASSERT_EQ(DynamikAnpassungI2(1000, 16383, bild), 0);
    EXPECT_EQ(bild(0, 0), 0);
    EXPECT_EQ(bild(0, 1), 7455);
    // The plain form truncates and loses one step at the top of the range, while the three-plane
    // form below rounds and reaches 16383.
    EXPECT_EQ(bild(0, 2), 16382);
    EXPECT_EQ(bild(0, 3), 0);
    TestEbenen ebenen(1, 4);
    for (int k = 0; k < 3; ++k)
        for (int c = 0; c < 4; ++c)
            ebenen.ebene[k](0, c) = kopie(0, c);
    ASSERT_EQ(DynamikAnpassungC3I2(1000, 16383, ebenen.matrizen), 0);
    EXPECT_EQ(ebenen.ebene[2](0, 0), 0);
    EXPECT_EQ(ebenen.ebene[2](0, 2), 16383);
    // An empty range from 5 to 5 would mean a division by zero, so it is refused and the pixels
    // stay as they are.
    EXPECT_EQ(DynamikAnpassungI2(5, 5, kopie), 1);
    EXPECT_EQ(kopie(0, 1), 8000);
}

TEST(Punktoperationen, ShiftsConstantsAndFactors)
{
    TestBild bild(1, 3);
    bild(0, 0) = 1;
    bild(0, 1) = 2;
    bild(0, 2) = 0;
    ASSERT_EQ(KehrwertI2(1, 16, bild), 0);
    // 65536 / 1 does not fit 16 bits and wraps to 0, whereas 65536 / 2 is stored correctly.
    EXPECT_EQ(bild(0, 0), 0);
    EXPECT_EQ(bild(0, 1), 32768);
    EXPECT_EQ(bild(0, 2), 0);  // 1 << 16 stored as 16 bits

    TestBild s(1, 2, 3);
    // Shifting a 32-bit value by 32 is undefined in C++, so this count has to be refused before
    // any pixel is shifted.
    EXPECT_EQ(SchiebeLinks(32, s), 1);
    EXPECT_EQ(s(0, 0), 3);
    ASSERT_EQ(SchiebeLinks(15, s), 0);
    // 3 << 15 is 98304, and its low 16 bits are 32768: the plain shift wraps where the limited one
    // below stops at its maximum.
    EXPECT_EQ(s(0, 0), 32768);
    // The limited form does not accept a shift of 0.
    EXPECT_EQ(SchiebeLinksBegrenzt(0, 100, s), 1);
    TestBild t(1, 1, 300);
    ASSERT_EQ(SchiebeLinksBegrenzt(6, 16383, t), 0);
    EXPECT_EQ(t(0, 0), 16383);
    ASSERT_EQ(SchiebeRechts(2, t), 0);
    EXPECT_EQ(t(0, 0), 4095);

    TestBild m(1, 3);
    m(0, 0) = 3;
    m(0, 1) = 1000;
    m(0, 2) = 60000;
    ASSERT_EQ(MultipliziereI2(0.3f, m), 0);
    EXPECT_EQ(m(0, 0), 0);  // 0.9 is below 1
    EXPECT_EQ(m(0, 1), 300);
    EXPECT_EQ(m(0, 2), 18000);

    TestBild k(1, 2);
    k(0, 0) = 65500;
    k(0, 1) = 50;
    ASSERT_EQ(AddiereKonstante(100, k), 0);
    // 65500 + 100 wraps past 65536 to 64, as this form has no upper limit;
    // AddiereKonstanteBegrenzt below stops at 16383.
    EXPECT_EQ(k(0, 0), 64);
    ASSERT_EQ(AddiereKonstante(-150, k), 0);
    EXPECT_EQ(k(0, 1), 0);
    TestBild g(1, 1, 16300);
    ASSERT_EQ(AddiereKonstanteBegrenzt(100, 16383, g), 0);
    EXPECT_EQ(g(0, 0), 16383);
    TestEbenen e(1, 1, 50);
    ASSERT_EQ(AddiereKonstanteBegrenztC3(-100, 16383, e.matrizen), 0);
    EXPECT_EQ(e.ebene[1](0, 0), 0);
}

TEST(Geometrie, RotatesRowsAndColumnsWithNonNegativeRemainders)
{
    TestBild zeile(1, 3);
    zeile.Fuelle([](int, int c) { return c + 1; });
    // A positive count moves the pixels to the right, and what leaves the row comes in again on
    // the left.
    ASSERT_EQ(RotiereZeilen(1, zeile), 0);
    EXPECT_EQ(zeile.Werte(), (std::vector<std::uint16_t>{3, 1, 2}));
    ASSERT_EQ(RotiereZeilen(-1, zeile), 0);
    EXPECT_EQ(zeile.Werte(), (std::vector<std::uint16_t>{1, 2, 3}));
    // -4 modulo 3 has to count as 2. The C++ remainder is -1, so it needs a correction before it
    // can serve as an index.
    ASSERT_EQ(RotiereZeilen(-4, zeile), 0);
    EXPECT_EQ(zeile.Werte(), (std::vector<std::uint16_t>{2, 3, 1}));
    TestBild spalte(3, 1);
    spalte.Fuelle([](int r, int) { return r + 1; });
    ASSERT_EQ(RotiereSpalten(1, spalte), 0);
    EXPECT_EQ(spalte.Werte(), (std::vector<std::uint16_t>{3, 1, 2}));
    ASSERT_EQ(RotiereSpalten(-1, spalte), 0);
    EXPECT_EQ(spalte.Werte(), (std::vector<std::uint16_t>{1, 2, 3}));
}

TEST(Geometrie, ReplicatesPixelsAndClearsTheRest)
{
    TestBild ein(2, 2);
    ein.Fuelle([](int r, int c) { return 1 + r * 2 + c; });
    TestBild aus(5, 7, 9);
    // The factor 3 needs 6 x 6 pixels, so five rows are refused although seven columns would do.
    ASSERT_EQ(PixelVervielfachung(3, ein, aus), -1);
    TestBild gross(7, 7, 9);
    ASSERT_EQ(PixelVervielfachung(3, ein, gross), 0);
    EXPECT_EQ(gross(2, 2), 1);
    EXPECT_EQ(gross(3, 5), 4);
    // Row 6 and column 6 lie beyond the enlarged 6 x 6 area and are set to 0 instead of keeping
    // the prefilled 9.
    EXPECT_EQ(gross(6, 0), 0);
    EXPECT_EQ(gross(0, 6), 0);
}

TEST(Geometrie, DoublingWritesPairAndNeighbourMeans)
{
    // A single pixel has no neighbours to average with, so it is repeated in all four places.
    TestBild eins(1, 1, 7);
    TestBild vier(2, 2);
    ASSERT_EQ(eins.bild.BildVerdopplung(vier), 0);
    EXPECT_EQ(vier.Werte(), std::vector<std::uint16_t>(4, 7));
    // An output larger than twice the input is refused, while a smaller one is filled as far as it
    // goes, as shown further down.
    TestBild zuGross(3, 3, 5);
    EXPECT_EQ(eins.bild.BildVerdopplung(zuGross), -1);
    EXPECT_EQ(zuGross.Werte(), std::vector<std::uint16_t>(9, 5));

    TestBild ein(2, 2);
    ein(0, 0) = 0;
    ein(0, 1) = 40;
    ein(1, 0) = 80;
    ein(1, 1) = 121;
    TestBild aus(4, 4);
    ASSERT_EQ(ein.bild.BildVerdopplung(aus), 0);
    // Input pixels land on even rows and columns, and the places between them get truncated means
    // such as (40 + 121) >> 1 = 80. The last row and column have no further neighbour and repeat
    // the one before.
    const std::vector<std::uint16_t> erwartet = {0,  20, 40,  40,   //
                                                 40, 60, 80,  80,   // (0 + 40 + 80 + 121) >> 2 = 60
                                                 80, 100, 121, 121, //
                                                 80, 100, 121, 121};
    EXPECT_EQ(aus.Werte(), erwartet);
    TestBild diagonal(4, 4);
    ASSERT_EQ(ein.bild.BildVerdopplungDiagonal(diagonal), 0);
    // The diagonal form averages two opposite corners instead of all four pixels; at the right
    // edge it still falls back to the vertical mean of 40 and 121.
    EXPECT_EQ(diagonal(1, 1), (0 + 121) >> 1);
    EXPECT_EQ(diagonal(1, 3), 80);
    // A smaller output gets the top-left part of the full result.
    TestBild teil(3, 3, 999);
    ASSERT_EQ(ein.bild.BildVerdopplung(teil), 0);
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            EXPECT_EQ(teil(r, c), erwartet[static_cast<std::size_t>(r * 4 + c)]);
}

TEST(Geometrie, DoublingIntoInterleavedColour)
{
    TestEbenen ebenen(1, 2);
    ebenen.ebene[0](0, 0) = 400;
    ebenen.ebene[0](0, 1) = 800;
    ebenen.ebene[2](0, 1) = 1020;
    TestFarbbild aus(2, 4, 0);
    // The second argument is a right shift to 8 bits: 400 becomes 100, the mean of 400 and 800
    // becomes 600 >> 2 = 150, and 1020 just reaches 255. The last index of the output selects the
    // plane.
    ASSERT_EQ(ebenen.matrizen.BildVerdopplungC3I1(aus.bild, 2), 0);
    EXPECT_EQ(aus(0, 0, 0), 100);
    EXPECT_EQ(aus(0, 1, 0), 150);
    EXPECT_EQ(aus(1, 2, 0), 200);
    EXPECT_EQ(aus(1, 3, 2), 255);
    EXPECT_EQ(aus(1, 3, 1), 0);
    TestFarbbild zuGross(3, 4);
    EXPECT_EQ(ebenen.matrizen.BildVerdopplungC3I1(zuGross.bild, 2), -1);
}

} // namespace general_pixelarithmetik
