/*
 * Tests eleven development chains that first build a green plane and then interpolate colour from
 * it, in up to four kinds of run with 8-bit or 16-bit output. Planes supplies the buffers and
 * Fahre sets up a chain and starts the chosen run, while Labels turns the chain's time table into
 * the list of steps taken. The parameterised tests cover each chain with the runs it offers. The
 * plain tests pin down step sequences, green filtering, the clamping of settings, the three-part
 * table, colour coefficients and descriptions.
 */
#include "colour/farbtransformationskoeffizienten.h"
#include "core/c3i2matrizen.h"
#include "core/ctimetable.h"
#include "core/binomialfilter.h"
#include "development/bmbildentwicklunge001.h"
#include "development/bmbildentwicklunge002.h"
#include "development/bmbildentwicklunge003.h"
#include "development/bmbildentwicklunge004.h"
#include "development/bmbildentwicklunge005.h"
#include "development/bmbildentwicklunge006.h"
#include "development/bmbildentwicklunge007.h"
#include "development/bmbildentwicklunge008.h"
#include "development/bmbildentwicklunge009.h"
#include "development/bmbildentwicklunge010.h"
#include "development/bmbildentwicklunge011.h"
#include "development/entwicklungshilfen.h"
#include "core/schachbrettfilter.h"
#include "entwicklungstest.h"
#include "general/pixelarithmetik.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace development_linie_e {

// The facade's planes for one run: green plane, three work planes, output LUT.
struct Planes
{
    // The chain receives pointers into this object: bilder refers to gm, arbeit and lut, and
    // arbeit to the samples of w0 to w2. A Planes must therefore stay in place and outlive the
    // run. As an output holder for 16-bit runs, just its arbeit is passed on, and the result is
    // read from w0, w1 and w2.
    Planes(int rows, int cols, int m) : gm(rows, cols), w0(rows, cols), w1(rows, cols), w2(rows, cols), lut(Einheitslut(m))
    {
        arbeit.SetzeDaten(rows, cols, w0.daten.data(), w1.daten.data(), w2.daten.data());
        bilder.gruen = &gm.bild;
        bilder.arbeit = &arbeit;
        bilder.lut = lut.data();
    }
    Mosaik gm, w0, w1, w2;
    C3I2Matrizen arbeit;
    std::vector<std::uint16_t> lut;
    EntwicklungsBilder bilder;
};

// Start and StartPlus write 8-bit pixels, the two others 16-bit planes. The tests print the
// numeric value in failure messages, so the order here decides how those read.
enum class Lauf { Start, Start16, StartPlus, StartPlus16 };

// The number n decides which runs are tried and which parameter slots are expected, so it has to
// match the class that neu builds. The struct of the same name in development_linie_d has other
// members; separate namespaces keep the two types apart.
struct Variante
{
    int n;
    std::function<std::unique_ptr<BMBildEntwicklungE001>()> neu;
};

// T must derive from BMBildEntwicklungE001, because the factory hands it out through that base.
template <class T>
Variante V(int n)
{
    return {n, [] { return std::make_unique<T>(); }};
}

const Variante kVarianten[] = {V<BMBildEntwicklungE001>(1), V<BMBildEntwicklungE002>(2), V<BMBildEntwicklungE003>(3),
                               V<BMBildEntwicklungE004>(4), V<BMBildEntwicklungE005>(5), V<BMBildEntwicklungE006>(6),
                               V<BMBildEntwicklungE007>(7), V<BMBildEntwicklungE008>(8), V<BMBildEntwicklungE009>(9),
                               V<BMBildEntwicklungE010>(10), V<BMBildEntwicklungE011>(11)};

// Follows the class each run needs in Fahre: Start16 calls for an E003, the Plus runs for an E008.
// Listing a run too early would make the reference cast there throw std::bad_cast.
std::vector<Lauf> LaeufeVon(int n)
{
    if (n <= 2)
        return {Lauf::Start};
    if (n <= 7)
        return {Lauf::Start, Lauf::Start16};
    return {Lauf::Start, Lauf::Start16, Lauf::StartPlus, Lauf::StartPlus16};
}

