#include "synthcamfixture.h"

using namespace localcamtest;

namespace {

struct CropCase
{
    const char* name;
    QSize size;
    QRect expected;
};

class AspectCrop : public ::testing::TestWithParam<CropCase>
{
};

TEST_P(AspectCrop, CutsToTheStandardAspect)
{
    EXPECT_EQ(MvLumidorDevice::aspectCropRect(GetParam().size, 4), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Sizes, AspectCrop,
                         ::testing::Values(CropCase{"FourThirds", QSize(2560, 1920), QRect(0, 0, 2560, 1920)},
                                           CropCase{"SixteenTenths", QSize(1936, 1216), QRect(0, 0, 1936, 1210)},
                                           CropCase{"Square", QSize(1000, 1000), QRect(0, 0, 1000, 1000)},
                                           CropCase{"NearlySquare", QSize(1002, 1000), QRect(0, 0, 1000, 1000)},
                                           CropCase{"SixteenNinths", QSize(1950, 1080), QRect(12, 0, 1920, 1080)},
                                           CropCase{"ThreeHalves", QSize(3000, 2000), QRect(0, 0, 3000, 2000)},
                                           CropCase{"ThreeHalvesAligned", QSize(3010, 2006), QRect(4, 0, 3000, 2000)}),
                         [](const ::testing::TestParamInfo<CropCase>& info) { return std::string(info.param.name); });

using ResolutionModes = SynthCamDriverTest;

QList<int> indices(const QList<QPair<QString, int>>& types)
{
    QList<int> list;
    for (const auto& type : types)
        list.append(type.second);
    return list;
}

TEST_F(ResolutionModes, ProfileHidesRenamesAndRepurposes)
{
    setSetting(QStringLiteral("LumidorCamera/defaults/SynthCam/ResolutionModes/0/CustomModeName"), QStringLiteral("Full"));
    setSetting(QStringLiteral("LumidorCamera/defaults/SynthCam/ResolutionModes/2/CustomPreferredPurpose"), 6);
    // A scan mode whose purposes lack bit 1 is still offered for snapshots, never for live view.
    setSetting(QStringLiteral("LumidorCamera/defaults/SynthCam/ResolutionModes/7/CustomPreferredPurpose"), 2);
    activate();
    EXPECT_EQ(indices(driver().getResolutionTypes(0, RkPhotoDevice::ModeLive)), (QList<int>{0, 2}));
    EXPECT_EQ(indices(driver().getResolutionTypes(0, RkPhotoDevice::ModeSnapshot)), (QList<int>{0, 7})) << "mode 2 now live and video only";
    const ParamRange modes = driver().getParamRange(0, 19);
    ASSERT_EQ(modes.size(), 3);
    EXPECT_EQ(modes.at(0).first, QStringLiteral("Full"));
    EXPECT_FALSE(modes.at(1).first.isEmpty()) << "the SDK's name without a custom one";
    EXPECT_EQ(modes.at(2).second.toInt(), 7);
}

TEST_F(ResolutionModes, SizesAndCaptureRegions)
{
    script().modeReads[{0, ParameterIdImageModeSize}] = {1936, 1216};
    activate();
    const QList<QPair<QSize, int>> sizes = driver().getResolutionSizes(0, RkPhotoDevice::ModeLive);
    ASSERT_FALSE(sizes.isEmpty());
    const bool regions = Vexcam_HasParameter(handle(), ParameterIdImageCaptureRoi) == 0;
    EXPECT_EQ(sizes.first().first, regions ? QSize(1936, 1210) : QSize(1936, 1216));
    EXPECT_EQ(driver().getModeCaptureRoi(0), regions ? (QList<int>{0, 0, 1936, 1210}) : (QList<int>{0, 0, 1936, 1216}));
    EXPECT_TRUE(driver().getModeCaptureRoi(42).isEmpty());
    EXPECT_EQ(driver().getModeSummingFactor(42), 1.0);
}

TEST_F(ResolutionModes, LiveSizeFollowsRotation)
{
    script().modeReads[{0, ParameterIdImageModeSize}] = {1600, 1200};
    activate();
    EXPECT_EQ(driver().getCameraParam(0, 23).toSize(), QSize(1600, 1200));
    driver().setParamValueDirect(0, 15, -90);
    EXPECT_EQ(driver().getCameraParam(0, 23).toSize(), QSize(1200, 1600));
}

TEST_F(ResolutionModes, PixelTransformMapsOntoTheSensor)
{
    activate();
    const QTransform transform = driver().getPixelTransform(0, 0);
    double pixel[2] = {0.0, 0.0};
    int32_t sensor[2] = {0, 0};
    double modePixel[2] = {0.0, 0.0};
    ASSERT_EQ(Vexcam_GetDoubleParameter(handle(), ParameterIdSensorPixelSizeUm, pixel, 2, 0), 0);
    ASSERT_EQ(Vexcam_GetIntParameter(handle(), ParameterIdSensorSize, sensor, 2, 0), 0);
    ASSERT_EQ(Vexcam_SetIntParameter(handle(), ParameterIdImageModeVirtualIndex, 0), 0);
    ASSERT_EQ(Vexcam_GetDoubleParameter(handle(), ParameterIdImageModePixelSizeMicroMeter, modePixel, 2, 0), 0);
    const double sx = modePixel[0] / pixel[0];
    EXPECT_DOUBLE_EQ(transform.m11(), sx);
    EXPECT_DOUBLE_EQ(transform.dx(), sensor[0] >= 1920 * sx ? (sensor[0] - 1920 * sx) * 0.5 : 0.0);
    EXPECT_TRUE(driver().getPixelTransform(0, 42).isIdentity());
}

struct CompensationCase
{
    const char* name;
    bool autoExp;
    double exposure;
    double gain;
    double liveLimit;    // range end of "Exp_mslive"
    int autoLimitUs;     // exposure limit of automatic exposure
    double expectedExposure;
    double expectedGain;
};

class ModeCompensation : public SynthCamDriverTest, public ::testing::WithParamInterface<CompensationCase>
{
};

// From the 2 x 2 summing mode 0 to the 1 x 1 mode 1: four times the exposure is wanted.
TEST_P(ModeCompensation, KeepsTheBrightness)
{
    const CompensationCase& c = GetParam();
    script().modeReads[{0, ParameterIdImageModeSumming}] = {2, 2};
    activate();
    ASSERT_DOUBLE_EQ(driver().getModeSummingFactor(0), 4.0);
    driver().paramMaxValue(0, 9) = c.liveLimit;
    ASSERT_TRUE(driver().setCameraParam(0, 8, c.exposure).isOk());
    ASSERT_TRUE(driver().setCameraParam(0, 24, c.gain).isOk());
    ASSERT_EQ(Vexcam_SetIntParameter(handle(), ParameterIdExposureControlExposureLimits, c.autoLimitUs), 0);
    driver().setParamValueDirect(0, 10, c.autoExp);
    ASSERT_TRUE(driver().setCameraParam(0, 19, 1).isOk());
    EXPECT_NEAR(driver().getCameraParam(0, 8).toDouble(), c.expectedExposure, 1e-3);
    EXPECT_NEAR(driver().getCameraParam(0, 24).toDouble(), c.expectedGain, 1e-6);
    EXPECT_EQ(sdkInt(ParameterIdImageModeIndex), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ModeCompensation,
    ::testing::Values(CompensationCase{"WithinLimit", false, 10.0, 1.0, 500.0, 150000, 40.0, 1.0},
                      CompensationCase{"GainTakesTheRest", false, 10.0, 1.0, 20.0, 150000, 20.0, 2.0},
                      CompensationCase{"AutoExposureTradesGain", true, 5.0, 3.0, 500.0, 50000, 50.0, 1.2}),
    [](const ::testing::TestParamInfo<CompensationCase>& info) { return std::string(info.param.name); });

} // namespace
