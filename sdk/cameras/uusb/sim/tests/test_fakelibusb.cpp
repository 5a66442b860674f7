/*
 * Exercises the fake bus through the same function table that production code calls, with one
 * echoing device plugged in by the fixture. Writes go down through the table to the device
 * handler, which queues its answer for a later read. Two tests install a copy of the table with
 * the event call wrapped, to place a stop request at a chosen moment in the life of an event
 * thread. The bus is one shared instance, so the tests reset it before and after use, and an
 * installed table has to be taken out again before its local copy dies.
 */
#include "fakelibusb.h"
#include "libusbhandleeventsthread.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

using Bytes = std::vector<uint8_t>;

namespace {

// Answers every bulk OUT message with its first two bytes on the reply endpoint, and control
// requests of type 0x20 with their length.
class EchoDevice : public FakeLibUsb::Device
{
public:
    void onBulkOut(FakeLibUsb& bus, int id, const uint8_t* data, int length) override
    {
        // A message shorter than two bytes comes back whole, so the copy stays within the data
        // received.
        bus.queueIn(id, 0x81, Bytes(data, data + std::min(length, 2)));
    }
    int onControl(FakeLibUsb&, int, uint8_t requestType, uint8_t, const uint8_t*, int length) override
    {
        return requestType == 0x20 ? length : LIBUSB_ERROR_PIPE;
    }
};

class FakeLibUsbTest : public ::testing::Test
{
protected:
    // The reset comes first because the list must hold exactly one device: anything left on the
    // shared bus would change the count of 1 and the choice of list[0].
    void SetUp() override
    {
        bus.reset();
        FakeLibUsb::DeviceConfig config;
        config.vendorId = 0x1234;
        config.productId = 0x5678;
        config.serialNumber = "SN0001";
        config.product = "Camera";
        config.bus = 2;
        config.address = 7;
        id = bus.addDevice(config, std::make_shared<EchoDevice>());
        ASSERT_EQ(api.init(&ctx), 0);
        libusb_device** list = nullptr;
        ASSERT_EQ(api.get_device_list(ctx, &list), 1);
        device = list[0];
        api.free_device_list(list, 1);
        ASSERT_EQ(api.open(device, &handle), 0);
    }
    // The handle is closed before its context goes, and the handle count is read before the reset,
    // so that a handle leaked by a test body shows up here.
    void TearDown() override
    {
        api.close(handle);
        api.exit(ctx);
        EXPECT_EQ(bus.openHandles(), 0);
        bus.reset();
    }
    // The buffer's size on entry is the request length; on return it is cut to the bytes received,
    // which makes it empty after a time-out. Size it again before using it for another read.
    int read(uint8_t endpoint, Bytes& buffer, unsigned timeout = 100)
    {
        int got = 0;
        const int result = api.bulk_transfer(handle, endpoint, buffer.data(), int(buffer.size()), &got, timeout);
        buffer.resize(size_t(got));
        return result;
    }

    FakeLibUsb& bus = FakeLibUsb::instance();
    const LibUsbApi& api = FakeLibUsb::api();
    int id = -1;
    libusb_context* ctx = nullptr;
    libusb_device* device = nullptr;
    libusb_device_handle* handle = nullptr;
};

} // namespace

TEST_F(FakeLibUsbTest, DescribesTheDevice)
{
    libusb_device_descriptor desc;
    ASSERT_EQ(api.get_device_descriptor(device, &desc), 0);
    EXPECT_EQ(desc.idVendor, 0x1234);
    EXPECT_EQ(desc.idProduct, 0x5678);
    EXPECT_EQ(api.get_bus_number(device), 2);
    EXPECT_EQ(api.get_device_address(device), 7);
    EXPECT_EQ(api.get_device_speed(device), LIBUSB_SPEED_SUPER);
    EXPECT_EQ(api.get_device(handle), device);

    unsigned char text[64];
    ASSERT_EQ(api.get_string_descriptor_ascii(handle, desc.iSerialNumber, text, 64), 6);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(text)), "SN0001");
    // Four bytes leave room for three characters and the closing NUL, so "Camera" is cut to "Cam"
    // and the returned length, 3, leaves the NUL out.
    ASSERT_EQ(api.get_string_descriptor_ascii(handle, desc.iProduct, text, 4), 3);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(text)), "Cam");

    libusb_config_descriptor* config = nullptr;
    ASSERT_EQ(api.get_config_descriptor_by_value(device, 1, &config), 0);
    const libusb_interface_descriptor& setting = config->interface[0].altsetting[0];
    ASSERT_EQ(setting.bNumEndpoints, 4);
    EXPECT_EQ(setting.endpoint[0].wMaxPacketSize, 1024);
    EXPECT_EQ(setting.endpoint[3].bEndpointAddress, 0x83);
    api.free_config_descriptor(config);
}

