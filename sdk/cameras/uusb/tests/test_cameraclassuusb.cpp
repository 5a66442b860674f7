#include "cameraclassfixture.h"

#include "cameras/common/cameraevent.h"

#include <cstring>

namespace {

using CameraClassUUsbTest = CameraClassFixture;

TEST_F(CameraClassUUsbTest, OpensWithOneImageModePerCameraMode)
{
    sim->sensorModes = {{0, 0, 64, 32, 0, 12, 16, {0, 0}, 0},
                        {0, 1, 32, 16, 0, 12, 16, {0, 0}, 0},
                        {0, 2, 16, 8, 0, 12, 16, {0, 0}, 0}};
    ASSERT_EQ(create(), 0);
    const ImageModeList& modes = object->imageModes();
    ASSERT_EQ(modes.size(), sim->sensorModes.size());
    for (std::size_t i = 0; i < modes.size(); ++i) {
        const auto* data = static_cast<const CameraClassUUsb::SImageModeCameraData*>(modes[i].cameraData.get());
        EXPECT_EQ(modes[i].id, int32_t(i));
        EXPECT_EQ(data->cameraMode, int32_t(i));
        EXPECT_EQ(data->imageModeId, int32_t(i));
    }
}

TEST_F(CameraClassUUsbTest, DeliversLiveImagesOfTheModeSize)
{
    ASSERT_EQ(create(), 0);
    ASSERT_EQ(setInt(ParameterIdFrameFeaturesListRepetitions, 0), 0);
    ASSERT_EQ(object->startAcquisition(), 0);
    int32_t lastCounter = -1;
    for (int i = 0; i < 5; ++i) {
        InternImage* image = nullptr;
        ASSERT_EQ(object->getImage(&image, 5000), 0);
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(image->width(), object->imageModes()[0].resultWidth.value);
        EXPECT_EQ(image->height(), object->imageModes()[0].resultHeight.value);
        EXPECT_GT(image->metaData().frameCounter.value, lastCounter);
        lastCounter = image->metaData().frameCounter.value;
        EXPECT_EQ(object->releaseImage(image), 0);
    }
    EXPECT_EQ(object->abortAcquisition(0), 0);
    InternImage* image = nullptr;
    EXPECT_EQ(object->getImage(&image, 100), E_UUSBCAM_GET_IMAGE_CANCELED);
    EXPECT_EQ(object->getImage(&image, 100), E_UUSBCAM_GET_IMAGE_TIMEOUT);
}

TEST_F(CameraClassUUsbTest, SingleAcquisitionDeliversOneImage)
{
    ASSERT_EQ(create(), 0);
    ASSERT_EQ(object->startAcquisition(), 0);
    InternImage* image = nullptr;
    ASSERT_EQ(object->getImage(&image, 5000), 0);
    EXPECT_EQ(object->releaseImage(image), 0);
    EXPECT_EQ(object->getImage(&image, 100), E_UUSBCAM_GET_IMAGE_TIMEOUT);
}

} // namespace
