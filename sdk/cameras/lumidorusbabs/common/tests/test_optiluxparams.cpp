// The parameter cache of a USB 2.0 camera.
#include "usb_api_base.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

using Resolution = OptiluxParams::UsbResolution;

// Applies once successfully, so only later changes count.
template <typename T>
void applied(OptiluxParams::UsbParam<T>& param)
{
    param.lockAndGet();
    param.release(true);
}

TEST(OptiluxParams, NewSettingsNeedApplyingWithTheirSupportStates)
{
    OptiluxParams params;
    EXPECT_EQ(params.exposureTime.getSupport(), 1u);
    EXPECT_EQ(params.pixelType.getSupport(), 1u);
    EXPECT_EQ(params.gain.getSupport(), 1u);
    EXPECT_EQ(params.resolution.getSupport(), 1u);
    EXPECT_EQ(params.triggerInputMode.getSupport(), 0u);
    EXPECT_EQ(params.triggerOutputMode.getSupport(), 0u);
    EXPECT_EQ(params.exposureTime.lockAndGet(), 0ul);
    params.exposureTime.release(false);
    EXPECT_TRUE(params.exposureTime.needsApply());
    EXPECT_TRUE(params.resolution.needsApply());
}

TEST(OptiluxParams, TheSameValueTwiceNeedsNoApplyAfterASuccessfulRelease)
{
    OptiluxParams params;
    EXPECT_TRUE(params.exposureTime.set(5000));
    applied(params.exposureTime);
    EXPECT_FALSE(params.exposureTime.set(5000));
    EXPECT_FALSE(params.exposureTime.needsApply());
    EXPECT_TRUE(params.exposureTime.set(6000));
    // A failed apply keeps it marked.
    EXPECT_EQ(params.exposureTime.lockAndGet(), 6000ul);
    params.exposureTime.release(false);
    EXPECT_TRUE(params.exposureTime.needsApply());
}

TEST(OptiluxParams, UnsupportedNeverNeedsApplying)
{
    OptiluxParams params;
    params.triggerOutputMode.setSupport(OptiluxParams::NotSupported);
    EXPECT_FALSE(params.triggerOutputMode.needsApply());
    params.triggerOutputMode.markPending();
    EXPECT_FALSE(params.triggerOutputMode.set(static_cast<Vexcam_ETriggerOutputMode>(3)));
    EXPECT_FALSE(params.triggerOutputMode.needsApply());
}

TEST(OptiluxParams, NotANumberGainAlwaysCountsAsChanged)
{
    OptiluxParams params;
    const double nan = std::numeric_limits<double>::quiet_NaN();
    params.gain.set(nan);
    applied(params.gain);
    EXPECT_TRUE(params.gain.set(nan));
    applied(params.gain);
    EXPECT_TRUE(params.gain.set(1.5));
    applied(params.gain);
    EXPECT_FALSE(params.gain.set(1.5));
}

struct ResolutionCase
{
    const char* name;
    Resolution stored;
    Resolution next;
    bool changed;
};

class ResolutionCompare : public testing::TestWithParam<ResolutionCase> {};

TEST_P(ResolutionCompare, CountsAsChanged)
{
    OptiluxParams params;
    params.resolution.set(GetParam().stored);
    applied(params.resolution);
    EXPECT_EQ(params.resolution.set(GetParam().next), GetParam().changed);
}

INSTANTIATE_TEST_SUITE_P(
    Fields, ResolutionCompare,
    testing::Values(
        ResolutionCase{"Equal", {{1, 2, 3, 4, 5}}, {{1, 2, 3, 4, 5}}, false},
        ResolutionCase{"FirstDiffers", {{1, 2, 3, 4, 5}}, {{0, 2, 3, 4, 5}}, true},
        ResolutionCase{"FifthDiffers", {{1, 2, 3, 4, 5}}, {{1, 2, 3, 4, 6}}, true},
        ResolutionCase{"StoredFourthZero", {{1, 2, 3, 0, 5}}, {{1, 2, 3, 0, 5}}, true},
        ResolutionCase{"StoredFifthZero", {{1, 2, 3, 4, 0}}, {{1, 2, 3, 4, 0}}, true}),
    [](const testing::TestParamInfo<ResolutionCase>& info) { return std::string(info.param.name); });

TEST(OptiluxParams, MarkAllPendingMakesAllSixNeedApplying)
{
    OptiluxParams params;
    params.triggerInputMode.setSupport(OptiluxParams::Supported);
    params.triggerOutputMode.setSupport(OptiluxParams::Supported);
    applied(params.exposureTime);
    applied(params.pixelType);
    applied(params.gain);
    applied(params.resolution);
    applied(params.triggerInputMode);
    applied(params.triggerOutputMode);
    EXPECT_FALSE(params.gain.needsApply());
    params.markAllPending();
    EXPECT_TRUE(params.exposureTime.needsApply());
    EXPECT_TRUE(params.pixelType.needsApply());
    EXPECT_TRUE(params.gain.needsApply());
    EXPECT_TRUE(params.resolution.needsApply());
    EXPECT_TRUE(params.triggerInputMode.needsApply());
    EXPECT_TRUE(params.triggerOutputMode.needsApply());
}

} // namespace
