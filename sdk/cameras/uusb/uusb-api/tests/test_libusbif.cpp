/*
 * Tests the transport down to the bytes it sends, against a fake libusb with a scripted camera. A
 * command's bulk write reaches the script, which queues its answer on endpoint 0x81 for the
 * transport to read. By changing the script, the tests produce camera errors, wrong echoes, stale
 * bytes and data phases. The remaining tests cover listing, endpoint layouts and unplugging, and
 * one test uses the real library.
 */
#include "fakelibusb.h"
#include "libusbif.h"
#include "uusbdeviceids.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

using Bytes = std::vector<uint8_t>;

namespace {

const UUsbDeviceId kIds[] = {{0x1234, 0x0001}, {0x1234, 0x0002}};

// A scripted camera: answers each command header on the reply endpoint with its echo, a status
// and data; a test may override the answer per command.
class ScriptedCamera : public FakeLibUsb::Device
{
public:
    // When set, this replaces the default reply entirely, so it must queue whatever the transport
    // is to read.
    std::function<void(FakeLibUsb&, int, uint16_t)> answer;
    int16_t status = 0;
    uint16_t echoOffset = 0;

    void onBulkOut(FakeLibUsb& bus, int id, const uint8_t* data, int length) override
    {
        // A command header is 12 bytes even without parameters, so anything shorter cannot be one.
        if (length < 12)
            return; // a data phase
        const uint16_t code = uint16_t(data[0] | data[1] << 8);
        if (answer) {
            answer(bus, id, code);
            return;
        }
        // An echoOffset other than 0 makes the default reply answer the wrong command.
        bus.queueIn(id, 0x81, reply(uint16_t(code + echoOffset), status, {}));
    }
    int onControl(FakeLibUsb&, int, uint8_t requestType, uint8_t, const uint8_t*, int length) override
    {
        // 0x20 is a class request to the device, from host to device. Returning the length accepts
        // all bytes; other requests stall.
        return requestType == 0x20 ? length : LIBUSB_ERROR_PIPE;
    }

    static Bytes reply(uint16_t echo, int16_t status, const Bytes& data)
    {
        // Echo at bytes 0 and 1, status at 4 and 5, both little-endian: status -5 goes out as FB
        // FF.
        Bytes bytes{uint8_t(echo), uint8_t(echo >> 8), 0, 0, uint8_t(status), uint8_t(uint16_t(status) >> 8), 0, 0};
        bytes.insert(bytes.end(), data.begin(), data.end());
        return bytes;
    }
};

class LibUsbIfTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        FakeLibUsb::install();
        bus.reset();
        camera = std::make_shared<ScriptedCamera>();
        id = addCamera("SN1", 0x0001, FakeLibUsb::EndpointLayout::Standard, camera);
    }
    void TearDown() override
    {
        bus.reset();
        FakeLibUsb::uninstall();
    }
    int addCamera(const std::string& serial, uint16_t product, FakeLibUsb::EndpointLayout layout,
                  std::shared_ptr<FakeLibUsb::Device> device)
    {
        FakeLibUsb::DeviceConfig config;
        config.vendorId = 0x1234;
        config.productId = product;
        config.serialNumber = serial;
        config.product = "Cam " + serial;
        config.address = uint8_t(10 + serial.size() + product);
        config.layout = layout;
        return bus.addDevice(config, std::move(device));
    }

    FakeLibUsb& bus = FakeLibUsb::instance();
    std::shared_ptr<ScriptedCamera> camera;
    int id = -1;
};

} // namespace

