// Demosaicing through the facade: dispatch by version, the entry operations with the sieve
// filter, and the demosaicing border frames.
#include "core/arbeitsspeicher.h"
#include "demosaicing/bmfarbinterpolation014.h"
#include "demosaicing/bmfarbinterpolation017.h"
#include "demosaicing/bmfarbinterpolationd004.h"
#include "demosaicing/bmfarbinterpolationg001.h"
#include "interpolation/quirminterpolationsinterface1.h"
#include "testbilder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace interpolation_demosaik {

// Returning a std::string makes comparisons go by content rather than by address and gives the
// tests rfind(prefix, 0), which yields 0 exactly when the label begins with the prefix.
std::string Name(const CTimeTable& t, int i) { return t.labels[i]; }

// The facade keeps one object per version line together with its kind number, here version minus
// 2001 for linie0xx (2037 gives 36) and version minus 2101 for linieD (2105 gives 4). Each line is
// filled independently, so alternating between them must not rebuild anything.
TEST(Demosaik, LinesKeepTheirObjectsAndUnknownVersionsRunTheDefaultKind)
{
    Fassade f = Neu();
    Ebene m = Mosaik(96, 96);
    Drei o(96, 96);
    CBereich_Offset b = Bereich(0, 0, 95, 95);
    f->FuehreBayerInterpolationAus(2037, &b, &m.m, &o.r.m, &o.g.m, &o.b.m);
    // Held for its address alone; the facade still owns the object. The comparison after the 2105
    // run shows that 2037 found its old object again.
    BMFarbinterpolation000* erstes = f->linie0xx.objekt.get();
    EXPECT_EQ(f->linie0xx.art, 36);
    f->FuehreBayerInterpolationAus(2105, &b, &m.m, &o.r.m, &o.g.m, &o.b.m);
    EXPECT_NE(dynamic_cast<BMFarbinterpolationD004*>(f->linieD.objekt.get()), nullptr);
    f->FuehreBayerInterpolationAus(2037, &b, &m.m, &o.r.m, &o.g.m, &o.b.m);
    EXPECT_EQ(f->linie0xx.objekt.get(), erstes);
    // A new kind within the same line changes linie0xx to 40, while linieD must still report 4
    // from the earlier 2105 run.
    f->FuehreBayerInterpolationAus(2041, &b, &m.m, &o.r.m, &o.g.m, &o.b.m);
    EXPECT_EQ(f->linie0xx.art, 40);
    EXPECT_EQ(f->linieD.art, 4);

    // A fresh facade per version ensures that the class found was created by this call and is not
    // left over from the previous one. The unknown 9999 ends at the same class as 2018.
    for (int v : {2018, 9999}) {
        Fassade g = Neu();
        g->FuehreBayerInterpolationAus(v, &b, &m.m, &o.r.m, &o.g.m, &o.b.m);
        EXPECT_NE(dynamic_cast<BMFarbinterpolation017*>(g->linie0xx.objekt.get()), nullptr) << v;
    }
    Fassade g = Neu();
    // The second dispatcher has a default of its own: the same 9999 leads to
    // BMFarbinterpolation014 here and to 017 above.
    g->FuehreFarbinterpolationAus(9999, &b, &m.m, &o.r.m, &o.g.m, &o.b.m, nullptr, nullptr, nullptr);
    EXPECT_NE(dynamic_cast<BMFarbinterpolation014*>(g->linie0xx.objekt.get()), nullptr);

    Fassade z = Neu();
    // A return of 0 does not prove that an interpolation ran: 2019 answers 0 and leaves linie0xx
    // without an object.
    EXPECT_EQ(z->FuehreBayerInterpolationAus(2019, &b, &m.m, &o.r.m, &o.g.m, &o.b.m), 0);
    EXPECT_FALSE(z->linie0xx.objekt);
}

