/*
 * Tests the development chains C001 to C009, from whole frames down to single stages run on
 * hand-filled work planes. Vorbereitung supplies parameters and tables and must outlive the chains
 * it prepares, because they are given pointers to its members. Whole-frame tests go through Start
 * and check the log, refusals, reuse of a chain and equality between four workers and one. Stage
 * tests call ErzeugeArbeitsbilder first, fill the planes W and then call a colour or sharpening
 * step directly. In the planes, index 1 holds green, 3 and 5 the red and blue differences offset
 * by the maximum, and 4 the desaturation amount.
 */
#include "core/ctimetable.h"
#include "development/bmbildentwicklungc002.h"
#include "development/bmbildentwicklungc003.h"
#include "development/bmbildentwicklungc004.h"
#include "development/bmbildentwicklungc005.h"
#include "development/bmbildentwicklungc006.h"
#include "development/bmbildentwicklungc007.h"
#include "development/bmbildentwicklungc009.h"
#include "core/daempfungslut000.h"
#include "development/farbschrittpaare.h"
#include "development/wurzelluts000.h"
#include "entwicklungstest.h"
#include "core/befehlssatz.h"
#include "general/tests/gleichelaeufe.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace development_linie_c {

using Fabrik = std::function<std::unique_ptr<BMBildEntwicklungC001>()>;

template <class T>
Fabrik F()
{
    return [] { return std::make_unique<T>(); };
}

// The step names that the log of each C chain begins with. Mit reads this while kVarianten is
// being initialised, so it must stay defined above that table, as must kMitteln and kDiff1.
const std::vector<std::string> kAnfang = {"Start", "Create", "Copy", "WeissAbgleich01", "Gruenfilterung",
                                          "BM-Gruen-Differenzen"};

// Builds a complete expected log: the common start, the chain's own steps, then the colour step
// that ends each run.
std::vector<std::string> Mit(std::vector<std::string> rest)
{
    std::vector<std::string> v = kAnfang;
    v.insert(v.end(), rest.begin(), rest.end());
    v.emplace_back("RGBEntwicklung");
    return v;
}

// One chain under test with the exact sequence of log entries a successful run must leave. The
// number n names the test and marks C007, which is skipped for UYVY.
struct Variante
{
    int n;
    Fabrik neu;
    std::vector<std::string> log;
};

const std::vector<std::string> kMitteln = {"G-Gruen-Mittelungen", "B-Gruen-Mittelungen", "R-Gruen-Mittelungen"};
const std::vector<std::string> kDiff1 = {"G-Gruen-Mittelungen", "BM-Gruen-Differenzen1", "BM-Gruen-SchachbrettPikfilter00",
                                         "RB-Gruen-Mittelungen"};

// The order of the names is part of the check: C001 to C004 average at red and blue sites before
// the green ones, while the later chains start with green.
const Variante kVarianten[] = {
    {1, F<BMBildEntwicklungC001>(), Mit({"RB-Gruen-Mittelungen", "G-Gruen-Mittelungen"})},
    {2, F<BMBildEntwicklungC002>(), Mit({"RB-Gruen-Mittelungen", "G-Gruen-Mittelungen"})},
    {3, F<BMBildEntwicklungC003>(), Mit({"RB-Gruen-Mittelungen", "G-Gruen-Mittelungen"})},
    {4, F<BMBildEntwicklungC004>(), Mit({"RB-Gruen-Mittelungen", "G-Gruen-Mittelungen"})},
    {5, F<BMBildEntwicklungC005>(), Mit(kMitteln)},
    {6, F<BMBildEntwicklungC006>(), Mit(kMitteln)},
    {7, F<BMBildEntwicklungC007>(), Mit(kMitteln)},
    {8, F<BMBildEntwicklungC008>(), Mit(kDiff1)},
    {9, F<BMBildEntwicklungC009>(), Mit({"G-Gruen-Mittelungen", "BM-Gruen-Differenzen1", "BM-Gruen-SchachbrettPikfilter00",
                                         "RB-Gruen-Mittelungen", "KastenMittelung0", "SchaerfungPlusEntsaettigung"})},
};

// The facade's preparation: parameters, output LUT (and so the 8-bit table), C009's tables.
struct Vorbereitung
{
    // The 256 damping entries agree with element 10 of the record that Bereite passes to C009.
    Vorbereitung() : lut(Einheitslut(16383)) { dl.Erzeuge(256); }
    void Bereite(BMBildEntwicklungC001& chain, const ChainParameter& prm, bool tabellen = true)
    {
        chain.SetzeParameter(prm.ints, prm.doubles);
        EntwicklungsBilder b;
        b.lut = lut.data();
        chain.SetzeBilder(b);
        // Only C009 takes a sharpening record and the two extra tables. With tabellen false it is
        // left without them, which the missing-table test relies on.
        if (auto* c9 = dynamic_cast<BMBildEntwicklungC009*>(&chain); c9 && tabellen) {
            std::int32_t rec[14] = {2, 1, 2, 1, 2, 0, 0, 0, 0, 0, 256, 256, 6, 6};
            c9->SetzeSchaerfungsParameter(rec);
            // C009 gets a pointer to the shared table and may rebuild it: a later record with 128
            // in element 10 changes the size of dl itself.
            c9->SetzeDaempfungsLut(&dl);
            c9->SetzeWurzelLuts(&wl);
        }
    }
    std::vector<std::uint16_t> lut;
    DaempfungsLut000 dl;
    WurzelLuts000 wl;
};

