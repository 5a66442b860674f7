// A T27 camera found in boot-loader mode: left out of the listing, kept in the loader list and
// brought into application mode with the embedded firmware on an updater thread, then reported.
#include "firewirecompanyids.h"
#include "simt27camera.h"
#include "t27supervisor.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

struct Arrivals
{
    std::mutex mutex;
    std::vector<std::string> seen;
    static void record(const ConnectedCameraEntry* camera, int32_t, int32_t event, void* context)
    {
        auto* self = static_cast<Arrivals*>(context);
        std::lock_guard<std::mutex> lock(self->mutex);
        if (event == 1)
            self->seen.emplace_back(camera->guid);
    }
    bool waitFor(const std::string& guid)
    {
        for (int i = 0; i < 300; ++i) {
            {
                std::lock_guard<std::mutex> lock(mutex);
                if (std::find(seen.begin(), seen.end(), guid) != seen.end())
                    return true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return false;
    }
};

TEST(T27Loader, LoaderModeCameraIsUpdatedAndReported)
{
    auto bus = SimBus::install();
    auto sim = std::make_unique<SimT27Camera>(bus, SimT27Camera::Model::T27, 0x1A2B, kFireWireCompanyA);
    sim->setLoaderMode(true);
    const CameraClassTable& table = t27CameraClassTable();
    ASSERT_EQ(table.initCameraClassLibrary(nullptr), 0);
    Arrivals arrivals;
    ASSERT_EQ(table.setEventCallback(1, &Arrivals::record, &arrivals), 0);

    ConnectedCameraList listed;
    ASSERT_EQ(table.listConnectedCameras(1, &listed), 0);
    EXPECT_TRUE(listed.empty());
    T27CamInfo* info = T27BaseSv::instance().classInfo(1);
    {
        std::lock_guard<std::recursive_mutex> lock(info->loaderMutex);
        ASSERT_EQ(info->loader.size(), 1u);
        EXPECT_STREQ(info->loader.front().guidText, "Lumidor::Txxx in loader mode::@@@@-@@-9a2b");
    }
    // A second listing while the update runs starts no second updater.
    table.listConnectedCameras(1, &listed);
    EXPECT_LE(T27BaseSv::instance().updaterCount(), 1);

    EXPECT_TRUE(arrivals.waitFor("Lumidor::T27plus::1207-20-0345"));
    EXPECT_FALSE(sim->loaderMode());
    EXPECT_FALSE(sim->flashed().empty());
    ASSERT_EQ(table.listConnectedCameras(1, &listed), 0);
    ASSERT_EQ(listed.size(), 1u);
    EXPECT_STREQ(listed[0].guid, "Lumidor::T27plus::1207-20-0345");
    EXPECT_EQ(table.exitCameraClassLibrary(), 0);
    sim.reset();
    SimBus::uninstall();
}

// The library's exit asks a running updater to stop: it ends while the updater waits for a
// camera that never comes back, long before the 40 s wait for the firmware runs out.
TEST(T27Loader, ExitStopsAnUpdaterWaitingForTheFirmware)
{
    auto bus = SimBus::install();
    auto sim = std::make_unique<SimT27Camera>(bus, SimT27Camera::Model::T27, 0x1A2B, kFireWireCompanyA);
    sim->setLoaderMode(true);
    sim->setNeverReturns(true);
    const CameraClassTable& table = t27CameraClassTable();
    ASSERT_EQ(table.initCameraClassLibrary(nullptr), 0);
    ConnectedCameraList listed;
    ASSERT_EQ(table.listConnectedCameras(1, &listed), 0);
    auto sentFirmwareStart = [&] {
        const auto log = sim->commands();
        return std::any_of(log.begin(), log.end(), [](const std::array<uint8_t, 4>& c) { return c[0] == 0xFA; });
    };
    for (int i = 0; i < 600 && !sentFirmwareStart(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    ASSERT_TRUE(sentFirmwareStart());
    ASSERT_EQ(T27BaseSv::instance().updaterCount(), 1);

    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(table.exitCameraClassLibrary(), 0);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(20));
    EXPECT_EQ(T27BaseSv::instance().updaterCount(), 0);
    sim.reset();
    SimBus::uninstall();
}

} // namespace
