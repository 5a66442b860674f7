// The continuous noise filter and the black-level measurement through the exports on the
// synthetic camera.
#include "core/api/tests/synthcamexports.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>

namespace {

constexpr int32_t kWidth = 1920;

class FilterExports : public SynthCamExports
{
protected:
    void setInt(uint32_t id, int32_t value) { ASSERT_EQ(Vexcam_SetIntParameter(m_camera, id, value), E_OK) << std::hex << id; }
};

TEST_F(FilterExports, ASingleAcquisitionThroughTheNoiseFilterDeliversOneImageOfFiveFrames)
{
    setInt(ParameterIdImageCaptureExposureTimeUsec, 1000);
    setInt(ParameterIdImageProcessingOutputFormat, 2);
    setInt(ParameterIdImageProcessingContNoiseFilterLevel, 2);
    setInt(ParameterIdImageProcessingContNoiseFilterQuality, 7);
    setInt(ParameterIdImageProcessingContNoiseFilterCtrlMode, 0);
    int32_t scan = 0;
    ASSERT_EQ(Vexcam_GetIntParameter(m_camera, ParameterIdImageModeScan, &scan, 1, 0), E_OK);
    ASSERT_EQ(scan, 1);

    ASSERT_EQ(Vexcam_StartAcquisition(m_camera, 1), E_OK);
    int32_t repetitions = 0;
    EXPECT_EQ(Vexcam_GetIntParameter(m_camera, ParameterIdFrameFeaturesListRepetitions, &repetitions, 1, 0), E_OK);
    EXPECT_EQ(repetitions, 5);
    Vexcam_ImageHandle image = nullptr;
    void* pixels = nullptr;
    ASSERT_EQ(Vexcam_GetImage(m_camera, &image, &pixels, 10000), E_OK);
    int32_t frames = 0;
    EXPECT_EQ(Vexcam_GetIntParameter(image, ParameterIdImageProcessingContNoiseFilterQuality, &frames, 1, 0), E_OK);
    EXPECT_EQ(frames, 5) << "the four frames before it were accumulated";
    EXPECT_EQ(Vexcam_ReleaseImage(image), E_OK);
    Vexcam_ImageHandle second = nullptr;
    EXPECT_NE(Vexcam_GetImage(m_camera, &second, &pixels, 1500), E_OK) << "one image only";
    if (second)
        Vexcam_ReleaseImage(second);
    Vexcam_AbortAcquisition(m_camera);

    EXPECT_EQ(Vexcam_Ioctl(m_camera, 0x400, nullptr, 0, nullptr, nullptr), E_OK);
}

TEST_F(FilterExports, AResultImageMeasuresItsBlackLevelInTheRegionWrittenToIt)
{
    setInt(ParameterIdImageCaptureExposureTimeUsec, 1000);
    setInt(ParameterIdImageProcessingOutputFormat, 2);
    ASSERT_EQ(Vexcam_SetDoubleParameter(m_camera, ParameterIdImageProcessingBlackBalance, 0.2), E_OK);
    ASSERT_EQ(Vexcam_StartAcquisition(m_camera, 0), E_OK);
    Vexcam_ImageHandle image = nullptr;
    void* pixels = nullptr;
    ASSERT_EQ(Vexcam_GetImage(m_camera, &image, &pixels, 10000), E_OK);
    const double roi[4] = {0.25, 0.25, 0.5, 0.5};
    ASSERT_EQ(Vexcam_SetDoubleParameterArray(image, ParameterIdImageProcessingBlackBalanceRoi, roi, 4), E_OK);
    double levels[2] = {-1, -1};
    ASSERT_EQ(Vexcam_GetDoubleParameter(image, ParameterIdImageProcessingBlackBalance, levels, 2, 0), E_OK);
    EXPECT_DOUBLE_EQ(levels[0], 0.2);
    // Columns 480 to 1439 and rows 270 to 809, every channel.
    const auto* rgb = static_cast<const uint8_t*>(pixels);
    uint8_t brightest = 0;
    for (int32_t y = 270; y < 810; ++y)
        for (int32_t x = 480 * 3; x < 1440 * 3; ++x)
            brightest = std::max(brightest, rgb[static_cast<std::size_t>(y) * kWidth * 3 + x]);
    const double g = brightest << 8;
    EXPECT_DOUBLE_EQ(levels[1], (g - g * 0.2 + 65536 * 0.2) / 65536);
    EXPECT_EQ(Vexcam_ReleaseImage(image), E_OK);
    EXPECT_EQ(Vexcam_AbortAcquisition(m_camera), E_OK);
}

} // namespace