TEST(Demosaik, PhaseLinesCutALargerInputToTheRegion)
{
    Ebene m = Mosaik(40, 48);
    // Both corners are inclusive and the row comes first: rows 5 to 28 give 24, columns 7 to 36
    // give 30. The outputs have this size, not the 40 x 48 of the mosaic.
    CBereich_Offset b = Bereich(5, 7, 28, 36, 0);
    const int rows = 24, columns = 30;
    for (int v : {2202, 2302}) {
        Fassade f = Neu();
        Drei o(rows, columns);
        ASSERT_EQ(f->FuehreBayerInterpolationAus(v, &b, &m.m, &o.r.m, &o.g.m, &o.b.m), 0) << v;
        // The same object on the cut-out region.
        Ebene teil(rows, columns);
        // The second run gets a plane that already has the region's size, but the same b with its
        // offsets 5 and 7. Equal results mean that the larger input was cut exactly once and the
        // small one not again.
        b.BereichCopyI2(m.m, teil.m);
        Drei d(rows, columns);
        Fassade g = Neu();
        ASSERT_EQ(g->FuehreBayerInterpolationAus(v, &b, &teil.m, &d.r.m, &d.g.m, &d.b.m), 0);
        EXPECT_EQ(o.r.daten, d.r.daten) << v;
        EXPECT_EQ(o.g.daten, d.g.daten) << v;
        EXPECT_EQ(o.b.daten, d.b.daten) << v;
    }
}

TEST(Demosaik, SieveRunsOnlyForZeroXXVersionsAndEndsWithItsEntries)
{
    Ebene m = Mosaik(96, 96);
    CBereich_Offset b = Bereich(0, 0, 95, 95);
    struct Fall {
        int version, variante;
        bool sieb;
    };
    // All three cases request the filter in block 2000, so the version alone decides whether it
    // runs: 2133 must ignore the request, and 2032 must honour it with both variants.
    for (const Fall& c : {Fall{2133, 0, false}, Fall{2032, 0, true}, Fall{2032, 1, true}}) {
        Fassade f = Neu();
        int ints[10] = {};
        double dbl = 0;
        // Reading the block first keeps its other values, because SetzeParameter gets the whole
        // arrays back and not just the two entries changed here.
        f->HoleParameter(2000, ints, &dbl);
        ints[0] = 1;
        ints[1] = c.variante;
        f->SetzeParameter(2000, ints, &dbl);
        Drei o(96, 96);
        ASSERT_EQ(f->FuehreBayerInterpolationMitSiebmoireAus(c.version, &b, &m.m, &o.r.m, &o.g.m, &o.b.m), 0);
        const CTimeTable& t = *f->protokoll.schritte;
        EXPECT_EQ(Name(t, 0), "Start : 96 96 0 0");
        // The variant in ints[1] picks the sieve object, and each object has its own time table: 0
        // logs under 4007, 1 under 4008.
        const int sieb = c.variante ? 4008 : 4007;
        if (c.sieb) {
            // Guards the indices count - 2 and count - 1 below. Counting from the end keeps the
            // check independent of how many entries the interpolation itself has written.
            ASSERT_GE(t.count, 3);
            EXPECT_EQ(t.tags[t.count - 2], 6);
            EXPECT_EQ(Name(t, t.count - 2).rfind("Siebmoire : 96 96 ", 0), 0u);
            EXPECT_EQ(t.tags[t.count - 1], 7);
            EXPECT_EQ(Name(t, t.count - 1).rfind("SendCounter : 1 1 ", 0), 0u);
            EXPECT_GT(f->HoleZeitTabelle(sieb)->count, 0) << c.variante;
        } else {
            EXPECT_NE(Name(t, t.count - 1).rfind("SendCounter", 0), 0u);
        }
        // The state after a finished run: the parameter change has been taken over, the chaining
        // flag is down again and the first work plane holds no memory.
        EXPECT_FALSE(f->bloecke.Block(2000)->geaendert);
        EXPECT_FALSE(f->protokoll.kette);
        EXPECT_EQ(f->arbeitsbilder.ebenen[0].pixels, nullptr);
    }
    Fassade f = Neu();
    Drei o(96, 96);
    EXPECT_EQ(f->FuehreBayerInterpolationMitSiebmoireAus(-1, &b, &m.m, &o.r.m, &o.g.m, &o.b.m), 0);
    // By the numbering of the D line, 32 is the kind of 2133, so an unknown version in this entry
    // ends there and not in linie0xx.
    EXPECT_EQ(f->linieD.art, 32);
}

