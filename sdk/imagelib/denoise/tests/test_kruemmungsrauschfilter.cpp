// The curvature-smoothing noise filters: passes, copies, colour differences, Bayer phases,
// refusals, steps and log.
#include "core/arbeitsspeicher.h"
#include "denoise/rauschfilterkrmglt000.h"
#include "filters/ckrmgltfilter000.h"
#include "general/ckrmgltfilter002.h"
#include "general/ckrmgltfilter006.h"
#include "core/ebenenkopien.h"

#include "testbilder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace denoise_kruemmungsrauschfilter
{

// A slope wrapped at 5000 plus a seeded remainder below 900. No value exceeds 3000 + 4999 + 899 =
// 8898, so a smoothed pixel has room below 0x3fff and clipping plays no part where this image is
// used.
TestBild Rauschbild(int zeilen, int spalten, int saat = 1)
{
    TestBild bild(zeilen, spalten);
    bild.Fuelle([saat](int r, int c) { return 3000 + (r * 300 + c * 170) % 5000 + Muster(r, c, saat) % 900; });
    return bild;
}

// n passes of a curvature filter over a whole image, as reference.
TestBild Durchgaenge(const std::function<std::unique_ptr<CKrmGltFilter000>()>& neu, TestBild bild, int n)
{
    // A count of 0 skips the loop and returns the image unchanged, which is the expected result
    // for a filter that only copies. The image came in by value, so the caller's copy stays as it
    // was.
    for (int i = 0; i < n; ++i)
    {
        TestBild aus(bild->rows, bild->columns);
        // A new filter object serves each pass, so nothing an earlier pass left inside it can
        // reach the next one.
        neu()->Start(&bild.bild, &aus.bild);
        // The result goes back into the source, so pass i + 1 reads what pass i wrote. The pass
        // itself needs two separate images.
        std::copy(aus.pixel.begin(), aus.pixel.end(), bild.pixel.begin());
    }
    return bild;
}

// Pairs a filter under test with the single pass that serves as its reference. Both are factories,
// so each run starts from a new object.
struct Klasse
{
    const char* name;
    std::function<std::unique_ptr<RauschfilterKrmGlt000>()> neu;
    std::function<std::unique_ptr<CKrmGltFilter000>()> pass;  // with bias 5
};

// The 5 given to the passes here has to equal prm.bias in Lauf; changing only one of them makes
// filter and reference differ. The pass of KrmGlt000 takes no bias.
const Klasse kKlassen[] = {
    {"KrmGlt000", [] { return std::make_unique<RauschfilterKrmGlt000>(); },
     [] { return std::make_unique<CKrmGltFilter002>(); }},
    {"KrmGlt001", [] { return std::make_unique<RauschfilterKrmGlt001>(); },
     [] { return std::make_unique<CKrmGltFilter006>(5); }},
    {"KrmGlt002", [] { return std::make_unique<RauschfilterKrmGlt002>(); },
     [] { return std::make_unique<CKrmGltFilter008>(5); }},
};

// A filter with a table and a counting monitor.
struct Lauf
{
    // Held through the base class, as all three variants derive from it. The filter receives the
    // addresses of the two members below, so a Lauf has to stay in place while its filter is in
    // use.
    std::unique_ptr<RauschfilterKrmGlt000> filter;
    CTimeTable tabelle;
    AblaufUeberwachung monitor;

    // The three counts go to separate channels, so a test can tell which of them a run used. With
    // protokoll false the filter gets neither table nor monitor, though both members still exist.
    explicit Lauf(const Klasse& k, int gruen, int rot, int blau, bool protokoll = true) : filter(k.neu())
    {
        RauschfilterPrm prm;
        prm.durchlaeufeGruen = gruen;
        prm.durchlaeufeRot = rot;
        prm.durchlaeufeBlau = blau;
        prm.bias = 5;
        filter->SetzeParameter(&prm);
        monitor.total = 1000;
        if (protokoll)
        {
            filter->SetzeZeitTabelle(&tabelle);
            filter->SetzeAblaufUeberwachung(&monitor);
        }
    }
    std::vector<std::string> Eintraege() const
    {
        // Copies just the first count entries; the rest of the label array holds nothing from this
        // run.
        return std::vector<std::string>(tabelle.labels, tabelle.labels + tabelle.count);
    }
};

class KrmGltRauschfilter : public ::testing::TestWithParam<Klasse>
{
};

std::string Name(const ::testing::TestParamInfo<Klasse>& info)
{
    return info.param.name;
}

// n passes alternate between output and input: 0 copies, 1 leaves the input, 2 and more leave
// the input overwritten (for even n with the result).
TEST_P(KrmGltRauschfilter, DurchlaeufeWechselnZwischenBeidenBildern)
{
    const TestBild original = Rauschbild(9, 12);
    // The -2 covers counts below 1, which have to behave like 0: one copy and no pass.
    for (const int n : {0, 1, 2, 3, 4, -2})
    {
        // Only red gets n, green and blue stay at 1. A Start that took another channel's count
        // would fail for any n other than 1.
        Lauf lauf(GetParam(), 1, n, 1);
        // The output is prefilled with 77, so even the plain copy for n = 0 has to write every
        // pixel to match.
        TestBild ein(original), aus(9, 12, 77);
        ASSERT_EQ(lauf.filter->Start(&ein.bild, &aus.bild), 0);
        const TestBild soll = Durchgaenge(GetParam().pass, original, std::max(n, 0));
        EXPECT_EQ(aus.Werte(), soll.Werte()) << n;
        if (n <= 1)
        {
            EXPECT_EQ(ein.Werte(), original.Werte()) << n;
        }
        else if (n % 2 == 0)
        {
            // For n = 2 the first pass goes input to output, the second output to input, and a
            // copy brings the result to the output. Both images then hold the same values.
            EXPECT_EQ(ein.Werte(), soll.Werte()) << n;
        }
        const std::vector<std::string> e = lauf.Eintraege();
        // An even count needs the closing copy as an extra step: 0 and 1 give 1 step, 2 and 3 give
        // 3, 4 gives 5.
        const int schritte = n <= 0 ? 1 : n + (n % 2 == 0 ? 1 : 0);
        // One entry more than there are steps, for the opening line of the run.
        ASSERT_EQ(static_cast<int>(e.size()), 1 + schritte) << n;
        EXPECT_EQ(e[0], "Start Filterung : 1 1 0 0 ");
        // The label names red, which confirms the count used. The image has 9 rows and 12 columns,
        // so the 9 9 is the row number written twice.
        EXPECT_EQ(e.back(), n % 2 == 1 ? "KrmGltFilter_Rot 0 0  : 9 9 0 0 " : "SchnelleBildCopy_Rot 0 0  : 9 9 0 0 ");
        EXPECT_EQ(lauf.monitor.done, schritte);
        // The announced number leaves out the closing copy: for n = 2 it is 2, while the monitor
        // above has seen 3.
        EXPECT_EQ(lauf.filter->AnzahlSchritte(), std::max(n, 1));
    }
}

TEST_P(KrmGltRauschfilter, FarbDifferenzenFlachesGrauBleibt)
{
    // Three different counts, so the order and number of log entries show which count went to
    // which channel.
    Lauf lauf(GetParam(), 3, 2, 1);
    // In flat grey both colour differences are zero and smoothing has nothing to change, so adding
    // green back has to give exactly 5000.
    TestBild r(8, 9, 5000), g(8, 9, 5000), b(8, 9, 5000), ar(8, 9), ag(8, 9), ab(8, 9);
    ASSERT_EQ(lauf.filter->StartFarbDifferenzen(&r.bild, &g.bild, &b.bild, &ar.bild, &ag.bild, &ab.bild), 0);
    for (const TestBild* a : {&ar, &ag, &ab})
        EXPECT_EQ(a->Werte(), TestBild(8, 9, 5000).Werte());
    // Green 3, one step each for the transform there and back, red 2, blue 1. The copy after the
    // even red count appears in the log below but not in this sum.
    EXPECT_EQ(lauf.filter->AnzahlSchritteFarbDifferenzen(), 3 + 2 + 2 + 1);
    const std::vector<std::string> soll = {
        "Start Filterung : 1 1 0 0 ",           "FarbDifferenzenPur 16383 0  : 8 8 0 0 ",
        "KrmGltFilter_Gruen 0 0  : 8 8 0 0 ",   "KrmGltFilter_Gruen 0 0  : 8 8 0 0 ",
        "KrmGltFilter_Gruen 0 0  : 8 8 0 0 ",   "KrmGltFilter_Rot 0 0  : 8 8 0 0 ",
        "KrmGltFilter_Rot 0 0  : 8 8 0 0 ",     "SchnelleBildCopy_Rot 0 0  : 8 8 0 0 ",
        "KrmGltFilter_Blau 0 0  : 8 8 0 0 ",    "FarbSummenPurMitGrenze 16383 0  : 8 8 0 0 "};
    EXPECT_EQ(lauf.Eintraege(), soll);
    // With all counts 0 each plane is only copied. The input planes may have changed in the first
    // run, which does not matter because only the labels are read.
    Lauf kopien(GetParam(), 0, 0, 0);
    kopien.filter->StartFarbDifferenzen(&r.bild, &g.bild, &b.bild, &ar.bild, &ag.bild, &ab.bild);
    EXPECT_EQ(kopien.Eintraege()[2], "SchnelleBildCopy 0 0  : 8 8 0 0 ");
    EXPECT_EQ(kopien.Eintraege()[4], "SchnelleBildCopy_Blau 0 0  : 8 8 0 0 ");
}

// Green smoothed, the differences copied: a sum below 0 or above GwMax is clipped.
TEST_P(KrmGltRauschfilter, FarbSummenWerdenBegrenzt)
{
    for (const auto& [rot, gruenFeld, gruenMitte, soll] :
         {std::tuple{0, 0, 8000, 0}, std::tuple{0x3fff, 8000, 0, 0x3fff}})
    {
        Lauf lauf(GetParam(), 1, 0, 0);
        TestBild r(5, 5, static_cast<std::uint16_t>(rot)), g(5, 5, static_cast<std::uint16_t>(gruenFeld)),
            b(5, 5, static_cast<std::uint16_t>(rot)), ar(5, 5), ag(5, 5), ab(5, 5);
        // Case one: the difference at the centre is 0 - 8000, and smoothed green is below 8000, so
        // the sum turns negative. Case two: the difference is 16383 - 0, and smoothed green is
        // above 0, so the sum passes 16383.
        g(2, 2) = static_cast<std::uint16_t>(gruenMitte);
        ASSERT_EQ(lauf.filter->StartFarbDifferenzen(&r.bild, &g.bild, &b.bild, &ar.bild, &ag.bild, &ab.bild), 0);
        // This check gives the next two their meaning. Had green stayed unsmoothed, the sums would
        // be exactly 0 and 0x3fff without any clipping.
        EXPECT_NE(ag(2, 2), gruenMitte);
        EXPECT_EQ(ar(2, 2), soll);
        EXPECT_EQ(ab(2, 2), soll);
    }
}

// Each phase is smoothed with its own samples only; the input stays; an odd last row or
// column comes from the input.
TEST_P(KrmGltRauschfilter, BayerPhasenEinzeln)
{
    for (const auto& [zeilen, spalten] : {std::pair{10, 12}, std::pair{11, 9}})
    {
        for (const int n : {1, 2})
        {
            // StartBM takes the red count for all four phases; the 7 for green and blue would show
            // in the result and in the step count.
            Lauf lauf(GetParam(), 7, n, 7);
            const TestBild original = Rauschbild(zeilen, spalten, 3);
            TestBild ein(original), aus(zeilen, spalten, 99);
            ASSERT_EQ(lauf.filter->StartBM(&ein.bild, &aus.bild), 0);
            EXPECT_EQ(ein.Werte(), original.Werte());
            // Starting from the original leaves the odd last row and column as the input has them,
            // since the loops below stop at zeilen / 2 and spalten / 2.
            TestBild soll(original);
            for (int p = 0; p < 4; ++p)
            {
                TestBild ebene(zeilen / 2, spalten / 2);
                HoleBayerEbene(p, original, ebene);
                const TestBild glatt = Durchgaenge(GetParam().pass, ebene, n);
                // Phase p lies at row offset p / 2 and column offset p % 2, so phase 2 fills the
                // pixels (2r + 1, 2c).
                for (int r = 0; r < zeilen / 2; ++r)
                    for (int c = 0; c < spalten / 2; ++c)
                        soll(2 * r + p / 2, 2 * c + p % 2) = glatt(r, c);
            }
            EXPECT_EQ(aus.Werte(), soll.Werte()) << zeilen << "x" << spalten << " n " << n;
            // Two passes need a third step for the copy, in each phase: 4 steps for n = 1 and 12
            // for n = 2.
            EXPECT_EQ(lauf.monitor.done, 4 * (n == 1 ? 1 : 3));
        }
    }
}

TEST_P(KrmGltRauschfilter, OhneTabelleUndMonitorGleich)
{
    const TestBild original = Rauschbild(8, 8, 4);
    Lauf mit(GetParam(), 2, 3, 1), ohne(GetParam(), 2, 3, 1, false);
    TestBild e1(original), e2(original), a1(8, 8), a2(8, 8);
    mit.filter->StartBM(&e1.bild, &a1.bild);
    ohne.filter->StartBM(&e2.bild, &a2.bild);
    EXPECT_EQ(a1.Werte(), a2.Werte());
    EXPECT_EQ(ohne.tabelle.count, 0);
}

INSTANTIATE_TEST_SUITE_P(Klassen, KrmGltRauschfilter, ::testing::ValuesIn(kKlassen), Name);

// Refused before anything is written or logged.
TEST(KrmGltRauschfilterFehler, UnpassendeBilderWerdenAbgewiesen)
{
    Lauf lauf(kKlassen[0], 1, 1, 1);
    TestBild a(6, 6, 3), b(6, 6, 3), c(6, 6, 3), schmal(6, 5, 3), zeile(1, 6, 3), zeile2(1, 6, 3);
    TestBild klein(3, 8, 3), klein2(3, 8, 3);
    RauschfilterKrmGlt000& f = *lauf.filter;
    // Code 8 stands for unequal sizes and for an output that is also an input; code 7 stands for
    // an image too small to filter.
    EXPECT_EQ(f.Start(&a.bild, &schmal.bild), 8);
    EXPECT_EQ(f.Start(&a.bild, &a.bild), 8);
    EXPECT_EQ(f.Start(&zeile.bild, &zeile2.bild), 7);
    // Three rows are enough for a plane but not for a mosaic: each phase would have 3 / 2 = 1 row.
    EXPECT_EQ(f.StartBM(&klein.bild, &klein2.bild), 7);
    EXPECT_EQ(f.StartBM(&a.bild, &a.bild), 8);
    EXPECT_EQ(f.StartFarbDifferenzen(&a.bild, &b.bild, &c.bild, &b.bild, &schmal.bild, &a.bild), 8);
    TestBild x(6, 6, 3), y(6, 6, 3);
    // All sizes agree here, so the refusal rests only on the green output being the green input.
    EXPECT_EQ(f.StartFarbDifferenzen(&a.bild, &b.bild, &c.bild, &x.bild, &b.bild, &y.bild), 8);
    EXPECT_EQ(lauf.tabelle.count, 0);
    for (const TestBild* t : {&a, &b, &c, &schmal, &klein2, &x, &y})
        EXPECT_EQ(t->Werte(), TestBild(t->bild.rows, t->bild.columns, 3).Werte());
}

TEST(KrmGltRauschfilterFehler, SpeicherfehlerInStartBM)
{
    for (const int ab : {1, 2})
    {
        Lauf lauf(kKlassen[1], 1, 1, 1);
        TestBild ein = Rauschbild(8, 8), aus(8, 8, 5);
        ArbeitsspeicherFehlschlagAb(ab);
        const int code = lauf.filter->StartBM(&ein.bild, &aus.bild);
        // Set back to 0 before the checks, so the forced failure cannot reach the comparisons or a
        // later test.
        ArbeitsspeicherFehlschlagAb(0);
        EXPECT_EQ(code, 2);
        // The output still holds its 5s, so the memory has to be obtained before the first pixel
        // is written.
        EXPECT_EQ(aus.Werte(), TestBild(8, 8, 5).Werte());
    }
}

TEST(KrmGltRauschfilterFehler, AbbruchDesMonitors)
{
    Lauf lauf(kKlassen[2], 1, 4, 1);
    lauf.monitor.id = 44;
    lauf.monitor.interval = 1;
    // A nonzero return at the second finished step stops the run, and StartBM then hands back the
    // monitor's id instead of 0.
    lauf.monitor.SetzeRueckruf1([](std::int32_t fertig, std::int32_t) -> std::int32_t { return fertig >= 2; });
    TestBild ein = Rauschbild(8, 8), aus(8, 8);
    EXPECT_EQ(lauf.filter->StartBM(&ein.bild, &aus.bild), 44);
}

// Pass counts at most 32, the bias in 001 and 002 only; the description lines.
TEST(KrmGltRauschfilterFehler, ParameterUndBeschreibung)
{
    RauschfilterPrm prm;
    // 40 is cut to 32, 32 is just allowed, and -3 is stored as it is; a count below 1 is treated
    // as a copy only when the filter runs.
    prm.durchlaeufeGruen = 40, prm.durchlaeufeRot = -3, prm.durchlaeufeBlau = 32, prm.bias = 9;
    for (const Klasse& k : kKlassen)
    {
        auto f = k.neu();
        f->SetzeParameter(&prm);
        RauschfilterPrm zurueck;
        // KrmGlt000 does not write the bias field, so the 7 set here has to survive the call.
        zurueck.bias = 7;
        EXPECT_EQ(f->HoleParameter(&zurueck), 1);
        EXPECT_EQ(zurueck.durchlaeufeGruen, 32);
        EXPECT_EQ(zurueck.durchlaeufeRot, -3);
        EXPECT_EQ(zurueck.durchlaeufeBlau, 32);
        EXPECT_EQ(zurueck.bias, std::string(k.name) == "KrmGlt000" ? 7 : 9);
        EXPECT_EQ(f->AnzahlSchritte(), 1);
        // Green 32, two transform steps, one step for red because -3 still costs a copy, and blue
        // 32.
        EXPECT_EQ(f->AnzahlSchritteFarbDifferenzen(), 32 + 2 + 1 + 32);

        char text[2000];
        std::int32_t laenge = 0;
        EXPECT_EQ(f->Beschreibung(sizeof text, &laenge, text), 0);
        const std::string erwartet = "Rauschfilter" + std::string(k.name) + "::\nKruemmungsglaettung Iterativ\n" +
                                     std::string(78, '-') + "\nxxx\n" + std::string(16, '\n');
        EXPECT_EQ(std::string(text), erwartet);
        EXPECT_EQ(laenge, static_cast<int>(erwartet.size()));
    }
}

}  // namespace
