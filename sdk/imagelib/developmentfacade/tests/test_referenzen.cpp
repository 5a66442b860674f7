// Prepared black references (single and interpolated by exposure) and white gains.
#include "aufzeichnendestufen.h"

#include "core/i2matrix.h"

#include <gtest/gtest.h>

namespace developmentfacade_referenzen {

// Holds two flat 4 x 6 references, 100 and 301, whose difference makes the blend weights readable
// from a single sample. The pixel vectors are declared before the matrices because these take
// their data pointers during construction.
class Referenzen : public ::testing::Test
{
protected:
    Aufzeichnung a;
    StufenFassade f{&a};
    std::vector<std::uint16_t> pixelA = std::vector<std::uint16_t>(4 * 6, 100);
    std::vector<std::uint16_t> pixelB = std::vector<std::uint16_t>(4 * 6, 301);
    I2Matrix refA{4, 6, pixelA.data()};
    I2Matrix refB{4, 6, pixelB.data()};
    const int groesse[2] = {4, 6};

    // References 2 and 3 at exposures 10 and 30, maximum 4095, reduction kind 1.
    void ZweiReferenzen()
    {
        // Entry 4 is the exposure. Taking over a reference stores the settings of block 6000 with
        // it, so the block must be set before each call.
        AendereBlock(f, 6000, {{2, 4095}, {4, 10}, {8, 1}});
        f.UebernehmeBildEinstellungen2(&refA, false);
        AendereBlock(f, 6000, {{4, 30}});
        f.UebernehmeBildEinstellungen3(&refB, true);
    }
    std::uint16_t Schwarz()
    {
        I2Matrix s;
        f.HoleSchwarzreferenz(&s);
        // 0xffff stands for a missing reference; no expected value in these tests equals it. Since
        // the images are flat, one sample represents them all.
        return s.pixels ? s.pixels[5] : 0xffff;
    }
};

TEST_F(Referenzen, BlackReferenceFollowsTheExposure)
{
    ZweiReferenzen();
    struct Fall
    {
        int belichtung;
        int wert;
    };
    // Between the two exposures the samples are mixed with weights in 1/256 and rounded. Exposure
    // 25 lies three quarters of the way from 10 to 30, so the weights are 64 and 192: (6400 +
    // 57792 + 128) / 256 gives 251. Outside the span the nearer reference is used unchanged, and
    // there is no extrapolation.
    for (const Fall& fall : {Fall{20, (100 + 301 + 1) / 2}, Fall{25, (64 * 100 + 192 * 301 + 128) / 256},
                             Fall{5, 100}, Fall{40, 301}, Fall{10, 100}, Fall{30, 301}}) {
        AendereBlock(f, 6000, {{4, fall.belichtung}});
        EXPECT_EQ(f.BereiteSchwarzreferenzVor(groesse), 0);
        EXPECT_EQ(Schwarz(), fall.wert) << fall.belichtung;
    }
}

TEST_F(Referenzen, PreparedReferenceIsReusedWhileNothingChanges)
{
    ZweiReferenzen();
    AendereBlock(f, 6000, {{4, 20}});
    f.BereiteSchwarzreferenzVor(groesse);
    I2Matrix s;
    f.HoleSchwarzreferenz(&s);
    // The returned matrix refers to the facade's own buffer, so this write is visible to later
    // readers.
    s.pixels[5] = 7;  // a second preparation would overwrite it
    f.BereiteSchwarzreferenzVor(groesse);
    EXPECT_EQ(Schwarz(), 7);
    // One exposure step is enough to make the prepared reference stale.
    AendereBlock(f, 6000, {{4, 21}});
    f.BereiteSchwarzreferenzVor(groesse);
    EXPECT_NE(Schwarz(), 7);
}

TEST_F(Referenzen, DifferentSizesStayUnprepared)
{
    std::vector<std::uint16_t> klein(2 * 6, 50);
    I2Matrix refKlein{2, 6, klein.data()};
    AendereBlock(f, 6000, {{2, 4095}, {4, 10}, {8, 1}});
    f.UebernehmeBildEinstellungen2(&refB, false);
    AendereBlock(f, 6000, {{4, 30}});
    f.UebernehmeBildEinstellungen3(&refKlein, false);
    AendereBlock(f, 6000, {{4, 20}});
    // Exposure 20 needs both references, and their row counts 4 and 2 differ. The answer is still
    // 0, so only the null pixels reveal that nothing was prepared.
    EXPECT_EQ(f.BereiteSchwarzreferenzVor(groesse), 0);
    I2Matrix s;
    f.HoleSchwarzreferenz(&s);
    EXPECT_EQ(s.pixels, nullptr);
}

TEST_F(Referenzen, BlackReferenceAdaptsToTheCurrentRange)
{
    std::vector<std::uint16_t> pixel(4 * 6, 4001);
    I2Matrix ref{4, 6, pixel.data()};
    // Entry 19 at 1 selects the single reference instead of the interpolated pair.
    AendereBlock(f, 4000, {{19, 1}});
    AendereBlock(f, 6000, {{2, 4095}, {8, 1}});
    f.UebernehmeBildEinstellungen(&ref, false);
    struct Fall
    {
        int maximum, wert;
    };
    // The reference was taken at 4095. For 1023 it is shifted down two bits with rounding, 4003 >>
    // 2 = 1000; for 16383 it is multiplied by 4, giving 16004. Each result starts from the stored
    // reference, so returning to 4095 yields 4001 again.
    for (const Fall& fall : {Fall{1023, (4001 + 2) >> 2}, Fall{16383, 16004}, Fall{4095, 4001}}) {
        AendereBlock(f, 6000, {{2, fall.maximum}});
        f.BereiteSchwarzreferenzVor(groesse);
        EXPECT_EQ(Schwarz(), fall.wert) << fall.maximum;
    }
    pixel.assign(pixel.size(), 4095);
    f.UebernehmeBildEinstellungen(&ref, false);
    AendereBlock(f, 6000, {{2, 4095}});
    f.UebernehmeBildEinstellungen(&ref, false);
    AendereBlock(f, 6000, {{2, 16383}});
    f.BereiteSchwarzreferenzVor(groesse);
    // Scaling up leaves the low bits empty: 4095 * 4 = 16380, not the full 16383.
    EXPECT_EQ(Schwarz(), 16380);
}

TEST_F(Referenzen, ScanKindLeavesTheReferenceUnprepared)
{
    AendereBlock(f, 4000, {{19, 1}});
    const int scan[9] = {4, 0, 0, 0, 0, 0, 1, 0, 0};
    f.SetzeParameter(6001, scan, nullptr);
    // Entry 8 carries the reduction kind that is stored with the reference, here 10. Preparation
    // answers 2 for it, unlike the size mismatch, which answers 0.
    AendereBlock(f, 6000, {{2, 4095}, {8, 10}});
    f.UebernehmeBildEinstellungen(&refA, false);
    EXPECT_EQ(f.BereiteSchwarzreferenzVor(groesse), 2);
    I2Matrix s;
    f.HoleSchwarzreferenz(&s);
    EXPECT_EQ(s.pixels, nullptr);
}

TEST_F(Referenzen, SnapshotReturnsWithTheReference)
{
    AendereBlock(f, 6000, {{2, 1234}, {4, 77}});
    f.UebernehmeBildEinstellungen4(&refA, true);
    AendereBlock(f, 6000, {{2, 99}, {4, 1}});
    I2Matrix r;
    // Fetching a reference has a side effect: the settings stored with it replace the current
    // block 6000, so 99 and 1 are overwritten by 1234 and 77.
    f.HoleReferenzbild4(&r);
    EXPECT_EQ(r.rows, 4);
    EXPECT_NE(r.pixels, refA.pixels);  // the facade's copy
    int b6000[11] = {};
    double d[7] = {};
    f.HoleParameter(6000, b6000, d);
    EXPECT_EQ(b6000[2], 1234);
    EXPECT_EQ(b6000[4], 77);
    EXPECT_EQ(b6000[8], 1);  // reference 4 is stamped as taken unreduced
}

TEST_F(Referenzen, WhiteGainsNeedAUsableReference)
{
    AendereBlock(f, 6000, {{2, 4095}, {8, 1}});
    std::vector<std::uint16_t> weiss(4 * 6, 2000);
    I2Matrix ref{4, 6, weiss.data()};
    f.UebernehmeBildEinstellungen4(&ref, false);
    EXPECT_EQ(f.BereiteWeissreferenzVor(groesse), 0);
    I2Matrix g;
    f.HoleWeissreferenz(&g);
    EXPECT_NE(g.pixels, nullptr);
    EXPECT_TRUE(f.WeissVorbereitet());
    // An odd-sized white reference is refused: nothing is prepared.
    I2Matrix ungerade{5, 4, weiss.data()};
    f.UebernehmeBildEinstellungen4(&ungerade, false);
    // The requested size equals the reference's own, so the refusal comes from the odd row count
    // and not from a mismatch. It also clears the mark left by the successful preparation above.
    const int g5[2] = {5, 4};
    f.BereiteWeissreferenzVor(g5);
    EXPECT_FALSE(f.WeissVorbereitet());
}

TEST_F(Referenzen, AFailedAllocationAnswers6AndLeavesTheMarksClear)
{
    // A geometry no image can hold: every allocation for it fails.
    const int riesig[2] = {1 << 30, 6};
    AendereBlock(f, 6000, {{2, 4095}, {8, 1}});
    AendereBlock(f, 4000, {{19, 1}});
    f.UebernehmeBildEinstellungen(&refA, false);
    ASSERT_EQ(f.BereiteSchwarzreferenzVor(groesse), 0);
    ASSERT_TRUE(f.SchwarzVorbereitet());
    // The failure follows a successful preparation, which shows that the old mark does not survive
    // it.
    EXPECT_EQ(f.BereiteSchwarzreferenzVor(riesig), 6);
    EXPECT_FALSE(f.SchwarzVorbereitet());
    // The next usable geometry prepares again.
    EXPECT_EQ(f.BereiteSchwarzreferenzVor(groesse), 0);
    EXPECT_TRUE(f.SchwarzVorbereitet());
    EXPECT_EQ(Schwarz(), 100);

    ZweiReferenzen();
    // Entry 19 back at 0 and exposure 20 between 10 and 30 lead through the interpolating path,
    // whose allocation must fail the same way as the single one.
    AendereBlock(f, 4000, {{19, 0}});
    AendereBlock(f, 6000, {{4, 20}});
    EXPECT_EQ(f.BereiteSchwarzreferenzVor(riesig), 6);
    EXPECT_FALSE(f.SchwarzVorbereitet());

    std::vector<std::uint16_t> weiss(4 * 6, 2000);
    I2Matrix ref{4, 6, weiss.data()};
    f.UebernehmeBildEinstellungen4(&ref, false);
    // The white gains follow the same rule: 6 and a clear mark first, then a normal preparation
    // once the size is usable.
    EXPECT_EQ(f.BereiteWeissreferenzVor(riesig), 6);
    EXPECT_FALSE(f.WeissVorbereitet());
    EXPECT_EQ(f.BereiteWeissreferenzVor(groesse), 0);
    EXPECT_TRUE(f.WeissVorbereitet());
}

}  // namespace