// The expected 8-bit value, rounded to nearest. For 3000 this is (765000 + 8191) / 16383 = 47,
// where the B chains' shift by 6 would give 46.
int Lut8(int v) { return (v * 255 + 16383 / 2) / 16383; }

class LinieC : public ::testing::TestWithParam<Variante>
{
};

TEST_P(LinieC, FlatMosaicGivesTheTableValueAndLogsTheSteps)
{
    for (int phase = 0; phase < 4; ++phase) {
        Vorbereitung v;
        auto chain = GetParam().neu();
        // Three equal white values must not change a grey picture, so the expected value is that
        // of the raw 3000.
        v.Bereite(*chain, ChainParameter().Phase(phase).Weiss(2, 2, 2));
        Mosaik ein(16, 20, 3000);
        Farbbild aus(16, 20);
        ASSERT_EQ(chain->Start(ein.bild, aus.bild), 0) << "phase " << phase;
        EXPECT_EQ(Eintraege(*chain), GetParam().log);
        EXPECT_EQ(aus.daten, std::vector<std::uint8_t>(aus.daten.size(), Lut8(3000))) << "phase " << phase;
        EXPECT_EQ(aus.bild.format, 0);
    }
}

// Without white values the balance changes nothing (-1, the run's result) and the mosaic is
// developed as copied: as with white values that balance nothing.
TEST(LinieC006, WithoutWhiteValuesTheMosaicDevelopsUnbalanced)
{
    Vorbereitung v;
    Mosaik ein(53, 67);
    ein.Zufall(3, 16383);
    const auto lauf = [&](double weiss, int ergebnis) {
        BMBildEntwicklungC006 chain;
        v.Bereite(chain, ChainParameter().Weiss(weiss, weiss, weiss));
        Farbbild aus(53, 67);
        EXPECT_EQ(chain.Start(ein.bild, aus.bild), ergebnis);
        return aus.daten;
    };
    // The two calls may be evaluated in either order; each builds its own chain, so neither can
    // influence the other.
    EXPECT_EQ(lauf(0.0, -1), lauf(1.0, 0));
}

TEST_P(LinieC, RefusesWithoutTableOrWithAnotherOutputSize)
{
    Vorbereitung v;
    Mosaik ein(16, 20, 3000);
    auto ohneTabelle = GetParam().neu();
    const ChainParameter prm;
    // Parameters alone are not enough. Without SetzeBilder there is no output table, and Start
    // returns 1 after logging only its start mark.
    ohneTabelle->SetzeParameter(prm.ints, prm.doubles);
    Farbbild aus(16, 20);
    EXPECT_EQ(ohneTabelle->Start(ein.bild, aus.bild), 1);
    EXPECT_EQ(Eintraege(*ohneTabelle), std::vector<std::string>{"Start"});
    auto chain = GetParam().neu();
    v.Bereite(*chain, prm);
    // One column short, one row short, and the right size with alphaState 2. Each is refused with
    // 1 before the 0xA5 fill is touched.
    for (auto [rows, cols, alpha] : {std::tuple{16, 19, 0}, std::tuple{15, 20, 0}, std::tuple{16, 20, 2}}) {
        Farbbild anders(rows, cols);
        anders.bild.alphaState = alpha;
        EXPECT_EQ(chain->Start(ein.bild, anders.bild), 1);
        EXPECT_EQ(anders.daten, std::vector<std::uint8_t>(anders.daten.size(), 0xA5));
    }
}

// Every C chain on four workers, its stages in strips, against the same chain on one thread:
// random mosaics of a camera frame's size and of small odd and even sizes (kept on the calling
// thread by the cost rule), RGB and UYVY, each instruction set against the scalar loops.
TEST_P(LinieC, StripsDevelopTheOneThreadImage)
{
    struct Groesse
    {
        int zeilen, spalten;
    };
    const Groesse groessen[] = {{16, 20}, {53, 67}, {1200, 1920}};
    Vorbereitung v;
    auto chain = GetParam().neu();
    unsigned saat = 23;
    for (const Groesse& gr : groessen)
        for (int format : {0, 11}) {
            // Skipping comes before the seed is advanced, so C007 sees other mosaics and phases
            // than its neighbours; each comparison stays within one chain, so this does no harm.
            if (format == 11 && GetParam().n == 7)
                continue;  // C007 develops RGB only
            Mosaik ein(gr.zeilen, gr.spalten);
            ein.Zufall(++saat, 16383);
            // The phase is taken from the seed, so it changes from one combination to the next
            // without a loop of its own.
            v.Bereite(*chain, ChainParameter().Phase(static_cast<int>(saat % 4)).Schwarz(40).Weiss(1.4, 1, 0.8));
            const auto lauf = [&](Befehlssatz satz) {
                SetzeBefehlssatz(satz);
                // The buffer has three bytes a pixel for both formats. UYVY fills only two, so the
                // last third must keep its 0xA5 in every run, and a write beyond the picture would
                // show in the comparison.
                std::vector<std::uint8_t> daten(static_cast<std::size_t>(gr.zeilen) * gr.spalten * 3, 0xA5);
                C3I1Matrix aus;
                aus.SetzeDaten(gr.zeilen, gr.spalten, daten.data(), 0);
                aus.format = format;
                EXPECT_EQ(chain->Start(ein.bild, aus), 0);
                return daten;
            };
            testhilfe::VierArbeiterWieEiner(lauf, [&] {
                return ::testing::Message() << gr.spalten << " x " << gr.zeilen << " format " << format;
            });
        }
}

