/*
 * Drives CimDeviceHandler against a fake USB bus and checks which registered families list a
 * plugged camera, which identifier they give it and whose callback an event reaches. Each test
 * starts with the fake bus installed and the device lister created; it then registers families,
 * plugs simulated cameras and calls refreshDevices() before it reads any list. Identifiers have
 * the form class::model::serial, and the same text leads an event back to its family. The last
 * test works on a CimAddonHandler alone, without the handler around it.
 */
#include "cimdevicehandler.h"
#include "fakelibusb.h"
#include "simfx3camera.h"
#include "uusbcameraif.h"
#include "uusbdeviceids.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

struct Event
{
    std::string guid;
    int32_t handlerId;
    int32_t event;
};

void recordEvent(const ConnectedCameraEntry* camera, int32_t handlerId, int32_t event, void* userData)
{
    static_cast<std::vector<Event>*>(userData)->push_back({camera->guid, handlerId, event});
}

std::vector<std::string> texts(const CameraGuidList& list)
{
    std::vector<std::string> out;
    for (const CameraGuid& g : list)
        out.emplace_back(g.bytes);
    return out;
}

ConnectedCameraEntry entry(const char* guid)
{
    // Zeroing the entry and copying at most one byte less than the array keeps the guid
    // terminated, even when the text is cut.
    ConnectedCameraEntry e{};
    std::strncpy(e.guid, guid, sizeof e.guid - 1);
    return e;
}

class CimDeviceHandlerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        FakeLibUsb::install();
        bus.reset();
        ASSERT_EQ(handler.createDeviceLister(), 0);
    }
    void TearDown() override
    {
        owned.reset(); // the lister goes before the fake bus
        bus.reset();
        FakeLibUsb::uninstall();
    }
    void plug(const std::string& serial, const std::string& product, int idIndex = 0)
    {
        FakeLibUsb::DeviceConfig config;
        config.vendorId = uint16_t(kUUsbSupportedDeviceIds[idIndex].vendorId);
        config.productId = uint16_t(kUUsbSupportedDeviceIds[idIndex].productId);
        config.serialNumber = serial;
        config.product = product;
        // Counting up before use gives the first camera address 1 and the next one 2, so devices
        // on the bus stay distinct.
        config.address = uint8_t(++address);
        bus.addDevice(config, std::make_shared<SimFx3Camera>());
    }
    // Returns the handle used for listing, which is not the id reported in events: that is 100
    // plus the number of families registered before, so the second family has handle 1 and id 101.
    // With source 1 the model part of the identifier comes from the device's product string, with
    // source 2 from the model argument.
    int32_t family(const char* className, const char* model, int32_t source, int idIndex = 0)
    {
        CimDeviceDescription d{int32_t(kUUsbSupportedDeviceIds[idIndex].vendorId),
                               int32_t(kUUsbSupportedDeviceIds[idIndex].productId), className, model, source, nullptr};
        int32_t handle = -1;
        EXPECT_EQ(handler.addAddonHandler(d, &handle, 100 + int32_t(handles.size())), 0);
        handles.push_back(handle);
        return handle;
    }
    std::vector<std::string> devicesOf(int32_t handle)
    {
        CameraGuidList list;
        EXPECT_EQ(handler.listHandlerDevices(handle, list), 0);
        return texts(list);
    }

    FakeLibUsb& bus = FakeLibUsb::instance();
    std::unique_ptr<CimDeviceHandler> owned = std::make_unique<CimDeviceHandler>();
    // Refers to the object in owned, so owned has to be declared first, and handler must not be
    // used once TearDown() has reset it.
    CimDeviceHandler& handler = *owned;
    std::vector<int32_t> handles;
    int address = 0;
};

TEST_F(CimDeviceHandlerTest, IdentifiersFollowTheModelSource)
{
    const int32_t byProduct = family("class", "", 1);
    const int32_t byName = family("other", "MODEL", 2);
    // Registered for another entry of the id table than the plugged camera, so its list has to
    // stay empty.
    const int32_t elsewhere = family("third", "X", 2, 1);
    plug("1234", "CAM");
    ASSERT_GE(handler.refreshDevices(), 0);
    // Two families with the same ids both list the device.
    EXPECT_EQ(devicesOf(byProduct), std::vector<std::string>{"class::CAM::1234"});
    EXPECT_EQ(devicesOf(byName), std::vector<std::string>{"other::MODEL::1234"});
    EXPECT_TRUE(devicesOf(elsewhere).empty());

    CameraGuidList all;
    ASSERT_EQ(handler.listAllDevices(all), 0);
    // The one camera appears once for each matching family, in the order of registration.
    EXPECT_EQ(texts(all), (std::vector<std::string>{"class::CAM::1234", "other::MODEL::1234"}));
    ConnectedCameraList cameras;
    ASSERT_EQ(handler.listHandlerCameras(byName, cameras), 0);
    ASSERT_EQ(cameras.size(), 1u);
    EXPECT_STREQ(cameras[0].guid, "other::MODEL::1234");

    // Pulled out: the next refresh forgets it.
    bus.reset();
    ASSERT_GE(handler.refreshDevices(), 0);
    EXPECT_TRUE(devicesOf(byProduct).empty());
}

TEST_F(CimDeviceHandlerTest, IdentifierIsCutTo128Bytes)
{
    const std::string longClass(120, 'c');
    const int32_t h = family(longClass.c_str(), "", 1);
    plug("SERIAL", "PRODUCT");
    ASSERT_GE(handler.refreshDevices(), 0);
    const auto list = devicesOf(h);
    ASSERT_EQ(list.size(), 1u);
    // 120 characters of class, 2 of separator and 5 of product make 127, and the terminating zero
    // fills byte 128. The serial number drops out altogether.
    EXPECT_EQ(list[0], longClass + "::PRODU");
}

