// The colour-management facade's blocks and their storage in parameter lists.
#include "fassade_farbmanagement.h"

#include "core/prozessprm.h"
#include "core/prozessprmliste2.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace colour_farbmanagement_bloecke {

struct Block
{
    std::vector<std::int32_t> ints;
    std::vector<double> doubles;
};

// Asks for the sizes first and then fetches into buffers with one spare zero element each. The
// pointers therefore stay valid for a block without doubles, and expected vectors in the tests
// carry a trailing 0: block 5 with four ints comes back as five.
Block Hole(QuirmFarbmanagementInterface1& f, int id)
{
    int ni = 0, nd = 0;
    f.HoleParameterGroesse(id, &ni, &nd);
    Block b{std::vector<std::int32_t>(static_cast<std::size_t>(ni) + 1, 0),
            std::vector<double>(static_cast<std::size_t>(nd) + 1, 0.0)};
    f.HoleParameter(id, b.ints.data(), b.doubles.data());
    return b;
}

std::string Name(QuirmFarbmanagementInterface1& f, int id, bool standard = false)
{
    // Room for the longest name of 255 characters and its terminator.
    char n[256];
    if (standard)
        f.HoleStandardParameterName(id, n);
    else
        f.HoleParameterName(id, n);
    return n;
}

// Writes a block straight into the list without going through the facade, with the lengths taken
// from the vectors as they are. This is how the tests create short or inconsistent blocks.
void Speichere(ProzessPrmListe2& liste, int id, int satz, std::vector<std::int32_t> ints, std::vector<double> d)
{
    // The key consists of 10 for colour management, the block id and the set number. The loading
    // tests depend on this order.
    const std::int32_t schluessel[3] = {10, id, satz};
    ProzessPrm p;
    p.Setze(3, schluessel, static_cast<int>(ints.size()), ints.data(), static_cast<int>(d.size()), d.data(),
            "GESPEICHERT");
    liste.FuegeVorneEin(&p);
}

TEST(FarbmanagementBloeckeTest, VersionAndSizesOfANewFacade)
{
    Farbmanagement m;
    int a, b, c;
    m.f.HoleVersion(&a, &b, &c);
    // Packs the three parts into one number, so a single check covers them: 1, 9 and 25 give
    // 10925.
    EXPECT_EQ(a * 10000 + b * 100 + c, 10925);
    EXPECT_EQ(m.f.HoleMaximalwert(), 16383);
    struct G { int id, ints, doubles; };
    // A spectrum from 300 to 790 in steps of 10 has 50 points, hence 150 doubles for three curves
    // and 50 for one. Id 11 lies past the last block and reports 250 and 150, the largest sizes in
    // the table.
    for (const G& g : {G{0, 5, 0}, G{1, 3, 150}, G{2, 3, 150}, G{3, 3, 50}, G{5, 4, 0}, G{6, 4, 0}, G{7, 2, 7},
                       G{8, 4, 0}, G{9, 1, 0}, G{10, 250, 0}, G{11, 250, 150}}) {
        // Starting at -1 shows that both sizes are written, even when the answer is 0.
        int ni = -1, nd = -1;
        m.f.HoleParameterGroesse(g.id, &ni, &nd);
        EXPECT_EQ(ni, g.ints) << g.id;
        EXPECT_EQ(nd, g.doubles) << g.id;
    }
}

TEST(FarbmanagementBloeckeTest, DefaultObserverAgainstPublishedValues)
{
    Farbmanagement m;
    const Block b = Hole(m.f, 1);
    EXPECT_EQ(b.ints[0], 300);
    EXPECT_EQ(b.ints[1], 790);
    EXPECT_EQ(b.ints[2], 10);
    // Point k lies at 300 + 10k, so k = 25 is 550 nm and k = 49 is the last point at 790 nm. The
    // three curves are interleaved, which puts the values for k = 25 at doubles 75 to 77.
    struct E { int k; double x, y, z; };
    for (const E& e : {E{25, 0.433, 0.995, 0.009}, E{6, 0, 0, 0.001}, E{15, 0.336, 0.038, 1.772}, E{0, 0, 0, 0},
                       E{49, 0, 0, 0}}) {
        EXPECT_DOUBLE_EQ(b.doubles[3 * e.k], e.x) << e.k;
        EXPECT_DOUBLE_EQ(b.doubles[3 * e.k + 1], e.y) << e.k;
        EXPECT_DOUBLE_EQ(b.doubles[3 * e.k + 2], e.z) << e.k;
    }
    // The three sums are nearly equal, and this is what places the light's white near one third
    // below: 10.681 / 32.045 = 0.3333.
    double s[3] = {0, 0, 0};
    for (int k = 0; k < 50; ++k)
        for (int c = 0; c < 3; ++c)
            s[c] += b.doubles[3 * k + c];
    EXPECT_NEAR(s[0], 10.681, 1e-9);
    EXPECT_NEAR(s[1], 10.685, 1e-9);
    EXPECT_NEAR(s[2], 10.679, 1e-9);
    // The camera sensitivities start as the same curves.
    const Block rgb = Hole(m.f, 2);
    EXPECT_EQ(rgb.doubles, b.doubles);
    CIE_XYZ w;
    m.f.HoleLichtweiss(&w);
    EXPECT_NEAR(AnteilX(w), 1.0 / 3.0, 0.0005);
    EXPECT_NEAR(AnteilY(w), 1.0 / 3.0, 0.0005);
}

