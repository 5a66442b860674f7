// Box and Gauss filter classes.
#include "core/gaussfilter000.h"
#include "core/kastenfilter000.h"

#include "testbilder.h"

#include <gtest/gtest.h>

#include <limits>

#include <vector>

namespace core_filterklassen
{

// Reflects an out-of-range index about the first or last element without doubling that element:
// with laenge 5, -1 becomes 1 and 5 becomes 3. It folds only once, so i must lie between -(laenge
// - 1) and 2 * (laenge - 1).
int Spiegel(int i, int laenge)
{
    return i < 0 ? -i : (i > laenge - 1 ? 2 * (laenge - 1) - i : i);
}

// Truncated mean of the mirrored (2n+1)^2 window, computed directly.
TestBild KastenReferenz(const TestBild& ein, int n)
{
    TestBild aus(ein.bild.rows, ein.bild.columns);
    const int w = 2 * n + 1;
    for (int r = 0; r < ein.bild.rows; ++r)
        for (int c = 0; c < ein.bild.columns; ++c)
        {
            // The whole window is summed before the one division, so each pixel is truncated once,
            // unlike in GaussLinie, which truncates at every level.
            long long summe = 0;
            for (int dr = -n; dr <= n; ++dr)
                for (int dc = -n; dc <= n; ++dc)
                    summe += ein(Spiegel(r + dr, ein.bild.rows), Spiegel(c + dc, ein.bild.columns));
            aus(r, c) = static_cast<std::uint16_t>(summe / (w * w));
        }
    return aus;
}

// Nested truncating pairwise averages over a mirrored line: 2n levels.
std::vector<int> GaussLinie(const std::vector<int>& linie, int n)
{
    const int laenge = static_cast<int>(linie.size());
    // The line gets n mirrored values on both sides because every averaging level uses up one
    // value, and 2n levels must leave laenge of them.
    std::vector<int> stufe;
    for (int i = -n; i < laenge + n; ++i)
        stufe.push_back(linie[static_cast<std::size_t>(Spiegel(i, laenge))]);
    // Overwriting in place works because stufe[j + 1] still belongs to the previous level when
    // stufe[j] is written. With n = 1, {0, 0, 4, 0, 0} is extended to 0, 0, 0, 4, 0, 0, 0, then
    // becomes 0, 0, 2, 2, 0, 0 and finally 0, 1, 2, 1, 0.
    for (int k = 0; k < 2 * n; ++k)
        for (std::size_t j = 0; j + 1 < stufe.size() - k; ++j)
            stufe[j] = (stufe[j] + stufe[j + 1]) >> 1;
    // Cuts off the 2n leftovers of earlier levels behind the result.
    stufe.resize(static_cast<std::size_t>(laenge));
    return stufe;
}

// Rows are smoothed first, then the columns of that intermediate result. Because every level
// truncates, swapping the two passes could change single values.
TestBild GaussReferenz(const TestBild& ein, int n)
{
    const int zeilen = ein.bild.rows;
    const int spalten = ein.bild.columns;
    std::vector<std::vector<int>> zwischen(static_cast<std::size_t>(zeilen));
    for (int r = 0; r < zeilen; ++r)
    {
        std::vector<int> zeile;
        for (int c = 0; c < spalten; ++c)
            zeile.push_back(ein(r, c));
        zwischen[static_cast<std::size_t>(r)] = GaussLinie(zeile, n);
    }
    TestBild aus(zeilen, spalten);
    for (int c = 0; c < spalten; ++c)
    {
        std::vector<int> spalte;
        for (int r = 0; r < zeilen; ++r)
            spalte.push_back(zwischen[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)]);
        const std::vector<int> ergebnis = GaussLinie(spalte, n);
        for (int r = 0; r < zeilen; ++r)
            aus(r, c) = static_cast<std::uint16_t>(ergebnis[static_cast<std::size_t>(r)]);
    }
    return aus;
}

// Step monitor that records every Weiter call and can abort after a number of calls.
class ZaehlendeUeberwachung : public AblaufUeberwachung
{
public:
    int Weiter(std::int32_t n) override
    {
        // Recorded before the abort check, so the aborting call is counted too.
        schritte.push_back(n);
        if (abbruchNach > 0 && static_cast<int>(schritte.size()) >= abbruchNach)
            throw id;
        return 1;
    }
    std::vector<int> schritte;
    // Zero switches the abort off; a value of 3 makes the third call throw.
    int abbruchNach = 0;
};

