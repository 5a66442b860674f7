#include "Vexcam.h"
#include "common/base/errorcodes.h"
#include "common/base/tests/tempdir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

namespace {

// The synthetic camera through the exports, with no camera modules beside the SDK. Closing waits
// out the camera's five-second abort wait: no fetch follows the SDK's abort at close.
TEST(SynthCamExports, LiveImagesThroughTheExports)
{
    TempDir empty;
    ::setenv("VEXCAM_CAMERAS_DIR", empty.path().c_str(), 1);
    ASSERT_EQ(Vexcam_Init(nullptr, nullptr), E_OK);
    char guids[4][128] = {};
    int32_t count = 4;
    ASSERT_EQ(Vexcam_FindCameras(guids, &count, nullptr), E_OK);
    ASSERT_GE(count, 1);
    EXPECT_STREQ(guids[0], "SynthCam::SynthCam::00000000");

    Vexcam_CameraHandle camera = nullptr;
    ASSERT_EQ(Vexcam_OpenCamera("SynthCam::SynthCam::00000000", &camera), E_OK);
    ASSERT_EQ(Vexcam_SetIntParameter(camera, ParameterIdImageCaptureExposureTimeUsec, 1000), E_OK);
    ASSERT_EQ(Vexcam_StartAcquisition(camera, 0), E_OK);
    for (int i = 0; i < 20; ++i) {
        Vexcam_ImageHandle image = nullptr;
        void* pixels = nullptr;
        ASSERT_EQ(Vexcam_GetImage(camera, &image, &pixels, 30000), E_OK) << i;
        ASSERT_NE(pixels, nullptr);
        int32_t size[2] = {};
        int32_t format = 0;
        EXPECT_EQ(Vexcam_GetIntParameter(image, ParameterIdImageModeSize, size, 2, 0), E_OK);
        EXPECT_EQ(size[0], 1920);
        EXPECT_EQ(size[1], 1080);
        EXPECT_EQ(Vexcam_GetIntParameter(image, ParameterIdImageProcessingOutputFormat, &format, 1, 0), E_OK);
        // Developed into the colour sensor's default layout, RGB24.
        EXPECT_EQ(format, 2);
        EXPECT_EQ(Vexcam_ReleaseImage(image), E_OK);
    }
    // The automatic setup does not start on a camera in live view.
    const int32_t setup = 10;
    EXPECT_EQ(Vexcam_Ioctl(camera, 0x20007, &setup, sizeof setup, nullptr, nullptr), E_BRIGHTFIELD_AUTOSETUP_LIVE);
    EXPECT_EQ(Vexcam_AbortAcquisition(camera), E_OK);
    EXPECT_EQ(Vexcam_CloseCamera(camera), E_OK);
    EXPECT_EQ(Vexcam_Exit(), E_OK);
    ::unsetenv("VEXCAM_CAMERAS_DIR");
}

// Every mode, the multi-shot one too, gives a snapshot of the size it states: the merged shots
// are brought onto the mode's own grid, so its pixel size describes the picture delivered.
TEST(SynthCamExports, EveryModesSnapshotIsTheSizeItStates)
{
    TempDir empty;
    ::setenv("VEXCAM_CAMERAS_DIR", empty.path().c_str(), 1);
    ASSERT_EQ(Vexcam_Init(nullptr, nullptr), E_OK);
    Vexcam_CameraHandle camera = nullptr;
    ASSERT_EQ(Vexcam_OpenCamera("SynthCam::SynthCam::00000000", &camera), E_OK);
    ASSERT_EQ(Vexcam_SetIntParameter(camera, ParameterIdImageCaptureExposureTimeUsec, 1000), E_OK);
    int32_t last = 0;
    ASSERT_EQ(Vexcam_GetIntParameter(camera, ParameterIdImageModeIndex, &last, 1, 2), E_OK);
    bool sawMultiShot = false;
    for (int32_t mode = 0; mode <= last; ++mode) {
        SCOPED_TRACE(mode);
        ASSERT_EQ(Vexcam_SetIntParameter(camera, ParameterIdImageModeVirtualIndex, mode), E_OK);
        int32_t stated[2] = {};
        int32_t shots = 0;
        ASSERT_EQ(Vexcam_GetIntParameter(camera, ParameterIdImageModeSize, stated, 2, 0), E_OK);
        ASSERT_EQ(Vexcam_GetIntParameter(camera, ParameterIdImageModeScan, &shots, 1, 0), E_OK);
        sawMultiShot = sawMultiShot || shots > 1;
        ASSERT_EQ(Vexcam_SetIntParameter(camera, ParameterIdImageModeIndex, mode), E_OK);
        ASSERT_EQ(Vexcam_StartAcquisition(camera, 1), E_OK);
        Vexcam_ImageHandle image = nullptr;
        void* pixels = nullptr;
        ASSERT_EQ(Vexcam_GetImage(camera, &image, &pixels, 60000), E_OK);
        ASSERT_NE(pixels, nullptr);
        int32_t size[2] = {};
        EXPECT_EQ(Vexcam_GetIntParameter(image, ParameterIdImageModeSize, size, 2, 0), E_OK);
        EXPECT_EQ(size[0], stated[0]) << shots << " shots";
        EXPECT_EQ(size[1], stated[1]) << shots << " shots";
        EXPECT_EQ(Vexcam_ReleaseImage(image), E_OK);
        EXPECT_EQ(Vexcam_AbortAcquisition(camera), E_OK);
    }
    EXPECT_TRUE(sawMultiShot) << "the synthetic camera offers no multi-shot mode";
    EXPECT_EQ(Vexcam_CloseCamera(camera), E_OK);
    EXPECT_EQ(Vexcam_Exit(), E_OK);
    ::unsetenv("VEXCAM_CAMERAS_DIR");
}

} // namespace
