#include "tkbase.h"
#include "tkexceptions.h"
#include "tkmutex.h"
#include "tktestutil.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace {

using namespace std::chrono_literals;

TEST(TKRecursiveMutexTest, TwoLocksNeedTwoUnlocksBeforeAnotherThreadGetsIt)
{
    TKRecursiveMutex mutex;
    ASSERT_EQ(mutex.lock(), TK_OK);
    ASSERT_EQ(mutex.lock(), TK_OK);

    std::atomic<bool> taken{false};
    std::thread other([&] {
        mutex.lock();
        taken = true;
        mutex.unlock();
    });
    EXPECT_EQ(mutex.unlock(), TK_OK);
    std::this_thread::sleep_for(50ms);
    EXPECT_FALSE(taken);
    EXPECT_EQ(mutex.unlock(), TK_OK);
    other.join();
    EXPECT_TRUE(taken);
}

TEST(TKRecursiveMutexTest, UnlockWithoutLockRaisesAssertion)
{
    TKRecursiveMutex mutex;
    try {
        mutex.unlock();
        FAIL() << "no assertion";
    } catch (const XAssertion& e) {
        EXPECT_STREQ(e.what(), "pMutex->mLockCounter > 0");
    }
    // Still usable afterwards.
    EXPECT_EQ(mutex.lock(), TK_OK);
    EXPECT_EQ(mutex.unlock(), TK_OK);
}

TEST(TKRecursiveMutexTest, ExcludesOtherThreads)
{
    TKRecursiveMutex mutex;
    long counter = 0;
    auto work = [&] {
        for (int i = 0; i < 20000; ++i) {
            mutex.lock();
            mutex.lock();
            ++counter;
            mutex.unlock();
            mutex.unlock();
        }
    };
    std::thread a(work), b(work), c(work);
    a.join();
    b.join();
    c.join();
    EXPECT_EQ(counter, 60000);
}

TEST(TKMutexTest, TryLockOfAHeldMutexIsBusy)
{
    TKMutex mutex;
    ASSERT_EQ(mutex.lock(), TK_OK);
    int result = -1;
    std::thread([&] { result = mutex.tryLock(); }).join();
    EXPECT_EQ(result, TK_BUSY);
    EXPECT_EQ(mutex.unlock(), TK_OK);
    std::thread([&] {
        result = mutex.tryLock();
        mutex.unlock();
    }).join();
    EXPECT_EQ(result, TK_OK);
}

} // namespace
