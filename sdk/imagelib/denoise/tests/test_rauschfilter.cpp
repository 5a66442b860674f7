// The smoothing-and-weighting noise filter and its weighting helpers.
#include "denoise/rauschfilterlm000.h"
#include "denoise/wichtungsfilter.h"
#include "core/kastenfilter000.h"

#include "testbilder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace denoise_rauschfilter
{

// At most 4000 + 2999 + 199 = 7198, well below the filter's maximum of 0x3fff.
TestBild Rauschbild(int zeilen, int spalten, int saat = 1)
{
    TestBild bild(zeilen, spalten);
    bild.Fuelle([saat](int r, int c) { return 4000 + (r * 40 + c * 25) % 3000 + Muster(r, c, saat) % 200; });
    return bild;
}

// Runs one operation of a fresh filter; the monitor counts without a callback.
struct Lauf
{
    // Table and monitor are handed over by address in the constructor, so the object has to stay
    // where it was built.
    RauschfilterLM000 filter;
    CTimeTable tabelle;
    AblaufUeberwachung monitor;

    Lauf()
    {
        monitor.total = 1000;
        filter.SetzeZeitTabelle(&tabelle);
        filter.SetzeAblaufUeberwachung(&monitor);
    }
    // The index is not checked against the count, so a test first asserts how many entries there
    // are.
    std::string Eintrag(int i) const { return tabelle.labels[i]; }
};

TEST(RauschfilterLM000, StartKopiertOhneTiefpassUndZaehltVierSchritte)
{
    Lauf lauf;
    RauschfilterPrm prm;
    // Lengths of 0 turn each low pass into a copy. Original and smoothed image are then equal, and
    // any weighting between them gives the original again.
    for (int& p : prm.tiefpassParameter)
        p = 0;
    prm.schwelleGruen = prm.schwelleRot = prm.schwelleBlau = 128;
    lauf.filter.SetzeParameter(&prm);
    TestBild ein = Rauschbild(12, 14), aus(12, 14, 1);
    EXPECT_EQ(lauf.filter.AnzahlSchritte(), 4);
    ASSERT_EQ(lauf.filter.Start(&ein.bild, &aus.bild), 0);
    EXPECT_EQ(aus.Werte(), ein.Werte());
    EXPECT_EQ(lauf.monitor.done, 4);
    // The opening line and one line for each of the four steps.
    ASSERT_EQ(lauf.tabelle.count, 5);
    EXPECT_EQ(lauf.Eintrag(0), "Start Filterung : 1 1 0 0 ");
    EXPECT_EQ(lauf.Eintrag(1), "TP1 0 0  : 12 12 0 0 ");
    EXPECT_EQ(lauf.Eintrag(4), "WichtungsFilterA 128 0  : 12 12 0 0 ");
    // The second run's opening entry shows the first run's rows.
    lauf.filter.Start(&ein.bild, &aus.bild);
    // The table is not cleared between runs, so the second run starts at index 5.
    EXPECT_EQ(lauf.Eintrag(5), "Start Filterung : 12 12 0 0 ");
}

TEST(RauschfilterLM000, GlaettungMitUnbekanntemTypIstKastenfilter)
{
    TestBild ein = Rauschbild(9, 10), kasten(9, 10), aus(9, 10);
    KastenFilter000 referenz;
    ASSERT_EQ(referenz.Start(2, ein, kasten), 0);
    // These type numbers all have to give the box filter; type 1 is the Gauss filter and is left
    // out here.
    for (int typ : {0, 5, -1})
    {
        GlaettungsFilterI2(typ, 2, ein, aus);
        EXPECT_EQ(aus.Werte(), kasten.Werte()) << typ;
    }
    // A refused length (box 7, Gauss -3) copies like a length below 1.
    for (int typ : {0, 1})
    {
        // The fill of 3 shows that a refused length still writes the whole output, as a copy,
        // rather than leaving it alone.
        TestBild ziel(9, 10, 3);
        GlaettungsFilterI2(typ, 40, ein, ziel);
        EXPECT_EQ(ziel.Werte(), ein.Werte()) << typ;
    }
}

TEST(RauschfilterLM000, Wichtungsfilter)
{
    TestBild x(1, 4), y(1, 4), d(1, 4), e(1, 4), g(1, 4);
    for (int i = 0; i < 4; ++i)
    {
        // x is the original and y the smoothed image. With values this far apart, each result
        // shows which share of either went in.
        x(0, i) = 1000;
        y(0, i) = 200;
    }
    d(0, 0) = 0, d(0, 1) = 32, d(0, 2) = 128, d(0, 3) = 500;
    // The second argument is smoothed input and output at once, so each call needs its own copy of
    // y.
    TestBild a = y;
    EXPECT_EQ(WichtungsFilterA(x, a, d, 128), 0);
    EXPECT_EQ(a(0, 0), 200);
    // The weight is the share of the original: (32000 + 19200) / 128 = 400. Weight 0 gives the
    // smoothed value 200.
    EXPECT_EQ(a(0, 1), (32 * 1000 + 96 * 200) / 128);
    EXPECT_EQ(a(0, 2), 1000);  // weight = threshold
    EXPECT_EQ(a(0, 3), 1000);
    // B: pixel 0 equal relative weights (second used), 1 first smaller, 2 first at its
    // threshold (blended by the second), 3 second above its threshold.
    e(0, 0) = 10, g(0, 0) = 20;
    e(0, 1) = 5, g(0, 1) = 40;
    e(0, 2) = 100, g(0, 2) = 150;
    e(0, 3) = 0, g(0, 3) = 201;
    TestBild b = y;
    EXPECT_EQ(WichtungsFilterB(x, b, e, 100, g, 200), 0);
    // 10 / 100 and 20 / 200 are both 0.1, so the tie goes to the second pair, giving 280.
    EXPECT_EQ(b(0, 0), (20 * 1000 + 180 * 200) / 200);
    // The smaller relative weight wins: 5 / 100 = 0.05 against 40 / 200 = 0.2, which gives 240.
    EXPECT_EQ(b(0, 1), (5 * 1000 + 95 * 200) / 100);
    // 150 / 200 = 0.75 is below 100 / 100 = 1, so the second pair blends to 800 although the first
    // weight has reached its threshold.
    EXPECT_EQ(b(0, 2), (150 * 1000 + 50 * 200) / 200);
    // The first weight is 0 and would win the comparison, but 201 above the second threshold of
    // 200 decides beforehand and keeps the original.
    EXPECT_EQ(b(0, 3), 1000);
    // A second threshold of 0 keeps the input.
    TestBild null(1, 4);
    TestBild c = y;
    EXPECT_EQ(WichtungsFilterB(x, c, null, 0, null, 0), 0);
    EXPECT_EQ(c.Werte(), x.Werte());
    // The code tells which image does not fit: 1 for the output, 2 for a weight image.
    TestBild klein(1, 3);
    EXPECT_EQ(WichtungsFilterA(x, klein, d, 1), 1);
    EXPECT_EQ(WichtungsFilterA(x, c, klein, 1), 2);
    EXPECT_EQ(WichtungsFilterB(x, c, e, 1, klein, 1), 2);
}

TEST(RauschfilterLM000, FarbDifferenzenGewichtenGegenGruenUndKombinierteSchwelle)
{
    Lauf lauf;
    TestBild r = Rauschbild(16, 18, 1), g = Rauschbild(16, 18, 2), b = Rauschbild(16, 18, 3);
    // Copies for the second run, so that it starts from the same values whatever the first run
    // does to its input planes.
    TestBild r2 = r, g2 = g, b2 = b;
    TestBild y1(16, 18), y2(16, 18), y3(16, 18), z1(16, 18), z2(16, 18), z3(16, 18);
    EXPECT_EQ(lauf.filter.AnzahlSchritteFarbDifferenzen(), 15);
    ASSERT_EQ(lauf.filter.StartFarbDifferenzen(&r.bild, &g.bild, &b.bild, &y1.bild, &y2.bild, &y3.bild), 0);
    EXPECT_EQ(lauf.monitor.done, 15);
    // The 15 steps and the opening line.
    ASSERT_EQ(lauf.tabelle.count, 16);
    EXPECT_EQ(lauf.Eintrag(1), "FarbDifferenzenPur 16383 0  : 16 16 0 0 ");
    EXPECT_EQ(lauf.Eintrag(6), "SchnelleBildCopy 0 0  : 16 16 0 0 ");
    // With both thresholds at 128, the second one shown is the root of 128 * 128 + 128 * 128,
    // about 181.02, cut to 181.
    EXPECT_EQ(lauf.Eintrag(10), "WichtungsFilterB 128 181  : 16 16 0 0 ");
    EXPECT_EQ(lauf.Eintrag(15), "FarbSummenPur 16383 0  : 16 16 0 0 ");
    // Without table and monitor the results are the same.
    RauschfilterLM000 still;
    ASSERT_EQ(still.StartFarbDifferenzen(&r2.bild, &g2.bild, &b2.bild, &z1.bild, &z2.bild, &z3.bild), 0);
    EXPECT_EQ(z1.Werte(), y1.Werte());
    EXPECT_EQ(z2.Werte(), y2.Werte());
    EXPECT_EQ(z3.Werte(), y3.Werte());
    // Guards against a filter that merely copies, which would pass all the comparisons above.
    EXPECT_NE(y2.Werte(), Rauschbild(16, 18, 2).Werte());
}

TEST(RauschfilterLM000, BayerMosaik)
{
    // All four combinations of even and odd sizes, so a leftover row and column occur both alone
    // and together.
    for (int zeilen : {16, 17})
        for (int spalten : {18, 19})
        {
            Lauf lauf;
            TestBild ein = Rauschbild(zeilen, spalten), aus(zeilen, spalten, 1);
            ASSERT_EQ(lauf.filter.StartBM(&ein.bild, &aus.bild), 0);
            // Four phases with the four steps of the single-plane filter each.
            EXPECT_EQ(lauf.monitor.done, 16);
            // Phase 0 of the output is the single-plane filter of phase 0 of the input.
            TestBild ebene(zeilen / 2, spalten / 2), gefiltert(zeilen / 2, spalten / 2);
            for (int r = 0; r < zeilen / 2; ++r)
                for (int c = 0; c < spalten / 2; ++c)
                    ebene(r, c) = ein(2 * r, 2 * c);
            // Both filters run with their default parameters; the comparison depends on these
            // being equal.
            RauschfilterLM000 einzeln;
            int m = 0;
            einzeln.HoleMaximalwert(&m);
            EXPECT_EQ(m, 0x3fff);
            ASSERT_EQ(einzeln.Start(&ebene.bild, &gefiltert.bild), 0);
            for (int r = 0; r < zeilen / 2; ++r)
                for (int c = 0; c < spalten / 2; ++c)
                    ASSERT_EQ(aus(2 * r, 2 * c), gefiltert(r, c));
            // An odd last row or column takes the input's.
            for (int c = 0; c < spalten && zeilen % 2; ++c)
                EXPECT_EQ(aus(zeilen - 1, c), ein(zeilen - 1, c));
            // The parity test is part of the loop condition, so for an even width the loop does
            // not run at all.
            for (int r = 0; r < zeilen && spalten % 2; ++r)
                EXPECT_EQ(aus(r, spalten - 1), ein(r, spalten - 1));
        }
}

TEST(RauschfilterLM000, AbbruchGibtDieKennungZurueck)
{
    Lauf lauf;
    lauf.monitor.id = 77;
    lauf.monitor.interval = 1;
    lauf.monitor.SetzeRueckruf1([](std::int32_t fertig, std::int32_t) -> std::int32_t { return fertig >= 2; });
    TestBild ein = Rauschbild(12, 14), aus(12, 14);
    EXPECT_EQ(lauf.filter.Start(&ein.bild, &aus.bild), 77);
    // The opening line and two steps: the step whose report stops the run has already been logged.
    EXPECT_EQ(lauf.tabelle.count, 3);
}

TEST(RauschfilterLM000, UngleicheGroessenWerdenAbgelehnt)
{
    Lauf lauf;
    TestBild ein = Rauschbild(8, 8), aus(8, 9, 5), g(8, 8), b(8, 8), y(8, 8, 5);
    EXPECT_EQ(lauf.filter.Start(&ein.bild, &aus.bild), 8);
    EXPECT_EQ(lauf.filter.StartBM(&ein.bild, &aus.bild), 8);
    // Only the last output has the wrong size; this alone has to stop the run before the other
    // outputs or the inputs are touched.
    EXPECT_EQ(lauf.filter.StartFarbDifferenzen(&ein.bild, &g.bild, &b.bild, &y.bild, &y.bild, &aus.bild), 8);
    EXPECT_EQ(aus.Werte(), TestBild(8, 9, 5).Werte());
    EXPECT_EQ(y.Werte(), TestBild(8, 8, 5).Werte());
    EXPECT_EQ(ein.Werte(), Rauschbild(8, 8).Werte());
    EXPECT_EQ(lauf.tabelle.count, 0);
}

TEST(RauschfilterLM000, ParameterUndBeschreibung)
{
    RauschfilterLM000 filter;
    RauschfilterPrm prm;
    // The values 2 to 13 are all different, so two exchanged entries would fail the comparison.
    for (int i = 0; i < 12; ++i)
        prm.tiefpassParameter[i] = i + 2;
    prm.schwelleGruen = 11, prm.schwelleRot = 22, prm.schwelleBlau = 33, prm.bias = 99;
    filter.SetzeParameter(&prm);
    RauschfilterPrm zurueck;
    // This filter has no bias and leaves the field alone: the 7 stays and the 99 passed in does
    // not come back.
    zurueck.bias = 7;
    EXPECT_EQ(filter.HoleParameter(&zurueck), 1);
    EXPECT_EQ(std::memcmp(zurueck.tiefpassParameter, prm.tiefpassParameter, sizeof prm.tiefpassParameter), 0);
    EXPECT_EQ(zurueck.schwelleGruen, 11);
    EXPECT_EQ(zurueck.schwelleRot, 22);
    EXPECT_EQ(zurueck.schwelleBlau, 33);
    EXPECT_EQ(zurueck.bias, 7);

    char text[2000];
    std::int32_t laenge = 0;
    filter.Beschreibung(sizeof text, &laenge, text);
    const std::string erwartet = "RauschfilterLM000::\nGlaettung + Wichtung( Original, Glaettung)\n" +
                                 std::string(78, '-') +
                                 "\nFarbDifferenzenPur\nFilterA\nFilterB\nFilterB\nFarbSummenPurMitGrenze\n" +
                                 std::string(12, '\n');
    EXPECT_EQ(std::string(text), erwartet);
    EXPECT_EQ(laenge, static_cast<int>(erwartet.size()));
    // The first line takes 20 characters and the second would need 43 more. A line that does not
    // fit in 30 is left out whole instead of being cut.
    filter.Beschreibung(30, &laenge, text);
    EXPECT_EQ(std::string(text), "RauschfilterLM000::\n");
}

}  // namespace