// Runs one operation in the facade's order; 8-bit output into acht, 16-bit into sechzehn.
int Fahre(BMBildEntwicklungE001& chain, Lauf lauf, const ChainParameter& prm, Planes& p, Gruenfilterungsparameter gf,
          const I2Matrix& bm, C3I1Matrix* acht, C3I2Matrizen* sechzehn)
{
    chain.SetzeParameter(prm.ints, prm.doubles);
    chain.SetzeBilder(p.bilder);
    // The pointer form of the cast gives null for E001 and E002, so they run without the filter
    // settings and gf has no effect on them.
    if (auto* e3 = dynamic_cast<BMBildEntwicklungE003*>(&chain))
        e3->SetzeGruenfilterung(gf);
    // Just the output that belongs to the run is dereferenced, so a caller may pass null for the
    // other one.
    switch (lauf) {
    case Lauf::Start:
        return chain.Start(bm, *acht);
    case Lauf::Start16:
        return dynamic_cast<BMBildEntwicklungE003&>(chain).Start16(bm, *sechzehn);
    case Lauf::StartPlus:
        return dynamic_cast<BMBildEntwicklungE008&>(chain).StartPlus(bm, *acht);
    case Lauf::StartPlus16:
        return dynamic_cast<BMBildEntwicklungE008&>(chain).StartPlus16(bm, *sechzehn);
    }
    // Not reached for the four enumerators; it gives the function a return value on each path, and
    // one that differs from the 0 and 1 the tests expect.
    return -99;
}

// Copies the labels, so the list stays valid when the chain runs again. It also checks that each
// tag equals its position in the log.
std::vector<std::string> Labels(BMBildEntwicklungE001& chain)
{
    std::vector<std::string> l;
    const CTimeTable* log = chain.HoleTimeTable();
    for (int i = 0; i < log->count; ++i) {
        EXPECT_EQ(log->tags[i], i);
        l.emplace_back(log->labels[i]);
    }
    return l;
}

class LinieE : public ::testing::TestWithParam<Variante>
{
};

// Pads to three digits: 3 gives E003 and 11 gives E011. Names must differ, or the framework
// rejects the suite.
std::string Name(const ::testing::TestParamInfo<Variante>& info)
{
    return "E0" + std::string(info.param.n < 10 ? "0" : "") + std::to_string(info.param.n);
}


// A flat mosaic of v gives the table entry at v in every channel, for every run, with and
// without sharpening.
TEST_P(LinieE, FlachesMosaikGibtTabellenwert)
{
    const int m = 16383, v = 5000;
    Mosaik bm(16, 20, v);
    // Rounded to nearest by adding m / 2: 1275000 / 16383 would cut off to 77, with 8191 added it
    // gives 78.
    const std::uint16_t acht = static_cast<std::uint16_t>((v * 255 + m / 2) / m);
    for (Lauf lauf : LaeufeVon(GetParam().n))
        for (int zaehler : {0, 1})
            for (int staerke : {1, 2, 3})
                for (int phase : {0, 1, 2, 3}) {
                    // Chain, planes and outputs are new for each combination, so a value left by
                    // an earlier run cannot make a later one pass.
                    auto chain = GetParam().neu();
                    Planes p(16, 20, m);
                    Farbbild aus8(16, 20);
                    Planes aus16(16, 20, m);
                    ChainParameter prm = ChainParameter().Phase(phase);
                    const int r = Fahre(*chain, lauf, prm, p, Gruenfilterungsparameter{staerke, zaehler, 1}, bm.bild,
                                        &aus8.bild, &aus16.arbeit);
                    ASSERT_EQ(r, 0) << static_cast<int>(lauf) << " " << zaehler << " " << staerke << " " << phase;
                    if (lauf == Lauf::Start || lauf == Lauf::StartPlus) {
                        // Each byte is compared, edges included, so a border left unfilled or at
                        // its initial value fails too.
                        for (auto b : aus8.daten)
                            ASSERT_EQ(b, acht) << static_cast<int>(lauf);
                    } else {
                        for (Mosaik* e : {&aus16.w0, &aus16.w1, &aus16.w2})
                            for (auto w : e->daten)
                                ASSERT_EQ(w, v) << static_cast<int>(lauf);
                    }
                }
}

