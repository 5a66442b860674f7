// Iterative demosaicing (H line): flat mosaics, value range, steps and monitor, step log,
// parameters, refusals, allocation failure, abort and description texts; the vector paths
// against the scalar one.
#include "bayertestbilder.h"
#include "core/ablaufueberwachung.h"
#include "core/arbeitsspeicher.h"
#include "demosaicing/bmfarbinterpolationhvarianten.h"
#include "core/befehlssatz.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace demosaicing_hlinie {

// Top of the 12-bit range. Objekt makes it the object's maximum, and Zufallsmosaik draws with kW +
// 1 = 4096 as its bound, so inputs and clamp limit belong together.
constexpr int kW = 4095;

// Any k outside 1 to 3 falls into the default branch, so a wrong number yields H004 and no error.
std::unique_ptr<BMFarbinterpolationH000> Variante(int k)
{
    switch (k) {
    case 1: return std::make_unique<BMFarbinterpolationH001>();
    case 2: return std::make_unique<BMFarbinterpolationH002>();
    case 3: return std::make_unique<BMFarbinterpolationH003>();
    default: return std::make_unique<BMFarbinterpolationH004>();
    }
}

// Three output planes filled with 7. Tests copy the whole struct before a run and compare
// afterwards, so a plane that must stay untouched is recognised by its old content.
struct Ebenen
{
    TestBild r, g, b;
    Ebenen(int zeilen, int spalten, std::uint16_t wert = 7) : r(zeilen, spalten, wert), g(r), b(r) {}
};

// Builds a ready object: slot 9 of the integer block carries the iteration count, the other slots
// are 0. The pointer for the doubles is null, so SetzeParameter must not read through it in these
// classes.
std::unique_ptr<BMFarbinterpolationH000> Objekt(int k, int iterationen)
{
    auto h = Variante(k);
    h->maximum = kW;
    int ints[10] = {};
    ints[9] = iterationen;
    h->SetzeParameter(ints, nullptr);
    return h;
}

// The seed is written straight into the generator's state, so the same seed and size give the same
// mosaic and a failing case can be repeated.
TestBild Zufallsmosaik(int zeilen, int spalten, std::uint32_t saat)
{
    TestZufall z;
    z.z = saat;
    TestBild m(zeilen, spalten);
    for (auto& p : m.pixel)
        p = static_cast<std::uint16_t>(z(kW + 1));
    return m;
}

// Counts reports; aborts with its id at report number abbruchBei (0: never).
class ZaehlMonitor : public AblaufUeberwachung
{
public:
    // Counts before it compares: abbruchBei = 1 throws on the very first report, while 0 never
    // matches because meldungen is at least 1 here. What is thrown is the inherited id, which the
    // abort test catches as std::int32_t.
    int Weiter(std::int32_t) override
    {
        ++meldungen;
        if (meldungen == abbruchBei)
            throw id;
        return 1;
    }
    // Keeps the divisor for the tests. A value still at 0 shows that a run ended before it set up
    // its monitor.
    int SetzeTeiler(std::int32_t t) override
    {
        teiler = t;
        return 1;
    }
    int meldungen = 0;
    int abbruchBei = 0;
    int teiler = 0;
};

// Turns the stored label into a std::string so that the comparisons work on text and not on
// pointers.
std::string Label(const CTimeTable& t, int i) { return t.labels[i]; }


TEST(HLinie, FlatMosaicGivesItsValueEverywhere)
{
    // Four variants, four phases, three iteration counts and four values make 192 runs. The values
    // include both ends of the range, 0 and kW, where an overshoot or a wrap would show first.
    for (int k = 1; k <= 4; ++k)
        for (int phase = 0; phase < 4; ++phase)
            for (int it = 0; it <= 2; ++it)
                for (int v : {0, 1, 1234, kW}) {
                    // A new object for each combination, so no work planes or counters carry over
                    // from the run before.
                    auto h = Objekt(k, it);
                    const TestBild m(12, 14, static_cast<std::uint16_t>(v));
                    Ebenen e(12, 14);
                    ASSERT_EQ(h->Start(phase, m.matrix, e.r.matrix, e.g.matrix, e.b.matrix), 0);
                    for (const TestBild* p : {&e.r, &e.g, &e.b})
                        for (std::uint16_t x : p->pixel)
                            ASSERT_EQ(x, v) << "H00" << k << " phase " << phase << " it " << it;
                }
}