TEST_F(FakeLibUsbTest, BulkMessagesFollowPacketRules)
{
    Bytes command{0x30, 0x00, 0x01};
    int sent = 0;
    ASSERT_EQ(api.bulk_transfer(handle, 0x01, command.data(), 3, &sent, 100), 0);
    EXPECT_EQ(sent, 3);
    ASSERT_EQ(bus.records().size(), 1u);
    EXPECT_EQ(bus.records()[0].bytes, command);

    Bytes reply(512);
    ASSERT_EQ(read(0x81, reply), 0);
    EXPECT_EQ(reply, (Bytes{0x30, 0x00}));

    // A message longer than a whole-packet request stays for the next read.
    bus.queueIn(id, 0x82, Bytes(3000, 7));
    // 2048 is two packets of 1024, so the first read is filled from the 3000 bytes and the second
    // gets the remaining 952.
    Bytes part(2048);
    ASSERT_EQ(read(0x82, part), 0);
    EXPECT_EQ(part.size(), 2048u);
    Bytes rest(2048);
    ASSERT_EQ(read(0x82, rest), 0);
    EXPECT_EQ(rest.size(), 952u);

    // Any other request shorter than the message overflows.
    bus.queueIn(id, 0x81, Bytes(600, 1));
    // 520 is neither a multiple of 1024 nor enough for 600 bytes. The overflow also uses the
    // message up: the 8-byte read below finds the endpoint empty and times out.
    Bytes odd(512 + 8);
    EXPECT_EQ(read(0x81, odd), LIBUSB_ERROR_OVERFLOW);

    const auto begin = std::chrono::steady_clock::now();
    Bytes none(8);
    EXPECT_EQ(read(0x81, none, 30), LIBUSB_ERROR_TIMEOUT);
    EXPECT_GE(std::chrono::steady_clock::now() - begin, std::chrono::milliseconds(30));

    Bytes header(12, 0);
    EXPECT_EQ(api.control_transfer(handle, 0x20, 0, 0, 0, header.data(), 12, 100), 12);
    // The handler answers only type 0x20 with the length; its error for another type reaches the
    // caller as the transfer's result.
    EXPECT_EQ(api.control_transfer(handle, 0xA0, 0, 0, 0, header.data(), 12, 100), LIBUSB_ERROR_PIPE);
    EXPECT_EQ(bus.records().back().endpoint, 0);
}

namespace {

std::atomic<int> g_eventCalls{0};

// The table holds plain function pointers, so the wrapper can't capture anything and keeps its
// count at file scope. It counts before it forwards, so a nonzero count means the thread has
// passed its loop check.
int countedHandleEvents(libusb_context* ctx, timeval* tv, int* completed)
{
    ++g_eventCalls;
    return FakeLibUsb::api().handle_events_timeout_completed(ctx, tv, completed);
}

// The race of a transport's close: the stop request and the handle's close both land after the
// thread's loop check and before its event call, so no close can end that call.
std::atomic<LibUsbHandleEventsThread*> g_raced{nullptr};
// Not atomic: the test writes it before it creates the thread that reads it.
libusb_device_handle* g_racedHandle = nullptr;
std::atomic<int> g_racedCalls{0};
std::atomic<long> g_longestTimeoutUs{0};

int stopAndCloseFirst(libusb_context* ctx, timeval* tv, int* completed)
{
    // A missing time-out counts as 60 seconds, so a thread that passes none fails the test's limit
    // of one second.
    const long timeoutUs = tv ? long(tv->tv_sec) * 1000000L + long(tv->tv_usec) : 60000000L;
    g_longestTimeoutUs = std::max(g_longestTimeoutUs.load(), timeoutUs);
    // Only the first call stages the race. It has to wait for the address, because the thread can
    // get here before the test has stored the pointer to the object it has just constructed.
    if (g_racedCalls++ == 0) {
        while (!g_raced)
            std::this_thread::yield();
        g_raced.load()->requestStop();
        FakeLibUsb::api().close(g_racedHandle);
    }
    return FakeLibUsb::api().handle_events_timeout_completed(ctx, tv, completed);
}

} // namespace

