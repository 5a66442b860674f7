// The unsharp-mask sharpening family.
#include "denoise/schaerfefilter000.h"
#include "denoise/schaerfefilter001.h"
#include "denoise/schaerfefilter002.h"
#include "denoise/schaerfefilter003.h"
#include "denoise/schaerfefilter006.h"

#include "testbilder.h"

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <tuple>
#include <memory>
#include <string>
#include <vector>

namespace denoise_schaerfe
{

// The 14-bit maximum 16383; ParameterProKlasse expects it from HoleGwMax on a filter whose maximum
// was not set.
constexpr int M = 0x3fff;

// Pairs a name suffix with a factory. The factory returns the base type, so one test body can
// drive each class through SchaerfeFilter000, and each call gives a new filter without state from
// an earlier run.
struct Klasse
{
    const char* name;
    std::function<std::unique_ptr<SchaerfeFilter000>()> neu;
};

// The position in this table is the test parameter: 0 stands for 000 and 4 for 006. The tests
// compare GetParam() with these positions, so inserting or reordering entries changes which class
// gets the special cases.
const std::vector<Klasse>& Klassen()
{
    // Built on the first call and then kept, so the returned reference stays valid and does not
    // depend on the order in which globals are initialised.
    static const std::vector<Klasse> klassen = {
        {"000", [] { return std::make_unique<SchaerfeFilter000>(); }},
        {"001", [] { return std::make_unique<SchaerfeFilter001>(); }},
        {"002", [] { return std::make_unique<SchaerfeFilter002>(); }},
        {"003", [] { return std::make_unique<SchaerfeFilter003>(); }},
        {"006", [] { return std::make_unique<SchaerfeFilter006>(); }},
    };
    return klassen;
}

// Three planes in and three out of one size.
struct Ebenen
{
    // The function receives plane, row and column in this order; plane 0 is red, 1 green and 2
    // blue. The output planes are not filled from it, so a match with the input proves that the
    // filter wrote them.
    Ebenen(int zeilen, int spalten, const std::function<int(int, int, int)>& f)
        : ein{TestBild(zeilen, spalten), TestBild(zeilen, spalten), TestBild(zeilen, spalten)}
        , aus{TestBild(zeilen, spalten), TestBild(zeilen, spalten), TestBild(zeilen, spalten)}
    {
        for (int k = 0; k < 3; ++k)
            ein[k].Fuelle([&f, k](int r, int c) { return f(k, r, c); });
    }
    // Hands the planes over as red, green, blue, first the inputs and then the outputs, and passes
    // the filter's code on: 0 for a completed run, 7 or 8 for the refusals tested below.
    int Start(SchaerfeFilter000& filter)
    {
        return filter.Start(&ein[0].bild, &ein[1].bild, &ein[2].bild, &aus[0].bild, &aus[1].bild, &aus[2].bild);
    }
    TestBild ein[3];
    TestBild aus[3];
};

// Must depend on its arguments alone, because the tests build a second Ebenen to get the untouched
// input back. For pattern values from 0 up the planes span 3000 to 4999, 4500 to 6499 and 6000 to
// 7999; the overlap permits colour differences of either sign.
int Farbig(int k, int r, int c)
{
    return 3000 + 1500 * k + (Muster(r, c, k + 1) % 2000);
}

// A factor is a numerator with a right shift: Parameter(3, 2, 1, 0) means sharpening by 3/4 and
// desaturation by 1/1, as the log text in SchritteUndProtokoll shows.
SchaerfeParameter Parameter(int vz, int vs, int ez, int es)
{
    SchaerfeParameter prm;
    prm.Verstaerkung_Zaehler = vz, prm.Verstaerkung_Shift = vs;
    prm.Entsaettigung_Zaehler = ez, prm.Entsaettigung_Shift = es;
    // Length 0 switches the prefilters of 003 off, so the shared tests see the plain sharpening. A
    // test that wants a prefilter sets the lengths afterwards.
    prm.FilterLenGruen = prm.FilterLenRotBlau = 0;
    return prm;
}

class SchaerfeKlassen : public ::testing::TestWithParam<int>
{
protected:
    std::unique_ptr<SchaerfeFilter000> Neu() const { return Klassen()[GetParam()].neu(); }
};

// With both numerators 0 the products are 0 whatever the green difference is, so neither
// sharpening nor desaturation may move a pixel.
TEST_P(SchaerfeKlassen, OhneVerstaerkungBleibtAllesWieEsWar)
{
    auto filter = Neu();
    const SchaerfeParameter prm = Parameter(0, 0, 0, 0);
    filter->SetzeParameter(&prm);
    Ebenen e(10, 12, Farbig);
    ASSERT_EQ(e.Start(*filter), 0);
    // Compared with a newly built input and not with e.ein, so a run that altered its own inputs
    // could not hide a wrong output.
    for (int k = 0; k < 3; ++k)
        EXPECT_EQ(e.aus[k].Werte(), Ebenen(10, 12, Farbig).ein[k].Werte()) << k;
}

// Both corrections are derived from green minus its low pass. Constant green makes that difference
// 0, so even the factors 5/2 and 7 must leave the varying red and blue planes as they were.
TEST_P(SchaerfeKlassen, KonstantesGruenAendertNichts)
{
    auto filter = Neu();
    const SchaerfeParameter prm = Parameter(5, 1, 7, 0);
    filter->SetzeParameter(&prm);
    auto f = [](int k, int r, int c) { return k == 1 ? 6000 : Farbig(k, r, c); };
    Ebenen e(10, 12, f);
    ASSERT_EQ(e.Start(*filter), 0);
    for (int k = 0; k < 3; ++k)
        EXPECT_EQ(e.aus[k].Werte(), Ebenen(10, 12, f).ein[k].Werte()) << k;
}

// At the green step the difference times 1000 far exceeds the colour differences, which are at
// most 709 for red and 900 in magnitude for blue. Desaturation therefore runs into its limit, and
// the test pins down where that limit lies.
TEST_P(SchaerfeKlassen, EntsaettigungAnGruenKante)
{
    auto filter = Neu();
    const SchaerfeParameter prm = Parameter(1, 1, 1000, 0);
    filter->SetzeParameter(&prm);
    // Green steps at column 6; red above, blue below green.
    auto f = [](int k, int r, int c) {
        const int g = c < 6 ? 4000 : 9000;
        return k == 0 ? g + 700 + r : (k == 1 ? g : g - 900 + c);
    };
    Ebenen e(10, 12, f);
    ASSERT_EQ(e.Start(*filter), 0);
    // At the limit red and blue end one below green for the first four classes, also where red
    // started above green. The class at position 4, 006, stops exactly at green.
    const int abstand = GetParam() == 4 ? 0 : 1;
    for (int r = 0; r < 10; ++r)
        for (int c : {5, 6})
        {
            EXPECT_EQ(e.aus[0](r, c) + abstand, e.aus[1](r, c)) << r << "," << c;
            EXPECT_EQ(e.aus[2](r, c) + abstand, e.aus[1](r, c)) << r << "," << c;
        }
    // Far from the edge nothing changes.
    EXPECT_EQ(e.aus[0](3, 0), 4703);
}

TEST_P(SchaerfeKlassen, GrosseFilterlaengeWirdAbgelehnt)
{
    auto filter = Neu();
    SchaerfeParameter prm = Parameter(3, 0, 3, 0);
    // The box filter refuses 3 on six columns, the Gauss filter 5.
    prm.FilterLen = GetParam() == 0 ? 3 : 5;
    filter->SetzeParameter(&prm);
    Ebenen e(6, 6, Farbig);
    // When the low pass refuses its length, the caller gets code 7 but still finds the inputs
    // copied to the outputs, not half-processed planes.
    EXPECT_EQ(e.Start(*filter), 7);
    for (int k = 0; k < 3; ++k)
        EXPECT_EQ(e.aus[k].Werte(), Ebenen(6, 6, Farbig).ein[k].Werte()) << k;
    // The filter still holds the length that was just refused, yet the answer is now 8: the size
    // check comes before the low pass. In this case nothing is copied, and the plane keeps its
    // fill value 9.
    TestBild falsch(6, 7, 9);
    EXPECT_EQ(filter->Start(&e.ein[0].bild, &e.ein[1].bild, &e.ein[2].bild, &e.aus[0].bild, &falsch.bild,
                            &e.aus[2].bild),
              8);
    EXPECT_EQ(falsch.Werte(), TestBild(6, 7, 9).Werte());
}

// The range is half open and yields 0 to 4, one per entry of Klassen(); it must grow with the
// table, or a new class stays untested. The empty prefix leaves just the suite name in front of
// the test name.
INSTANTIATE_TEST_SUITE_P(, SchaerfeKlassen, ::testing::Range(0, 5),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return std::string("SchaerfeFilter") + Klassen()[info.param].name;
                         });

