#include "libusbhandleeventsthread.h"

#include "libusbapi.h"

namespace {

constexpr int32_t kStopTimeout = -111301;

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
    while (m_running)
        libUsbApi().handle_events(m_context);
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
