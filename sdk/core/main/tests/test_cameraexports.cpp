#include "Vexcam.h"

#include "common/base/errorcodes.h"
#include "common/parameterif/parameterid.h"
#include "core/main/tests/modulefolder.h"
#include "core/main/tests/modules/fakecam.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace {

// The fake module as the SDK loaded it, and the device events the application received.
class CameraExports : public testing::Test
{
protected:
    struct DeviceEvent
    {
        std::string guid;
        int32_t event;
        void* userData;
        std::thread::id thread;
    };

    void SetUp() override { m_fakecamPath = m_folder.add(FAKECAM_MODULE_PATH, "fakecam.so"); }
    void TearDown() override
    {
        Vexcam_Exit();
        if (m_fakecam)
            dlclose(m_fakecam);
    }

    // Init with the fake's cameras of class 0 set before the first scan.
    int32_t init(const std::vector<const char*>& cameras)
    {
        // The module is loaded by the SDK; keep it loaded here to set its cameras first.
        m_fakecam = dlopen(m_fakecamPath.c_str(), RTLD_NOW | RTLD_LOCAL);
        EXPECT_NE(m_fakecam, nullptr) << dlerror();
        setCameras(0, cameras);
        return Vexcam_Init(&CameraExports::onDeviceEvent, this);
    }

    template <typename Function>
    Function control(const char* name)
    {
        return reinterpret_cast<Function>(dlsym(m_fakecam, name));
    }
    void setCameras(int32_t classIndex, const std::vector<const char*>& cameras)
    {
        control<FakecamSetCameras>("fakecamSetCameras")(classIndex, cameras.data(),
                                                         static_cast<int32_t>(cameras.size()));
    }
    void sendEvent(int32_t classIndex, const char* guid, int32_t event)
    {
        control<FakecamSendEvent>("fakecamSendEvent")(classIndex, guid, event);
    }

    std::vector<std::string> find(const char* mask, int32_t room = 8, int32_t* result = nullptr)
    {
        std::vector<char> buffer(static_cast<std::size_t>(room) * 128 + 1, 0);
        int32_t count = room;
        const int32_t code = Vexcam_FindCameras(reinterpret_cast<char(*)[128]>(buffer.data()), &count, mask);
        if (result)
            *result = code;
        std::vector<std::string> guids;
        for (int32_t i = 0; i < count; ++i)
            guids.emplace_back(buffer.data() + i * 128);
        return guids;
    }

    static void onDeviceEvent(const char guid[128], int32_t event, void* userData)
    {
        auto* self = static_cast<CameraExports*>(userData);
        std::lock_guard<std::mutex> lock(self->m_eventMutex);
        self->m_events.push_back({guid, event, userData, std::this_thread::get_id()});
    }

    std::vector<DeviceEvent> events()
    {
        std::lock_guard<std::mutex> lock(m_eventMutex);
        return m_events;
    }

    ModuleFolder m_folder;
    std::string m_fakecamPath;
    void* m_fakecam = nullptr;
    std::mutex m_eventMutex;
    std::vector<DeviceEvent> m_events;
};

using Guids = std::vector<std::string>;

TEST_F(CameraExports, FindListsThroughMasksAndRoom)
{
    ASSERT_EQ(init({"FakeCam::M1::1", "FakeCam::M2::2", "FakeCam::M2::3"}), E_OK);
    EXPECT_EQ(find(nullptr), (Guids{"FakeCam::M1::1", "FakeCam::M2::2", "FakeCam::M2::3"}));
    EXPECT_EQ(find("::M2"), (Guids{"FakeCam::M2::2", "FakeCam::M2::3"}));
    EXPECT_EQ(find("FakeCam"), find(""));
    EXPECT_TRUE(find("FakeCamB").empty());
    EXPECT_EQ(find(nullptr, 2).size(), 2u);

    int32_t result = -1;
    EXPECT_TRUE(find(nullptr, 0, &result).empty());
    EXPECT_EQ(result, E_OK);

    // A long mask is cut to 127 characters: its class part no longer names a class.
    const std::string longMask = "FakeCam::M1::" + std::string(187, '1');
    EXPECT_TRUE(find(longMask.c_str()).empty());
}

TEST_F(CameraExports, FindWritesOneLeaveLinePerIdentifier)
{
    TempDir logs;
    const std::string log = logs.file("api.log");
    ASSERT_EQ(Vexcam_SetStringParameter(nullptr, ParameterIdGlobalSettingsApiLoggerFileName, log.c_str()), E_OK);
    ASSERT_EQ(init({"FakeCam::M1::1", "FakeCam::M2::2"}), E_OK);
    find(nullptr);
    Vexcam_SetStringParameter(nullptr, ParameterIdGlobalSettingsApiLoggerFileName, nullptr);
    const std::string text = readFile(log);
    EXPECT_NE(text.find("Leave Vexcam_FindCameras(numGuids: 2), result = 0"), std::string::npos) << text;
    EXPECT_NE(text.find("Leave Vexcam_FindCameras(0: FakeCam::M1::1), result = 0"), std::string::npos);
    EXPECT_NE(text.find("Leave Vexcam_FindCameras(1: FakeCam::M2::2), result = 0"), std::string::npos);
}

