/*
 * Checks the facade's tone mapping against known grey results, against a second run, or against a
 * mapper created directly with the same settings. Block stores the parameters in the facade and
 * the run that follows picks them up there, so the tests call it before running. Verlauf supplies
 * uneven pictures. Apart from the cut-out test the runs work in place, so an expected picture has
 * to be computed from the source before the facade overwrites it.
 */
#include "core/c3i1matrix.h"
#include "core/i1matrix.h"
#include "development/ctonemapping.h"
#include "interpolation/tests/testbilder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace interpolation_tonemapping {

// Set 20001 takes its doubles as exponent, then schluessel, whereas setParameters and
// getParameters take schluessel, exponent, radius. Swapping the two orders still compiles, because
// both values are doubles.
void Block(QuirmInterpolationsInterface1& f, int radius, double exponent, double schluessel)
{
    int ints[1] = {radius};
    double d[2] = {exponent, schluessel};
    f.SetzeParameter(20001, ints, d);
}

struct Acht {
    std::vector<std::uint8_t> daten;
    I1Matrix m;
    Acht(int rows, int columns, std::uint8_t wert) : daten(std::size_t(rows) * columns, wert)
    {
        // m only points into daten, so daten must not be resized while m is in use.
        m.rows = rows;
        m.columns = columns;
        m.pixels = daten.data();
    }
};

// Odd columns lie 400 higher on top of a slope in both directions. The largest sample of an 8 x 12
// picture is 200 + 37 * 11 + 91 * 7 + 400 = 1644, well inside 14 bits.
Ebene Verlauf(int rows, int columns)
{
    Ebene e(rows, columns);
    for (int y = 0; y < rows; ++y)
        for (int x = 0; x < columns; ++x)
            e.daten[std::size_t(y) * columns + x] = static_cast<std::uint16_t>(200 + 37 * x + 91 * y + (x % 2) * 400);
    return e;
}

TEST(ToneMapping, FirstRunMakesTheObjectLaterRunsReuseItWithTheCurrentBlock)
{
    auto f = Neu();
    EXPECT_EQ(f->toneMapping, nullptr);
    Ebene bild = Verlauf(8, 10);
    Block(*f, 1, 0.5, 1.0);
    EXPECT_EQ(f->FuehreToneMappingKanalBildAus(-1, &bild.m, -1), 0);
    ASSERT_NE(f->toneMapping, nullptr);
    const CToneMappingIF* erstes = f->toneMapping.get();
    // All three values change between the runs, so an unchanged object address together with the
    // new values shows that each run passes on the current block.
    Block(*f, 2, 0.7, 1.5);
    EXPECT_EQ(f->FuehreToneMappingKanalBildAus(-1, &bild.m, 0), 0);
    EXPECT_EQ(f->toneMapping.get(), erstes);
    double schluessel = 0, exponent = 0;
    int radius = 0;
    f->toneMapping->getParameters(&schluessel, &exponent, &radius);
    EXPECT_DOUBLE_EQ(schluessel, 1.5);
    EXPECT_DOUBLE_EQ(exponent, 0.7);
    EXPECT_EQ(radius, 2);
    // The label shows that version -1 was run as 20002, on 8 rows and 10 columns.
    EXPECT_EQ(Eintraege(*f->protokoll.schritte).back(), "2 RauschFilter 20002 : 8 10 0 0");
}

// A constant grey p maps to trunc(M p / 2p): the key factor 1 makes k = p.
TEST(ToneMapping, ConstantGreyGoesToHalfTheLayoutsMaximum)
{
    auto f = Neu();
    Block(*f, 0, 0.4, 1.0);
    Ebene sechzehn(6, 8, 3000);
    EXPECT_EQ(f->FuehreToneMappingKanalBildAus(20002, &sechzehn.m, -1), 0);
    // For the 14-bit plane 16383 * 3000 / 6000 = 8191.5 is cut to 8191; for both 8-bit layouts 255
    // / 2 = 127.5 is cut to 127.
    EXPECT_EQ(sechzehn.daten, std::vector<std::uint16_t>(48, 8191));
    Acht acht(6, 8, 90);
    EXPECT_EQ(f->FuehreToneMappingI1BildAus(20002, &acht.m, -1), 0);
    EXPECT_EQ(acht.daten, std::vector<std::uint8_t>(48, 127));
    std::vector<std::uint8_t> rgb(6 * 8 * 3, 90);
    C3I1Matrix farbe;
    farbe.SetzeDaten(6, 8, rgb.data(), 0);
    EXPECT_EQ(f->FuehreToneMappingRGB8BildAus(20002, &farbe), 0);
    EXPECT_EQ(rgb, std::vector<std::uint8_t>(6 * 8 * 3, 127));
}

// A negative phase, -1 or -3 alike, expects a grey format with object phase 0; a phase from 0 up
// expects the Bayer format and is handed on. The grey formats are 0 for 8 bits and 1 for 16 bits,
// and Bayer adds 2.
struct FormatFall {
    const char* name;
    bool achtBit;
    int phase;
    int format, objektPhase;
};

class ToneMappingFormat : public ::testing::TestWithParam<FormatFall> {};

