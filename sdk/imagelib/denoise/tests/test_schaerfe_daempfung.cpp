// Sharpening with damping tables and noise normalisation.
#include "denoise/schaerfefilter005.h"
#include "core/ebenenkopien.h"
#include "core/gaussfilter000.h"

#include "testbilder.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace denoise_schaerfe_daempfung
{

struct Ebenen
{
    // The outputs start at 9, a value far below the inputs, so a test can tell an untouched output
    // from one that received a copy of the input.
    Ebenen(int zeilen, int spalten)
        : ein{TestBild(zeilen, spalten), TestBild(zeilen, spalten), TestBild(zeilen, spalten)},
          aus{TestBild(zeilen, spalten, 9), TestBild(zeilen, spalten, 9), TestBild(zeilen, spalten, 9)}
    {
        for (int k = 0; k < 3; ++k)
            ein[k].Fuelle([k](int r, int c) { return 3000 + 1500 * k + (Muster(r, c, k + 1) % 2000); });
    }
    int Start(SchaerfeFilter000& filter)
    {
        return filter.Start(&ein[0].bild, &ein[1].bild, &ein[2].bild, &aus[0].bild, &aus[1].bild, &aus[2].bild);
    }
    // Compares the inputs as well as the outputs, so a run that changes its source planes
    // differently from the other run is noticed too.
    bool Gleich(const Ebenen& o) const
    {
        for (int k = 0; k < 3; ++k)
            if (aus[k].Werte() != o.aus[k].Werte() || ein[k].Werte() != o.ein[k].Werte())
                return false;
        return true;
    }
    TestBild ein[3];
    TestBild aus[3];
};

// Sharpening by 3/2 and desaturation by 1/4, with both prefilters on at length 1. The argument is
// the damping threshold, which also becomes the number of entries in the damping table.
SchaerfeParameter Parameter(int swl)
{
    SchaerfeParameter prm;
    prm.Verstaerkung_Zaehler = 3, prm.Verstaerkung_Shift = 1;
    prm.Entsaettigung_Zaehler = 1, prm.Entsaettigung_Shift = 2;
    prm.FilterLenGruen = prm.FilterLenRotBlau = 1;
    prm.LutDaempfungSwl = swl;
    return prm;
}

TEST(SchaerfeFilter004, OhneWirksameDaempfungWie003)
{
    // With thresholds this small the damping must have no effect on the result, so 004 has to
    // agree with 003 exactly, prefilters included.
    for (int swl : {0, 5, 16})
    {
        DaempfungsLut000 lut;
        SchaerfeFilter003 basis;
        SchaerfeFilter004 filter;
        SchaerfeParameter prm = Parameter(swl);
        basis.SetzeParameter(&prm);
        filter.SetzeParameter(&prm);
        // Attaching the table builds it for the threshold already set, which the entry count in
        // the next line confirms. The filter works on the caller's object.
        filter.SetzeDaempfungsLut(&lut);
        EXPECT_EQ(lut.Anzahl(), swl);
        // Each filter gets its own set of planes, so neither can see what the other did to its
        // data.
        Ebenen a(12, 14), b(12, 14);
        ASSERT_EQ(a.Start(basis), 0);
        ASSERT_EQ(b.Start(filter), 0);
        EXPECT_TRUE(a.Gleich(b)) << swl;
    }
    // A real damping changes the result and damps small differences.
    DaempfungsLut000 lut;
    SchaerfeFilter003 basis;
    SchaerfeFilter004 filter;
    SchaerfeParameter prm = Parameter(4096);
    basis.SetzeParameter(&prm);
    filter.SetzeParameter(&prm);
    filter.SetzeDaempfungsLut(&lut);
    Ebenen a(12, 14), b(12, 14);
    ASSERT_EQ(a.Start(basis), 0);
    ASSERT_EQ(b.Start(filter), 0);
    // This only proves that the damping takes effect; its exact values are checked for 005 in
    // DaempfeWertSkaliertUnterDerSchwelle.
    EXPECT_FALSE(a.Gleich(b));
}

TEST(SchaerfeFilter004, ParameterUndFehlendeTabelle)
{
    SchaerfeFilter004 filter;
    CTimeTable tabelle;
    filter.SetzeZeitTabelle(&tabelle);
    SchaerfeParameter prm = Parameter(300);
    filter.SetzeParameter(&prm);
    SchaerfeParameter falsch = prm;
    // Unlike 000, which pulls a bad shift to its limit, 004 keeps the earlier values: a shift of
    // 31 does not become 30 but leaves the 1 set before.
    falsch.LutDaempfungSwl = 70000, falsch.Verstaerkung_Shift = 31, falsch.Entsaettigung_Shift = -1;
    filter.SetzeParameter(&falsch);
    SchaerfeParameter zurueck;
    filter.HoleParameter(&zurueck);
    EXPECT_EQ(zurueck.LutDaempfungSwl, 300);
    EXPECT_EQ(zurueck.Verstaerkung_Shift, 1);
    EXPECT_EQ(zurueck.Entsaettigung_Shift, 2);
    // No table: 7 right after the opening entry, nothing changed.
    Ebenen e(10, 12), original(10, 12);
    // Code 7 has two outcomes. Without a table the outputs keep their 9, whereas a refused low
    // pass returns the same code with the inputs copied to the outputs.
    EXPECT_EQ(e.Start(filter), 7);
    EXPECT_TRUE(e.Gleich(original));
    EXPECT_EQ(tabelle.count, 1);
    // Refreshing without an attached table reports 1 and does not create a table.
    EXPECT_EQ(filter.AktualisiereDaempfungsLut(), 1);
    // A table of another size is rebuilt when attached and by the next parameter block.
    DaempfungsLut000 lut;
    lut.Erzeuge(64);
    filter.SetzeDaempfungsLut(&lut);
    EXPECT_EQ(lut.Anzahl(), 300);
    prm.LutDaempfungSwl = 512;
    filter.SetzeParameter(&prm);
    EXPECT_EQ(lut.Anzahl(), 512);
    // Images of another size: 8, nothing written.
    TestBild klein(10, 11, 5);
    EXPECT_EQ(filter.Start(&e.ein[0].bild, &e.ein[1].bild, &e.ein[2].bild, &klein.bild, &e.aus[1].bild,
                           &e.aus[2].bild),
              8);
    EXPECT_EQ(klein.Werte(), TestBild(10, 11, 5).Werte());
}

// Owns the tables that a filter is given by address. Declare it before the filter, so that it is
// destroyed after it; two filters may share one set if their thresholds agree.
struct Tabellen
{
    DaempfungsLut000 daempfung;
    WurzelLuts000 wurzel;
    void Setze(SchaerfeFilter005& filter)
    {
        filter.SetzeDaempfungsLut(&daempfung);
        filter.SetzeWurzelLuts(&wurzel);
    }
};

TEST(SchaerfeFilter005, DaempfeWertSkaliertUnterDerSchwelle)
{
    Tabellen t;
    SchaerfeFilter005 filter;
    SchaerfeParameter prm = Parameter(256);
    filter.SetzeParameter(&prm);
    t.Setze(filter);
    // Fetched after Setze, because attaching is what builds the tables for the current threshold.
    const std::uint16_t* ld = t.daempfung.Tabelle();
    const std::uint16_t* lw = t.wurzel.WurzelTabelle();
    // L = 100 below the threshold 256: the damped difference scaled by LutWurzel[L] / 64.
    EXPECT_EQ(lw[100], 40);
    // The factor 40/64 is 0.625, so even an undamped 100 would come to no more than 4000 >> 6 =
    // 62.
    EXPECT_EQ(filter.DaempfeWert(100, 100), (ld[100] * 40) >> 6);
    // The sign is applied after the shift, so both directions round towards zero. Shifting the
    // negative product would round down: -4000 >> 6 is -63, not -62.
    EXPECT_EQ(filter.DaempfeWert(-100, 100), -((ld[100] * 40) >> 6));
    EXPECT_LT(filter.DaempfeWert(100, 100), 100);
    // L = 1024: w = d * 32 >> 6 = d / 2; at or above 256 the difference passes unchanged.
    EXPECT_EQ(filter.DaempfeWert(512, 1024), 512);
    EXPECT_EQ(filter.DaempfeWert(-600, 1024), -600);
    // Normalising 200 gives 100, so entry 100 is read, the same one as for the difference 100
    // above. Scaling back then uses the table entry of the level 1024.
    EXPECT_EQ(filter.DaempfeWert(200, 1024), (ld[100] * lw[1024]) >> 6);
    // A level beyond the tables reads their last entry.
    EXPECT_EQ(filter.DaempfeWert(200, 60000), filter.DaempfeWert(200, 16383));
}

TEST(SchaerfeFilter005, StartGruenUndGwMax)
{
    Tabellen t;
    SchaerfeFilter005 filter;
    CTimeTable tabelle;
    filter.SetzeZeitTabelle(&tabelle);
    SchaerfeParameter prm = Parameter(256);
    // With the prefilter off, the expected result can be computed from the input and one Gauss low
    // pass alone.
    prm.FilterLenGruen = 0;
    filter.SetzeParameter(&prm);
    t.Setze(filter);
    TestBild g(12, 14), aus(12, 14), tp(12, 14);
    g.Fuelle([](int r, int c) { return 500 + (Muster(r, c) % 1500); });
    GaussFilter000 gauss;
    gauss.Start(1, g, tp);
    ASSERT_EQ(filter.StartGruen(&g.bild, &aus.bild), 0);
    for (int r = 0; r < 12; ++r)
        for (int c = 0; c < 14; ++c)
        {
            // The low pass serves twice: it is subtracted to get the detail and it is the
            // brightness level that chooses the normalisation.
            const int d = filter.DaempfeWert(g(r, c) - tp(r, c), tp(r, c));
            // The gain is applied as a product and a right shift, so negative values round down: a
            // damped difference of -5 gives -15 >> 1 = -8. The sum is then limited to 0 to 16383.
            ASSERT_EQ(aus(r, c), std::clamp(g(r, c) + ((d * 3) >> 1), 0, 0x3fff)) << r << " " << c;
        }
    ASSERT_EQ(tabelle.count, 3);
    EXPECT_EQ(std::string(tabelle.labels[2]), "SchaerfungPlus S 3/2 E 1/4  : 12 12 0 0 ");
    // A changed maximum reaches the tables only through the refresh operations.
    const int neu = 4095;
    // Setting the maximum leaves the attached table at 16383 until the refresh, so a caller has to
    // do both steps in this order.
    filter.SetzeGwMax(&neu);
    EXPECT_EQ(t.wurzel.Maximum(), 16383);
    filter.AktualisiereWurzelLuts();
    EXPECT_EQ(t.wurzel.Maximum(), 4095);
    // Without square-root tables: 7, nothing touched; sizes: 8.
    SchaerfeFilter005 ohne;
    ohne.SetzeParameter(&prm);
    ohne.SetzeDaempfungsLut(&t.daempfung);
    TestBild a2(12, 14, 4);
    EXPECT_EQ(ohne.StartGruen(&g.bild, &a2.bild), 7);
    EXPECT_EQ(a2.Werte(), TestBild(12, 14, 4).Werte());
    Ebenen e(10, 12), original(10, 12);
    EXPECT_EQ(e.Start(ohne), 7);
    EXPECT_TRUE(e.Gleich(original));
    TestBild schmal(12, 13);
    EXPECT_EQ(filter.StartGruen(&g.bild, &schmal.bild), 8);
}

TEST(SchaerfeFilter005, VorfilterUndVerweigerung)
{
    Tabellen t;
    SchaerfeFilter005 filter;
    SchaerfeParameter prm = Parameter(256);
    prm.FilterLenGruen = 1, prm.FilterTypGruen = 7;  // no prefilter, nothing copied back
    filter.SetzeParameter(&prm);
    t.Setze(filter);
    TestBild g(12, 14), g2(12, 14), aus(12, 14), aus2(12, 14);
    g.Fuelle([](int r, int c) { return 500 + (Muster(r, c) % 1500); });
    // The copy proves that the run left its input alone, and it then feeds the filter without a
    // prefilter.
    KopiereI2(g, g2);
    ASSERT_EQ(filter.StartGruen(&g.bild, &aus.bild), 0);
    EXPECT_EQ(g.Werte(), g2.Werte());
    prm.FilterLenGruen = 0;
    SchaerfeFilter005 ohneVorfilter;
    ohneVorfilter.SetzeParameter(&prm);
    t.Setze(ohneVorfilter);
    ASSERT_EQ(ohneVorfilter.StartGruen(&g2.bild, &aus2.bild), 0);
    EXPECT_EQ(aus.Werte(), aus2.Werte());
    // A box low pass that does not fit: 7, green out = green in.
    prm.FilterTyp = 0, prm.FilterLen = 6;
    filter.SetzeParameter(&prm);
    TestBild aus3(12, 14, 1);
    EXPECT_EQ(filter.StartGruen(&g.bild, &aus3.bild), 7);
    EXPECT_EQ(aus3.Werte(), g.Werte());
}

TEST(SchaerfeFilter005, AbbruchWirdWeitergereicht)
{
    Tabellen t;
    SchaerfeFilter004 f4;
    SchaerfeFilter005 f5;
    SchaerfeParameter prm = Parameter(256);
    f4.SetzeParameter(&prm);
    f5.SetzeParameter(&prm);
    f4.SetzeDaempfungsLut(&t.daempfung);
    t.Setze(f5);
    AblaufUeberwachung monitor;
    monitor.id = 55;
    monitor.interval = 1;
    monitor.SetzeRueckruf1([](std::int32_t, std::int32_t) -> std::int32_t { return 1; });
    // The cast gives both list elements the same pointer type; without it the element type of the
    // braced list could not be deduced.
    for (SchaerfeFilter004* f : {&f4, static_cast<SchaerfeFilter004*>(&f5)})
    {
        f->SetzeAblaufUeberwachung(&monitor);
        Ebenen e(10, 12);
        try
        {
            e.Start(*f);
            // Records the failure and goes on, so the second filter is still tested when the first
            // one does not cancel.
            ADD_FAILURE();
        }
        catch (int code)
        {
            EXPECT_EQ(code, 55);
        }
    }
    f5.SetzeAblaufUeberwachung(&monitor);
    TestBild g(10, 12, 100), aus(10, 12);
    // StartGruen is a separate entry and needs its own check. Constant green is enough, as the
    // cancellation comes from the callback and not from the pixels.
    EXPECT_THROW(f5.StartGruen(&g.bild, &aus.bild), int);
}

}  // namespace
