/*
 * Checks the line noise filter and the distortion correction of the facade on small synthetic
 * planes. Settings go in through the numbered parameter blocks before a stage runs; the tests then
 * look at the return code, the pixels and the step log. The line noise result is compared with a
 * compensator called directly, the distortion result with its own input or with an untouched fill
 * value.
 */
#include "core/i1matrix.h"
#include "core/i2matrix.h"
#include "interpolation/quirminterpolationsinterface1.h"
#include "interpolation/tests/testbilder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace interpolation_einzelstufen {

std::unique_ptr<QuirmInterpolationsInterface1> Fassade()
{
    return std::unique_ptr<QuirmInterpolationsInterface1>(ErzeugeQuirmInterpolationsInterface1(0x3fff));
}

// Gives each row a constant offset, equal for rows 1 and 2, 3 and 4 and so on: row 0 gets 2000,
// rows 1 and 2 get 2005, rows 3 and 4 get 2003. Odd columns lie 9 higher.
void Fuelle(std::uint16_t* p, int rows, int columns)
{
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c)
            p[r * columns + c] = static_cast<std::uint16_t>(2000 + ((r + 1) / 2 * 5) % 7 + (c % 2) * 9);
}

TEST(LNCFilter, LogsAndReturnsTheCompensatorsCode)
{
    auto f = Fassade();
    I2Matrix bild;
    Anlegen(bild, 40, 63);
    Fuelle(bild.pixels, 40, 63);
    int offset = 0;
    // The compensator's -1 reaches the caller unchanged, and the run still writes its closing
    // entry and resets innen.
    EXPECT_EQ(f->LNCFilterI2(23005, &bild, &offset, 14, 1.0), -1);
    const CTimeTable& t = *f->protokoll.schritte;
    ASSERT_EQ(t.count, 2);
    EXPECT_EQ(t.tags[0], 0);
    EXPECT_STREQ(t.labels[0], "Start : 40 63 0 0");
    EXPECT_EQ(t.tags[1], 1);
    EXPECT_STREQ(t.labels[1], "LNCFilter 23005 : 40 63 0 0");
    EXPECT_FALSE(f->protokoll.innen);
}

TEST(LNCFilter, RunsCompensatorWithBlockSettingsInParallelMode)
{
    auto f = Fassade();
    int ints[40] = {};
    double d[30] = {};
    f->HoleParameter(1999, ints, d);
    ints[2] = 3;
    f->SetzeParameter(1999, ints, d);
    I2Matrix bild;
    Anlegen(bild, 40, 64);
    Fuelle(bild.pixels, 40, 64);
    // The filter works in place and also changes the offset, so the copies for the direct run must
    // be taken before the facade call.
    std::vector<unsigned short> direkt(bild.pixels, bild.pixels + 40 * 64);
    int offset = 5, offsetDirekt = 5;
    ASSERT_EQ(f->LNCFilterI2(-1, &bild, &offset, 14, 4.0), 0);
    EXPECT_EQ(f->linienrauschen16.workerCount, 3u);
    EXPECT_EQ(f->linienrauschen16.executionMode, 2u);
    const ParameterBlock& lnc = *f->bloecke.Block(23001);
    LineNoiseCompensator<unsigned short> c;
    // The compensator takes the width before the height, and the caller's 4.0 is scaled by the
    // block's first double, as the facade is expected to do.
    ASSERT_EQ(c.Compensate(direkt.data(), 64, 40, &offsetDirekt, 14, lnc.ints[0], 4.0 * lnc.doubles[0]), 0);
    EXPECT_TRUE(std::equal(direkt.begin(), direkt.end(), bild.pixels));
    EXPECT_EQ(offset, offsetDirekt);
    std::vector<std::uint8_t> bytes(40 * 64, 100);
    I1Matrix acht;
    acht.rows = 40;
    acht.columns = 64;
    acht.pixels = bytes.data();
    int offset8 = 0;
    EXPECT_EQ(f->LNCFilterI1(-1, &acht, &offset8, 8, 4.0), 0);
    // Adding 0.5 before the cast rounds to the nearest integer: a factor of 0.1 would give 3.2 +
    // 0.5, hence 3.
    EXPECT_EQ(offset8, static_cast<int>(0.5 + 8 * 4.0 * lnc.doubles[0]));
}