// A chain keeps its work planes from frame to frame of one size: a frame develops as on a fresh
// chain whatever the chain developed before, of this size or another.
TEST_P(LinieC, AFrameDevelopsAsOnAFreshChainWhateverCameBefore)
{
    Vorbereitung v;
    const ChainParameter prm = ChainParameter().Schwarz(40).Weiss(1.4, 1, 0.8);
    const auto entwickle = [&](BMBildEntwicklungC001& chain, const Mosaik& ein) {
        Farbbild aus(ein.bild.rows, ein.bild.columns);
        EXPECT_EQ(chain.Start(ein.bild, aus.bild), 0);
        return aus.daten;
    };
    Mosaik a(53, 67), b(53, 67), klein(16, 20);
    a.Zufall(5, 16383);
    b.Zufall(6, 16383);
    klein.Zufall(7, 16383);
    auto frisch = GetParam().neu();
    v.Bereite(*frisch, prm);
    // The expectation comes from a chain that has developed nothing else.
    const std::vector<std::uint8_t> erwartet = entwickle(*frisch, a);
    auto chain = GetParam().neu();
    v.Bereite(*chain, prm);
    // The picture is discarded; the run only leaves the work planes filled with another frame's
    // values.
    entwickle(*chain, b);
    EXPECT_EQ(entwickle(*chain, a), erwartet) << "after another frame of the size";
    // A different size makes the chain change its planes, and the next frame makes it change them
    // back.
    entwickle(*chain, klein);
    EXPECT_EQ(entwickle(*chain, a), erwartet) << "after a smaller frame";
}

INSTANTIATE_TEST_SUITE_P(Varianten, LinieC, ::testing::ValuesIn(kVarianten),
                         [](const ::testing::TestParamInfo<Variante>& i) { return "C00" + std::to_string(i.param.n); });

// The colour step on hand-filled work planes.
struct Offen : BMBildEntwicklungC006
{
    using BMBildEntwicklungC001::W;
};

TEST(LinieCFarbe, DesaturationStopsAtZeroAndUyvyAlternatesAcrossRows)
{
    Vorbereitung v;
    Offen c;
    v.Bereite(c, ChainParameter());
    // Gives W planes of this size. It has to come before the planes are written, and again
    // whenever the size changes.
    ASSERT_EQ(c.ErzeugeArbeitsbilder(1, 4), 0);
    const int M = 16383;
    // Differences are stored with the maximum added, so M means no colour. The four pixels carry
    // 0, +3, -3 and +100.
    const std::uint16_t d1[4] = {M, M + 3, M - 3, M + 100};
    const std::uint16_t a[4] = {9, 5, 2, 10};
    for (int i = 0; i < 4; ++i) {
        c.W[1].pixels[i] = 8000;
        c.W[3].pixels[i] = d1[i];
        c.W[4].pixels[i] = a[i];
        c.W[5].pixels[i] = M;
    }
    Farbbild rgb(1, 4);
    ASSERT_EQ(c.RGBEntwicklungRGB(rgb.bild), 0);
    // The amount moves a difference towards zero and stops there: 0 stays 0, 3 less 5 gives 0, -3
    // and 2 give -1, 100 less 10 gives 90. Added to green 8000 these are the four values. The base
    // lies close above a step of the 8-bit table: 7999 still gives 125 but 7998 gives 124, so
    // overshooting zero by 2 would be seen.
    const int erwartet[4] = {8000, 8000, 7999, 8090};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(rgb.at(0, i)[0], Lut8(erwartet[i])) << i;
    // Threshold: only amounts above 5 desaturate.
    ASSERT_EQ(c.RGBEntwicklungMitSchwelle(rgb.bild, 5), 0);
    EXPECT_EQ(rgb.at(0, 1)[0], Lut8(8003));
    EXPECT_EQ(rgb.at(0, 3)[0], Lut8(8090));

    // UYVY of a coloured flat picture, 3 columns: row 1 starts with V.
    ChainParameter farbig;
    // Only the diagonal is set, so green 12000 without colour differences becomes R 12000, G 6000
    // and B 3000, a flat picture whose U and V differ.
    const double m[9] = {1, 0, 0, 0, 0.5, 0, 0, 0, 0.25};
    std::copy(m, m + 9, farbig.doubles + 3);
    v.Bereite(c, farbig);
    ASSERT_EQ(c.ErzeugeArbeitsbilder(2, 3), 0);
    for (int i = 0; i < 6; ++i) {
        c.W[1].pixels[i] = 12000;
        c.W[3].pixels[i] = c.W[5].pixels[i] = M;
        c.W[4].pixels[i] = 0;
    }
    std::vector<std::uint8_t> uyvy(2 * 3 * 2, 0);
    C3I1Matrix aus;
    aus.SetzeDaten(2, 3, uyvy.data(), 0);
    aus.format = 11;
    ASSERT_EQ(c.RGBEntwicklung(aus), 0);
    EXPECT_EQ(aus.format, 11);
    const int r = Lut8(12000), g = Lut8(6000), b = Lut8(3000);
    // With r = 187, g = 93 and b = 47 the sum for U is -39721. The shift rounds it down to -39, so
    // U = 89; V is 50 + 128 = 178 and the luma 115.
    const int U = std::min(255, std::max(0, ((-173 * r - 338 * g + 512 * b) >> 10) + 128));
    const int V = std::min(255, std::max(0, ((512 * r - 429 * g - 82 * b) >> 10) + 128));
    ASSERT_NE(U, V);
    // The alternation runs on over the pixel index and does not restart with the row: pixels 0 to
    // 2 carry U V U and pixels 3 to 5 carry V U V.
    const int chroma[6] = {U, V, U, V, U, V};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(uyvy[2 * i], chroma[i]) << i;
        EXPECT_EQ(uyvy[2 * i + 1], (306 * r + 601 * g + 116 * b) >> 10);
    }
}

