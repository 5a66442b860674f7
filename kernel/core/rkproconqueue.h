#pragma once

#include "nucleon_export.h"

#include <QList>
#include <QSemaphore>

#include <atomic>

// Bounded ring of untyped pointers between exactly one producer and one consumer thread, with a
// blocking take for entries pushed with pushAndRelease. The queue never owns what it carries.
// Head is written only by the consumer, tail only by the producer.
class NUCLEON_EXPORT RkProConQueue
{
public:
    explicit RkProConQueue(unsigned capacity);
    // Blocks both ends, wakes a consumer waiting in popAndAcquire and frees the ring once no end
    // is inside a call and no other thread has pushed for 100 ms. The owner still ends its
    // consumer first: a blocked queue hands out nothing.
    virtual ~RkProConQueue();

    RkProConQueue(const RkProConQueue&) = delete;
    RkProConQueue& operator=(const RkProConQueue&) = delete;

    // False when pushing is blocked or the ring is full.
    bool push(void* entry);
    // As push, and wakes one waiting popAndAcquire.
    bool pushAndRelease(void* entry);
    // Never waits; ok tells an empty or blocked queue from a queued null.
    void* pop(bool& ok);
    // Waits for an entry pushed with pushAndRelease.
    void* popAndAcquire(bool& ok);
    // Takes every queued entry, oldest first, and drains the wake-ups.
    QList<void*> clear();

    void blockPush(bool block) { m_pushBlocked.store(block ? 1 : 0, std::memory_order_relaxed); }
    void blockPop(bool block) { m_popBlocked.store(block ? 1 : 0, std::memory_order_relaxed); }

    int getSize() const { return m_size.load(std::memory_order_relaxed); }
    int getMaxSize() const { return m_ringLength - 1; }

private:
    class Visit;
    void* takeHead();

    std::atomic<int> m_pushBlocked{0};
    std::atomic<int> m_popBlocked{0};
    std::atomic<int> m_head{0};
    std::atomic<int> m_tail{0};
    void** m_ring;
    std::atomic<int> m_size{0};
    std::atomic<int> m_inside{0};
    // When and by which thread a push last got through.
    std::atomic<qint64> m_pushTime{0};
    std::atomic<Qt::HANDLE> m_pushThread{nullptr};
    int m_ringLength;
    QSemaphore m_semaphore;
};