TEST(HLinie, RefinedOutputsStayWithinTheMaximum)
{
    for (int k = 1; k <= 4; ++k)
        for (int phase = 0; phase < 4; ++phase) {
            // The seed differs for each pair of variant and phase: k = 1, phase 0 gives 103 and k
            // = 4, phase 3 gives 118.
            const TestBild m = Zufallsmosaik(16, 20, 99u + k * 4u + phase);
            // Count 0 is left out on purpose, since the bound holds only after a refinement; the
            // next test covers that case.
            for (int it : {1, 2}) {
                auto h = Objekt(k, it);
                Ebenen e(16, 20);
                ASSERT_EQ(h->Start(phase, m.matrix, e.r.matrix, e.g.matrix, e.b.matrix), 0);
                for (const TestBild* p : {&e.r, &e.g, &e.b})
                    EXPECT_LE(*std::max_element(p->pixel.begin(), p->pixel.end()), kW) << "H00" << k;
            }
        }
}

TEST(HLinie, WithoutIterationsTheFirstEstimateIsNotClamped)
{
    // Random black and white samples (0 or W) overshoot in the first estimate; only a
    // refinement's last step clamps to W.
    for (int k = 1; k <= 4; ++k)
        for (int phase = 0; phase < 4; ++phase) {
            TestBild m = Zufallsmosaik(16, 20, 99u + k * 4u + phase);
            // The lowest bit of the random sample decides: 1234 becomes 0, 1235 becomes 4095. Such
            // hard edges drive the estimate as far out of range as the mosaic allows.
            for (auto& p : m.pixel)
                p = p & 1 ? kW : 0;
            Ebenen e(16, 20);
            ASSERT_EQ(Objekt(k, 0)->Start(phase, m.matrix, e.r.matrix, e.g.matrix, e.b.matrix), 0);
            int ueber = 0;
            for (const TestBild* p : {&e.r, &e.g, &e.b})
                for (std::uint16_t x : p->pixel)
                    ueber += x > kW;
            // One sample above kW in any of the three planes is enough. If the first estimate were
            // clamped as well, the count would be 0 and this would fail.
            EXPECT_GT(ueber, 0) << "H00" << k << " phase " << phase;
        }
}

TEST(HLinie, StepsAndBorderFollowTheIterationCount)
{
    // Start is stubbed because only the base class's own answers are read here: 6 steps and no
    // border.
    struct Basis : BMFarbinterpolationH000
    {
        int Start(int, const I2Matrix&, I2Matrix&, I2Matrix&, I2Matrix&) override { return 0; }
    } basis;
    EXPECT_EQ(basis.SchrittAnzahl(), 6);
    EXPECT_EQ(basis.Randbreite(), 0);
    for (int k = 1; k <= 4; ++k) {
        // The numbers follow one rule: steps = iterations + 2 and border = 14 per step. Two
        // iterations give 4 steps and 56, one gives 3 and 42, ten give 12 * 14 = 168.
        EXPECT_EQ(Objekt(k, 2)->SchrittAnzahl(), 4);
        EXPECT_EQ(Objekt(k, 2)->Randbreite(), 56);
        EXPECT_EQ(Objekt(k, 1)->SchrittAnzahl(), 3);
        EXPECT_EQ(Objekt(k, 1)->Randbreite(), 42);
        EXPECT_EQ(Objekt(k, 10)->Randbreite(), 168);
    }
}

TEST(HLinie, ParameterBlockTouchesOnlyTheIterationCount)
{
    auto h = Objekt(4, 2);
    EXPECT_EQ(h->iterations, 2);
    int ints[10];
    double d[1] = {0.25};
    // The count is limited to 0 to 10 when it is stored: 11 becomes 10, -1 becomes 0, and 5 passes
    // unchanged.
    for (auto [gesetzt, gespeichert] : {std::pair{11, 10}, {-1, 0}, {5, 5}}) {
        std::fill(std::begin(ints), std::end(ints), 77);
        ints[9] = gesetzt;
        h->SetzeParameter(ints, d);
        EXPECT_EQ(h->iterations, gespeichert);
        // Filling with 77 again before the read-back proves that HoleParameter writes slot 9
        // itself, and that slots 0 to 8 are left alone.
        std::fill(std::begin(ints), std::end(ints), 77);
        h->HoleParameter(ints, d);
        EXPECT_EQ(ints[9], gespeichert);
        for (int i = 0; i < 9; ++i)
            EXPECT_EQ(ints[i], 77);
        EXPECT_EQ(d[0], 0.25);
    }
}

