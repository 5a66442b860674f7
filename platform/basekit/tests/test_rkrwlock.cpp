#include "rkrwlock.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

using namespace std::chrono_literals;

TEST(RkRWLock, ManySharedHoldersAtOnce)
{
    RkRWLock lock;
    std::atomic<int> inside{0}, maxInside{0};
    std::atomic<bool> go{false};
    std::vector<std::thread> readers;
    for (int i = 0; i < 4; ++i) {
        readers.emplace_back([&] {
            while (!go)
                std::this_thread::yield();
            RkSharedLocker guard(&lock);
            const int now = ++inside;
            int seen = maxInside.load();
            while (now > seen && !maxInside.compare_exchange_weak(seen, now)) {
            }
            std::this_thread::sleep_for(50ms);
            --inside;
        });
    }
    go = true;
    for (auto& t : readers)
        t.join();
    EXPECT_GT(maxInside.load(), 1);
}

TEST(RkRWLock, ExclusiveHolderIsAloneUnderContention)
{
    RkRWLock lock;
    int counter = 0; // guarded by the lock only
    std::atomic<int> readersInside{0};
    std::atomic<bool> violation{false};
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&] {
            for (int i = 0; i < 2000; ++i) {
                RkExclusiveLocker guard(&lock);
                if (readersInside.load() != 0)
                    violation = true;
                ++counter;
            }
        });
        threads.emplace_back([&] {
            for (int i = 0; i < 2000; ++i) {
                RkSharedLocker guard(&lock);
                ++readersInside;
                (void)counter;
                --readersInside;
            }
        });
    }
    for (auto& t : threads)
        t.join();
    EXPECT_EQ(counter, 8000);
    EXPECT_FALSE(violation.load());
}

TEST(RkRWLock, GuardsReleaseOnScopeExitAndAcceptNull)
{
    RkRWLock lock;
    {
        RkExclusiveLocker guard(&lock);
    }
    {
        RkSharedLocker a(&lock);
        RkSharedLocker b(nullptr);
        RkExclusiveLocker c(nullptr);
    }
    // Both guards are gone: an exclusive lock is free again from another thread.
    std::thread other([&] {
        lock.lockExclusive();
        lock.unlock();
    });
    other.join();
    SUCCEED();
}
