// Light sources added from a spectrum, selected and removed through the exports on the synthetic
// camera, and used by the development.
#include "core/api/tests/synthcamexports.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

namespace {

// Receives the output of ioctl 0x491. The field order fixes the layout: 4 + 4 + 8 + 8 + 3 x 8 = 48
// bytes, the size that add() expects back.
struct AddedRecord
{
    uint32_t id;
    // Keeps the doubles on 8-byte boundaries, with temperature at offset 8.
    uint32_t padding;
    double temperature;
    double tint;
    double gains[3];
};

class IlluminationExports : public SynthCamExports
{
protected:
    int32_t add(AddedRecord* record)
    {
        std::vector<double> pairs;
        // Wavelength and value alternate: 41 pairs from 380 to 780 make 82 doubles, or 656 bytes
        // of input.
        for (int w = 380; w <= 780; w += 10)
            pairs.insert(pairs.end(), {double(w), 70.0 + 30.0 * std::cos((w - 380) / 90.0)});
        // Passed by address: it goes in as the capacity of the record and must read 48 after a
        // success.
        int32_t size = sizeof *record;
        const int32_t result = Vexcam_Ioctl(m_camera, 0x491, pairs.data(),
                                            static_cast<int32_t>(pairs.size() * sizeof(double)), record, &size);
        if (result == E_OK) {
            EXPECT_EQ(size, 48);
        }
        return result;
    }
    int32_t remove(uint32_t id) { return Vexcam_Ioctl(m_camera, 0x492, &id, sizeof id, nullptr, nullptr); }
    int32_t select(int32_t id) { return Vexcam_SetIntParameter(m_camera, ParameterIdImageProcessingIllumination, id); }
};

TEST_F(IlluminationExports, AnAddedLightSourceCanBeSelectedAndRemovedWhenNotSelected)
{
    // Ids 0 and 1 are taken, so id 2 must fail before the add and work after it.
    EXPECT_NE(select(2), E_OK) << "the synthetic camera holds two light sources";
    AddedRecord record{};
    ASSERT_EQ(add(&record), E_OK);
    EXPECT_EQ(record.id, 2u);
    ASSERT_EQ(select(2), E_OK);
    // Id 2 is still selected here, so its removal is refused. Selecting 0 first is what lets the
    // later removal succeed.
    EXPECT_EQ(remove(2), E_ILLUMINATIONS_ILLUMINATION_ACTIVE);
    EXPECT_EQ(remove(7), E_ILLUMINATIONS_REMOVE_NOT_FOUND);
    ASSERT_EQ(select(0), E_OK);
    EXPECT_EQ(remove(2), E_OK);
    EXPECT_NE(select(2), E_OK);
    ASSERT_EQ(add(&record), E_OK);
    EXPECT_EQ(record.id, 3u) << "ids are never reused";
}

TEST_F(IlluminationExports, TheDevelopmentUsesTheSelectedLightSource)
{
    AddedRecord record{};
    ASSERT_EQ(add(&record), E_OK);
    // Selected before the acquisition starts, so both images below must report this id.
    ASSERT_EQ(select(static_cast<int32_t>(record.id)), E_OK);
    ASSERT_EQ(Vexcam_SetIntParameter(m_camera, ParameterIdImageProcessingColorMatrixMode, 1), E_OK);
    ASSERT_EQ(Vexcam_SetIntParameter(m_camera, ParameterIdImageProcessingWhiteBalanceMode, 5), E_OK);
    ASSERT_EQ(Vexcam_SetIntParameter(m_camera, ParameterIdImageProcessingWhiteBalanceUpdateMode, 2), E_OK);
    ASSERT_EQ(Vexcam_SetIntParameter(m_camera, ParameterIdImageCaptureExposureTimeUsec, 1000), E_OK);
    ASSERT_EQ(Vexcam_SetIntParameter(m_camera, ParameterIdImageProcessingOutputFormat, 2), E_OK);
    ASSERT_EQ(Vexcam_StartAcquisition(m_camera, 0), E_OK);
    for (int i = 0; i < 2; ++i) {
        Vexcam_ImageHandle image = nullptr;
        void* pixels = nullptr;
        ASSERT_EQ(Vexcam_GetImage(m_camera, &image, &pixels, 30000), E_OK);
        // -1 is no id, so a read that leaves the variable alone cannot pass the comparison.
        int32_t illumination = -1;
        EXPECT_EQ(Vexcam_GetIntParameter(image, ParameterIdImageProcessingIllumination, &illumination, 1, 0), E_OK);
        EXPECT_EQ(illumination, static_cast<int32_t>(record.id));
        EXPECT_EQ(Vexcam_ReleaseImage(image), E_OK);
    }
    EXPECT_EQ(Vexcam_AbortAcquisition(m_camera), E_OK);
    double gains[3] = {};
    ASSERT_EQ(Vexcam_GetDoubleParameter(m_camera, ParameterIdImageProcessingWhiteBalance, gains, 3, 0), E_OK);
    // The gains the camera reports after the run must equal those the add returned for the
    // spectrum, which ties the white balance to the selected light source.
    for (int k = 0; k < 3; ++k)
        EXPECT_NEAR(gains[k], record.gains[k], 1e-9) << k;
}

} // namespace