TEST(HLinie, MonitorSeesEveryStepAndChangesNothing)
{
    const TestBild m = Zufallsmosaik(12, 12, 5);
    for (int k = 1; k <= 4; ++k)
        for (int it = 0; it <= 2; ++it) {
            auto h = Objekt(k, it);
            Ebenen ohne(12, 12), mit(12, 12);
            // The same object runs first without and then with the monitor. Equal planes therefore
            // also show that the first run leaves nothing behind that changes the second.
            ASSERT_EQ(h->Start(1, m.matrix, ohne.r.matrix, ohne.g.matrix, ohne.b.matrix), 0);
            ZaehlMonitor mon;
            h->SetzeAblaufUeberwachung(&mon);
            ASSERT_EQ(h->Start(1, m.matrix, mit.r.matrix, mit.g.matrix, mit.b.matrix), 0);
            // One report per step: with two iterations SchrittAnzahl is 4, so the monitor must
            // have been called four times.
            EXPECT_EQ(mon.meldungen, h->SchrittAnzahl());
            EXPECT_EQ(mon.teiler, 1);
            EXPECT_EQ(mit.r.pixel, ohne.r.pixel);
            EXPECT_EQ(mit.g.pixel, ohne.g.pixel);
            EXPECT_EQ(mit.b.pixel, ohne.b.pixel);
        }
}

TEST(HLinie, StepLogHoldsTwoEntriesWithRunningTags)
{
    auto h = Objekt(4, 2);
    // An entry made before the run must be gone afterwards: the count checked below is 2, not 3.
    h->timeTable->AddEntry(0, "alt");
    const TestBild m = Zufallsmosaik(8, 10, 3);
    Ebenen e(8, 10);
    for (int lauf = 0; lauf < 2; ++lauf) {
        ASSERT_EQ(h->Start(0, m.matrix, e.r.matrix, e.g.matrix, e.b.matrix), 0);
        ASSERT_EQ(h->timeTable->count, 2);
        EXPECT_EQ(Label(*h->timeTable, 0), "Start : 8 10 0 0 ");
        EXPECT_EQ(Label(*h->timeTable, 1), "InterpolateGruen... : 8 10 0 0 ");
        // The table starts anew with each run but the tags go on: 0 and 1 in the first run, 2 and
        // 3 in the second.
        EXPECT_EQ(h->timeTable->tags[0], 2 * lauf);
        EXPECT_EQ(h->timeTable->tags[1], 2 * lauf + 1);
    }
}

TEST(HLinie, RefusesOddSizesBadPhaseAndMismatchedPlanes)
{
    // ebeneZeilen is the row count of the output planes. It differs from the mosaic's rows only in
    // the "plane size" case.
    struct Fall
    {
        const char* name;
        int zeilen, spalten, phase, ebeneZeilen;
    };
    // Each entry breaks one condition and keeps the others, so a refusal can be traced to the
    // condition named. The last one has even sizes and matching planes but only 2 rows.
    const Fall faelle[] = {{"odd rows", 9, 10, 0, 9},      {"odd columns", 10, 9, 0, 10},
                           {"phase 4", 10, 10, 4, 10},     {"phase -1", 10, 10, -1, 10},
                           {"plane size", 10, 10, 0, 12},  {"below 4 rows", 2, 10, 0, 2}};
    for (const Fall& f : faelle) {
        auto h = Objekt(4, 2);
        ZaehlMonitor mon;
        h->SetzeAblaufUeberwachung(&mon);
        const TestBild m = Zufallsmosaik(f.zeilen, f.spalten, 8);
        Ebenen e(f.ebeneZeilen, f.spalten);
        const Ebenen vorher = e;
        EXPECT_EQ(h->Start(f.phase, m.matrix, e.r.matrix, e.g.matrix, e.b.matrix), 1) << f.name;
        EXPECT_EQ(e.r.pixel, vorher.r.pixel) << f.name;
        EXPECT_EQ(e.g.pixel, vorher.g.pixel) << f.name;
        EXPECT_EQ(e.b.pixel, vorher.b.pixel) << f.name;
        // A refusal comes before any side effect: no log entry, no step counted, and no divisor
        // handed to the monitor.
        EXPECT_EQ(h->timeTable->count, 0) << f.name;
        EXPECT_EQ(h->stepNumber, 0) << f.name;
        EXPECT_EQ(mon.teiler, 0) << f.name;
    }
}