// The colour step in vector lanes against the scalar loop: random work planes of odd and even
// sizes over the whole 16-bit range (extreme samples among them), RGB, UYVY and a threshold, the
// identity matrix with a black level and one whose rows' sums come near the 32-bit limit, and
// one beyond it (the scalar loop then runs everywhere), for each instruction set.
TEST(LinieCFarbe, VectorColourStepEqualsTheScalarLoop)
{
    struct Groesse
    {
        int zeilen, spalten;
    };
    const Groesse groessen[] = {{1, 1}, {1, 7}, {3, 5}, {2, 8}, {9, 11}, {53, 67}, {52, 66}, {1200, 1920}};
    // Rows of 7.1: sums up to 2^31 - 3 million; rows of 10 pass 2^31 where all samples are high;
    // a camera's matrix, whose coefficients fit the 16-bit pair products.
    const double nahe[9] = {7.1, 7.1, 7.1, 7.1, 7.1, 7.1, 7.1, 7.1, 7.1};
    // A coefficient of 10 is 10240, and 294909 * 10240 = 3019868160 no longer fits a signed 32-bit
    // sum.
    const double jenseits[9] = {10, 10, 10, 10, 10, 10, 10, 10, 10};
    const double kamera[9] = {1.62, -0.48, -0.14, -0.21, 1.45, -0.24, 0.03, -0.52, 1.49};
    std::vector<ChainParameter> parameter(4, ChainParameter());
    parameter[0].Schwarz(64);
    std::copy(nahe, nahe + 9, parameter[1].doubles + 3);
    std::copy(jenseits, jenseits + 9, parameter[2].doubles + 3);
    parameter[3].Schwarz(64);
    std::copy(kamera, kamera + 9, parameter[3].doubles + 3);
    // Samples of the whole 16-bit range, and camera data (14-bit greens, differences within twice
    // the maximum) up to the pair form's bounds, with one pixel beyond them in the middle block.
    enum class Daten { Voll, Kamera };
    Vorbereitung v;
    Offen c;
    unsigned saat = 3;
    for (const Groesse& gr : groessen)
        for (std::size_t p = 0; p < parameter.size(); ++p)
            for (Daten daten : {Daten::Voll, Daten::Kamera}) {
                // The two matrices near the 32-bit limit are left to the small sizes.
                if (gr.zeilen > 100 && (p == 1 || p == 2))
                    continue;
                v.Bereite(c, parameter[p]);
                ASSERT_EQ(c.ErzeugeArbeitsbilder(gr.zeilen, gr.spalten), 0);
                const std::size_t n = static_cast<std::size_t>(gr.zeilen) * gr.spalten;
                std::mt19937 gen(++saat);
                std::uniform_int_distribution<int> wert(0, 65535), extrem(0, 3);
                // These are the four planes the colour step reads; plane 2 is left out.
                for (int k : {1, 3, 4, 5}) {
                    const int oben = daten == Daten::Voll ? 65535 : k == 1 ? 16383 : 2 * 16383;
                    for (std::size_t i = 0; i < n; ++i) {
                        const int e = extrem(gen);
                        // A quarter of the samples are 0, a quarter are the upper bound and the
                        // rest are spread over the range, so the extremes meet in many
                        // combinations.
                        c.W[k].pixels[i] = static_cast<std::uint16_t>(e == 0 ? 0 : e == 1 ? oben : wert(gen) % (oben + 1));
                    }
                }
                // Desaturation amounts on both sides of the threshold.
                for (std::size_t i = 0; i < n; ++i)
                    c.W[4].pixels[i] = static_cast<std::uint16_t>(c.W[4].pixels[i] % 20000);
                if (daten == Daten::Kamera && n > 1024) {
                    // 2 * 16383 + 1 is one more than the camera data's upper bound for
                    // differences, and 32768 one more than the largest amount the pair form takes.
                    // The pixels around them keep ordinary camera values, so both forms have to
                    // join within one frame.
                    c.W[3].pixels[n / 2] = 2 * 16383 + 1;
                    c.W[4].pixels[n / 3] = 32768;
                }
                // The planes are filled once and read by every run, so the comparison depends on
                // the colour step leaving them unchanged.
                const auto lauf = [&](Befehlssatz satz) {
                    SetzeBefehlssatz(satz);
                    Farbbild rgb(gr.zeilen, gr.spalten), schwelle(gr.zeilen, gr.spalten);
                    std::vector<std::uint8_t> uyvy(n * 2, 0x5A);
                    C3I1Matrix aus;
                    aus.SetzeDaten(gr.zeilen, gr.spalten, uyvy.data(), 0);
                    aus.format = 11;
                    EXPECT_EQ(c.RGBEntwicklungRGB(rgb.bild), 0);
                    EXPECT_EQ(c.RGBEntwicklungMitSchwelle(schwelle.bild, 7000), 0);
                    EXPECT_EQ(c.RGBEntwicklung(aus), 0);
                    // The three pictures are joined into one vector so that a single comparison
                    // covers plain RGB, RGB with threshold, and UYVY.
                    std::vector<std::uint8_t> alles = rgb.daten;
                    alles.insert(alles.end(), schwelle.daten.begin(), schwelle.daten.end());
                    alles.insert(alles.end(), uyvy.begin(), uyvy.end());
                    return alles;
                };
                testhilfe::WieSkalar(lauf, [&] {
                    return ::testing::Message() << gr.spalten << " x " << gr.zeilen << " parameter set " << p
                                                << (daten == Daten::Kamera ? " camera data" : " 16-bit data");
                });
            }
}

