/*
 * Runs the handler's poll thread against a fake USB bus and checks that plugging and pulling one
 * camera gives exactly one event each, the arrival first. The callback appends to a list under a
 * mutex, and the test thread watches the list's length until the event is there or time runs out.
 * The list is read without the lock only after the handler has been destroyed.
 */
#include "cimdevicehandler.h"
#include "fakelibusb.h"
#include "simfx3camera.h"
#include "uusbdeviceids.h"

#include <gtest/gtest.h>

#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

struct Events
{
    std::mutex lock;
    std::vector<std::pair<std::string, int32_t>> seen;
};

void recordEvent(const ConnectedCameraEntry* camera, int32_t, int32_t event, void* userData)
{
    auto* events = static_cast<Events*>(userData);
    std::lock_guard<std::mutex> lock(events->lock);
    events->seen.emplace_back(camera->guid, event);
}

// Cameras plugged in and pulled out while the poll thread runs reach the family's callback.
TEST(CimDevicePollingTest, ArrivalAndRemovalReachTheFamily)
{
    FakeLibUsb::install();
    FakeLibUsb& bus = FakeLibUsb::instance();
    bus.reset();
    // Declared outside the inner block so that it outlives the handler, whose callback holds a
    // pointer to it.
    Events events;
    {
        CimDeviceHandler handler;
        ASSERT_EQ(handler.createDeviceLister(), 0);
        CimDeviceDescription d{int32_t(kUUsbSupportedDeviceIds[0].vendorId),
                               int32_t(kUUsbSupportedDeviceIds[0].productId), "class", "", 1, nullptr};
        int32_t handle = -1;
        ASSERT_EQ(handler.addAddonHandler(d, &handle, 0), 0);
        ASSERT_EQ(handler.setAddonEventCallback(handle, recordEvent, &events), 0);
        ASSERT_EQ(handler.startPolling(), 0);
        // Starting again while polling already runs is accepted and also gives 0.
        EXPECT_EQ(handler.startPolling(), 0);

        FakeLibUsb::DeviceConfig config;
        config.vendorId = uint16_t(d.vendorId);
        config.productId = uint16_t(d.productId);
        config.serialNumber = "42";
        config.product = "CAM";
        const int id = bus.addDevice(config, std::make_shared<SimFx3Camera>());
        auto count = [&] {
            std::lock_guard<std::mutex> lock(events.lock);
            return events.seen.size();
        };
        // Waits at most 1000 times 10 ms, about 10 seconds. The camera may be pulled only after
        // its arrival was seen, otherwise it could come and go between two polls unnoticed.
        for (int i = 0; i < 1000 && count() < 1; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        bus.unplug(id);
        for (int i = 0; i < 1000 && count() < 2; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ASSERT_EQ(events.seen.size(), 2u);
    EXPECT_EQ(events.seen[0], std::make_pair(std::string("class::CAM::42"), 1));
    EXPECT_EQ(events.seen[1], std::make_pair(std::string("class::CAM::42"), 0));
    // Destroying the handler also clears the global instance pointer.
    EXPECT_EQ(CimDeviceHandler::instance(), nullptr);
    bus.reset();
    FakeLibUsb::uninstall();
}

} // namespace