// Plugs a monitor into the filter through the inherited pointer. The tests declare the monitor
// before the filter, so it outlives the filter.
class UeberwachterKastenFilter : public KastenFilter000
{
public:
    explicit UeberwachterKastenFilter(AblaufUeberwachung* u) { ueberwachung = u; }
};


TEST(KastenFilter000, LeavesConstantImagesUnchangedForEveryAcceptedLength)
{
    // For 9 columns the largest accepted n is 3, since the window 2n + 1 = 7 may not exceed the
    // smaller side minus 2.
    for (int n = 1; n <= 3; ++n)
    {
        TestBild ein(12, 9, 777);
        TestBild aus(12, 9, 0);
        KastenFilter000 filter;
        ASSERT_EQ(filter.Start(n, ein, aus), 0) << "n = " << n;
        EXPECT_EQ(aus.Werte(), ein.Werte()) << "n = " << n;
    }
}

TEST(KastenFilter000, ChecksSizesAndLengthInThatOrder)
{
    struct Fall
    {
        int n;
        int ausZeilen;
        int ausSpalten;
        int erwartet;
    };
    // The int limit: twice the length plus one must not wrap into an accepted window.
    const Fall faelle[] = {{1, 5, 5, 0}, {2, 5, 5, 7}, {0, 5, 5, 7}, {1, 5, 6, 8}, {0, 6, 5, 8},
                           {std::numeric_limits<int>::max(), 5, 5, 7}};
    for (const Fall& fall : faelle)
    {
        TestBild ein(5, 5, 100);
        TestBild aus(fall.ausZeilen, fall.ausSpalten, 3);
        KastenFilter000 filter;
        EXPECT_EQ(filter.Start(fall.n, ein, aus), fall.erwartet) << "n = " << fall.n;
        if (fall.erwartet != 0)
        {
            // A refused call must leave the fill value 3 in every output pixel.
            EXPECT_EQ(aus.Werte(), TestBild(fall.ausZeilen, fall.ausSpalten, 3).Werte());
        }
    }
}

TEST(KastenFilter000, MirrorsAtTheEdgePixelWithoutRepeatingIt)
{
    TestBild ein(6, 6, 0);
    ein(0, 0) = 900;
    TestBild aus(6, 6);
    KastenFilter000 filter;
    ASSERT_EQ(filter.Start(1, ein, aus), 0);
    // The window at the corner reads rows and columns 1, 0, 1, so the 900 counts once: 900 / 9 =
    // 100. Repeating the edge pixel would count it four times and give 400.
    EXPECT_EQ(aus(0, 0), 100);
    EXPECT_EQ(aus(1, 1), 100);
    EXPECT_EQ(aus(2, 2), 0);
}

TEST(KastenFilter000, EqualsTheTruncatedMeanOfTheMirroredWindow)
{
    const int groessen[][2] = {{7, 7}, {9, 13}, {20, 11}, {31, 40}};
    for (const auto& groesse : groessen)
        for (int n = 1; 2 * n + 1 <= std::min(groesse[0], groesse[1]) - 2; ++n)
        {
            TestBild ein(groesse[0], groesse[1]);
            ein.Fuelle([](int r, int c) { return Muster(r, c) * 4; });  // up to 65532
            TestBild aus(groesse[0], groesse[1]);
            KastenFilter000 filter;
            ASSERT_EQ(filter.Start(n, ein, aus), 0);
            EXPECT_EQ(aus.Werte(), KastenReferenz(ein, n).Werte()) << groesse[0] << "x" << groesse[1] << " n=" << n;
        }
}

TEST(KastenFilter000, RefusesToWorkInPlace)
{
    TestBild bild(10, 10, 5);
    bild(4, 4) = 1000;
    KastenFilter000 filter;
    // Passing one image as input and output is answered with the code of a size mismatch, before
    // any pixel changes.
    EXPECT_EQ(filter.Start(1, bild, bild), 8);
    EXPECT_EQ(bild(4, 4), 1000);
}