TEST(SchaerfeFilter006, VorzeichenBleibtUndGruenAllein)
{
    SchaerfeFilter006 filter;
    const SchaerfeParameter prm = Parameter(2, 0, 3, 1);
    filter.SetzeParameter(&prm);
    Ebenen e(12, 12, Farbig);
    ASSERT_EQ(e.Start(filter), 0);
    for (int r = 0; r < 12; ++r)
        for (int c = 0; c < 12; ++c)
            for (int k : {0, 2})
            {
                const int vorher = e.ein[k](r, c) - e.ein[1](r, c);
                const int nachher = e.aus[k](r, c) - e.aus[1](r, c);
                // Desaturation may shrink a colour difference to 0 but not carry it across. An
                // input difference of exactly 0 falls into the second branch and may not become
                // positive.
                EXPECT_TRUE(vorher > 0 ? nachher >= 0 : nachher <= 0) << r << "," << c;
            }
    // StartGruen writes the sharpened green of Start.
    TestBild gruen(12, 12);
    // The green result must not depend on red or blue, since this call sees neither and has to
    // match the full run pixel for pixel.
    ASSERT_EQ(filter.StartGruen(&e.ein[1].bild, &gruen.bild), 0);
    EXPECT_EQ(gruen.Werte(), e.aus[1].Werte());
}

