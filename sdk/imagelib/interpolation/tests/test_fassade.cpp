/*
 * Drives the interpolation facade from outside: parameters go in by number as int, double or
 * pointer arrays and are read back by number or seen in the facade's public fields. A fresh facade
 * from Neu starts each case, so block contents, change flags and monitor state do not leak between
 * tests. The last two tests carry a parameter set through a list into a second facade and destroy
 * a batch of facades whose work images were sized.
 */
#include "core/prozessprmliste2.h"
#include "interpolation/quirminterpolationsinterface1.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

namespace interpolation_fassade {

using Fassade = std::unique_ptr<QuirmInterpolationsInterface1>;

// The unique_ptr takes over the raw pointer from the factory. The default maximum 0x3fff is 16383,
// the largest 14-bit value.
Fassade Neu(int maximum = 0x3fff) { return Fassade(ErzeugeQuirmInterpolationsInterface1(maximum)); }

// Three callback shapes for the monitor. Registering Art1, Art2 or Art3 is expected to give mode
// 1, 2 or 3, so the shape decides the mode; the functions themselves just return 0.
std::int32_t Art1(std::int32_t, std::int32_t) { return 0; }
std::int32_t Art2(std::int32_t, std::int32_t, std::int32_t) { return 0; }
std::int32_t Art3(std::int32_t, std::int32_t, void*) { return 0; }

TEST(Fassade, VersionsInitAndGeneralBlockOfTheFactory)
{
    for (int maximum : {0x3fff, 0xffff}) {
        Fassade f = Neu(maximum);
        int v[4] = {};
        EXPECT_EQ(f->HoleVersion(&v[0], &v[1], &v[2], &v[3]), 0);
        EXPECT_EQ(std::vector<int>(v, v + 4), (std::vector<int>{2, 71, 1, 1}));
        int k[3] = {};
        EXPECT_EQ(f->HoleVersionKurz(&k[0], &k[1], &k[2]), 0);
        EXPECT_EQ(std::vector<int>(k, k + 3), (std::vector<int>{2, 71, 1}));
        EXPECT_EQ(f->Init(), 0);
        int ints[3] = {};
        double doubles[3] = {};
        // The 50 is not a block default: SetzeFesteVorgaben leaves 0 in this place, so the facade
        // itself supplies it.
        f->HoleParameter(1999, ints, doubles);
        EXPECT_EQ(std::vector<int>(ints, ints + 3), (std::vector<int>{maximum, 50, 0}));
        EXPECT_EQ(std::vector<double>(doubles, doubles + 3), (std::vector<double>{1.0, 1.0, 1.0}));
    }
}

TEST(Fassade, SearchNumbersReportTheSwitchesNotTheStoredValues)
{
    Fassade f = Neu();
    // Numbers 7 and 1 address the same block. The third int goes in as 5 and comes back as 1,
    // because reading reports the on/off state and not the stored number.
    int ints[5] = {1, 2, 5, 0, 4};
    double doubles[11] = {};
    f->SetzeParameter(7, ints, doubles);
    int aus[5] = {};
    f->HoleParameter(1, aus, doubles);
    EXPECT_EQ(std::vector<int>(aus, aus + 5), (std::vector<int>{1, 2, 1, 0, 4}));
    EXPECT_TRUE(f->spaltenSuche);
    EXPECT_FALSE(f->clusterSuche);
}

TEST(Fassade, ReportIntervalIsAtLeastOneAndPartsRaiseNoFlag)
{
    Fassade f = Neu();
    // The parameter blocks refuse 1003, so the facade handles this number itself and raises 0 and
    // -4 to 1. Starting aus at -1 exposes a read that writes nothing.
    for (int wert : {0, -4}) {
        int ints[1] = {wert};
        f->SetzeParameter(1003, ints, nullptr);
        int aus = -1;
        f->HoleParameter(1003, &aus, nullptr);
        EXPECT_EQ(aus, 1) << wert;
    }
    int vier[4] = {1, 1, 1, 1};
    f->SetzeParameter(1001, vier, nullptr);
    f->SetzeParameter(4002, vier, nullptr);
    f->SetzeParameter(4008, vier, nullptr);
    EXPECT_TRUE(f->bmSchalter[0] && f->bmSchalter[1]);
    EXPECT_FALSE(f->bloecke.Block(4001)->geaendert);
    // A new facade has this flag raised already, so it is lowered by hand before the second set of
    // 1001 can show that the part leaves it alone.
    f->bloecke.Block(2000)->geaendert = false;
    f->SetzeParameter(1001, vier, nullptr);
    EXPECT_FALSE(f->bloecke.Block(2000)->geaendert);

    // Index 8 of the ten ints is the border mode, here 3. Indexes 0 and 1 feed the two switches,
    // so 0 and 1 turn the first off and leave the second on.
    int zehn[10] = {0, 1, 2000, 100, 2, 1, 100, 1, 3, 2};
    double d = 0.8;
    f->SetzeParameter(2000, zehn, &d);
    EXPECT_EQ(f->bayerRandmodus, 3);
    EXPECT_FALSE(f->bmSchalter[0]);
    EXPECT_TRUE(f->bmSchalter[1]);
    int modus = 4;
    f->SetzeParameter(3001, &modus, nullptr);
    EXPECT_EQ(f->randmodus, 4);
}

TEST(Fassade, PointerParametersSetTheMonitorAndReadBack)
{
    Fassade f = Neu();
    ZeigerParameter z;
    z.feld[0] = reinterpret_cast<void*>(&Art2);
    f->SetzeZeigerParameter(1004, &z);
    EXPECT_EQ(f->protokoll.monitor.mode, 2);
    // An empty pointer set switches the monitor off, although the callback stored under 1004 stays
    // readable below.
    ZeigerParameter leer;
    f->SetzeZeigerParameter(1002, &leer);
    EXPECT_EQ(f->protokoll.monitor.mode, 0);
    z.feld[0] = reinterpret_cast<void*>(&Art1);
    f->SetzeZeigerParameter(1002, &z);
    EXPECT_EQ(f->protokoll.monitor.mode, 1);
    int ziel = 0;
    z.feld[0] = reinterpret_cast<void*>(&Art3);
    z.feld[1] = &ziel;
    f->SetzeZeigerParameter(1006, &z);
    EXPECT_EQ(f->protokoll.monitor.mode, 3);
    // The integer argument travels as a pointer value. Reading it back yields 0xfffffffe, the
    // 32-bit pattern of -2 widened with zeros and not with the sign.
    z.feld[0] = reinterpret_cast<void*>(static_cast<std::intptr_t>(-2));
    f->SetzeZeigerParameter(1005, &z);
    EXPECT_EQ(f->protokoll.monitor.intArgument, -2);
    int puffer[4];
    ZeigerParameter p{{&puffer[0], &puffer[1], &puffer[2], &puffer[3]}};
    f->SetzeZeigerParameter(21001, &p);

    ZeigerParameter aus;
    f->HoleZeigerParameter(1002, &aus);
    EXPECT_EQ(aus.feld[0], reinterpret_cast<void*>(&Art1));
    f->HoleZeigerParameter(1004, &aus);
    EXPECT_EQ(aus.feld[0], reinterpret_cast<void*>(&Art2));
    f->HoleZeigerParameter(1005, &aus);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(aus.feld[0]), 0xfffffffeu);
    f->HoleZeigerParameter(1006, &aus);
    EXPECT_EQ(aus.feld[0], reinterpret_cast<void*>(&Art3));
    EXPECT_EQ(aus.feld[1], &ziel);
    f->HoleZeigerParameter(21001, &aus);
    EXPECT_EQ(std::memcmp(aus.feld, p.feld, sizeof p.feld), 0);
}

