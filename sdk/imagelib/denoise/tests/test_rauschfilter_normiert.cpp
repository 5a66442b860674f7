// The noise filters with normalised row weighting.
#include "core/bildhilfen.h"
#include "denoise/rauschfilterlm003d.h"
#include "denoise/rauschfilterlm013.h"
#include "denoise/wichtungsfilter.h"
#include "core/ebenenkopien.h"

#include "testbilder.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace denoise_rauschfilter_normiert
{

// At most 4000 + 2999 + 299 = 7298, below the maximum of 16383.
TestBild Rauschbild(int zeilen, int spalten, int saat = 1)
{
    TestBild bild(zeilen, spalten);
    bild.Fuelle([saat](int r, int c) { return 4000 + (r * 40 + c * 25) % 3000 + Muster(r, c, saat) % 300; });
    return bild;
}

RauschfilterPrm Parameter(int laenge = 2, int schwelle = 200)
{
    RauschfilterPrm prm;
    // The twelve entries are six pairs of type and length, so index 7 is the length of the fourth
    // low pass. Type 0 is the box filter.
    for (int i = 0; i < 12; i += 2)
    {
        prm.tiefpassParameter[i] = 0;
        prm.tiefpassParameter[i + 1] = laenge;
    }
    prm.schwelleGruen = prm.schwelleRot = prm.schwelleBlau = schwelle;
    prm.iterationenFarbDifferenzen = prm.iterationenGruen = 1;
    prm.lutSchwelle = 256, prm.lutShift1 = 6, prm.lutShift2 = 6;
    return prm;
}

// Three colour planes, filtered by one filter; the outputs.
struct Farbbild
{
    // The filters of this line transpose their input planes, so a Farbbild is good for one run;
    // each run to be compared needs a new one built from the same seeds.
    TestBild r, g, b, y1, y2, y3;
    Farbbild(int zeilen, int spalten)
        : r(Rauschbild(zeilen, spalten, 1)), g(Rauschbild(zeilen, spalten, 2)), b(Rauschbild(zeilen, spalten, 3)),
          y1(zeilen, spalten), y2(zeilen, spalten), y3(zeilen, spalten)
    {
    }
    int Lauf(RauschfilterLM000& filter)
    {
        return filter.StartFarbDifferenzen(&r.bild, &g.bild, &b.bild, &y1.bild, &y2.bild, &y3.bild);
    }
    // Compares the outputs only. The inputs are working memory for the filter and say nothing
    // about the result.
    bool operator==(const Farbbild& o) const
    {
        return y1.Werte() == o.y1.Werte() && y2.Werte() == o.y2.Werte() && y3.Werte() == o.y3.Werte();
    }
};

// One green group of the line built from the primitives, then transposed.
TestBild GruppeReferenz(const TestBild& x, int laenge, int t)
{
    const int z = x.bild.rows, s = x.bild.columns;
    // v takes the image smoothed once, y smoothed twice, w the weights, k their complement and n
    // the normaliser.
    TestBild v(z, s), y(z, s), w(z, s), k(z, s), n(z, s);
    ZeilenGlaettungsFilterI2(0, laenge, &x.bild, &v.bild);
    ZeilenGlaettungsFilterI2(0, laenge, &v.bild, &y.bild);
    // Leaves the absolute difference of both smoothings in y, which the next line smooths into w.
    // The doubly smoothed image is no longer needed.
    BildDifferenzAbsolut(&v.bild, &y.bild);
    ZeilenGlaettungsFilterI2(0, laenge, &y.bild, &w.bild);
    // The weights are needed twice: complemented for the normalised mean and unchanged for the
    // final weighting. Complementing w itself would spoil the second use.
    KopiereI2(w, k);
    BildKomplement(t, &k.bild);
    ZeilenGlaettungsFilterI2(2, laenge, &k.bild, &n.bild);
    // Averages v along the row with the weights k and divides by n. The mean goes to y, so a pixel
    // near strong structure adds little to its neighbours.
    NormierterZeilenFilterI2(laenge, &v.bild, &y.bild, &k.bild, &n.bild);
    WichtungsFilterA(x, y, w, t);
    // Rows and columns are exchanged for the transposed result. The group smooths along rows only,
    // so a second call then treats the former columns and turns the image upright again.
    TestBild ergebnis(s, z);
    y.bild.BildSpiegelung(ergebnis.bild);
    return ergebnis;
}

TEST(RauschfilterLM003, StartIstZweimalDieGruppeUndLiegtDenEingangQuer)
{
    RauschfilterLM003 filter;
    CTimeTable tabelle;
    AblaufUeberwachung monitor;
    filter.SetzeZeitTabelle(&tabelle);
    filter.SetzeAblaufUeberwachung(&monitor);
    RauschfilterPrm prm = Parameter(2, 300);
    ASSERT_EQ(filter.SetzeParameter(&prm), 1);
    TestBild ein = Rauschbild(12, 18), aus(12, 18);
    // Kept for the reference, because Start leaves the input transposed and with other values.
    const TestBild original = ein;
    ASSERT_EQ(filter.Start(&ein.bild, &aus.bild), 0);
    // The first group smooths along the rows, the second along the columns, and two transpositions
    // restore the 12 x 18 shape.
    EXPECT_EQ(aus.Werte(), GruppeReferenz(GruppeReferenz(original, 2, 300), 2, 300).Werte());
    EXPECT_EQ(ein->rows, 18);
    EXPECT_EQ(ein->columns, 12);
    // Ten steps for each of the two groups, with the SpiegelungHin step between them.
    EXPECT_EQ(monitor.done, 21);
    const char* erwartet[] = {"TP1 0 2 ",         "TP2 0 2 ",          "BildDifferenzAbsolut 0 0 ",
                              "TP2W 0 2 ",        "Komplement 300 300 ", "FilterNormierung 2 2 ",
                              "FilterNormierung 2 2 ", "SchnelleBildCopy 300 0 ", "WichtungsFilterAT 300 0 ",
                              "BildSpiegelung 300 0 ", "SpiegelungHin 0 0 "};
    // Index i + 1 skips the opening line. The eleven entries cover the first group and the step
    // between the groups.
    for (int i = 0; i < 11; ++i)
        EXPECT_EQ(std::string(tabelle.labels[i + 1]), std::string(erwartet[i]) + " : 12 12 0 0 ");
}

TEST(RauschfilterLM003, KomplementGewichteUndLeeresFenster)
{
    // Differences at or above T weigh 0; a window of weight 0 keeps the input of the mean.
    TestBild d(1, 6);
    // The values lie on both sides of the threshold: 99 leaves a weight of 1 and 100 leaves 0. For
    // 150 and 400 a plain subtraction would wrap in unsigned 16 bits, so they have to stop at 0.
    const int werte[6] = {0, 50, 99, 100, 150, 400};
    for (int i = 0; i < 6; ++i)
        d(0, i) = static_cast<std::uint16_t>(werte[i]);
    BildKomplement(100, &d.bild);
    EXPECT_EQ(d.Werte(), (std::vector<std::uint16_t>{100, 50, 1, 0, 0, 0}));
    // Weights and normaliser are 0 everywhere, so the weighted mean would divide by 0. Such a
    // pixel has to take its value from v.
    TestBild v(5, 9), y(5, 9), k(5, 9, 0), n(5, 9, 0);
    v.Fuelle([](int r, int c) { return 100 * r + c; });
    NormierterZeilenFilterI2(1, &v.bild, &y.bild, &k.bild, &n.bild);
    EXPECT_EQ(y.Werte(), v.Werte());
}

// Holds the announced and the reported step counts separately, since they differ for LM013 and
// LM003D. Code that shows progress cannot rely on reaching the announced number in those two.
struct Zaehlung
{
    const char* name;
    std::function<std::unique_ptr<RauschfilterLM003>()> neu;
    int iterationenB;
    int schritte, farbSchritte, gemeldetStart, gemeldetFarbe;
};

class NormierteSchritte : public ::testing::TestWithParam<Zaehlung>
{
};

TEST_P(NormierteSchritte, ZaehlungUndGemeldeteSchritte)
{
    const Zaehlung& z = GetParam();
    auto filter = z.neu();
    WurzelLuts000 luts;
    // LM003B and the classes derived from it refuse to run without root tables; for the others the
    // cast gives null. The tables come before SetzeParameter, which fills them from the
    // parameters.
    if (auto* b = dynamic_cast<RauschfilterLM003B*>(filter.get()))
        b->SetzeWurzelLuts(&luts);
    RauschfilterPrm prm = Parameter(1);
    // Each repetition beyond the first adds 40 announced colour steps: 65, 105, 145. A count of 0
    // is treated as 1. LM003D reports only 12 more for its second repetition, 77 instead of 105.
    prm.iterationenFarbDifferenzen = z.iterationenB;
    ASSERT_EQ(filter->SetzeParameter(&prm), 1);
    AblaufUeberwachung monitor;
    monitor.total = 100000;
    filter->SetzeAblaufUeberwachung(&monitor);
    EXPECT_EQ(filter->AnzahlSchritte(), z.schritte);
    EXPECT_EQ(filter->AnzahlSchritteFarbDifferenzen(), z.farbSchritte);
    TestBild ein = Rauschbild(10, 14), aus(10, 14);
    ASSERT_EQ(filter->Start(&ein.bild, &aus.bild), 0);
    EXPECT_EQ(monitor.done, z.gemeldetStart);
    // The monitor goes on counting across runs, so it is reset before each one.
    monitor.Reset();
    Farbbild farbe(10, 14);
    ASSERT_EQ(farbe.Lauf(*filter), 0);
    EXPECT_EQ(monitor.done, z.gemeldetFarbe);
    monitor.Reset();
    // A 20 x 28 mosaic has phases of 10 x 14, the same size as the single plane above.
    TestBild mosaik = Rauschbild(20, 28), mosaikAus(20, 28);
    ASSERT_EQ(filter->StartBM(&mosaik.bild, &mosaikAus.bild), 0);
    // Each phase reports one step fewer than Start does: 4 * 21 - 4 = 80, and for LM013 4 * 17 - 4
    // = 64.
    EXPECT_EQ(monitor.done, 4 * z.gemeldetStart - 4);
}

INSTANTIATE_TEST_SUITE_P(
    Linie, NormierteSchritte,
    ::testing::Values(
        Zaehlung{"LM003", [] { return std::make_unique<RauschfilterLM003>(); }, 1, 21, 65, 21, 65},
        Zaehlung{"LM013", [] { return std::make_unique<RauschfilterLM013>(); }, 1, 21, 65, 17, 53},
        Zaehlung{"LM003A_2", [] { return std::make_unique<RauschfilterLM003A>(); }, 2, 21, 105, 21, 105},
        Zaehlung{"LM003A_0", [] { return std::make_unique<RauschfilterLM003A>(); }, 0, 21, 65, 21, 65},
        Zaehlung{"LM003B_3", [] { return std::make_unique<RauschfilterLM003B>(); }, 3, 21, 145, 21, 145},
        Zaehlung{"LM003C_2", [] { return std::make_unique<RauschfilterLM003C>(); }, 2, 21, 105, 21, 105},
        Zaehlung{"LM003D_2", [] { return std::make_unique<RauschfilterLM003D>(); }, 2, 21, 105, 21, 77}),
    [](const ::testing::TestParamInfo<Zaehlung>& info) { return std::string(info.param.name); });

TEST(RauschfilterLM003Linie, EinfacheIterationenGleichenDerBasis)
{
    WurzelLuts000 luts;
    RauschfilterPrm prm = Parameter(2, 250);
    RauschfilterLM003 lm003;
    RauschfilterLM003A lm003a;
    RauschfilterLM003C lm003c;
    RauschfilterLM003D lm003d, lm003d0;
    for (RauschfilterLM003* f : {static_cast<RauschfilterLM003*>(&lm003), static_cast<RauschfilterLM003*>(&lm003a)})
        ASSERT_EQ(f->SetzeParameter(&prm), 1);
    // Both filters borrow the same tables. That works because they get the same parameters; a
    // different table setting in one would also change the other.
    for (RauschfilterLM003C* f : {static_cast<RauschfilterLM003C*>(&lm003c), static_cast<RauschfilterLM003C*>(&lm003d)})
    {
        f->SetzeWurzelLuts(&luts);
        ASSERT_EQ(f->SetzeParameter(&prm), 1);
    }
    Farbbild a(12, 16), b(12, 16), c(12, 16), d(12, 16);
    ASSERT_EQ(a.Lauf(lm003), 0);
    ASSERT_EQ(b.Lauf(lm003a), 0);
    // One repetition of LM003A has to match LM003 exactly, and likewise LM003D has to match
    // LM003C.
    EXPECT_TRUE(a == b);
    ASSERT_EQ(c.Lauf(lm003c), 0);
    ASSERT_EQ(d.Lauf(lm003d), 0);
    EXPECT_TRUE(c == d);
    // Shows that the table weighting has an effect; without this the two equalities above could
    // hold for four identical filters.
    EXPECT_FALSE(a == c);
    // IterationenA 0 runs one repetition.
    prm.iterationenGruen = 0;
    lm003d0.SetzeWurzelLuts(&luts);
    ASSERT_EQ(lm003d0.SetzeParameter(&prm), 1);
    Farbbild e(12, 16);
    ASSERT_EQ(e.Lauf(lm003d0), 0);
    EXPECT_TRUE(e == d);
    // Inputs end transposed.
    EXPECT_EQ(e.r->rows, 16);
    EXPECT_EQ(e.g->columns, 12);
    EXPECT_EQ(e.y2->rows, 12);
}

TEST(RauschfilterLM003Linie, MehrIterationenGlaettenWeiter)
{
    WurzelLuts000 luts;
    RauschfilterPrm prm = Parameter(1, 250);
    RauschfilterLM003D eins, drei;
    eins.SetzeWurzelLuts(&luts);
    drei.SetzeWurzelLuts(&luts);
    eins.SetzeParameter(&prm);
    prm.iterationenGruen = 3;
    drei.SetzeParameter(&prm);
    RauschfilterPrm zurueck;
    drei.HoleParameter(&zurueck);
    EXPECT_EQ(zurueck.iterationenGruen, 3);
    // Counts above 32 are cut to 32. The count is set back to 3 afterwards, so the comparison
    // below does not run with 32 repetitions.
    prm.iterationenGruen = 99;
    drei.SetzeParameter(&prm);
    drei.HoleParameter(&zurueck);
    EXPECT_EQ(zurueck.iterationenGruen, 32);
    prm.iterationenGruen = 3;
    drei.SetzeParameter(&prm);
    // Two inputs from the same seed, since the first Start transposes and changes its own.
    TestBild x1 = Rauschbild(10, 12), x3 = Rauschbild(10, 12), y1(10, 12), y3(10, 12);
    ASSERT_EQ(eins.Start(&x1.bild, &y1.bild), 0);
    ASSERT_EQ(drei.Start(&x3.bild, &y3.bild), 0);
    EXPECT_NE(y1.Werte(), y3.Werte());
}

TEST(RauschfilterLM003B, LutSchwelleUeberMaximumWieLM003A)
{
    WurzelLuts000 luts;
    RauschfilterPrm prm = Parameter(2, 250);
    prm.iterationenFarbDifferenzen = 2;
    RauschfilterLM003A a;
    ASSERT_EQ(a.SetzeParameter(&prm), 1);
    RauschfilterLM003B b;
    b.SetzeWurzelLuts(&luts);
    // With a threshold above the maximum of 16383 no pixel value gets that far, so LM003B has to
    // give the result of LM003A.
    prm.lutSchwelle = 20000;
    ASSERT_EQ(b.SetzeParameter(&prm), 1);
    EXPECT_EQ(luts.Schwelle(), 20000);
    EXPECT_EQ(luts.Maximum(), 16383);
    Farbbild fa(10, 14), fb(10, 14);
    ASSERT_EQ(fa.Lauf(a), 0);
    ASSERT_EQ(fb.Lauf(b), 0);
    EXPECT_TRUE(fa == fb);
    // A low table threshold weighs differently.
    prm.lutSchwelle = 16;
    RauschfilterLM003B c;
    // c borrows the tables b is using, and its SetzeParameter refills them with the threshold 16.
    // The run of b therefore has to be finished before this point.
    c.SetzeWurzelLuts(&luts);
    c.SetzeParameter(&prm);
    Farbbild fc(10, 14);
    ASSERT_EQ(fc.Lauf(c), 0);
    EXPECT_FALSE(fa == fc);
    // Values the tables cannot take keep the previous ones.
    RauschfilterPrm falsch = prm;
    // Each of the three values is refused on its own and leaves its predecessor: 0 for the
    // threshold, 16 and -1 for the shifts. The rest of the parameters is still taken over.
    falsch.lutSchwelle = 0, falsch.lutShift1 = 16, falsch.lutShift2 = -1;
    c.SetzeParameter(&falsch);
    RauschfilterPrm zurueck;
    c.HoleParameter(&zurueck);
    EXPECT_EQ(zurueck.lutSchwelle, 16);
    EXPECT_EQ(zurueck.lutShift1, 6);
    EXPECT_EQ(zurueck.lutShift2, 6);
    EXPECT_EQ(zurueck.iterationenFarbDifferenzen, 2);
}

TEST(RauschfilterLM003B, OhneTabelleNichtsGeschrieben)
{
    RauschfilterLM003B b;
    RauschfilterLM003C c;
    RauschfilterLM003D d;
    // The casts give the list one element type. All three classes have to refuse in the same way,
    // as the check concerns the borrowed tables they share through LM003B.
    for (RauschfilterLM003B* f : {&b, static_cast<RauschfilterLM003B*>(&c), static_cast<RauschfilterLM003B*>(&d)})
    {
        RauschfilterPrm prm = Parameter();
        f->SetzeParameter(&prm);
        CTimeTable tabelle;
        f->SetzeZeitTabelle(&tabelle);
        TestBild ein = Rauschbild(10, 12), aus(10, 12, 7);
        // Code 7 has to come before any work: the output keeps its 7s, the input is not even
        // transposed, and the time table stays empty.
        EXPECT_EQ(f->Start(&ein.bild, &aus.bild), 7);
        EXPECT_EQ(f->StartBM(&ein.bild, &aus.bild), 7);
        Farbbild farbe(10, 12);
        EXPECT_EQ(farbe.Lauf(*f), 7);
        EXPECT_EQ(aus.Werte(), TestBild(10, 12, 7).Werte());
        EXPECT_EQ(ein.Werte(), Rauschbild(10, 12).Werte());
        EXPECT_EQ(farbe.r.Werte(), Rauschbild(10, 12, 1).Werte());
        EXPECT_EQ(tabelle.count, 0);
        // A table that does not reach GwMax is refused as well.
        WurzelLuts000 klein;
        klein.Erzeuge(256, 6, 6, 1000);
        f->SetzeWurzelLuts(&klein);
        // Cut to 1000 once more after the handover, so that whatever the setter does to the
        // tables, Start finds them ending below 16383. klein and tabelle end with this loop round,
        // so the filter must not run after it.
        klein.Erzeuge(256, 6, 6, 1000);
        EXPECT_EQ(f->Start(&ein.bild, &aus.bild), 7);
    }
}

TEST(RauschfilterLM003C, KanalVerstaerkung)
{
    RauschfilterLM003C filter;
    RauschfilterPrm prm = Parameter(1, 128);
    filter.SetzeParameter(&prm);
    const int maximum = 16383;
    const double null[3] = {0.0, 0.0, 0.0};
    // Gains of zero cannot be used as divisors. The call returns 0 and the thresholds stay at 128.
    EXPECT_EQ(filter.SetzeKanalVerstaerkung(&maximum, null), 0);
    RauschfilterPrm zurueck;
    filter.HoleParameter(&zurueck);
    EXPECT_EQ(zurueck.schwelleRot, 128);
    const double g[3] = {1.0, 2.0, 4.0};
    filter.SetzeKanalVerstaerkung(&maximum, g);
    filter.HoleParameter(&zurueck);
    // Each threshold is multiplied by the largest gain over its own: 128 * 4 / 1 = 512 for red,
    // 256 for green and 128 for blue. HoleParameter returns these scaled values, not the ones that
    // were set.
    EXPECT_EQ(zurueck.schwelleRot, 512);
    EXPECT_EQ(zurueck.schwelleGruen, 256);
    EXPECT_EQ(zurueck.schwelleBlau, 128);
    int m = 0;
    double h[3] = {};
    filter.HoleKanalVerstaerkung(&m, h);
    EXPECT_EQ(m, 16383);
    EXPECT_EQ(h[2], 4.0);
    // A new maximum rebuilds the borrowed tables.
    WurzelLuts000 luts;
    filter.SetzeWurzelLuts(&luts);
    const int neu = 4095;
    filter.SetzeKanalVerstaerkung(&neu, g);
    EXPECT_EQ(luts.Maximum(), 4095);
    const int wieder = 16383;
    // The plain setter of the maximum also refills the tables; otherwise they would end at 4095
    // and the next run would be refused.
    filter.SetzeMaximalwert(&wieder);
    EXPECT_EQ(luts.Maximum(), 16383);
}

TEST(RauschfilterLM003Linie, NormiererGrenze)
{
    RauschfilterLM003 filter;
    RauschfilterPrm gut = Parameter(2, 100);
    ASSERT_EQ(filter.SetzeParameter(&gut), 1);
    // Green 13108 x 5 reaches 65536.
    RauschfilterPrm schlecht = Parameter(2, 100);
    // A window of length 2 covers 5 pixels, and their weights are added up in 16 bits. 13107 x 5 =
    // 65535 would just fit, 13108 x 5 = 65540 does not.
    schlecht.schwelleGruen = 13108;
    EXPECT_EQ(filter.SetzeParameter(&schlecht), 0);
    // S1 = sqrt(100^2 + 9000^2) with TP4 of length 3 (x 7) wraps.
    schlecht = Parameter(2, 100);
    // Combined with green 100 the threshold is about 9400. Over the 7 pixels of length 3 this
    // makes 65800, too much for 16 bits; with length 2 it would be 47000 and be accepted.
    schlecht.schwelleRot = 9400;
    schlecht.tiefpassParameter[7] = 3;
    EXPECT_EQ(filter.SetzeParameter(&schlecht), 0);
    RauschfilterPrm zurueck;
    filter.HoleParameter(&zurueck);
    // A refused set is dropped as a whole: even values that were valid by themselves are not taken
    // over.
    EXPECT_EQ(zurueck.schwelleGruen, 100);
    EXPECT_EQ(zurueck.schwelleRot, 100);
    EXPECT_EQ(zurueck.tiefpassParameter[7], 2);
    // Gains raising the thresholds later: the run refuses with 7 before writing.
    RauschfilterLM003C c;
    WurzelLuts000 luts;
    c.SetzeWurzelLuts(&luts);
    ASSERT_EQ(c.SetzeParameter(&gut), 1);
    const int maximum = 16383;
    // The largest gain of 200 raises red and green from 100 to 20000, and 20000 x 5 is far beyond
    // 65535. SetzeParameter could not foresee this, so the limit is checked again at the start of
    // a run.
    const double g[3] = {1.0, 1.0, 200.0};
    c.SetzeKanalVerstaerkung(&maximum, g);
    TestBild ein = Rauschbild(10, 12), aus(10, 12, 3);
    EXPECT_EQ(c.Start(&ein.bild, &aus.bild), 7);
    EXPECT_EQ(aus.Werte(), TestBild(10, 12, 3).Werte());
}

TEST(RauschfilterLM003Linie, UngeradesMosaikUndGroessen)
{
    RauschfilterLM013 filter;
    RauschfilterPrm prm = Parameter(1);
    filter.SetzeParameter(&prm);
    // With 21 rows and 27 columns the phases are 10 x 13, so row 20 and column 26 belong to no
    // phase and have to come from the input.
    TestBild mosaik = Rauschbild(21, 27), aus(21, 27);
    ASSERT_EQ(filter.StartBM(&mosaik.bild, &aus.bild), 0);
    for (int c = 0; c < 27; ++c)
        EXPECT_EQ(aus(20, c), mosaik(20, c));
    for (int r = 0; r < 21; ++r)
        EXPECT_EQ(aus(r, 26), mosaik(r, 26));
    // One inner pixel has to change, otherwise a plain copy of the mosaic would pass as well.
    EXPECT_NE(aus(3, 3), mosaik(3, 3));
    TestBild falsch(21, 26, 4);
    EXPECT_EQ(filter.StartBM(&mosaik.bild, &falsch.bild), 8);
    EXPECT_EQ(falsch.Werte(), TestBild(21, 26, 4).Werte());
    char text[2000];
    std::int32_t laenge = 0;
    filter.Beschreibung(sizeof text, &laenge, text);
    // Only the first line is compared, 20 characters including its line break; it has to name the
    // derived class and not its base.
    EXPECT_EQ(std::string(text).substr(0, 20), "RauschfilterLM013::\n");
}

}  // namespace