TEST(FarbmanagementBloeckeTest, LightChartAndCalibrationBlocks)
{
    Farbmanagement m;
    Block licht = Hole(m.f, 3);
    EXPECT_EQ(licht.ints[0], 300);
    EXPECT_EQ(licht.doubles[49], 1.0);
    // 400 to 700 in steps of 100 makes four points, so the facade reads four doubles and the block
    // shrinks from 50. The size of 5 checked below includes the spare element from Hole.
    const std::int32_t li[3] = {400, 700, 100};
    const double ld[4] = {1, 2, 3, 4};
    m.f.SetzeParameter(3, li, ld);
    licht = Hole(m.f, 3);
    ASSERT_EQ(licht.doubles.size(), 5u);
    EXPECT_EQ(licht.doubles[3], 4.0);

    // The first two ints multiply to the number of doubles, here 2 * 2 = 4.
    const std::int32_t ci[4] = {2, 2, 3, 4};
    const double cd[4] = {12.7, 0.2, 3.0, 40.0};
    m.f.SetzeParameter(5, ci, cd);
    const Block cc = Hole(m.f, 5);
    EXPECT_EQ(cc.ints, (std::vector<std::int32_t>{2, 2, 3, 4, 0}));
    // Fractions are cut off and not rounded, so 12.7 becomes 12.
    EXPECT_EQ(cc.doubles, (std::vector<double>{12, 0, 3, 40, 0}));
    // Truncated, then held to 0..65535.
    const double grenzen[4] = {-5.0, 70000.0, NAN, 65535.9};
    m.f.SetzeParameter(5, ci, grenzen);
    // NaN must come out as 0. Converting it to an integer directly is undefined in C++, so it has
    // to be caught before the cast.
    EXPECT_EQ(Hole(m.f, 5).doubles, (std::vector<double>{0, 65535, 0, 65535, 0}));

    // Block 7 returns the working white.
    const std::int32_t ki[2] = {6, 3};
    const double kd[7] = {0.9642, 1.0, 0.8249, 5003, 0.2, 0.7, 0.1};
    m.f.SetzeParameter(7, ki, kd);
    const Block k = Hole(m.f, 7);
    EXPECT_EQ(k.ints[0], 6);
    EXPECT_EQ(k.ints[1], 3);
    // Only the first seven values are compared, which leaves out the spare element that Hole adds.
    EXPECT_EQ(std::vector<double>(k.doubles.begin(), k.doubles.begin() + 7), std::vector<double>(kd, kd + 7));

    // Block 10 leaves ints 1-9 as they were.
    const std::int32_t ai[13] = {3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 1};
    m.f.SetzeParameter(10, ai, nullptr);
    // The fill value 77 makes it visible which ints HoleParameter leaves alone.
    std::vector<std::int32_t> aus(13, 77);
    m.f.HoleParameter(10, aus.data(), nullptr);
    EXPECT_EQ(aus, (std::vector<std::int32_t>{3, 77, 77, 77, 77, 77, 77, 77, 77, 77, 1, 0, 1}));

    // Values no array length can excuse change nothing.
    const std::int32_t schritt0[3] = {300, 790, 0};
    const std::int32_t rueckwaerts[3] = {790, 300, 10};
    // The call returns 0 even when it refuses the values, so the stored blocks are read back at
    // the end. A step of 0 would otherwise divide by zero when the points are counted.
    EXPECT_EQ(m.f.SetzeParameter(1, schritt0, ld), 0);
    EXPECT_EQ(m.f.SetzeParameter(4, rueckwaerts, ld), 0);
    const std::int32_t negativ[4] = {-1, 0, 0, 0};
    m.f.SetzeParameter(8, negativ, ld);
    m.f.SetzeParameter(10, negativ, nullptr);
    EXPECT_EQ(Hole(m.f, 1).ints[2], 10);
    EXPECT_EQ(Hole(m.f, 4).ints[0], 300);
    // Still the 3 set above, so the count of -1 was not taken over.
    EXPECT_EQ(Hole(m.f, 10).ints[0], 3);
}

