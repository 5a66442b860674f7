#include "core/i1matrix.h"
#include "core/i2matrix.h"
#include "interpolation/quirminterpolationsinterface1.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

std::unique_ptr<QuirmInterpolationsInterface1> Fassade()
{
    return std::unique_ptr<QuirmInterpolationsInterface1>(ErzeugeQuirmInterpolationsInterface1(0x3fff));
}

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
    bild.Create(40, 63);
    Fuelle(bild.pixels, 40, 63);
    int offset = 0;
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
    bild.Create(40, 64);
    Fuelle(bild.pixels, 40, 64);
    std::vector<unsigned short> direkt(bild.pixels, bild.pixels + 40 * 64);
    int offset = 5, offsetDirekt = 5;
    ASSERT_EQ(f->LNCFilterI2(-1, &bild, &offset, 14, 4.0), 0);
    EXPECT_EQ(f->linienrauschen16.workerCount, 3u);
    EXPECT_EQ(f->linienrauschen16.executionMode, 2u);
    const ParameterBlock& lnc = *f->bloecke.Block(23001);
    LineNoiseCompensator<unsigned short> c;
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
    EXPECT_EQ(offset8, static_cast<int>(0.5 + 8 * 4.0 * lnc.doubles[0]));
}

} // namespace
