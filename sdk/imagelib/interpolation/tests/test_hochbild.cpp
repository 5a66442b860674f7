// Multi-shot runs through the facade: object choice by version and shot count, shot mode,
// logs, the multi-shot frames and the reduction loops.
#include "core/arbeitsspeicher.h"
#include "core/c3i1matrix.h"
#include "core/i2matrix.h"
#include "interpolation/quirminterpolationsinterface1.h"
#include "testbilder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace interpolation_hochbild {

Ebene Zufall(int rows, int columns) { return Mosaik(rows, columns); }

// Log entries come back as number, blank and text, for example "0 Start", so one string comparison
// covers both parts.
std::vector<std::string> Schritte(const QuirmInterpolationsInterface1& f) { return Eintraege(*f.protokoll.schritte); }

TEST(Hochbild, CoreRunsChooseByVersionAndShotCountLikeTheObjectsRunDirectly)
{
    // The region is given as first row, first column, last row, last column, ends included: 32
    // rows by 144 columns. The width divides evenly by both shot counts, 144 / 12 = 12 and 144 / 8
    // = 18.
    Ebene ein = Zufall(48, 192);
    CBereich_Offset b = Bereich(8, 24, 39, 167);
    struct Fall {
        int schuesse;
        // A plain function pointer is enough because the lambdas capture nothing. It takes the
        // facade as an argument so that the object can be picked from g, not from the facade under
        // test.
        HFRahmen* (*objekt)(QuirmInterpolationsInterface1&);
    };
    for (const Fall& c : {Fall{12, [](QuirmInterpolationsInterface1& f) -> HFRahmen* { return &f.hf001; }},
                          Fall{8, [](QuirmInterpolationsInterface1& f) -> HFRahmen* { return &f.hfA001; }}}) {
        Fassade f = Neu();
        // The full run goes into throwaway planes. It is needed first because it writes the shot
        // mode that is copied to g below and that the core call relies on.
        Drei leer(48, 48);
        if (c.schuesse == 12)
            f->FuehreHighFrameA12Aus(3002, &b, &ein.m, &leer.r.m, &leer.g.m, &leer.b.m);
        else
            f->FuehreHighFrameA8Aus(3002, &b, &ein.m, &leer.r.m, &leer.g.m, &leer.b.m);
        // Both sets start out alike, so the comparison also catches a pixel that one of the two
        // runs touches and the other does not.
        Drei aus(48, 48), direkt(48, 48);
        EXPECT_EQ(f->HighFrameAKernbereich(3002, &b, &ein.m, &aus.r.m, &aus.g.m, &aus.b.m), 0);
        Fassade g = Neu();
        std::copy(f->schussmodus, f->schussmodus + 5, g->schussmodus);
        g->hfA001.SetzeN(c.schuesse);
        HFRahmen* o = c.objekt(*g);
        // Start is called on the concrete type, and the cast that yields non-null decides which
        // one. A new Fall must therefore name an object of one of these two types.
        auto* a = dynamic_cast<HFFarbinterpolationA001*>(o);
        auto* h = dynamic_cast<HFFarbinterpolation001*>(o);
        if (a != nullptr)
            a->Start(b, ein.m, direkt.r.m, direkt.g.m, direkt.b.m);
        else
            h->Start(b, ein.m, direkt.r.m, direkt.g.m, direkt.b.m);
        EXPECT_TRUE(aus == direkt) << c.schuesse;
    }
}