// The pair form takes a block only where every lane keeps its true value: green less black and
// a difference less the maximum within 32767 together, amounts up to 32767.
TEST(LinieCFarbe, PairFormTakesOnlyBlocksWithinSixteenBits)
{
    // The block passed to FarbschrittPaare, which answers with the number of pixels it has done:
    // all 512 or none.
    constexpr std::size_t kPixel = 512;
    constexpr int M = 16383, K = 64;
    struct Fall
    {
        const char* name;
        std::size_t stelle;
        int ebene;  // 0 green, 1 red difference, 2 amount, 3 blue difference
        int wert;
        bool genommen;
    };
    // A green of M makes green less black M - K, so a difference may lie 32767 - (M - K) from M.
    const Fall faelle[] = {
        {"camera data", 0, 0, M, true},
        {"a difference at the edge", 3, 1, M + 32767 - (M - K), true},
        {"a difference one beyond", 9, 3, M + 32767 - (M - K) + 1, false},
        {"a green beyond", 500, 0, 2 * M, false},
        {"an amount of 32767", 17, 2, 32767, true},
        {"an amount of 32768", 300, 2, 32768, false},
    };
    const double kamera[9] = {1.62, -0.48, -0.14, -0.21, 1.45, -0.24, 0.03, -0.52, 1.49};
    for (const Fall& fall : faelle) {
        std::vector<std::uint16_t> ebenen[4];
        std::mt19937 gen(7);
        for (int e = 0; e < 4; ++e) {
            // The random filling stays within the bounds: green less black is at most 16319 and a
            // difference lies at most 16383 from the maximum, together 32702. Only the case's own
            // sample can cause a refusal.
            const int oben = e == 0 ? M : e == 2 ? 20000 : 2 * M - 64;
            std::uniform_int_distribution<int> wert(0, oben);
            for (std::size_t i = 0; i < kPixel; ++i)
                ebenen[e].push_back(static_cast<std::uint16_t>(wert(gen)));
        }
        // Puts the largest green at pixel 1, while the edge differences sit at pixels 3 and 9. The
        // case one beyond is refused although no pixel need hold both, so the bound applies to the
        // extremes of the block and not to each pixel.
        ebenen[0][1] = M;
        ebenen[fall.ebene][fall.stelle] = static_cast<std::uint16_t>(fall.wert);
        FarbschrittQuelle q{ebenen[0].data(), ebenen[1].data(), ebenen[2].data(), ebenen[3].data(), 7000, M, K, {},
                            false, false};
        for (int i = 0; i < 9; ++i)
            q.c[i] = static_cast<std::int32_t>(1024 * kamera[i]);
        const auto lauf = [&](Befehlssatz satz) {
            SetzeBefehlssatz(satz);
            // Both flags are asked for again after each change of instruction set, since the
            // answer for one set need not hold for another.
            q.spuren = FarbschrittInSpuren(q);
            q.paare = FarbschrittPaareMoeglich(q);
            std::vector<std::int32_t> r(kPixel), g(kPixel), b(kPixel);
            if (satz != Befehlssatz::Skalar) {
                EXPECT_TRUE(q.paare);
                EXPECT_EQ(FarbschrittPaare(q, 0, kPixel, r.data(), g.data(), b.data()), fall.genommen ? kPixel : 0)
                    << fall.name;
            }
            // Runs over the whole block again, so the returned indices are complete even where the
            // pair form refused it.
            FarbschrittIndizes(q, 0, kPixel, r.data(), g.data(), b.data());
            r.insert(r.end(), g.begin(), g.end());
            r.insert(r.end(), b.begin(), b.end());
            return r;
        };
        testhilfe::WieSkalar(lauf, [&] { return ::testing::Message() << fall.name; });
    }
}

// C009's work planes open to the test.
struct Offen9 : BMBildEntwicklungC009
{
    using BMBildEntwicklungC001::W;
};

