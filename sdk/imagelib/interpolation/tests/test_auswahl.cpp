/*
 * Checks how the facade selects, keeps and replaces the demosaicing object of each line, and how
 * callbacks and parameters reach that object. An object stays until another kind is asked for in
 * the same line. Progress reports go through FortschrittsAdapter or FortschrittsAdapter2, which
 * have no facade argument and use the one that AktiveFassade has set for the thread. The reports
 * land in two global vectors, which the tests clear before use.
 */
#include "demosaicing/bmfarbinterpolation035.h"
#include "demosaicing/bmfarbinterpolationd004.h"
#include "demosaicing/bmfarbinterpolationh000.h"
#include "interpolation/fortschrittsadapter.h"
#include "interpolation/quirminterpolationsinterface1.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace interpolation_auswahl {

using Fassade = std::unique_ptr<QuirmInterpolationsInterface1>;

Fassade Neu() { return Fassade(ErzeugeQuirmInterpolationsInterface1(0x3fff)); }

// Global because the callback is passed as a plain function pointer and can't capture anything.
std::vector<std::pair<int, int>> gemeldet;
std::int32_t Melde(std::int32_t fertig, std::int32_t gesamt)
{
    gemeldet.emplace_back(fertig, gesamt);
    return 0;
}
std::vector<std::vector<int>> gemeldet2;
std::int32_t Art2(std::int32_t fertig, std::int32_t gesamt, std::int32_t argument)
{
    gemeldet2.push_back({fertig, gesamt, argument});
    return 0;
}

TEST(Auswahl, EachLineKeepsItsObjectUntilAnotherKindIsAsked)
{
    Fassade f = Neu();
    f->HoleRandbreite(2037);
    // Valid only while the line keeps kind 36; the request for 2041 further down replaces the
    // object, and the pointer must not be used after that.
    BMFarbinterpolation000* erstes = f->linie0xx.objekt.get();
    ASSERT_NE(dynamic_cast<BMFarbinterpolation036*>(erstes), nullptr);
    f->HoleRandbreite(2105);
    EXPECT_NE(dynamic_cast<BMFarbinterpolationD004*>(f->linieD.objekt.get()), nullptr);
    // Using the D line in between must not disturb this one: the same object comes back, not an
    // equal new one.
    f->HoleRandbreite(2037);
    EXPECT_EQ(f->linie0xx.objekt.get(), erstes);
    EXPECT_EQ(f->linie0xx.art, 36);
    f->HoleRandbreite(2041);
    EXPECT_NE(dynamic_cast<BMFarbinterpolation040*>(f->linie0xx.objekt.get()), nullptr);
    EXPECT_EQ(f->linieD.art, 4);
}

TEST(Auswahl, UnknownKindThrowsSevenAndLeavesTheLineEmpty)
{
    Fassade f = Neu();
    // A valid kind first, so the checks below show that the failed selection removes the old
    // object too.
    f->WaehleFarbinterpolation(35);
    EXPECT_THROW(
        {
            try {
                // EXPECT_THROW compares only the type, so the inner catch checks the value 7 and
                // throws it on.
                f->WaehleFarbinterpolation(18);
            } catch (int e) {
                EXPECT_EQ(e, 7);
                throw;
            }
        },
        int);
    EXPECT_FALSE(f->linie0xx.objekt);
    EXPECT_EQ(f->linie0xx.art, -1);
    ZeigerParameter z;
    z.feld[0] = reinterpret_cast<void*>(&Melde);
    // Pointers and parameters must also be accepted while the line is empty and there is no object
    // to pass them to.
    f->SetzeZeigerParameter(1002, &z);
    int eins = 0;
    f->SetzeParameter(1003, &eins, nullptr);
    for (int kind : {0, 5}) {
        EXPECT_THROW(f->WaehleFarbinterpolationD(kind), int);
        EXPECT_THROW(f->WaehleFarbinterpolationG(kind), int);
        EXPECT_THROW(f->WaehleFarbinterpolationH(kind), int);
    }
}

TEST(Auswahl, ZeroXXObjectGetsTheAdapterWhichReachesTheRunningFacade)
{
    Fassade f = Neu();
    ZeigerParameter z;
    z.feld[0] = reinterpret_cast<void*>(&Melde);
    f->SetzeZeigerParameter(1002, &z);
    ZeigerParameter leer;
    // Sets an empty kind-2 callback after the valid kind-1 callback. The monitor's mode goes to 0,
    // but an object selected afterwards still gets the kind-1 adapter.
    f->SetzeZeigerParameter(1004, &leer);
    EXPECT_EQ(f->protokoll.monitor.mode, 0);
    f->WaehleFarbinterpolation(17);
    BMFarbinterpolation000& o = *f->linie0xx.objekt;
    // A null kind-2 callback does not take the kind-1 adapter away.
    EXPECT_EQ(o.fortschrittArt, 1);
    ASSERT_EQ(o.fortschritt1, &FortschrittsAdapter);

    gemeldet.clear();
    // Without an active facade the adapter returns 0 and reports nothing.
    EXPECT_EQ(o.fortschritt1(3, 9, 0), 0) << "no facade runs on this thread";
    EXPECT_TRUE(gemeldet.empty());
    {
        AktiveFassade aktiv(f.get());
        Fassade innen = Neu();
        {
            // Activations nest: the report (1, 2) goes to the inner facade, which has no callback.
            // When this scope ends the outer facade is active again and receives (3, 9), so only
            // that pair is recorded.
            AktiveFassade verschachtelt(innen.get());
            o.fortschritt1(1, 2, 0);
        }
        o.fortschritt1(3, 9, 0);
    }
    EXPECT_EQ(gemeldet, (std::vector<std::pair<int, int>>{{3, 9}}));

    // Later pointer sets reach the existing object: null 1002 clears, 1004 passes as it is.
    f->SetzeZeigerParameter(1002, &leer);
    EXPECT_EQ(o.fortschrittArt, 0);
    z.feld[0] = reinterpret_cast<void*>(&Art2);
    f->SetzeZeigerParameter(1004, &z);
    EXPECT_EQ(o.fortschrittArt, 2);
    // Kind 2 is handed to the object directly, without an adapter in between.
    EXPECT_EQ(o.fortschritt2, &Art2);
}