// Ignores its arguments and answers nonzero at the first call, which the running operation takes
// as a request to stop.
std::int32_t Abbrechen(std::int32_t, std::int32_t) { return 1; }

TEST(Demosaik, CancelByCallbackIsReturnedWithWorkPlanesFreed)
{
    Ebene m = Mosaik(96, 96);
    CBereich_Offset b = Bereich(0, 0, 95, 95);
    struct Fall {
        int version, ergebnis;
    };
    // The code of a cancelled run depends on the version: 3 for 2032 and 5 for 2133. A caller
    // therefore cannot test for one single cancel value.
    for (const Fall& c : {Fall{2032, 3}, Fall{2133, 5}}) {
        Fassade f = Neu();
        int ints[10] = {};
        double dbl = 0;
        f->HoleParameter(2000, ints, &dbl);
        ints[0] = 1;
        f->SetzeParameter(2000, ints, &dbl);
        ZeigerParameter z;
        // The field is a void pointer, so the cast removes the signature from the compiler's view.
        // Abbrechen has to keep the parameter and return types with which the facade calls it
        // back.
        z.feld[0] = reinterpret_cast<void*>(&Abbrechen);
        f->SetzeZeigerParameter(1002, &z);
        int eins = 1;
        f->SetzeParameter(1003, &eins, nullptr);
        Drei o(96, 96);
        EXPECT_EQ(f->FuehreBayerInterpolationMitSiebmoireAus(c.version, &b, &m.m, &o.r.m, &o.g.m, &o.b.m),
                  c.ergebnis);
        // Cancelling leaves the normal path early, so the release of the work planes and the reset
        // of the chaining flag must happen on that path too.
        EXPECT_EQ(f->arbeitsbilder.ebenen[0].pixels, nullptr);
        EXPECT_FALSE(f->protokoll.kette);
    }
}

// The frame's entries by border mode: numbers and labels.
struct ModusFall {
    int modus;
    std::vector<std::string> eintraege;  // "tag label-prefix"
};

class Rahmen : public ::testing::TestWithParam<ModusFall> {};

// The number of entries is checked as strictly as their order, so a piece run too often or left
// out fails the test. The ASSERT on the size also keeps the loop within the expected list. Labels
// are compared by prefix, which lets a case leave the sizes open.
TEST_P(Rahmen, DemosaicingFrameEntriesFollowTheMode)
{
    Fassade f = Neu();
    f->bayerRandmodus = GetParam().modus;
    Ebene m = Mosaik(64, 64);
    Drei o(64, 64);
    CBereich_Offset b = Bereich(0, 0, 63, 63);
    ASSERT_EQ(f->BayerInterpolationMitRand(2018, &b, &m.m, &o.r.m, &o.g.m, &o.b.m), 0);
    const std::vector<std::string> e = Eintraege(*f->protokoll.schritte);
    ASSERT_EQ(e.size(), GetParam().eintraege.size());
    for (std::size_t i = 0; i < e.size(); ++i)
        EXPECT_EQ(e[i].rfind(GetParam().eintraege[i], 0), 0u) << e[i];
}

// Mode 1 computes all four border pieces; 2 and 4 compute one side and mirror afterwards; 64 just
// mirrors, and 0 stops after the core. Tags count the steps actually run: the right border is
// number 3 in mode 1 but number 2 in mode 4.
INSTANTIATE_TEST_SUITE_P(
    Modi, Rahmen,
    ::testing::Values(ModusFall{1, {"1 Kernbereich : 64 64", "2 Linker Rand", "3 Rechter Rand", "4 Oberer Rand",
                                    "5 Unterer Rand"}},
                      ModusFall{2, {"1 Kernbereich", "2 Linker Rand", "3 Randspiegelung"}},
                      ModusFall{4, {"1 Kernbereich", "2 Rechter Rand : ", "3 Randspiegelung : "}},
                      ModusFall{0, {"1 Kernbereich"}}, ModusFall{64, {"1 Kernbereich", "2 Randspiegelung"}}),
    [](const ::testing::TestParamInfo<ModusFall>& i) { return "Modus" + std::to_string(i.param.modus); });