// A run that needs work planes and cannot have them: an object's first run, and a run on a
// frame larger than its planes.
TEST(HLinie, FailedWorkPlaneLeavesOutputsUntouched)
{
    const TestBild m = Zufallsmosaik(8, 8, 4);
    const TestBild gross = Zufallsmosaik(8, 12, 9);
    for (int k = 1; k <= 4; ++k) {
        // Number of work planes a variant requests: 9 for H002 and H004, 7 for the other two. The
        // request counter further down confirms it.
        const int ebenen = (k == 2 || k == 4) ? 9 : 7;
        auto h = Objekt(k, 2);
        const auto scheitert = [&](const TestBild& mosaik) {
            // Failing at request 1 and at the last one covers both ends: nothing obtained yet, and
            // all planes but one obtained.
            for (int ab : {1, ebenen}) {
                Ebenen f(mosaik.matrix.rows, mosaik.matrix.columns);
                const Ebenen vorher = f;
                ArbeitsspeicherFehlschlagAb(ab);
                const int rc = h->Start(0, mosaik.matrix, f.r.matrix, f.g.matrix, f.b.matrix);
                // Switched off right after the run, before an ASSERT can leave the lambda.
                // Otherwise the simulated failure would reach into later runs.
                ArbeitsspeicherFehlschlagAb(0);
                EXPECT_EQ(rc, 2);
                EXPECT_EQ(f.r.pixel, vorher.r.pixel);
                EXPECT_EQ(f.g.pixel, vorher.g.pixel);
                EXPECT_EQ(f.b.pixel, vorher.b.pixel);
                // The start entry is already written when the planes are requested, so a failed
                // run leaves a log with this single line.
                ASSERT_EQ(h->timeTable->count, 1);
                EXPECT_EQ(Label(*h->timeTable, 0), "Start : " + std::to_string(mosaik.matrix.rows) + " " +
                                                       std::to_string(mosaik.matrix.columns) + " 0 0 ");
            }
        };
        // The order matters: two failures on a new object, then a good 8 x 8 run, then failures on
        // 8 x 12, which needs more than the planes now held.
        scheitert(m);
        Ebenen e(8, 8);
        ArbeitsspeicherZaehlerZuruecksetzen();
        ASSERT_EQ(h->Start(0, m.matrix, e.r.matrix, e.g.matrix, e.b.matrix), 0);
        // After the two failed attempts the object asks for its full set again, so no plane from
        // the partly successful attempt was kept. Seven planes of 8 x 8 samples at 2 bytes make
        // 896 bytes, nine make 1152.
        EXPECT_EQ(ArbeitsspeicherAnforderungen(), ebenen);
        EXPECT_EQ(ArbeitsspeicherBytes(), ebenen * 8 * 8 * 2);
        scheitert(gross);
    }
}

// One object through frames of changing size: planes are requested only when the frame grows
// beyond them, and every run gives what a fresh object gives.
TEST(HLinie, WorkPlanesAreKeptBetweenRunsAndGrowWithTheFrame)
{
    struct Lauf
    {
        int zeilen, spalten, anforderungen;
    };
    for (int k = 1; k <= 4; ++k) {
        const int ebenen = (k == 2 || k == 4) ? 9 : 7;
        // What counts is the number of pixels, not the shape: 16 x 12 has more rows than 12 x 16
        // but the same 192 pixels, so nothing is requested. 20 x 16 = 320 pixels forces a new set,
        // which then also serves the smaller last frame.
        const Lauf laeufe[] = {{12, 16, ebenen}, {12, 16, 0}, {8, 8, 0}, {16, 12, 0}, {20, 16, ebenen}, {12, 16, 0}};
        auto h = Objekt(k, 2);
        std::uint32_t saat = 40;
        for (const Lauf& l : laeufe) {
            // A new seed for each run, so leftovers of the previous frame in the kept planes would
            // show as differences from the fresh object.
            const TestBild m = Zufallsmosaik(l.zeilen, l.spalten, ++saat);
            Ebenen frisch(l.zeilen, l.spalten), e(l.zeilen, l.spalten);
            // The fresh object must run before the counter is reset, or its own requests would be
            // counted with those of h.
            ASSERT_EQ(Objekt(k, 2)->Start(1, m.matrix, frisch.r.matrix, frisch.g.matrix, frisch.b.matrix), 0);
            ArbeitsspeicherZaehlerZuruecksetzen();
            ASSERT_EQ(h->Start(1, m.matrix, e.r.matrix, e.g.matrix, e.b.matrix), 0);
            EXPECT_EQ(ArbeitsspeicherAnforderungen(), l.anforderungen) << "H00" << k << " " << l.zeilen << " x " << l.spalten;
            EXPECT_EQ(ArbeitsspeicherBytes(), std::int64_t{l.anforderungen} * l.zeilen * l.spalten * 2);
            EXPECT_EQ(e.r.pixel, frisch.r.pixel) << "H00" << k << " " << l.zeilen << " x " << l.spalten;
            EXPECT_EQ(e.g.pixel, frisch.g.pixel) << "H00" << k << " " << l.zeilen << " x " << l.spalten;
            EXPECT_EQ(e.b.pixel, frisch.b.pixel) << "H00" << k << " " << l.zeilen << " x " << l.spalten;
        }
    }
}