TEST(Hochbild, BAndFVersion3017RunB008AndF003)
{
    Ebene ein = Zufall(40, 96);
    CBereich_Offset b = Bereich(4, 8, 35, 87);
    Fassade f = Neu();
    std::vector<std::uint16_t> tabelle(0x4000);
    // Maps the 14-bit range to 8 bits, 64 inputs to one output: 1000 >> 6 is 15 and 16383 >> 6 is
    // 255.
    for (int i = 0; i < 0x4000; ++i)
        tabelle[i] = static_cast<std::uint16_t>(i >> 6);
    ZeigerParameter z;
    // Slot 3 carries the 8-bit table. The facade keeps the address, so the vector has to outlive
    // the runs.
    z.feld[3] = tabelle.data();
    f->SetzeZeigerParameter(21001, &z);
    Drei leer(80, 80);
    // Run for its side effect: it sets the shot mode to four shots, matching SetzeN(4) on the
    // direct object.
    f->FuehreHighFrameB4Aus(3017, &b, &ein.m, &leer.r.m, &leer.g.m, &leer.b.m);
    Drei aus(80, 80), direkt(80, 80);
    f->HighFrameBKernbereich(3017, &b, &ein.m, &aus.r.m, &aus.g.m, &aus.b.m);
    Fassade g = Neu();
    g->hfB008.SetzeN(4);
    g->hfB008.Start(b, ein.m, direkt.r.m, direkt.g.m, direkt.b.m);
    EXPECT_TRUE(aus == direkt);

    C3I1Matrix rgb, rgbDirekt;
    rgb.Create(80, 80, 0);
    rgbDirekt.Create(80, 80, 0);
    // The same fill value in both images keeps pixels outside the written area equal.
    std::fill(rgb.pixels, rgb.pixels + 80 * 80 * 3, 9);
    std::fill(rgbDirekt.pixels, rgbDirekt.pixels + 80 * 80 * 3, 9);
    f->FuehreHighFrameAus2(3017, &b, &ein.m, &rgb);
    // The full frame run has just written into this image. Without the refill its border pixels
    // would remain and the comparison with the direct core run would fail or prove nothing.
    std::fill(rgb.pixels, rgb.pixels + 80 * 80 * 3, 9);
    EXPECT_EQ(f->HighFrameFKernbereich(3017, &b, &ein.m, &rgb), 0);
    g->hfF003.SetzeN(4);
    g->hfF003.Start(b, ein.m, rgbDirekt, tabelle.data());
    EXPECT_TRUE(std::equal(rgb.pixels, rgb.pixels + 80 * 80 * 3, rgbDirekt.pixels));
    rgb.Freigabe();
    rgbDirekt.Freigabe();

    // Without the table the E and F lines do not run.
    ZeigerParameter leerZeiger;
    // The default-built pointer set replaces the table with null, which turns the result of the
    // next three calls into 1.
    f->SetzeZeigerParameter(21001, &leerZeiger);
    C3I1Matrix r8;
    EXPECT_EQ(f->HighFrameFKernbereich(3017, &b, &ein.m, &r8), 1);
    EXPECT_EQ(f->HighFrameEKernbereich(3017, &b, &ein.m, &r8), 1);
    EXPECT_EQ(f->FuehreHighFrameAus(3017, &b, &ein.m, &r8), 1);
}

TEST(Hochbild, EntriesWriteTheShotModeAndKeepTheAlgorithmLog)
{
    Ebene ein = Zufall(40, 96);
    CBereich_Offset b = Bereich(4, 8, 35, 87);
    Fassade f = Neu();
    Drei aus(80, 96);
    // A marker placed before two runs. It survives both, while the step log begins again with "0
    // Start".
    f->protokoll.algorithmen->AddEntry(5, "bleibt");
    f->FuehreHighFrameB4Aus(3009, &b, &ein.m, &aus.r.m, &aus.g.m, &aus.b.m);
    // The first value is the shot count. In the next run it goes from 4 to 8, and the third value
    // goes from 1 to 4 with it.
    EXPECT_EQ(std::vector<int>(f->schussmodus, f->schussmodus + 5), (std::vector<int>{4, 1, 1, 2, 1}));
    f->FuehreHighFrameA8Aus(3003, &b, &ein.m, &aus.r.m, &aus.g.m, &aus.b.m);
    EXPECT_EQ(std::vector<int>(f->schussmodus, f->schussmodus + 5), (std::vector<int>{8, 1, 4, 2, 1}));
    EXPECT_EQ(f->hfA002.HoleN(), 8);
    EXPECT_EQ(Schritte(*f).front(), "0 Start");
    EXPECT_EQ(f->protokoll.algorithmen->count, 1);

    f->FuehreHighFrameC000Aus1(0, &b, &ein.m, &aus.r.m, &aus.g.m, &aus.b.m);
    EXPECT_EQ(Schritte(*f), (std::vector<std::string>{"0 Start", "1 Kernbereich"}));
}