TEST(Fassade, StoreAllAndLoadAllOnASecondFacade)
{
    Fassade a = Neu();
    int zehn[10] = {1, 0, 9, 8, 7, 6, 5, 4, 2, 3};
    double d = 0.3;
    a->SetzeParameter(2000, zehn, &d);
    a->SetzeParameterName(2000, "Satz Nacht");
    ProzessPrmListe2 liste;
    a->SpeichereAlleParameterInListe(&liste, 1);
    EXPECT_EQ(liste.count, 14);
    EXPECT_EQ(liste.first->block.OPrm[1], 23001);
    int saetze[2] = {};
    int anzahl = 0;
    a->HoleSatzNummernAusListe(2000, 2, &anzahl, saetze, &liste);
    EXPECT_EQ(anzahl, 1);

    // The different maximum matters: reading 0x3fff from b later proves that the value came out of
    // the list and not from b's own construction.
    Fassade b = Neu(0xffff);
    b->LadeAlleParameterAusListe(&liste, 1);
    char name[255];
    b->HoleParameterName(2000, name);
    EXPECT_STREQ(name, "Satz Nacht");
    EXPECT_EQ(b->bayerRandmodus, 2);
    EXPECT_TRUE(b->bmSchalter[0]);
    int ints[3];
    b->HoleParameter(1999, ints, nullptr);
    EXPECT_EQ(ints[0], 0x3fff);
    a->LoescheParameterInListe(2000, 1, &liste);
    EXPECT_EQ(liste.count, 13);
}

TEST(Fassade, ManyFacadesWithSizedWorkImagesAreDestroyedCleanly)
{
    std::vector<Fassade> fassaden;
    for (int i = 0; i < 33; ++i) {
        fassaden.push_back(Neu());
        CBereich_Offset b;
        // Columns 0 to 15 and rows 0 to 11 make 16 by 12 pixels. The offset cycles through 0 to 3,
        // so facade 5 holds 5 & 3 = 1.
        b.SetMitOffset(0, 0, 15, 11, i & 3);
        ASSERT_EQ(fassaden.back()->ErzeugeArbeitsebenen(&b, 12, 16), 0);
        ASSERT_EQ(fassaden.back()->PasseArbeitsebeneI1AnBereich(&b), 0);
        ASSERT_EQ(fassaden.back()->PasseArbeitsbildC3I1An(16, 12), 0);
    }
    EXPECT_EQ(fassaden[5]->arbeitsbilder.bereich.offset, 1);
    fassaden.clear();
}

} // namespace
