// A simulated T27 camera through the exports of libVexcam, with the bus installed before
// Vexcam_Init: listed, opened, streamed live and developed, single shots and the 4-shot scan,
// its camera files and firmware Ioctls, pulled and plugged back, closed.
#include "Vexcam.h"
#include "cameras/common/camerafileinfo.h"
#include "cameras/common/firmwarerecords.h"
#include "common/base/errorcodes.h"
#include "common/base/tests/tempdir.h"
#include "firewirecompanyids.h"
#include "simt27camera.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <array>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace {

constexpr int kWidth = 1360;
constexpr int kHeight = 1024;
// The last group is the 0x345 given to the simulated camera in SetUp, so the two have to change
// together.
const char* const kGuid = "Lumidor::T27plus::1207-20-0345";

// Collects plug notifications for a waiting test. Its address is handed to Vexcam_Init as the
// context, so it has to outlive the SDK session; the mutex allows the callback to run on another
// thread than the test.
struct Events
{
    std::mutex mutex;
    std::condition_variable changed;
    std::vector<std::pair<std::string, int32_t>> seen;

    static void record(const char guid[128], int32_t event, void* context)
    {
        auto* self = static_cast<Events*>(context);
        std::lock_guard<std::mutex> lock(self->mutex);
        // The GUID is copied into a string, so nothing relies on the callback's buffer after it
        // returns.
        self->seen.emplace_back(guid, event);
        self->changed.notify_all();
    }
    bool waitFor(int32_t event)
    {
        std::unique_lock<std::mutex> lock(mutex);
        // The predicate searches everything seen so far, so an event that came before this call
        // still counts. The wait gives up after ten seconds and returns false.
        return changed.wait_for(lock, std::chrono::seconds(10), [&] {
            return std::any_of(seen.begin(), seen.end(), [&](const auto& e) { return e.first == kGuid && e.second == event; });
        });
    }
};

class T27Exports : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ::setenv("VEXCAM_CAMERAS_DIR", empty.path().c_str(), 1);
        bus = SimBus::install();
        sim = std::make_unique<SimT27Camera>(bus, SimT27Camera::Model::T27, 0x345, kFireWireCompanyA);
        ASSERT_EQ(Vexcam_Init(&Events::record, &events), E_OK);
        char guids[8][128] = {};
        // The count goes in as the number of rows in the array and comes back as the number of
        // cameras listed.
        int32_t count = 8;
        ASSERT_EQ(Vexcam_FindCameras(guids, &count, nullptr), E_OK);
        std::vector<std::string> listed(guids, guids + count);
        ASSERT_NE(std::find(listed.begin(), listed.end(), kGuid), listed.end());
        ASSERT_EQ(Vexcam_OpenCamera(kGuid, &camera), E_OK);
    }
    void TearDown() override
    {
        // The handle is null when SetUp failed before opening the camera or when the SDK has
        // already closed it; closing is skipped then.
        if (camera) {
            EXPECT_EQ(Vexcam_CloseCamera(camera), E_OK);
        }
        // The SDK has to end before the simulated camera and the bus go, since it may still be
        // using both until then.
        EXPECT_EQ(Vexcam_Exit(), E_OK);
        sim.reset();
        SimBus::uninstall();
        ::unsetenv("VEXCAM_CAMERAS_DIR");
    }
    // Takes one result image and returns its size.
    std::array<int32_t, 2> takeImage()
    {
        Vexcam_ImageHandle image = nullptr;
        void* pixels = nullptr;
        std::array<int32_t, 2> size{};
        const int32_t result = Vexcam_GetImage(camera, &image, &pixels, 30000);
        // The fatal ASSERT macros work only in functions returning void, so failure is recorded
        // here and the zero size is returned, which also fails the caller's comparison.
        EXPECT_EQ(result, E_OK);
        if (result != E_OK)
            return size;
        EXPECT_NE(pixels, nullptr);
        EXPECT_EQ(Vexcam_GetIntParameter(image, ParameterIdImageModeSize, size.data(), 2, 0), E_OK);
        EXPECT_EQ(Vexcam_ReleaseImage(image), E_OK);
        return size;
    }
    int32_t firmwareIoctl(uint32_t code, const void* in, int32_t inSize, void* out, int32_t outSize)
    {
        // The size is a by-value parameter, so a length written back by the call is dropped here.
        return Vexcam_Ioctl(camera, code, in, inSize, out, &outSize);
    }

    TempDir empty;
    Events events;
    std::shared_ptr<SimBus> bus;
    std::unique_ptr<SimT27Camera> sim;
    Vexcam_CameraHandle camera = nullptr;
};

