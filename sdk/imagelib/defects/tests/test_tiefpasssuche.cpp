// Low-pass difference flicker searches: the four measures, banding, marker image and refusals.
#include "defects/blemishblinkersuche001.h"
#include "defects/blemishblinkersuche00x.h"

#include "core/arbeitsspeicher.h"
#include "core/cblemishpixel2.h"
#include "testbilder.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <utility>

namespace defects_tiefpasssuche
{

using Punkte = std::set<std::pair<int, int>>;

// The searches are all returned through the 001 base class; a number without its own case also
// gives 001.
std::unique_ptr<BlemishBlinkerSuche001> Neu(int version)
{
    switch (version)
    {
    case 2: return std::make_unique<BlemishBlinkerSuche002>();
    case 3: return std::make_unique<BlemishBlinkerSuche003>();
    case 5: return std::make_unique<BlemishBlinkerSuche005>();
    default: return std::make_unique<BlemishBlinkerSuche001>();
    }
}

CBereich Alles(const TestBild& b)
{
    CBereich r;
    // Set takes columns before rows and its ends are inclusive: 30 rows by 40 columns give (0, 0,
    // 39, 29).
    r.Set(0, 0, b.bild.columns - 1, b.bild.rows - 1);
    return r;
}

Punkte Suche(int version, const TestBild& b, int* ergebnis = nullptr)
{
    auto s = Neu(version);
    CBlemishPixel2 liste(100);
    const CBereich r = Alles(b);
    const int e = s->Start(&r, &b.bild, &liste);
    if (ergebnis)
        *ergebnis = e;
    // Each search must leave the list's separate counter equal to the number of stored points and
    // add no rows.
    EXPECT_EQ(liste.pointCount, liste.points.count);
    EXPECT_EQ(liste.Zeilenanzahl, 0);
    Punkte p;
    // A set makes the comparison independent of the order of reporting, but it also swallows
    // duplicates; the band test checks those itself.
    for (int i = 0; i < liste.points.count; ++i)
        p.insert({liste.points[i].row, liste.points[i].column});
    return p;
}

class TiefpassTest : public ::testing::TestWithParam<int>
{
};

TEST_P(TiefpassTest, HotPixelsAlonePairsNot)
{
    TestBild eins(30, 40, 1000);
    eins(15, 20) = 4000;
    EXPECT_EQ(Suche(GetParam(), eins), (Punkte{{15, 20}}));
    TestBild paar(30, 40, 1000);
    // With a second hot pixel two columns away, neither one stands out enough from its
    // surroundings, so all variants report nothing.
    paar(15, 20) = 4000, paar(15, 22) = 4000;
    EXPECT_TRUE(Suche(GetParam(), paar).empty());
}

TEST_P(TiefpassTest, DarkPixelsAndTheirNeighbours)
{
    TestBild einzeln(30, 40, 10000);
    einzeln(15, 20) = 0;
    EXPECT_EQ(Suche(GetParam(), einzeln), (Punkte{{15, 20}}));
    // Two dark same-colour pixels: each sees the other below the dark neighbour threshold; only
    // 002 marks a frame pixel of 0 outright.
    TestBild zwei(30, 40, 10000);
    zwei(15, 20) = 0, zwei(15, 22) = 0;
    const Punkte p = Suche(GetParam(), zwei);
    // The expected set depends on the variant, so a change to the outright marking of 0 must be
    // made here as well.
    EXPECT_EQ(p, GetParam() == 2 ? (Punkte{{15, 20}, {15, 22}}) : Punkte{});
}

TEST_P(TiefpassTest, RefusalsAndSmallMaximum)
{
    TestBild b(30, 40, 1000);
    b(15, 20) = 4000;
    // These are the values just outside the accepted range at either end; both are refused with 7
    // before a point is stored.
    for (int n : {0, 1001})
    {
        auto s = Neu(GetParam());
        s->n = n;
        CBlemishPixel2 liste(10);
        const CBereich r = Alles(b);
        EXPECT_EQ(s->Start(&r, &b.bild, &liste), 7) << n;
        EXPECT_EQ(liste.points.count, 0);
    }
    auto s = Neu(GetParam());
    // A very small maximum is accepted, unlike a bad n: the search returns 0 but finds nothing,
    // although the hot pixel is still in the frame.
    s->maximum = 1;
    CBlemishPixel2 liste(10);
    const CBereich r = Alles(b);
    EXPECT_EQ(s->Start(&r, &b.bild, &liste), 0);
    EXPECT_EQ(liste.points.count, 0);
    CBereich aussen;
    // The right end is inclusive, so 40 lies one past the last column 39 and the area is refused.
    aussen.Set(0, 0, 40, 29);
    EXPECT_EQ(s->Start(&aussen, &b.bild, &liste), 7);
}

INSTANTIATE_TEST_SUITE_P(BlemishBlinkerSuche, TiefpassTest, ::testing::Values(1, 2, 3, 5),
                         [](const auto& info) { return "Suche00" + std::to_string(info.param); });

TEST(Tiefpass, BandsReportEveryRowOnce)
{
    TestBild b(1000, 4096, 1000);
    Punkte erwartet;
    // Every row except the two at the top and bottom gets one hot pixel, so a row lost at any band
    // boundary leaves a gap in the result.
    for (int r = 2; r <= 997; ++r)
    {
        // The column moves by 16 per row and repeats only after 250 rows, so hot pixels never act
        // as each other's neighbours. It runs from 16 to 4000, inside the 4096 columns.
        const int c = 16 + (r % 250) * 16;
        b(r, c) = 4000;
        erwartet.insert({r, c});
    }
    auto s = std::make_unique<BlemishBlinkerSuche001>();
    CBlemishPixel2 liste(10000);
    const CBereich r = Alles(b);
    ASSERT_EQ(s->Start(&r, &b.bild, &liste), 0);
    Punkte p;
    // The insert fails if the same point was already reported, which would happen if two bands
    // both claimed a row.
    for (int i = 0; i < liste.points.count; ++i)
        EXPECT_TRUE(p.insert({liste.points[i].row, liste.points[i].column}).second) << liste.points[i].row;
    EXPECT_EQ(p, erwartet);

    // a = 5 is not above 2h = 6: one piece.
    TestBild breit(8, 65536, 1000);
    breit(4, 30000) = 4000;
    CBlemishPixel2 l2(10);
    const CBereich r2 = Alles(breit);
    EXPECT_EQ(s->Start(&r2, &breit.bild, &l2), 0);
    // The list itself is counted, not a set, so a point reported twice would give 2.
    EXPECT_EQ(l2.points.count, 1);
}

// A band without memory contributes no points; the others still run and Start reports 2.
TEST(Tiefpass, FailedAllocationsAreReported)
{
    TestBild b(300, 4096, 1000);
    b(10, 100) = 4000, b(250, 200) = 4000;
    BlemishBlinkerSuche003 s;
    CBlemishPixel2 liste(100);
    CBereich r;
    r.Set(0, 0, 4095, 299);
    // The very first request fails, so this single strip has nothing to work with and returns 2
    // with an empty list.
    ArbeitsspeicherFehlschlagAb(1);
    EXPECT_EQ(s.StartStreifen(&r, &b.bild, &liste), 2);
    ArbeitsspeicherFehlschlagAb(0);
    EXPECT_EQ(liste.points.count, 0);
    // Bands of 66 rows: the last band's last request fails, the earlier bands report.
    int anfragen = 0;
    {
        // A complete run is counted first, so the number of the last request need not be written
        // down and stays right when band sizes change.
        ArbeitsspeicherZaehlerZuruecksetzen();
        // A separate list takes the points of the counting run, so liste is still empty for the
        // failing run.
        CBlemishPixel2 probe(100);
        ASSERT_EQ(s.Start(&r, &b.bild, &probe), 0);
        anfragen = static_cast<int>(ArbeitsspeicherAnforderungen());
        ASSERT_EQ(probe.points.count, 2);
    }
    ArbeitsspeicherFehlschlagAb(anfragen);
    EXPECT_EQ(s.Start(&r, &b.bild, &liste), 2);
    ArbeitsspeicherFehlschlagAb(0);
    // The point at row 250 is lost with the failed band; the one at row 10 is kept despite the
    // result 2.
    ASSERT_EQ(liste.points.count, 1);
    EXPECT_EQ(liste.points[0].row, 10);
}

// A negative denominator offset counts as 0: a dark frame never divides by 0.
TEST(Tiefpass, NegativeOffsetCountsAsZero)
{
    TestBild b(20, 24, 0);
    BlemishBlinkerSuche003 s;
    s.d = -1;
    CBlemishPixel2 liste(10);
    const CBereich r = Alles(b);
    EXPECT_EQ(s.Start(&r, &b.bild, &liste), 0);
    EXPECT_EQ(liste.points.count, 0);
}

TEST(Tiefpass, MarkerImageAndLog)
{
    TestBild b(20, 24, 1000);
    b(10, 11) = 4000;
    // The fill value 7 is neither 0 nor the marker, so pixels the function never writes can be
    // told apart.
    TestBild aus(20, 24, 7);
    BlemishBlinkerSuche005 s;
    const CBereich r = Alles(b);
    ASSERT_EQ(s.Markierungsbild(&r, &b.bild, &aus.bild), 0);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 24; ++x)
        {
            // A border of two pixels is left unwritten: for 20 x 24 the written part is rows 2 to
            // 17 and columns 2 to 21.
            const bool innen = y >= 2 && y <= 17 && x >= 2 && x <= 21;
            const int erwartet = !innen ? 7 : (y == 10 && x == 11 ? 9000 : 0);
            ASSERT_EQ(aus(y, x), erwartet) << y << "," << x;
        }
    TestBild falsch(20, 23, 7);
    EXPECT_EQ(s.Markierungsbild(&r, &b.bild, &falsch.bild), 8);

    CBlemishPixel2 liste(10);
    ASSERT_EQ(s.StartStreifen(&r, &b.bild, &liste), 0);
    const char* labels[6] = {"Start Suche : 20 24 0 0 ",   "Init : 20 24 0 0 ",
                             "Gauss Tiefpass : 20 24 0 0 ", "BildDifferenz : 20 24 0 0 ",
                             "BlinkerMarkierung : 20 24 0 0 ", "BlemishExtraktion : 20 24 0 0 "};
    // The two marker image calls above leave no entries behind: exactly the six steps of this run
    // are logged. ASSERT stops the test before the loop could index missing entries.
    ASSERT_EQ(s.zeitTabelle->count, 6);
    for (int i = 0; i < 6; ++i)
    {
        EXPECT_EQ(s.zeitTabelle->tags[i], i);
        EXPECT_EQ(std::string(s.zeitTabelle->labels[i]), labels[i]);
    }
}

}  // namespace
