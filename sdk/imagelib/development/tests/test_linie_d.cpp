/*
 * Checks nine development chains against the demosaicing classes they must agree with. Each table
 * row pairs a chain with such a class and with the texts expected in the chain's description, and
 * a parameterised fixture runs two tests on each row. The first compares whole output pictures
 * byte for byte; the second takes one chain through defaults, refusals, the choice of table and
 * the description. A last plain test reads the two description lines that the table does not
 * carry, for five of the chains.
 */
#include "core/cbereich_offset.h"
#include "core/ctimetable.h"
#include "demosaicing/bmrgb888farbinterpolation017.h"
#include "development/bmbildentwicklungd002.h"
#include "development/bmbildentwicklungd003.h"
#include "development/bmbildentwicklungd004.h"
#include "development/bmbildentwicklungd005.h"
#include "development/bmbildentwicklungd006.h"
#include "development/bmbildentwicklungd006f.h"
#include "development/bmbildentwicklungd007.h"
#include "development/bmbildentwicklungd007f.h"
#include "entwicklungstest.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <sstream>
#include <string>

namespace development_linie_d {

// Holds factories instead of objects, so a test can build as many fresh instances as it needs and
// no state passes from one run to the next.
struct Variante
{
    const char* name;
    std::function<std::unique_ptr<BMBildEntwicklungD001>()> chain;
    std::function<std::unique_ptr<BMRGB888Farbinterpolation000>()> direkt;
    const char* titel;
    const char* bemerkung;  // the last step cell
};

// C is the chain and V its demosaicing counterpart. Both come back as base pointers, so they must
// derive from the base classes named in Variante. The texts are kept as bare pointers and have to
// outlive the table, as string literals do.
template <class C, class V>
Variante Var(const char* name, const char* titel, const char* bemerkung)
{
    return {name, [] { return std::make_unique<C>(); }, [] { return std::make_unique<V>(); }, titel, bemerkung};
}

// The name serves twice: as the suffix of the test name and as the end of the class name in the
// first description line. Blanks at the end of a remark belong to the expected text, because the
// comparison is exact.
const Variante kVarianten[] = {
    Var<BMBildEntwicklungD001, BMRGB888Farbinterpolation017>("D001", "Richtungsinterpolation<Farbkruemmung>",
                                                             "Bemerkung        : 017 Pendant "),
    Var<BMBildEntwicklungD002, BMRGB888Farbinterpolation018>("D002", "Richtungsinterpolation<Gruendifferenz>",
                                                             "Bemerkung        : 017 Abweichung :: Richtungsauswahl "),
    Var<BMBildEntwicklungD003, BMRGB888Farbinterpolation019>("D003", "Richtungsinterpolation<Gruendifferenz>",
                                                             "Bemerkung        : 017 Abweichung :: Richtungsauswahl "),
    Var<BMBildEntwicklungD004, BMRGB888Farbinterpolation020>("D004", "Richtungsinterpolation<017>",
                                                             "Bemerkung        : reduzierte 017 "),
    Var<BMBildEntwicklungD005, BMRGB888Farbinterpolation021>("D005", "ABS-Interpolation<Mittelung+Abtastung>",
                                                             "Bemerkung        : ABS Pendant "),
    Var<BMBildEntwicklungD006, BMRGB888Farbinterpolation022>("D006", "Gruenmittelung + Farbmittelung",
                                                             "Bemerkung        : M9 Pendant "),
    Var<BMBildEntwicklungD006f, BMRGB888Farbinterpolation022f>("D006f", "Gruenmittelung<M9> + Farbmittelung",
                                                               "Bemerkung        : M9 Pendant "),
    Var<BMBildEntwicklungD007, BMRGB888Farbinterpolation023>("D007", "Gruenmittelung<M9> + Farbmittelung",
                                                             "Bemerkung        : M9 Pendant "),
    Var<BMBildEntwicklungD007f, BMRGB888Farbinterpolation023f>("D007f", "Gruenmittelung<M9> + Farbmittelung",
                                                               "Bemerkung        : M9 Pendant "),
};

// A table that is not the identity, so its use shows.
std::vector<std::uint16_t> Lut8(int maximum)
{
    // One entry more than maximum, since 0 and maximum are both valid samples. A maximum of 0
    // would divide by zero below.
    std::vector<std::uint16_t> t(static_cast<std::size_t>(maximum) + 1);
    // The XOR keeps each value within 8 bits but moves it off the straight scale: entry 0 becomes
    // 53 and entry maximum becomes 255 ^ 53 = 202.
    for (int i = 0; i <= maximum; ++i)
        t[i] = static_cast<std::uint16_t>(((i * 255) / maximum) ^ 0x35);
    return t;
}

class LinieD : public ::testing::TestWithParam<Variante>
{
};

// Three runs on the same random mosaic must give identical bytes: the chain with unequal white
// values, the chain with neutral ones, and the bare demosaicing class. Both refill modes are
// tried.
TEST_P(LinieD, EqualsItsDemosaicingRunDirectlyWhateverTheWhiteValues)
{
    const int maximum = 4095;
    const auto lut8 = Lut8(maximum);
    Mosaik ein(20, 26);
    ein.Zufall(5, maximum);
    for (const int modus : {0, 1}) {
        ChainParameter prm = ChainParameter().Maximum(maximum).Phase(3).Weiss(2, 1, 1);
        prm.ints[3] = modus;
        auto chain = GetParam().chain();
        chain->SetzeParameter(prm.ints, prm.doubles);
        EntwicklungsBilder b;
        b.lut8 = lut8.data();
        chain->SetzeBilder(b);
        Farbbild aus(20, 26);
        ASSERT_EQ(chain->Start(ein.bild, aus.bild), 0);
        // A successful run logs two entries, the start and a single processing step, so no further
        // step can slip in unnoticed.
        const CTimeTable* log = chain->HoleTimeTable();
        ASSERT_EQ(log->count, 2);
        EXPECT_STREQ(log->labels[0], "Start");
        EXPECT_STREQ(log->labels[1], "Farbinterpolation");
        EXPECT_EQ(log->tags[1], 1);

        // A second instance that differs from the first in its white values alone; equal output
        // shows that this chain ignores them.
        auto weiss = GetParam().chain();
        prm.Weiss(1, 1, 1);
        weiss->SetzeParameter(prm.ints, prm.doubles);
        weiss->SetzeBilder(b);
        Farbbild ausWeiss(20, 26);
        ASSERT_EQ(weiss->Start(ein.bild, ausWeiss.bild), 0);
        EXPECT_EQ(aus.daten, ausWeiss.daten);

        // These settings spell out what the chain has to choose for itself: a border of 2 that is
        // refilled, with the mode taken from ints[3].
        auto v = GetParam().direkt();
        v->borderWidth = 2;
        v->minimum = 0;
        v->maximum = maximum;
        v->refill = 1;
        v->refillMode = modus;
        CBereich_Offset bereich;
        // The corners are inclusive, so 26 columns and 20 rows end at 25 and 19. The last argument
        // repeats the phase given to the chain.
        bereich.SetMitOffset(0, 0, 25, 19, 3);
        Farbbild direkt(20, 26);
        ASSERT_EQ(v->Start(bereich, ein.bild, direkt.bild, lut8.data()), 0);
        EXPECT_EQ(aus.daten, direkt.daten) << "mode " << modus;
    }
}

// One chain passes through all stages, so their order matters: the refusal without a table has to
// come before any table is installed.
TEST_P(LinieD, TablesParametersRefusalsAndDescription)
{
    auto chain = GetParam().chain();
    std::int32_t ints[6] = {};
    double doubles[12] = {};
    chain->HoleParameter(ints, doubles);
    EXPECT_EQ(ints[3], 1);
    EXPECT_EQ(ints[1], 16383);
    std::int32_t ni = 0, nd = 0;
    chain->HoleParameterAnzahl(&ni, &nd);
    EXPECT_EQ(ni, 6);
    EXPECT_EQ(nd, 12);

    Mosaik ein(16, 16, 800);
    Farbbild aus(16, 16);
    // Without an 8-bit table the run returns 1 with just the start logged, and the output keeps
    // its 0xA5 fill, so the refusal comes before any pixel is written.
    EXPECT_EQ(chain->Start(ein.bild, aus.bild), 1);
    EXPECT_EQ(chain->HoleTimeTable()->count, 1);
    EXPECT_EQ(aus.daten, std::vector<std::uint8_t>(aus.daten.size(), 0xA5));

    // Own table from the output LUT, then the borrowed one installed last.
    const auto lut = Einheitslut(16383);
    const auto lut8 = Lut8(16383);
    EntwicklungsBilder b;
    b.lut = lut.data();
    chain->SetzeBilder(b);
    EXPECT_EQ(chain->ErzeugeLut8(), 0);
    ASSERT_EQ(chain->Start(ein.bild, aus.bild), 0);
    // On a flat mosaic the interpolated green stays 800, so the pixel shows the table entry
    // itself: (204000 + 8191) / 16383 gives 12.
    EXPECT_EQ(aus.at(8, 8)[1], (800 * 255 + 8191) / 16383);
    b.lut8 = lut8.data();
    chain->SetzeBilder(b);
    ASSERT_EQ(chain->Start(ein.bild, aus.bild), 0);
    // The borrowed table holds 12 ^ 0x35 = 57 at this sample, which cannot be mistaken for the 12
    // of the chain's own table.
    EXPECT_EQ(aus.at(8, 8)[1], lut8[800] & 0xFF);
    EntwicklungsBilder zurueck;
    chain->HoleBilder(zurueck);
    // The same addresses come back, so the chain keeps pointers and the caller's tables must
    // outlive its runs.
    EXPECT_EQ(zurueck.lut8, lut8.data());
    EXPECT_EQ(zurueck.lut, lut.data());
    // The demosaicing refusal of another output size is passed on.
    Farbbild klein(16, 14);
    EXPECT_EQ(chain->Start(ein.bild, klein.bild), 1);
    // Two entries here against one for the missing table: this refusal arises inside the
    // demosaicing step, after that step was logged.
    EXPECT_EQ(chain->HoleTimeTable()->count, 2);

    char puffer[4000];
    std::int32_t laenge = 0;
    chain->HoleBeschreibung(sizeof puffer, &laenge, puffer);
    std::vector<std::string> z;
    // Built from the reported length, so the check does not rely on a terminator in the buffer.
    std::stringstream s(std::string(puffer, laenge));
    for (std::string zeile; std::getline(s, zeile);)
        z.push_back(zeile);
    // An assertion that ends the test, because the lines below index into z.
    ASSERT_EQ(z.size(), 20u);
    EXPECT_EQ(z[0], std::string("BMBildEntwicklung") + GetParam().name + "::");
    EXPECT_EQ(z[1], GetParam().titel);
    EXPECT_EQ(z[2], std::string(78, '-'));
    EXPECT_EQ(z[5], "Lut              : Kontrast Lut ");
    EXPECT_EQ(z[6], GetParam().bemerkung);
    EXPECT_EQ(z[7], "");
}

// The name becomes part of the test name, so it must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Varianten, LinieD, ::testing::ValuesIn(kVarianten),
                         [](const ::testing::TestParamInfo<Variante>& i) { return std::string(i.param.name); });