TEST_F(T27Exports, LiveImagesAndCameraFiles)
{
    int32_t files = 0, size = sizeof files;
    ASSERT_EQ(Vexcam_Ioctl(camera, 0x200, nullptr, 0, &files, &size), E_OK);
    EXPECT_EQ(files, 2);
    const std::pair<const char*, uint32_t> expected[2] = {{"t27plus.dll", 1}, {"t1394bus_x64.sys", 3}};
    for (int32_t index = 0; index < 2; ++index) {
        Vexcam_SIoctlCameraFileInfo info{};
        info.size = sizeof info;
        info.index = index;
        size = sizeof info;
        ASSERT_EQ(Vexcam_Ioctl(camera, 0x201, nullptr, 0, &info, &size), E_OK);
        EXPECT_STREQ(info.name, expected[index].first);
        EXPECT_EQ(info.kind, expected[index].second);
    }

    // The second argument 0 runs live until the abort; the tests below pass 1 for a single shot.
    ASSERT_EQ(Vexcam_StartAcquisition(camera, 0), E_OK);
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(takeImage(), (std::array<int32_t, 2>{kWidth, kHeight})) << i;
    EXPECT_EQ(Vexcam_AbortAcquisition(camera), E_OK);
}

TEST_F(T27Exports, SingleShotInModeOne)
{
    ASSERT_EQ(Vexcam_SetIntParameter(camera, ParameterIdImageModeIndex, 1), E_OK);
    ASSERT_EQ(Vexcam_StartAcquisition(camera, 1), E_OK);
    EXPECT_EQ(takeImage(), (std::array<int32_t, 2>{kWidth, kHeight}));
    EXPECT_EQ(Vexcam_AbortAcquisition(camera), E_OK);
    // 16-bit frames: transfer width bit 8 of property 0 is set in the shot's row.
    EXPECT_NE(sim->rowWord(0, 0) & 0x100, 0u);
}

TEST_F(T27Exports, FourShotScanGivesOneImageAndParksTheScanner)
{
    ASSERT_EQ(Vexcam_SetIntParameter(camera, ParameterIdImageModeIndex, 6), E_OK);
    ASSERT_EQ(Vexcam_StartAcquisition(camera, 1), E_OK);
    const std::array<int32_t, 2> size = takeImage();
    EXPECT_GT(size[0], 0);
    EXPECT_GT(size[1], 0);
    EXPECT_EQ(Vexcam_AbortAcquisition(camera), E_OK);
    // After the fourth raw frame the scanner goes back to its rest position.
    EXPECT_EQ(sim->lastCommand(0x17), (std::array<uint8_t, 8>{0x17, 0x05, 0, 0, 0xFF, 0, 0xFF, 0}));
    // Four rows, one per scan position, each its own frame id.
    const auto requests = sim->camera().frameRequests();
    // Searches from the newest request backwards for one whose first word is 0; its second word is
    // the number of rows, here four for the four scan positions.
    const auto open = std::find_if(requests.rbegin(), requests.rend(), [](const auto& r) { return r[0] == 0; });
    ASSERT_NE(open, requests.rend());
    EXPECT_EQ((*open)[1], 4);
}