// Entries of the multi-shot B frame by border mode: fixed numbers, 64 stops after the core.
struct ModusFall {
    int modus;
    // Expected entries after the leading "0 Start", which the test puts in front itself.
    std::vector<std::string> eintraege;
};

class HochbildRahmen : public ::testing::TestWithParam<ModusFall> {};

TEST_P(HochbildRahmen, BFrameEntriesFollowTheMode)
{
    Ebene ein = Zufall(64, 64);
    CBereich_Offset b = Bereich(0, 0, 63, 63);
    Fassade f = Neu();
    // The mode must be in place before the run, since the frame reads it when deciding which
    // border pieces follow the core.
    f->randmodus = GetParam().modus;
    Drei aus(128, 64);
    ASSERT_EQ(f->FuehreHighFrameB4Aus(3009, &b, &ein.m, &aus.r.m, &aus.g.m, &aus.b.m), 0);
    std::vector<std::string> soll{"0 Start"};
    soll.insert(soll.end(), GetParam().eintraege.begin(), GetParam().eintraege.end());
    EXPECT_EQ(Schritte(*f), soll);
}

// Mode 1 computes four border pieces. Modes 2 and 4 compute the left or the right one and mirror
// the rest; 0 and 64 end after the core. Numbers belong to the step and not to its position:
// mirroring is logged as 3, so mode 4 shows two entries with 3.
INSTANTIATE_TEST_SUITE_P(
    Modi, HochbildRahmen,
    ::testing::Values(ModusFall{1, {"1 Kernbereich", "2 Linker Rand", "3 Rechter Rand", "4 Oberer Rand",
                                    "5 Unterer Rand"}},
                      ModusFall{2, {"1 Kernbereich", "2 Linker Rand", "3 Randspiegelung"}},
                      ModusFall{4, {"1 Kernbereich", "3 Rechter Rand", "3 Randspiegelung"}},
                      ModusFall{0, {"1 Kernbereich"}}, ModusFall{64, {"1 Kernbereich"}}),
    [](const ::testing::TestParamInfo<ModusFall>& i) { return "Modus" + std::to_string(i.param.modus); });

TEST(Hochbild, FailedFirstPieceDoesNotStopTheFrameButIsReturned)
{
    Ebene ein = Zufall(64, 64);
    CBereich_Offset b = Bereich(0, 0, 63, 63);
    Fassade f = Neu();
    f->randmodus = 1;
    Drei aus(128, 64);
    // The core run of B001 allocates nothing through the seam: the first request is the piece's.
    ArbeitsspeicherFehlschlagAb(1);
    // The result is kept in a variable so that the allocation failure can be switched off before
    // anything is checked and before the second half of the test.
    const int r = f->FuehreHighFrameB4Aus(3009, &b, &ein.m, &aus.r.m, &aus.g.m, &aus.b.m);
    ArbeitsspeicherFehlschlagAb(0);
    EXPECT_EQ(r, 2);
    // Six entries are the start, the core and four border pieces: the failed one is logged and the
    // others still run.
    EXPECT_EQ(Schritte(*f).size(), 6u);

    // A window reaching outside by more than the image: every piece's copy is refused, the
    // frame still mirrors nothing (mode 1) and returns 8.
    Ebene klein = Zufall(12, 12);
    CBereich_Offset k = Bereich(0, 0, 11, 11);
    Drei kleinAus(24, 12);
    EXPECT_EQ(f->FuehreHighFrameB4Aus(3009, &k, &klein.m, &kleinAus.r.m, &kleinAus.g.m, &kleinAus.b.m), 8);
    const std::vector<std::string> e = Schritte(*f);
    // One refused copy for each of the four sides, yet the closing entry of the last piece is
    // still written.
    EXPECT_EQ(std::count(e.begin(), e.end(), "2 Randcopy - Fehler"), 4);
    EXPECT_EQ(e.back(), "5 Unterer Rand");
}