TEST_F(CameraExports, ArrivalAndRemovalReachTheApplicationOnTheClassThread)
{
    ASSERT_EQ(init({"FakeCam::M1::1"}), E_OK);
    EXPECT_TRUE(events().empty()); // the first scan reports nothing

    setCameras(1, {"FakeCamB::M9::9"});
    sendEvent(1, "FakeCamB::M9::9", 1);
    auto seen = events();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].guid, "FakeCamB::M9::9");
    EXPECT_EQ(seen[0].event, 1);
    EXPECT_EQ(seen[0].userData, this);
    EXPECT_NE(seen[0].thread, std::this_thread::get_id());
    EXPECT_EQ(find(nullptr), (Guids{"FakeCam::M1::1", "FakeCamB::M9::9"}));

    // An arrival the rescan does not confirm is not passed on.
    sendEvent(1, "FakeCamB::M9::10", 1);
    EXPECT_EQ(events().size(), 1u);

    setCameras(0, {});
    sendEvent(0, "FakeCam::M1::1", 0);
    seen = events();
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[1].guid, "FakeCam::M1::1");
    EXPECT_EQ(seen[1].event, 0);
    EXPECT_EQ(find(nullptr), (Guids{"FakeCamB::M9::9"}));
}

TEST_F(CameraExports, ExitShutsTheModuleDownAndInitLoadsAnew)
{
    ASSERT_EQ(init({"FakeCam::M1::1"}), E_OK);
    const auto exits = control<FakecamCount>("fakecamExits");
    EXPECT_EQ(exits(), 0);
    EXPECT_EQ(Vexcam_Exit(), E_OK);
    EXPECT_EQ(exits(), 1);
    int32_t result = 0;
    find(nullptr, 8, &result);
    EXPECT_EQ(result, E_VEXCAM_INIT_NOT_CALLED);

    // Only this test keeps the module loaded; the SDK's own reference is gone.
    dlclose(m_fakecam);
    m_fakecam = nullptr;
    void* still = dlopen(m_fakecamPath.c_str(), RTLD_NOW | RTLD_NOLOAD);
    EXPECT_EQ(still, nullptr);
    if (still)
        dlclose(still);

    ASSERT_EQ(init({"FakeCam::M5::5"}), E_OK);
    EXPECT_EQ(find(nullptr), (Guids{"FakeCam::M5::5"}));
}

TEST(CameraExportsWithoutFolder, BuiltInClassesOnly)
{
    TempDir empty;
    ::setenv("VEXCAM_CAMERAS_DIR", (empty.path() / "missing").c_str(), 1);
    EXPECT_EQ(Vexcam_Init(nullptr, nullptr), E_OK);
    int32_t count = 4;
    char guids[4][128];
    EXPECT_EQ(Vexcam_FindCameras(guids, &count, nullptr), E_OK);
    EXPECT_EQ(count, 0);
    Vexcam_Exit();
    ::unsetenv("VEXCAM_CAMERAS_DIR");
}

} // namespace

namespace {

TEST(CameraExportsIoctl, ServiceModeCodeWithoutHandle)
{
    EXPECT_EQ(Vexcam_Ioctl(nullptr, 0x3C91D0E6, nullptr, 0, nullptr, nullptr), E_VEXCAM_INIT_NOT_CALLED);
    TempDir empty;
    ::setenv("VEXCAM_CAMERAS_DIR", empty.path().c_str(), 1);
    ASSERT_EQ(Vexcam_Init(nullptr, nullptr), E_OK);
    EXPECT_EQ(Vexcam_Ioctl(nullptr, 0x3C91D0E6, nullptr, 0, nullptr, nullptr), E_OK);
    EXPECT_EQ(Vexcam_Ioctl(nullptr, 0x100, nullptr, 0, nullptr, nullptr), E_CAM_NANAGER_INVALID_IOCTL);
    EXPECT_EQ(Vexcam_Ioctl(reinterpret_cast<void*>(0x1000), 0x100, nullptr, 0, nullptr, nullptr),
              E_VEXCAM_CAMERA_NOT_FOUND);
    Vexcam_Exit();
    ::unsetenv("VEXCAM_CAMERAS_DIR");
}

} // namespace
