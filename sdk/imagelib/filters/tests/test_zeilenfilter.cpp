// Row and column box filters, the binomial row filter and the curve generators.
#include "core/gausszeilenfilter000.h"
#include "core/kurven.h"
#include "filters/zeilenfilter000.h"
#include "filters/zeilenfilter001.h"
#include "filters/zeilenfilter005.h"

#include "testbilder.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace filters_zeilenfilter
{

// The filters report a refusal by throwing an int; this turns it into a return value, with 0 for a
// normal finish. Other exceptions pass through and fail the test.
int Code(const std::function<void()>& lauf)
{
    try
    {
        lauf();
    }
    catch (int code)
    {
        return code;
    }
    return 0;
}

TEST(ZeilenFilter, InitPrueftInDerReihenfolge)
{
    TestBild fuenf(5, 5), fuenfAus(5, 5), breit(5, 4), breitAus(5, 4), hoch(4, 5), hochAus(4, 5);
    ZeilenFilter000 f;
    EXPECT_EQ(Code([&] { f.StartZeilen(1, &fuenf.bild, &fuenfAus.bild); }), 0);
    EXPECT_EQ(Code([&] { f.StartSpalten(1, &fuenf.bild, &fuenfAus.bild); }), 0);
    for (auto* paar : {&breit, &hoch})
    {
        TestBild& aus = paar == &breit ? breitAus : hochAus;
        EXPECT_EQ(Code([&] { f.StartZeilen(1, &paar->bild, &aus.bild); }), 7);
        EXPECT_EQ(Code([&] { f.StartSpalten(1, &paar->bild, &aus.bild); }), 7);
    }
    EXPECT_EQ(Code([&] { f.StartZeilen(0, &fuenf.bild, &fuenfAus.bild); }), 7);
    EXPECT_EQ(Code([&] { f.StartZeilen(-3, &fuenf.bild, &fuenfAus.bild); }), 7);
    EXPECT_EQ(Code([&] { f.StartZeilen(0x7fffffff, &fuenf.bild, &fuenfAus.bild); }), 7);
    // Both the radius and the output size are bad here, and code 8 shows that the output is tested
    // first. The same code answers an output that is the input itself.
    EXPECT_EQ(Code([&] { f.StartZeilen(0, &fuenf.bild, &breitAus.bild); }), 8);
    EXPECT_EQ(Code([&] { f.StartZeilen(1, &fuenf.bild, &fuenf.bild); }), 8);
    ZeilenFilter005 gewichtet;
    // The plain calls are refused with 8 even for arguments that ZeilenFilter000 accepts; the
    // weighted calls used further down supply the normaliser and the weights.
    EXPECT_EQ(Code([&] { gewichtet.StartZeilen(1, &fuenf.bild, &fuenfAus.bild); }), 8);
    EXPECT_EQ(Code([&] { gewichtet.StartSpalten(1, &fuenf.bild, &fuenfAus.bild); }), 8);
}

TEST(ZeilenFilter, KonstanteUndRaender)
{
    for (int n : {1, 2, 3})
    {
        TestBild ein(9, 11, 30000), aus(9, 11);
        ZeilenFilter000 mittel;
        ZeilenFilter001 summe;
        mittel.StartZeilen(n, &ein.bild, &aus.bild);
        EXPECT_EQ(aus.Werte(), TestBild(9, 11, 30000).Werte());
        mittel.StartSpalten(n, &ein.bild, &aus.bild);
        EXPECT_EQ(aus.Werte(), TestBild(9, 11, 30000).Werte());
        // The sum filter stores the low 16 bits: n = 1 gives 90000 - 65536 = 24464.
        const auto gewickelt = static_cast<std::uint16_t>((2 * n + 1) * 30000 % 65536);
        summe.StartZeilen(n, &ein.bild, &aus.bild);
        EXPECT_EQ(aus.Werte(), TestBild(9, 11, gewickelt).Werte());
        summe.StartSpalten(n, &ein.bild, &aus.bild);
        EXPECT_EQ(aus.Werte(), TestBild(9, 11, gewickelt).Werte());
    }
    TestBild ein(5, 6), aus(5, 6);
    ein.Fuelle([](int r, int c) { return Muster(r, c); });
    ZeilenFilter000 mittel;
    mittel.StartZeilen(1, &ein.bild, &aus.bild);
    for (int r = 0; r < 5; ++r)
    {
        // The border mirrors without repeating the edge sample: column -1 reads column 1, which
        // therefore counts twice. The quotient is truncated.
        EXPECT_EQ(aus(r, 0), (2 * ein(r, 1) + ein(r, 0)) / 3);
        EXPECT_EQ(aus(r, 3), (ein(r, 2) + ein(r, 3) + ein(r, 4)) / 3);
        EXPECT_EQ(aus(r, 5), (2 * ein(r, 4) + ein(r, 5)) / 3);
    }
}

TEST(ZeilenFilter, GewichteterMittelwert)
{
    TestBild ein(6, 7), eins(6, 7, 1), normierer(6, 7), aus(6, 7), mittel(6, 7);
    ein.Fuelle([](int r, int c) { return Muster(r, c, 4); });
    ZeilenFilter001 summe;
    // Summing an image of ones counts the samples under the window, so the normaliser is 3
    // everywhere, borders included, because mirroring fills the window there.
    summe.StartZeilen(1, &eins.bild, &normierer.bild);
    ZeilenFilter005 gewichtet;
    gewichtet.StartZeilenGewichtet(1, &ein.bild, &aus.bild, &normierer.bild, &eins.bild);
    for (int r = 0; r < 6; ++r)
        for (int c = 0; c < 7; ++c)
        {
            const int l = ein(r, c == 0 ? 1 : c - 1), m = ein(r, c), rechts = ein(r, c == 6 ? 5 : c + 1);
            // The + 1 is half the normaliser, 3 / 2, so this filter rounds where ZeilenFilter000
            // cuts: a sum of 5 gives 2 instead of 1.
            EXPECT_EQ(aus(r, c), (l + m + rechts + 1) / 3) << r << "," << c;
        }
    // A zero normaliser copies the input, at every position.
    TestBild null(6, 7);
    gewichtet.StartSpaltenGewichtet(1, &ein.bild, &aus.bild, &null.bild, &eins.bild);
    EXPECT_EQ(aus.Werte(), ein.Werte());
}

// Cascade reference of one line: 2n stages of floor halvings of neighbouring values of the
// mirrored line.
std::vector<int> Kaskade(const std::vector<int>& linie, int n)
{
    const int l = static_cast<int>(linie.size());
    std::vector<int> erweitert;
    // Index -1 reads sample 1 and index l reads sample l - 2, so n may be at most l - 1.
    for (int i = -n; i < l + n; ++i)
        erweitert.push_back(linie[static_cast<std::size_t>(i < 0 ? -i : (i >= l ? 2 * (l - 1) - i : i))]);
    // Each stage uses up one value, so 2n stages bring the l + 2n values back to l. Going upwards
    // in place works because entry i + 1 still holds the previous stage when entry i is written.
    for (int stufe = 0; stufe < 2 * n; ++stufe)
        for (std::size_t i = 0; i + 1 < erweitert.size() - stufe; ++i)
            erweitert[i] = (erweitert[i] + erweitert[i + 1]) >> 1;
    // Entry i now combines the extended entries i to i + 2n, which are centred on sample i.
    erweitert.resize(static_cast<std::size_t>(l));
    return erweitert;
}

TEST(GaussZeilenFilter, KaskadeMitSpiegelung)
{
    for (int n : {1, 2, 3})
    {
        TestBild ein(7, 9), aus(7, 9), spalten(7, 9);
        ein.Fuelle([](int r, int c) { return Muster(r, c, 6); });
        GaussZeilenFilter000 filter;
        ASSERT_EQ(filter.StartZeilen(n, &ein.bild, &aus.bild), 1);
        ASSERT_EQ(filter.StartSpalten(n, &ein.bild, &spalten.bild), 1);
        for (int r = 0; r < 7; ++r)
        {
            std::vector<int> linie;
            for (int c = 0; c < 9; ++c)
                linie.push_back(ein(r, c));
            const auto erwartet = Kaskade(linie, n);
            for (int c = 0; c < 9; ++c)
                ASSERT_EQ(aus(r, c), erwartet[static_cast<std::size_t>(c)]) << n << ": " << r << "," << c;
        }
        for (int c = 0; c < 9; ++c)
        {
            std::vector<int> linie;
            for (int r = 0; r < 7; ++r)
                linie.push_back(ein(r, c));
            const auto erwartet = Kaskade(linie, n);
            for (int r = 0; r < 7; ++r)
                ASSERT_EQ(spalten(r, c), erwartet[static_cast<std::size_t>(r)]) << n << ": " << r << "," << c;
        }
    }
    // A single bright sample: v/4, v/2, v/4; a constant row stays.
    TestBild punkt(1, 5), aus(1, 5);
    punkt(0, 2) = 1001;
    GaussZeilenFilter000 filter;
    // Stage one spreads the 1001 into 500 500 and stage two into 250 500 250, since each stage
    // drops its fraction.
    filter.StartZeilen(1, &punkt.bild, &aus.bild);
    EXPECT_EQ(aus.Werte(), (std::vector<std::uint16_t>{0, 250, 500, 250, 0}));
    TestBild konstant(2, 4, 777), aus2(2, 4);
    filter.StartZeilen(2, &konstant.bild, &aus2.bild);  // columns = n + 2
    EXPECT_EQ(aus2.Werte(), konstant.Werte());
}

TEST(GaussZeilenFilter, Ablehnungen)
{
    TestBild ein(4, 5, 9), aus(4, 5, 3), anders(4, 6, 3);
    GaussZeilenFilter000 filter;
    // The refused lines have n + 1 samples, one fewer than the n + 2 that the test above accepts:
    // 5 for n = 4 here, and 4 for n = 3 in the column call.
    EXPECT_EQ(filter.StartZeilen(4, &ein.bild, &aus.bild), -3);
    EXPECT_EQ(filter.StartZeilen(0, &ein.bild, &aus.bild), -2);
    EXPECT_EQ(filter.StartZeilen(1, &ein.bild, &anders.bild), -1);
    EXPECT_EQ(filter.StartZeilen(1, &ein.bild, &ein.bild), -1);
    EXPECT_EQ(filter.StartSpalten(3, &ein.bild, &aus.bild), -3);  // longer than the columns allow
    EXPECT_EQ(aus.Werte(), TestBild(4, 5, 3).Werte());
}

TEST(Kurven, Bezier)
{
    std::vector<std::uint16_t> t(6, 9);
    EXPECT_EQ(ErzeugeBezierKurve(10, 20, 0, 0, 1, t.data()), -1);
    EXPECT_EQ(t, std::vector<std::uint16_t>(6, 9));
    EXPECT_EQ(ErzeugeBezierKurve(10, 20, 0, 0, 2, t.data()), 0);
    EXPECT_EQ(t, (std::vector<std::uint16_t>{10, 20, 9, 9, 9, 9}));
    // Slopes (b - a) / (count - 1): the straight line.
    ErzeugeBezierKurve(100, 600, 100.0f, 100.0f, 6, t.data());
    EXPECT_EQ(t, (std::vector<std::uint16_t>{100, 200, 300, 400, 500, 600}));
    // Clamped to 0..65535.
    ErzeugeBezierKurve(0, 0, -5000.0f, 5000.0f, 6, t.data());
    // The curve starts by falling from 0, so this entry would be negative without the clamp.
    EXPECT_EQ(t[2], 0);

    std::vector<std::uint16_t> z(4, 9);
    EXPECT_EQ(ErzeugeBezierKurve2(5, 8, 1, 1, 0, z.data()), 0);
    EXPECT_EQ(z, std::vector<std::uint16_t>(4, 9));
    EXPECT_EQ(ErzeugeBezierKurve2(5, 8, 1, 1, 1, z.data()), 0);
    EXPECT_EQ(z, (std::vector<std::uint16_t>{5, 9, 9, 9}));
    // Over count: the inner entries follow a line that reaches b one entry later.
    std::vector<std::uint16_t> g(5);
    // 500 over 5 entries is 100 per step, so entry 3 lies near 300, and the last entry is set to b
    // = 500 instead of about 400.
    ErzeugeBezierKurve2(0, 500, 100.0f, 100.0f, 5, g.data());
    EXPECT_EQ(g[0], 0);
    EXPECT_EQ(g[4], 500);
    for (int i = 1; i < 4; ++i)
        EXPECT_NEAR(g[static_cast<std::size_t>(i)], 100 * i - 0.5, 0.5) << i;  // truncated
}

TEST(Kurven, Knick)
{
    std::vector<std::uint16_t> t(5);
    ErzeugeKnickKurve(10, 1000, 3.0f, 3.0f, 5, t.data());
    EXPECT_EQ(t, (std::vector<std::uint16_t>{10, 13, 16, 19, 1000}));
    // Lines 10 + 100 i and 1000 - (4 - i) 10 meet at (1000 - 10 - 40) / 90 + 0.5 -> 11 > m.
    ErzeugeKnickKurve(10, 1000, 100.0f, 10.0f, 5, t.data());
    EXPECT_EQ(t, (std::vector<std::uint16_t>{10, 110, 210, 310, 1000}));
    // The knee is at (100 - 5000 - 8) / (1 - 2) + 0.5 = 4908.5, far past the table, so again only
    // the last entry is b.
    ErzeugeKnickKurve(5000, 100, 1.0f, 2.0f, 5, t.data());
    EXPECT_EQ(t, (std::vector<std::uint16_t>{5000, 5001, 5002, 5003, 100}));
    // A knee below 0 ((100 - 120) / 20 + 0.5): the whole table on the line into b.
    ErzeugeKnickKurve(0, 100, 50.0f, 30.0f, 5, t.data());
    // Entry 0 is 100 - 4 * 30 = -20, stored as 65516; the start value a does not appear.
    EXPECT_EQ(t, (std::vector<std::uint16_t>{65516, 10, 40, 70, 100}));
    // Knee 2: (200 - 0 - 4 * 10) / (100 - 10) + 0.5 = 2.28.
    ErzeugeKnickKurve(0, 200, 100.0f, 10.0f, 5, t.data());
    // Entries below the knee follow 100 i, those from the knee on follow 200 - (4 - i) * 10, so
    // entry 2 is 180.
    EXPECT_EQ(t, (std::vector<std::uint16_t>{0, 100, 180, 190, 200}));
    // Values are stored as their low 16 bits.
    ErzeugeKnickKurve(-1, 70000, 0.0f, 0.0f, 2, t.data());
    EXPECT_EQ(t[0], 65535);
    EXPECT_EQ(t[1], 70000 - 65536);
}

}  // namespace
