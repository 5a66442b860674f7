// A simulated T27 camera through the exports of libVexcam, with the bus installed before
// Vexcam_Init: listed, opened, streamed live and developed, its camera files, closed.
#include "Vexcam.h"
#include "cameras/common/camerafileinfo.h"
#include "common/base/errorcodes.h"
#include "common/base/tests/tempdir.h"
#include "firewirecompanyids.h"
#include "simt27camera.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kWidth = 1360;
constexpr int kHeight = 1024;
constexpr uint16_t kPacket = 4096;
const char* const kGuid = "Lumidor::T27plus::1207-20-0345";

// A compressed full frame behind a type-11 header.
void writeFrame(std::vector<uint8_t>& data, int frame)
{
    const uint16_t words[20] = {0xFFFF, 11, 20, 0, 0x02, uint16_t(frame & 0xFF), uint16_t(frame >> 8), 0, 0,
                                uint16_t((kHeight - 1) & 0xFF), uint16_t((kHeight - 1) >> 8), 0, 0,
                                uint16_t(kWidth & 0xFF), uint16_t(kWidth >> 8), 0xE8, 0x03, 0, 0, 0};
    for (int i = 0; i < 20; ++i) {
        data[size_t(2 * i)] = uint8_t(words[i]);
        data[size_t(2 * i + 1)] = uint8_t(words[i] >> 8);
    }
    for (size_t i = 40; i < data.size(); ++i)
        data[i] = uint8_t(64 + (i % 64));
}

TEST(T27Exports, ListedOpenedAndStreamedLive)
{
    TempDir empty;
    ::setenv("VEXCAM_CAMERAS_DIR", empty.path().c_str(), 1);
    auto bus = SimBus::install();
    auto sim = std::make_unique<SimT27Camera>(bus, SimT27Camera::Model::T27, 0x345, kFireWireCompanyA);
    const uint32_t packets = (40 + kWidth * kHeight + kPacket - 1) / kPacket;
    sim->camera().setSequence({{0, 1, packets, false}}, kPacket);
    sim->camera().frameContent = [](int frame, uint8_t, int, std::vector<uint8_t>& data) { writeFrame(data, frame); };

    ASSERT_EQ(Vexcam_Init(nullptr, nullptr), E_OK);
    char guids[8][128] = {};
    int32_t count = 8;
    ASSERT_EQ(Vexcam_FindCameras(guids, &count, nullptr), E_OK);
    std::vector<std::string> listed(guids, guids + count);
    EXPECT_NE(std::find(listed.begin(), listed.end(), kGuid), listed.end());

    Vexcam_CameraHandle camera = nullptr;
    ASSERT_EQ(Vexcam_OpenCamera(kGuid, &camera), E_OK);
    int32_t files = 0, size = sizeof files;
    ASSERT_EQ(Vexcam_Ioctl(camera, 0x200, nullptr, 0, &files, &size), E_OK);
    EXPECT_EQ(files, 2);
    Vexcam_SIoctlCameraFileInfo info{};
    info.size = sizeof info;
    info.index = 1;
    size = sizeof info;
    ASSERT_EQ(Vexcam_Ioctl(camera, 0x201, nullptr, 0, &info, &size), E_OK);
    EXPECT_STREQ(info.name, "t1394bus_x64.sys");
    EXPECT_EQ(info.kind, 3u);

    ASSERT_EQ(Vexcam_StartAcquisition(camera, 0), E_OK);
    for (int i = 0; i < 20; ++i) {
        Vexcam_ImageHandle image = nullptr;
        void* pixels = nullptr;
        ASSERT_EQ(Vexcam_GetImage(camera, &image, &pixels, 5000), E_OK) << i;
        ASSERT_NE(pixels, nullptr);
        int32_t dimensions[2] = {};
        EXPECT_EQ(Vexcam_GetIntParameter(image, ParameterIdImageModeSize, dimensions, 2, 0), E_OK);
        EXPECT_EQ(dimensions[0], kWidth);
        EXPECT_EQ(dimensions[1], kHeight);
        EXPECT_EQ(Vexcam_ReleaseImage(image), E_OK);
    }
    EXPECT_EQ(Vexcam_AbortAcquisition(camera), E_OK);
    EXPECT_EQ(Vexcam_CloseCamera(camera), E_OK);
    EXPECT_EQ(Vexcam_Exit(), E_OK);
    sim->camera().frameContent = nullptr;
    sim.reset();
    SimBus::uninstall();
    ::unsetenv("VEXCAM_CAMERAS_DIR");
}

} // namespace
