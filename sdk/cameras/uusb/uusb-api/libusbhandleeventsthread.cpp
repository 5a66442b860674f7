#include "libusbhandleeventsthread.h"

#include "libusbapi.h"

namespace {

constexpr int32_t kStopTimeout = -111301;
// A close ends only a call already waiting; a stop that lands just before the call is seen once
// the call returns, so it must return well within the join's second (libusb's default is 60 s).
constexpr long kEventTimeoutUs = 100000;

} // namespace

LibUsbHandleEventsThread::LibUsbHandleEventsThread(libusb_context* context)
    : m_context(context)
{
    start();
}

LibUsbHandleEventsThread::~LibUsbHandleEventsThread()
{
    m_running = false;
    m_flags.wait(kLoopEnded, EventFlags::WaitAny, kStopTimeoutMs);
    join();
}

void LibUsbHandleEventsThread::run()
{
    while (m_running) {
        timeval timeout{0, kEventTimeoutUs};
        libUsbApi().handle_events_timeout_completed(m_context, &timeout, nullptr);
    }
    m_flags.set(kLoopEnded);
}

void LibUsbHandleEventsThread::requestStop()
{
    m_running = false;
}

int32_t LibUsbHandleEventsThread::joinWithTimeout()
{
    if (!m_flags.wait(kLoopEnded, EventFlags::WaitAny, kStopTimeoutMs))
        return kStopTimeout;
    join();
    return 0;
}
