/*
 * Runs the real command set and transport against a simulated camera on a fake libusb, so no
 * hardware is needed. The fake bus is one shared instance, which is why it is emptied both before
 * and after a test.
 */
#pragma once

#include "fakelibusb.h"
#include "libusbif.h"
#include "simfx3camera.h"
#include "uusbcommandset.h"
#include "uusbdeviceids.h"

#include <gtest/gtest.h>

#include <memory>

// A transport and command set over one simulated FX3 camera (ids 0x1234/0x0001, serial "SN1").
class SimCommandFixture : public ::testing::Test
{
protected:
    static constexpr UUsbDeviceId kIds[] = {{0x1234, 0x0001}};

    void SetUp() override
    {
        FakeLibUsb::install();
        bus.reset();
        camera = std::make_shared<SimFx3Camera>();
        FakeLibUsb::DeviceConfig config;
        config.vendorId = 0x1234;
        config.productId = 0x0001;
        config.serialNumber = "SN1";
        config.product = "Sim";
        bus.addDevice(config, camera);
    }
    void TearDown() override
    {
        // Shut down first, while the fake that issued the handles is still installed.
        usb.shutdown();
        bus.reset();
        FakeLibUsb::uninstall();
    }

    FakeLibUsb& bus = FakeLibUsb::instance();
    std::shared_ptr<SimFx3Camera> camera;
    LibUsbIf usb{0};
    // Declared after usb because its constructor takes it.
    UUsbCommandSet commands{usb};
};