TEST_F(T27Exports, FirmwareIoctlsOutsideServiceMode)
{
    int32_t components = 0;
    ASSERT_EQ(firmwareIoctl(FirmwareIoctlGetStatus, nullptr, 0, &components, sizeof components), E_OK);
    EXPECT_EQ(components, 1);

    // The first two numbers become the text "3.14".
    sim->setVersion(0, {3, 14, 9, 6, 2025});
    FirmwareVersionRequest request{};
    request.size = sizeof request;
    request.component = 0;
    request.location = FirmwareLocationCamera;
    FirmwareVersionReply reply{};
    ASSERT_EQ(firmwareIoctl(FirmwareIoctlGetVersionInfo, &request, sizeof request, &reply, sizeof reply), E_OK);
    EXPECT_STREQ(reply.version, "3.14");
    EXPECT_STREQ(reply.name, "Application");
    int32_t date[4] = {};
    // Four 32-bit integers start 64 bytes into the version field. They are copied out because a
    // char buffer need not be aligned for int32_t.
    std::memcpy(date, reply.version + 64, sizeof date);
    EXPECT_EQ(date[3], 1); // valid

    const std::string firmware = "FIRMWARE\r\n";
    FirmwareImageRequest image{};
    image.size = sizeof image;
    // The image travels as a plain address, so the string has to stay alive until the Ioctl
    // returns.
    image.imageAddress = reinterpret_cast<uintptr_t>(firmware.data());
    image.imageLength = int32_t(firmware.size());
    EXPECT_EQ(firmwareIoctl(FirmwareIoctlUpdate, &image, sizeof image, nullptr, 0), -4504);
}

TEST_F(T27Exports, PulledCameraAnswersGoneUntilPluggedBack)
{
    bus->unplug(sim->shared());
    // The removal is reported asynchronously, so the test waits for event 0 before it expects the
    // old handle to answer -503.
    ASSERT_TRUE(events.waitFor(0));
    EXPECT_EQ(Vexcam_StartAcquisition(camera, 0), -503);
    // A null handle keeps TearDown from closing the camera a second time.
    camera = nullptr; // the SDK closed it
    bus->plug(sim->shared());
    EXPECT_TRUE(events.waitFor(1));
}

// The SDK ends while a camera is pulled and plugged every 100 ms and a loader-mode camera is
// being updated, every time.
TEST(T27ExportsExit, EndsUnderPlugChurnAndARunningUpdate)
{
    TempDir empty;
    ::setenv("VEXCAM_CAMERAS_DIR", empty.path().c_str(), 1);
    for (int round = 0; round < 3; ++round) {
        auto bus = SimBus::install();
        auto churned = std::make_unique<SimT27Camera>(bus, SimT27Camera::Model::T27, 0x345, kFireWireCompanyA);
        // The second camera has its own serial number, so the two are told apart on the bus.
        auto loader = std::make_unique<SimT27Camera>(bus, SimT27Camera::Model::T27, 0x1A2B, kFireWireCompanyA);
        // Set before Vexcam_Init, so the SDK meets this camera in loader mode from its first look
        // at the bus.
        loader->setLoaderMode(true);
        ASSERT_EQ(Vexcam_Init(nullptr, nullptr), E_OK);
        char guids[8][128] = {};
        int32_t count = 8;
        EXPECT_EQ(Vexcam_FindCameras(guids, &count, nullptr), E_OK);

        std::atomic<bool> stop{false};
        std::thread churn([&] {
            // The camera starts out plugged in, so the first step pulls it.
            for (bool present = true; !stop; present = !present) {
                if (present)
                    bus->unplug(churned->shared());
                else
                    bus->plug(churned->shared());
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
            }
        });
        // The wait grows from 350 to 550 and 750 ms, so the exit falls at a different stage of the
        // update in each round.
        std::this_thread::sleep_for(std::chrono::milliseconds(350 + 200 * round));
        // The churn thread is still running during the exit, which is the case under test. A fatal
        // assertion here would return with the thread unjoined and end the whole program, hence
        // EXPECT.
        EXPECT_EQ(Vexcam_Exit(), E_OK) << round;
        stop = true;
        // The thread uses the churned camera and the bus, so it has to end before either is
        // released.
        churn.join();
        churned.reset();
        loader.reset();
        SimBus::uninstall();
    }
    ::unsetenv("VEXCAM_CAMERAS_DIR");
}

} // namespace