TEST_F(CimDeviceHandlerTest, SeparatorsInDeviceStringsKeepTheFormat)
{
    const int32_t h = family("class", "", 1);
    plug("12::34", "A::B");
    ASSERT_GE(handler.refreshDevices(), 0);
    // The strings go in unescaped, so this identifier holds four separators instead of two, and
    // its parts cannot be told apart by counting them.
    EXPECT_EQ(devicesOf(h), std::vector<std::string>{"class::A::B::12::34"});
}

TEST_F(CimDeviceHandlerTest, OnlyTheFirst16DevicesAreConsidered)
{
    const int32_t h = family("class", "", 1);
    // One camera more than the limit. The refresh still succeeds and the surplus camera is left
    // out without an error.
    for (int i = 0; i < 17; ++i)
        plug("S" + std::to_string(100 + i), "CAM");
    ASSERT_GE(handler.refreshDevices(), 0);
    EXPECT_EQ(devicesOf(h).size(), 16u);
}

TEST_F(CimDeviceHandlerTest, NinthFamilyIsRefusedAndEightStayIntact)
{
    // Handles are handed out in order from 0, and eight families fill the table.
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(family(("f" + std::to_string(i)).c_str(), "", 1), i);
    CimDeviceDescription d{1, 2, "ninth", "", 1, new CimDeviceGuidMapper};
    int32_t handle = -1;
    EXPECT_EQ(handler.addAddonHandler(d, &handle, 9), -114201);
    // A refused registration leaves the caller's handle as it was.
    EXPECT_EQ(handle, -1);
    plug("77", "CAM");
    ASSERT_GE(handler.refreshDevices(), 0);
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(devicesOf(i), std::vector<std::string>{"f" + std::to_string(i) + "::CAM::77"});
}

TEST_F(CimDeviceHandlerTest, HandleErrors)
{
    family("a", "", 1);
    CameraGuidList list;
    // Only handle 0 is in use. 1 is the first free slot and 8 the first index past the eight
    // slots, so both edges are covered.
    for (int32_t bad : {-1, 1, 8, 9})
        EXPECT_EQ(handler.listHandlerDevices(bad, list), -114202) << bad;
    EXPECT_EQ(handler.setAddonEventCallback(3, recordEvent, nullptr), -114202);
}

TEST_F(CimDeviceHandlerTest, EventsReachTheFamilyTheyName)
{
    std::vector<Event> events;
    const int32_t byProduct = family("prod", "", 1);
    const int32_t byName = family("named", "M1", 2);
    family("silent", "S", 2); // no callback
    ASSERT_EQ(handler.setAddonEventCallback(byProduct, recordEvent, &events), 0);
    ASSERT_EQ(handler.setAddonEventCallback(byName, recordEvent, &events), 0);

    // handlerId counts only when delivered is true.
    struct Case
    {
        const char* guid;
        int32_t event;
        bool delivered;
        int32_t handlerId;
    };
    // A source 1 family is matched by class alone, so the model ANY gets through, while a source 2
    // family also needs its own model, so M2 is dropped. The silent family matches but has no
    // callback, which must not disturb the others.
    for (const Case& c : {Case{"prod::ANY::1", 1, true, 100}, Case{"named::M1::2", 0, true, 101},
                          Case{"named::M2::2", 1, false, 0}, Case{"unknown::M1::3", 1, false, 0},
                          Case{"silent::S::4", 1, false, 0}}) {
        events.clear();
        const ConnectedCameraEntry e = entry(c.guid);
        // The static callback is called directly with the handler as its user data, so no poll
        // thread is needed and the result can be checked at once.
        CimDeviceHandler::onDeviceEvent(&e, 0, c.event, &handler);
        ASSERT_EQ(events.size(), c.delivered ? 1u : 0u) << c.guid;
        if (c.delivered) {
            EXPECT_EQ(events[0].guid, c.guid);
            EXPECT_EQ(events[0].handlerId, c.handlerId);
            EXPECT_EQ(events[0].event, c.event);
        }
    }
}

TEST(CimAddonHandlerTest, EventResults)
{
    CimDeviceDescription d{1, 2, "cls", "MOD", 2, nullptr};
    CimAddonHandler handler(&d, 1, 5);
    const ConnectedCameraEntry e = entry("cls::MOD::1");
    // Class and model are compared before the callback is looked at: a mismatch gives -114303 even
    // with no callback set, and only a match gets as far as -114302.
    EXPECT_EQ(handler.handleEvent(&e, "other", "MOD", 1), -114303);
    EXPECT_EQ(handler.handleEvent(&e, "cls", "OTHER", 1), -114303);
    EXPECT_EQ(handler.handleEvent(&e, "cls", "MOD", 1), -114302);
    std::vector<Event> events;
    ASSERT_EQ(handler.setEventCallback(recordEvent, &events), 0);
    EXPECT_EQ(handler.handleEvent(&e, "cls", "MOD", 0), 0);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].handlerId, 5);
    EXPECT_EQ(handler.handleEvent(&e, "other", "MOD", 1), -114303);
    EXPECT_EQ(events.size(), 1u);

    UUsbCameraRecord device{1, 3, "S", "P"};
    // The description holds the ids 1 and 2, so a record with 1 and 3 is turned down.
    EXPECT_EQ(handler.offerDevice(device), -114301);
    CimAddonHandler empty(nullptr, 0, 6);
    // Without any description the event is accepted with 0, although no callback is set.
    EXPECT_EQ(empty.handleEvent(&e, "cls", "MOD", 1), 0);
}

} // namespace