TEST(Hochbild, ReductionLoopsTakeTheirRows)
{
    // Row y holds 100 * y: a 2x2 mean of rows y and y + d is 50 * (2y + d).
    Ebene ein(30, 16);
    for (int y = 0; y < 30; ++y)
        std::fill(ein.daten.begin() + y * 16, ein.daten.begin() + (y + 1) * 16, std::uint16_t(100 * y));
    CBereich_Offset b = Bereich(0, 0, 29, 15);
    Fassade f = Neu();
    // The fill value 1 marks pixels the reduction does not reach, which is how rows 4 and 5 are
    // recognised below.
    Ebene aus(6, 8, 1);
    ASSERT_EQ(f->FuehreHFCreate006Aus(-1, &b, &ein.m, &aus.m), 0);
    // Each output row k uses source rows 5k and 5k + 2. For k = 3 these are rows 15 and 17 with
    // 1500 and 1700, mean 1600, which equals 100 * 15 + 100.
    for (int k = 0; k < 6; ++k)
        for (int x = 0; x < 6; ++x)
            EXPECT_EQ(aus.daten[k * 8 + x], k < 4 ? 100 * (5 * k) + 100 : 1) << k << "," << x;
    EXPECT_EQ(Schritte(*f), (std::vector<std::string>{"0 Start", "1 Ende"}));

    Ebene gross = Zufall(64, 32);
    std::vector<std::vector<std::uint16_t>> ergebnisse;
    for (int i = 0; i < 3; ++i) {
        // Region and output are rebuilt in each pass, so the three variants start from identical
        // conditions.
        CBereich_Offset g = Bereich(0, 0, 63, 31);
        Ebene a(7, 16, 3);
        if (i == 0)
            f->FuehreHFCreate007Aus(-1, &g, &gross.m, &a.m);
        else if (i == 1)
            f->FuehreHFCreate007Aus2(-1, &g, &gross.m, &a.m);
        else
            f->FuehreHFCreate007Aus3(-1, &g, &gross.m, &a.m);
        ergebnisse.push_back(a.daten);
    }
    EXPECT_EQ(ergebnisse[0], ergebnisse[1]);
    EXPECT_EQ(ergebnisse[0], ergebnisse[2]);
    // Three untouched planes would also compare equal; a first value other than the fill value 3
    // rules that out.
    EXPECT_NE(ergebnisse[0][0], 3);
}



// The other multi-shot frames by mode: E and D mirror the clear sides, B001 runs all four
// pieces for any mode but 0 and the core only for 0.
TEST(Hochbild, EAndDFramesMirrorAndB001RunsAllPiecesOrTheCoreOnly)
{
    Ebene ein = Mosaik(64, 160);
    CBereich_Offset b = Bereich(0, 0, 63, 159);
    // The table contents do not matter here because just return codes and logs are checked, but
    // the first run needs a table to be present.
    std::vector<std::uint16_t> tabelle(0x4000);
    ZeigerParameter z;
    z.feld[3] = tabelle.data();
    const std::vector<std::string> links{"0 Start", "1 Kernbereich", "2 Linker Rand", "3 Randspiegelung"};
    const std::vector<std::string> alle{"0 Start",      "1 Kernbereich", "2 Linker Rand",
                                        "3 Rechter Rand", "4 Oberer Rand", "5 Unterer Rand"};
    {
        Fassade f = Neu();
        f->SetzeZeigerParameter(21001, &z);
        f->randmodus = 2;
        C3I1Matrix rgb;
        rgb.Create(64, 80, 0);
        EXPECT_EQ(f->FuehreHighFrameAus(3003, &b, &ein.m, &rgb), 0);
        EXPECT_EQ(Schritte(*f), links);
        rgb.Freigabe();
    }
    {
        Fassade f = Neu();
        f->randmodus = 2;
        Drei aus(128, 64);
        EXPECT_EQ(f->FuehreHighFrameD10Aus(3020, &b, &ein.m, &aus.r.m, &aus.g.m, &aus.b.m), 0);
        EXPECT_EQ(Schritte(*f), links);
    }
    // Mode 2 is the telling case: other frames compute the left piece and mirror, while B001
    // computes four pieces.
    for (int modus : {0, 2}) {
        Fassade f = Neu();
        f->randmodus = modus;
        Ebene aus(128, 80, 5);
        EXPECT_EQ(f->FuehreHighFrameB001Aus(3009, &b, &ein.m, &aus.m), 0);
        const std::vector<std::string> nurKern{"0 Start", "1 Kernbereich"};
        EXPECT_EQ(Schritte(*f), modus == 0 ? nurKern : alle);
    }
}

} // namespace interpolation_hochbild