TEST(Demosaik, BorderEntriesCarryThePieceWindowSize)
{
    Fassade f = Neu();
    f->bayerRandmodus = 1;
    Ebene m = Mosaik(64, 64);
    Drei o(64, 64);
    CBereich_Offset b = Bereich(4, 6, 59, 53);
    ASSERT_EQ(f->BayerInterpolationMitRand(2018, &b, &m.m, &o.r.m, &o.g.m, &o.b.m), 0);
    // The border width is taken as at least 2, and k is the margin added around a piece. With w =
    // 2, k is 6: the side pieces measure 56 + 12 = 68 rows by 12 + 2 = 14 columns, the upper and
    // lower ones 14 by 60. As 68 exceeds the 64 rows of the mosaic, the logged size is not clipped
    // to the image.
    const int w = std::max(f->HoleRandbreite(2018), 2), k = 2 * w + 2;
    const int r = 56, c = 48;
    const CTimeTable& t = *f->protokoll.schritte;
    // Reads the first two numbers behind the colon of a label. The label must contain a colon,
    // since strchr's result is used unchecked. Entry 0 is the core, so the pieces are 1 to 4.
    auto groesse = [&](int i) {
        int zeilen = 0, spalten = 0;
        std::sscanf(std::strchr(t.labels[i], ':') + 1, "%d %d", &zeilen, &spalten);
        return std::make_pair(zeilen, spalten);
    };
    EXPECT_EQ(groesse(1), std::make_pair(r + 2 * k, 2 * k + w));  // left
    EXPECT_EQ(groesse(2), std::make_pair(r + 2 * k, 2 * k + w));  // right
    EXPECT_EQ(groesse(3), std::make_pair(2 * k + w, c + 2 * k));  // upper
    EXPECT_EQ(groesse(4), std::make_pair(2 * k + w, c + 2 * k));  // lower
}

TEST(Demosaik, UniformMosaicStaysUniformAndModeZeroLeavesZeroBands)
{
    const std::uint16_t wert = 1000;
    for (int modus : {1, 2, 6, 0}) {
        Fassade f = Neu();
        f->bayerRandmodus = modus;
        Ebene m(40, 40, wert);
        // The fill value 77 differs from both expected results. A pixel that the frame leaves out
        // is therefore noticed, and the zeros of mode 0 must really have been written.
        Drei o(40, 40, 77);
        CBereich_Offset b = Bereich(0, 0, 39, 39);
        ASSERT_EQ(f->BayerInterpolationMitRand(2018, &b, &m.m, &o.r.m, &o.g.m, &o.b.m), 0);
        const int w = std::max(f->HoleRandbreite(2018), 2);
        for (const Ebene* e : {&o.r, &o.g, &o.b})
            for (int y = 0; y < 40; ++y)
                for (int x = 0; x < 40; ++x) {
                    // With w = 2 the band consists of rows and columns 0, 1, 38 and 39; just mode
                    // 0 expects zeros there.
                    const bool band = y < w || y >= 40 - w || x < w || x >= 40 - w;
                    const std::uint16_t soll = modus == 0 && band ? 0 : wert;
                    ASSERT_EQ(e->at(y, x), soll) << "mode " << modus << " at " << y << "," << x;
                }
    }
}