// Samples up to 65535 at maximum 16383: every run stays inside its tables (sanitizer build).
TEST_P(LinieE, RohwerteUeberDemMaximum)
{
    Mosaik bm(16, 20);
    // Most of these samples exceed the table's last index, so a lookup without a limit would read
    // past its end. The results are not compared, just the return code.
    bm.Zufall(21, 65535);
    for (Lauf lauf : LaeufeVon(GetParam().n))
        for (int staerke : {1, 2, 3}) {
            auto chain = GetParam().neu();
            Planes p(16, 20, 16383);
            Farbbild aus8(16, 20);
            Planes aus16(16, 20, 16383);
            // The strength counter also sets the phase, which covers phases 1 to 3 without another
            // loop. Unequal white values and a black level bring the correction arithmetic into
            // play.
            ChainParameter prm = ChainParameter().Schwarz(200).Weiss(2, 1, 0.5).Phase(staerke);
            prm.ints[4] = 2;
            prm.ints[5] = 2;
            EXPECT_EQ(Fahre(*chain, lauf, prm, p, Gruenfilterungsparameter{staerke, 3, 1}, bm.bild, &aus8.bild,
                            &aus16.arbeit),
                      0);
        }
}

// One chain is used throughout: its parameters are read back, then it is started without planes,
// and last with an output of the wrong size.
TEST_P(LinieE, ParameterUndFehlendeBilder)
{
    auto chain = GetParam().neu();
    std::int32_t ni = 0, nd = 0;
    chain->HoleParameterAnzahl(&ni, &nd);
    EXPECT_EQ(ni, 6);
    EXPECT_EQ(nd, 12);
    ChainParameter prm = ChainParameter().Schwarz(3).Phase(2);
    prm.ints[4] = 3;
    prm.ints[5] = 1;
    chain->SetzeParameter(prm.ints, prm.doubles);
    // The -7 marks slots that HoleParameter leaves alone. Slot 3 stays marked for each chain,
    // slots 4 and 5 up to E007.
    std::int32_t ints[6] = {-7, -7, -7, -7, -7, -7};
    double doubles[12] = {};
    chain->HoleParameter(ints, doubles);
    EXPECT_EQ(ints[0], 3);
    EXPECT_EQ(ints[2], 2);
    EXPECT_EQ(ints[3], -7);
    EXPECT_EQ(ints[4], GetParam().n >= 8 ? 3 : -7);  // the margins of E008 and later
    EXPECT_EQ(ints[5], GetParam().n >= 8 ? 1 : -7);
    Mosaik bm(16, 16, 100);
    Farbbild aus(16, 16);
    EXPECT_EQ(chain->Start(bm.bild, aus.bild), 1);  // no planes, no table
    for (auto b : aus.daten)
        ASSERT_EQ(b, 0xA5);
    // A size mismatch in the colour step is that step's 1; the run goes on and reports it.
    Planes p(16, 16, 16383);
    Farbbild klein(16, 14);
    EXPECT_EQ(Fahre(*chain, Lauf::Start, ChainParameter(), p, {}, bm.bild, &klein.bild, nullptr), 1);
    // Searching backwards from position 0 can match at the very start alone, so this is a prefix
    // test. It accepts any variant of the colour step, as the suffix differs between chains.
    EXPECT_EQ(Labels(*chain).back().rfind("SchachbrettFarbDifferenzInterpolation", 0), 0u);
}

