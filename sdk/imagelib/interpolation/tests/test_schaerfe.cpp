/*
 * Tests the sharpening entry points of the facade, with settings that come from parameter block
 * 11001. SetzeBlock changes one setting, Geschaerft sharpens fresh planes in place, and the
 * results are compared with other runs or with the filter class used directly. Further tests check
 * the monitor's step total, the reuse of lookup tables and the entries in the step log.
 * Default-constructed Ebenen are identical, so they also serve as the unprocessed reference.
 */
#include "core/cbereich_offset.h"
#include "core/i2matrix.h"
#include "denoise/schaerfefilter000.h"
#include "denoise/schaerfefilter001.h"
#include "interpolation/quirminterpolationsinterface1.h"
#include "interpolation/tests/testbilder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

namespace interpolation_schaerfe {

std::unique_ptr<QuirmInterpolationsInterface1> Fassade()
{
    return std::unique_ptr<QuirmInterpolationsInterface1>(ErzeugeQuirmInterpolationsInterface1(0x3fff));
}

I2Matrix Bild(int rows, int columns, unsigned saat)
{
    I2Matrix b;
    Anlegen(b, rows, columns);
    for (int i = 0; i < rows * columns; ++i) {
        saat = saat * 1664525u + 1013904223u;
        // Adds a step of 300 every 8 columns to noise of 0 to 199, which gives the filter edges to
        // work on. Column 17 lies in the third stripe and holds 2600 to 2799.
        b.pixels[i] = static_cast<std::uint16_t>(2000 + ((i % columns) / 8) * 300 + (saat >> 22) % 200);
    }
    return b;
}

struct Ebenen {
    I2Matrix p[3];
    Ebenen() : p{Bild(40, 40, 1), Bild(40, 40, 2), Bild(40, 40, 3)} {}
    bool operator==(const Ebenen& o) const
    {
        // The 1600 pixels are the fixed 40 by 40 size set in the constructor.
        for (int i = 0; i < 3; ++i)
            if (!std::equal(p[i].pixels, p[i].pixels + 1600, o.p[i].pixels))
                return false;
        return true;
    }
};

// Reads the whole block, changes one int and writes it back, so repeated calls add up and the
// other settings stay.
void SetzeBlock(QuirmInterpolationsInterface1& f, int index, int wert)
{
    int ints[40] = {};
    double d[30] = {};
    f.HoleParameter(11001, ints, d);
    ints[index] = wert;
    f.SetzeParameter(11001, ints, d);
}

Ebenen Geschaerft(QuirmInterpolationsInterface1& f, int version)
{
    Ebenen e;
    EXPECT_EQ(f.FuehreSchaerfefilterBildAus(version, &e.p[0], &e.p[1], &e.p[2]), 0);
    return e;
}

TEST(Schaerfefilter, SettingsFromTheBlockAreClamped)
{
    auto a = Fassade();
    auto b = Fassade();
    // Facade a gets values below the range and b the limits they should be raised to: 0 acts as 1
    // in the first setting, -3 as 0 in the third.
    SetzeBlock(*a, 0, 0);
    SetzeBlock(*b, 0, 1);
    SetzeBlock(*a, 2, -3);
    SetzeBlock(*b, 2, 0);
    EXPECT_TRUE(Geschaerft(*a, 11003) == Geschaerft(*b, 11003));
    EXPECT_FALSE(Geschaerft(*a, 11003) == Ebenen());
}

// Values for ints 5 and 6 of block 11001 and the step total expected for them.
struct SchrittFall {
    int s5, s6, schritte;
};

class SchaerfeSchritte : public testing::TestWithParam<SchrittFall> {};

TEST_P(SchaerfeSchritte, Version11005SetsItsStepTotal)
{
    auto f = Fassade();
    SetzeBlock(*f, 5, GetParam().s5);
    SetzeBlock(*f, 6, GetParam().s6);
    Ebenen e;
    Ebenen aus;
    ASSERT_EQ(f->FuehreSchaerfefilterAus(11005, &e.p[0], &e.p[1], &e.p[2], &aus.p[0], &aus.p[1], &aus.p[2]), 0);
    EXPECT_EQ(f->protokoll.monitor.total, GetParam().schritte);
}

// The surcharges do not simply add up: the first setting alone adds 2 and the second 3, but both
// together give 8, not 9. Hence all four combinations are listed.
INSTANTIATE_TEST_SUITE_P(Schaerfe, SchaerfeSchritte,
                         testing::Values(SchrittFall{0, 0, 4}, SchrittFall{1, 0, 6}, SchrittFall{0, 1, 7},
                                         SchrittFall{1, 1, 8}),
                         [](const testing::TestParamInfo<SchrittFall>& i) {
                             return "s5_" + std::to_string(i.param.s5) + "_s6_" + std::to_string(i.param.s6);
                         });

TEST(Schaerfefilter, VersionWithoutCaseSharpensWith001AndDescribesWith000)
{
    auto f = Fassade();
    Ebenen ein, aus;
    ASSERT_EQ(f->FuehreSchaerfefilterAus(11050, &ein.p[0], &ein.p[1], &ein.p[2], &aus.p[0], &aus.p[1], &aus.p[2]), 0);
    Ebenen ein2, direkt;
    SchaerfeFilter001 s;
    SchaerfeParameter p;
    // Copies the leading ints of the block over the struct, which relies on the struct having the
    // same layout as the block.
    std::memcpy(&p, f->bloecke.Block(11001)->ints, sizeof p);
    const int max = f->Maximalwert();
    s.SetzeGwMax(&max);
    s.SetzeParameter(&p);
    ASSERT_EQ(s.Start(&ein2.p[0], &ein2.p[1], &ein2.p[2], &direkt.p[0], &direkt.p[1], &direkt.p[2]), 0);
    EXPECT_TRUE(aus == direkt);
    char a[1024] = {}, b[1024] = {};
    int la = 0, lb = 0;
    f->HoleSchaerfefilterBeschreibung(11050, sizeof a, &la, a);
    // The description comes from filter 000 even though filter 001 did the sharpening.
    SchaerfeFilter000().Beschreibung(sizeof b, &lb, b);
    EXPECT_STREQ(a, b);
    EXPECT_GT(la, 0);
}

TEST(Schaerfefilter, LutsBuiltOnceForUnchangedSettings)
{
    auto f = Fassade();
    Geschaerft(*f, 11013);
    // The tables can be fetched only after a first run has built them. The const is cast away to
    // plant the marks.
    auto* daempfung = const_cast<std::uint16_t*>(f->daempfungsLut.Tabelle());
    auto* wurzel = const_cast<std::uint16_t*>(f->wurzelLuts.WurzelTabelle());
    ASSERT_NE(daempfung, nullptr);
    ASSERT_NE(wurzel, nullptr);
    // Marks that a rebuild would overwrite.
    daempfung[0] = 4321;
    wurzel[0] = 4321;
    // This run works with the altered tables, so its pixels mean nothing and are not compared.
    Geschaerft(*f, 11013);
    EXPECT_EQ(f->daempfungsLut.Tabelle()[0], 4321);
    EXPECT_EQ(f->wurzelLuts.WurzelTabelle()[0], 4321);
}

TEST(Schaerfefilter, NestedWholeImageWritesNoStart)
{
    auto f = Fassade();
    // Simulates a call from inside another operation. Clearing the log first leaves just the
    // entries of this run to count.
    f->protokoll.innen = true;
    f->protokoll.schritte->Clear();
    Ebenen e;
    ASSERT_EQ(f->FuehreSchaerfefilterBildAus(11013, &e.p[0], &e.p[1], &e.p[2]), 0);
    const CTimeTable& t = *f->protokoll.schritte;
    ASSERT_EQ(t.count, 2);
    EXPECT_EQ(t.tags[0], 0);
    EXPECT_STREQ(t.labels[0], "CopyMatrix : 40 40 0 0");
    EXPECT_EQ(t.tags[1], 1);
    EXPECT_STREQ(t.labels[1], "SchaerfeFilter 11013 : 40 40 0 0");
    // The flag was set before the call, so the call itself has reset it.
    EXPECT_FALSE(f->protokoll.innen);
}

TEST(Schaerfefilter, RegionAndOnePlaneForms)
{
    auto f = Fassade();
    Ebenen e;
    Ebenen aus;
    I2Matrix klein[3];
    for (auto& k : klein)
        Anlegen(k, 20, 16);
    CBereich_Offset r;
    // Columns 4 to 19 and rows 10 to 29 make 20 rows by 16 columns. The log text gives rows,
    // columns, top row and left column, hence "20 16 10 4".
    r.Set(4, 10, 19, 29);
    ASSERT_EQ(f->FuehreSchaerfefilterBereichAus(-1, &r, &e.p[0], &e.p[1], &e.p[2], &klein[0], &klein[1], &klein[2]), 0);
    const CTimeTable& t = *f->protokoll.schritte;
    ASSERT_EQ(t.count, 3);
    EXPECT_STREQ(t.labels[0], "Start : 20 16 10 4");
    // Version -1 is logged as the version it resolves to, taken from the third int of block 18001.
    EXPECT_STREQ(t.labels[2], ("SchaerfeFilter " + std::to_string(f->bloecke.Block(18001)->ints[2]) + " : 20 16 10 4").c_str());
    I2Matrix ebene = Bild(40, 40, 9);
    // The same seed reproduces the input, which the in-place call overwrites.
    const I2Matrix vorher = Bild(40, 40, 9);
    ASSERT_EQ(f->FuehreSchaerfefilterKanalBildAus(11014, &ebene), 0);
    EXPECT_FALSE(std::equal(ebene.pixels, ebene.pixels + 1600, vorher.pixels));
    ASSERT_EQ(f->FuehreSchaerfefilterKanalBereichAus(11013, &r, &e.p[1], &klein[1]), 0);
}

} // namespace
