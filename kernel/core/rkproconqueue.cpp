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

// Counts a thread inside one of the queue's calls and stamps the time it leaves, so the
// destructor knows when no end can still be using the ring.
class RkProConQueue::Visit
{
public:
    explicit Visit(RkProConQueue& queue) : m_queue(queue) { m_queue.m_inside.fetch_add(1); }
    ~Visit()
    {
        m_queue.m_lastUse.store(nowMs(), std::memory_order_relaxed);
        m_queue.m_inside.fetch_sub(1, std::memory_order_release);
    }
    Visit(const Visit&) = delete;
    Visit& operator=(const Visit&) = delete;

private:
    RkProConQueue& m_queue;
};

RkProConQueue::RkProConQueue(unsigned capacity)
    : m_ring(new void*[capacity + 1]()), m_lastUse(nowMs() - kGraceMs), m_ringLength(int(capacity) + 1),
      m_semaphore(int(capacity))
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
    // Waits while an end is inside a call, and for an end that used the queue a moment ago and
    // may be on its way back in; a queue nobody used lately goes at once.
    for (;;) {
        if (m_inside.load(std::memory_order_acquire) > 0) {
            QThread::msleep(1);
            continue;
        }
        const qint64 left = m_lastUse.load(std::memory_order_relaxed) + kGraceMs - nowMs();
        if (left <= 0)
            break;
        QThread::msleep(qMin<qint64>(left, 5));
    }
    delete[] m_ring;
}

bool RkProConQueue::push(void* entry)
{
    const Visit visit(*this);
    if (m_pushBlocked.load())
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
    const Visit visit(*this);
    if (m_popBlocked.load()
        || m_head.load(std::memory_order_relaxed) == m_tail.load(std::memory_order_acquire)) {
        ok = false;
        return nullptr;
    }
    ok = true;
    return takeHead();
}

void* RkProConQueue::popAndAcquire(bool& ok)
{
    const Visit visit(*this);
    ok = false;
    if (m_popBlocked.load())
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
    const Visit visit(*this);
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
