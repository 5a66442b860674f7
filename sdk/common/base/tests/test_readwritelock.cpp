/*
 * Checks which lock modes can be held together by letting threads take one ReadWriteLock and
 * watching whether they get in. A Holder signals through a future once it has the lock, then keeps
 * it until released or destroyed. Where entry is expected the tests allow up to five seconds;
 * where a wait is expected, a timeout of 30 or 50 ms counts as proof. The stress test at the end
 * instead compares counters changed under the lock.
 */
#include "common/base/readwritelock.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <thread>

namespace {

using std::chrono::milliseconds;

// Starts a thread that takes lock in mode and keeps it until release is set.
class Holder
{
public:
    Holder(ReadWriteLock& lock, int32_t mode)
    {
        // Started in the body, when all members are constructed, because the thread uses
        // m_acquired and m_release at once.
        m_thread = std::thread([this, &lock, mode] {
            ReadWriteLockGuard guard(lock, mode);
            // Set only after the guard has the lock, so a ready future means acquired, not merely
            // started.
            m_acquired.set_value();
            while (!m_release)
                std::this_thread::sleep_for(milliseconds(1));
        });
        m_acquiredFuture = m_acquired.get_future();
    }
    // The flag goes first, as the holding loop ends on nothing else. The join also waits for a
    // thread still blocked on the lock, so whatever blocks it must be released before.
    ~Holder()
    {
        m_release = true;
        m_thread.join();
    }
    bool acquiredWithin(milliseconds time) { return m_acquiredFuture.wait_for(time) == std::future_status::ready; }
    void release() { m_release = true; }

private:
    std::promise<void> m_acquired;
    std::future<void> m_acquiredFuture;
    std::atomic<bool> m_release{false};
    std::thread m_thread;
};

struct ModePair
{
    int32_t held;
    int32_t requested;
    bool waits;
};

class ReadWriteLockModes : public testing::TestWithParam<ModePair>
{
};

TEST_P(ReadWriteLockModes, AdmitsOrWaitsAsTheRulesSay)
{
    const ModePair& p = GetParam();
    ReadWriteLock lock;
    Holder first(lock, p.held);
    // Without this wait the second thread could get the lock first and the pair would be tested in
    // reverse.
    ASSERT_TRUE(first.acquiredWithin(milliseconds(5000)));
    Holder second(lock, p.requested);
    if (p.waits) {
        EXPECT_FALSE(second.acquiredWithin(milliseconds(50)));
        first.release();
    }
    // For pairs that do not wait, first still holds the lock here, so success shows both modes
    // held at once.
    EXPECT_TRUE(second.acquiredWithin(milliseconds(5000)));
}

INSTANTIATE_TEST_SUITE_P(Combinations, ReadWriteLockModes,
                         testing::Values(ModePair{1, 1, false}, ModePair{1, 2, false}, ModePair{1, 3, true},
                                         ModePair{2, 1, false}, ModePair{2, 2, true}, ModePair{2, 3, true},
                                         ModePair{3, 1, true}, ModePair{3, 2, true}, ModePair{3, 3, true}));

TEST(ReadWriteLock, ExclusiveWaitsForTwoReadersAndAWriter)
{
    ReadWriteLock lock;
    auto reader1 = std::make_unique<Holder>(lock, ReadWriteLock::Shared);
    auto reader2 = std::make_unique<Holder>(lock, ReadWriteLock::Shared);
    auto writer = std::make_unique<Holder>(lock, ReadWriteLock::Write);
    ASSERT_TRUE(reader1->acquiredWithin(milliseconds(5000)));
    ASSERT_TRUE(reader2->acquiredWithin(milliseconds(5000)));
    ASSERT_TRUE(writer->acquiredWithin(milliseconds(5000)));
    Holder exclusive(lock, ReadWriteLock::Exclusive);
    // Holders leave one by one: reader2 and the writer remain after this, then reader2 alone, and
    // exclusive may enter only after the last.
    reader1.reset();
    EXPECT_FALSE(exclusive.acquiredWithin(milliseconds(30)));
    writer.reset();
    EXPECT_FALSE(exclusive.acquiredWithin(milliseconds(30)));
    reader2.reset();
    EXPECT_TRUE(exclusive.acquiredWithin(milliseconds(5000)));
}

TEST(ReadWriteLock, WaitingExclusiveDoesNotStopNewReaders)
{
    ReadWriteLock lock;
    Holder reader(lock, ReadWriteLock::Shared);
    ASSERT_TRUE(reader.acquiredWithin(milliseconds(5000)));
    Holder exclusive(lock, ReadWriteLock::Exclusive);
    EXPECT_FALSE(exclusive.acquiredWithin(milliseconds(30)));
    Holder lateReader(lock, ReadWriteLock::Shared);
    EXPECT_TRUE(lateReader.acquiredWithin(milliseconds(5000)));
    reader.release();
    lateReader.release();
    EXPECT_TRUE(exclusive.acquiredWithin(milliseconds(5000)));
}

TEST(ReadWriteLockGuard, ReleasesAtScopeEndOrOnceByUnlock)
{
    ReadWriteLock lock;
    {
        ReadWriteLockGuard guard(lock, ReadWriteLock::Exclusive);
        EXPECT_TRUE(guard.isHeld());
        EXPECT_EQ(guard.heldMode(), ReadWriteLock::Exclusive);
    }
    {
        ReadWriteLockGuard guard(ReadWriteLock::Write);
        EXPECT_FALSE(guard.isHeld());
        guard.lock(lock);
        EXPECT_TRUE(guard.isHeld());
        guard.unlock();
        EXPECT_FALSE(guard.isHeld());
        guard.unlock();
    }
    // Had any release gone missing or happened twice, these would hang or corrupt the state.
    Holder exclusive(lock, ReadWriteLock::Exclusive);
    ASSERT_TRUE(exclusive.acquiredWithin(milliseconds(5000)));
    exclusive.release();
}

TEST(ReadWriteLock, ManyThreadsMixingModesKeepExclusiveAlone)
{
    ReadWriteLock lock;
    std::atomic<int> readers{0};
    std::atomic<int> writers{0};
    std::atomic<int> exclusives{0};
    std::atomic<bool> violated{false};
    auto worker = [&](int32_t mode) {
        for (int i = 0; i < 2000; ++i) {
            // Declared before the counting, the guard is destroyed after the decrement, so the
            // counters cover only threads that hold the lock.
            ReadWriteLockGuard guard(lock, mode);
            if (mode == ReadWriteLock::Shared) {
                ++readers;
                if (exclusives)
                    violated = true;
                --readers;
            } else if (mode == ReadWriteLock::Write) {
                // A second writer would read 2 here. Readers are not tested, since they may hold
                // the lock beside a writer.
                if (++writers > 1 || exclusives)
                    violated = true;
                --writers;
            } else {
                if (++exclusives > 1 || readers || writers)
                    violated = true;
                --exclusives;
            }
        }
    };
    std::vector<std::thread> threads;
    for (int32_t mode : {1, 1, 2, 2, 3, 3})
        threads.emplace_back(worker, mode);
    for (auto& t : threads)
        t.join();
    EXPECT_FALSE(violated);
}

} // namespace
