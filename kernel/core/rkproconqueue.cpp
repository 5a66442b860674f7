#include "rkproconqueue.h"

#include <QElapsedTimer>
#include <QThread>

RkProConQueue::RkProConQueue(unsigned capacity)
    : m_ring(new void*[capacity + 1]()), m_ringLength(int(capacity) + 1), m_semaphore(int(capacity))
{
    m_semaphore.acquire(int(capacity));
}

RkProConQueue::~RkProConQueue()
{
    m_pushBlocked.store(1);
    m_popBlocked.store(1);
    // Gives an end that is inside push or pop the time to leave before the ring goes away.
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < 100)
        QThread::msleep(5);
    delete[] m_ring;
}

bool RkProConQueue::push(void* entry)
{
    if (m_pushBlocked.load(std::memory_order_relaxed))
        return false;
    const int tail = m_tail.load(std::memory_order_relaxed);
    const int next = (tail + 1) % m_ringLength;
    if (next == m_head.load(std::memory_order_acquire))
        return false;
    m_ring[tail] = entry;
    m_size.fetch_add(1, std::memory_order_relaxed);
    m_tail.store(next, std::memory_order_release);
    return true;
}

bool RkProConQueue::pushAndRelease(void* entry)
{
    if (!push(entry))
        return false;
    m_semaphore.release();
    return true;
}

void* RkProConQueue::takeHead()
{
    const int head = m_head.load(std::memory_order_relaxed);
    void* entry = m_ring[head];
    m_size.fetch_sub(1, std::memory_order_relaxed);
    m_head.store((head + 1) % m_ringLength, std::memory_order_release);
    return entry;
}

void* RkProConQueue::pop(bool& ok)
{
    if (m_popBlocked.load(std::memory_order_relaxed)
        || m_head.load(std::memory_order_relaxed) == m_tail.load(std::memory_order_acquire)) {
        ok = false;
        return nullptr;
    }
    ok = true;
    return takeHead();
}

void* RkProConQueue::popAndAcquire(bool& ok)
{
    ok = false;
    if (m_popBlocked.load(std::memory_order_relaxed))
        return nullptr;
    m_semaphore.acquire();
    if (m_popBlocked.load(std::memory_order_relaxed))
        return nullptr;
    // Every wake-up stands for one entry pushed with pushAndRelease. Reading tail pairs with the
    // producer's release of it, so the entry's slot is seen written.
    (void)m_tail.load(std::memory_order_acquire);
    ok = true;
    return takeHead();
}

QList<void*> RkProConQueue::clear()
{
    QList<void*> entries;
    if (m_head.load(std::memory_order_acquire) == m_tail.load(std::memory_order_acquire))
        return entries;

    m_semaphore.tryAcquire(m_semaphore.available());
    // On failure the exchange leaves the value it found in the expected argument.
    int popWas = 0;
    m_popBlocked.compare_exchange_strong(popWas, 1);
    int pushWas = 0;
    m_pushBlocked.compare_exchange_strong(pushWas, 1);

    const int tail = m_tail.load(std::memory_order_acquire);
    while (m_head.load(std::memory_order_relaxed) != tail)
        entries.append(takeHead());

    m_popBlocked.store(popWas, std::memory_order_release);
    m_pushBlocked.store(pushWas, std::memory_order_release);
    return entries;
}