TEST_F(LibUsbIfTest, SendsExactWireBytesAndControlRequests)
{
    LibUsbIf usb(0);
    // Nothing is open yet, so both the control and the bulk path refuse.
    EXPECT_EQ(usb.executeControlPipeCommand(0x1010, 0, nullptr, 100), -111009);
    EXPECT_EQ(usb.executeCommandNoParams(0x30, 100, 0), -111009);
    ASSERT_EQ(usb.openDevice(kIds, 2, nullptr), 0);
    EXPECT_EQ(usb.openDevice(kIds, 2, nullptr), -111001);

    // Earlier traffic may already be recorded, so the checks count from here.
    const size_t before = bus.records().size();
    ASSERT_EQ(usb.executeCommandNoParams(0x30, 100, 0), 0);
    ASSERT_EQ(usb.executeControlPipeCommand(0x1010, 0, nullptr, 100), 0);
    const auto records = bus.records();
    ASSERT_EQ(records.size(), before + 2);
    EXPECT_EQ(records[before].endpoint, 0x01);
    // The bulk header is the command, low byte first, then zeros; the control request below has
    // the same 12-byte form but goes to endpoint 0.
    EXPECT_EQ(records[before].bytes, (Bytes{0x30, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(records[before + 1].endpoint, 0);
    EXPECT_EQ(records[before + 1].bytes, (Bytes{0x10, 0x10, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));

    int32_t speed = -1;
    EXPECT_EQ(usb.getSpeed(speed), 0);
    EXPECT_EQ(speed, LIBUSB_SPEED_SUPER);
    usb.shutdown();
    EXPECT_EQ(bus.openHandles(), 0);

    LibUsbIf lister(1);
    // Mode 1 refuses to open even a camera that is present.
    EXPECT_EQ(lister.openDevice(kIds, 2, nullptr), -1);
}

TEST_F(LibUsbIfTest, RefusesOverlongCommandsAndMapsCameraErrors)
{
    LibUsbIf usb(0);
    ASSERT_EQ(usb.openDevice(kIds, 2, "SN1"), 0);
    const size_t before = bus.records().size();
    uint8_t params[501] = {};
    uint8_t reply[505] = {};
    uint16_t replyLength = 4;
    EXPECT_EQ(usb.executeCommandNoData(0x100, 501, params, replyLength, reply, 100, 0), -111010);
    replyLength = 505;
    EXPECT_EQ(usb.executeCommandNoData(0x100, 4, params, replyLength, reply, 100, 0), -111010);
    // The length checks come before any transfer, so the camera never sees a refused command.
    EXPECT_EQ(bus.records().size(), before);

    for (const auto& c : {std::pair<int16_t, int32_t>{-5, -112005}, {-40, -112040}, {-4, -112004}}) {
        camera->status = c.first;
        // The call overwrites replyLength, so each round sets the room again.
        replyLength = 4;
        EXPECT_EQ(usb.executeCommandNoData(0x100, 4, params, replyLength, reply, 100, 0), c.second);
    }
    camera->status = 0;

    // A wrong echo fails, the stale bytes are drained and the next command works.
    camera->answer = [](FakeLibUsb& b, int id, uint16_t code) {
        b.queueIn(id, 0x81, ScriptedCamera::reply(uint16_t(code + 1), 0, {}));
        // Left in the pipe, these 20 bytes would be read as the start of the next reply.
        b.queueIn(id, 0x81, Bytes(20, 0xEE));
    };
    replyLength = 4;
    EXPECT_EQ(usb.executeCommandNoData(0x100, 4, params, replyLength, reply, 100, 0), -111016);
    EXPECT_EQ(bus.pendingIn(id, 0x81), 0u);
    camera->answer = [](FakeLibUsb& b, int id, uint16_t code) {
        b.queueIn(id, 0x81, ScriptedCamera::reply(code, 0, {1, 2, 3}));
    };
    replyLength = 4;
    ASSERT_EQ(usb.executeCommandNoData(0x100, 4, params, replyLength, reply, 100, 0), 0);
    // The camera sent 11 bytes; the caller gets the 3 after the 8-byte header.
    EXPECT_EQ(replyLength, 3);
    EXPECT_EQ(Bytes(reply, reply + 3), (Bytes{1, 2, 3}));
    usb.shutdown();
}

TEST_F(LibUsbIfTest, BabblingReplyPipeStillLetsTheNextCommandStart)
{
    LibUsbIf usb(0);
    ASSERT_EQ(usb.openDevice(kIds, 2, nullptr), 0);
    camera->answer = [](FakeLibUsb& b, int id, uint16_t code) {
        b.queueIn(id, 0x81, ScriptedCamera::reply(uint16_t(code + 1), 0, {}));
        // Far more packets than a reply needs, so recovery cannot count on the pipe soon falling
        // silent.
        for (int i = 0; i < 1000; ++i)
            b.queueIn(id, 0x81, Bytes(8, 0xEE));
    };
    const auto begin = std::chrono::steady_clock::now();
    // The caller still sees the wrong echo as the error, and cleaning up must not take a second.
    EXPECT_EQ(usb.executeCommandNoParams(0x30, 100, 0), -111016);
    EXPECT_LT(std::chrono::steady_clock::now() - begin, std::chrono::seconds(1));
    usb.shutdown();
}

TEST_F(LibUsbIfTest, CameraToHostDataPhaseReadsTheExtraByteAfterWholePackets)
{
    LibUsbIf usb(0);
    ASSERT_EQ(usb.openDevice(kIds, 2, nullptr), 0);
    // 8 + 2040 bytes: the first packet, then 1024 more (a whole packet), then the 1-byte read.
    Bytes payload(2040);
    for (size_t i = 0; i < payload.size(); ++i)
        payload[i] = uint8_t(i);
    camera->answer = [&](FakeLibUsb& b, int id, uint16_t code) {
        // The data phase has a header like a reply's, with the payload length at byte 4: 2040 goes
        // out as F8 07.
        Bytes phase{uint8_t(code), uint8_t(code >> 8), 0, 0, uint8_t(payload.size()), uint8_t(payload.size() >> 8), 0, 0};
        phase.insert(phase.end(), payload.begin(), payload.end());
        b.queueIn(id, 0x81, phase);
        // 8 + 2040 is exactly two packets of 1024, so the data alone does not mark its end. If
        // this empty packet were not consumed, it would be taken for the reply that follows.
        b.queueIn(id, 0x81, Bytes()); // the short packet that ends the data phase
        b.queueIn(id, 0x81, ScriptedCamera::reply(code, 0, {}));
    };
    Bytes data(4096);
    uint32_t dataLength = 4096;
    uint16_t replyLength = 0;
    uint8_t reply[8];
    // No reply data is expected, so replyLength is 0; dataLength offers 4096 bytes and comes back
    // as 2040.
    ASSERT_EQ(usb.executeCommand(0x2000, 0, nullptr, replyLength, reply, 2, dataLength, data.data(), 100), 0);
    EXPECT_EQ(dataLength, 2040u);
    EXPECT_EQ(Bytes(data.begin(), data.begin() + 2040), payload);
    // An empty queue proves that the end packet and the final reply were both read.
    EXPECT_EQ(bus.pendingIn(id, 0x81), 0u);
    usb.shutdown();
}

TEST_F(LibUsbIfTest, ListsDevicesIncludingOpenOnesAndRefusesBrokenLayouts)
{
    for (int i = 0; i < 20; ++i)
        addCamera("X" + std::to_string(i), 0x0002, FakeLibUsb::EndpointLayout::Standard, camera);
    addCamera("OTHER", 0x0009, FakeLibUsb::EndpointLayout::Standard, camera);

    LibUsbIf usb(0);
    ASSERT_EQ(usb.openDevice(kIds, 2, "SN1"), 0);
    // A second instance lists while the first still holds its camera open, and must still read
    // that camera's strings.
    LibUsbIf lister(1);
    UsbDeviceRecord records[16];
    int32_t count = 16;
    EXPECT_EQ(lister.listDevices(kIds, 2, count, records), 22);
    // The records array has 16 entries, so count must stop there however many devices are on the
    // bus.
    EXPECT_EQ(count, 16);
    EXPECT_STREQ(records[0].serialNumber, "SN1");
    EXPECT_STREQ(records[0].product, "Cam SN1");
    EXPECT_EQ(records[1].productId, 2u);
    usb.shutdown();

    for (auto layout : {FakeLibUsb::EndpointLayout::Three, FakeLibUsb::EndpointLayout::TwoOut,
                        FakeLibUsb::EndpointLayout::Isochronous}) {
        bus.reset();
        addCamera("B", 0x0001, layout, camera);
        LibUsbIf broken(0);
        EXPECT_EQ(broken.openDevice(kIds, 2, nullptr), -111008) << int(layout);
        // The layout is judged after the device has been opened, so a refusal must close the
        // handle again.
        EXPECT_EQ(bus.openHandles(), 0);
        broken.shutdown();
    }
    bus.reset();
    addCamera("R", 0x0001, FakeLibUsb::EndpointLayout::Reversed, camera);
    LibUsbIf reversed(0);
    // This layout is accepted, and the command below shows that the chosen endpoints work.
    EXPECT_EQ(reversed.openDevice(kIds, 2, "R"), 0);
    EXPECT_EQ(reversed.executeCommandNoParams(0x30, 100, 0), 0);
    reversed.shutdown();
}

TEST_F(LibUsbIfTest, UnpluggedDeviceFailsTheNextCommand)
{
    LibUsbIf usb(0);
    ASSERT_EQ(usb.openDevice(kIds, 2, nullptr), 0);
    bus.unplug(id);
    // The handle is still open here, so the failure comes from the transfer and not from the check
    // for an open device.
    EXPECT_EQ(usb.executeCommandNoParams(0x30, 100, 0), -111012);
    EXPECT_EQ(usb.resetDevicePort(), -111041);
    usb.shutdown();
    // After shutdown the instance can try to open again; -111004 means that no matching device was
    // found.
    EXPECT_EQ(usb.openDevice(kIds, 2, nullptr), -111004);
    usb.shutdown();
}

TEST(LibUsbIfRealBackend, ListingWithTheRealLibraryReturns)
{
    // Null puts the real function table back, and this test has no fixture that would install the
    // fake.
    setLibUsbApiForTesting(nullptr);
    LibUsbIf lister(1);
    UsbDeviceRecord records[16];
    int32_t count = 16;
    // Without a USB bus libusb may refuse (a negative libusb error); either way nothing is listed.
    const int32_t result = lister.listDevices(kIds, 2, count, records);
    // count went in as 16, so a failed listing must also set it to 0. This holds only on a machine
    // without a device matching these ids.
    EXPECT_EQ(count, 0) << result;
}