TEST(Demosaik, FailedPieceAllocationEndsTheFrameWithTwoAndFreesEverything)
{
    Ebene m = Mosaik(96, 96);
    CBereich_Offset b = Bereich(0, 0, 95, 95);
    Fassade f = Neu();
    f->bayerRandmodus = 1;
    Drei o(96, 96);
    // Count the core run's own requests, then let the first piece's fail.
    f->FuehreBayerInterpolationAus(2018, &b, &m.m, &o.r.m, &o.g.m, &o.b.m);
    ArbeitsspeicherZaehlerZuruecksetzen();
    f->FuehreBayerInterpolationAus(2018, &b, &m.m, &o.r.m, &o.g.m, &o.b.m);
    const int kern = static_cast<int>(ArbeitsspeicherAnforderungen());
    // Removes the entries of the two preparatory runs, so that the count at the end belongs to the
    // frame.
    f->protokoll.schritte->Clear();
    // If the core needs 10 requests, failure starts with the 11th: the core completes and the
    // first border piece gets no memory.
    ArbeitsspeicherFehlschlagAb(kern + 1);
    const int r = f->BayerInterpolationMitRand(2018, &b, &m.m, &o.r.m, &o.g.m, &o.b.m);
    // The failure switch is not part of the facade and would outlast it, so it is turned off
    // before any check.
    ArbeitsspeicherFehlschlagAb(0);
    EXPECT_EQ(r, 2);
    // Only the core entry: no piece ran to its entry.
    EXPECT_EQ(f->protokoll.schritte->count, 1);
}

TEST(Demosaik, OnePlaneEntryRunsAllFourPiecesAndAdvancesTheMonitor)
{
    Fassade f = Neu();
    f->bayerRandmodus = 2;  // not honoured by the one-plane frame
    Ebene m = Mosaik(96, 96);
    Ebene o(96, 96);
    CBereich_Offset b = Bereich(0, 0, 95, 95);
    ASSERT_EQ(f->FuehreBayerInterpolationEinkanalAus(2133, &b, &m.m, &o.m), 0);
    const std::vector<std::string> e = Eintraege(*f->protokoll.schritte);
    // Start, core and four pieces. The three-plane frame would log just core, left piece and
    // mirroring in mode 2.
    ASSERT_EQ(e.size(), 6u);
    EXPECT_EQ(e[5].rfind("5 Unterer Rand", 0), 0u);
    EXPECT_FALSE(f->protokoll.kette);
    // The core equals the stack one-plane run on the region.
    Ebene d(96, 96);
    Fassade g = Neu();
    ASSERT_EQ(g->BayerInterpolationEinkanal(7, &b, &m.m, &d.m), 0);
    // The pieces recompute the outer pixels, so the comparison keeps w + 10 away from each edge;
    // with w = 2 it covers 12 to 83.
    const int w = std::max(f->HoleRandbreite(2133), 2);
    for (int y = w + 10; y < 96 - w - 10; ++y)
        for (int x = w + 10; x < 96 - w - 10; ++x)
            ASSERT_EQ(o.at(y, x), d.at(y, x));
}

