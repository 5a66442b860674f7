/*
 * Checks how Arbeitsbilder sizes, reuses and frees its work images and how it sets the region that
 * goes with them. The tests observe allocations through the counters of the arbeitsspeicher module
 * and make chosen requests fail. Those counters and the failure switch are shared by all tests in
 * the process, so a test resets the counters before counting and turns the failure off again.
 */
#include "core/arbeitsspeicher.h"
#include "interpolation/arbeitsbilder.h"

#include <gtest/gtest.h>

#include <string>

namespace interpolation_arbeitsbilder {

// An odd first row flips bit 2 of the offset, an odd first column bit 1. Row 5, column 5 and
// offset 0 give 3; row 4, column 3 and offset 3 give 2.
struct Phase {
    int zeile, spalte, offset, erwartet;
};

class ArbeitsbereichPhase : public ::testing::TestWithParam<Phase> {};

TEST_P(ArbeitsbereichPhase, OddFirstRowAndColumnFlipTheirBits)
{
    const Phase& p = GetParam();
    Arbeitsbilder a;
    CBereich_Offset quelle;
    quelle.SetMitOffset(p.spalte, p.zeile, p.spalte + 9, p.zeile + 7, p.offset);
    // Rows come before columns here, while the PasseArbeitsebenenAn calls in this file pass
    // columns first.
    ASSERT_EQ(a.ErzeugeArbeitsebenen(&quelle, 8, 10), 0);
    EXPECT_EQ(a.bereich.offset, p.erwartet);
    EXPECT_EQ(a.bereich.firstRow, 0);
    EXPECT_EQ(a.bereich.firstColumn, 0);
    EXPECT_EQ(a.bereich.lastRow, 7);
    EXPECT_EQ(a.bereich.lastColumn, 9);
    for (const I2Matrix& e : a.ebenen) {
        EXPECT_EQ(e.rows, 8);
        EXPECT_EQ(e.columns, 10);
        EXPECT_NE(e.pixels, nullptr);
    }
    a.LoescheArbeitsebenen();
    EXPECT_EQ(a.ebenen[2].pixels, nullptr);
}

INSTANTIATE_TEST_SUITE_P(Regionen, ArbeitsbereichPhase,
    ::testing::Values(Phase{3, 0, 1, 3}, Phase{2, 1, 1, 0}, Phase{0, 0, 2, 2}, Phase{5, 5, 0, 3},
                      Phase{4, 3, 3, 2}),
    [](const ::testing::TestParamInfo<Phase>& info) {
        return "Zeile" + std::to_string(info.param.zeile) + "Spalte" + std::to_string(info.param.spalte) +
               "Offset" + std::to_string(info.param.offset);
    });

TEST(Arbeitsbilder, EqualSizesAllocateOnceAndEverySizingResetsTheRegion)
{
    Arbeitsbilder a;
    CBereich bereich;
    bereich.Set(4, 6, 13, 10); // 10 columns, 5 rows
    ArbeitsspeicherZaehlerZuruecksetzen();
    ASSERT_EQ(a.PasseArbeitsebenenAnBereich(&bereich), 0);
    ASSERT_EQ(a.PasseArbeitsebenenAn(10, 5), 0);
    // Three planes from the first call; the second asks for the same size and allocates nothing.
    EXPECT_EQ(ArbeitsspeicherAnforderungen(), 3);
    ASSERT_EQ(a.PasseArbeitsebeneI1AnBereich(&bereich), 0);
    ASSERT_EQ(a.PasseArbeitsbildC3I1An(10, 5), 0);
    ASSERT_EQ(a.PasseArbeitsbildC3I1AnBereich(&bereich), 0);
    ASSERT_EQ(a.PasseArbeitsebene2AnBereich(&bereich), 0);
    // Only the 8-bit plane and the RGB image are new. The second RGB call and the one for plane 2
    // find their size already there.
    EXPECT_EQ(ArbeitsspeicherAnforderungen(), 5);
    // 50 pixels each: 300 bytes for three 16-bit planes, 50 for the 8-bit plane and 150 for RGB.
    EXPECT_EQ(ArbeitsspeicherBytes(), 3 * 50 * 2 + 50 + 150);

    // Sizing resets the bounds of the region but must keep this offset.
    a.bereich.offset = 2;
    ASSERT_EQ(a.PasseArbeitsebene2An(7, 3), 0);
    EXPECT_EQ(a.ebenen[1].rows, 3);
    EXPECT_EQ(a.ebenen[1].columns, 7);
    EXPECT_EQ(a.ebenen[0].columns, 10);
    EXPECT_EQ(a.bereich.lastRow, 2);
    EXPECT_EQ(a.bereich.lastColumn, 6);
    EXPECT_EQ(a.bereich.offset, 2);

    EXPECT_EQ(a.GibArbeitsebenenFrei(), 0);
    for (const I2Matrix& e : a.ebenen) {
        EXPECT_EQ(e.rows + e.columns, 0);
        EXPECT_EQ(e.pixels, nullptr);
    }
    EXPECT_EQ(a.ebeneI1.rows + a.ebeneI1.columns, 0);
    EXPECT_EQ(a.ebeneI1.pixels, nullptr);
    EXPECT_EQ(a.bildC3I1.rows + a.bildC3I1.columns + a.bildC3I1.format + a.bildC3I1.alphaState, 0);
    EXPECT_EQ(a.bildC3I1.pixels, nullptr);
}

TEST(Arbeitsbilder, FailedAllocationEmptiesThatPlaneAndKeepsTheOthers)
{
    Arbeitsbilder a;
    ASSERT_EQ(a.PasseArbeitsebenenAn(6, 4), 0);
    ASSERT_EQ(a.PasseArbeitsebeneI1An(6, 4), 0);
    // Marker value: a failed sizing must leave the region alone, so 99 has to survive.
    a.bereich.lastRow = 99;
    // The second request from here fails: plane 0 already has its new width 8, plane 1 ends up
    // empty and plane 2 isn't reached, so it keeps width 6.
    ArbeitsspeicherFehlschlagAb(2);
    const int ergebnis = a.PasseArbeitsebenenAn(8, 4);
    // Switched off before the checks, so that later allocations work again.
    ArbeitsspeicherFehlschlagAb(0);
    EXPECT_EQ(ergebnis, 2);
    EXPECT_EQ(a.bereich.lastRow, 99);
    EXPECT_EQ(a.ebenen[0].columns, 8);
    EXPECT_NE(a.ebenen[0].pixels, nullptr);
    EXPECT_EQ(a.ebenen[1].rows + a.ebenen[1].columns, 0);
    EXPECT_EQ(a.ebenen[1].pixels, nullptr);
    EXPECT_EQ(a.ebenen[2].columns, 6);
    EXPECT_NE(a.ebenen[2].pixels, nullptr);
    EXPECT_EQ(a.ebeneI1.columns, 6);
    EXPECT_NE(a.ebeneI1.pixels, nullptr);
    // The next sizing allocates the empty planes again.
    EXPECT_EQ(a.PasseArbeitsebenenAn(8, 4), 0);
    EXPECT_NE(a.ebenen[2].pixels, nullptr);

    ArbeitsspeicherFehlschlagAb(1);
    EXPECT_EQ(a.ErzeugeArbeitsebenen(nullptr, 3, 3), 2);
    ArbeitsspeicherFehlschlagAb(0);
    EXPECT_EQ(a.ebenen[0].pixels, nullptr);
}

} // namespace