TEST(KastenFilter000, ReportsEveryOutputRowButTheFirstToItsMonitor)
{
    ZaehlendeUeberwachung ueberwachung;
    TestBild ein(9, 11, 1);
    TestBild aus(9, 11);
    UeberwachterKastenFilter filter(&ueberwachung);
    ASSERT_EQ(filter.Start(1, ein, aus), 0);
    // Eight entries of value 11: one call for each of rows 1 to 8, each passing the column count.
    EXPECT_EQ(ueberwachung.schritte, std::vector<int>(8, 11));
}

TEST(KastenFilter000, AnAbortOfTheMonitorReturnsItsId)
{
    ZaehlendeUeberwachung ueberwachung;
    ueberwachung.id = 4711;
    // Row 0 is not reported, so the third call belongs to row 3 and comes after that row was
    // written.
    ueberwachung.abbruchNach = 3;
    TestBild ein(9, 11, 1);
    TestBild aus(9, 11, 0);
    UeberwachterKastenFilter filter(&ueberwachung);
    EXPECT_EQ(filter.Start(1, ein, aus), 4711);
    // Rows 0 to 3 were written before the abort, the rest not.
    EXPECT_EQ(aus(3, 0), 1);
    EXPECT_EQ(aus(4, 0), 0);
}

TEST(GaussFilter000, AveragesPairwiseWithTruncationAtEveryStage)
{
    TestBild ein(5, 5);
    ein.Fuelle([](int, int c) { return c == 2 ? 4 : 0; });
    TestBild aus(5, 5);
    GaussFilter000 filter;
    // This class reports success with 1, where KastenFilter000 returns 0.
    ASSERT_EQ(filter.Start(1, ein, aus), 1);
    for (int r = 0; r < 5; ++r)
    {
        const std::vector<int> zeile = {aus(r, 0), aus(r, 1), aus(r, 2), aus(r, 3), aus(r, 4)};
        EXPECT_EQ(zeile, (std::vector<int>{0, 1, 2, 1, 0})) << "row " << r;
    }
}

TEST(GaussFilter000, RefusesBadArgumentsWithoutTouchingTheOutput)
{
    struct Fall
    {
        int n;
        int ausZeilen;
        int ausSpalten;
        int erwartet;
    };
    // The codes are -1 for a size mismatch, -2 for a length below 1 and -3 for one that is too
    // large. In 6 x 6 the limit is 6 - 2 = 4, so n = 4 passes and n = 5 does not.
    const Fall faelle[] = {{1, 6, 7, -1}, {0, 6, 6, -2}, {5, 6, 6, -3}, {4, 6, 6, 1}};
    for (const Fall& fall : faelle)
    {
        TestBild ein(6, 6, 200);
        TestBild aus(fall.ausZeilen, fall.ausSpalten, 9);
        GaussFilter000 filter;
        EXPECT_EQ(filter.Start(fall.n, ein, aus), fall.erwartet) << "n = " << fall.n;
        if (fall.erwartet < 0)
        {
            EXPECT_EQ(aus.Werte(), TestBild(fall.ausZeilen, fall.ausSpalten, 9).Werte());
        }
    }
    TestBild bild(6, 6, 3);
    GaussFilter000 filter;
    EXPECT_EQ(filter.Start(1, bild, bild), -1);
}

TEST(GaussFilter000, EqualsNestedAveragesOverMirroredLines)
{
    const int groessen[][2] = {{3, 3}, {8, 5}, {17, 23}};
    for (const auto& groesse : groessen)
        for (int n = 1; n <= std::min(groesse[0], groesse[1]) - 2; ++n)
        {
            TestBild ein(groesse[0], groesse[1]);
            ein.Fuelle([](int r, int c) { return Muster(r, c, 3) * 4 + 3; });
            TestBild aus(groesse[0], groesse[1]);
            GaussFilter000 filter;
            ASSERT_EQ(filter.Start(n, ein, aus), 1);
            EXPECT_EQ(aus.Werte(), GaussReferenz(ein, n).Werte()) << groesse[0] << "x" << groesse[1] << " n=" << n;
        }
}

TEST(GaussFilter000, LeavesConstantImagesUnchanged)
{
    for (int n = 1; n <= 8; ++n)
    {
        TestBild ein(10, 10, 16383);
        TestBild aus(10, 10);
        GaussFilter000 filter;
        ASSERT_EQ(filter.Start(n, ein, aus), 1);
        EXPECT_EQ(aus.Werte(), ein.Werte()) << "n = " << n;
    }
}

} // namespace core_filterklassen
