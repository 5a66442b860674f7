/*
 * Takes simulated USB cameras through the exported Vexcam functions, from listing and opening to
 * streaming, a single acquisition and closing. The camera is plugged before init(), and its
 * identifier from the list is what opens it. The same sequence runs for three cameras, and a
 * further test covers the easy interface.
 */
#include "uusbexportsfixture.h"

#include <algorithm>

namespace {

struct ExportCase
{
    const char* name;
    uint16_t productId;
    const char* serial;
    const char* guid;
};

class UUsbExportsTest : public UUsbExportsFixture, public ::testing::WithParamInterface<ExportCase>
{
};

int32_t imageCounter(Vexcam_ImageHandle image)
{
    // If the call fails, the -1 is returned and the caller's check for a growing counter fails as
    // well.
    int32_t counter = -1;
    EXPECT_EQ(Vexcam_GetIntParameter(image, ParameterIdSensorImageCounter, &counter, 1, 0), E_OK);
    return counter;
}

TEST_P(UUsbExportsTest, ListsOpensStreamsAndCloses)
{
    const ExportCase& c = GetParam();
    plug(c.productId, c.serial);
    ASSERT_EQ(init(), E_OK);
    const auto guids = find();
    // The list may hold other cameras too, so the identifier is searched for instead of comparing
    // the whole list.
    ASSERT_NE(std::find(guids.begin(), guids.end(), std::string(c.guid)), guids.end()) << guids.size();

    Vexcam_CameraHandle camera = nullptr;
    ASSERT_EQ(Vexcam_OpenCamera(c.guid, &camera), E_OK);
    int32_t modeSize[2] = {};
    ASSERT_EQ(Vexcam_GetIntParameter(camera, ParameterIdImageModeSize, modeSize, 2, 0), E_OK);
    ASSERT_EQ(Vexcam_StartAcquisition(camera, 0), E_OK);
    // Below any valid counter, so a first image numbered 0 passes.
    int32_t last = -1;
    for (int i = 0; i < 10; ++i) {
        Vexcam_ImageHandle image = nullptr;
        void* pixels = nullptr;
        ASSERT_EQ(Vexcam_GetImage(camera, &image, &pixels, 30000), E_OK) << i;
        int32_t size[2] = {};
        EXPECT_EQ(Vexcam_GetIntParameter(image, ParameterIdImageModeSize, size, 2, 0), E_OK);
        EXPECT_EQ(size[0], modeSize[0]);
        EXPECT_EQ(size[1], modeSize[1]);
        const int32_t counter = imageCounter(image);
        // Only growth is required; gaps from skipped images are accepted.
        EXPECT_GT(counter, last);
        last = counter;
        EXPECT_EQ(Vexcam_ReleaseImage(image), E_OK);
    }
    EXPECT_EQ(Vexcam_AbortAcquisition(camera), E_OK);

    // A single acquisition gives exactly one image.
    ASSERT_EQ(Vexcam_StartAcquisition(camera, 1), E_OK);
    Vexcam_ImageHandle image = nullptr;
    void* pixels = nullptr;
    ASSERT_EQ(Vexcam_GetImage(camera, &image, &pixels, 30000), E_OK);
    EXPECT_EQ(Vexcam_ReleaseImage(image), E_OK);
    // With the one image already fetched, a further request has to run into its 300 ms limit and
    // fail.
    EXPECT_LT(Vexcam_GetImage(camera, &image, &pixels, 300), 0);

    EXPECT_EQ(Vexcam_CloseCamera(camera), E_OK);
    EXPECT_EQ(Vexcam_Exit(), E_OK);
}

// Both Fx3 cases use the same product id, so it is the serial number that leads to a different
// class and model.
INSTANTIATE_TEST_SUITE_P(
    Cameras, UUsbExportsTest,
    ::testing::Values(ExportCase{"Fx3Class0", uint16_t(kUsb30Fx3ProductId), "0300123", "KESTRIX::QUILMA::0300123"},
                      ExportCase{"Fx3Class1", uint16_t(kUsb30Fx3ProductId), "3140001",
                                 "Orvane::Orvel 19 entire::3140001"},
                      ExportCase{"Plain", uint16_t(kUUsbPlainProductId), "P100", "uUSB::Sim uUSB::P100"}),
    [](const auto& info) { return std::string(info.param.name); });

using UUsbEasyExports = UUsbExportsFixture;

TEST_F(UUsbEasyExports, OpensTheUsbCameraRatherThanTheSyntheticOne)
{
    plug(uint16_t(kUsb30Fx3ProductId), "0300123");
    ASSERT_EQ(Vexcam_Easy_OpenCamera(), E_OK);
    Vexcam_CameraHandle other = nullptr;
    // The easy call does not say which camera it took. That this one is reported as already open
    // proves it.
    EXPECT_EQ(Vexcam_OpenCamera("KESTRIX::QUILMA::0300123", &other), E_CAM_MANAGER_CAMERA_ALREADY_OPEN);
    EXPECT_EQ(Vexcam_Easy_CloseCamera(), E_OK);
}

} // namespace
