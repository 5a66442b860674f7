/*
 * Checks the facade's image and vector routines on tiny pictures built from a formula in row and
 * column, so an expected value shows which pixels were read. Output buffers belong to the test and
 * are often preset to -1, which tells unwritten places from results. Depending on the routine, the
 * return value is a number of values or a status: 0 means that nothing was delivered in the first
 * case and success in the second.
 */
#include "vektormatrixalgorithmeninterface1.h"

#include "core/cbereich_offset.h"
#include "core/i2matrix.h"
#include "filters/bildinfo.h"

#include "testbild.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

TEST(VektorFacade, VersionAndNoParameters)
{
    VektorMatrixAlgorithmenInterface1 facade;
    int v = 0, u = 0, r = 0;
    facade.HoleVersion(&v, &u, &r);
    EXPECT_EQ(std::vector<int>({v, u, r}), std::vector<int>({1, 1, 2}));
    // Preset to -1 so that the sum below is 0 only if both counts were written.
    int ints = -1, doubles = -1;
    EXPECT_EQ(facade.PrmGroesse(1, &ints, &doubles), 0);
    EXPECT_EQ(ints + doubles, 0);
    EXPECT_NE(facade.HoleTimeTable(), nullptr);
}

TEST(VektorFacade, ExtractionHonoursTheCapacityAndTheImage)
{
    // A pixel value spells its position: 23 is row 2, column 3.
    Bild bild(4, 6, [](int r, int c) { return 10 * r + c; });
    VektorMatrixAlgorithmenInterface1 facade;
    std::vector<int> pos(6, -1), werte(6, -1);
    EXPECT_EQ(facade.ZeileUngeradeWerte(&bild.matrix, 2, 3, pos.data(), werte.data()), 3);
    EXPECT_EQ(std::vector<int>(pos.begin(), pos.begin() + 3), (std::vector<int>{1, 3, 5}));
    EXPECT_EQ(std::vector<int>(werte.begin(), werte.begin() + 3), (std::vector<int>{21, 23, 25}));
    // Column 5 on the even rows 0 and 2; a capacity of 2 is just enough for an image of four rows.
    EXPECT_EQ(facade.SpalteGeradeWerte(&bild.matrix, 5, 2, pos.data(), werte.data()), 2);
    EXPECT_EQ(std::vector<int>(werte.begin(), werte.begin() + 2), (std::vector<int>{5, 25}));
    // Too little room gives no values at all, not a shortened row.
    EXPECT_EQ(facade.ZeileWerte(&bild.matrix, 0, 5, pos.data(), werte.data()), 0) << "capacity 5 < 6";
    EXPECT_EQ(facade.SpalteWerte(&bild.matrix, 6, 6, pos.data(), werte.data()), 0) << "column outside";
    I2Matrix leer;
    EXPECT_EQ(facade.ZeileWerte(&leer, 0, 6, pos.data(), werte.data()), 0);

    std::vector<int> gerade(3), ungerade(3);
    ASSERT_EQ(facade.ZeileTrennen(&bild.matrix, 1, 3, gerade.data(), ungerade.data()), 3);
    EXPECT_EQ(gerade, (std::vector<int>{10, 12, 14}));
    EXPECT_EQ(ungerade, (std::vector<int>{11, 13, 15}));
    // The odd values are passed in the place of the even ones, so row 3 must come back with each
    // pair swapped, 11 before 10.
    EXPECT_EQ(facade.ZeileZusammenfuegen(&bild.matrix, 3, 3, ungerade.data(), gerade.data()), 3);
    EXPECT_EQ(facade.ZeileWerte(&bild.matrix, 3, 6, pos.data(), werte.data()), 6);
    EXPECT_EQ(werte, (std::vector<int>{11, 10, 13, 12, 15, 14}));
}

