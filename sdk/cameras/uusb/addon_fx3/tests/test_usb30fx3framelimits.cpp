#include "usb30fx3framelimits.h"
#include "usb30fx3modeltable.h"

#include <gtest/gtest.h>

namespace {

constexpr Usb30Fx3FrameLimits kCamera{100000000, 0.5, 20.0, 0.1, 500.0};

TEST(Usb30Fx3FrameLimitsTest, FrameRateMaximumCapsOnlyBelowTheCameras)
{
    const Usb30Fx3ModelRecord& model = findUsb30Fx3ModelByName("IMX290M");
    Usb30Fx3FrameLimits limits = kCamera;
    applyUsb30Fx3FrameLimits(model, 1.0, limits);
    EXPECT_EQ(limits.maxFrameRate, 300.0);
    EXPECT_EQ(limits.minFrameRate, 1.0);
    EXPECT_EQ(limits.maxExposureUs, 60000000);
    limits = kCamera;
    limits.maxFrameRate = 200.0;
    limits.minFrameRate = 2.0;
    applyUsb30Fx3FrameLimits(model, 1.0, limits);
    EXPECT_EQ(limits.maxFrameRate, 200.0);
    EXPECT_EQ(limits.minFrameRate, 2.0);
}

TEST(Usb30Fx3FrameLimitsTest, RowsWithoutLimitsKeepTheCameras)
{
    Usb30Fx3FrameLimits limits = kCamera;
    applyUsb30Fx3FrameLimits(findUsb30Fx3ModelByName("TOLVEN"), 1.0, limits);
    EXPECT_EQ(limits.maxFrameRate, 500.0);
    EXPECT_EQ(limits.minFrameRate, 0.1);
    EXPECT_EQ(limits.maxExposureUs, 100000000);
    EXPECT_EQ(limits.minGain, 0.5);
    EXPECT_EQ(limits.maxGain, 20.0);
}

TEST(Usb30Fx3FrameLimitsTest, GainRange)
{
    // The default row: gain 1.0 to 10.0.
    Usb30Fx3FrameLimits limits = kCamera;
    applyUsb30Fx3FrameLimits(kUsb30Fx3DefaultModel, 1.0, limits);
    EXPECT_EQ(limits.minGain, 1.0);
    EXPECT_EQ(limits.maxGain, 10.0);
    Usb30Fx3ModelRecord model = kUsb30Fx3DefaultModel;
    model.minGain = -1.0;
    model.maxGain = 30.0;
    limits = kCamera;
    applyUsb30Fx3FrameLimits(model, 4.0, limits);
    EXPECT_EQ(limits.minGain, 0.25);
    EXPECT_EQ(limits.maxGain, 20.0);
}

} // namespace