TEST(HLinie, AbortAtFirstReportKeepsTheFirstEstimate)
{
    const TestBild m = Zufallsmosaik(12, 16, 21);
    for (int k = 1; k <= 4; ++k) {
        Ebenen erste(12, 16);
        // A run with 0 iterations supplies the first estimate alone, as the reference for what the
        // aborted run has written so far.
        ASSERT_EQ(Objekt(k, 0)->Start(2, m.matrix, erste.r.matrix, erste.g.matrix, erste.b.matrix), 0);
        auto h = Objekt(k, 2);
        ZaehlMonitor mon;
        mon.id = 4711;
        mon.abbruchBei = 1;
        h->SetzeAblaufUeberwachung(&mon);
        Ebenen e(12, 16);
        const Ebenen vorher = e;
        int gefangen = 0;
        try {
            h->Start(2, m.matrix, e.r.matrix, e.g.matrix, e.b.matrix);
        } catch (std::int32_t id) {
            gefangen = id;
        }
        EXPECT_EQ(gefangen, 4711);
        EXPECT_EQ(e.g.pixel, erste.g.pixel) << "H00" << k;
        // At the first report H001 and H002 have written all three planes. H003 and H004 have
        // written only green, so red and blue must still hold their old content.
        const bool alleDrei = k <= 2;
        EXPECT_EQ(e.r.pixel, alleDrei ? erste.r.pixel : vorher.r.pixel) << "H00" << k;
        EXPECT_EQ(e.b.pixel, alleDrei ? erste.b.pixel : vorher.b.pixel) << "H00" << k;
        EXPECT_EQ(h->timeTable->count, 1);
    }
}

TEST(HLinie, DescriptionsHoldTheirLinesAndStopAtTheCapacity)
{
    const std::string strich(78, '-');
    struct Fall
    {
        // zeilen counts all lines of the text, mitText those that are not empty.
        int k, zeilen, mitText;
    };
    for (const Fall f : {Fall{1, 20, 17}, Fall{2, 20, 19}, Fall{3, 30, 25}, Fall{4, 30, 27}}) {
        auto h = Variante(f.k);
        std::vector<char> text(4000, 'z');
        std::int32_t laenge = 0;
        EXPECT_EQ(h->HoleBeschreibung(4000, &laenge, text.data()), 0);
        const std::string t(text.data());
        EXPECT_EQ(static_cast<int>(t.size()), laenge);
        std::vector<std::string> zeilen;
        // Splits at line breaks. Text after the last break would be dropped, so the count is that
        // of finished lines.
        for (std::size_t a = 0, e; (e = t.find('\n', a)) != std::string::npos; a = e + 1)
            zeilen.push_back(t.substr(a, e - a));
        ASSERT_EQ(static_cast<int>(zeilen.size()), f.zeilen);
        EXPECT_EQ(zeilen[0], "BMFarbinterpolationH00" + std::to_string(f.k) + "::");
        EXPECT_EQ(zeilen[1], "Iteratives Demosaicing");
        EXPECT_EQ(zeilen[2], strich);
        EXPECT_EQ(std::count_if(zeilen.begin(), zeilen.end(), [](auto& z) { return !z.empty(); }), f.mitText);
        const auto hat = [&](const std::string& z) { return std::find(zeilen.begin(), zeilen.end(), z) != zeilen.end(); };
        EXPECT_TRUE(hat("x RGB   = { Rot0>>1, Gruen0>>1, Blau0>>1 } "));
        EXPECT_TRUE(hat("Iteration                          : n x "));
        EXPECT_TRUE(hat(" - BMneu                           : ExtractBayermaskeAusRGB "));
        EXPECT_TRUE(hat(" - DeltaBM = BM - BMneu            : BildDifferenzVerschoben "));
        EXPECT_TRUE(hat(" - Berechnen von DeltaRGB aus DeltaBM nach (x)"));
        EXPECT_TRUE(hat(" - Addition  von DeltaRGB zu RGB "));
        EXPECT_EQ(hat("x (Rot+Blau) gemittelt RB0               : Schachbrettfilter00(BM)"), f.k >= 3);

        // Capacity for the first three lines only.
        const std::string kopf = zeilen[0] + "\n" + zeilen[1] + "\n" + zeilen[2] + "\n";
        // The heading lines with their breaks take 26 + 23 + 79 = 128 characters, so the capacity
        // is 133. The five spare ones must not receive the beginning of line four: the text stops
        // at a whole line.
        std::vector<char> kurz(kopf.size() + 5, 'z');
        h->HoleBeschreibung(static_cast<std::int32_t>(kurz.size()), &laenge, kurz.data());
        EXPECT_EQ(std::string(kurz.data()), kopf);
    }
    struct Basis : BMFarbinterpolationH000
    {
        int Start(int, const I2Matrix&, I2Matrix&, I2Matrix&, I2Matrix&) override { return 0; }
    } basis;
    std::vector<char> text(4000);
    std::int32_t laenge = 0;
    EXPECT_EQ(basis.HoleBeschreibung(4000, &laenge, text.data()), 0);
    // rfind with start position 0 returns 0 only if the text begins with this string; what follows
    // is not checked.
    EXPECT_EQ(std::string(text.data()).rfind("BMFarbinterpolationH000::\nAlgorithmenbeschreibung nicht vorhanden beschrieben\n", 0), 0u);
}