// C009's sharpening and desaturation in vector lanes against the scalar loop: random planes of
// odd and even sizes with extreme samples, the default factors, factors whose products come near
// the 32-bit bound, root shift 0 (damped values up to 2^25), one past the bound (the scalar loop
// then runs), a 16-bit maximum; for each instruction set.
TEST(LinieC009, VectorSharpeningEqualsTheScalarLoop)
{
    struct Groesse
    {
        int zeilen, spalten;
    };
    struct Satz
    {
        int maximum;
        std::int32_t rec[14];
    };
    const Groesse groessen[] = {{1, 1}, {1, 7}, {3, 5}, {9, 11}, {53, 67}, {1200, 1920}};
    const Satz saetze[] = {
        {16383, {2, 1, 2, 1, 2, 0, 0, 0, 0, 0, 256, 256, 6, 6}},
        {16383, {2, -40, 3, 60, 1, 0, 0, 0, 0, 0, 4000, 100, 0, 15}},
        {4095, {2, 32000, 30, -32000, 0, 0, 0, 0, 0, 0, 64, 256, 6, 6}},
        {16383, {2, 40000, 10, 1, 0, 0, 0, 0, 0, 0, 256, 256, 6, 6}},
        {65535, {2, 3, 1, 5, 4, 0, 0, 0, 0, 0, 1024, 16, 4, 2}},
    };
    unsigned saat = 41;
    for (const Groesse& gr : groessen)
        for (std::size_t k = 0; k < std::size(saetze); ++k) {
            if (gr.zeilen > 100 && k > 1)
                continue;
            // Built anew for each set because the record in element 10 sizes the damping table,
            // which belongs to v.
            Vorbereitung v;
            Offen9 c;
            v.Bereite(c, ChainParameter().Maximum(saetze[k].maximum));
            // Replaces the default record that Bereite has just set; the tables are attached by
            // then.
            c.SetzeSchaerfungsParameter(saetze[k].rec);
            ASSERT_EQ(c.ErzeugeArbeitsbilder(gr.zeilen, gr.spalten), 0);
            const std::size_t n = static_cast<std::size_t>(gr.zeilen) * gr.spalten;
            std::mt19937 gen(++saat);
            std::uniform_int_distribution<int> wert(0, 65535), extrem(0, 5);
            std::vector<std::uint16_t> start[4];
            // Green, the box mean and the two colour differences: the planes filled for the
            // sharpening step.
            const int ebenen[4] = {1, 2, 3, 5};
            for (int e = 0; e < 4; ++e) {
                start[e].resize(n);
                for (auto& x : start[e]) {
                    const int art = extrem(gen);
                    // A sixth of the samples are 65535 whatever the maximum is, so with 4095 the
                    // step also meets values far above its range.
                    x = static_cast<std::uint16_t>(art == 0 ? 0 : art == 1 ? 65535 : wert(gen) % (saetze[k].maximum + 1));
                }
            }
            const auto lauf = [&](Befehlssatz satz) {
                SetzeBefehlssatz(satz);
                // The step writes its results into planes it also reads, so every run must start
                // from the saved samples; otherwise the second run would sharpen the first one's
                // output.
                for (int e = 0; e < 4; ++e)
                    std::copy(start[e].begin(), start[e].end(), c.W[ebenen[e]].pixels);
                EXPECT_EQ(c.SchaerfungPlusEntsaettigung(), 0);
                std::vector<std::uint16_t> alles;
                for (int e : {1, 3, 5})
                    alles.insert(alles.end(), c.W[e].pixels, c.W[e].pixels + n);
                return alles;
            };
            testhilfe::WieSkalar(lauf, [&] {
                return ::testing::Message() << gr.spalten << " x " << gr.zeilen << " set " << k;
            });
        }
}

// C009's box mean in row strips, each filtering its halo rows again, against the whole run on one
// thread: a short box (several strips a worker), a long one (one strip a worker, its halo would
// outweigh thinner strips) and one longer than a worker's strip (the whole run).
TEST(LinieC009, BoxMeanStripsEqualTheWholeRun)
{
    Vorbereitung v;
    Mosaik ein(1200, 1920);
    ein.Zufall(77, 16383);
    // 1200 rows on four workers make strips of 300. Half length 40 spans 81 rows, and 150 spans
    // 301, one more than a strip.
    for (const int n : {2, 40, 150}) {
        Offen9 c;
        v.Bereite(c, ChainParameter());
        std::int32_t rec[14] = {n, 1, 2, 1, 2, 0, 0, 0, 0, 0, 256, 256, 6, 6};
        c.SetzeSchaerfungsParameter(rec);
        // The instruction set passed in is ignored; only the number of workers matters for this
        // comparison.
        const auto lauf = [&](Befehlssatz) {
            Farbbild rgb(1200, 1920);
            EXPECT_EQ(c.Start(ein.bild, rgb.bild), 0);
            // Plane 2 still holds the box mean after Start. It is compared along with the picture
            // because a small error in the 16-bit mean could vanish in the 8-bit output.
            std::vector<std::uint16_t> mittel(c.W[2].pixels, c.W[2].pixels + 1200 * 1920);
            return std::make_pair(mittel, rgb.daten);
        };
        testhilfe::VierArbeiterWieEiner(lauf, [&] { return ::testing::Message() << "half length " << n; });
    }
}