TEST(SchaerfeFilter, SchritteUndProtokoll)
{
    CTimeTable tabelle;
    AblaufUeberwachung monitor;
    monitor.total = 1000;
    // Runs one filter with log and monitor attached and returns the log labels. The step counter
    // is reset by hand; the table is not, so the exact counts below also require that each run
    // starts its log afresh.
    auto lauf = [&](SchaerfeFilter000& filter, const SchaerfeParameter& prm) {
        filter.SetzeParameter(&prm);
        filter.SetzeUeberwachung(&monitor, &tabelle);
        monitor.done = 0;
        Ebenen e(10, 12, Farbig);
        EXPECT_EQ(e.Start(filter), 0);
        std::vector<std::string> eintraege;
        // The labels are copied into strings because the next run uses the same table again.
        for (int i = 0; i < tabelle.count; ++i)
            eintraege.emplace_back(tabelle.labels[i]);
        return eintraege;
    };
    SchaerfeFilter000 f0;
    SchaerfeParameter prm = Parameter(3, 2, 1, 0);
    EXPECT_EQ(f0.AnzahlSchritte(), 4);
    auto eintraege = lauf(f0, prm);
    // One opening entry and four steps, hence five labels for AnzahlSchritte() == 4. The factors
    // are printed as numerator over the power of two: shift 2 gives 3/4, shift 0 gives 1/1.
    const std::vector<std::string> erwartet = {
        "Start Schaerfung : 1 1 0 0 ", "FarbDifferenzen = 16383  : 10 10 0 0 ",
        "KastenMittelung FilterLen = 1  : 10 10 0 0 ", "SchaerfungPlusEntsaettigung S 3/4 E 1/1  : 10 10 0 0 ",
        "FarbSummenMitGrenze GwMax= 16383  : 10 10 0 0 "};
    EXPECT_EQ(eintraege, erwartet);
    EXPECT_EQ(monitor.done, 4);

    SchaerfeFilter002 f2;
    EXPECT_EQ(f2.AnzahlSchritte(), 6);
    eintraege = lauf(f2, prm);
    ASSERT_EQ(eintraege.size(), 7u);
    // Both prefilter lengths are 0 here, and 002 still logs its green copy and takes six steps.
    // 003 behaves differently and drops the copy in that case.
    EXPECT_EQ(eintraege[3], "SchnelleBildCopy Gruen : 10 10 0 0 ");
    EXPECT_EQ(monitor.done, 6);

    SchaerfeFilter003 f3;
    // The step counts do not simply add up: a green prefilter costs 2 more than the basic 4, a
    // red-blue one 3 more, but both together 4 more and not 5.
    for (auto [gruen, rotBlau, schritte] :
         std::initializer_list<std::tuple<int, int, int>>{{0, 0, 4}, {1, 0, 6}, {0, 1, 7}, {2, 1, 8}})
    {
        prm.FilterLenGruen = gruen, prm.FilterLenRotBlau = rotBlau;
        f3.SetzeParameter(&prm);
        EXPECT_EQ(f3.AnzahlSchritte(), schritte);
        eintraege = lauf(f3, prm);
        EXPECT_EQ(static_cast<int>(eintraege.size()), schritte + 1);
        EXPECT_EQ(monitor.done, schritte);
        bool kopie = false;
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test that ignores the image size in the label.
        for (const auto& eintrag : eintraege)
            kopie = kopie || eintrag.rfind("SchnelleBildCopy ", 0) == 0;
        EXPECT_EQ(kopie, schritte != 4);
    }

    SchaerfeFilter001 f1;
    // The loop left the lengths at 2 and 1; they are cleared so that the next two classes run with
    // the plain parameters.
    prm.FilterLenGruen = prm.FilterLenRotBlau = 0;
    eintraege = lauf(f1, prm);
    EXPECT_EQ(eintraege[2], "KastenMittelung FilterLen = 1  : 10 10 0 0 ");
    SchaerfeFilter006 f6;
    eintraege = lauf(f6, prm);
    // 006 logs just two steps after the opening entry, without one for colour differences or sums,
    // so the rule of entries being steps plus one does not carry over to it.
    ASSERT_EQ(eintraege.size(), 3u);
    EXPECT_EQ(eintraege[1], "GaussMittelung FilterLen = 1  : 10 10 0 0 ");
    // This switch replaces the Gauss low pass by the box filter while the parameter block stays
    // the same.
    f6.NurKasten = true;
    eintraege = lauf(f6, prm);
    EXPECT_EQ(eintraege[1], "KastenMittelung FilterLen = 1  : 10 10 0 0 ");
}

