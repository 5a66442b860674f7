#pragma once

#include "common/base/eventflags.h"
#include "common/base/thread.h"

#include <atomic>
#include <cstdint>

struct libusb_context;

// Pumps libusb's event handling so that the asynchronous transfers complete. Closing a device
// handle of the context ends a blocked handling call after requestStop.
class LibUsbHandleEventsThread : public Threading::Thread
{
public:
    explicit LibUsbHandleEventsThread(libusb_context* context);
    ~LibUsbHandleEventsThread() override;

    void requestStop();
    // 0 once the loop ended and the thread is joined; -111301 when it did not end within
    // 1000 ms (the thread is then left running for the destructor).
    int32_t joinWithTimeout();

protected:
    void run() override;

private:
    static constexpr uint32_t kLoopEnded = 0x01;
    static constexpr int32_t kStopTimeoutMs = 1000;

    libusb_context* m_context;
    EventFlags m_flags;
    std::atomic<bool> m_running{true};
};