TEST(LinieCFarbe, FlatUyvyHasNeutralChromaAndLumaOneBelow)
{
    Vorbereitung v;
    BMBildEntwicklungC006 c;
    v.Bereite(c, ChainParameter());
    Mosaik ein(12, 15, 5000);
    std::vector<std::uint8_t> uyvy(12 * 15 * 2, 0);
    C3I1Matrix aus;
    aus.SetzeDaten(12, 15, uyvy.data(), 0);
    aus.format = 11;
    ASSERT_EQ(c.Start(ein.bild, aus), 0);
    for (std::size_t i = 0; i < uyvy.size(); i += 2) {
        ASSERT_EQ(uyvy[i], 128) << i;
        // The luma weights 306 + 601 + 116 add up to 1023, not 1024. Grey 78 therefore gives 78 *
        // 1023 >> 10 = 77. Each set of chroma weights adds up to 1, which the shift removes,
        // leaving 128.
        ASSERT_EQ(uyvy[i + 1], Lut8(5000) - 1) << i;
    }
    BMBildEntwicklungC007 c7;
    v.Bereite(c7, ChainParameter());
    std::fill(uyvy.begin(), uyvy.end(), 0x5A);
    // C007 refuses UYVY with 1, and the new fill of 0x5A shows that it does so without writing.
    EXPECT_EQ(c7.Start(ein.bild, aus), 1);
    EXPECT_EQ(uyvy, std::vector<std::uint8_t>(uyvy.size(), 0x5A));
}

// C007 subtracts an amount only where it exceeds a noise threshold, and no threshold is set here.
// At a threshold of 0 both rules agree, because an amount of 0 subtracts nothing.
TEST(LinieCFarbe, C006AndC007AgreeOnRandomMosaics)
{
    Vorbereitung v;
    BMBildEntwicklungC006 c6;
    BMBildEntwicklungC007 c7;
    const ChainParameter prm = ChainParameter().Weiss(1.2, 1.0, 1.7).Schwarz(64).Phase(2);
    v.Bereite(c6, prm);
    v.Bereite(c7, prm);
    Mosaik ein(24, 30);
    ein.Zufall(9, 16383);
    Farbbild a(24, 30), b(24, 30);
    ASSERT_EQ(c6.Start(ein.bild, a.bild), 0);
    ASSERT_EQ(c7.Start(ein.bild, b.bild), 0);
    EXPECT_EQ(a.daten, b.daten);
}

TEST(LinieCFarbe, BlackLevelAtTheMaximumKeepsTheUnitScale)
{
    Vorbereitung v;
    Offen c;
    // Black equal to the maximum leaves a range of 0, from which no scale can be formed. The
    // factor has to stay at 1, and green becomes 16383 - 16383 = 0.
    v.Bereite(c, ChainParameter().Schwarz(16383));
    ASSERT_EQ(c.ErzeugeArbeitsbilder(1, 1), 0);
    c.W[1].pixels[0] = 16383;
    c.W[3].pixels[0] = 16383 + 100;  // R = g - K + 100 = 100 with the scale 1024
    c.W[4].pixels[0] = 0;
    c.W[5].pixels[0] = 16383;
    Farbbild rgb(1, 1);
    ASSERT_EQ(c.RGBEntwicklungRGB(rgb.bild), 0);
    EXPECT_EQ(rgb.at(0, 0)[0], Lut8(100));
    EXPECT_EQ(rgb.at(0, 0)[1], Lut8(0));
}

TEST(LinieCSchaerfung, DampingTablesRecordAndMissingTables)
{
    Vorbereitung v;
    BMBildEntwicklungC009 c;
    v.Bereite(c, ChainParameter());
    // t = 256, s1 = s2 = 6: below brightness 256 the gain is 64, so f = x; n = 256.
    EXPECT_EQ(c.DaempfeWert(256, 100), 256);
    EXPECT_EQ(c.DaempfeWert(-300, 100), -300);
    EXPECT_EQ(c.DaempfeWert(255, 100), (v.dl.Tabelle()[255] * v.wl.WurzelTabelle()[100]) >> 6);
    // The magnitude is damped first and the sign put back afterwards. Shifting a negative product
    // would round away from zero: -(65 >> 6) is -1, but -65 >> 6 is -2.
    EXPECT_EQ(c.DaempfeWert(-255, 100), -((v.dl.Tabelle()[255] * v.wl.WurzelTabelle()[100]) >> 6));
    EXPECT_EQ(c.DaempfeWert(10, 1 << 20), c.DaempfeWert(10, 16383));  // brightness held inside the tables

    std::int32_t rec[14] = {0, 3, 40, 2, -5, 11, 12, 1, 13, 14, 128, 100, 31, -1};
    // Here 1 does not mean refusal as it does for Start: the record is stored, with its values
    // brought into range.
    EXPECT_EQ(c.SetzeSchaerfungsParameter(rec), 1);
    std::int32_t zurueck[14];
    EXPECT_EQ(c.HoleSchaerfungsParameter(zurueck), 1);
    // Five elements are limited: 0 rises to 1, 40 drops to 30, -5 rises to 0, 31 drops to 30 and
    // -1 rises to 0. The others come back as given.
    const std::int32_t erwartet[14] = {1, 3, 30, 2, 0, 11, 12, 1, 13, 14, 128, 100, 30, 0};
    EXPECT_EQ(std::vector<std::int32_t>(zurueck, zurueck + 14), std::vector<std::int32_t>(erwartet, erwartet + 14));
    // Element 10 of the new record has reached the table owned by v, which now has 128 entries
    // instead of 256.
    EXPECT_EQ(v.dl.Anzahl(), 128);

    BMBildEntwicklungC009 ohne;
    v.Bereite(ohne, ChainParameter(), false);
    EXPECT_EQ(ohne.AktualisiereWurzelLuts(), 1);
    EXPECT_EQ(ohne.AktualisiereDaempfungsLut(), 1);
    Mosaik ein(16, 20, 3000);
    Farbbild aus(16, 20);
    // Missing sharpening tables give 7 but do not stop the run: the picture is still developed. A
    // caller must not take every result other than 0 to mean an untouched output.
    EXPECT_EQ(ohne.Start(ein.bild, aus.bild), 7);
    EXPECT_EQ(aus.daten, std::vector<std::uint8_t>(aus.daten.size(), Lut8(3000)));
}

