#pragma once

#include "common/base/eventflags.h"
#include "common/base/thread.h"

#include <cstdint>
#include <mutex>

struct libusb_transfer;

// Hands the camera's event packets to the protocol object outside libusb's callback, so that a
// slow receiver never blocks libusb's event handling. Eight packets wait at most; more are dropped.
class LibUsbEventThread : public Threading::Thread
{
public:
    using Callback = void (*)(uint16_t type, uint32_t length, const uint8_t* data, void* context);

    LibUsbEventThread();
    ~LibUsbEventThread() override;

    // From the event transfer's completion callback: copies a well-formed packet into the ring.
    void enqueue(const libusb_transfer* transfer);
    void setCallback(Callback callback, void* context);
    // Ends the delivery loop and joins the thread.
    virtual void stop();

protected:
    void run() override;

private:
    enum : uint32_t
    {
        kEventQueued = 0x01,
        kStopRequest = 0x02,
        kStopped = 0x04,
    };
    static constexpr int64_t kRingSize = 8;
    static constexpr uint32_t kMaxData = 64;

    struct Slot
    {
        uint16_t type = 0;
        uint32_t length = 0;
        uint8_t data[kMaxData] = {};
    };

    EventFlags m_flags;
    std::mutex m_ringLock;
    Slot m_ring[kRingSize];
    int64_t m_readIndex = 0;
    int64_t m_writeIndex = 0;
    int64_t m_freeSlots = kRingSize;
    std::mutex m_callbackLock;
    Callback m_callback = nullptr;
    void* m_context = nullptr;
};