// A stop request that lands while the event call waits, with no close to wake it: the call returns
// after its own time-out, as libusb's does, so the thread still ends (it used to wait for ever and
// hang the transport's close).
TEST_F(FakeLibUsbTest, EventHandlingReturnsAfterItsTimeOutSoAStopIsSeen)
{
    LibUsbApi counted = FakeLibUsb::api();
    counted.handle_events_timeout_completed = countedHandleEvents;
    // The table is handed over by address, so the inner block ends the thread first and the null
    // below takes the table out before the local goes out of scope.
    setLibUsbApiForTesting(&counted);
    {
        LibUsbHandleEventsThread thread(ctx);
        while (g_eventCalls == 0)
            std::this_thread::yield();
        thread.requestStop();
        EXPECT_EQ(thread.joinWithTimeout(), 0);
    }
    setLibUsbApiForTesting(nullptr);
}

// The raced call waits its whole time-out: the time-out the thread passes is what bounds the close,
// and it lies within the second the transport's close waits for the thread.
TEST_F(FakeLibUsbTest, StopAndCloseJustBeforeTheEventCallHoldCloseOnlyForTheCallsTimeOut)
{
    LibUsbApi raced = FakeLibUsb::api();
    raced.handle_events_timeout_completed = stopAndCloseFirst;
    setLibUsbApiForTesting(&raced);
    // A second handle, closed by the wrapper; the fixture's own stays open for TearDown, which
    // still expects a count of zero after closing it.
    ASSERT_EQ(api.open(device, &g_racedHandle), 0);
    {
        LibUsbHandleEventsThread thread(ctx);
        g_raced = &thread;
        EXPECT_EQ(thread.joinWithTimeout(), 0);
    }
    // One call proves that the thread saw the stop at its next loop check and did not wait a
    // second time.
    EXPECT_EQ(g_racedCalls, 1);
    EXPECT_GT(g_longestTimeoutUs, 0);
    EXPECT_LT(g_longestTimeoutUs, 1000000);
    g_raced = nullptr;
    setLibUsbApiForTesting(nullptr);
}

TEST_F(FakeLibUsbTest, UnpluggedDeviceLeavesTheListAndFailsCalls)
{
    // The open handle outlives the device: calls on it fail with an error, and TearDown still
    // closes it.
    bus.unplug(id);
    libusb_device** list = nullptr;
    EXPECT_EQ(api.get_device_list(ctx, &list), 0);
    api.free_device_list(list, 1);
    Bytes buffer(8);
    EXPECT_EQ(read(0x81, buffer), LIBUSB_ERROR_NO_DEVICE);
    EXPECT_EQ(api.claim_interface(handle, 0), LIBUSB_ERROR_NO_DEVICE);
    EXPECT_EQ(api.reset_device(handle), LIBUSB_ERROR_NOT_FOUND);
    libusb_device_handle* second = nullptr;
    EXPECT_EQ(api.open(device, &second), LIBUSB_ERROR_NO_DEVICE);
}

TEST(FakeLibUsbLayouts, OfferBrokenLayoutsAndRefusingDevices)
{
    FakeLibUsb& bus = FakeLibUsb::instance();
    bus.reset();
    FakeLibUsb::DeviceConfig config;
    config.speed = LIBUSB_SPEED_HIGH;
    config.layout = FakeLibUsb::EndpointLayout::Three;
    config.refuseOpen = true;
    // No handler is needed, since the refused open means that no transfer can be made.
    bus.addDevice(config, nullptr);
    const LibUsbApi& api = FakeLibUsb::api();
    libusb_device** list = nullptr;
    ASSERT_EQ(api.get_device_list(nullptr, &list), 1);
    libusb_config_descriptor* desc = nullptr;
    ASSERT_EQ(api.get_config_descriptor_by_value(list[0], 1, &desc), 0);
    EXPECT_EQ(desc->interface[0].altsetting[0].bNumEndpoints, 3);
    // Bulk packets are 512 bytes at high speed, against 1024 at super speed in the fixture's
    // device.
    EXPECT_EQ(desc->interface[0].altsetting[0].endpoint[0].wMaxPacketSize, 512);
    api.free_config_descriptor(desc);
    libusb_device_handle* handle = nullptr;
    EXPECT_EQ(api.open(list[0], &handle), LIBUSB_ERROR_ACCESS);
    api.free_device_list(list, 1);
    bus.reset();
}
