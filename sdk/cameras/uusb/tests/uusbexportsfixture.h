#pragma once

#include "Vexcam.h"
#include "common/base/errorcodes.h"
#include "common/base/tests/tempdir.h"
#include "fakelibusb.h"
#include "simfx3camera.h"
#include "usb30fx3vendorids.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// The SDK through its exports with simulated USB cameras on the fake bus and no camera modules.
class UUsbExportsFixture : public ::testing::Test
{
public:
    struct DeviceEvent
    {
        std::string guid;
        int32_t event;
    };

protected:
    void SetUp() override
    {
        ::setenv("VEXCAM_CAMERAS_DIR", m_empty.path().c_str(), 1);
        FakeLibUsb::install();
        bus.reset();
    }
    void TearDown() override
    {
        Vexcam_Exit();
        bus.reset();
        FakeLibUsb::uninstall();
        ::unsetenv("VEXCAM_CAMERAS_DIR");
    }
    // A monochrome 12-bit camera.
    int plug(uint16_t productId, const std::string& serial, const std::string& product = "Sim uUSB")
    {
        auto sim = std::make_shared<SimFx3Camera>();
        sim->registers[3] = {12, true};
        sim->registers[4] = {1, true};
        FakeLibUsb::DeviceConfig config;
        config.vendorId = uint16_t(kUsb30Fx3VendorA);
        config.productId = productId;
        config.serialNumber = serial;
        config.product = product;
        sims.push_back(sim);
        return bus.addDevice(config, sim);
    }
    int32_t init() { return Vexcam_Init(&UUsbExportsFixture::onDeviceEvent, this); }
    std::vector<std::string> find()
    {
        char guids[8][128] = {};
        int32_t count = 8;
        EXPECT_EQ(Vexcam_FindCameras(guids, &count, nullptr), E_OK);
        return std::vector<std::string>(guids, guids + count);
    }
    static void onDeviceEvent(const char guid[128], int32_t event, void* userData)
    {
        auto* self = static_cast<UUsbExportsFixture*>(userData);
        std::lock_guard<std::mutex> lock(self->m_eventLock);
        self->m_events.push_back({guid, event});
    }
    std::vector<DeviceEvent> events()
    {
        std::lock_guard<std::mutex> lock(m_eventLock);
        return m_events;
    }
    // Waits (without asserting on time) until the predicate holds or a generous limit passes.
    template <typename Predicate>
    bool eventually(Predicate predicate)
    {
        for (int i = 0; i < 1000 && !predicate(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        return predicate();
    }

    FakeLibUsb& bus = FakeLibUsb::instance();
    std::vector<std::shared_ptr<SimFx3Camera>> sims;

private:
    TempDir m_empty;
    std::mutex m_eventLock;
    std::vector<DeviceEvent> m_events;
};