TEST(FarbmanagementBloeckeTest, NamesAndIds)
{
    Farbmanagement m;
    m.f.SetzeParameterName(2, "MEINE_SENSOREN");
    EXPECT_EQ(Name(m.f, 2), "MEINE_SENSOREN");
    EXPECT_EQ(Name(m.f, 2, true), "IDFM_RGB_SPEKTRUM_PRM");
    // The lookup knows the standard names, not the ones set by the caller. An unknown name leaves
    // id as it was, so callers must preset it to detect a miss.
    int id = 42;
    m.f.HoleParameterId(&id, "MEINE_SENSOREN");
    EXPECT_EQ(id, 42);
    m.f.HoleParameterId(&id, "IDFM_RGB_SPEKTRUM_PRM");
    EXPECT_EQ(id, 2);
    // Null brings the standard name back.
    m.f.SetzeParameterName(2, nullptr);
    EXPECT_EQ(Name(m.f, 2), "IDFM_RGB_SPEKTRUM_PRM");
    // Blocks 0 and 6 keep their standard names whatever is set.
    m.f.SetzeParameterName(0, "X");
    m.f.SetzeParameterName(6, "X");
    EXPECT_EQ(Name(m.f, 0), "IDFM_SPEKTREN_AUSWAHL_PRM");
    EXPECT_EQ(Name(m.f, 6), "IDFM_KALIBRATION_AUSWAHL_PRM");
    EXPECT_EQ(Name(m.f, 11), "IDFM_UNBEKANNT_PRM");
    EXPECT_EQ(Name(m.f, -1, true), "IDFM_UNBEKANNT_PRM");
    // Long names are cut to 255 characters.
    const std::string lang(400, 'n');
    m.f.SetzeParameterName(9, lang.c_str());
    EXPECT_EQ(Name(m.f, 9), lang.substr(0, 255));
}

TEST(FarbmanagementBloeckeTest, StoringAndIndices)
{
    Farbmanagement m;
    ProzessPrmListe2 liste;
    // Stored twice under the same key, the block must occupy one entry; the second replaces the
    // first. HoleNachIndex returns 0 for a hit and nonzero past the end.
    m.f.SpeichereParameterInListe(8, 2, &liste);
    m.f.SpeichereParameterInListe(8, 2, &liste);
    ProzessPrm p;
    ASSERT_EQ(liste.HoleNachIndex(0, &p), 0);
    EXPECT_EQ(p.OPrm[0], 10);
    EXPECT_EQ(p.OPrm[1], 8);
    EXPECT_EQ(p.OPrm[2], 2);
    EXPECT_NE(liste.HoleNachIndex(1, &p), 0);

    // Stored out of order to show that the set numbers come back ascending. The limit of 2 cuts
    // the result to 1 and 4, although three sets exist.
    for (int satz : {5, 1, 4})
        m.f.SpeichereParameterInListe(3, satz, &liste);
    int anzahl = 0, saetze[3] = {};
    m.f.HoleParameterIndizes(3, 2, &anzahl, saetze, &liste);
    EXPECT_EQ(anzahl, 2);
    EXPECT_EQ(saetze[0], 1);
    EXPECT_EQ(saetze[1], 4);
    m.f.LoescheParameterAusListe(3, 4, &liste);
    // The limit is now 3, but after the deletion sets 1 and 5 remain, so the count reports what
    // was found and not the limit.
    m.f.HoleParameterIndizes(3, 3, &anzahl, saetze, &liste);
    EXPECT_EQ(anzahl, 2);

    // A stored block 10 carries 0 in ints 1-9.
    m.f.SpeichereParameterInListe(10, 0, &liste);
    const std::int32_t schluessel[3] = {10, 10, 0};
    ASSERT_EQ(liste.HoleNachSchluessel(3, schluessel, &p), 0);
    ASSERT_EQ(p.IPrmLen, 250);
    for (int i = 1; i < 10; ++i)
        EXPECT_EQ(p.IPrm[i], 0);
    // Entries follow ten leading ints, so entry 216 is int 226.
    EXPECT_EQ(p.IPrm[10 + 216], 1);

    // The whole facade round-trips through a list.
    m.f.SetzeWellenlaengenExponent(0);
    const std::int32_t li[3] = {400, 700, 100};
    const double ld[4] = {1, 2, 3, 4};
    m.f.SetzeParameter(3, li, ld);
    // Block 3 was changed beforehand to four points, so a second facade that loaded nothing would
    // still have its 50 default points and fail the comparison.
    m.f.SpeichereAlleParameterInListe(&liste, 7);
    Farbmanagement n;
    n.f.LadeAlleParameterAusListe(&liste, 7);
    for (int id = 0; id <= 10; ++id) {
        EXPECT_EQ(Hole(n.f, id).ints, Hole(m.f, id).ints) << id;
        EXPECT_EQ(Hole(n.f, id).doubles, Hole(m.f, id).doubles) << id;
    }
}

