/*
 * Runs the noise filter entry points of the facade on reproducible noise images and compares whole
 * planes pixel by pixel. The expected planes come from running a filter class directly, from a
 * second run through the facade, or from filtering a cut-out. Drei bundles three input and three
 * output planes for one run. Other tests look at state the facade keeps between runs: the square
 * root tables, the step log and the progress monitor.
 */
#include "core/cbereich_offset.h"
#include "core/i2matrix.h"
#include "denoise/cnoisefiltersusan.h"
#include "interpolation/quirminterpolationsinterface1.h"
#include "interpolation/tests/testbilder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

namespace interpolation_rauschen {

std::unique_ptr<QuirmInterpolationsInterface1> Fassade()
{
    return std::unique_ptr<QuirmInterpolationsInterface1>(ErzeugeQuirmInterpolationsInterface1(0x3fff));
}

// Fills the image from a linear congruential generator whose unsigned arithmetic wraps, so the
// same seed gives the same image. The upper 12 bits modulo 400 are added to the base: 3000 yields
// values from 3000 to 3399.
I2Matrix Rauschbild(int rows, int columns, unsigned saat, int basis = 3000)
{
    I2Matrix b;
    Anlegen(b, rows, columns);
    for (int i = 0; i < rows * columns; ++i) {
        saat = saat * 1664525u + 1013904223u;
        b.pixels[i] = static_cast<std::uint16_t>(basis + (saat >> 20) % 400);
    }
    return b;
}

// Checks the dimensions first, since the pixel comparison reads as many values from b as a has.
bool Gleich(const I2Matrix& a, const I2Matrix& b)
{
    return a.rows == b.rows && a.columns == b.columns &&
           std::equal(a.pixels, a.pixels + a.rows * a.columns, b.pixels);
}

// Region bounds are inclusive, hence the -1: a 48 by 48 image gives 0, 0, 47, 47.
CBereich_Offset Ganz(const I2Matrix& b)
{
    CBereich_Offset r;
    r.Set(0, 0, b.columns - 1, b.rows - 1);
    return r;
}

struct Drei {
    I2Matrix ein[3];
    I2Matrix aus[3];
    // Output planes take the input size unless a size is given, as region runs need. Drei(64, 64,
    // 24, 32) has inputs of 64 by 64 and outputs of 24 rows by 32 columns.
    explicit Drei(int rows = 48, int columns = 48, int ausRows = -1, int ausColumns = -1)
    {
        for (int i = 0; i < 3; ++i) {
            ein[i] = Rauschbild(rows, columns, 7 + i, 2000 + 500 * i);
            Anlegen(aus[i], ausRows < 0 ? rows : ausRows, ausColumns < 0 ? columns : ausColumns);
        }
    }
    // Takes the region by value, so a temporary can be passed although the facade wants a pointer.
    int Lauf(QuirmInterpolationsInterface1& f, int version, CBereich_Offset b)
    {
        return f.FuehreRauschfilterAus(version, &b, &ein[0], &ein[1], &ein[2], &aus[0], &aus[1], &aus[2]);
    }
};

// SUSAN run directly with the block's settings.
I2Matrix Susan(QuirmInterpolationsInterface1& f, const I2Matrix& ein, bool bayer)
{
    // Reads the settings from the facade's own block, so the direct run follows whatever values
    // the block holds.
    const ParameterBlock& b = *f.bloecke.Block(6001);
    CNoisefilterSUSAN s;
    s.Init(f.Maximalwert(), b.ints[2], b.doubles[2], b.ints[3]);
    I2Matrix aus;
    Anlegen(aus, ein.rows, ein.columns);
    const CBereich_Offset g = Ganz(ein);
    bayer ? s.FilterBayer(g, ein, aus) : s.Filter(g, ein, aus);
    return aus;
}

TEST(Rauschfilter, VersionsWithoutCaseRunSusan)
{
    auto f = Fassade();
    Drei d;
    ASSERT_EQ(d.Lauf(*f, 6012, Ganz(d.ein[0])), 0);
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(Gleich(d.aus[i], Susan(*f, d.ein[i], false))) << i;
    I2Matrix aus;
    Anlegen(aus, 48, 48);
    CBereich_Offset g = Ganz(d.ein[0]);
    // The expected plane comes from FilterBayer here, while the other two calls are compared with
    // the plain filter.
    EXPECT_EQ(f->FuehreRauschfilterBMAus(-5, &g, &d.ein[0], &aus), 0);
    EXPECT_TRUE(Gleich(aus, Susan(*f, d.ein[0], true)));
    // 6022 has no one-plane case.
    EXPECT_EQ(f->FuehreRauschfilterKanalAus(6022, &g, &d.ein[1], &aus), 0);
    EXPECT_TRUE(Gleich(aus, Susan(*f, d.ein[1], false)));
}

TEST(Rauschfilter, NegativeVersionRunsProcessingDefault)
{
    auto f = Fassade();
    Drei a, b;
    ASSERT_EQ(a.Lauf(*f, -1, Ganz(a.ein[0])), 0);
    // The second int of block 18001 names the version that -1 stands for.
    ASSERT_EQ(b.Lauf(*f, f->bloecke.Block(18001)->ints[1], Ganz(b.ein[0])), 0);
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(Gleich(a.aus[i], b.aus[i]));
    // Without this check the test would also pass if both runs merely copied their input.
    EXPECT_FALSE(Gleich(a.aus[0], a.ein[0]));
}

// Holds only if the filter treats the region's edge like an image edge and takes nothing from the
// pixels around it.
TEST(Rauschfilter, RegionOutputEqualsFilteringTheCutOut)
{
    auto f = Fassade();
    for (int version : {6009, 6016}) {
        Drei d(64, 64, 24, 32);
        CBereich_Offset r;
        // The bounds give 41 - 10 + 1 = 32 columns and 43 - 20 + 1 = 24 rows, matching the output
        // planes.
        r.Set(10, 20, 41, 43);  // columns 10..41, rows 20..43
        ASSERT_EQ(d.Lauf(*f, version, r), 0) << version;
        Drei schnitt(24, 32);
        for (int i = 0; i < 3; ++i)
            r.BereichCopyI2(d.ein[i], schnitt.ein[i]);
        ASSERT_EQ(schnitt.Lauf(*f, version, Ganz(schnitt.ein[0])), 0);
        for (int i = 0; i < 3; ++i)
            EXPECT_TRUE(Gleich(d.aus[i], schnitt.aus[i])) << version << " plane " << i;
    }
}

TEST(Rauschfilter, SquareRootLutsBuiltOnceAndRebuiltForNewMaximum)
{
    auto f = Fassade();
    Drei d;
    ASSERT_EQ(d.Lauf(*f, 6020, Ganz(d.ein[0])), 0);
    const std::uint16_t* tabelle = f->wurzelLuts.WurzelTabelle();
    ASSERT_NE(tabelle, nullptr);
    ASSERT_EQ(d.Lauf(*f, 6020, Ganz(d.ein[0])), 0);
    // The same address after a second run shows that the table was kept.
    EXPECT_EQ(f->wurzelLuts.WurzelTabelle(), tabelle);
    int ints[40] = {};
    double doubles[30] = {};
    // Reads the block first so that its other values are written back unchanged and just the
    // maximum differs.
    f->HoleParameter(1999, ints, doubles);
    ints[0] = 4095;
    f->SetzeParameter(1999, ints, doubles);
    ASSERT_EQ(d.Lauf(*f, 6020, Ganz(d.ein[0])), 0);
    EXPECT_EQ(f->wurzelLuts.Maximum(), 4095);
}

// Red and blue receive exactly the green plane's correction: unchanged where green is.
TEST(Rauschfilter, GreenDifferenceRunCarriesGreensCorrection)
{
    auto f = Fassade();
    Drei d(32, 32, 16, 16);
    // With a flat green input, the green correction at a pixel is simply the output minus 5000.
    for (int i = 0; i < 32 * 32; ++i)
        d.ein[1].pixels[i] = 5000;
    CBereich_Offset r;
    r.Set(8, 8, 23, 23);
    ASSERT_EQ(d.Lauf(*f, 6004, r), 0);
    I2Matrix schnitt;
    Anlegen(schnitt, 16, 16);
    for (int i : {0, 2}) {
        r.BereichCopyI2(d.ein[i], schnitt);
        // The differences are computed as int, so a negative correction compares correctly despite
        // the 16-bit pixels.
        for (int k = 0; k < 16 * 16; ++k)
            ASSERT_EQ(d.aus[i].pixels[k] - schnitt.pixels[k], d.aus[1].pixels[k] - 5000) << i << " at " << k;
    }
}

// Progress callback whose nonzero result asks the run to stop.
int Abbrechen(std::int32_t, std::int32_t)
{
    return 1;
}

TEST(Rauschfilter, CancelEndsWithMonitorIdAndEnde)
{
    auto f = Fassade();
    f->protokoll.monitor.SetzeRueckruf1(&Abbrechen);
    f->protokoll.monitor.interval = 1;
    Drei d;
    EXPECT_EQ(d.Lauf(*f, 6009, Ganz(d.ein[0])), 5);
    const CTimeTable& t = *f->protokoll.schritte;
    ASSERT_GT(t.count, 0);
    // A result of 0 from rfind with start position 0 means that the label begins with "Ende". The
    // log must be closed even when the run is cancelled.
    EXPECT_EQ(std::string(t.labels[t.count - 1]).rfind("Ende", 0), 0u);
    I2Matrix aus;
    Anlegen(aus, 48, 48);
    CBereich_Offset g = Ganz(d.ein[0]);
    EXPECT_EQ(f->FuehreRauschfilterKanalAus(6009, &g, &d.ein[0], &aus), 5);
    EXPECT_FALSE(f->protokoll.innen);
}

TEST(Rauschfilter, WholeImageLogsAndFiltersInPlace)
{
    auto f = Fassade();
    Drei d;
    // Uses the seeds and bases of Drei, so these planes equal d.ein and the in-place result can be
    // compared with d.aus.
    I2Matrix e[3] = {Rauschbild(48, 48, 7, 2000), Rauschbild(48, 48, 8, 2500), Rauschbild(48, 48, 9, 3000)};
    ASSERT_EQ(f->FuehreRauschfilterBildAus(6009, &e[0], &e[1], &e[2]), 0);
    ASSERT_EQ(d.Lauf(*f, 6009, Ganz(d.ein[0])), 0);
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(Gleich(e[i], d.aus[i]));
    ASSERT_EQ(f->FuehreRauschfilterBildAus(6009, &e[0], &e[1], &e[2]), 0);
    const CTimeTable& t = *f->protokoll.schritte;
    // Three runs have been made by now, yet the log holds four entries, because a run that is not
    // nested starts it afresh.
    ASSERT_EQ(t.count, 4);
    EXPECT_STREQ(t.labels[1], "CopyMatrix : 48 48 0 0");
    EXPECT_STREQ(t.labels[3], "RauschFilter 6009 : 48 48 0 0");
    char text[512] = {};
    int laenge = 0;
    EXPECT_EQ(f->HoleRauschfilterBeschreibung(6009, sizeof text, &laenge, text), 0);
    EXPECT_GT(laenge, 0);
}

} // namespace