// The parameterised tests run under the prefix Varianten/LinieE, the plain ones below under
// LinieE. Both macros derive class names from suite and test name, so a test name may not appear
// in both groups.
INSTANTIATE_TEST_SUITE_P(Varianten, LinieE, ::testing::ValuesIn(kVarianten), Name);

TEST(LinieE, SchrittfolgenUndTags)
{
    // One expected log: chain, run and filter settings on one side, the complete list of labels on
    // the other. Order, number and spelling all count.
    struct Fall
    {
        Variante v;
        Lauf lauf;
        Gruenfilterungsparameter gf;
        std::vector<std::string> labels;
    };
    const std::string f00 = "SchachbrettFarbDifferenzInterpolation00", f02 = "SchachbrettFarbDifferenzInterpolation02";
    // With numerator 0 the sharpening steps drop out: E003 logs four entries for {1, 0, 1} and six
    // for {1, 1, 1}. E001 stays at four even with numerator 1, since Fahre does not pass it the
    // settings. E006 logs one combined step where E005 logs two, and E007 takes a different path
    // at strength 2 than at strength 3.
    const std::vector<Fall> faelle = {
        {V<BMBildEntwicklungE003>(3), Lauf::Start, {1, 0, 1}, {"Start", "Gruenfilterung", "BildDifferenzVerschoben", f00}},
        {V<BMBildEntwicklungE001>(1), Lauf::Start, {1, 1, 1}, {"Start", "Gruenfilterung", "BildDifferenzVerschoben", f00}},
        {V<BMBildEntwicklungE003>(3), Lauf::Start16, {1, 1, 1},
         {"Start", "Gruenfilterung", "BildDifferenzVerschoben", "GruenfilterungPlus", "BildSummeVerschobenPlus", f00}},
        {V<BMBildEntwicklungE004>(4), Lauf::Start, {1, 1, 1},
         {"Start", "Gruenfilterung", "BildDifferenzVerschoben", "GruenfilterungPlus", "BildSummeVerschobenPlus", f02}},
        {V<BMBildEntwicklungE005>(5), Lauf::Start, {1, 1, 1},
         {"Start", "SchachbrettFilter00_PlusDifferenz", "GruenfilterungPlus", "BildSummeVerschobenPlus", f00}},
        {V<BMBildEntwicklungE006>(6), Lauf::Start16, {1, 1, 1},
         {"Start", "SchachbrettFilter00_PlusDifferenz", "SchachbrettFilter00_PlusDifferenzSub", f00}},
        {V<BMBildEntwicklungE007>(7), Lauf::Start16, {2, 1, 1},
         {"Start", "SchachbrettFilter00_PlusDifferenz", "SchachbrettFilter5x5_mitZeilenFiltern", "BildDifferenzVerschoben",
          "GruenfilterungPlus", "BildSummeVerschobenPlus", f00}},
        {V<BMBildEntwicklungE007>(7), Lauf::Start, {3, 1, 1},
         {"Start", "SchachbrettFilter00_PlusDifferenz", "GruenfilterungPlus", "BildSummeVerschobenPlus", f00}},
        {V<BMBildEntwicklungE008>(8), Lauf::StartPlus, {2, 1, 1},
         {"Start", "Gruenfilterung", "GruenfilterungPlus", "BildSummeVerschobenPlus", f02}},
        {V<BMBildEntwicklungE008>(8), Lauf::StartPlus16, {1, 0, 1}, {"Start", "Gruenfilterung", f00}},
        {V<BMBildEntwicklungE009>(9), Lauf::StartPlus, {1, 0, 1}, {"Start", "Gruenfilterung", f02}},
        {V<BMBildEntwicklungE010>(10), Lauf::Start, {1, 0, 1}, {"Start", "Gruenfilterung", "SchachbrettFarbDifferenzInterpolation03"}},
        {V<BMBildEntwicklungE010>(10), Lauf::StartPlus16, {1, 0, 1}, {"Start", "Gruenfilterung", "SchachbrettFarbDifferenzInterpolation03aPlus"}},
        {V<BMBildEntwicklungE011>(11), Lauf::StartPlus, {1, 0, 1}, {"Start", "Gruenfilterung", "SchachbrettFarbDifferenzInterpolation03Plus"}},
        {V<BMBildEntwicklungE011>(11), Lauf::StartPlus16, {1, 0, 1}, {"Start", "Gruenfilterung", f00}},
        {V<BMBildEntwicklungE011>(11), Lauf::Start16, {1, 0, 1}, {"Start", "Gruenfilterung", f00}},
    };
    Mosaik bm(16, 16);
    bm.Zufall(3, 16383);
    for (const Fall& f : faelle) {
        auto chain = f.v.neu();
        Planes p(16, 16, 16383);
        Farbbild aus8(16, 16);
        Planes aus16(16, 16, 16383);
        // Ends the test on failure, because the log of an aborted run would say nothing about the
        // sequence.
        ASSERT_EQ(Fahre(*chain, f.lauf, ChainParameter(), p, f.gf, bm.bild, &aus8.bild, &aus16.arbeit), 0);
        EXPECT_EQ(Labels(*chain), f.labels) << "E0" << f.v.n << " " << static_cast<int>(f.lauf);
    }
}

