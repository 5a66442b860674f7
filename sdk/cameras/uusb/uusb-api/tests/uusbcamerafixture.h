#pragma once

#include "fakelibusb.h"
#include "simfx3camera.h"
#include "usbdebugsink.h"
#include "uusbcamera.h"
#include "uusbdeviceids.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// A device UUsbCamera over a simulated FX3 camera on the fake bus, with the debug lines captured.
class UUsbCameraFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        FakeLibUsb::install();
        bus.reset();
        sim = std::make_shared<SimFx3Camera>();
        setUsbDebugSink([this](const std::string& line) {
            std::lock_guard<std::mutex> lock(linesLock);
            lines.push_back(line);
        });
    }
    void TearDown() override
    {
        if (camera)
            camera->release();
        camera = nullptr;
        setUsbDebugSink(nullptr);
        bus.reset();
        FakeLibUsb::uninstall();
    }
    int plug(const std::string& serial = "SIM1")
    {
        FakeLibUsb::DeviceConfig config;
        config.vendorId = uint16_t(kUUsbSupportedDeviceIds[0].vendorId);
        config.productId = uint16_t(kUUsbSupportedDeviceIds[0].productId);
        config.serialNumber = serial;
        config.product = "Sim FX3";
        config.speed = speed;
        return deviceId = bus.addDevice(config, sim);
    }
    void openCamera()
    {
        plug();
        camera = UUsbCamera::create(1, 0, 0);
        ASSERT_NE(camera, nullptr);
        ASSERT_EQ(camera->open(nullptr), 0);
    }
    std::vector<std::string> debugLines()
    {
        std::lock_guard<std::mutex> lock(linesLock);
        return lines;
    }
    // Waits (without asserting on time) until the predicate holds or a generous limit passes.
    template <typename Predicate>
    bool eventually(Predicate predicate)
    {
        for (int i = 0; i < 1000; ++i) {
            if (predicate())
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return predicate();
    }

    FakeLibUsb& bus = FakeLibUsb::instance();
    std::shared_ptr<SimFx3Camera> sim;
    UUsbCamera* camera = nullptr;
    int deviceId = -1;
    int speed = LIBUSB_SPEED_SUPER; // of the next plugged device
    std::mutex linesLock;
    std::vector<std::string> lines;
};
