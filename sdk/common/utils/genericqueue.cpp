/*
 * Keeps copies of fixed-size elements in a linked list, first in, first out, and lets readers
 * block until one arrives. Two mutexes split the state: one guards the list and its count, the
 * other the number of waiting readers. The event flags mirror both, with DataAvailable set while
 * the list holds elements and NoWaiter set while no reader is inside the wait. Destroyed and
 * WaitAborted wake the readers early, and the destructor and releaseAllWaitingThreads then wait
 * for NoWaiter.
 */
#include "common/utils/genericqueue.h"

#include "common/base/checkerror.h"
#include "common/base/errorcodes.h"

#include <cstring>
#include <new>

// A negative element size becomes 0, which makes a queue that only counts entries. A maximum
// length of 0 or less means no limit.
GenericQueue::GenericQueue(int32_t elementSize, int32_t maximumLength)
    : m_elementSize(elementSize > 0 ? elementSize : 0), m_maximumLength(maximumLength)
{
    m_flags.set(NoWaiter);
}

GenericQueue::~GenericQueue()
{
    // Destroyed has to come before the wait: it wakes readers blocked in get(), whose leaving sets
    // NoWaiter.
    m_flags.set(Destroyed);
    m_flags.waitForever(NoWaiter, EventFlags::WaitAll);
    clear();
}

int32_t GenericQueue::append(const void* element)
{
    std::lock_guard<std::mutex> lock(m_listMutex);
    if (m_maximumLength > 0 && m_count >= m_maximumLength)
        return E_GENERIC_QUEUE_MAX_LENGTH_EXCEEDED;
    Node* node = new (std::nothrow) Node{0, nullptr, nullptr};
    if (!node)
        return E_GENERIC_QUEUE_ALLOC_LIST_ELEMENT;
    node->data = new (std::nothrow) uint8_t[static_cast<std::size_t>(m_elementSize > 0 ? m_elementSize : 1)];
    if (!node->data) {
        delete node;
        return E_GENERIC_QUEUE_ALLOC_ELEMENT_DATA;
    }
    if (m_elementSize > 0)
        std::memcpy(node->data, element, static_cast<std::size_t>(m_elementSize));
    node->sequence = m_sequence++;
    if (m_last)
        m_last->next = node;
    else
        m_first = node;
    m_last = node;
    ++m_count;
    // Set while the list is still locked, so the flag can't get out of step with the count.
    m_flags.set(DataAvailable);
    return E_OK;
}

int32_t GenericQueue::takeFirst(void* out)
{
    std::lock_guard<std::mutex> lock(m_listMutex);
    Node* node = m_first;
    if (!node)
        return E_GENERIC_QUEUE_WAIT_TIMEOUT; // taken by another reader
    m_first = node->next;
    if (!m_first)
        m_last = nullptr;
    --m_count;
    // Cleared only when the last element goes, and under the list lock. Otherwise the flag of an
    // append made in between could be wiped out and its element left unnoticed.
    if (m_count == 0)
        m_flags.mask(~static_cast<uint32_t>(DataAvailable));
    // A null out drops the element without copying it.
    if (out && m_elementSize > 0)
        std::memcpy(out, node->data, static_cast<std::size_t>(m_elementSize));
    delete[] node->data;
    delete node;
    return E_OK;
}

int32_t GenericQueue::get(void* out, int32_t timeoutMs)
{
    if (m_flags.waitFor(Destroyed, EventFlags::WaitAny, -1) != 0) {
        VEXCAM_CHECK(E_GENERIC_QUEUE_DESTROYED);
        return E_GENERIC_QUEUE_DESTROYED;
    }
    {
        std::lock_guard<std::mutex> lock(m_waiterMutex);
        // Only the first reader in clears NoWaiter, and only the last one out sets it again.
        if (m_waiters++ == 0)
            m_flags.mask(~static_cast<uint32_t>(NoWaiter));
    }

    int32_t result = E_GENERIC_QUEUE_WAIT_TIMEOUT;
    for (;;) {
        const uint32_t word = m_flags.wait(DataAvailable | Destroyed | WaitAborted, EventFlags::WaitAny, timeoutMs);
        if (word == 0) {
            result = E_GENERIC_QUEUE_WAIT_TIMEOUT;
            break;
        }
        // Destroyed is tested first and an abort second, so both win over data that is still
        // queued.
        if (word & Destroyed) {
            result = E_GENERIC_QUEUE_DESTROYED;
            break;
        }
        if (word & WaitAborted) {
            result = E_GENERIC_QUEUE_WAIT_ABORTED;
            break;
        }
        // Another reader may have taken the element: wait again with the full time.
        if (takeFirst(out) == E_OK) {
            result = E_OK;
            break;
        }
    }

    {
        std::lock_guard<std::mutex> lock(m_waiterMutex);
        if (--m_waiters == 0)
            m_flags.set(NoWaiter);
    }
    VEXCAM_CHECK(result);
    return result;
}

int32_t GenericQueue::clear()
{
    // The sequence counter isn't reset, so numbering goes on after a clear.
    std::lock_guard<std::mutex> lock(m_listMutex);
    while (Node* node = m_first) {
        m_first = node->next;
        delete[] node->data;
        delete node;
    }
    m_last = nullptr;
    m_count = 0;
    m_flags.mask(~static_cast<uint32_t>(DataAvailable));
    return E_OK;
}

int32_t GenericQueue::releaseAllWaitingThreads()
{
    {
        std::lock_guard<std::mutex> lock(m_waiterMutex);
        // With nobody waiting the abort flag is never raised, so it can't hit a later reader.
        if (m_waiters == 0)
            return E_OK;
        m_flags.set(WaitAborted);
    }
    const bool left = m_flags.waitFor(NoWaiter, EventFlags::WaitAll, 1000) != 0;
    // Lowered even after a timeout, or each later get() would return as aborted.
    m_flags.mask(~static_cast<uint32_t>(WaitAborted));
    if (!left) {
        VEXCAM_CHECK(E_GENERIC_QUEUE_RELEASE_TIMEOUT);
        return E_GENERIC_QUEUE_RELEASE_TIMEOUT;
    }
    return E_OK;
}
