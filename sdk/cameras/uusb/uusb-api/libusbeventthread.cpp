#include "libusbeventthread.h"

#include <libusb.h>

#include <cstring>

LibUsbEventThread::LibUsbEventThread()
{
    start();
}

LibUsbEventThread::~LibUsbEventThread()
{
    stop();
}

void LibUsbEventThread::enqueue(const libusb_transfer* transfer)
{
    if (transfer->status != LIBUSB_TRANSFER_COMPLETED)
        return;
    const int received = transfer->actual_length;
    if (received <= 3)
        return;
    const uint8_t* packet = transfer->buffer;
    const uint16_t type = uint16_t(packet[0] | packet[1] << 8);
    const uint32_t length = uint32_t(packet[2] | packet[3] << 8);
    // Only the bytes received are read, and never more than a slot holds.
    if (uint32_t(received) != length + 4 || length > kMaxData)
        return;
    std::lock_guard<std::mutex> guard(m_ringLock);
    if (m_freeSlots == 0)
        return;
    Slot& slot = m_ring[m_writeIndex];
    slot.type = type;
    slot.length = length;
    std::memcpy(slot.data, packet + 4, length);
    m_flags.set(kEventQueued);
    m_writeIndex = (m_writeIndex + 1) % kRingSize;
    --m_freeSlots;
}

void LibUsbEventThread::setCallback(Callback callback, void* context)
{
    std::lock_guard<std::mutex> guard(m_callbackLock);
    m_callback = callback;
    m_context = context;
}

void LibUsbEventThread::stop()
{
    if (!isRunning())
        return;
    m_flags.set(kStopRequest);
    m_flags.waitForever(kStopped, EventFlags::WaitAny);
    join();
}

void LibUsbEventThread::run()
{
    for (;;) {
        const uint32_t seen = m_flags.waitForever(kEventQueued | kStopRequest, EventFlags::WaitAny);
        if (seen & kStopRequest)
            break;
        m_flags.mask(~uint32_t(kEventQueued));
        std::unique_lock<std::mutex> ring(m_ringLock);
        while (m_freeSlots < kRingSize) {
            const Slot& slot = m_ring[m_readIndex];
            ring.unlock();
            {
                std::lock_guard<std::mutex> guard(m_callbackLock);
                if (m_callback)
                    m_callback(slot.type, slot.length, slot.data, m_context);
            }
            ring.lock();
            m_readIndex = (m_readIndex + 1) % kRingSize;
            ++m_freeSlots;
        }
    }
    m_flags.set(kStopped);
}