TEST_P(ToneMappingFormat, PhaseSelectsBayerOrGreyFormat)
{
    const FormatFall& p = GetParam();
    auto f = Neu();
    Block(*f, 0, 0.6, 1.3);
    const int maximum = p.achtBit ? 255 : 0x3fff;
    Ebene quelle = Verlauf(8, 12);
    std::vector<std::uint16_t> erwartet16(quelle.daten.size());
    std::vector<std::uint8_t> acht(quelle.daten.size()), erwartet8(acht.size());
    // Dividing by 8 brings the largest sample, 1644, to 205, so the cast to 8 bits does not wrap.
    for (std::size_t i = 0; i < acht.size(); ++i)
        acht[i] = static_cast<std::uint8_t>(quelle.daten[i] / 8);
    auto direkt = CreateToneMapping();
    direkt->setParameters(1.3, 0.6, 0);
    // init takes columns before rows, the reverse of Verlauf.
    direkt->init(12, 8, maximum, p.format, p.objektPhase);
    CBereich_Offset b = Bereich(0, 0, 7, 11);
    if (p.achtBit) {
        // This has to come first: the facade gets m as input and output and replaces the contents
        // of acht.
        direkt->map(acht.data(), erwartet8.data());
        I1Matrix m;
        m.rows = 8;
        m.columns = 12;
        m.pixels = acht.data();
        EXPECT_EQ(f->FuehreToneMappingI1Aus(-1, &b, &m, &m, p.phase), 0);
        EXPECT_EQ(acht, erwartet8);
    } else {
        direkt->map(quelle.daten.data(), erwartet16.data());
        EXPECT_EQ(f->FuehreToneMappingKanalAus(-1, &b, &quelle.m, &quelle.m, p.phase), 0);
        EXPECT_EQ(quelle.daten, erwartet16);
    }
}

INSTANTIATE_TEST_SUITE_P(Faelle, ToneMappingFormat,
                         ::testing::Values(FormatFall{"SechzehnGrau", false, -1, 1, 0},
                                           FormatFall{"SechzehnBayer2", false, 2, 3, 2},
                                           FormatFall{"AchtGrau", true, -3, 0, 0},
                                           FormatFall{"AchtBayer1", true, 1, 2, 1}),
                         [](const auto& i) { return std::string(i.param.name); });

TEST(ToneMapping, UnknownVersionsMapGloballyLocalOnlyFor20003)
{
    auto f = Neu();
    Block(*f, 2, 0.5, 1.2);
    Drei drei[3] = {Drei(8, 12), Drei(8, 12), Drei(8, 12)};
    const int versionen[3] = {20002, 20004, 20003};
    for (int i = 0; i < 3; ++i) {
        Drei& d = drei[i];
        d.r = Verlauf(8, 12);
        d.g = Verlauf(8, 12);
        d.b = Verlauf(8, 12);
        // Points each header at its plane's own vector again after the assignment, so that header
        // and storage agree.
        d.r.m.pixels = d.r.daten.data();
        d.g.m.pixels = d.g.daten.data();
        d.b.m.pixels = d.b.daten.data();
        EXPECT_EQ(f->FuehreToneMappingBildAus(versionen[i], &d.r.m, &d.g.m, &d.b.m), 0);
    }
    EXPECT_TRUE(drei[0] == drei[1]);
    EXPECT_FALSE(drei[0] == drei[2]);
}

TEST(ToneMapping, SmallerOutputMapsTheCutOutOfTheRegion)
{
    auto f = Neu();
    Block(*f, 0, 0.5, 1.0);
    const Ebene ein = Verlauf(16, 20);
    Ebene aus(8, 10), schnitt(8, 10), erwartet(8, 10);
    // The bounds are inclusive: rows 4 to 11 and columns 6 to 15 give the 8 x 10 samples of the
    // output.
    CBereich_Offset b = Bereich(4, 6, 11, 15);
    b.BereichCopyI2(ein.m, schnitt.m);
    auto direkt = CreateToneMapping();
    direkt->setParameters(1.0, 0.5, 0);
    direkt->init(10, 8, 0x3fff, 1, 0);
    direkt->map(schnitt.daten.data(), erwartet.daten.data());
    EXPECT_EQ(f->FuehreToneMappingKanalAus(20002, &b, const_cast<I2Matrix*>(&ein.m), &aus.m, -1), 0);
    EXPECT_EQ(aus.daten, erwartet.daten);
    // The labels hold last index minus first (11 - 4 = 7, 15 - 6 = 9), then the offset 4, 6.
    EXPECT_EQ(Eintraege(*f->protokoll.schritte), (std::vector<std::string>{"0 Start : 7 9 4 6", "1 Ende : 7 9 4 6"}));
    EXPECT_EQ(f->arbeitsbilder.ebenen[1].pixels, nullptr);
    // A region that does not have the output's size is refused before anything is read.
    CBereich_Offset schmal = Bereich(4, 6, 11, 14);
    // Columns 6 to 14 are only 9 against 10 in the output; the constant 5 would reveal any write.
    Ebene unberuehrt(8, 10, 5);
    EXPECT_EQ(f->FuehreToneMappingKanalAus(20002, &schmal, const_cast<I2Matrix*>(&ein.m), &unberuehrt.m, -1), 8);
    EXPECT_EQ(unberuehrt.daten, Ebene(8, 10, 5).daten);
    EXPECT_FALSE(f->protokoll.innen);
}

} // namespace
