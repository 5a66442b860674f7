/*
 * Checks what the facade answers when asked about a version: border width, description, time
 * tables, progress state and number of progress steps. Expected values are constants, members of
 * the facade's own objects, or results of objects built separately in the test. Asking for a Bayer
 * version also creates the object of its line, so tests that look into linie0xx, linieD, linieG or
 * linieH must ask first and compare afterwards.
 */
#include "demosaicing/bmfarbinterpolation017.h"
#include "demosaicing/bmfarbinterpolationd032.h"
#include "demosaicing/bmfarbinterpolationg000.h"
#include "demosaicing/bmfarbinterpolationh000.h"
#include "defects/randbereiche000.h"
#include "interpolation/quirminterpolationsinterface1.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>

namespace interpolation_abfragen {

using Fassade = std::unique_ptr<QuirmInterpolationsInterface1>;

// Each test gets a facade of its own, so objects selected in one test can't influence another.
Fassade Neu() { return Fassade(ErzeugeQuirmInterpolationsInterface1(0x3fff)); }

struct Breite {
    int version;
    int randbreite;
};

class Randbreiten : public ::testing::TestWithParam<Breite> {};

TEST_P(Randbreiten, ObjectOrFallback)
{
    Fassade f = Neu();
    EXPECT_EQ(f->HoleRandbreite(GetParam().version), GetParam().randbreite);
}

// The versions answered with 60 are those that get the general fallback; the smaller widths are
// specific to their version.
INSTANTIATE_TEST_SUITE_P(Versionen, Randbreiten,
    ::testing::Values(Breite{3017, 6}, Breite{3002, 8}, Breite{3003, 8}, Breite{3004, 8}, Breite{3014, 8},
                      Breite{3008, 10}, Breite{3009, 6}, Breite{3005, 60}, Breite{9999, 60}, Breite{2019, 60},
                      Breite{-1, 60}),
    [](const ::testing::TestParamInfo<Breite>& info) {
        // Test names may hold only letters, digits and underscores, so the minus sign of -1 has to
        // be replaced by a word.
        return "Version" + (info.param.version < 0 ? std::string("Negativ") : std::to_string(info.param.version));
    });

TEST(Abfragen, BayerLineWidthsAreTheObjectsAnswers)
{
    Fassade f = Neu();
    // These calls fill the four lines, whose object pointers are null in a new facade. Each
    // version belongs to a different line, so no call replaces the object of another.
    const int breiten[4] = {f->HoleRandbreite(2018), f->HoleRandbreite(2133), f->HoleRandbreite(2203),
                            f->HoleRandbreite(2304)};
    EXPECT_EQ(breiten[0], f->linie0xx.objekt->GesamtRandbreite());
    EXPECT_EQ(breiten[1], f->linieD.objekt->GesamtRandbreite());
    EXPECT_EQ(breiten[2], f->linieG.objekt->Randbreite());
    EXPECT_EQ(breiten[3], f->linieH.objekt->Randbreite());
    // Rules out that the comparisons above hold merely because both sides are 0.
    EXPECT_GT(f->HoleRandbreite(2018), 0);
}

TEST(Abfragen, DescriptionsOfObjectsOrNothing)
{
    Fassade f = Neu();
    for (int version : {3017, 9999, 3005}) {
        // Seven marker characters and the terminator fill the buffer, so any write to it would
        // show. The length starts at -1 to prove that it is set to 0.
        char text[8] = "xxxxxxx";
        int laenge = -1;
        EXPECT_EQ(f->HoleBeschreibung(version, 8, &laenge, text), 0);
        EXPECT_EQ(laenge, 0) << version;
        EXPECT_STREQ(text, "xxxxxxx");
    }
    char erwartet[4000] = {};
    int erwartetLaenge = 0;
    // Version -1 must give the same text, length and result as a separate object of this class.
    BMFarbinterpolationD032 d;
    const int erwartetErgebnis = d.HoleBeschreibung(sizeof erwartet, &erwartetLaenge, erwartet);
    char text[4000] = {};
    int laenge = 0;
    EXPECT_EQ(f->HoleBeschreibung(-1, sizeof text, &laenge, text), erwartetErgebnis);
    EXPECT_EQ(laenge, erwartetLaenge);
    EXPECT_STREQ(text, erwartet);
    EXPECT_GT(laenge, 0);
}

TEST(Abfragen, TimeTablesByVersion)
{
    Fassade f = Neu();
    // The table returned for versions that have none of their own; 7003 is different and gives
    // null.
    const CTimeTable* dritte = f->protokoll.dritte.get();
    EXPECT_EQ(f->HoleAlgorithmenZeitTabelle(2019), dritte);
    EXPECT_EQ(f->HoleAlgorithmenZeitTabelle(2305), dritte);
    EXPECT_EQ(f->HoleAlgorithmenZeitTabelle(6005), dritte);
    EXPECT_EQ(f->HoleAlgorithmenZeitTabelle(7003), nullptr);
    EXPECT_EQ(f->HoleAlgorithmenZeitTabelle(4007), f->moireFilter006.TimeTable());
    EXPECT_EQ(f->HoleAlgorithmenZeitTabelle(259), f->blinkerSucheB001.zeitTabelle.get());
    // The two queries create the line objects that the next comparisons dereference.
    const CTimeTable* nullxx = f->HoleAlgorithmenZeitTabelle(2018);
    const CTimeTable* d = f->HoleAlgorithmenZeitTabelle(2133);
    EXPECT_EQ(nullxx, f->linie0xx.objekt->zeitTabelle);
    EXPECT_EQ(d, f->linieD.objekt->zeitTabelle);
    EXPECT_EQ(f->HoleZeitTabelle(6005), f->protokoll.schritte.get());
    EXPECT_EQ(f->HoleZeitTabelle2(6005), f->protokoll.algorithmen.get());
    EXPECT_EQ(f->HoleZeitTabelle(8004), f->sigmaFilter003.TimeTable());
    EXPECT_EQ(f->HoleZeitTabelle2(8004), f->sigmaFilter003.TimeTable());
    EXPECT_EQ(f->HoleZeitTabelle(9003), f->farbGlaettung002.HoleZeitTabelle());

    // Gives the filter's table an entry with a known tag, so that its arrival at the end of ziel
    // can be recognised.
    f->moireFilter006.TimeTable()->AddEntry(4, "Sieb");
    CTimeTable ziel;
    ziel.AddEntry(0, "Start");
    EXPECT_EQ(f->HaengeZeitTabelleAn(&ziel), 0);
    // One start entry plus the filter's entries is the whole count, so no other table added
    // anything. It is an ASSERT because the next line indexes with count - 1.
    ASSERT_EQ(ziel.count, 1 + f->moireFilter006.TimeTable()->count);
    EXPECT_EQ(ziel.tags[ziel.count - 1], 4);
}

TEST(Abfragen, ProgressStateRoundTripsWhereTheObjectKeepsOne)
{
    Fassade f = Neu();
    // Objects for these versions store the three values, so they come back as 3, 4 and 5. The
    // fourth number goes to the monitor as its total, and done starts at 0.
    for (int version : {2018, 4007, 4008}) {
        EXPECT_EQ(f->SetzeFortschrittsStand(version, 3, 4, 5, 600), 0);
        EXPECT_EQ(f->protokoll.monitor.total, 600);
        EXPECT_EQ(f->protokoll.monitor.done, 0);
        int a = -1, b = -1, c = -1;
        f->HoleFortschrittsStand(version, &a, &b, &c);
        EXPECT_EQ(a, 3) << version;
        EXPECT_EQ(b, 4) << version;
        EXPECT_EQ(c, 5) << version;
    }
    // Here only the monitor takes something over. The three outputs keep their preset -1, which
    // adds up to -3.
    for (int version : {2133, 2019, 6005}) {
        f->SetzeFortschrittsStand(version, 3, 4, 5, 70);
        EXPECT_EQ(f->protokoll.monitor.total, 70);
        int a = -1, b = -1, c = -1;
        f->HoleFortschrittsStand(version, &a, &b, &c);
        EXPECT_EQ(a + b + c, -3) << version;
    }
}

// Rebuilds the expected step count from the piece windows and compares it with the facade's sum.
// The region covers columns 40 to 359 and rows 30 to 269, since SetMitOffset takes the column
// first.
TEST(Abfragen, StepsWithBorderAddTwoSideAndTwoTopPieces)
{
    Fassade f = Neu();
    I2Matrix bild;
    bild.rows = 300;
    bild.columns = 400;
    CBereich_Offset region;
    region.SetMitOffset(40, 30, 359, 269, 1);
    const int r = f->HoleRandbreite(2018);
    ASSERT_GT(r, 0);
    // b is the border width, g the extra margin on each side of a piece. A width of 6 gives g =
    // 14, so the left window spans columns 26 to 59 and rows 16 to 283, still inside the image.
    const int b = std::max(r, 2), g = 2 * b + 2;

    // Counts the steps for one window: its colour phase is derived from the region, then the
    // window is moved to the origin with that phase. groesse carries only dimensions, as counting
    // needs no pixels.
    auto zaehle = [&](int z0, int z1, int s0, int s1) {
        CBereich_Offset lage;
        lage.SetMitOffset(s0, z0, s1, z1, 0);
        RandBereiche000(bild.rows, bild.columns, region).SetzeBayerPhase(lage);
        CBereich_Offset teil;
        teil.SetMitOffset(0, 0, s1 - s0, z1 - z0, lage.offset);
        I2Matrix groesse;
        groesse.rows = z1 - z0 + 1;
        groesse.columns = s1 - s0 + 1;
        return BMFarbinterpolation017().SetzeBilder(&teil, &groesse);
    };
    // SetzeBilder takes a non-const pointer, so it works on a copy and region stays unchanged for
    // the facade calls below.
    CBereich_Offset kernRegion = region;
    const int kern = BMFarbinterpolation017().SetzeBilder(&kernRegion, &bild);
    const int seite = zaehle(30 - g, 269 + g, 40 - g, 40 + b - 1 + g);
    const int oben = zaehle(30 - g, 30 + b - 1 + g, 40 - g, 359 + g);
    // Left and right have equal size, as have top and bottom, so one of each is counted and
    // doubled.
    EXPECT_EQ(f->HoleFortschrittsSchritteMitRand(2018, &region, &bild), kern + 2 * seite + 2 * oben);
    EXPECT_EQ(f->HoleFortschrittsSchritte(2018, &region, &bild), kern);
    EXPECT_EQ(f->HoleFortschrittsSchritte(6005, &region, &bild), 0);
    EXPECT_GT(f->HoleFortschrittsSchritte(4007, &region, &bild), 0);
    // A null region or image gives 0 steps instead of a failure.
    EXPECT_EQ(f->HoleFortschrittsSchritteMitRand(2018, nullptr, &bild), 0);
    EXPECT_EQ(f->HoleFortschrittsSchritte(2018, &region, nullptr), 0);
}

} // namespace