TEST(LinieDText, FirstStepCells)
{
    const auto zellen = [](const BMBildEntwicklungD001& c) {
        char puffer[4000];
        std::int32_t laenge = 0;
        c.HoleBeschreibung(sizeof puffer, &laenge, puffer);
        std::vector<std::string> z;
        std::stringstream s(std::string(puffer, laenge));
        for (std::string zeile; std::getline(s, zeile);)
            z.push_back(zeile);
        return std::vector<std::string>(z.begin() + 3, z.begin() + 5);
    };
    using V = std::vector<std::string>;
    EXPECT_EQ(zellen(BMBildEntwicklungD001()), (V{"Gruen            : Richtungsinterpolation nach Farbkruemmung  ",
                                                  "Farbe            : Mittelung von Farbe - Gruen "}));
    EXPECT_EQ(zellen(BMBildEntwicklungD003()), (V{"Gruen            : Richtungsinterpolation Gruendifferenz  ",
                                                  "Farbe            : Mittelung der Farbe "}));
    EXPECT_EQ(zellen(BMBildEntwicklungD004()), (V{"Gruen            : Richtungsinterpolation, einmal fuer zwei Gruen ",
                                                  "Farbe            : Mittelung "}));
    EXPECT_EQ(zellen(BMBildEntwicklungD005()), (V{"Gruen            : Mittelung + Abtastung ", "Farbe            : Mittelung "}));
    EXPECT_EQ(zellen(BMBildEntwicklungD007f()), (V{"Gruen            : Mittelung  ", "Farbe            : Mittelung "}));
}

}  // namespace