// Every variant with two refinements on random mosaics of odd and even sizes (the odd ones are
// refused alike), all phases, 12-bit and full 16-bit values: the scalar choice and each
// instruction set the processor offers give the same planes bit for bit.
TEST(HLinie, BefehlssaetzeWieSkalar)
{
    struct Groesse
    {
        int zeilen, spalten;
    };
    const Groesse groessen[] = {{1, 1}, {2, 2}, {4, 4}, {5, 7}, {16, 16}, {20, 22}, {33, 31}, {52, 66}, {53, 67}, {1200, 1920}};
    std::uint32_t saat = 5;
    for (const Groesse& gr : groessen)
        for (int maximum : {kW, 65535})
            for (int k = 1; k <= 4; ++k)
                for (int phase = 0; phase < 4; ++phase) {
                    // Advanced before the skip below, so each combination has a seed of its own.
                    ++saat;
                    // The large frame once per variant: its rows cover every group and tail length.
                    if (gr.zeilen > 100 && (phase > 0 || maximum > kW || k < 4))
                        continue;
                    TestZufall z;
                    z.z = saat;
                    TestBild m(gr.zeilen, gr.spalten);
                    for (auto& p : m.pixel)
                        p = static_cast<std::uint16_t>(z(maximum + 1));
                    // Runs one combination under the given instruction set. The return code goes
                    // in front of the three planes, so a refused size is compared too: same code
                    // and same untouched planes.
                    const auto lauf = [&](Befehlssatz satz) {
                        SetzeBefehlssatz(satz);
                        auto h = Objekt(k, 2);
                        h->maximum = maximum;
                        Ebenen e(gr.zeilen, gr.spalten);
                        std::vector<std::uint16_t> alle = {static_cast<std::uint16_t>(
                            h->Start(phase, m.matrix, e.r.matrix, e.g.matrix, e.b.matrix))};
                        for (const TestBild* p : {&e.r, &e.g, &e.b})
                            alle.insert(alle.end(), p->pixel.begin(), p->pixel.end());
                        return alle;
                    };
                    const std::vector<std::uint16_t> skalar = lauf(Befehlssatz::Skalar);
                    for (Befehlssatz satz : {Befehlssatz::Sse2, Befehlssatz::Avx2}) {
                        // The call returns the set that is really in force. If it differs from the
                        // one asked for, the processor lacks it and the comparison is skipped.
                        if (SetzeBefehlssatz(satz) != satz)
                            continue;
                        EXPECT_TRUE(lauf(satz) == skalar) << "H00" << k << " " << gr.spalten << " x " << gr.zeilen
                                                          << " phase " << phase << " maximum " << maximum << " set "
                                                          << static_cast<int>(satz);
                    }
                }
    // The choice is global, so the best set is restored for the tests that run afterwards.
    SetzeBefehlssatz(BesterBefehlssatz());
}

} // namespace demosaicing_hlinie