TEST(FarbmanagementBloeckeTest, LoadingMergesShortBlocks)
{
    Farbmanagement m;
    const std::int32_t ki[2] = {0, 0};
    const double kd[7] = {0.95, 1.0, 1.08, 6500, 0.3, 0.4, 0.5};
    m.f.SetzeParameter(7, ki, kd);
    ProzessPrmListe2 liste;
    // Only four of the seven doubles are stored. They replace the first four values, while 0.3,
    // 0.4 and 0.5 stay from the block set before.
    Speichere(liste, 7, 0, {5, 2}, {0.9642, 1.0, 0.8249, 5000});
    EXPECT_EQ(m.f.LadeParameterAusListe(7, 0, &liste), 0);
    const Block b = Hole(m.f, 7);
    EXPECT_EQ(b.ints[0], 5);
    EXPECT_EQ(b.doubles[0], 0.9642);
    EXPECT_EQ(b.doubles[3], 5000);
    EXPECT_EQ(b.doubles[4], 0.3);
    EXPECT_EQ(b.doubles[6], 0.5);
    EXPECT_EQ(Name(m.f, 7), "GESPEICHERT");
    // Set 1 is not in the list, and a missing block is reported with 1.
    EXPECT_EQ(m.f.LadeParameterAusListe(7, 1, &liste), 1);

    // Only {10, 7, 0} in the list: block 7 changes, nothing else.
    Farbmanagement n;
    const Block vorher1 = Hole(n.f, 1), vorher8 = Hole(n.f, 8);
    // Loading everything tolerates missing blocks: each one that the list lacks keeps its current
    // values.
    n.f.LadeAlleParameterAusListe(&liste, 0);
    EXPECT_EQ(Hole(n.f, 7).ints[0], 5);
    EXPECT_EQ(Hole(n.f, 1).doubles, vorher1.doubles);
    EXPECT_EQ(Hole(n.f, 8).ints, vorher8.ints);
    CIE_XYZ w;
    int lichtart = 0;
    double t = 0;
    // Light type and temperature come from int 1 and double 3 of block 7, so the stored 2 and 5000
    // must arrive here.
    n.f.HoleWeisspunktUndTemperatur(&w, &lichtart, &t);
    EXPECT_EQ(lichtart, 2);
    EXPECT_EQ(t, 5000);

    // A held list without colour-management blocks changes nothing.
    ProzessPrmListe2 fremd;
    // Block id and set number match a stored block 7, but the leading 1 in place of 10 makes it
    // foreign.
    const std::int32_t s[3] = {1, 7, 0};
    ProzessPrm p;
    p.Setze(3, s, 2, ki, 7, kd, "FREMD");
    fremd.FuegeVorneEin(&p);
    Farbmanagement o;
    EXPECT_EQ(o.f.SetzeProzessPrmListe(&fremd), 0);
    ProzessPrmListe2* gehalten = nullptr;
    o.f.HoleProzessPrmListe(&gehalten);
    // The facade keeps the caller's pointer and not a copy, so the list must live as long as it is
    // held. Setting null releases it.
    EXPECT_EQ(gehalten, &fremd);
    EXPECT_EQ(Hole(o.f, 7).doubles, Hole(Farbmanagement().f, 7).doubles);
    o.f.SetzeProzessPrmListe(nullptr);
    o.f.HoleProzessPrmListe(&gehalten);
    EXPECT_EQ(gehalten, nullptr);
    // Without a held list the standard-list calls do nothing and return 0, unlike loading from a
    // given list, where a missing block returns 1.
    EXPECT_EQ(o.f.LadeParameterAusStandardListe(7, 0), 0);
    EXPECT_EQ(o.f.SpeichereAlleParameterInStandardListe(0), 0);
}

