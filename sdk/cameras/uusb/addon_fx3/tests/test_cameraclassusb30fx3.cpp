#include "cameraclassfixture.h"
#include "cameraclassusb30fx3.h"
#include "cameras/common/scanner/scanner.h"
#include "defecttable.h"
#include "memorystatus.h"
#include "usb30fx3modeltable.h"

#include <cstring>

namespace {

class CameraClassUsb30Fx3Test : public CameraClassFixture
{
protected:
    void TearDown() override
    {
        setPhysicalMemoryMBForTesting(0);
        CameraClassFixture::TearDown();
    }
    int32_t createModel(const std::string& model, const std::string& serial)
    {
        return createAs<CameraClassUsb30Fx3>("KESTRIX::" + model + "::" + serial, serial);
    }
    CameraClassUsb30Fx3* fx3() { return static_cast<CameraClassUsb30Fx3*>(object); }
    struct ModeFacts
    {
        int32_t cameraMode;
        int32_t acquisitionMode;
    };
    std::vector<ModeFacts> facts()
    {
        std::vector<ModeFacts> out;
        for (const SImageModeParameter& mode : object->imageModes()) {
            const auto* data = static_cast<const CameraClassUUsb::SImageModeCameraData*>(mode.cameraData.get());
            out.push_back({data->cameraMode, mode.preferredAcqMode.value});
            EXPECT_EQ(data->imageModeId, mode.id);
        }
        return out;
    }
};

TEST_F(CameraClassUsb30Fx3Test, OneCameraModeGivesTwoAcquisitionModes)
{
    ASSERT_EQ(createModel("UNLISTED", "999001"), 0);
    EXPECT_EQ(&fx3()->model(), &kUsb30Fx3DefaultModel);
    const auto f = facts();
    ASSERT_EQ(f.size(), 2u);
    EXPECT_EQ(f[0].cameraMode, 0);
    EXPECT_EQ(f[0].acquisitionMode, 1);
    EXPECT_EQ(f[1].cameraMode, 0);
    EXPECT_EQ(f[1].acquisitionMode, 2);
}

TEST_F(CameraClassUsb30Fx3Test, ThreeCameraModesGiveSixModesInIdOrder)
{
    sim->sensorModes = {{0, 0, 64, 32, 0, 12, 16, {0, 0}, 0},
                        {0, 1, 32, 16, 0, 12, 16, {0, 0}, 0},
                        {0, 2, 16, 8, 0, 12, 16, {0, 0}, 0}};
    ASSERT_EQ(createModel("UNLISTED", "999001"), 0);
    const auto f = facts();
    const int32_t cameraModes[] = {0, 1, 0, 1, 2, 2};
    const int32_t acquisitionModes[] = {1, 2, 2, 1, 2, 1};
    ASSERT_EQ(f.size(), 6u);
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(object->imageModes()[i].id, i);
        EXPECT_EQ(f[i].cameraMode, cameraModes[i]) << i;
        EXPECT_EQ(f[i].acquisitionMode, acquisitionModes[i]) << i;
    }
}

TEST_F(CameraClassUsb30Fx3Test, QuilmaGetsItsDerivedModes)
{
    ASSERT_EQ(createModel("QUILMA", "0300123"), 0);
    const ImageModeList& modes = object->imageModes();
    ASSERT_EQ(modes.size(), 4u);
    for (int i = 2; i < 4; ++i) {
        EXPECT_EQ(modes[i].resultWidth.value, 2560);
        EXPECT_EQ(modes[i].resultHeight.value, 1440);
        EXPECT_EQ(modes[i].baseModeId.value, i - 2);
    }
    EXPECT_EQ(object->getScanner(), nullptr);
}

TEST_F(CameraClassUsb30Fx3Test, OnlyMultiShotModelsGetAScanner)
{
    sim->properties[1] = std::vector<uint8_t>(48, 0);
    uint32_t present = 1;
    std::memcpy(sim->properties[1].data(), &present, 4);
    sim->dataBlocks[1024] = std::vector<uint8_t>(512, 0);
    ASSERT_EQ(createModel("KORVEST", "0600001"), 0);
    ASSERT_NE(object->getScanner(), nullptr);
    object->release();
    object = nullptr;
    bus.reset();
    ASSERT_EQ(createModel("TREVANO", "0500001"), 0);
    EXPECT_EQ(object->getScanner(), nullptr);
}

