// Working references, own buffers and run counters of the entry points.
#include "developmentfacade/arbeitsreferenzen.h"
#include "developmentfacade/bildentwicklunginterface1.h"

#include <gtest/gtest.h>

#include <climits>

namespace developmentfacade_laufzaehler {

// Using-declarations make these members reachable from the tests. Nothing is overridden, so the
// counters, references and buffers behave exactly as in the base class.
struct OffeneFassade : BildEntwicklungInterface1
{
    using BildEntwicklungInterface1::eigenePuffer;
    using BildEntwicklungInterface1::laufzaehlerA;
    using BildEntwicklungInterface1::referenzen;
    using BildEntwicklungInterface1::ZaehleLaufWeiter;
};

// Reads the three values of parameter 9001, so werte needs room for three ints. It returns void
// because ASSERT_EQ requires that; a failed assertion leaves only this helper, and the calling
// test goes on.
void LeseLaufzaehler(BildEntwicklungInterface1& f, int* werte)
{
    ASSERT_EQ(f.HoleParameter(9001, werte, nullptr), 0);
}

TEST(Laufzaehler, FreshFacadeReadsZeroMinusTwoZero)
{
    OffeneFassade f;
    // The 7s make sure the zeros expected below were written by the query.
    int werte[3] = {7, 7, 7};
    LeseLaufzaehler(f, werte);
    EXPECT_EQ(werte[0], 0);
    EXPECT_EQ(werte[1], -2);
    EXPECT_EQ(werte[2], 0);
}

TEST(Laufzaehler, ResetZeroesBothCountersAndMarksTheLlidaForRestart)
{
    OffeneFassade f;
    // A value other than 0 is needed here, otherwise the last check would also pass if the reset
    // left this counter alone.
    f.laufzaehlerA = 99;
    EXPECT_EQ(f.SetzeLaufzaehlerZurueck(), 0);
    int werte[3];
    LeseLaufzaehler(f, werte);
    EXPECT_EQ(werte[0], 0);
    EXPECT_EQ(werte[1], -2);
    // This is the one value that tells a reset facade from a fresh one, which reads 0 here.
    EXPECT_EQ(werte[2], -1);
    EXPECT_EQ(f.laufzaehlerA, 0);
}

TEST(Laufzaehler, AdvancesModuloAMillion)
{
    struct Fall
    {
        int vorher, nachher;
    };
    // The counter is changed in place. 998 goes to 999 and on without wrapping, while 999999 + 1
    // gives 0, so the values stay within 0 to 999999.
    for (Fall fall : {Fall{0, 1}, Fall{998, 999}, Fall{999998, 999999}, Fall{999999, 0}}) {
        int z = fall.vorher;
        OffeneFassade::ZaehleLaufWeiter(z);
        EXPECT_EQ(z, fall.nachher) << fall.vorher;
    }
    int z = 0;
    // A full cycle of one million steps ends where it began, which a skipped or repeated value on
    // the way would upset.
    for (int i = 0; i < 1000000; ++i)
        OffeneFassade::ZaehleLaufWeiter(z);
    EXPECT_EQ(z, 0);
}

TEST(Arbeitsreferenzen, ExchangeSwapsCurrentAndSpareAndClearingEmptiesAllKinds)
{
    OffeneFassade f;
    I2Matrix a, b, z;
    C3I1Matrix aus;
    // The order is input, current, spare, zoom target. Input and current start on the same matrix,
    // as when no stage has run yet.
    f.referenzen.bm16 = {&a, &a, &b, &z};
    f.referenzen.rgb8.eingabe = &aus;
    f.referenzen.bm16.Tausche();
    EXPECT_EQ(f.referenzen.bm16.aktuell, &b);
    EXPECT_EQ(f.referenzen.bm16.zweit, &a);
    EXPECT_EQ(f.referenzen.bm16.zoomZiel, &z);
    // Clearing only sets the pointers to null. The matrices are locals of this test, so the
    // references must not free them.
    f.referenzen.Loesche();
    EXPECT_EQ(f.referenzen.bm16.eingabe, nullptr);
    EXPECT_EQ(f.referenzen.bm16.aktuell, nullptr);
    EXPECT_EQ(f.referenzen.bm16.zweit, nullptr);
    EXPECT_EQ(f.referenzen.bm16.zoomZiel, nullptr);
    // This kind was set above, while the 8-bit mosaic and 16-bit RGB kinds never were; all of them
    // must read null afterwards.
    EXPECT_EQ(f.referenzen.rgb8.eingabe, nullptr);
    EXPECT_EQ(f.referenzen.bm8.aktuell, nullptr);
    EXPECT_EQ(f.referenzen.rgb16.zweit, nullptr);
}

TEST(EigenePuffer, ReallocateOnlyWhenTheSizeChanges)
{
    OffeneFassade f;
    EigenePuffer& p = f.eigenePuffer;
    ASSERT_EQ(Bereitstellen(p.bayerZweitbild, 4, 6), 0);
    ASSERT_EQ(Bereitstellen(p.bayer8Zweitbild, 4, 6), 0);
    ASSERT_EQ(Bereitstellen(p.rgb8Zweitbild, 4, 6, 0, 0), 0);
    // 4 * 6 = 24 elements, so index 23 is the last one. The mark shows later that the contents
    // survived along with the address.
    p.bayerZweitbild.pixels[23] = 5;
    p.bayer8Zweitbild.pixels[23] = 5;
    const std::uint16_t* bayer = p.bayerZweitbild.pixels;
    const std::uint8_t* bayer8 = p.bayer8Zweitbild.pixels;
    const std::uint8_t* rgb8 = p.rgb8Zweitbild.pixels;
    EXPECT_EQ(Bereitstellen(p.bayerZweitbild, 4, 6), 0);
    EXPECT_EQ(Bereitstellen(p.bayer8Zweitbild, 4, 6), 0);
    // Only the format differs, 0 against 11. The pixel memory stays and the new format is just
    // noted in the header, so callers must not take a format change for fresh memory.
    EXPECT_EQ(Bereitstellen(p.rgb8Zweitbild, 4, 6, 0, 11), 0);
    EXPECT_EQ(p.bayerZweitbild.pixels, bayer);
    EXPECT_EQ(p.bayerZweitbild.pixels[23], 5);
    EXPECT_EQ(p.bayer8Zweitbild.pixels, bayer8);
    EXPECT_EQ(p.bayer8Zweitbild.pixels[23], 5);
    EXPECT_EQ(p.rgb8Zweitbild.pixels, rgb8);
    EXPECT_EQ(p.rgb8Zweitbild.format, 11);

    // The alpha flag changes the 8-bit RGB layout, so it reallocates.
    EXPECT_EQ(Bereitstellen(p.rgb8Zweitbild, 4, 6, 1, 0), 0);
    EXPECT_EQ(p.rgb8Zweitbild.alphaState, 1);
    // 6 by 4 needs the same 24 elements as 4 by 6, yet the shape must be updated, so comparing
    // only the element count would not be enough.
    EXPECT_EQ(Bereitstellen(p.bayerZweitbild, 6, 4), 0);
    EXPECT_EQ(p.bayerZweitbild.rows, 6);
    EXPECT_EQ(p.bayerZweitbild.columns, 4);
    C3I2Matrizen rgb;
    EXPECT_EQ(Bereitstellen(rgb, 2, 8), 0);
    EXPECT_EQ(rgb.planeColumns, 8);
    // The matrix is a local of this test and not one of the facade's buffers, so it is released
    // here by hand.
    rgb.Clear();
}

TEST(EigenePuffer, AFailedAllocationAnswers6AndLeavesAnEmptyBuffer)
{
    OffeneFassade f;
    EigenePuffer& p = f.eigenePuffer;
    ASSERT_EQ(Bereitstellen(p.bayerArbeitsbild, 4, 4), 0);
    // INT_MAX * 4 does not fit in an int, so the size has to be checked before it is used. The 4
    // by 4 buffer from the line above is given up as well: pixels are null and rows 0 afterwards.
    EXPECT_EQ(Bereitstellen(p.bayerArbeitsbild, INT_MAX, 4), 6);
    EXPECT_EQ(p.bayerArbeitsbild.pixels, nullptr);
    EXPECT_EQ(p.bayerArbeitsbild.rows, 0);
    // A negative row count takes the same path as an oversized one, answer 6 and a null pointer.
    EXPECT_EQ(Bereitstellen(p.bayer8Zweitbild, -1, 4), 6);
    EXPECT_EQ(p.bayer8Zweitbild.pixels, nullptr);
    EXPECT_EQ(Bereitstellen(p.rgb8Zweitbild, INT_MAX, 2, 0, 0), 6);
    EXPECT_EQ(p.rgb8Zweitbild.pixels, nullptr);
    C3I2Matrizen rgb;
    EXPECT_EQ(Bereitstellen(rgb, INT_MAX, 2), 6);
    // For the three-plane image the empty state shows in the plane pointers, so a caller can test
    // those after an error.
    EXPECT_EQ(rgb.planes[0], nullptr);
    // A later size that fits allocates again.
    EXPECT_EQ(Bereitstellen(p.bayerArbeitsbild, 2, 2), 0);
    EXPECT_NE(p.bayerArbeitsbild.pixels, nullptr);
}

}  // namespace
