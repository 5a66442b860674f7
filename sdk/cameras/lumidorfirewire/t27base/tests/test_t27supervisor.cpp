// The FireWire camera-class library on a simulated bus: classes, identification, listing,
// camera objects and plug events, through its entry table.
#include "firewirecompanyids.h"
#include "firewireplugevents.h"
#include "simt27camera.h"
#include "t27supervisor.h"

#include "cameras/common/abstractcamera.h"
#include "common/base/vexcamlogger.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace {

class T27Supervisor : public ::testing::Test
{
protected:
    void SetUp() override
    {
        bus = SimBus::install();
        t27 = std::make_unique<SimT27Camera>(bus, SimT27Camera::Model::T27, 0x345, kFireWireCompanyA);
        r27 = std::make_unique<SimT27Camera>(bus, SimT27Camera::Model::R27, 0x346, kFireWireCompanyA);
        ASSERT_EQ(table.initCameraClassLibrary(nullptr), 0);
    }
    void TearDown() override
    {
        EXPECT_EQ(table.exitCameraClassLibrary(), 0);
        t27.reset();
        r27.reset();
        SimBus::uninstall();
    }
    std::vector<std::string> list(int32_t index, int32_t* result = nullptr)
    {
        ConnectedCameraList cameras;
        const int32_t r = table.listConnectedCameras(index, &cameras);
        if (result)
            *result = r;
        else
            EXPECT_EQ(r, 0);
        std::vector<std::string> names;
        for (const ConnectedCameraEntry& c : cameras)
            names.emplace_back(c.guid);
        return names;
    }
    const CameraClassTable& table = t27CameraClassTable();
    std::shared_ptr<SimBus> bus;
    std::unique_ptr<SimT27Camera> t27;
    std::unique_ptr<SimT27Camera> r27;
};

TEST_F(T27Supervisor, ClassesAndIdentifiedCameras)
{
    EXPECT_EQ(table.getNumCameraClasses(), 2);
    EXPECT_STREQ(table.getCameraClassName(0), "camera class R27");
    EXPECT_STREQ(table.getCameraClassName(1), "camera class T27");
    EXPECT_EQ(table.getCameraClassName(2), nullptr);
    EXPECT_EQ(list(1), std::vector<std::string>{"Lumidor::T27plus::1207-20-0345"});
    EXPECT_EQ(list(0), std::vector<std::string>{"Lumidor::Keldacool::1207-25-0345"}); // code B 0x19 is part 3
    int32_t result = 0;
    list(2, &result);
    EXPECT_EQ(result, -120702);
    EXPECT_EQ(table.setEventCallback(2, nullptr, nullptr), -120702);
}

TEST_F(T27Supervisor, IdentificationRefusals)
{
    const struct
    {
        const char* name;
        std::vector<uint8_t> identification;
        uint8_t directions[5];
        int32_t expected;
    } cases[] = {
        {"no 4 x 4 grid", SimT27Camera::identification(0x43, 0x14, 12, 7, 345), {1, 0, 0, 0, 1}, -120708},
        {"serial part 1 above 53", SimT27Camera::identification(0x43, 0x14, 54, 7, 345), {1, 0, 1, 0, 1}, -120711},
        {"serial number above 9999", SimT27Camera::identification(0x43, 0x14, 12, 7, 10000), {1, 0, 1, 0, 1},
         -120711},
        {"unknown codes", SimT27Camera::identification(0x44, 0x14, 12, 7, 345), {1, 0, 1, 0, 1}, -120708},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        t27->setIdentification(c.identification);
        t27->setScanCalibration(SimT27Camera::scanCalibration(c.directions));
        int32_t result = 0;
        EXPECT_TRUE(list(1, &result).empty());
        EXPECT_EQ(result, c.expected);
    }
    // The Tarnscan needs the 3 x 3 grid only.
    t27->setIdentification(SimT27Camera::identification(0x46, 0x15, 12, 7, 345));
    const uint8_t only3x3[5] = {0, 2, 0, 0, 0};
    t27->setScanCalibration(SimT27Camera::scanCalibration(only3x3));
    EXPECT_EQ(list(1), std::vector<std::string>{"Lumidor::Tarnscan::1207-21-0345"});
}