TEST_F(CameraClassUsb30Fx3Test, WarnsOfShortMemoryAndSlowPorts)
{
    setPhysicalMemoryMBForTesting(3000);
    ASSERT_EQ(createModel("MOSKA", "0400001"), E_ABSTRACT_CAMERA_OPEN_WARN);
    EXPECT_EQ(object->openCameraWarning(), 4);
    object->release();
    object = nullptr;
    bus.reset();
    setPhysicalMemoryMBForTesting(6000);
    speed = LIBUSB_SPEED_HIGH;
    ASSERT_EQ(createModel("MOSKA", "0400001"), E_ABSTRACT_CAMERA_OPEN_WARN);
    EXPECT_EQ(object->openCameraWarning(), 2);
}

TEST_F(CameraClassUsb30Fx3Test, StoresTheUsbIds)
{
    ASSERT_EQ(createModel("QUILMA", "0300123"), 0);
    const uint32_t ids[2] = {0x1234, 0x5678};
    EXPECT_EQ(object->ioctl(0x301, ids, 4, nullptr, nullptr), E_USB30FX3_IOCTL_USB_IDS_BUFFERS);
    ASSERT_EQ(object->ioctl(0x301, ids, 8, nullptr, nullptr), 0);
    uint32_t back[2] = {};
    int32_t size = 8;
    ASSERT_EQ(object->ioctl(0x301, nullptr, 0, back, &size), 0);
    EXPECT_EQ(back[0], 0x1234u);
    EXPECT_EQ(back[1], 0x5678u);
}

TEST_F(CameraClassUsb30Fx3Test, DeliversLiveImages)
{
    ASSERT_EQ(createModel("QUILMA", "0300123"), 0);
    ASSERT_EQ(setInt(ParameterIdFrameFeaturesListRepetitions, 0), 0);
    ASSERT_EQ(object->startAcquisition(), 0);
    for (int i = 0; i < 3; ++i) {
        InternImage* image = nullptr;
        ASSERT_EQ(object->getImage(&image, 5000), 0);
        EXPECT_EQ(image->width(), object->imageModes()[0].resultWidth.value);
        // The row's per-binning value of an unbinned mode (factor map B: 1 -> 2.0).
        EXPECT_EQ(image->metaData().sharpnessFactor.valid, 1);
        EXPECT_DOUBLE_EQ(image->metaData().sharpnessFactor.value, 2.0);
        EXPECT_EQ(object->releaseImage(image), 0);
    }
    EXPECT_EQ(object->abortAcquisition(0), 0);
}

TEST_F(CameraClassUsb30Fx3Test, DefectsLoadedThroughTheIoctlAreRepaired)
{
    CBlemishPixel2 list(10);
    list.Zeilenanzahl = 32;
    list.Spaltenanzahl = 64;
    list.points.Add(2, 3);
    list.pointCount = 1;
    sim->dataBlocks[0x300] = defectTableBytes(list);
    sim->registers[3] = {12, true};
    sim->registers[4] = {1, true}; // monochrome
    ASSERT_EQ(createModel("GANDRIX", "0120001"), 0);
    std::vector<uint8_t> block(sim->dataBlocks[0x300].size());
    int32_t size = int32_t(block.size());
    ASSERT_EQ(object->ioctl(0x488, nullptr, 0, block.data(), &size), 0);
    EXPECT_EQ(block, sim->dataBlocks[0x300]);

    // Mode 2 is the first derived mode: defect correction and 2 x 2 summing.
    ASSERT_EQ(object->imageModes()[2].modeKind.value, 3);
    ASSERT_EQ(setInt(ParameterIdImageModeIndex, 2), 0);
    ASSERT_EQ(object->startAcquisition(), 0);
    InternImage* image = nullptr;
    ASSERT_EQ(object->getImage(&image, 5000), 0);
    EXPECT_EQ(image->metaData().defectsCorrected.value, 1);
    EXPECT_EQ(image->metaData().defectsCorrected.valid, 1);
    object->releaseImage(image);
}

} // namespace