// Rebuilds the green plane from the single filter functions and compares it with what E008
// produces for the same strength and numerator.
TEST(LinieE, GruenfilterungDerE008)
{
    Mosaik bm(16, 18);
    bm.Zufall(4, 16383);
    const int m = 16383;
    // Calls the green step alone, without a whole run, and returns a copy of the plane because p
    // ends with the lambda. The check inside is an EXPECT, since a fatal assertion may not stand
    // in a function that returns a value.
    const auto gruen = [&](int staerke, int zaehler) {
        BMBildEntwicklungE008 chain;
        Planes p(16, 18, m);
        ChainParameter prm;
        chain.SetzeParameter(prm.ints, prm.doubles);
        chain.SetzeBilder(p.bilder);
        chain.SetzeGruenfilterung({staerke, zaehler, 1});
        EXPECT_EQ(chain.Gruenfilterung(bm.bild), 0);
        return p.gm.daten;
    };
    // Strength 1: the combined filter, then the sharpening, even with numerator 1.
    Mosaik g(16, 18), d(16, 18), gg(16, 18);
    ASSERT_EQ(SchachbrettFilter00_PlusDifferenz(m, &bm.bild, &g.bild, &d.bild, 1), 0);
    // Has to come before the sharpening below, which adds into g in place and so overwrites the
    // unsharpened plane.
    EXPECT_EQ(gruen(1, 0), g.daten);
    ASSERT_EQ(SchachbrettFilter3x3_mitZeilenFiltern(&d.bild, &gg.bild, 1), 0);
    ASSERT_EQ(BildSummeVerschobenPlus(m, m, gg.bild, g.bild, 1, 1), 0);
    EXPECT_EQ(gruen(1, 1), g.daten);
    // Strength 2 smooths only with numerator >= 1.
    Mosaik g0(16, 18), d0(16, 18);
    // Computed afresh, as g already holds the sharpened result. Strength 2 with numerator 0 must
    // match the plain filter of strength 1.
    ASSERT_EQ(SchachbrettFilter00_PlusDifferenz(m, &bm.bild, &g0.bild, &d0.bild, 1), 0);
    EXPECT_EQ(gruen(2, 0), g0.daten);
    Mosaik s(16, 18), gs(16, 18);
    // Reference for strength 3: smooth with the 3x3 filter, then with the 5x5 Gauss filter, take
    // the difference to the mosaic, filter that, and add it back into gs. Each step reads the
    // plane before it, so the order is fixed.
    ASSERT_EQ(SchachbrettFilter3x3_mitZeilenFiltern(&bm.bild, &s.bild, 1), 0);
    ASSERT_EQ(GaussFilter5x5(&s.bild, &gs.bild), 0);
    Mosaik ds(16, 18), ggs(16, 18);
    ASSERT_EQ(BildDifferenzVerschobenLut(m, bm.bild, gs.bild, ds.bild), 0);
    ASSERT_EQ(SchachbrettFilter3x3_mitZeilenFiltern(&ds.bild, &ggs.bild, 1), 0);
    ASSERT_EQ(BildSummeVerschobenPlusLut(m, m, ggs.bild, gs.bild, 1, 1), 0);
    EXPECT_EQ(gruen(3, 1), gs.daten);
}

