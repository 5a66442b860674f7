/*
 * Feeds hand-built transfers to the event thread and checks what its callback receives, without a
 * device. The test's thread enqueues, the worker delivers, and the receiver's mutex and condition
 * variable let the test wait for a delivery instead of sleeping. Good packets must arrive in
 * order, while broken ones and those that find the ring full vanish without a callback.
 */
#include "libusbeventthread.h"

#include <libusb.h>

#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>
#include <vector>

namespace {

// Records every delivered packet; the first delivery can be held until the test lets it go.
struct Receiver
{
    std::mutex mutex;
    std::condition_variable changed;
    bool holdFirst = false;
    bool firstEntered = false;
    std::vector<std::vector<uint8_t>> packets;
    std::vector<uint16_t> types;

    // Runs on the worker thread; context brings the receiver back, as the callback is a plain
    // function.
    static void deliver(uint16_t type, uint32_t length, const uint8_t* data, void* context)
    {
        auto* self = static_cast<Receiver*>(context);
        std::unique_lock<std::mutex> lock(self->mutex);
        // An empty list marks the first delivery. The wait gives up the mutex, so the test can see
        // firstEntered and clear holdFirst.
        if (self->packets.empty() && self->holdFirst) {
            self->firstEntered = true;
            self->changed.notify_all();
            self->changed.wait(lock, [self] { return !self->holdFirst; });
        }
        self->types.push_back(type);
        self->packets.emplace_back(data, data + length);
        self->changed.notify_all();
    }

    void waitFor(size_t count)
    {
        // Waits without a time limit, so count must not exceed the packets that will really be
        // delivered.
        std::unique_lock<std::mutex> lock(mutex);
        changed.wait(lock, [&] { return packets.size() >= count; });
    }
};

// A completed interrupt transfer carrying {type, length, data}; declared length and received
// length can differ to model broken packets.
struct Packet
{
    std::vector<uint8_t> bytes;
    libusb_transfer transfer{};

    // A negative received means the whole packet arrived; other values shorten only the received
    // length, not the one declared in the header.
    Packet(uint16_t type, std::vector<uint8_t> data, int received = -1,
           libusb_transfer_status status = LIBUSB_TRANSFER_COMPLETED)
    {
        bytes.assign(4 + data.size(), 0);
        // Type and length are little-endian: 60 data bytes are declared as 3C 00.
        bytes[0] = uint8_t(type);
        bytes[1] = uint8_t(type >> 8);
        bytes[2] = uint8_t(data.size());
        bytes[3] = uint8_t(data.size() >> 8);
        for (size_t i = 0; i < data.size(); ++i)
            bytes[4 + i] = data[i];
        // The transfer points into this object's own vector, so the Packet must live as long as
        // the transfer is read.
        transfer.buffer = bytes.data();
        transfer.length = int(bytes.size());
        transfer.actual_length = received < 0 ? int(bytes.size()) : received;
        transfer.status = status;
    }
};

void post(LibUsbEventThread& thread, const Packet& packet)
{
    // Callers pass temporaries that die right after this call, so enqueue has to copy the bytes
    // before it returns.
    thread.enqueue(&packet.transfer);
}

} // namespace

TEST(LibUsbEventThread, DeliversPacketsInOrderAndDropsBrokenOnes)
{
    Receiver receiver;
    LibUsbEventThread thread;
    thread.setCallback(&Receiver::deliver, &receiver);

    post(thread, Packet(0x101, {1, 2, 3, 4}));
    // The header declares 4 data bytes, but 6 received bytes less the 4-byte header leave 2.
    post(thread, Packet(0x101, {1, 2, 3, 4}, 6));                    // count and length differ
    post(thread, Packet(0x101, {}, 3));                              // no header
    post(thread, Packet(0x200, {9}, -1, LIBUSB_TRANSFER_TIMED_OUT));  // not completed
    post(thread, Packet(0x200, std::vector<uint8_t>(65, 7)));         // longer than a slot
    post(thread, Packet(0x200, {}));
    post(thread, Packet(0x300, std::vector<uint8_t>(60, 5)));
    // Order is kept, so once the last good packet is here, the broken ones before it have been
    // dealt with.
    receiver.waitFor(3);
    thread.stop();

    EXPECT_EQ(receiver.types, (std::vector<uint16_t>{0x101, 0x200, 0x300}));
    EXPECT_EQ(receiver.packets[0], (std::vector<uint8_t>{1, 2, 3, 4}));
    EXPECT_TRUE(receiver.packets[1].empty());
    EXPECT_EQ(receiver.packets[2], std::vector<uint8_t>(60, 5));
}

TEST(LibUsbEventThread, AFullRingDropsTheNinthPacket)
{
    Receiver receiver;
    receiver.holdFirst = true;
    LibUsbEventThread thread;
    thread.setCallback(&Receiver::deliver, &receiver);

    // The first packet is held in delivery and keeps its slot: eight fill the ring.
    post(thread, Packet(1, {0}));
    {
        std::unique_lock<std::mutex> lock(receiver.mutex);
        // Without this wait the worker might not yet hold the first packet, and the number of free
        // slots would depend on timing.
        receiver.changed.wait(lock, [&] { return receiver.firstEntered; });
    }
    // Packets 1 to 7 take the seven free slots; 8 finds none and is lost.
    for (uint8_t i = 1; i < 9; ++i)
        post(thread, Packet(1, {i}));
    {
        std::lock_guard<std::mutex> lock(receiver.mutex);
        receiver.holdFirst = false;
        receiver.changed.notify_all();
    }
    receiver.waitFor(8);
    post(thread, Packet(1, {9})); // room again once delivered
    receiver.waitFor(9);
    thread.stop();

    std::vector<uint8_t> firstBytes;
    for (const auto& packet : receiver.packets)
        firstBytes.push_back(packet.at(0));
    // The gap between 7 and 9 shows that the newest packet is dropped and the queued ones stay.
    EXPECT_EQ(firstBytes, (std::vector<uint8_t>{0, 1, 2, 3, 4, 5, 6, 7, 9}));
}

TEST(LibUsbEventThread, WithoutCallbackPacketsAreConsumedAndStopIsRepeatable)
{
    LibUsbEventThread thread;
    post(thread, Packet(1, {1}));
    // Stop must return although nobody takes the packet, and a second stop must be harmless.
    thread.stop();
    thread.stop();
    EXPECT_FALSE(thread.isRunning());
}
