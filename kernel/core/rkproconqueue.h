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
    // Blocks both ends and waits 100 ms before freeing the ring; a consumer still waiting in
    // popAndAcquire is not released, so the owner ends it first.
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
    void* takeHead();

    std::atomic<int> m_pushBlocked{0};
    std::atomic<int> m_popBlocked{0};
    std::atomic<int> m_head{0};
    std::atomic<int> m_tail{0};
    void** m_ring;
    std::atomic<int> m_size{0};
    int m_ringLength;
    QSemaphore m_semaphore;
};
