#include "fakelibusb.h"
#include "libusbif.h"
#include "usbdebugsink.h"
#include "uusbdeviceids.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

using Bytes = std::vector<uint8_t>;

namespace {

const UUsbDeviceId kAsyncIds[] = {{0x1234, 0x0001}};

class QuietCamera : public FakeLibUsb::Device
{
public:
    void onBulkOut(FakeLibUsb&, int, const uint8_t*, int) override {}
    int onControl(FakeLibUsb&, int, uint8_t, uint8_t, const uint8_t*, int) override { return LIBUSB_ERROR_PIPE; }
};

class LibUsbIfAsyncTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        FakeLibUsb::install();
        bus.reset();
        FakeLibUsb::DeviceConfig config;
        config.vendorId = 0x1234;
        config.productId = 0x0001;
        config.serialNumber = "SN1";
        id = bus.addDevice(config, std::make_shared<QuietCamera>());
        ASSERT_EQ(usb.openDevice(kAsyncIds, 1, nullptr), 0);
        setUsbDebugSink([this](const std::string& line) { debug += line; });
    }
    void TearDown() override
    {
        usb.shutdown();
        EXPECT_EQ(bus.droppedOnClose(), 0);
        setUsbDebugSink(nullptr);
        bus.reset();
        FakeLibUsb::uninstall();
    }
    std::vector<int32_t> imageTransfers(size_t from)
    {
        std::vector<int32_t> lengths;
        const auto records = bus.submittedIn();
        for (size_t i = from; i < records.size(); ++i) {
            if (records[i].endpoint == 0x82)
                lengths.push_back(records[i].length);
        }
        return lengths;
    }
    static Bytes statusPacket(uint32_t frameId)
    {
        Bytes packet(64, 0);
        packet[0] = 1;
        packet[2] = 60;
        packet[4] = uint8_t(frameId);
        return packet;
    }

    FakeLibUsb& bus = FakeLibUsb::instance();
    LibUsbIf usb{0};
    int id = -1;
    std::string debug;
};

} // namespace

TEST_F(LibUsbIfAsyncTest, LargeFramesArriveInChunksWithinTheOutstandingLimit)
{
    bus.setOutstandingLimit(16u << 20);
    struct Case
    {
        uint32_t length;
        std::vector<int32_t> transfers;
    };
    std::vector<int32_t> large(9, 4194304);
    large.push_back(2174976);
    large.push_back(1);
    for (const Case& c : {Case{39923712, large}, Case{4608000, {4194304, 413696, 1}}, Case{1000, {1000}}}) {
        Bytes image(c.length);
        for (size_t i = 0; i < image.size(); ++i)
            image[i] = uint8_t(i * 7);
        bus.queueIn(id, 0x82, image);
        if (c.transfers.back() == 1)
            bus.queueIn(id, 0x82, Bytes()); // the camera's zero-length packet
        const size_t from = bus.submittedIn().size();
        Bytes buffer(c.length);
        ASSERT_EQ(usb.startReadImageData(buffer.data(), c.length, 1000), 0) << c.length;
        EXPECT_EQ(imageTransfers(from), c.transfers) << c.length;
        EXPECT_TRUE(buffer == image) << c.length;
    }
    EXPECT_LE(bus.maxOutstandingBytes(), (8u << 20) + 64);
    EXPECT_TRUE(debug.empty()) << debug;
}

TEST_F(LibUsbIfAsyncTest, RefusedSubmitAndShortImageFailWithTheirLines)
{
    bus.setOutstandingLimit(3u << 20);
    bus.queueIn(id, 0x82, Bytes(8u << 20, 1));
    Bytes buffer(8u << 20);
    EXPECT_EQ(usb.startReadImageData(buffer.data(), uint32_t(buffer.size()), 1000), -111111);

    bus.setOutstandingLimit(0);
    ASSERT_EQ(usb.flushImageFifo(true), 0); // the refused frame
    EXPECT_NE(debug.find("   image fifo flushed: num packets=128, readLen=8388608, tid=0x"), std::string::npos) << debug;

    // Shorter than announced: the first transfer ends early, the tail completes.
    debug.clear();
    bus.queueIn(id, 0x82, Bytes(3000, 2));
    bus.queueIn(id, 0x82, Bytes(100, 3));
    EXPECT_EQ(usb.startReadImageData(buffer.data(), 4096 + 100, 50), -111024);
    EXPECT_EQ(debug.rfind("### Wrong read length: status=(0x00,0x00), reqLen=(4096,100), readLen=(3000,100),\n"
                          "    numTransfers=2, timeout=50, elapsed=", 0), 0u) << debug;

    // The tail never comes.
    debug.clear();
    bus.queueIn(id, 0x82, Bytes(3000, 2));
    EXPECT_EQ(usb.startReadImageData(buffer.data(), 4096 + 100, 50), -111025);
    EXPECT_EQ(debug.rfind("### Wrong receive status=(0x00,0x02), reqLen=(4096,100), readLen=(3000,0),\n", 0), 0u)
        << debug;

    debug.clear();
    EXPECT_EQ(usb.startReadImageData(buffer.data(), 2048, 30), -111025); // nothing arrives
    EXPECT_EQ(debug.rfind("### Wrong receive status=(0x02,0x02), reqLen=(2048,1), readLen=(0,0),\n", 0), 0u) << debug;
}

TEST_F(LibUsbIfAsyncTest, TheWaiterGetsTheLatestStatusAndOtherEventsGoToTheCallback)
{
    static std::atomic<int> delivered{0};
    delivered = 0;
    usb.setEventCallback([](uint16_t type, uint32_t, const uint8_t*, void*) {
        if (type == 0x200)
            ++delivered;
    }, nullptr);
    bus.queueIn(id, 0x83, statusPacket(1));
    bus.queueIn(id, 0x83, statusPacket(2));
    bus.queueIn(id, 0x83, Bytes{0x00, 0x02, 0x00, 0x00});
    while (delivered == 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ImageStatusRecord record;
    ASSERT_EQ(usb.waitForImageReadyEvent(1000, &record), 0);
    EXPECT_EQ(record.entries[0].value, 2);
    EXPECT_EQ(usb.waitForImageReadyEvent(20, &record), -111019);

    std::thread aborter([this] {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        usb.abortImageReadyWait();
    });
    EXPECT_EQ(usb.waitForImageReadyEvent(5000, &record), -111020);
    aborter.join();
}

TEST_F(LibUsbIfAsyncTest, UnplugStopsTheEventTransfer)
{
    auto eventSubmits = [this] {
        int n = 0;
        for (const auto& r : bus.submittedIn())
            n += r.endpoint == 0x83;
        return n;
    };
    while (eventSubmits() == 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    bus.unplug(id);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    const int after = eventSubmits();
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_EQ(eventSubmits(), after);
    EXPECT_LE(after, 2);
    EXPECT_EQ(usb.executeCommandNoParams(0x30, 100, 0), -111012);
}
