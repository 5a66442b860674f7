#include "rkproconqueue.h"

#include <QThread>

#include <chrono>

namespace {

qint64 nowMs()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// How long an end that has just used the queue may still be on its way into it.
constexpr qint64 kGraceMs = 100;

} // namespace

// Counts a thread inside one of the queue's calls. A push that got past its block flag stamps
// the time it leaves and its thread, so the destructor knows how long the producer may still be
// on its way back in.
class RkProConQueue::Visit
{
public:
    Visit(RkProConQueue& queue, bool pushing) : m_queue(queue), m_pushing(pushing) { m_queue.m_inside.fetch_add(1); }
    ~Visit()
    {
        if (m_proceeded && m_pushing) {
            m_queue.m_pushThread.store(QThread::currentThreadId(), std::memory_order_relaxed);
            m_queue.m_pushTime.store(nowMs(), std::memory_order_relaxed);
        }
        m_queue.m_inside.fetch_sub(1, std::memory_order_release);
    }
    Visit(const Visit&) = delete;
    Visit& operator=(const Visit&) = delete;

    // The block flag let the call through.
    bool admitted(const std::atomic<int>& blocked)
    {
        m_proceeded = !blocked.load();
        return m_proceeded;
    }

private:
    RkProConQueue& m_queue;
    bool m_pushing;
    bool m_proceeded = false;
};

RkProConQueue::RkProConQueue(unsigned capacity)
    : m_ring(new void*[capacity + 1]()), m_ringLength(int(capacity) + 1), m_semaphore(int(capacity))
{
    m_semaphore.acquire(int(capacity));
}

RkProConQueue::~RkProConQueue()
{
    m_pushBlocked.store(1);
    m_popBlocked.store(1);
    // A consumer waiting for an entry is woken; it finds popping blocked and leaves.
    if (m_inside.load() > 0)
        m_semaphore.release();
    while (m_inside.load(std::memory_order_acquire) > 0)
        QThread::msleep(1);
    // A producer on another thread that pushed a moment ago may be on its way back in; the
    // consumer is the owner's to end before the queue goes. A queue that no other thread pushed
    // to lately goes at once.
    if (m_pushThread.load(std::memory_order_relaxed) != QThread::currentThreadId()) {
        const qint64 until = m_pushTime.load(std::memory_order_relaxed) + kGraceMs + 1; // whole ms
        for (qint64 left = until - nowMs(); left > 0; left = until - nowMs())
            QThread::msleep(qMin<qint64>(left, 5));
    }
    delete[] m_ring;
}

bool RkProConQueue::push(void* entry)
{
    Visit visit(*this, true);
    if (!visit.admitted(m_pushBlocked))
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
    Visit visit(*this, false);
    if (!visit.admitted(m_popBlocked)
        || m_head.load(std::memory_order_relaxed) == m_tail.load(std::memory_order_acquire)) {
        ok = false;
        return nullptr;
    }
    ok = true;
    return takeHead();
}

void* RkProConQueue::popAndAcquire(bool& ok)
{
    Visit visit(*this, false);
    ok = false;
    if (!visit.admitted(m_popBlocked))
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
    const Visit visit(*this, false);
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