// Strength is held within 1 to 3 and a negative shift becomes 0, while the numerator comes back as
// given.
TEST(LinieE, SetzeGruenfilterungHaeltDieWerte)
{
    BMBildEntwicklungE007 e7;
    Gruenfilterungsparameter aus;
    e7.SetzeGruenfilterung({0, 2, -3});
    e7.HoleGruenfilterung(aus);
    EXPECT_EQ(aus.staerke, 1);
    EXPECT_EQ(aus.zaehler, 2);
    EXPECT_EQ(aus.shift, 0);
    BMBildEntwicklungE010 e10;
    e10.SetzeGruenfilterung({4, 1, 2});
    e10.HoleGruenfilterung(aus);
    EXPECT_EQ(aus.staerke, 3);
    BMBildEntwicklungE005 e5;
    // The 7 is a marker: E005 returns numerator and shift but leaves the strength field of the
    // caller untouched.
    Gruenfilterungsparameter unberuehrt{7, 0, 0};
    e5.SetzeGruenfilterung({3, 5, 4});
    e5.HoleGruenfilterung(unberuehrt);
    EXPECT_EQ(unberuehrt.staerke, 7);
    EXPECT_EQ(unberuehrt.zaehler, 5);
    EXPECT_EQ(unberuehrt.shift, 4);
}

// Same mosaic, same settings, two kinds of run. The green planes are compared because the outputs
// differ in sample width. The random mosaic matters, as different filters can agree on a flat one.
TEST(LinieE, E007StaerkeZweiUnterscheidetStartUndStart16)
{
    Mosaik bm(16, 16);
    bm.Zufall(5, 16383);
    BMBildEntwicklungE007 a, b;
    Planes pa(16, 16, 16383), pb(16, 16, 16383);
    Farbbild aus8(16, 16);
    Planes aus16(16, 16, 16383);
    ASSERT_EQ(Fahre(a, Lauf::Start, ChainParameter(), pa, {2, 1, 1}, bm.bild, &aus8.bild, nullptr), 0);
    ASSERT_EQ(Fahre(b, Lauf::Start16, ChainParameter(), pb, {2, 1, 1}, bm.bild, nullptr, &aus16.arbeit), 0);
    EXPECT_NE(pa.gm.daten, pb.gm.daten);
}

// The table has three blocks of m + 1 entries: zeros, the scaled curve, then 255 throughout. An
// index shifted by m + 1 can thus run below 0 or above m and still give a clamped value.
TEST(LinieE, DreiteiligeTabelle)
{
    const int m = 16383;
    std::vector<std::uint16_t> lut = Einheitslut(m);
    std::unique_ptr<std::uint16_t[]> t;
    ASSERT_EQ(ErzeugeLut8Dreiteilig(lut.data(), m, t), 0);
    EXPECT_EQ(t[0], 0);
    EXPECT_EQ(t[m], 0);
    // Sample 8192 lies at index 16384 + 8192 = 24576 and gives 2097151 / 16383 = 128.
    EXPECT_EQ(t[m + 1 + 8192], (8192 * 255 + m / 2) / m);
    EXPECT_EQ(t[2 * (m + 1) - 1], 255);
    EXPECT_EQ(t[2 * (m + 1)], 255);
    EXPECT_EQ(t[3 * (m + 1) - 1], 255);
    EXPECT_EQ(ErzeugeLut8Dreiteilig(nullptr, m, t), 1);
}