TEST(SchaerfeFilter, Vorfilter)
{
    // An unknown prefilter type runs nothing and copies nothing back: the same outputs as
    // without a prefilter, the steps still logged.
    SchaerfeParameter ohne = Parameter(3, 1, 2, 0), unbekannt = ohne;
    unbekannt.FilterLenGruen = 2, unbekannt.FilterTypGruen = 7;
    unbekannt.FilterLenRotBlau = 1, unbekannt.FilterTypRotBlau = -1;
    SchaerfeFilter003 a, b;
    a.SetzeParameter(&ohne);
    b.SetzeParameter(&unbekannt);
    CTimeTable tabelle;
    b.SetzeZeitTabelle(&tabelle);
    Ebenen ea(10, 12, Farbig), eb(10, 12, Farbig);
    ASSERT_EQ(ea.Start(a), 0);
    ASSERT_EQ(eb.Start(b), 0);
    for (int k = 0; k < 3; ++k)
        EXPECT_EQ(eb.aus[k].Werte(), ea.aus[k].Werte()) << k;
    // The log follows the step count even though no prefilter ran, so progress reporting need not
    // know whether a type was recognised.
    EXPECT_EQ(tabelle.count, b.AnzahlSchritte() + 1);
    // A prefilter the box filter refuses stops the run with its code, outputs = inputs.
    SchaerfeParameter zuLang = ohne;
    // Type 0 selects the box filter. Length 5 on ten rows is refused like length 3 on six columns:
    // in both cases twice the length reaches the image side.
    zuLang.FilterLenRotBlau = 5, zuLang.FilterTypRotBlau = 0;
    SchaerfeFilter003 c;
    c.SetzeParameter(&zuLang);
    Ebenen ec(10, 12, Farbig);
    EXPECT_EQ(ec.Start(c), 7);
    for (int k = 0; k < 3; ++k)
        EXPECT_EQ(ec.aus[k].Werte(), Ebenen(10, 12, Farbig).ein[k].Werte()) << k;
    SchaerfeFilter001 f1;
    SchaerfeFilter006 f6;
    EXPECT_EQ(f1.AnzahlSchritte(), 4);
    EXPECT_EQ(f6.AnzahlSchritte(), 4);
}

TEST(SchaerfeFilter, AbbruchDesMonitorsVerlaesstDenLauf)
{
    SchaerfeFilter000 filter;
    AblaufUeberwachung monitor;
    monitor.id = 42;
    monitor.interval = 1;
    // A nonzero answer from the callback asks for cancellation. The run then leaves Start by
    // throwing the monitor's id as an int, not by returning a code.
    monitor.SetzeRueckruf1([](std::int32_t, std::int32_t) -> std::int32_t { return 1; });
    filter.SetzeAblaufUeberwachung(&monitor);
    Ebenen e(10, 12, Farbig);
    try
    {
        e.Start(filter);
        FAIL() << "no cancel";
    }
    catch (int code)
    {
        EXPECT_EQ(code, 42);
    }
}

