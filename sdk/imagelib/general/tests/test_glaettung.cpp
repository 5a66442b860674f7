// Smoothing and neighbour-difference primitives.
#include "general/glaettung.h"
#include "general/nachbardifferenzen.h"

#include "testbilder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

namespace general_glaettung
{

// Binomial reference of one line: 2n nested truncating averages with the shorter kernels
// 1, 3, 5, ... at both ends (the kernel centred on sample i reaches min(i, L-1-i, n)).
std::vector<int> BinomialLinie(const std::vector<int>& linie, int n)
{
    const int laenge = static_cast<int>(linie.size());
    std::vector<int> ergebnis(static_cast<std::size_t>(laenge));
    for (int i = 0; i < laenge; ++i)
    {
        // The kernel shrinks near the ends so that it stays symmetric and inside the line. For 5
        // samples and n = 3, sample 1 gets h = min(1, 3, 3) = 1 and sample 0 gets h = 0, which
        // copies it.
        const int h = std::min({i, laenge - 1 - i, n});
        std::vector<int> stufe(linie.begin() + (i - h), linie.begin() + (i + h + 1));
        // Each round replaces neighbours by their truncated mean and shortens the list by one, so
        // 2h rounds reduce 2h + 1 samples to stufe[0]. {0, 100, 0} becomes {50, 50} and then 50.
        // Working in place is fine because stufe[j + 1] is read before it is overwritten.
        for (int k = 0; k < 2 * h; ++k)
            for (std::size_t j = 0; j + 1 < stufe.size() - k; ++j)
                stufe[j] = (stufe[j] + stufe[j + 1]) >> 1;
        ergebnis[static_cast<std::size_t>(i)] = stufe[0];
    }
    return ergebnis;
}

// Separable reference: rows, then columns of the row results.
TestBild BinomialReferenz(const TestBild& ein, int n)
{
    // The row pass fills this image and the column pass then reads and rewrites it. The order is
    // part of the expected result, since truncation at each stage means that columns before rows
    // could give other values.
    TestBild aus(ein.bild.rows, ein.bild.columns);
    for (int r = 0; r < ein.bild.rows; ++r)
    {
        std::vector<int> zeile;
        for (int c = 0; c < ein.bild.columns; ++c)
            zeile.push_back(ein(r, c));
        const auto ergebnis = BinomialLinie(zeile, n);
        for (int c = 0; c < ein.bild.columns; ++c)
            aus(r, c) = static_cast<std::uint16_t>(ergebnis[static_cast<std::size_t>(c)]);
    }
    for (int c = 0; c < ein.bild.columns; ++c)
    {
        // The whole column is collected before anything is written back, so no filtered value
        // enters the mean of a later row.
        std::vector<int> spalte;
        for (int r = 0; r < ein.bild.rows; ++r)
            spalte.push_back(aus(r, c));
        const auto ergebnis = BinomialLinie(spalte, n);
        for (int r = 0; r < ein.bild.rows; ++r)
            aus(r, c) = static_cast<std::uint16_t>(ergebnis[static_cast<std::size_t>(r)]);
    }
    return aus;
}

// Widens the pixels of one row to int so that they compare directly with the literal lists of the
// test cases.
std::vector<int> Zeile(const TestBild& bild, int r)
{
    std::vector<int> werte;
    for (int c = 0; c < bild.bild.columns; ++c)
        werte.push_back(bild(r, c));
    return werte;
}


// With n = 1 sample 1 of the first line sees {0, 0, 100}, which goes to {0, 50} and then 25. In
// the second line a lone 1 vanishes, because (0 + 1) >> 1 is already 0 in the first stage.
TEST(BinomialFilterI2, AveragesPairwiseAndRoundsDownAtEveryStage)
{
    struct Fall
    {
        std::vector<int> zeile;
        std::vector<int> erwartet;
    };
    const Fall faelle[] = {{{0, 0, 100, 0, 0}, {0, 25, 50, 25, 0}}, {{0, 0, 1, 0, 0}, {0, 0, 0, 0, 0}}};
    for (const Fall& fall : faelle)
    {
        TestBild ein(3, 5);
        // All rows are alike, so the column pass averages equal values and leaves the result of
        // the row pass as it is.
        ein.Fuelle([&](int, int c) { return fall.zeile[static_cast<std::size_t>(c)]; });
        TestBild aus(3, 5);
        ASSERT_EQ(BinomialFilterI2(1, ein, aus), 0);
        for (int r = 0; r < 3; ++r)
            EXPECT_EQ(Zeile(aus, r), fall.erwartet);
    }
}

TEST(BinomialFilterI2, EqualsTheLineProcedureOnRowsThenColumns)
{
    for (int n : {1, 2, 3, 7})
    {
        // The sides differ for each n, from 11 x 7 at n = 1 to 23 x 25 at n = 7, so swapped rows
        // and columns would not go unnoticed.
        TestBild ein(2 * n + 9, 3 * n + 4);
        ein.Fuelle([](int r, int c) { return Muster(r, c, 5) * 4; });
        TestBild aus(ein.bild.rows, ein.bild.columns);
        ASSERT_EQ(BinomialFilterI2(n, ein, aus), 0);
        EXPECT_EQ(aus.Werte(), BinomialReferenz(ein, n).Werte()) << "n = " << n;
    }
}

TEST(BinomialFilterI2, ChecksItsArguments)
{
    struct Fall
    {
        int n;
        int zeilen;
        int spalten;
        int ausSpalten;
        int erwartet;
    };
    // A side must hold 2n + 1 samples: n = 2 passes with 5 and fails with 4, giving -3 for columns
    // and -4 for rows. n itself must lie in 1 to 1000; the 2003 samples for n = 1001 would fit, so
    // that case tests the upper limit alone. A differing output size gives -1.
    const Fall faelle[] = {
        {1000, 2001, 2001, 2001, 0}, {1001, 2003, 2003, 2003, -2}, {0, 5, 5, 5, -2},  {2, 5, 4, 4, -3},
        {2, 4, 5, 5, -4},            {1, 5, 5, 6, -1},             {2, 5, 5, 5, 0},
    };
    for (const Fall& fall : faelle)
    {
        TestBild ein(fall.zeilen, fall.spalten, 1234);
        TestBild aus(fall.zeilen, fall.ausSpalten, 7);
        EXPECT_EQ(BinomialFilterI2(fall.n, ein, aus), fall.erwartet) << "n = " << fall.n;
        if (fall.erwartet != 0)
        {
            // A refused call must leave the prefilled 7 in place.
            EXPECT_EQ(aus.Werte(), TestBild(fall.zeilen, fall.ausSpalten, 7).Werte());
        }
        else
        {
            // A constant image passes unchanged, as truncated means of equal values lose nothing,
            // even with the kernel shortened at the borders.
            EXPECT_EQ(aus.Werte(), ein.Werte());
        }
    }
}

TEST(BinomialFilterI4, FiltersEachColourOfTheMosaicOnItsOwn)
{
    // A mosaic whose four colours are constant stays unchanged; colours never mix.
    TestBild ein(14, 14);
    // The four positions of each 2 x 2 cell get 1000, 2000, 3000 and 4000. Each colour has 14 / 2
    // = 7 samples per side, just enough for n = 3.
    ein.Fuelle([](int r, int c) { return 1000 * (1 + (r % 2) * 2 + (c % 2)); });
    TestBild aus(14, 14);
    ASSERT_EQ(BinomialFilterI4(3, ein, aus), 0);
    EXPECT_EQ(aus.Werte(), ein.Werte());
    // One colour plane equals the plain filter of that plane.
    TestBild muster(18, 22);
    muster.Fuelle([](int r, int c) { return Muster(r, c, 2); });
    TestBild bayer(18, 22);
    ASSERT_EQ(BinomialFilterI4(2, muster, bayer), 0);
    TestBild ebene(9, 11);
    // Picks the colour at odd rows and even columns, which turns the 18 x 22 mosaic into a 9 x 11
    // plane. An offset other than (0, 0) also checks that the filter starts each colour at its own
    // position.
    ebene.Fuelle([&](int r, int c) { return muster(2 * r + 1, 2 * c); });
    TestBild ebeneAus(9, 11);
    ASSERT_EQ(BinomialFilterI2(2, ebene, ebeneAus), 0);
    for (int r = 0; r < 9; ++r)
        for (int c = 0; c < 11; ++c)
            EXPECT_EQ(bayer(2 * r + 1, 2 * c), ebeneAus(r, c)) << r << "," << c;
}

TEST(BinomialFilterI4, NeedsTwoNPlusOneSamplesOfEachColour)
{
    // Six samples per side are three per colour: enough for n = 1 but not for n = 2, which needs
    // five. Rows and columns both fall short there, and the column code -3 is the one returned.
    TestBild ein(6, 6, 9);
    TestBild aus(6, 6, 1);
    EXPECT_EQ(BinomialFilterI4(1, ein, aus), 0);
    EXPECT_EQ(BinomialFilterI4(2, ein, aus), -3);
    // Ten columns give five samples per colour, but nine rows give the odd-row colours only four,
    // so the row code is returned.
    TestBild hoch(9, 10, 9);
    TestBild hochAus(9, 10, 1);
    EXPECT_EQ(BinomialFilterI4(2, hoch, hochAus), -4);
    EXPECT_EQ(hochAus.Werte(), TestBild(9, 10, 1).Werte());
}

TEST(KastenMittelwertI2, FiltersTheMiddleAndCopiesTheEdgesOfEachPass)
{
    // Corner blocks stay unfiltered.
    TestBild ein(7, 7);
    ein.Fuelle([](int r, int c) { return Muster(r, c); });
    TestBild aus(7, 7);
    ASSERT_EQ(KastenMittelwertI2(1, ein, aus), 0);
    // A corner lies in the edge of both passes, so it is copied twice and keeps its input value.
    EXPECT_EQ(aus(0, 0), ein(0, 0));
    EXPECT_EQ(aus(6, 6), ein(6, 6));
    EXPECT_EQ(aus(0, 6), ein(0, 6));
    TestBild spitze(5, 5, 0);
    spitze(2, 2) = 900;
    TestBild spitzeAus(5, 5);
    ASSERT_EQ(KastenMittelwertI2(1, spitze, spitzeAus), 0);
    // The row pass spreads the 900 as 300 over three columns, and the column pass turns that into
    // 300 / 3 = 100.
    EXPECT_EQ(spitzeAus(2, 2), 100);
    EXPECT_EQ(spitzeAus(1, 1), 100);
    TestBild rand(5, 5, 0);
    rand(0, 2) = 900;
    TestBild randAus(5, 5);
    ASSERT_EQ(KastenMittelwertI2(1, rand, randAus), 0);
    EXPECT_EQ(randAus(0, 1), 300);  // the edge row is filtered along the row only
    // The row pass leaves 300 at (0, 2), and the column pass averages it with two zeros.
    EXPECT_EQ(randAus(1, 2), 100);
}

TEST(KastenMittelwertI2, ChecksItsArguments)
{
    struct Fall
    {
        int n;
        int ausZeilen;
        int erwartet;
    };
    // The input is 12 x 10. n = 8 is accepted although its window of 17 exceeds both sides, so the
    // limit is looser than the 2n + 1 samples of the binomial filter.
    const Fall faelle[] = {{8, 12, 0}, {9, 12, -3}, {0, 12, -2}, {1, 13, -1}};
    for (const Fall& fall : faelle)
    {
        TestBild ein(12, 10, 50);
        TestBild aus(fall.ausZeilen, 10, 3);
        EXPECT_EQ(KastenMittelwertI2(fall.n, ein, aus), fall.erwartet) << "n = " << fall.n;
    }
    // Ten columns are enough for n = 3, as the case n = 8 above shows, so the refusal comes from
    // the four rows.
    TestBild flach(4, 10, 50);
    TestBild flachAus(4, 10);
    EXPECT_EQ(KastenMittelwertI2(3, flach, flachAus), -4);
}

TEST(KastenMittelwertI2Ausschnitt, MarksExactlyTheWindowsThatHoldANonzeroPixel)
{
    const int n = 2;
    TestBild ein(15, 16, 0);
    // A mean of 3 over 25 pixels would truncate to 0; a mark appears only if the window sum itself
    // is tested.
    ein(7, 8) = 3;
    TestBild aus(15, 16, 99);
    ASSERT_EQ(KastenMittelwertI2Ausschnitt(n, ein, aus, 500, 16), 0);
    for (int r = 0; r < 15; ++r)
        for (int c = 0; c < 16; ++c)
        {
            // By symmetry the window around (r, c) holds the pixel (7, 8) exactly when (r, c) lies
            // within n of it in both directions.
            const bool drin = std::abs(r - 7) <= n && std::abs(c - 8) <= n;
            EXPECT_EQ(aus(r, c), drin ? 500 : 0) << r << "," << c;
        }
}

TEST(KastenMittelwertI2Ausschnitt, ClearsTheFirstAndLastRowsAndSaturatesFullWindows)
{
    // The output starts at 7, so the zeros in the two first and two last rows have been written
    // and not merely left. Row 4 is marked in all nine columns: there is no cleared margin at the
    // sides.
    TestBild ein(9, 9, 65535);
    TestBild aus(9, 9, 7);
    ASSERT_EQ(KastenMittelwertI2Ausschnitt(2, ein, aus, 1, 9), 0);
    for (int c = 0; c < 9; ++c)
    {
        EXPECT_EQ(aus(0, c), 0);
        EXPECT_EQ(aus(1, c), 0);
        EXPECT_EQ(aus(7, c), 0);
        EXPECT_EQ(aus(8, c), 0);
        EXPECT_EQ(aus(4, c), 1);  // a window sum above 65535 still counts as occupied
    }
    // Only the row counts are compared.
    TestBild andere(9, 4, 0);
    EXPECT_EQ(KastenMittelwertI2Ausschnitt(1, ein, andere, 1, 4), 0);
    TestBild kurz(8, 9, 0);
    EXPECT_EQ(KastenMittelwertI2Ausschnitt(1, ein, kurz, 1, 9), -1);
}

TEST(NachbarDifferenzMittel, DividesByTheNumberOfExistingNeighbours)
{
    TestBild ein(3, 3, 0);
    ein(1, 1) = 12;
    TestBild aus(3, 3);
    ASSERT_EQ(NachbarDifferenzMittel(5, ein, aus), 0);
    EXPECT_EQ(aus(1, 1), 12);  // four neighbours, each 12 away
    EXPECT_EQ(aus(0, 1), 4);   // three neighbours, one 12 away
    EXPECT_EQ(aus(0, 0), 0);   // corner: its two neighbours equal it
    // A single column is refused with -3 and a single row with -4, so each direction needs at
    // least two samples.
    TestBild spalte(4, 1);
    TestBild spalteAus(4, 1);
    EXPECT_EQ(NachbarDifferenzMittel(1, spalte, spalteAus), -3);
    TestBild zeile(1, 4);
    TestBild zeileAus(1, 4);
    EXPECT_EQ(NachbarDifferenzMittel(1, zeile, zeileAus), -4);
}

TEST(NachbarDifferenzRelativ, ScalesDarkCentresAndSaturates)
{
    // mitte is the centre pixel and rand the value of the eight around it; relativ and prozent are
    // the results expected from the two functions.
    struct Fall
    {
        int mitte;
        int rand;
        int relativ;
        int prozent;
    };
    // m = |rand - mitte|; dark centres (below 100) get m * 100 / (c + 1).
    const Fall faelle[] = {{99, 199, 100, 100}, {100, 200, 100, 99}, {0, 1000, 65535, 65535}, {1, 3, 100, 100}};
    for (const Fall& fall : faelle)
    {
        TestBild ein(3, 3, static_cast<std::uint16_t>(fall.rand));
        ein(1, 1) = static_cast<std::uint16_t>(fall.mitte);
        TestBild aus(3, 3);
        ASSERT_EQ(NachbarDifferenzRelativ(1, ein, aus), 0);
        EXPECT_EQ(aus(1, 1), fall.relativ) << "centre " << fall.mitte;
        // This form also scales the centre 100, where 100 * 100 / 101 gives 99 while the relative
        // form returns the plain 100. Centre 99 gives 100 * 100 / 100 = 100 in both, and centre 0
        // gives 100000, which is stored as 65535.
        ASSERT_EQ(NachbarDifferenzProzent(1, ein, aus), 0);
        EXPECT_EQ(aus(1, 1), fall.prozent) << "centre " << fall.mitte;
    }
    // With 4 rows and 5 columns, n has to be smaller than each count: 5 fails on the columns
    // first, 4 passes them and fails on the rows.
    TestBild ein(4, 5, 1);
    TestBild aus(4, 5);
    EXPECT_EQ(NachbarDifferenzRelativ(5, ein, aus), -3);
    EXPECT_EQ(NachbarDifferenzRelativ(4, ein, aus), -4);
    EXPECT_EQ(NachbarDifferenzRelativ(0, ein, aus), -2);
}

TEST(RichtungsAnteile, SplitsTheDifferencesIntoThreeDirections)
{
    // A horizontal ramp: h = 10 everywhere (forward, halved central and backward alike), v = 0.
    TestBild ein(4, 6);
    ein.Fuelle([](int, int c) { return 1000 + 10 * c; });
    // The prefilled 77 would expose any border pixel that is left unwritten.
    TestEbenen aus(4, 6, 77);
    ASSERT_EQ(RichtungsAnteile(1, ein, aus.matrizen), 0);
    EXPECT_EQ(aus.ebene[0].Werte(), std::vector<std::uint16_t>(24, 10));
    EXPECT_EQ(aus.ebene[1].Werte(), std::vector<std::uint16_t>(24, 0));
    EXPECT_EQ(aus.ebene[2].Werte(), std::vector<std::uint16_t>(24, 0));
    // A vertical falling ramp: v = -8, h = 0: plane 0 = 8, plane 1 = 8, halved 4.
    TestBild fallend(5, 4);
    fallend.Fuelle([](int r, int) { return 500 - 8 * r; });
    // The output is 5 x 4, hence the 20 values per plane. A sign must not survive: the slope is
    // -8, yet planes 0 and 1 hold the halved magnitude 4.
    TestEbenen halb(5, 4, 1);
    ASSERT_EQ(RichtungsAnteileHalb(1, fallend, halb.matrizen), 0);
    EXPECT_EQ(halb.ebene[0].Werte(), std::vector<std::uint16_t>(20, 4));
    EXPECT_EQ(halb.ebene[1].Werte(), std::vector<std::uint16_t>(20, 4));
    EXPECT_EQ(halb.ebene[2].Werte(), std::vector<std::uint16_t>(20, 0));
    TestEbenen klein(4, 5);
    EXPECT_EQ(RichtungsAnteile(1, ein, klein.matrizen), -1);
}

} // namespace general_glaettung