TEST_F(T27Supervisor, AFailedIdentificationNamesTheCameraOnce)
{
    const std::string path =
        (std::filesystem::temp_directory_path() / ("t27errors." + std::to_string(::getpid()) + ".log")).string();
    VexcamLogger logger;
    logger.open(VexcamLogger::ErrorChannel, path.c_str());
    ASSERT_EQ(table.exitCameraClassLibrary(), 0);
    ASSERT_EQ(table.initCameraClassLibrary(&logger), 0);
    t27->setIdentification(SimT27Camera::identification(0x44, 0x14, 12, 7, 345));
    for (int listing = 0; listing < 3; ++listing) {
        int32_t result = 0;
        EXPECT_TRUE(list(1, &result).empty());
        EXPECT_EQ(result, -120708);
    }
    ASSERT_EQ(table.exitCameraClassLibrary(), 0);
    ASSERT_EQ(table.initCameraClassLibrary(nullptr), 0);
    logger.closeAll();
    std::ifstream in(path);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::filesystem::remove(path);

    char guid[32];
    std::snprintf(guid, sizeof guid, "%016llx", static_cast<unsigned long long>(t27->nodeId()));
    const std::string line = std::string("camera class T27: identification of the FireWire camera ") + guid + " failed";
    const auto first = text.find(line);
    ASSERT_NE(first, std::string::npos) << text;
    EXPECT_EQ(text.find(line, first + 1), std::string::npos) << text;
    EXPECT_NE(text.find("-120708", first), std::string::npos) << text;
    EXPECT_NE(text.find("does not match", first), std::string::npos) << text;
}

TEST_F(T27Supervisor, CameraObjectsForListedCameras)
{
    ASSERT_EQ(list(1).size(), 1u);
    AbstractCamera* camera = table.createCameraClassInstance("Lumidor::T27plus::1207-20-0345", 7);
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(camera->creationContext(), 7u);
    EXPECT_EQ(camera->init(), 0);
    EXPECT_EQ(camera->release(), 0);
    EXPECT_EQ(table.createCameraClassInstance("Lumidor::T27plus::1207-20-0999", 7), nullptr);
}

struct Events
{
    std::vector<std::pair<std::string, int32_t>> seen;
    static void record(const ConnectedCameraEntry* camera, int32_t, int32_t event, void* context)
    {
        static_cast<Events*>(context)->seen.emplace_back(camera->guid, event);
    }
};

TEST_F(T27Supervisor, PlugEventsNameTheCamera)
{
    Events events;
    ASSERT_EQ(table.setEventCallback(1, &Events::record, &events), 0);
    ASSERT_EQ(list(1).size(), 1u);
    char text[128] = {};
    int32_t index = -1;
    ClassDeviceEventCallback callback = nullptr;
    void* user = nullptr;
    ASSERT_EQ(callPlugHandlers(FireWirePlugRemoved, t27->nodeId(), text, &index, &callback, &user), 0);
    EXPECT_STREQ(text, "Lumidor::T27plus::1207-20-0345");
    EXPECT_EQ(index, 1);
    EXPECT_EQ(user, &events);
    EXPECT_NE(callPlugHandlers(FireWirePlugRemoved, t27->nodeId(), text, &index, &callback, &user), 0);
    ASSERT_EQ(callPlugHandlers(FireWirePlugArrived, t27->nodeId(), text, &index, &callback, &user), 0);
    EXPECT_STREQ(text, "Lumidor::T27plus::1207-20-0345");
    // An update moves the camera to the loader list and back.
    ASSERT_EQ(callPlugHandlers(FireWirePlugEnteredLoader, t27->nodeId(), text, &index, &callback, &user), 0);
    EXPECT_EQ(table.createCameraClassInstance("Lumidor::T27plus::1207-20-0345", 1), nullptr);
    ASSERT_EQ(callPlugHandlers(FireWirePlugUpdateFinished, t27->nodeId(), text, &index, &callback, &user), 0);
    AbstractCamera* camera = table.createCameraClassInstance("Lumidor::T27plus::1207-20-0345", 1);
    ASSERT_NE(camera, nullptr);
    camera->release();
    EXPECT_EQ(callPlugHandlers(9, t27->nodeId(), text, &index, &callback, &user), -120715);
}

} // namespace