// Splits the description at its line ends. A final line end adds no further cell, so the 20 lines
// of the text give 20 cells, empty ones included.
std::vector<std::string> Zellen(const BMBildEntwicklungC001& chain)
{
    char puffer[4000];
    std::int32_t laenge = 0;
    chain.HoleBeschreibung(sizeof puffer, &laenge, puffer);
    std::vector<std::string> z;
    std::stringstream s(std::string(puffer, laenge));
    for (std::string zeile; std::getline(s, zeile);)
        z.push_back(zeile);
    return z;
}

TEST(LinieCText, DescriptionCells)
{
    const std::string titel = "Schachbrettfilter(Gruen) + Kantenentsaettigung(Gruen-Gruen) ";
    const std::vector<std::string> c6 = {
        "BMBildEntwicklungC006::",
        titel,
        std::string(78, '-'),
        "BM               : memcpy",
        "BM               : Weissabgleich",
        "Gruen            : SchachbrettFilter00 = G (einfache Mittelung)",
        "BM   - GG        : SchachbrettDifferenz00 ",
        "Farbe   - Gruen  : SchachbrettFilter02 + SchachbrettFilter00 = F - GG ",
        "BMGruen - Gruen  : SchachbrettFilter00 (Betrag dG) = G_GM ",
        "Farbe     1      : Farbdifferenz  + Gruen (- G_GM)",
        "Farbe     2      : Transformation + LUT "};
    // Takes the list by value, so c6 stays short and can serve as the base for the other chains.
    // Its 11 cells are filled up with 9 empty ones.
    auto mitLeeren = [](std::vector<std::string> v) {
        v.resize(20);
        return v;
    };
    EXPECT_EQ(Zellen(BMBildEntwicklungC006()), mitLeeren(c6));
    // The expectations for C001, C007 and C004 replace only the cells that differ from C006;
    // trailing blanks count.
    auto c1 = c6;
    c1[0] = "BMBildEntwicklungC001::";
    c1[5] = "Gruen            : SchachbrettFilter000 = G+dG (=GG )";
    c1[7] = "Farbe   - Gruen  : SchachbrettFilter002 = F - GG ";
    c1[8] = "BMGruen - Gruen  : SchachbrettFilter002 = G - GG (normaler Mittelwert) ";
    EXPECT_EQ(Zellen(BMBildEntwicklungC001()), mitLeeren(c1));
    auto c7 = c6;
    c7[0] = "BMBildEntwicklungC007::";
    c7[9] = "Farbe     1      : Farbdifferenz  + Gruen (- G_GM, wenn groesser als Rausch-swl";
    EXPECT_EQ(Zellen(BMBildEntwicklungC007()), mitLeeren(c7));
    // C009 is written out in full because its extra difference steps shift the later cells, giving
    // 13 filled cells instead of 11.
    const std::vector<std::string> c9 = {
        "BMBildEntwicklungC009::",
        titel,
        std::string(78, '-'),
        "BM               : memcpy",
        "BM               : Weissabgleich",
        "Gruen            : SchachbrettFilter003 = G+dG (=GG )",
        "BM   - GG        : SchachbrettDifferenz00 ",
        "BM   - GG        : SchachbrettFilter00 ",
        "BM   - GG        : SchachbrettDifferenz01 ",
        "BM   - GG        : SchachbrettPikfilter00 ",
        "Farbe   - Gruen  : SchachbrettFilter004 = F - GG ",
        "Farbe     1      : Farbdifferenz  + Gruen (- G_GM)",
        "Farbe     2      : Transformation + LUT "};
    EXPECT_EQ(Zellen(BMBildEntwicklungC009()), mitLeeren(c9));
    auto c4 = c6;
    c4[0] = "BMBildEntwicklungC004::";
    c4[5] = "Gruen            : SchachbrettFilter003 = G+dG (=GG )";
    c4[7] = "Farbe   - Gruen  : SchachbrettFilter004 = F - GG ";
    EXPECT_EQ(Zellen(BMBildEntwicklungC004()), mitLeeren(c4));
}

}  // namespace
