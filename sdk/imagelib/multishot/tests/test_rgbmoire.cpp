// Sieve (RGB) anti-moire filters: classification, corrections, geometry, logs, progress.
#include "multishot/rgbmoirefilter002.h"

#include "core/arbeitsspeicher.h"
#include "moiretest.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace multishot_rgbmoire
{

using moiretest::Bild;
using moiretest::Ebenen;

// Maps a version number to its filter class; note that the numbers do not match, as 4006 gives 005
// and 4007 gives 006. Any number not listed, 4008 included, ends at 007.
std::unique_ptr<RGBMoireFilter002> Neu(int version)
{
    switch (version)
    {
    case 4003:
        return std::make_unique<RGBMoireFilter002>();
    case 4004:
        return std::make_unique<RGBMoireFilter003>();
    case 4006:
        return std::make_unique<RGBMoireFilter005>();
    case 4007:
        return std::make_unique<RGBMoireFilter006>();
    default:
        return std::make_unique<RGBMoireFilter007>();
    }
}

// Region over whole planes, with inclusive corners taken from the red plane. Callers keep the
// result in a variable because Start wants its address.
CBereich_Offset Ganz(const Ebenen& e, int phase = 0)
{
    return hftest::Bereich(0, 0, e.r.m.rows - 1, e.r.m.columns - 1, phase);
}

// Fixes the plane order for the tests: red, green, blue input, then red, green, blue output.
int Lauf(RGBMoireFilter000& f, CBereich_Offset& b, Ebenen& ein, Ebenen& aus)
{
    return f.Start(&b, &ein.r.m, &ein.g.m, &ein.b.m, &aus.r.m, &aus.g.m, &aus.b.m);
}

// Exposes the geometry and the classification of a filter.
class Offen : public RGBMoireFilter006
{
public:
    // Sets up the members and the geometry without running a pass, so that single steps can be
    // called afterwards. Only the address of b is stored, so b must outlive the use of the filter.
    // The result 0 means success.
    int Vorbereiten(CBereich_Offset& b, Ebenen& ein, Ebenen& aus)
    {
        bereich = &b;
        // The position in this array is the plane index.
        I2Matrix* const alle[6] = {&ein.r.m, &ein.g.m, &ein.b.m, &aus.r.m, &aus.g.m, &aus.b.m};
        std::copy(alle, alle + 6, ebene);
        return InitGeometrie();
    }
    std::int32_t Zeile0() const { return ersteZeile; }
    std::int32_t Spalte0() const { return ersteSpalte; }
    std::int32_t AusZeile0() const { return ausgabeZeile0; }
    std::int32_t AusSpalte0() const { return ausgabeSpalte0; }
    const std::uint16_t* Zeiger(int ebene) const { return zeile_[ebene]; }
    using RGBMoireFilter000::kRotAus;
    using RGBMoireFilter000::kRotEin;
};

TEST(SiebKlassen, FuzzyCoordinatesAndCombination)
{
    CFuzzySet2 menge;
    // The table is a ramp with a flat middle: 0 up to -400, 128 between -200 and 200, 256 from 400
    // on. Halfway, at 300, it gives 128 + 128 * 100 / 200 = 192.
    menge.Init(200, 400);
    // Mitte points at the entry for deviation 0, so negative indices down to -16384 are valid.
    const std::int32_t* t = menge.Mitte();
    EXPECT_EQ(t[-400], 0);
    EXPECT_EQ(t[-401], 0);
    EXPECT_EQ(t[-300], 64);
    EXPECT_EQ(t[-200], 128);
    EXPECT_EQ(t[199], 128);
    EXPECT_EQ(t[200], 128);
    EXPECT_EQ(t[300], 192);
    EXPECT_EQ(t[400], 256);
    EXPECT_EQ(t[16383], 256);
    EXPECT_EQ(t[-16384], 0);

    CIPPxlKls k;
    // A coordinate on a multiple of 128 belongs to one class with the full weight 128. One in
    // between is split over two neighbouring classes, as 64 is into classes 0 and 1 with 64 each.
    k.Setze(0);
    ASSERT_EQ(k.anzahl, 1);
    EXPECT_EQ(k.codes[0], 0);
    EXPECT_EQ(k.gewichteE[0], 128);
    k.Setze(64);
    ASSERT_EQ(k.anzahl, 2);
    EXPECT_EQ(k.codes[0], 0);
    EXPECT_EQ(k.codes[1], 1);
    EXPECT_EQ(k.gewichteE[0], 64);
    EXPECT_EQ(k.gewichteE[1], 64);
    // Combining shifts the existing codes up by a factor of 4 and adds the new class. 256 is
    // purely class 2, so codes 0 and 1 become 2 and 6, and their weights stay 64 * 128 >> 7 = 64.
    k.Kombiniere(256);
    ASSERT_EQ(k.anzahl, 2);
    EXPECT_EQ(k.codes[0], 2);
    EXPECT_EQ(k.codes[1], 6);
    EXPECT_EQ(k.gewichteE[0], 64);
    EXPECT_EQ(k.gewichteE[1], 64);
    // Two classes twice: the second class goes behind the existing entries.
    k.Setze(64);
    // 192 lies halfway between classes 1 and 2, so the two entries double: first 4 * 0 + 1 and 4 *
    // 1 + 1, then 4 * 0 + 2 and 4 * 1 + 2.
    k.Kombiniere(192);
    ASSERT_EQ(k.anzahl, 4);
    const int codes[] = {1, 5, 2, 6};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(k.codes[i], codes[i]);
}

// Green 5 x 5 around the classified centre, given as the centre's neighbours.
struct Form
{
    const char* name;
    int links, rechts, oben, unten, diagonal; // neighbours; the centre is 1000
    // Expected weights of the two moire kinds, from 0 to 128. In the half-way saddle the centre
    // lies 300 below its horizontal neighbours, midway between the limits 200 and 400, which gives
    // k2 = 64.
    int k1, k2;
};

class SiebForm : public ::testing::TestWithParam<Form>
{
};

TEST_P(SiebForm, MoireKindOfTheShape)
{
    const Form& f = GetParam();
    Ebenen ein(8, 8, 1000, 1000, 1000), aus(8, 8);
    Bild& g = ein.g;
    g(4, 3) = static_cast<std::uint16_t>(f.links);
    g(4, 5) = static_cast<std::uint16_t>(f.rechts);
    g(3, 4) = static_cast<std::uint16_t>(f.oben);
    g(5, 4) = static_cast<std::uint16_t>(f.unten);
    for (int dy : {-1, 1})
        for (int dx : {-1, 1})
            g(4 + dy, 4 + dx) = static_cast<std::uint16_t>(f.diagonal);
    Offen filter;
    CBereich_Offset b = Ganz(ein);
    // Klassifiziere receives a bare pointer to the centre, so the filter must know the row width
    // before it can reach the neighbours above and below.
    ASSERT_EQ(filter.Vorbereiten(b, ein, aus), 0);
    filter.Klassifiziere(&g(4, 4));
    EXPECT_EQ(filter.K2(), f.k2);
    EXPECT_EQ(filter.K1(), f.k1);
}

INSTANTIATE_TEST_SUITE_P(
    Formen, SiebForm,
    ::testing::Values(Form{"Flat", 1000, 1000, 1000, 1000, 1000, 0, 0},
                      Form{"HorizontalLine", 1000, 1000, 500, 500, 500, 0, 0},
                      Form{"SaddleBelowAbove", 1500, 1500, 500, 500, 1000, 0, 128},
                      Form{"SaddleAboveBelow", 500, 500, 1500, 1500, 1000, 0, 128},
                      Form{"SaddleWithBothDiagonalsBelow", 1500, 1500, 500, 500, 7000, 128, 0},
                      Form{"SmallDiagonalExcessStaysLevel", 1500, 1500, 500, 500, 1500, 0, 128},
                      Form{"HalfWaySaddle", 1300, 1300, 500, 500, 1000, 0, 64}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SiebKlassen, FlatGreenIsLevelEverywhere)
{
    Ebenen ein(8, 8, 300, 1000, 700), aus(8, 8);
    Offen filter;
    CBereich_Offset b = Ganz(ein);
    ASSERT_EQ(filter.Vorbereiten(b, ein, aus), 0);
    filter.Klassifiziere(&ein.g(4, 4));
    ASSERT_EQ(filter.Achse().anzahl, 1);
    // Code 5 is 4 * 1 + 1: class 1, level, in both directions of the pair.
    EXPECT_EQ(filter.Achse().codes[0], 5);
    EXPECT_EQ(filter.Diagonale().codes[0], 5);
}

TEST(SiebKlassen, RelativeDeviationLetsOnlyTheAxisDecide)
{
    RGBMoireFilter007 f;
    std::uint16_t p[3] = {1000, 600, 1000};
    // 400 per mille below its neighbours' range: fully "below"; the same on a diagonal stays level.
    EXPECT_EQ(f.Abweichung(p + 1, 1), 666);
    std::uint16_t q[3] = {100, 0, 100};
    // A centre of 0 cannot be divided by and counts as the full 1000.
    EXPECT_EQ(f.Abweichung(q + 1, 1), 1000);
    std::uint16_t r[3] = {100, 300, 100};
    EXPECT_EQ(f.Abweichung(r + 1, 1), -666);
    std::uint16_t s[3] = {100, 30000, 100};
    // A bright centre nears -1000 without passing it: (100 - 30000) * 1000 / 30000 is -996 after
    // cutting.
    EXPECT_EQ(f.Abweichung(s + 1, 1), -996);
    Ebenen ein(8, 8), aus(8, 8);
    CBereich_Offset b = Ganz(ein);
    RGBMoireFilter007 filter;
    ASSERT_EQ(filter.Start(&b, &ein.r.m, &ein.g.m, &ein.b.m, &aus.r.m, &aus.g.m, &aus.b.m), 0);
    // Relative deviations end at 1000 in size, below the inner diagonal limit, so even the
    // extremes stay at the level value 128.
    EXPECT_EQ(filter.DiagonalKlasse(1000), 128);
    EXPECT_EQ(filter.DiagonalKlasse(-1000), 128);
    EXPECT_EQ(filter.AchsenKlasse(400), 256);
    EXPECT_EQ(filter.AchsenKlasse(-400), 0);
    // One below the outer limit: 128 + 128 * 199 / 200 gives 128 + 127 = 255.
    EXPECT_EQ(filter.AchsenKlasse(399), 255);
    std::int32_t prm[8] = {};
    // This variant keeps its limits in entries 4 to 7 of the parameter block, the axis pair first
    // and the diagonal pair after it.
    filter.HoleParameter(prm);
    EXPECT_EQ(prm[4], 200);
    EXPECT_EQ(prm[7], 5000);
}

TEST(SiebKlassen, DeviationsPerVariant)
{
    std::uint16_t p[3] = {100, 30, 61};
    RGBMoireFilter002 v002;
    RGBMoireFilter003 v003;
    // 002 measures from the mean of the neighbours, in whole numbers: (100 + 61) / 2 = 80.
    EXPECT_EQ(v002.Abweichung(p + 1, 1), 80 - 30);
    // 003 measures from the range the neighbours span. A centre below it gives a positive distance
    // to the smaller neighbour, one above it a negative distance to the larger, and one inside it
    // 0.
    EXPECT_EQ(v003.Abweichung(p + 1, 1), 61 - 30);
    std::uint16_t q[3] = {100, 130, 61};
    EXPECT_EQ(v003.Abweichung(q + 1, 1), -30);
    std::uint16_t r[3] = {100, 70, 61};
    EXPECT_EQ(v003.Abweichung(r + 1, 1), 0);
}

TEST(SiebKorrektur, ColourFromGreen)
{
    RGBMoireFilter002 f;
    struct Fall
    {
        std::uint16_t gm, g0, gp, xm, xp;
        int erwartet;
    };
    // Worked for the greens 100, 300, 200 with colours 200 and 100: the relative differences are
    // +1 and -0.5, their mean is 0.25, and 300 + 300 * 0.25 = 375. If one green is 0, its side is
    // dropped and the other counts alone.
    const Fall faelle[] = {
        {0, 0, 0, 10, 20, 15},        // both greens 0: the colours' mean
        {0, 0, 0, 0, 1, 1},           // below 1 gives 1
        {100, 200, 100, 150, 50, 100}, // equal greens: g0 + (x- + x+ - 2 g0) G0 / 2 g0
        {100, 200, 100, 150, 70, 120},
        {100, 300, 200, 200, 100, 375}, // different greens: G0 times the mean ratio
        {0, 300, 200, 200, 100, 150},   // one nonzero green
        {100, 200, 100, 0, 0, 1},
        {100, 16000, 100, 16000, 16000, 16383}, // clipped to the maximum
    };
    for (const Fall& c : faelle)
    {
        const std::uint16_t g[3] = {c.gm, c.g0, c.gp};
        // The middle colour is the value being computed and does not enter the formula, so its 0
        // has no effect.
        const std::uint16_t x[3] = {c.xm, 0, c.xp};
        EXPECT_EQ(f.FarbeAusGruen(g + 1, x + 1, 1, 1), c.erwartet) << c.gm << " " << c.g0 << " " << c.gp;
    }
}

TEST(SiebKorrektur, DoneMarksPerVariant)
{
    // One marked colour site in the middle of 5 x 5 planes; its neighbours start with mark 5.
    struct Fall
    {
        int version, diagonal, kreuz;
    };
    // From mark 5, 4003 overwrites all eight neighbours with 8192, 4004 does so for the direct
    // neighbours and leaves the diagonal ones, and 4006 adds 8192 and so keeps the old mark in the
    // low part: 8197.
    for (const Fall& f : {Fall{4003, 8192, 8192}, Fall{4004, 5, 8192}, Fall{4006, 8197, 8197}})
    {
        Ebenen ein(8, 8, 500, 1000, 700), aus(8, 8);
        auto filter = Neu(f.version);
        CBereich_Offset b = Ganz(ein);
        // A full run comes first, because RotBlauKorrektur is then called on bare pointers and
        // relies on the row width and limits the run has set.
        ASSERT_EQ(Lauf(*filter, b, ein, aus), 0);
        // The filter's output columns are 8; planes of 8 x 8 around (3, 3).
        std::vector<std::uint16_t> m8(64, 5), g8(64, 1000), r8(64, 500), b8(64, 700);
        const int p = 3 * 8 + 3;
        m8[p] = 100;
        filter->RotBlauKorrektur(&g8[p], &b8[p], &r8[p], &m8[p]);
        // With 8 columns, p - 9 and p + 7 are diagonal neighbours, while p - 8 and p + 1 are
        // direct ones.
        EXPECT_EQ(m8[p - 9], f.diagonal) << f.version;
        EXPECT_EQ(m8[p + 7], f.diagonal) << f.version;
        EXPECT_EQ(m8[p - 8], f.kreuz) << f.version;
        EXPECT_EQ(m8[p + 1], f.kreuz) << f.version;
        EXPECT_EQ(m8[p], 100);
        // Flat colours are kept by the green ratio.
        EXPECT_EQ(r8[p - 9], 500);
        EXPECT_EQ(b8[p + 1], 700);
    }
}

class SiebVariante : public ::testing::TestWithParam<int>
{
};

// Constant green has deviation 0 in every direction, so no pixel is marked and no pass may touch
// red or blue, however much these vary.
TEST_P(SiebVariante, FlatGreenLeavesTheImage)
{
    Ebenen ein(40, 48), aus(40, 48);
    for (int i = 0; i < 40 * 48; ++i)
    {
        ein.r.daten[i] = static_cast<std::uint16_t>(300 + i % 97);
        ein.g.daten[i] = 2000;
        ein.b.daten[i] = static_cast<std::uint16_t>(900 + i % 31);
    }
    auto f = Neu(GetParam());
    CBereich_Offset b = Ganz(ein, 1);
    ASSERT_EQ(Lauf(*f, b, ein, aus), 0);
    EXPECT_TRUE(aus == ein);
}

TEST_P(SiebVariante, TinyRegionsGivePlainCopies)
{
    // These regions are too small for the margins of the passes. The run must still succeed and
    // deliver a complete copy instead of leaving the output unwritten.
    for (int groesse : {1, 3, 8})
    {
        Ebenen ein(groesse, groesse), aus(groesse, groesse);
        moiretest::Zonenplatte(ein, 16383);
        auto f = Neu(GetParam());
        CBereich_Offset b = Ganz(ein, 3);
        ASSERT_EQ(Lauf(*f, b, ein, aus), 0);
        EXPECT_TRUE(aus == ein) << groesse;
    }
}

TEST_P(SiebVariante, FullRangeSamplesStayInsideTables)
{
    Ebenen ein(48, 48), aus(48, 48);
    // Samples up to 65535 give deviations far beyond the fuzzy table's index range of -16384 to
    // 16383, so the filter has to limit them before the lookup.
    for (int i = 0; i < 3; ++i)
        hftest::Zufall(ein[i], 7u + i, 65535);
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 48; ++x)
            if ((x + y) % 3 == 0)
                ein.g(y, x) = 0;
    auto f = Neu(GetParam());
    f->SetzeMaxWert(65535);
    CBereich_Offset b = Ganz(ein);
    ASSERT_EQ(Lauf(*f, b, ein, aus), 0);
    // The border that no pass reaches keeps the input.
    EXPECT_EQ(aus.r(0, 5), ein.r(0, 5));
    if (GetParam() == 4006)
    {
        // Corrected colour sites keep within 1..maximum.
        Ebenen klein(48, 48), aus2(48, 48);
        for (int i = 0; i < 3; ++i)
            hftest::Zufall(klein[i], 3u + i, 16383);
        f->SetzeMaxWert(16383);
        ASSERT_EQ(Lauf(*f, b, klein, aus2), 0);
        for (int i = 0; i < 48 * 48; ++i)
        {
            ASSERT_LE(aus2.r.daten[i], 16383);
            ASSERT_LE(aus2.b.daten[i], 16383);
        }
    }
}

TEST_P(SiebVariante, SizesAreCheckedBeforeAnyOutput)
{
    Ebenen ein(40, 40, 100, 200, 300), aus(40, 40, 5, 5, 5);
    Bild klein(40, 39, 5);
    auto f = Neu(GetParam());
    CBereich_Offset b = Ganz(ein);
    // One output plane is a column short, which gives 8. The log then holds a single entry, so the
    // run ended before the copy step was recorded.
    EXPECT_EQ(f->Start(&b, &ein.r.m, &ein.g.m, &ein.b.m, &aus.r.m, &klein.m, &aus.b.m), 8);
    EXPECT_EQ(f->TimeTable()->count, 1);
    Ebenen kurz(30, 40, 5, 5, 5);
    EXPECT_EQ(Lauf(*f, b, ein, kurz), 8);
    EXPECT_EQ(aus.r(10, 10), 5);
    EXPECT_EQ(kurz.r(10, 10), 5);
    // No memory for the mark plane: outputs untouched.
    ArbeitsspeicherFehlschlagAb(1);
    const int ergebnis = Lauf(*f, b, ein, aus);
    // Allocation failures are switched off before the checks, so that nothing later in the process
    // is affected.
    ArbeitsspeicherFehlschlagAb(0);
    EXPECT_EQ(ergebnis, 2);
    EXPECT_EQ(aus.g(10, 10), 5);
}

INSTANTIATE_TEST_SUITE_P(Versionen, SiebVariante, ::testing::Values(4003, 4004, 4006, 4007, 4008),
                         [](const auto& info) { return "V" + std::to_string(info.param); });

TEST(SiebGeometrie, AlignedOriginsAndFirstBlock)
{
    Ebenen ein(20, 20), aus(20, 20);
    CBereich_Offset b = hftest::Bereich(1, 1, 18, 18, 0);
    Offen f;
    ASSERT_EQ(f.Vorbereiten(b, ein, aus), 0);
    // The region starts at the odd position (1, 1), so the origin moves on to the even (2, 2).
    // Output positions count from the region's corner, hence 2 - 1 = 1.
    EXPECT_EQ(f.Zeile0(), 2);
    EXPECT_EQ(f.Spalte0(), 2);
    EXPECT_EQ(f.AusZeile0(), 1);
    EXPECT_EQ(f.AusSpalte0(), 1);
    f.NaechsteIterationZeiger();
    // The first block lies two pixels inside the origin on both sides: 2 + 2 = 4 in the input and
    // 1 + 2 = 3 in the output.
    EXPECT_EQ(f.Zeiger(Offen::kRotEin), &ein.r(4, 4));
    EXPECT_EQ(f.Zeiger(Offen::kRotAus), &aus.r(3, 3));
    f.Freigabe();
}

TEST(SiebGeometrie, MissingFuzzyTableRefusesTheRun)
{
    // The failure is active while the filter is constructed. The constructor has no return value,
    // so the missing table is reported by the next run, as code 2 and before any output is
    // written.
    ArbeitsspeicherFehlschlagAb(1);
    RGBMoireFilter006 f;
    ArbeitsspeicherFehlschlagAb(0);
    Ebenen ein(20, 20, 1, 2, 3), aus(20, 20, 5, 5, 5);
    CBereich_Offset b = Ganz(ein);
    EXPECT_EQ(Lauf(f, b, ein, aus), 2);
    EXPECT_EQ(aus.g(3, 3), 5);
}

// 001 writes evidence into red and blue instead of a corrected image: green is passed through, and
// the old 9s must be replaced by 0. It adds nothing to the log.
TEST(SiebEvidenz, FlatGreenGivesNoEvidence)
{
    Ebenen ein(20, 20, 400, 1000, 600), aus(20, 20, 9, 9, 9);
    RGBMoireFilter001 f;
    CBereich_Offset b = Ganz(ein);
    ASSERT_EQ(Lauf(f, b, ein, aus), 0);
    EXPECT_EQ(aus.g.daten, ein.g.daten);
    for (int i = 0; i < 400; ++i)
    {
        ASSERT_EQ(aus.r.daten[i], 0);
        ASSERT_EQ(aus.b.daten[i], 0);
    }
    EXPECT_EQ(f.TimeTable()->count, 0);
}

// Global because the progress callback is a plain function pointer and cannot carry its own state.
std::vector<int> gemeldet;
std::int32_t Merke(std::int32_t zaehler, std::int32_t, std::int32_t)
{
    gemeldet.push_back(zaehler);
    return 0;
}
// A nonzero return asks the filter to stop; Merke returns 0 to let it go on.
std::int32_t Stopp(std::int32_t, std::int32_t, std::int32_t)
{
    return 1;
}

TEST(SiebProtokoll, Variant006LogsItsProgress)
{
    Ebenen ein(100, 100), aus(100, 100);
    moiretest::Zonenplatte(ein, 16383);
    RGBMoireFilter006 f;
    CBereich_Offset b = Ganz(ein);
    ASSERT_EQ(Lauf(f, b, ein, aus), 0);
    const CTimeTable& log = *f.TimeTable();
    // The first two numbers are the size each pass covers. Margins of 2, 4 and 6 pixels on each
    // side reduce 100 to 96, 92 and 88.
    const char* soll[] = {"Start Antimoire : 0 0 0 0", "erstellen der Bildcopy : 100 100 0 0",
                          "Klassifikation : 96 96 315 3", "Gruenkorrektur : 92 92 10630 3",
                          "Gruenkorrektur : 88 88 17759 3"};
    ASSERT_EQ(log.count, 5);
    for (int i = 0; i < 5; ++i)
    {
        EXPECT_EQ(log.tags[i], i);
        EXPECT_STREQ(log.labels[i], soll[i]);
    }
    // The counter carries on; the remainder restarts from its initial value.
    std::int32_t rest, start, zaehler, gesamt;
    f.HoleFortschrittsStand(&rest, &start, &zaehler, &gesamt);
    EXPECT_EQ(zaehler, 3);
    EXPECT_EQ(f.Fortschrittseinheiten(&b, &ein.r.m), 7);
    for (int periode : {1, 2})
    {
        gemeldet.clear();
        // The counter continues from run to run, so it is set back here; otherwise the second
        // round would not start counting at 1.
        f.SetzeFortschrittsStand(0, 0, 0, 7);
        f.SetzeMeldePeriode(periode);
        f.SetzeFortschrittsFunktion(&Merke);
        ASSERT_EQ(Lauf(f, b, ein, aus), 0);
        // With period 2 just the even counts are reported, and of 1, 2, 3 that leaves 2.
        const std::vector<int> soll = periode == 1 ? std::vector<int>{1, 2, 3} : std::vector<int>{2};
        EXPECT_EQ(gemeldet, soll);
    }
    f.SetzeFortschrittsFunktion(&Stopp);
    try
    {
        Lauf(f, b, ein, aus);
        FAIL() << "no abort";
    }
    catch (std::int32_t code)
    {
        // The abort leaves Start as a thrown 32-bit integer, not as a return value, so callers
        // that stop a run must catch it.
        EXPECT_EQ(code, 3);
    }
    // The object runs again after the abort.
    f.SetzeFortschrittsFunktion(nullptr);
    // With a null callback the run goes through without being asked to stop.
    EXPECT_EQ(Lauf(f, b, ein, aus), 0);
}

TEST(SiebProtokoll, LabelsOfTheOtherVariants)
{
    Ebenen ein(20, 20), aus(20, 20);
    CBereich_Offset b = Ganz(ein);
    const std::vector<std::string> drei = {"Start Antimoire", "erstellen der Bildcopy", "Klassifikation",
                                           "Gruenkorrektur", "Rot-Blau Korrektur"};
    // 4006 corrects green in two passes, first at the green sites and then at the colour sites,
    // and logs them separately.
    const std::vector<std::string> fuenf = {"Start Antimoire", "erstellen der Bildcopy", "Klassifikation",
                                            "Gruenkorrektur Gruenpixel", "Gruenkorrektur Farbpixel",
                                            "Rot-Blau Korrektur"};
    for (int v : {4003, 4004, 4006})
    {
        auto f = Neu(v);
        ASSERT_EQ(Lauf(*f, b, ein, aus), 0);
        const auto& soll = v == 4006 ? fuenf : drei;
        const CTimeTable& log = *f->TimeTable();
        ASSERT_EQ(log.count, static_cast<int>(soll.size()));
        for (int i = 0; i < log.count; ++i)
        {
            // Tags number the entries in order from 0.
            EXPECT_EQ(log.tags[i], i);
            EXPECT_EQ(log.labels[i], soll[static_cast<std::size_t>(i)]);
        }
    }
}

} // namespace
