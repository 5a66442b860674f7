// The noise-filter variants with weight low pass, row filtering and gradient weights.
#include "denoise/rauschfilterlm001.h"
#include "denoise/rauschfilterlm002.h"
#include "denoise/rauschfilterlm010.h"
#include "denoise/wichtungsfilter.h"
#include "core/gaussfilter000.h"

#include "testbilder.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace denoise_rauschfilter_varianten
{

// Runs three noise filters derived from RauschfilterLM000 through plane, colour and mosaic runs
// and compares the results with references. Synthetic images feed the tests, and a parameter block
// of six type/length pairs and three thresholds is handed to a filter before its first run. The
// expected images come from the base class, from the same low-pass and weighting steps chained by
// hand, or from a separate plane run. LM002 leaves its input transposed, so tests that need that
// input afterwards copy it beforehand or generate it again from the same seed.
TestBild Rauschbild(int zeilen, int spalten, int saat = 1)
{
    TestBild bild(zeilen, spalten);
    bild.Fuelle([saat](int r, int c) { return 4000 + (r * 40 + c * 25) % 3000 + Muster(r, c, saat) % 200; });
    return bild;
}

// The array is read in pairs, an even index holding the low-pass type and the odd one after it the
// length. Two pairs, TP1 then TP2, form a group, so with three groups the TP2 lengths sit at 3, 7
// and 11. Parameter(1) gives 0, 1, 0, 1 and so on, with threshold 128 for the three colours.
RauschfilterPrm Parameter(int laenge, int schwelle = 128)
{
    RauschfilterPrm prm;
    for (int i = 0; i < 12; i += 2)
    {
        prm.tiefpassParameter[i] = 0;
        prm.tiefpassParameter[i + 1] = laenge;
    }
    prm.schwelleGruen = prm.schwelleRot = prm.schwelleBlau = schwelle;
    return prm;
}

// The name becomes the suffix of the generated test name, so it must be unique and consist of
// letters, digits or underscores. The factory builds a new filter for each test, which keeps
// parameters and monitors of one case out of the next. The counts belong to Start,
// StartFarbDifferenzen and StartBM, in that order.
struct Variante
{
    const char* name;
    std::function<std::unique_ptr<RauschfilterLM000>()> neu;
    int schritte, farbSchritte, bmSchritte;
};

class Schrittzahlen : public ::testing::TestWithParam<Variante>
{
};

// The monitor counts the steps, while the time table ends up with one entry more: 6 entries for
// the 5 steps of LM001's plane run.
TEST_P(Schrittzahlen, MonitorErreichtGenauDieAngesagtenSchritte)
{
    const Variante& v = GetParam();
    auto filter = v.neu();
    CTimeTable tabelle;
    AblaufUeberwachung monitor;
    filter->SetzeZeitTabelle(&tabelle);
    filter->SetzeAblaufUeberwachung(&monitor);
    RauschfilterPrm prm = Parameter(1);
    filter->SetzeParameter(&prm);
    EXPECT_EQ(filter->AnzahlSchritte(), v.schritte);
    EXPECT_EQ(filter->AnzahlSchritteFarbDifferenzen(), v.farbSchritte);

    monitor.total = v.schritte;
    TestBild ein = Rauschbild(14, 20), aus(14, 20);
    ASSERT_EQ(filter->Start(&ein.bild, &aus.bild), 0);
    EXPECT_EQ(monitor.done, v.schritte);
    EXPECT_EQ(tabelle.count, v.schritte + 1);

    // Reset precedes the new total so that done counts this run alone. The time table is not
    // reset, which is why its count is checked after the plane run and not again below.
    monitor.Reset();
    monitor.total = v.farbSchritte;
    TestBild r = Rauschbild(14, 20, 1), g = Rauschbild(14, 20, 2), b = Rauschbild(14, 20, 3);
    TestBild y1(14, 20), y2(14, 20), y3(14, 20);
    ASSERT_EQ(filter->StartFarbDifferenzen(&r.bild, &g.bild, &b.bild, &y1.bild, &y2.bild, &y3.bild), 0);
    EXPECT_EQ(monitor.done, v.farbSchritte);

    monitor.Reset();
    monitor.total = v.bmSchritte;
    // 28 x 40 splits into four phases of 14 x 20, the plane size used above.
    TestBild mosaik = Rauschbild(28, 40), mosaikAus(28, 40);
    ASSERT_EQ(filter->StartBM(&mosaik.bild, &mosaikAus.bild), 0);
    EXPECT_EQ(monitor.done, v.bmSchritte);
}

// For LM001 and LM010 the mosaic count is four times the plane count, 4 x 5 = 20 and 4 x 4 = 16,
// but LM002 announces 56 and not 4 x 15 = 60. A step added to or removed from a filter must be
// carried into this table.
INSTANTIATE_TEST_SUITE_P(
    Varianten, Schrittzahlen,
    ::testing::Values(Variante{"LM001", [] { return std::make_unique<RauschfilterLM001>(); }, 5, 18, 20},
                      Variante{"LM002", [] { return std::make_unique<RauschfilterLM002>(); }, 15, 47, 56},
                      Variante{"LM010", [] { return std::make_unique<RauschfilterLM010>(); }, 4, 15, 16}),
    [](const ::testing::TestParamInfo<Variante>& info) { return std::string(info.param.name); });

TEST(RauschfilterLM001, OhneZweitenTiefpassGewichtetWieLM000)
{
    RauschfilterPrm prm = Parameter(2, 300);
    // These are the three TP2 lengths. With them at zero LM001's extra smoothing has no effect, so
    // its result must equal the base class pixel for pixel.
    for (int i : {3, 7, 11})
        prm.tiefpassParameter[i] = 0;
    RauschfilterLM000 basis;
    RauschfilterLM001 variante;
    basis.SetzeParameter(&prm);
    variante.SetzeParameter(&prm);
    // Both filters read the same input one after the other, so this comparison relies on the base
    // class leaving its input unchanged.
    TestBild ein = Rauschbild(16, 18), a(16, 18), b(16, 18);
    ASSERT_EQ(basis.Start(&ein.bild, &a.bild), 0);
    ASSERT_EQ(variante.Start(&ein.bild, &b.bild), 0);
    EXPECT_EQ(a.Werte(), b.Werte());

    TestBild r1 = Rauschbild(16, 18, 1), g1 = Rauschbild(16, 18, 2), b1 = Rauschbild(16, 18, 3);
    // The copies are taken before either colour run, so a run that changed its inputs could not
    // influence the other one.
    TestBild r2 = r1, g2 = g1, b2 = b1;
    TestBild y1(16, 18), y2(16, 18), y3(16, 18), z1(16, 18), z2(16, 18), z3(16, 18);
    ASSERT_EQ(basis.StartFarbDifferenzen(&r1.bild, &g1.bild, &b1.bild, &y1.bild, &y2.bild, &y3.bild), 0);
    ASSERT_EQ(variante.StartFarbDifferenzen(&r2.bild, &g2.bild, &b2.bild, &z1.bild, &z2.bild, &z3.bild), 0);
    EXPECT_EQ(y1.Werte(), z1.Werte());
    EXPECT_EQ(y2.Werte(), z2.Werte());
    EXPECT_EQ(y3.Werte(), z3.Werte());
}

TEST(RauschfilterLM001, GewichtWirdNochmalsGeglaettetUndProtokolliert)
{
    RauschfilterLM001 filter;
    CTimeTable tabelle;
    filter.SetzeZeitTabelle(&tabelle);
    RauschfilterPrm prm = Parameter(1, 300);
    filter.SetzeParameter(&prm);
    TestBild ein = Rauschbild(16, 18), aus(16, 18);
    ASSERT_EQ(filter.Start(&ein.bild, &aus.bild), 0);
    // The fifth table entry is the additional pass over the weights. Its 0 and 1 are the type and
    // length set by Parameter(1).
    EXPECT_EQ(std::string(tabelle.labels[4]), "TP2W 0 1  : 16 16 0 0 ");
    // Reference: the difference of the two box passes, box-filtered again, weighs.
    TestBild v(16, 18), y(16, 18), w(16, 18);
    GlaettungsFilterI2(0, 1, ein, v);
    GlaettungsFilterI2(0, 1, v, y);
    // The subtraction happens in int because 16-bit operands are promoted, so a negative
    // difference reaches abs intact. v is overwritten here since the first pass is not needed any
    // more, while y must stay as it is for the weighting.
    for (std::size_t i = 0; i < v.pixel.size(); ++i)
        v.pixel[i] = static_cast<std::uint16_t>(std::abs(y.pixel[i] - v.pixel[i]));
    GlaettungsFilterI2(0, 1, v, w);
    // y goes in as the smoothed image and comes out as the weighted result, which is why it is the
    // image compared below.
    WichtungsFilterA(ein, y, w, 300);
    EXPECT_EQ(aus.Werte(), y.Werte());
}

// With length 0 throughout, only the transpositions are left to show. The 4 x 6 input ends as 6 x
// 4 because the filter uses it as working memory, while the output is back in its own orientation.
// The copy has to be made before Start.
TEST(RauschfilterLM002, OhneTiefpaesseBleibtDasBildUndDerEingangLiegtQuer)
{
    RauschfilterLM002 filter;
    RauschfilterPrm prm = Parameter(0);
    filter.SetzeParameter(&prm);
    TestBild ein = Rauschbild(4, 6), aus(4, 6);
    const TestBild original = ein;
    ASSERT_EQ(filter.Start(&ein.bild, &aus.bild), 0);
    EXPECT_EQ(aus.Werte(), original.Werte());
    EXPECT_EQ(aus->rows, 4);
    EXPECT_EQ(ein->rows, 6);
    EXPECT_EQ(ein->columns, 4);
}

// Row filtering, transposing, column filtering: the reference built from the row low pass.
TestBild ZeilenSpaltenReferenz(const TestBild& ein, int laenge, int schwelle)
{
    // One group smooths along the rows twice, smooths the absolute difference of the two passes
    // into weights, mixes the original back in and returns the result transposed. It never touches
    // its argument.
    auto gruppe = [&](const TestBild& x) {
        TestBild v(x.bild.rows, x.bild.columns), y(x.bild.rows, x.bild.columns), w(x.bild.rows, x.bild.columns);
        ZeilenGlaettungsFilterI2(0, laenge, &x.bild, &v.bild);
        ZeilenGlaettungsFilterI2(0, laenge, &v.bild, &y.bild);
        for (std::size_t i = 0; i < v.pixel.size(); ++i)
            v.pixel[i] = static_cast<std::uint16_t>(std::abs(y.pixel[i] - v.pixel[i]));
        ZeilenGlaettungsFilterI2(0, laenge, &v.bild, &w.bild);
        WichtungsFilterA(x, y, w, schwelle);
        TestBild t(x.bild.columns, x.bild.rows);
        y.bild.BildSpiegelung(t.bild);
        return t;
    };
    // The second call sees the former columns as rows and transposes back: 10 x 16 becomes 16 x 10
    // and then 10 x 16 again.
    return gruppe(gruppe(ein));
}

TEST(RauschfilterLM002, NichtQuadratischeEbeneUndMosaik)
{
    RauschfilterLM002 filter;
    CTimeTable tabelle;
    filter.SetzeZeitTabelle(&tabelle);
    RauschfilterPrm prm = Parameter(1, 400);
    filter.SetzeParameter(&prm);
    TestBild ein = Rauschbild(10, 16), aus(10, 16);
    const TestBild original = ein;
    ASSERT_EQ(filter.Start(&ein.bild, &aus.bild), 0);
    EXPECT_EQ(aus.Werte(), ZeilenSpaltenReferenz(original, 1, 400).Werte());
    EXPECT_NE(aus.Werte(), original.Werte());
    // The two numbers after the step name are 400 0, the threshold, for the copy and the
    // BildSpiegelung entry, but 0 0 for SpiegelungHin.
    EXPECT_EQ(std::string(tabelle.labels[5]), "SchnelleBildCopy 400 0  : 10 10 0 0 ");
    EXPECT_EQ(std::string(tabelle.labels[7]), "BildSpiegelung 400 0  : 10 10 0 0 ");
    EXPECT_EQ(std::string(tabelle.labels[8]), "SpiegelungHin 0 0  : 10 10 0 0 ");

    // A mosaic whose four phases hold one plane: every phase comes out as the plane's filter.
    for (int zeilen : {20, 21})
        for (int spalten : {32, 33})
        {
            TestBild mosaik(zeilen, spalten), mosaikAus(zeilen, spalten);
            // The added 0 or 1 survives only in an odd last row or column, because the loop below
            // overwrites the 20 x 32 core with the undisturbed plane. Pixel (20, 5) keeps
            // original(0, 2) + 1 and must come out unfiltered.
            mosaik.Fuelle([&](int r, int c) { return original(r / 2 % 10, c / 2 % 16) + (r + c) % 2; });
            for (int r = 0; r < 20; ++r)
                for (int c = 0; c < 32; ++c)
                    mosaik(r, c) = original(r / 2, c / 2);
            ASSERT_EQ(filter.StartBM(&mosaik.bild, &mosaikAus.bild), 0);
            for (int r = 0; r < zeilen; ++r)
                for (int c = 0; c < spalten; ++c)
                {
                    // Row 20 and column 32 belong to no complete 2 x 2 cell and are copied.
                    // Inside, pixel (7, 9) must equal aus(3, 4), the result of the plane run
                    // above.
                    const bool rand = r >= 20 || c >= 32;
                    ASSERT_EQ(mosaikAus(r, c), rand ? mosaik(r, c) : aus(r / 2, c / 2)) << r << " " << c;
                }
        }
}

TEST(RauschfilterLM002, FarbDifferenzenFilternZeilenUndSpalten)
{
    RauschfilterLM002 filter;
    RauschfilterPrm prm = Parameter(1, 300);
    filter.SetzeParameter(&prm);
    TestBild r = Rauschbild(10, 14, 1), g = Rauschbild(10, 14, 2), b = Rauschbild(10, 14, 3);
    TestBild y1(10, 14), y2(10, 14), y3(10, 14);
    ASSERT_EQ(filter.StartFarbDifferenzen(&r.bild, &g.bild, &b.bild, &y1.bild, &y2.bild, &y3.bild), 0);
    for (const TestBild* bild : {&y1, &y2, &y3})
    {
        EXPECT_EQ(bild->bild.rows, 10);
        EXPECT_EQ(bild->bild.columns, 14);
    }
    // All three inputs are left lying on their side, 14 x 10, so a caller cannot use them again as
    // 10 x 14 planes.
    for (const TestBild* bild : {&r, &g, &b})
    {
        EXPECT_EQ(bild->bild.rows, 14);
        EXPECT_EQ(bild->bild.columns, 10);
    }
    // Green follows the plane run of its own.
    TestBild gruen = Rauschbild(10, 14, 2), gruenAus(10, 14);
    // The image is generated again from seed 2 because g is transposed by now. A separate filter
    // object keeps state from the colour run out of the comparison.
    RauschfilterLM002 plan;
    plan.SetzeParameter(&prm);
    ASSERT_EQ(plan.Start(&gruen.bild, &gruenAus.bild), 0);
    EXPECT_EQ(y2.Werte(), gruenAus.Werte());
}

TEST(RauschfilterLM002, ZeilenTiefpassTypen)
{
    TestBild ein(7, 9, 100), aus(7, 9);
    // Type 2 sums without dividing: length 1 covers 2 x 1 + 1 = 3 pixels, so 100 becomes 300, at
    // the row ends too. Type 0 divides and gives 100 again.
    ZeilenGlaettungsFilterI2(2, 1, &ein.bild, &aus.bild);
    EXPECT_EQ(aus.Werte(), TestBild(7, 9, 300).Werte());
    ZeilenGlaettungsFilterI2(0, 1, &ein.bild, &aus.bild);
    EXPECT_EQ(aus.Werte(), ein.Werte());
    // The binomial filter refusing a length copies; the row mean throws 7, a size mismatch 8.
    TestBild ziel(7, 9, 5);
    ZeilenGlaettungsFilterI2(1, 20, &ein.bild, &ziel.bild);
    EXPECT_EQ(ziel.Werte(), ein.Werte());
    EXPECT_THROW(ZeilenGlaettungsFilterI2(0, 20, &ein.bild, &ziel.bild), int);
    TestBild anders(7, 8);
    // EXPECT_THROW checks the type of the exception and not its value, so the code is caught by
    // hand. FAIL covers the case that nothing is thrown.
    try
    {
        ZeilenGlaettungsFilterI2(2, 1, &ein.bild, &anders.bild);
        FAIL();
    }
    catch (int code)
    {
        EXPECT_EQ(code, 8);
    }
    // In a run the row mean's refusal ends it with that code.
    RauschfilterLM002 filter;
    RauschfilterPrm prm = Parameter(20);
    filter.SetzeParameter(&prm);
    TestBild x = Rauschbild(8, 10), y(8, 10);
    EXPECT_EQ(filter.Start(&x.bild, &y.bild), 7);
}

TEST(RauschfilterLM010, FlachesBildGibtDenZweitenTiefpass)
{
    RauschfilterLM010 filter;
    RauschfilterPrm prm = Parameter(2, 50);
    // Index 2 is the TP2 type of the first group, the one the plane run reads.
    prm.tiefpassParameter[2] = 1;  // TP2 Gauss
    filter.SetzeParameter(&prm);
    TestBild ein(12, 14, 3000), aus(12, 14);
    ASSERT_EQ(filter.Start(&ein.bild, &aus.bild), 0);
    EXPECT_EQ(aus.Werte(), ein.Werte());
    // Steep ramp: weights at or above the threshold keep the input away from the border; the
    // cleared border takes TP2.
    TestBild rampe(12, 14), rampeAus(12, 14), tp2(12, 14);
    // Neighbouring columns differ by 100, twice the threshold of 50, so the interior counts as
    // structure.
    rampe.Fuelle([](int r, int c) { return 1000 + 100 * c + 7 * r; });
    ASSERT_EQ(filter.Start(&rampe.bild, &rampeAus.bild), 0);
    GaussFilter000 gauss;
    gauss.Start(2, rampe, tp2);
    for (int r = 0; r < 12; ++r)
        for (int c = 0; c < 14; ++c)
        {
            // The border is two pixels wide, like the low-pass length: rows 0, 1, 10, 11 and
            // columns 0, 1, 12, 13.
            const bool rand = r < 2 || r >= 10 || c < 2 || c >= 12;
            ASSERT_EQ(rampeAus(r, c), rand ? tp2(r, c) : rampe(r, c)) << r << " " << c;
        }
}

// The same input goes through three refused calls, so the size check has to come before any
// transposing. In the colour call only the third output has the wrong size, yet the two matching
// ones must keep their 5 as well.
TEST(RauschfilterVarianten, UngleicheGroessenUndUngeradesMosaik)
{
    RauschfilterLM001 lm001;
    RauschfilterLM002 lm002;
    RauschfilterLM010 lm010;
    // The casts give the braced list one element type; three different derived pointers would not
    // deduce.
    for (RauschfilterLM000* filter : {static_cast<RauschfilterLM000*>(&lm001), static_cast<RauschfilterLM000*>(&lm002),
                                      static_cast<RauschfilterLM000*>(&lm010)})
    {
        RauschfilterPrm prm = Parameter(1);
        filter->SetzeParameter(&prm);
        TestBild ein = Rauschbild(13, 15), aus(13, 16, 5), g(13, 15), b(13, 15), y(13, 15, 5);
        EXPECT_EQ(filter->Start(&ein.bild, &aus.bild), 8);
        EXPECT_EQ(filter->StartBM(&ein.bild, &aus.bild), 8);
        EXPECT_EQ(filter->StartFarbDifferenzen(&ein.bild, &g.bild, &b.bild, &y.bild, &y.bild, &aus.bild), 8);
        EXPECT_EQ(aus.Werte(), TestBild(13, 16, 5).Werte());
        EXPECT_EQ(y.Werte(), TestBild(13, 15, 5).Werte());
        // In a 13 x 15 mosaic row 12 and column 14 are left over after the 2 x 2 cells and must
        // pass through unchanged.
        TestBild mosaik = Rauschbild(13, 15), mosaikAus(13, 15);
        ASSERT_EQ(filter->StartBM(&mosaik.bild, &mosaikAus.bild), 0);
        for (int c = 0; c < 15; ++c)
            EXPECT_EQ(mosaikAus(12, c), mosaik(12, c));
        for (int r = 0; r < 13; ++r)
            EXPECT_EQ(mosaikAus(r, 14), mosaik(r, 14));
    }
}

TEST(RauschfilterVarianten, Beschreibungen)
{
    char text[2000];
    std::int32_t laenge = 0;
    RauschfilterLM002 lm002;
    lm002.Beschreibung(sizeof text, &laenge, text);
    // 77 characters are exactly the first two lines, 20 + 57 with their line breaks.
    EXPECT_EQ(std::string(text).substr(0, 77),
              "RauschfilterLM002::\nGlaettung + Wichtung( Original, Glaettung) Zeilenvaiante\n");
    EXPECT_NE(std::string(text).find("\nSpiegelungHinRGB\nFilterA2Z\n"), std::string::npos);
    RauschfilterLM001 lm001;
    lm001.Beschreibung(sizeof text, &laenge, text);
    // The line breaks in the search text force whole lines to match, so LM002's FilterA2Z would
    // not satisfy it.
    EXPECT_NE(std::string(text).find("\nFilterA2\nFilterB2\n"), std::string::npos);
}

}  // namespace