// One inconsistent block: the ints as stored and how many doubles go with them, each filled with
// 1.0.
struct Schaden
{
    const char* name;
    int id;
    std::vector<std::int32_t> ints;
    int doubles;
};

class BeschaedigterBlockTest : public ::testing::TestWithParam<Schaden> {};

TEST_P(BeschaedigterBlockTest, LoadsNothing)
{
    const Schaden& s = GetParam();
    Farbmanagement m;
    ProzessPrmListe2 liste;
    Speichere(liste, s.id, 0, s.ints, std::vector<double>(static_cast<std::size_t>(s.doubles), 1.0));
    // The state before loading is the reference, because a refused block must leave ints, doubles
    // and name as they were, with no partial takeover.
    const Block vorher = Hole(m.f, s.id);
    EXPECT_EQ(m.f.LadeParameterAusListe(s.id, 0, &liste), 1);
    EXPECT_EQ(Hole(m.f, s.id).ints, vorher.ints);
    EXPECT_EQ(Hole(m.f, s.id).doubles, vorher.doubles);
    EXPECT_NE(Name(m.f, s.id), "GESPEICHERT");
}

// Each case breaks one rule between the ints and the stored lengths. 300 to 1790 in steps of 10
// gives 150 points, and three curves need 450 doubles where 150 exist. A 1000 x 1000 chart would
// need a million doubles and has 4. A count of 5000 in block 10 would need 5010 ints and has 3.
INSTANTIATE_TEST_SUITE_P(
    Bloecke, BeschaedigterBlockTest,
    ::testing::Values(Schaden{"StepZero", 1, {300, 790, 0}, 150}, Schaden{"EndBelowStart", 3, {790, 300, 10}, 50},
                      Schaden{"SpectrumBeyondDoubles", 2, {300, 1790, 10}, 150},
                      Schaden{"NegativeRows", 5, {2, -2, 0, 0}, 4},
                      Schaden{"ChartBeyondDoubles", 5, {1000, 1000, 0, 0}, 4},
                      Schaden{"NegativeCount", 8, {-3, 0, 0, 0}, 0}, Schaden{"CountBeyondDoubles", 9, {100000}, 3},
                      Schaden{"AVectorBeyondInts", 10, {5000, 0, 0}, 0}),
    [](const ::testing::TestParamInfo<Schaden>& i) { return i.param.name; });

// Random damage to stored blocks never reads or writes outside memory (run under ASan).
TEST(FarbmanagementBloeckeTest, SeededDamagedBlocksAreSafe)
{
    // The fixed seed repeats the same blocks on each run with a given standard library; the
    // results of the distributions may differ between libraries.
    std::mt19937 zufall(4711);
    std::uniform_int_distribution<int> klein(-3, 40), id(0, 11), laenge(0, 12);
    std::uniform_int_distribution<int> gross(-100000, 100000);
    for (int runde = 0; runde < 400; ++runde) {
        Farbmanagement m;
        ProzessPrmListe2 liste;
        for (int b = 0; b < 4; ++b) {
            // Up to 12 ints and up to 120 doubles, drawn independently, so the lengths seldom fit
            // what the ints claim. Every third round uses huge values to provoke overflow in size
            // calculations; the others use small ones that can pass as counts.
            std::vector<std::int32_t> ints(static_cast<std::size_t>(laenge(zufall)));
            for (auto& v : ints)
                v = runde % 3 == 0 ? gross(zufall) : klein(zufall);
            std::vector<double> d(static_cast<std::size_t>(laenge(zufall) * 10), 0.5);
            Speichere(liste, id(zufall), 0, ints, d);
        }
        m.f.SetzeProzessPrmListe(&liste);
        // Hole allocates exactly what the facade reports plus one element, so a block that writes
        // much more than its reported size overruns the heap buffer and ASan stops the run.
        for (int i = 0; i <= 11; ++i)
            Hole(m.f, i);
        m.f.SpeichereAlleParameterInListe(&liste, 1);
        // These results are not checked. The calls make the facade compute with whatever it
        // accepted, and the test passes if all rounds finish.
        m.f.BerechneXYZVektorAusSpektren();
        m.f.BerechneRGBVektorAusSpektren(1);
        CIE_XYZ w;
        m.f.HoleLichtweiss(&w);
        m.f.AktualisiereAVektor();
    }
}

} // namespace
