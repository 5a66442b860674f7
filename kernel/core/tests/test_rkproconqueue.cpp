#include "rkproconqueue.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QFile>

#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <new>
#include <thread>

namespace {

void* entry(std::intptr_t n)
{
    return reinterpret_cast<void*>(n);
}

TEST(RkProConQueue, CapacityBoundsTheRing)
{
    RkProConQueue queue(20);
    EXPECT_EQ(queue.getMaxSize(), 20);
    for (int i = 1; i <= 20; ++i)
        EXPECT_TRUE(queue.push(entry(i)));
    EXPECT_FALSE(queue.push(entry(21)));
    EXPECT_FALSE(queue.pushAndRelease(entry(21)));
    EXPECT_EQ(queue.getSize(), 20);

    bool ok = false;
    for (int i = 1; i <= 20; ++i) {
        EXPECT_EQ(queue.pop(ok), entry(i));
        EXPECT_TRUE(ok);
    }
    EXPECT_EQ(queue.getSize(), 0);
    // The ring wraps around.
    EXPECT_TRUE(queue.push(entry(30)));
    EXPECT_EQ(queue.pop(ok), entry(30));
}

TEST(RkProConQueue, EmptyAndBlockedEnds)
{
    RkProConQueue queue(4);
    bool ok = true;
    EXPECT_EQ(queue.pop(ok), nullptr);
    EXPECT_FALSE(ok);

    // A queued null is told from an empty queue by the flag.
    ASSERT_TRUE(queue.push(nullptr));
    EXPECT_EQ(queue.pop(ok), nullptr);
    EXPECT_TRUE(ok);

    queue.blockPush(true);
    EXPECT_FALSE(queue.push(entry(1)));
    queue.blockPush(false);
    ASSERT_TRUE(queue.pushAndRelease(entry(1)));

    queue.blockPop(true);
    EXPECT_EQ(queue.pop(ok), nullptr);
    EXPECT_FALSE(ok);
    ok = true;
    EXPECT_EQ(queue.popAndAcquire(ok), nullptr);
    EXPECT_FALSE(ok);
    queue.blockPop(false);
    EXPECT_EQ(queue.popAndAcquire(ok), entry(1));
    EXPECT_TRUE(ok);
}

TEST(RkProConQueue, ClearTakesEverythingAndDrainsWakeUps)
{
    auto queue = std::make_unique<RkProConQueue>(20);
    EXPECT_TRUE(queue->clear().isEmpty());
    for (int i = 1; i <= 3; ++i)
        ASSERT_TRUE(queue->pushAndRelease(entry(i)));
    queue->blockPush(true);
    EXPECT_EQ(queue->clear(), QList<void*>({entry(1), entry(2), entry(3)}));
    EXPECT_EQ(queue->getSize(), 0);

    // The flags are as before: push still blocked, pop still open.
    EXPECT_FALSE(queue->push(entry(4)));
    queue->blockPush(false);
    ASSERT_TRUE(queue->push(entry(4)));
    bool ok = false;
    EXPECT_EQ(queue->pop(ok), entry(4));

    // No wake-up is left: a blocking take waits until the next pushAndRelease.
    std::atomic<bool> taken{false};
    void* got = nullptr;
    std::thread consumer([&] {
        bool consumerOk = false;
        got = queue->popAndAcquire(consumerOk);
        taken = consumerOk;
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_FALSE(taken.load());
    ASSERT_TRUE(queue->pushAndRelease(entry(5)));
    consumer.join();
    EXPECT_TRUE(taken.load());
    EXPECT_EQ(got, entry(5));
}

// Entries pushed with push (not released) leave a blocking consumer waiting.
TEST(RkProConQueue, PlainPushDoesNotWakeAConsumer)
{
    RkProConQueue queue(4);
    ASSERT_TRUE(queue.push(entry(1)));
    std::atomic<bool> taken{false};
    std::thread consumer([&] {
        bool ok = false;
        queue.popAndAcquire(ok);
        taken = true;
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_FALSE(taken.load());
    ASSERT_TRUE(queue.pushAndRelease(entry(2)));
    consumer.join();
    EXPECT_TRUE(taken.load());
}

TEST(RkProConQueue, OneProducerOneConsumerKeepOrder)
{
    constexpr int kCount = 200000;
    RkProConQueue queue(20);
    std::thread producer([&] {
        for (int i = 1; i <= kCount;) {
            if (queue.pushAndRelease(entry(i)))
                ++i;
            else
                std::this_thread::yield();
        }
    });
    int expected = 1;
    int outOfOrder = 0;
    for (int i = 0; i < kCount; ++i) {
        bool ok = false;
        void* got = queue.popAndAcquire(ok);
        if (!ok || got != entry(expected))
            ++outOfOrder;
        ++expected;
    }
    producer.join();
    EXPECT_EQ(outOfOrder, 0);
    EXPECT_EQ(queue.getSize(), 0);
}

// A producer on another thread that pushed a moment ago may be on its way back in.
TEST(RkProConQueue, DestructionWaitsAtLeast100MsAfterAnotherThreadPushed)
{
    auto* queue = new RkProConQueue(3);
    QElapsedTimer timer;
    timer.start();
    std::thread producer([&] { queue->push(entry(1)); });
    producer.join();
    delete queue;
    EXPECT_GE(timer.elapsed(), 100);
}

} // namespace

namespace {

bool threadSleeps(pid_t id)
{
    QFile stat(QStringLiteral("/proc/self/task/%1/stat").arg(id));
    if (!stat.open(QIODevice::ReadOnly))
        return false;
    const QByteArray line = stat.readAll();
    // The state follows the parenthesised name.
    const int close = line.lastIndexOf(')');
    return close > 0 && line.mid(close + 2, 1) == "S";
}

// A consumer still waiting for an entry when its queue goes is woken and takes nothing, instead
// of sleeping on a semaphore that no longer exists.
TEST(RkProConQueue, DestructionWakesAWaitingConsumer)
{
    // The storage outlives the queue, so a consumer left waiting cannot touch freed memory.
    alignas(RkProConQueue) static unsigned char storage[sizeof(RkProConQueue)];
    auto* queue = new (storage) RkProConQueue(3);
    std::atomic<pid_t> consumerId{0};
    std::atomic<bool> left{false};
    bool ok = true;
    void* got = entry(1);
    std::thread consumer([&] {
        consumerId = pid_t(syscall(SYS_gettid));
        got = queue->popAndAcquire(ok);
        left = true;
    });
    while (!consumerId)
        std::this_thread::yield();
    // The consumer's thread sleeps only in its wait for an entry.
    while (!threadSleeps(consumerId))
        std::this_thread::yield();
    queue->~RkProConQueue();
    // Generous: only a consumer never woken misses it.
    for (int i = 0; i < 3000 && !left; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    if (!left) {
        consumer.detach();
        FAIL() << "the waiting consumer was not woken";
    }
    consumer.join();
    EXPECT_FALSE(ok);
    EXPECT_EQ(got, nullptr);
}

} // namespace
