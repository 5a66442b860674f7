#pragma once

#include "libusbapi.h"

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

// A simulated USB bus behind the libusb function table: devices with descriptors and endpoints,
// bulk messages with libusb's packet semantics, plug and unplug at run time. One bus per process
// (libusb's functions carry no user data); install() swaps the table in. Asynchronous transfers
// complete only inside the event handling call, on its calling thread, one per call.
class FakeLibUsb
{
public:
    enum class EndpointLayout
    {
        Standard,  // 0x01 bulk OUT, 0x81 bulk IN, 0x82 bulk IN, 0x83 interrupt IN
        Reversed,  // the same four in reverse order
        Three,     // no interrupt endpoint
        TwoOut,    // a second bulk OUT instead of the image endpoint
        Isochronous, // the image endpoint isochronous
    };

    struct DeviceConfig
    {
        uint16_t vendorId = 0;
        uint16_t productId = 0;
        std::string serialNumber;
        std::string product;
        uint8_t bus = 1;
        uint8_t address = 1;
        int speed = LIBUSB_SPEED_SUPER;
        EndpointLayout layout = EndpointLayout::Standard;
        bool refuseOpen = false;
    };

    // One bulk OUT message or control request as the device received it, or an asynchronous IN
    // transfer as submitted (no bytes).
    struct Record
    {
        uint8_t endpoint;
        std::vector<uint8_t> bytes;
        int32_t length;
        // The setup fields of a control request (endpoint 0).
        uint8_t requestType = 0;
        uint8_t request = 0;
        uint16_t value = 0;
        uint16_t index = 0;
    };

    // The device side: sees what the host sends and queues what it answers.
    class Device
    {
    public:
        virtual ~Device() = default;
        // A bulk OUT message on the command endpoint.
        virtual void onBulkOut(FakeLibUsb& bus, int deviceId, const uint8_t* data, int length) = 0;
        // A control request; returns the bytes handled or a libusb error.
        virtual int onControl(FakeLibUsb& bus, int deviceId, uint8_t requestType, uint8_t request,
                              const uint8_t* data, int length) = 0;
    };

    static FakeLibUsb& instance();
    static const LibUsbApi& api();
    // Puts the fake table in place of libusb, and takes it out again.
    static void install();
    static void uninstall();

    // Clears devices, records and queues.
    void reset();
    // Adds a device (plugged in); returns its id.
    int addDevice(const DeviceConfig& config, std::shared_ptr<Device> device);
    void unplug(int deviceId);
    // Queues a message the device sends on an IN endpoint.
    void queueIn(int deviceId, uint8_t endpoint, std::vector<uint8_t> message);
    size_t pendingIn(int deviceId, uint8_t endpoint);
    // The bulk packet size of the device's speed.
    int packetSize(int deviceId);
    std::vector<Record> records();
    // Asynchronous IN transfers in submit order.
    std::vector<Record> submittedIn();
    int openHandles();
    // Refuses submits beyond this many outstanding bytes, like Linux's usbfs limit (0: none).
    void setOutstandingLimit(size_t bytes);
    size_t maxOutstandingBytes();
    // Transfers that were still queued when their handle was closed.
    int droppedOnClose();

private:
    struct Bus;
    friend struct FakeLibUsbCalls;
    FakeLibUsb();
    ~FakeLibUsb();
    std::unique_ptr<Bus> m_bus;
};