// Out-of-range values are pulled to the nearest limit instead of refusing the block: length -4
// becomes 1, shift -2 becomes 0 and shift 40 becomes 30.
TEST(SchaerfeFilter, ParameterProKlasse)
{
    SchaerfeParameter prm;
    prm.FilterLen = -4, prm.Verstaerkung_Shift = -2, prm.Entsaettigung_Shift = 40;
    prm.FilterLenGruen = 5, prm.FilterLenRotBlau = 6, prm.FilterTyp = 0, prm.FilterTypGruen = 0;
    prm.FilterTypRotBlau = 0;
    SchaerfeParameter zurueck;
    // 77 marks fields that a class must leave alone when it hands its parameters back. 000 touches
    // neither prefilter length, 002 fills the green one, and 003 fills both; the block is reused,
    // so the red-blue mark survives until 003.
    zurueck.FilterLenGruen = zurueck.FilterLenRotBlau = 77;
    SchaerfeFilter000 f0;
    f0.SetzeParameter(&prm);
    f0.HoleParameter(&zurueck);
    EXPECT_EQ(zurueck.FilterLen, 1);
    EXPECT_EQ(zurueck.Verstaerkung_Shift, 0);
    EXPECT_EQ(zurueck.Entsaettigung_Shift, 30);
    EXPECT_EQ(zurueck.FilterTyp, 0);
    EXPECT_EQ(zurueck.FilterLenGruen, 77);
    SchaerfeFilter002 f2;
    f2.SetzeParameter(&prm);
    f2.HoleParameter(&zurueck);
    EXPECT_EQ(zurueck.FilterLenGruen, 5);
    EXPECT_EQ(zurueck.FilterTypGruen, 0);
    EXPECT_EQ(zurueck.FilterLenRotBlau, 77);
    SchaerfeFilter003 f3;
    f3.SetzeParameter(&prm);
    f3.HoleParameter(&zurueck);
    EXPECT_EQ(zurueck.FilterLenRotBlau, 6);
    EXPECT_EQ(zurueck.FilterTypRotBlau, 0);
    int m = 0;
    f3.HoleGwMax(&m);
    EXPECT_EQ(m, M);
}

// Builds the string from the reported length and not from a terminator, so trailing newlines count
// in the comparison and the unwritten rest of the buffer is not read.
std::string Text(SchaerfeFilter000& filter)
{
    char text[2000];
    std::int32_t laenge = 0;
    filter.Beschreibung(sizeof text, &laenge, text);
    return std::string(text, static_cast<std::size_t>(laenge));
}

TEST(SchaerfeFilter, Beschreibungen)
{
    const std::string lineal(78, '-');
    const std::string schluss =
        "Filterung Gruen, wenn (FilterLen > 0)\nSchaerfungPlusEntsaettigung\n"
        " wSchaerfung     = (wGruenDiff*Verstaerkung_Zaehler)>>Verstaerkung_Shift ;\n"
        " wEntsaettigung  = abs(wGruenDiff*Entsaettigung_Zaehler)>>Entsaettigung_Shift ;\n"
        "FarbSummenPurMitGrenze\n";
    SchaerfeFilter000 f0;
    // Ten lines of text and ten newlines make 20 in total. The other two descriptions are padded
    // to the same 20, so a line added to a text must take one newline from its padding.
    EXPECT_EQ(Text(f0), "SchaerfeFilter000:: \nunsharp mask <Kasten> + Entsaettigung \n" + lineal +
                            "\nFarbDifferenzenPur\nKastenFilter000\n" + schluss + std::string(10, '\n'));
    SchaerfeFilter003 f3;
    EXPECT_EQ(Text(f3), "SchaerfeFilter003::\nVorfilter G, R-G, B-G + unsharp mask + Entsaettigung \n" + lineal +
                            "\nFarbDifferenzenPur Rot-Gruen Blau-Gruen\nKastenFilter000 || GaussFilter000\n"
                            "Vorfilterung Rot-Gruen Blau-Gruen, wenn (FilterLenRotBlau > 0)\n"
                            "Vorfilterung Gruen, wenn (FilterLenGruen > 0)\n" +
                            schluss + std::string(8, '\n'));
    SchaerfeFilter006 f6;
    // The cut removes the first line and the last line of the shared ending, because 006 names its
    // own green condition and has no colour sum step. Eight lines remain, padded with twelve
    // newlines.
    EXPECT_EQ(Text(f6), "SchaerfeFilter006::\nunsharp mask <Kasten||Gauss> + Entsaettigung\n" + lineal +
                            "\nKastenFilter000 || GaussFilter000\nFilterung Gruen, wenn (FilterLenGruen > 0)\n" +
                            schluss.substr(schluss.find('\n') + 1, schluss.rfind("FarbSummen") - schluss.find('\n') - 1) +
                            std::string(12, '\n'));
}

}  // namespace