// Bit 0 of bayer swaps the column phases and bit 1 the row phases; an odd ersteSpalte swaps the
// columns too. Output pair k, counted from 0, thus holds phase k ^ bayer ^ (ersteSpalte & 1): flag
// 1 read from column 1 cancels out to 0, 1, 2, 3.
struct BayerCase
{
    int bayer;
    int ersteSpalte;
    std::vector<int> phasen; // which phase (A 0, B 1, C 2, D 3) lands in output pairs 1 to 4
};

class RowPairMeans : public ::testing::TestWithParam<BayerCase>
{
};

TEST_P(RowPairMeans, PhasesAreOrderedByTheBayerFlags)
{
    // Each 2x2 phase has its own level: A 100, B 200, C 300, D 400.
    Bild bild(4, 8, [](int r, int c) { return 100 * (1 + (c & 1) + 2 * (r & 1)); });
    VektorMatrixAlgorithmenInterface1 facade;
    std::vector<int> z[4], m[4];
    int* zeilen[4];
    int* mittel[4];
    for (int p = 0; p < 4; ++p) {
        z[p].assign(2, -1);
        m[p].assign(2, -1);
        zeilen[p] = z[p].data();
        mittel[p] = m[p].data();
    }
    int anzahl = -1;
    const int von = GetParam().ersteSpalte;
    EXPECT_EQ(facade.ZeilenMittelwerteBayer(GetParam().bayer, &bild.matrix, von, 6, 9, zeilen, mittel, &anzahl), 2);
    EXPECT_EQ(anzahl, 2);
    for (int k = 0; k < 4; ++k) {
        // Phase A is the first column's own phase.
        const int phase = GetParam().phasen[size_t(k)];
        // Phases count from the first column read, levels from column 0 of the image, so an odd
        // start flips the column bit. Phase 1 read from column 1 gives 100 * (1 + 0 + 0) = 100.
        const int level = 100 * (1 + ((phase & 1) ^ (von & 1)) + 2 * (phase >> 1));
        EXPECT_EQ(m[k][1], level) << "pair " << k + 1;
        // Entry 1 is the second row pair, rows 2 and 3; phases 0 and 1 lie in its first row,
        // phases 2 and 3 in its second.
        EXPECT_EQ(z[k][1], 2 + phase / 2) << "pair " << k + 1;
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, RowPairMeans,
                         ::testing::Values(BayerCase{0, 0, {0, 1, 2, 3}}, BayerCase{1, 0, {1, 0, 3, 2}},
                                           BayerCase{0, 1, {1, 0, 3, 2}}, BayerCase{2, 0, {2, 3, 0, 1}},
                                           BayerCase{3, 0, {3, 2, 1, 0}}, BayerCase{1, 1, {0, 1, 2, 3}}),
                         [](const auto& info) {
                             return "Flags" + std::to_string(info.param.bayer) + "Column" +
                                    std::to_string(info.param.ersteSpalte);
                         });

TEST(VektorFacade, ColumnPairMeansAndRowStatistics)
{
    // The added r makes a mean show which rows went into it.
    Bild bild(6, 4, [](int r, int c) { return 100 * (1 + (c & 1) + 2 * (r & 1)) + r; });
    VektorMatrixAlgorithmenInterface1 facade;
    std::vector<int> s[4], m[4];
    int* spalten[4];
    int* mittel[4];
    for (int p = 0; p < 4; ++p) {
        s[p].assign(2, -1);
        m[p].assign(2, -1);
        spalten[p] = s[p].data();
        mittel[p] = m[p].data();
    }
    int anzahl = 0;
    ASSERT_EQ(facade.SpaltenMittelwerte(&bild.matrix, 0, 4, 99, spalten, mittel, &anzahl), 2);
    // Rows 0, 2, 4 (mean offset 2) and 1, 3, 5 (mean offset 3).
    EXPECT_EQ((std::vector<int>{m[0][1], m[1][1], m[2][1], m[3][1]}), (std::vector<int>{102, 202, 303, 403}));
    // Entry 1 is the second column pair, so the outputs alternate between columns 2 and 3.
    EXPECT_EQ((std::vector<int>{s[0][1], s[1][1], s[2][1], s[3][1]}), (std::vector<int>{2, 3, 2, 3}));

    std::vector<int> z[8];
    std::vector<float> w[8];
    int* zeilen[8];
    float* werte[8];
    for (int k = 0; k < 8; ++k) {
        z[k].assign(3, -1);
        w[k].assign(3, -1);
        zeilen[k] = z[k].data();
        werte[k] = w[k].data();
    }
    // A capacity of 3 rows from row 1: pairs (1, 2) and (3, 4).
    ASSERT_EQ(facade.ZeilenStatistik(&bild.matrix, 0, 3, 1, 5, 3, zeilen, werte, &anzahl), 2);
    // Entry 1 is the row pair (3, 4), whose second row is 4.
    EXPECT_EQ(z[4][1], 4);
    // Row 3, even columns: 100 * (1 + 0 + 2) + 3 = 303.
    EXPECT_FLOAT_EQ(w[0][1], 303.0f);
    // The spread is 0 because these pixels are equal within a row.
    EXPECT_FLOAT_EQ(w[1][1], 0.0f);
    EXPECT_FLOAT_EQ(w[2][1], 403.0f);
    // Row 4, odd columns: 100 * (1 + 1 + 0) + 4 = 204.
    EXPECT_FLOAT_EQ(w[6][1], 204.0f);
}

TEST(VektorFacade, LineContrastHasOneValuePerStep)
{
    // A bright disc on a dark ground: contrast appears where the circles cross its edge.
    Bild bild(40, 40, [](int r, int c) { return (r - 20) * (r - 20) + (c - 20) * (c - 20) < 25 ? 900 : 100; });
    VektorMatrixAlgorithmenInterface1 facade;
    std::vector<int> schritte(20, -1), kontraste(20, -1);
    int anzahl = 0;
    // From 18 to 28 there are ten steps, so ten of the twenty places are filled, numbered from 1.
    EXPECT_EQ(facade.LinienKontrast(&bild.matrix, 18, 18, 28, 28, 20, schritte.data(), kontraste.data(), &anzahl), 10);
    EXPECT_EQ(anzahl, 10);
    for (int h = 1; h <= 10; ++h)
        EXPECT_EQ(schritte[size_t(h - 1)], h);
    EXPECT_EQ(kontraste[0], 0) << "the first circle lies inside the disc";
    // The difference of the two levels times 1000 over their sum, 900 + 100, which gives 800.
    EXPECT_EQ(kontraste[3], (900 - 100) * 1000 / 1000);
    // A line without length has no steps, and room for nine entries in the next call is one short
    // of ten; both give 0.
    EXPECT_EQ(facade.LinienKontrast(&bild.matrix, 18, 18, 18, 18, 20, schritte.data(), kontraste.data(), &anzahl), 0);
    EXPECT_EQ(facade.LinienKontrast(&bild.matrix, 18, 18, 28, 28, 9, schritte.data(), kontraste.data(), &anzahl), 0);
}

TEST(VektorFacade, CircleSamplesStartAtThePoint)
{
    // 1015 is row 10, column 15, so a sample's value tells where it was taken.
    Bild bild(21, 21, [](int r, int c) { return 100 * r + c; });
    VektorMatrixAlgorithmenInterface1 facade;
    std::vector<int> winkel(8), werte(8);
    int anzahl = 0;
    // Radius 5 to the right of the centre, four samples a quarter turn apart.
    ASSERT_EQ(facade.KreisWerte(&bild.matrix, 10, 10, 10, 15, 8, winkel.data(), werte.data(), 4, 1.0, &anzahl), 4);
    // The samples run from the right over the top and the left to the bottom: (10, 15), (5, 10),
    // (10, 5), (15, 10).
    EXPECT_EQ(std::vector<int>(werte.begin(), werte.begin() + 4), (std::vector<int>{1015, 510, 1005, 1510}));
    // Angles are in thousandths of a radian: a quarter turn is 1570.8, cut to 1570.
    EXPECT_EQ(winkel[1], 1570);
    // Four samples do not fit a capacity of 3, so none are delivered.
    EXPECT_EQ(facade.KreisWerte(&bild.matrix, 10, 10, 10, 15, 3, winkel.data(), werte.data(), 4, 1.0, &anzahl), 0);
    // Outside the image: -1.
    ASSERT_EQ(facade.KreisWerte(&bild.matrix, 2, 2, 2, 12, 8, winkel.data(), werte.data(), 4, 2.0, &anzahl), 2);
    // With 2.0 in place of 1.0 the two samples lie half a turn apart. The second would be at
    // column 2 - 10 = -8.
    EXPECT_EQ(werte[1], -1);
}

TEST(VektorFacade, HistogramsCountTheOverflowInTheLastBin)
{
    Bild bild(4, 4, [](int r, int c) { return r * 4 + c; });
    VektorMatrixAlgorithmenInterface1 facade;
    CBereich_Offset bereich;
    bereich.Set(1, 0, 9, 3); // columns 1 to 9 (clamped to 3), rows 0 to 3
    // Values 1-3, 5-7, 9-11, 13-15; 11 and above land in bin 10.
    std::vector<int> h(11, -1);
    // h has 11 places because the bins run from 0 to 10 inclusive. Bin 10 collects 10, 11, 13, 14
    // and 15, hence the 5.
    EXPECT_EQ(facade.Histogramm(&bereich, 10, &bild.matrix, h.data(), 0), 0);
    EXPECT_EQ(h, (std::vector<int>{0, 1, 1, 1, 0, 1, 1, 1, 0, 1, 5}));
    std::vector<int> phase[4];
    int* phasen[4];
    for (int p = 0; p < 4; ++p) {
        phase[p].assign(16, -1);
        phasen[p] = phase[p].data();
    }
    bereich.offset = 1;
    EXPECT_EQ(facade.PhasenHistogramme(&bereich, 15, &bild.matrix, phasen, 0), 0);
    // With the column phase flipped, column 1 of row 0 is phase A.
    EXPECT_EQ(phase[0][1], 1);
    EXPECT_EQ(phase[1][2], 1);
    // Value 5 is row 1, column 1; the flip puts it in phase C instead of D.
    EXPECT_EQ(phase[2][5], 1);
    // Value 0 sits in column 0, outside the area. Reading 0 and not the preset -1 shows that the
    // bins are cleared first.
    EXPECT_EQ(phase[0][0], 0);
}

TEST(VektorFacade, LeastSquaresLine)
{
    VektorMatrixAlgorithmenInterface1 facade;
    const int x[3] = {1, 2, 3};
    const int y[3] = {2, 4, 6};
    // The points lie on y = 2x, so a free line and one forced through the origin must agree.
    for (int durchUrsprung : {0, 1}) {
        double a = -1, b = -1;
        EXPECT_EQ(facade.Ausgleichsgerade(3, x, y, &a, &b, durchUrsprung), 0);
        EXPECT_DOUBLE_EQ(a, 2.0);
        EXPECT_DOUBLE_EQ(b, 0.0);
    }
    // Equal x values leave the slope undefined; the call still returns 0 and sets both results to
    // 0.
    const int gleich[3] = {4, 4, 4};
    double a = -1, b = -1;
    EXPECT_EQ(facade.Ausgleichsgerade(3, gleich, y, &a, &b, 0), 0);
    EXPECT_EQ(a, 0.0);
    EXPECT_EQ(b, 0.0);
}

TEST(VektorFacade, StatisticsRecordTheFirstExtremes)
{
    VektorMatrixAlgorithmenInterface1 facade;
    const int werte[3] = {3, 1, 3};
    CBildInfo info;
    EXPECT_EQ(facade.Statistik(3, werte, &info), 0);
    EXPECT_EQ(info.anzahl, 3);
    EXPECT_DOUBLE_EQ(info.mittelwert, 7.0 / 3.0);
    // Divides by n - 1: the squared deviations sum to 8/3, half of that is 4/3, and its root is
    // 1.1547.
    EXPECT_NEAR(info.standardabweichung, 1.1547005383792515, 1e-12);
    EXPECT_EQ(info.minimum, 1);
    EXPECT_EQ(info.minimumSpalte, 1);
    EXPECT_EQ(info.maximum, 3);
    // The value 3 occurs at places 0 and 2; the first one is kept.
    EXPECT_EQ(info.maximumSpalte, 0);
    EXPECT_EQ(info.maximumZeile, 0);
}

TEST(VektorFacade, ArithmeticOperations)
{
    VektorMatrixAlgorithmenInterface1 facade;
    std::vector<int> v{1, 2, 3};
    EXPECT_EQ(facade.Rotiere(1, 3, v.data()), 0);
    EXPECT_EQ(v, (std::vector<int>{3, 1, 2}));
    // Five places on three values act as 5 mod 3 = 2, which brings back the starting order.
    EXPECT_EQ(facade.Rotiere(5, 3, v.data()), 0);
    EXPECT_EQ(v, (std::vector<int>{1, 2, 3}));

    v = {-5, 3, 40000};
    EXPECT_EQ(facade.ShiftLinksBegrenzt(2, 1000, 3, v.data()), 0);
    // Only the upper limit applies: -5 * 4 stays -20, while 160000 is cut to 1000.
    EXPECT_EQ(v, (std::vector<int>{-20, 12, 1000}));
    v = {-5, 3, 8};
    EXPECT_EQ(facade.ShiftRechts(1, 3, v.data()), 0);
    // Rounds down, not towards zero: -5 becomes -3.
    EXPECT_EQ(v, (std::vector<int>{-3, 1, 4}));
    v = {-5, 3, 8};
    EXPECT_EQ(facade.AddiereBegrenzt(2, 9, 3, v.data()), 0);
    // Sums are held between 0 and 9: -3 becomes 0 and 10 becomes 9.
    EXPECT_EQ(v, (std::vector<int>{0, 5, 9}));
    v = {-5, 3, 8};
    EXPECT_EQ(facade.MultipliziereNichtNegativ(1.5, 3, v.data()), 0);
    // -7.5 becomes 0, and 4.5 loses its fraction.
    EXPECT_EQ(v, (std::vector<int>{0, 4, 12}));

    // No values, or a shift outside 1 to 31: 1 and nothing changed.
    const std::vector<int> vorher{7, 8, 9};
    v = vorher;
    // The calls get a pointer to three real values even when n is 0, so a write despite the empty
    // count would show in v.
    const std::vector<std::function<int(int)>> ops{
        [&](int n) { return facade.ShiftLinksBegrenzt(1, 100, n, v.data()); },
        [&](int n) { return facade.ShiftLinks(1, n, v.data()); },
        [&](int n) { return facade.ShiftRechts(1, n, v.data()); },
        [&](int n) { return facade.AddiereBegrenzt(1, 100, n, v.data()); },
        [&](int n) { return facade.AddiereNichtNegativ(1, n, v.data()); },
        [&](int n) { return facade.MultipliziereNichtNegativ(2.0, n, v.data()); },
        [&](int n) { return facade.Rotiere(1, n, v.data()); }};
    for (size_t i = 0; i < ops.size(); ++i) {
        EXPECT_EQ(ops[i](0), 1) << i;
        EXPECT_EQ(v, vorher) << i;
    }
    // 32 and 0 lie just outside the range; shifting a 32-bit int by 32 is undefined in C++, so the
    // routine has to refuse it beforehand.
    EXPECT_EQ(facade.ShiftLinks(32, 3, v.data()), 1);
    EXPECT_EQ(facade.ShiftRechts(0, 3, v.data()), 1);
    EXPECT_EQ(facade.ShiftLinksBegrenzt(32, 100, 3, v.data()), 1);
    EXPECT_EQ(v, vorher);
}

} // namespace