TEST(Moire, VersionsChooseTheirObjectsAndProgress)
{
    Ebene m = Mosaik(96, 96);
    Drei ein(96, 96, 500);
    // Red is the mosaic, blue the same data from back to front, and green stays at 500, so the
    // three inputs differ.
    for (int i = 0; i < 96 * 96; ++i) {
        ein.r.daten[i] = m.daten[i];
        ein.b.daten[i] = m.daten[96 * 96 - 1 - i];
    }
    CBereich_Offset b = Bereich(0, 0, 95, 95);
    {
        Fassade f = Neu();
        Drei o(96, 96);
        auto gesamt = [&] {
            std::int32_t r = 0, s = 0, z = 0, g = 0;
            f->moireFilter006.HoleFortschrittsStand(&r, &s, &z, &g);
            return g;
        };
        // A total set from outside must survive a chained run, as the outer operation owns the
        // progress. Version 4005 shares the object and table of 4007. Once the flag is cleared,
        // the run sets its own total and 4321 disappears.
        f->SetzeFortschrittsStand(4007, 0, 0, 0, 4321);
        f->protokoll.kette = true;
        EXPECT_EQ(f->FuehreSiebmoireFilterAus(4005, &b, &ein.r.m, &ein.g.m, &ein.b.m, &o.r.m, &o.g.m, &o.b.m), 0);
        EXPECT_EQ(gesamt(), 4321);
        EXPECT_GT(f->HoleZeitTabelle(4007)->count, 0);
        f->protokoll.kette = false;
        f->FuehreSiebmoireFilterAus(4007, &b, &ein.r.m, &ein.g.m, &ein.b.m, &o.r.m, &o.g.m, &o.b.m);
        EXPECT_EQ(gesamt(), f->HoleFortschrittsSchritte(4007, &b, &ein.r.m));
    }
    {
        Fassade f = Neu();
        Drei o(96, 96);
        EXPECT_EQ(f->FuehreBPMoireFilterAus(-1, &b, &ein.r.m, &ein.g.m, &ein.b.m, &o.r.m, &o.g.m, &o.b.m), 0);
        EXPECT_EQ(f->protokoll.monitor.total, 25);
        EXPECT_EQ(Name(*f->protokoll.algorithmen, 0).rfind("Start BP", 0), 0u);
        const CTimeTable& t = *f->protokoll.schritte;
        ASSERT_EQ(t.count, 2);
        EXPECT_EQ(t.tags[1], 1);
    }
    for (int v : {8004, 8005, 1}) {
        Fassade f = Neu();
        Drei o(96, 96);
        // The table may already hold entries, so growth is measured instead of an absolute count.
        // It must grow for 8004 and stay unchanged for 8005 and the unknown 1.
        const int vorher3 = f->sigmaFilter003.TimeTable()->count;
        EXPECT_EQ(f->FuehreSigmaMoireFilterAus(v, &b, &ein.r.m, &ein.g.m, &ein.b.m, &o.r.m, &o.g.m, &o.b.m), 0);
        EXPECT_EQ(f->protokoll.monitor.total, 23) << v;
        EXPECT_EQ(f->sigmaFilter003.TimeTable()->count > vorher3, v == 8004) << v;
        EXPECT_EQ(f->protokoll.schritte->count, 0);
    }
}



TEST(Demosaik, SecondDispatcherAnswersZeroForTheLegacyRunAndFreesItsSievePlanes)
{
    Ebene m = Mosaik(96, 96);
    CBereich_Offset b = Bereich(0, 0, 95, 95);
    Fassade f = Neu();
    Drei o(96, 96);
    // The 1015 run is handed two extra planes and a geometry array; the 2032 and 2042 calls below
    // pass null for all three.
    Ebene w1(96, 96), w2(96, 96);
    int geometrie[14] = {};
    EXPECT_EQ(f->FuehreFarbinterpolationAus(1015, &b, &m.m, &o.r.m, &o.g.m, &o.b.m, &w1.m, &w2.m, geometrie), 0);

    int ints[10] = {};
    double dbl = 0;
    f->HoleParameter(2000, ints, &dbl);
    ints[0] = 1;
    f->SetzeParameter(2000, ints, &dbl);
    Drei mitSieb(96, 96), ohneSieb(96, 96);
    EXPECT_EQ(f->FuehreFarbinterpolationAus(2032, &b, &m.m, &mitSieb.r.m, &mitSieb.g.m, &mitSieb.b.m, nullptr,
                                            nullptr, nullptr),
              0);
    EXPECT_EQ(f->arbeitsbilder.ebenen[0].pixels, nullptr);
    // Through this dispatcher the sieve logs under 4003, unlike the 4007 and 4008 of the other
    // entry.
    EXPECT_GT(f->HoleZeitTabelle(4003)->count, 0);
    // 2042 is never filtered: the same as the object run alone.
    Drei direkt(96, 96);
    EXPECT_EQ(f->FuehreFarbinterpolationAus(2042, &b, &m.m, &ohneSieb.r.m, &ohneSieb.g.m, &ohneSieb.b.m, nullptr,
                                            nullptr, nullptr),
              f->FuehreBayerInterpolationAus(2042, &b, &m.m, &direkt.r.m, &direkt.g.m, &direkt.b.m));
    // Block 2000 still requests the sieve at this point, so equal planes show that 2042 ignores
    // it.
    EXPECT_TRUE(ohneSieb == direkt);
}

} // namespace interpolation_demosaik