// Needs neither planes nor a run: the coefficients are read right after the parameters are set.
TEST(LinieE, E011Farbkoeffizienten)
{
    BMBildEntwicklungE011 chain;
    ChainParameter prm = ChainParameter().Weiss(2, 1, 1);
    const double matrix[9] = {0.9, 0.2, -0.1, 0.1, 1.1, -0.2, 0.0, -0.3, 1.3};
    // The nine matrix values fill doubles[3] to doubles[11], the end of the twelve parameters.
    std::copy(matrix, matrix + 9, prm.doubles + 3);
    chain.SetzeParameter(prm.ints, prm.doubles);
    const auto& k = chain.Koeffizienten();
    EXPECT_EQ(k.Weissgrenzen[0], 16383);
    // The channel with the largest white value keeps the full 16383; the others get half of it,
    // 8191.5 cut to 8191.
    EXPECT_EQ(k.Weissgrenzen[1], 8191);
    EXPECT_EQ(k.Weissgrenzen[2], 8191);
    double skaliert[9];
    // Columns 1 and 2 are doubled to make up for their halved limits, so 1.1 at index 4 becomes
    // 2.2, while column 0 stays as it is.
    for (int i = 0; i < 9; ++i)
        skaliert[i] = matrix[i] * (i % 3 == 0 ? 1.0 : 2.0);
    FarbtransformationsKoeffizienten000 erwartet;
    const std::int32_t grenzen[3] = {16383, 8191, 8191};
    erwartet.BerechneMitWeissgrenzen(0, grenzen, skaliert);
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(k.Koeffizienten[i], erwartet.Koeffizienten[i]) << i;
    EXPECT_EQ(k.Kappgrenze, erwartet.Kappgrenze);
}

// Compares two descriptions in full, and a single line or the heading of two others.
TEST(LinieE, Beschreibungen)
{
    const auto text = [](const BMBildEntwicklungE001& chain) {
        char puffer[4000];
        std::int32_t laenge = 0;
        chain.HoleBeschreibung(sizeof puffer, &laenge, puffer);
        return std::string(puffer, laenge);
    };
    const std::string linie(78, '-');
    // The text is padded with empty lines to 20 in all: six lines and 14 line breaks here, eleven
    // and 9 for E006. A line added to a description takes one from the padding.
    EXPECT_EQ(text(BMBildEntwicklungE001()),
              "BMBildEntwicklungE001::\nSchachbrettfilter<BM> + SchachbrettFarbDifferenzInterpolation\n" + linie +
                  "\nGM                      : Schachbrettfilter(BM)\nBM_GM = BM-GM + GwMax   : BildDifferenzVerschoben\n"
                  "RGB :  SchachbrettFarbDifferenzInterpolation00( BM_GM, GM,  )\n" + std::string(14, '\n'));
    EXPECT_EQ(text(BMBildEntwicklungE006()),
              "BMBildEntwicklungE006::\nSchachbrettfilter<BM> + Schaerfefilter + FarbDifferenzInterpolation\n" + linie +
                  "\nGM                      : Schachbrettfilter(BM)\nBM_GM = BM-GM + GwMax   : BildDifferenzVerschoben\n"
                  "zusammengefasst\nVerstaerkungzaehler >0  : \n - GM_GM        : Schachbrettfilter(BM_GM) \n"
                  " - GM = GM + (Verstaerkungzaehler*GM_GM)>>Verstaerkungshift\nzusammengefasst\n"
                  "RGB :  SchachbrettFarbDifferenzInterpolation02( BM_GM, GM,  )\n" + std::string(9, '\n'));
    EXPECT_NE(text(BMBildEntwicklungE003()).find("\nRGB :  SchachbrettFarbDifferenzInterpolation01( BM_GM, GM,  )\n"),
              std::string::npos);
    EXPECT_EQ(text(BMBildEntwicklungE010()).rfind("BMBildEntwicklungE010::\nSchachbrettinterpolation\n", 0), 0u);
}

} // namespace development_linie_e
