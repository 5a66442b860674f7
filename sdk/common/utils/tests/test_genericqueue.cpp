#include "common/base/errorcodes.h"
#include "common/utils/genericqueue.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

struct Element
{
    int32_t a;
    double b;
};

TEST(GenericQueue, KeepsOrderAndCopiesElements)
{
    GenericQueue queue(sizeof(Element), 0);
    for (int32_t i = 0; i < 5; ++i) {
        Element element{i, i * 0.5};
        ASSERT_EQ(queue.append(&element), E_OK);
    }
    for (int32_t i = 0; i < 5; ++i) {
        Element out{};
        ASSERT_EQ(queue.get(&out, 100), E_OK);
        EXPECT_EQ(out.a, i);
        EXPECT_EQ(out.b, i * 0.5);
    }
}

TEST(GenericQueue, MaximumLengthRefusesAppend)
{
    GenericQueue queue(sizeof(int32_t), 3);
    for (int32_t i = 0; i < 3; ++i)
        ASSERT_EQ(queue.append(&i), E_OK);
    const int32_t fourth = 4;
    EXPECT_EQ(queue.append(&fourth), E_GENERIC_QUEUE_MAX_LENGTH_EXCEEDED);
    int32_t out = 0;
    ASSERT_EQ(queue.get(&out, 10), E_OK);
    EXPECT_EQ(queue.append(&fourth), E_OK);
}

TEST(GenericQueue, EmptyQueueTimesOut)
{
    GenericQueue queue(sizeof(int32_t), 0);
    const int32_t value = 1;
    queue.append(&value);
    EXPECT_EQ(queue.clear(), E_OK);
    int32_t out = 0;
    const auto start = Clock::now();
    EXPECT_EQ(queue.get(&out, 100), E_GENERIC_QUEUE_WAIT_TIMEOUT);
    EXPECT_GE(Clock::now() - start, milliseconds(100));
}

TEST(GenericQueue, WaitingReaderReceivesLaterElement)
{
    GenericQueue queue(sizeof(int32_t), 0);
    auto reader = std::async(std::launch::async, [&] {
        int32_t out = 0;
        const int32_t result = queue.get(&out, 0);
        return result == E_OK ? out : result;
    });
    std::this_thread::sleep_for(milliseconds(20));
    const int32_t value = 42;
    ASSERT_EQ(queue.append(&value), E_OK);
    EXPECT_EQ(reader.get(), 42);
}

TEST(GenericQueue, ReleaseAllWaitingThreadsAbortsTheWaiter)
{
    GenericQueue queue(sizeof(int32_t), 0);
    EXPECT_EQ(queue.releaseAllWaitingThreads(), E_OK); // nobody waits
    std::atomic<bool> done{false};
    auto reader = std::async(std::launch::async, [&] {
        int32_t out = 0;
        const int32_t result = queue.get(&out, 10000);
        done = true;
        return result;
    });
    int32_t released = E_OK;
    const auto start = Clock::now();
    while (!done && Clock::now() - start < std::chrono::seconds(5)) {
        released = queue.releaseAllWaitingThreads();
        std::this_thread::sleep_for(milliseconds(1));
    }
    EXPECT_EQ(reader.get(), E_GENERIC_QUEUE_WAIT_ABORTED);
    EXPECT_EQ(released, E_OK);
    // The abort is over: a new reader waits normally again.
    const int32_t value = 3;
    queue.append(&value);
    int32_t out = 0;
    EXPECT_EQ(queue.get(&out, 100), E_OK);
}

TEST(GenericQueue, CompetingReadersEachGetOneElement)
{
    GenericQueue queue(sizeof(int32_t), 0);
    std::atomic<int> received{0};
    std::vector<std::thread> readers;
    for (int r = 0; r < 4; ++r) {
        readers.emplace_back([&] {
            for (;;) {
                int32_t out = 0;
                if (queue.get(&out, 200) != E_OK)
                    return;
                ++received;
            }
        });
    }
    for (int32_t i = 0; i < 400; ++i)
        ASSERT_EQ(queue.append(&i), E_OK);
    for (auto& reader : readers)
        reader.join();
    EXPECT_EQ(received, 400);
}

} // namespace
