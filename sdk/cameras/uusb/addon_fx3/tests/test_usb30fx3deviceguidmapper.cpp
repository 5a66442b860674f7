#include "cimdevicehandler.h"
#include "fakelibusb.h"
#include "simfx3camera.h"
#include "usb30fx3deviceguidmapper.h"
#include "usb30fx3vendorids.h"
#include "uusbcameraif.h"
#include "uusbdeviceids.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

// Two FX3 families on the same ids list the cameras of their own rows.
TEST(Usb30Fx3DeviceGuidMapperTest, EachClassListsTheCamerasOfItsRows)
{
    FakeLibUsb::install();
    FakeLibUsb& bus = FakeLibUsb::instance();
    bus.reset();
    {
        CimDeviceHandler handler;
        ASSERT_EQ(handler.createDeviceLister(), 0);
        const UUsbDeviceId id = kUUsbSupportedDeviceIds[0];
        int32_t handles[2] = {-1, -1};
        const char* names[2] = {"KESTRIX", "Orvane"};
        for (int32_t c = 0; c < 2; ++c) {
            CimDeviceDescription d{int32_t(id.vendorId), int32_t(id.productId), names[c], "", 3,
                                   new Usb30Fx3DeviceGuidMapper(c)};
            ASSERT_EQ(handler.addAddonHandler(d, &handles[c], c), 0);
        }
        int address = 0;
        for (const char* serial : {"0300123", "3140001", "9990001"}) {
            FakeLibUsb::DeviceConfig config;
            config.vendorId = uint16_t(id.vendorId);
            config.productId = uint16_t(id.productId);
            config.serialNumber = serial;
            config.product = "FX3";
            config.address = uint8_t(++address);
            bus.addDevice(config, std::make_shared<SimFx3Camera>());
        }
        ASSERT_GE(handler.refreshDevices(), 0);
        std::vector<std::string> listed[2];
        for (int32_t c = 0; c < 2; ++c) {
            CameraGuidList list;
            ASSERT_EQ(handler.listHandlerDevices(handles[c], list), 0);
            for (const CameraGuid& g : list)
                listed[c].emplace_back(g.bytes);
        }
        EXPECT_EQ(listed[0], std::vector<std::string>{"KESTRIX::QUILMA::0300123"});
        EXPECT_EQ(listed[1], std::vector<std::string>{"Orvane::Orvel 19 entire::3140001"});
    }
    bus.reset();
    FakeLibUsb::uninstall();
}

TEST(Usb30Fx3DeviceGuidMapperTest, RowOfAnotherClassIsRefused)
{
    CimDeviceDescriptionRecord description{};
    std::strcpy(description.className, "KESTRIX");
    description.modelSource = 3;
    UUsbCameraRecord device{uint32_t(kUsb30Fx3VendorC), 0x30E0, "2001234", "TK"};
    char guid[128] = {};
    Usb30Fx3DeviceGuidMapper classZero(0);
    EXPECT_EQ(classZero.makeGuid(description, device, guid), -115604);
    Usb30Fx3DeviceGuidMapper classTwo(2);
    ASSERT_EQ(classTwo.makeGuid(description, device, guid), 0);
    EXPECT_STREQ(guid, "KESTRIX::TKV4100::2001234");
}

} // namespace