TEST(Auswahl, KindTwoReachesTheSieveFiltersThroughTheirOwnAdapter)
{
    Fassade f = Neu();
    ZeigerParameter z;
    // The field carries a number here, not an address. It comes back as the third argument of the
    // callback, so the expected report is {4, 8, 11}.
    z.feld[0] = reinterpret_cast<void*>(static_cast<std::intptr_t>(11));
    f->SetzeZeigerParameter(1005, &z);
    z.feld[0] = reinterpret_cast<void*>(&Art2);
    f->SetzeZeigerParameter(1004, &z);
    gemeldet2.clear();
    {
        AktiveFassade aktiv(f.get());
        EXPECT_EQ(FortschrittsAdapter2(4, 8, nullptr), 0);
    }
    EXPECT_EQ(gemeldet2, (std::vector<std::vector<int>>{{4, 8, 11}}));
}

TEST(Auswahl, ReportIntervalReachesMonitorAndExistingObject)
{
    Fassade f = Neu();
    f->WaehleFarbinterpolation(14);
    for (int wert : {0, -4, 7}) {
        f->SetzeParameter(1003, &wert, nullptr);
        // Values below 1 become 1, so 0 and -4 both give 1, while 7 stays 7.
        const int soll = wert < 1 ? 1 : wert;
        EXPECT_EQ(f->protokoll.monitor.interval, soll);
        EXPECT_EQ(f->linie0xx.objekt->meldeIntervall, soll);
    }
    // A newly created object takes over the last interval set, not a default.
    f->WaehleFarbinterpolation(26);
    EXPECT_EQ(f->linie0xx.objekt->meldeIntervall, 7);
}

TEST(Auswahl, RaisedFlagsRefreshTheExistingObject)
{
    Fassade f = Neu();
    f->WaehleFarbinterpolationH(2);
    f->WaehleFarbinterpolationD(32);
    // The 5 at index 9 is the marker that the checks below look for.
    int ints[10] = {0, 0, 2000, 100, 2, 1, 100, 1, 0, 5};
    double d = 0.8;
    // Cleared by hand so that only the SetzeParameter calls below can raise them again.
    f->bloecke.Block(2000)->geaendert = false;
    f->bloecke.Block(1999)->geaendert = false;
    f->SetzeParameter(2000, ints, &d);
    int maximum = 1000;
    f->SetzeParameter(2001, &maximum, nullptr);
    int aus[10] = {};
    // A changed block doesn't reach the object at once. The next selection of the same kind passes
    // it on, which the second read shows.
    f->linieH.objekt->HoleParameter(aus, nullptr);
    EXPECT_NE(aus[9], 5) << "not before the next selection";
    f->WaehleFarbinterpolationH(2);
    f->WaehleFarbinterpolationD(32);
    f->linieH.objekt->HoleParameter(aus, nullptr);
    EXPECT_EQ(aus[9], 5);
    EXPECT_EQ(f->linieH.objekt->maximum, 1000);
    EXPECT_EQ(f->linieD.objekt->maximum, 1000);
    // Because the flag stays raised, later selections will pass the values on as well.
    EXPECT_TRUE(f->bloecke.Block(2000)->geaendert) << "selection clears no flag";
}

// Keeps 33 facades alive together, each with all four lines filled and work images allocated, then
// destroys them in one go. The kinds for G and H cycle through 1 to 4 and the offsets through 0 to
// 3.
TEST(Auswahl, ManyFacadesWithEveryLineSelectedAreDestroyedCleanly)
{
    std::vector<Fassade> fassaden;
    for (int i = 0; i < 33; ++i) {
        fassaden.push_back(Neu());
        QuirmInterpolationsInterface1& f = *fassaden.back();
        f.WaehleFarbinterpolation(17);
        f.WaehleFarbinterpolationD(32);
        f.WaehleFarbinterpolationG(1 + i % 4);
        f.WaehleFarbinterpolationH(1 + i % 4);
        CBereich_Offset b;
        b.SetMitOffset(0, 0, 15, 11, i & 3);
        ASSERT_EQ(f.ErzeugeArbeitsebenen(&b, 12, 16), 0);
        ASSERT_EQ(f.PasseArbeitsbildC3I1An(16, 12), 0);
    }
    fassaden.clear();
}

} // namespace