// Three planes holding either the pattern or the constant 7, by which an output that was not
// written can be recognised.
struct Drei {
    I2Matrix p[3];
    Drei(int rows, int columns, bool fuellen)
    {
        for (auto& e : p) {
            Anlegen(e, rows, columns);
            if (fuellen)
                Fuelle(e.pixels, rows, columns);
            else
                std::fill(e.pixels, e.pixels + rows * columns, 7);
        }
    }
    bool Gleich(const Drei& o) const
    {
        for (int i = 0; i < 3; ++i)
            if (!std::equal(p[i].pixels, p[i].pixels + p[i].rows * p[i].columns, o.p[i].pixels))
                return false;
        return true;
    }
};

// Block 19001 for a distortion-free camera of the given width and height.
void Verzeichnung(QuirmInterpolationsInterface1& f, int breite, int hoehe)
{
    int ints[3] = {1, breite, hoehe};
    // The first nine values form a 3 x 3 camera matrix by rows, with the centre at half the size
    // (24 and 16 for 48 x 32). The remaining zeros mean no distortion.
    double d[20] = {1000, 0, breite / 2.0, 0, 1000, hoehe / 2.0, 0, 0, 1};
    f.SetzeParameter(19001, ints, d);
}

TEST(Verzeichnung, CorrectsOnlyPlanesOfTheInitialisedWidth)
{
    auto f = Fassade();
    Verzeichnung(*f, 48, 32);
    Drei ein(32, 48, true), aus(32, 48, false);
    EXPECT_EQ(f->FuehreVerzeichnungAus(19002, &ein.p[0], &ein.p[1], &ein.p[2], &aus.p[0], &aus.p[1], &aus.p[2]), 0);
    EXPECT_TRUE(aus.Gleich(ein));
    const CTimeTable& t = *f->protokoll.schritte;
    ASSERT_EQ(t.count, 2);
    // The label gives the last column and the last row, 47 and 31, not the size of 48 x 32.
    EXPECT_STREQ(t.labels[0], "Start : 47 31 0 0");
    EXPECT_STREQ(t.labels[1], "Ende : 47 31 0 0");
    // One column less than initialised: the call still answers 0 but leaves the outputs at 7, so
    // the code does not tell whether anything was corrected.
    Drei schmal(32, 47, true), schmalAus(32, 47, false), leer(32, 47, false);
    EXPECT_EQ(f->FuehreVerzeichnungAus(-1, &schmal.p[0], &schmal.p[1], &schmal.p[2], &schmalAus.p[0], &schmalAus.p[1],
                                       &schmalAus.p[2]),
              0);
    EXPECT_TRUE(schmalAus.Gleich(leer));
}

TEST(Verzeichnung, SizesOutsideRangeInitialiseNothing)
{
    auto f = Fassade();
    // A width of 70000 is rejected without an error at this point; the later calls return 0 and
    // the outputs keep their fill value.
    Verzeichnung(*f, 70000, 32);
    Drei ein(32, 48, true), aus(32, 48, false), leer(32, 48, false);
    EXPECT_EQ(f->FuehreVerzeichnungBildAus(-1, &ein.p[0], &ein.p[1], &ein.p[2]), 0);
    EXPECT_EQ(f->FuehreVerzeichnungAus(19003, &ein.p[0], &ein.p[1], &ein.p[2], &aus.p[0], &aus.p[1], &aus.p[2]), 0);
    EXPECT_TRUE(aus.Gleich(leer));
}

} // namespace
