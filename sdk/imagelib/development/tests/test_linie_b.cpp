/*
 * Develops Bayer mosaics through the chains B001 to B009 and checks output pixels, return codes,
 * the step log and the description text. Entwickle hands a chain its parameters, then its output
 * table, then the two images, and the tests judge the result of Start together with the output
 * bytes. Cases common to the nine chains are parameterised over kVarianten, whose factories build
 * a new chain for each test; cases tied to one chain's interpolation or colour limits name the
 * class directly. The strip comparison also selects the instruction set through SetzeBefehlssatz,
 * a setting that lies outside the chain object.
 */
#include "core/ctimetable.h"
#include "development/bmbildentwicklungb001.h"
#include "development/bmbildentwicklungb002.h"
#include "development/bmbildentwicklungb003.h"
#include "development/bmbildentwicklungb004.h"
#include "development/bmbildentwicklungb005.h"
#include "development/bmbildentwicklungb006.h"
#include "development/bmbildentwicklungb007.h"
#include "development/bmbildentwicklungb008.h"
#include "development/bmbildentwicklungb009.h"
#include "entwicklungstest.h"
#include "core/befehlssatz.h"
#include "general/tests/gleichelaeufe.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>

namespace development_linie_b {

using Fabrik = std::function<std::unique_ptr<BMBildEntwicklungB000>()>;

template <class T>
Fabrik F()
{
    // The unique_ptr to T converts to one of the base class, so different chain types fit the one
    // Fabrik signature.
    return [] { return std::make_unique<T>(); };
}

// One row of the variant table. The number n forms the test name and decides which chains skip the
// desaturation case, so it has to match the class and be unique.
struct Variante
{
    int n;
    Fabrik neu;
};

// A chain listed here runs through every TEST_P case below.
const Variante kVarianten[] = {
    {1, F<BMBildEntwicklungB001>()}, {2, F<BMBildEntwicklungB002>()}, {3, F<BMBildEntwicklungB003>()},
    {4, F<BMBildEntwicklungB004>()}, {5, F<BMBildEntwicklungB005>()}, {6, F<BMBildEntwicklungB006>()},
    {7, F<BMBildEntwicklungB007>()}, {8, F<BMBildEntwicklungB008>()}, {9, F<BMBildEntwicklungB009>()},
};

// Runs one chain in the facade's order.
int Entwickle(BMBildEntwicklungB000& chain, const ChainParameter& prm, const std::vector<std::uint16_t>& lut,
              const I2Matrix& ein, C3I1Matrix& aus)
{
    // Parameters and table have to be in place before Start. The table goes in as a bare pointer,
    // so its vector must live until Start returns; an Einheitslut temporary in the caller's
    // argument list does, because it lasts to the end of the full expression.
    chain.SetzeParameter(prm.ints, prm.doubles);
    EntwicklungsBilder bilder;
    bilder.lut = lut.data();
    chain.SetzeBilder(bilder);
    return chain.Start(ein, aus);
}

// GoogleTest registers the parameterised cases as Varianten/LinieB, so the plain TEST cases named
// LinieB form a separate suite and do not use this fixture.
class LinieB : public ::testing::TestWithParam<Variante>
{
};

std::string Name(const ::testing::TestParamInfo<Variante>& info)
{
    // Gives B001 to B009. GoogleTest allows only letters, digits and underscores here and rejects
    // duplicates.
    return "B00" + std::to_string(info.param.n);
}


TEST(LinieB001, FlachesMosaikUndProtokoll)
{
    // With the maximum at 16383 the 14-bit result is stored shifted right by 6, so 1000 >> 6 = 15.
    // The loop covers all bytes, hence the mirrored border too.
    Mosaik ein(8, 8, 1000);
    Farbbild aus(8, 8);
    BMBildEntwicklungB001 chain;
    ASSERT_EQ(Entwickle(chain, ChainParameter(), Einheitslut(16383), ein.bild, aus.bild), 0);
    for (std::uint8_t v : aus.daten)
        ASSERT_EQ(v, 15);
    // A completed run leaves two entries: the start mark with tag 0 and the class name with tag 1.
    // A refused run ends with the start mark alone.
    const CTimeTable* log = chain.HoleTimeTable();
    ASSERT_EQ(log->count, 2);
    EXPECT_EQ(log->tags[0], 0);
    EXPECT_STREQ(log->labels[0], "Start");
    EXPECT_EQ(log->tags[1], 1);
    EXPECT_STREQ(log->labels[1], "BMBildEntwicklungB001");
}

TEST(LinieB001, BlockfarbenZwischenfarbenUndSpiegelung)
{
    // In an 8 x 8 picture only rows and columns 2 to 4 are independent; the checks further down
    // show the rest to be mirrored from them.
    Mosaik ein(8, 8);
    ein.Zufall(7, 255);
    Farbbild aus(8, 8);
    BMBildEntwicklungB001 chain;
    // With maximum 255 and a unit table the samples reach the output unshifted and can be compared
    // directly.
    ASSERT_EQ(Entwickle(chain, ChainParameter().Maximum(255), Einheitslut(255), ein.bild, aus.bild), 0);
    // Phase 0: the block at (y, x) holds R at (y, x), B at (y+1, x+1).
    for (int y : {2, 4})
        for (int x : {2, 4}) {
            EXPECT_EQ(aus.at(y, x)[0], ein.at(y, x));
            EXPECT_EQ(aus.at(y, x)[1], (ein.at(y, x + 1) + ein.at(y + 1, x)) >> 1);
            EXPECT_EQ(aus.at(y, x)[2], ein.at(y + 1, x + 1));
        }
    for (int c = 0; c < 3; ++c) {
        // The order of the halvings matters because each one rounds down. For 0, 1 above and 1, 2
        // below this gives 0 and 1, then 0, whereas (0 + 1 + 1 + 2) >> 2 would give 1.
        const int oben = (aus.at(2, 2)[c] + aus.at(2, 4)[c]) >> 1;
        const int unten = (aus.at(4, 2)[c] + aus.at(4, 4)[c]) >> 1;
        EXPECT_EQ(aus.at(3, 3)[c], (oben + unten) >> 1);
    }
    const auto gleich = [&](int y1, int x1, int y2, int x2) { return std::memcmp(aus.at(y1, x1), aus.at(y2, x2), 3) == 0; };
    for (int y = 0; y < 8; ++y) {
        // The left axis lies between columns 1 and 2, so 0 takes 3 and 1 takes 2. The right axis
        // lies between 4 and 5, so 5, 6, 7 take 4, 3, 2. Rows follow the same pattern.
        EXPECT_TRUE(gleich(y, 0, y, 3) && gleich(y, 1, y, 2)) << y;
        EXPECT_TRUE(gleich(y, 5, y, 4) && gleich(y, 6, y, 3) && gleich(y, 7, y, 2)) << y;
    }
    for (int x = 0; x < 8; ++x) {
        EXPECT_TRUE(gleich(0, x, 3, x) && gleich(1, x, 2, x)) << x;
        EXPECT_TRUE(gleich(5, x, 4, x) && gleich(6, x, 3, x) && gleich(7, x, 2, x)) << x;
    }
}

TEST(LinieB001, SechsMalSechsWirdAbgelehnt)
{
    Mosaik ein(6, 6, 100);
    Farbbild aus(6, 6);
    BMBildEntwicklungB001 chain;
    // A picture this small is refused with 1, and the output still holds its 0xA5 fill, so the
    // size is checked before anything is written.
    EXPECT_EQ(Entwickle(chain, ChainParameter(), Einheitslut(16383), ein.bild, aus.bild), 1);
    for (std::uint8_t v : aus.daten)
        ASSERT_EQ(v, 0xA5);
}

TEST(LinieB, WeissgrenzenHaltenDieKanaele)
{
    // Samples above the maximum with white (1, 1, 1): the limits hold every channel at 16383.
    Mosaik ein(16, 16, 20000);
    ChainParameter prm;
    // Red output = R - 0.5 G: with limits 16383 - 8191, without 20000 - 10000 (then clipped).
    prm.doubles[3 + 1] = -0.5;
    const auto lut = Einheitslut(16383);
    Farbbild b1(16, 16), b2(16, 16);
    BMBildEntwicklungB001 c1;
    ASSERT_EQ(Entwickle(c1, prm, lut, ein.bild, b1.bild), 0);
    // B001 works on the raw 20000: red is 10000 >> 6 = 156, while green is clipped at the top of
    // the table and gives 255.
    EXPECT_EQ(b1.at(8, 8)[0], 10000 >> 6);
    EXPECT_EQ(b1.at(8, 8)[1], 255);
    for (auto neu : {F<BMBildEntwicklungB002>(), F<BMBildEntwicklungB003>(), F<BMBildEntwicklungB004>()}) {
        auto chain = neu();
        ASSERT_EQ(Entwickle(*chain, prm, lut, ein.bild, b2.bild), 0);
        // Here the samples are cut to 16383 before the matrix. 16383 - 8191.5 rounds down to 8191,
        // and 8191 >> 6 = 127; rounding up to 8192 would already give 128.
        EXPECT_EQ(b2.at(8, 8)[0], 8191 >> 6);
        EXPECT_EQ(b2.at(8, 8)[1], 255);
        EXPECT_EQ(b2.at(8, 8)[2], 255);
    }
}

TEST_P(LinieB, GrauflaecheGibtWertMinusSchwarz)
{
    Mosaik ein(16, 16, 200);
    Farbbild aus(16, 16);
    auto chain = GetParam().neu();
    // Equal white values must leave grey alone: the result is 200 - 10 = 190 and is not halved by
    // the 0.5. One chain object runs all four phases, so a change of phase has to take effect on a
    // used chain.
    for (int phase : {0, 1, 2, 3}) {
        ASSERT_EQ(Entwickle(*chain, ChainParameter().Maximum(255).Schwarz(10).Phase(phase).Weiss(0.5, 0.5, 0.5),
                            Einheitslut(255), ein.bild, aus.bild),
                  0);
        for (std::uint8_t v : aus.daten)
            ASSERT_EQ(v, 190) << phase;
    }
}

TEST_P(LinieB, PhaseFuenfWieNullUndLutWertBeiMaximum255)
{
    Mosaik ein(16, 18);
    ein.Zufall(3, 255);
    // The table has maximum + 1 entries, one for each possible index.
    std::vector<std::uint16_t> lut(256);
    for (int i = 0; i < 256; ++i)
        lut[i] = static_cast<std::uint16_t>(255 - i);
    Farbbild a(16, 18), b(16, 18), c(16, 18);
    auto chain = GetParam().neu();
    ChainParameter prm = ChainParameter().Maximum(255).Weiss(1.0, 0.8, 1.2);
    ASSERT_EQ(Entwickle(*chain, prm.Phase(0), lut, ein.bild, a.bild), 0);
    // Phase 5 has to act as phase 0. Taking it modulo 4 would give phase 1 and a different
    // picture.
    ASSERT_EQ(Entwickle(*chain, prm.Phase(5), lut, ein.bild, b.bild), 0);
    EXPECT_EQ(a.daten, b.daten);
    // A flat field through the reversed table stores 255 - v.
    Mosaik flach(16, 18, 40);
    // At maximum 255 the table value is stored as it is: 40 becomes 255 - 40 = 215.
    ASSERT_EQ(Entwickle(*chain, ChainParameter().Maximum(255), lut, flach.bild, c.bild), 0);
    EXPECT_EQ(c.at(7, 7)[1], 215);
}

TEST_P(LinieB, FalscheGroessenBleibenUnberuehrt)
{
    auto chain = GetParam().neu();
    const auto lut = Einheitslut(16383);
    Mosaik ein(16, 16, 100);
    // Rows agree but columns do not, 14 against 16, and that alone causes the refusal.
    Farbbild klein(16, 14);
    EXPECT_EQ(Entwickle(*chain, ChainParameter(), lut, ein.bild, klein.bild), 1);
    for (std::uint8_t v : klein.daten)
        ASSERT_EQ(v, 0xA5);
    EXPECT_EQ(chain->HoleTimeTable()->count, 1);
    EXPECT_STREQ(chain->HoleTimeTable()->labels[0], "Start");
    // Input and output agree here, yet 17 columns are refused: the mosaic needs an even column
    // count.
    Mosaik ungerade(16, 17, 100);
    Farbbild aus(16, 17);
    EXPECT_EQ(Entwickle(*chain, ChainParameter(), lut, ungerade.bild, aus.bild), 1);
    for (std::uint8_t v : aus.daten)
        ASSERT_EQ(v, 0xA5);
}

TEST_P(LinieB, ParameterKommenZurueck)
{
    auto chain = GetParam().neu();
    std::int32_t ni = 0, nd = 0;
    chain->HoleParameterAnzahl(&ni, &nd);
    EXPECT_EQ(ni, 6);
    EXPECT_EQ(nd, 12);
    ChainParameter prm = ChainParameter().Schwarz(5).Maximum(4095).Phase(2).Weiss(1.5, 1, 2);
    chain->SetzeParameter(prm.ints, prm.doubles);
    // HoleParameter takes no buffer lengths, so the arrays must hold the 6 integers and 12 doubles
    // reported by HoleParameterAnzahl.
    std::int32_t ints[6] = {};
    double doubles[12] = {};
    chain->HoleParameter(ints, doubles);
    EXPECT_EQ(ints[0], 5);
    EXPECT_EQ(ints[1], 4095);
    EXPECT_EQ(ints[2], 2);
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(doubles[i], prm.doubles[i]);
}

// Samples far above the maximum and below the black level: nothing read outside the table.
TEST_P(LinieB, RohwerteUeberDemMaximum)
{
    Mosaik ein(32, 40);
    ein.Zufall(11, 65535);
    Farbbild aus(32, 40);
    auto chain = GetParam().neu();
    ChainParameter prm = ChainParameter().Schwarz(300).Weiss(2.0, 1.0, 0.5);
    // Indices 4 and 5 are the green and blue coefficients of the red row. Strong green alone
    // drives red below zero, and strong red and blue push it past the last table entry, so both
    // ends of the table index are exercised.
    prm.doubles[4] = -0.8;
    prm.doubles[5] = 1.7;
    EXPECT_EQ(Entwickle(*chain, prm, Einheitslut(16383), ein.bild, aus.bild), 0);
}

// The desaturating chains in strips on four workers, and B008 and B009 with each colour site's
// green kept for the rows around it and their rows in vector lanes (a white factor of 100 is
// too large for the lanes' 32 bits: the kept greens then run scalar), against the reference:
// every difference computed where it is read, on one thread. Random mosaics with samples over the maximum and below
// the black level, odd and even row counts, every phase, white factors apart from 1, one frame of
// a camera.
TEST_P(LinieB, StripsAndKeptGreensDevelopTheReferenceImage)
{
    if (GetParam().n < 5)
        GTEST_SKIP() << "no desaturation";
    struct Groesse
    {
        int zeilen, spalten;
    };
    const Groesse groessen[] = {{16, 16}, {17, 18}, {53, 66}, {52, 40}, {1200, 1920}};
    auto chain = GetParam().neu();
    const auto lut = Einheitslut(4095);
    unsigned saat = 17;
    for (const Groesse& gr : groessen)
        for (int phase = 0; phase < 4; ++phase) {
            // The camera-sized frame runs phases 0 and 1 only; phases 2 and 3 are covered by the
            // small sizes.
            if (gr.zeilen > 100 && phase > 1)
                continue;
            // The second set's red white value of 0.01 against green 1.0 is the factor of 100 that
            // forces the scalar path for the kept greens.
            for (const ChainParameter& prm :
                 {ChainParameter().Maximum(4095).Schwarz(60).Phase(phase).Weiss(0.7, 1.0, 1.6),
                  ChainParameter().Maximum(4095).Phase(phase).Weiss(0.01, 1.0, 1.0)}) {
                Mosaik ein(gr.zeilen, gr.spalten);
                // Samples reach 5000 with the maximum at 4095, and in the first set some fall
                // below the black level of 60.
                ein.Zufall(++saat, 5000);
                const auto lauf = [&](Befehlssatz satz) {
                    // The instruction set must be chosen before Start for the run to use it. The
                    // output is new for each run, so no pixel can be left over from the run
                    // before.
                    SetzeBefehlssatz(satz);
                    Farbbild aus(gr.zeilen, gr.spalten);
                    EXPECT_EQ(Entwickle(*chain, prm, lut, ein.bild, aus.bild), 0);
                    return aus.daten;
                };
                testhilfe::VierArbeiterWieEiner(lauf, [&] {
                    return ::testing::Message() << gr.spalten << " x " << gr.zeilen << " phase " << phase << " white "
                                                << prm.doubles[0];
                });
            }
        }
}

INSTANTIATE_TEST_SUITE_P(Varianten, LinieB, ::testing::ValuesIn(kVarianten), Name);

TEST(LinieB, Beschreibungen)
{
    const auto text = [](const BMBildEntwicklungB000& chain) {
        char puffer[4000];
        std::int32_t laenge = 0;
        chain.HoleBeschreibung(sizeof puffer, &laenge, puffer);
        // The length comes from the chain, so the string does not depend on a terminating zero.
        return std::string(puffer, laenge);
    };
    const std::string linie(78, '-');
    // The text is filled up with empty lines to 20 in all: B001 has 7 lines and 13 empty ones,
    // B002 has 8 and 12. Spelling and spacing are compared byte for byte.
    EXPECT_EQ(text(BMBildEntwicklungB001()),
              "BMBildEntwicklungB001::\nBayerblockfarbsetzung\n" + linie +
                  "\nBayerblock-Farbsetzung\nFarbtransformation (mit Weissabgleich)  + LUT\n"
                  "RGB-Interpolation der Zwischenfarben (3 Pixel )\nRandspiegelung ( max. Rand = 3 )\n" +
                  std::string(13, '\n'));
    EXPECT_EQ(text(BMBildEntwicklungB002()),
              "BMBildEntwicklungB002::\nBayerblockfarbsetzung\n" + linie +
                  "\nBayerblock-Farbsetzung\nWeisgrenzentest fuer die Farbkanaele\n"
                  "Farbtransformation (mit Weissabgleich)+ LUT\n"
                  "RGB-Interpolation der Zwischenfarben (3 Pixel )\nRandspiegelung ( max. Rand = 3 )\n" +
                  std::string(12, '\n'));
    // Searching backwards from position 0 can match only at the very start, which makes this a
    // prefix test.
    EXPECT_EQ(text(BMBildEntwicklungB005()).rfind(
                  "BMBildEntwicklungB005::\nBayerinterpolation(Gruenmittelung) + kantenentsaettigung(Gruen-Gruen) \n" +
                      linie + "\nBayerinterpolation fuer alle Pixel\n",
                  0),
              0u);
    const std::string b9 = text(BMBildEntwicklungB009());
    EXPECT_NE(b9.find("Gruen wird erweitert gemittelt\nGruen-Gruen-Differenzen werden berechnet (in der Umgebung)\n"
                      "Mittelung der Absolutwerte der Gruen-Gruen-Differenzen\nWeissabgleich\n"
                      "Farbe-Gruen-Differenzen werden berechnet\n"
                      "Gruen-Gruen-Differenzen werden fuer Kantenentsaettigung verwendet\nwirkt auf Farbe-Gruen\n"
                      "Farbtransformation + LUT\nRandspiegelung ( max. Rand = 6 )\n"),
              std::string::npos);
    EXPECT_NE(text(BMBildEntwicklungB006()).find("Kantenentsaettigung(Gruen-Gruen) \n"), std::string::npos);
}

// B003 against a plain bilinear reference at every interior pixel, for each phase.
TEST(LinieB003, BilinearWieReferenz)
{
    Mosaik ein(16, 20);
    ein.Zufall(5, 255);
    Farbbild aus(16, 20);
    BMBildEntwicklungB003 chain;
    for (int phase = 0; phase < 4; ++phase) {
        ASSERT_EQ(Entwickle(chain, ChainParameter().Maximum(255).Phase(phase), Einheitslut(255), ein.bild, aus.bild), 0);
        // The phase gives the position of red in the 2 x 2 block, row first: 0 is (0, 0), 1 is (0,
        // 1), 2 is (1, 0), 3 is (1, 1). Blue sits diagonally opposite.
        const int ry = phase / 2, rx = phase % 2;
        const auto e = [&](int y, int x) { return static_cast<int>(ein.at(y, x)); };
        // One row and two columns are left out at each edge; those pixels are not compared with
        // the bilinear formula.
        for (int y = 1; y < 15; ++y)
            for (int x = 2; x < 18; ++x) {
                const bool rot = y % 2 == ry && x % 2 == rx;
                const bool blau = y % 2 != ry && x % 2 != rx;
                // Each mean is summed in full and shifted once, so it rounds down a single time.
                const int kreuz = (e(y - 1, x) + e(y + 1, x) + e(y, x - 1) + e(y, x + 1)) >> 2;
                const int diag = (e(y - 1, x - 1) + e(y - 1, x + 1) + e(y + 1, x - 1) + e(y + 1, x + 1)) >> 2;
                const int waag = (e(y, x - 1) + e(y, x + 1)) >> 1, senk = (e(y - 1, x) + e(y + 1, x)) >> 1;
                int r, g, b;
                if (rot) {
                    r = e(y, x), g = kreuz, b = diag;
                } else if (blau) {
                    r = diag, g = kreuz, b = e(y, x);
                } else {
                    g = e(y, x);
                    // At a green site in a red row the red neighbours lie left and right and the
                    // blue ones above and below; in a blue row it is the other way round. In phase
                    // 1, pixel (2, 2) is green in a red row and takes red from columns 1 and 3.
                    const bool roteZeile = y % 2 == ry;
                    r = roteZeile ? waag : senk;
                    b = roteZeile ? senk : waag;
                }
                ASSERT_EQ(aus.at(y, x)[0], r) << phase << " " << y << " " << x;
                ASSERT_EQ(aus.at(y, x)[1], g) << phase << " " << y << " " << x;
                ASSERT_EQ(aus.at(y, x)[2], b) << phase << " " << y << " " << x;
            }
    }
}

} // namespace development_linie_b
