#include "tkbase.h"
#include "tkcriticalsection.h"
#include "tktestutil.h"

#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <thread>
#include <vector>

namespace {

using namespace std::chrono_literals;
using tktest::msSince;

// Runs f on another thread and returns its result.
template <class F>
int onOtherThread(F f)
{
    return std::async(std::launch::async, f).get();
}

TEST(TKCriticalSectionTest, TimeoutFlavourHeldByAnotherThreadTimesOutAndRefusesItsUnlock)
{
    TKCriticalSection section(1);
    ASSERT_EQ(section.lock(), TK_OK);

    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(onOtherThread([&] { return section.lock(50); }), TK_TIMEOUT);
    EXPECT_GE(msSince(start), 45);
    EXPECT_EQ(onOtherThread([&] { return section.unlock(); }), TK_INVALID);
    EXPECT_EQ(onOtherThread([&] { return section.tryLock(); }), TK_BUSY);

    // The timed-out attempt left no trace: after the holder leaves, others get in at once.
    EXPECT_EQ(section.unlock(), TK_OK);
    EXPECT_EQ(onOtherThread([&] {
                  const int r = section.lock(50);
                  section.unlock();
                  return r;
              }),
              TK_OK);
}

TEST(TKCriticalSectionTest, TimeoutFlavourIsRecursiveForItsOwner)
{
    TKCriticalSection section(1);
    ASSERT_EQ(section.lock(), TK_OK);
    ASSERT_EQ(section.lock(10), TK_OK);
    ASSERT_EQ(section.tryLock(), TK_OK);
    EXPECT_EQ(section.unlock(), TK_OK);
    EXPECT_EQ(section.unlock(), TK_OK);
    EXPECT_EQ(onOtherThread([&] { return section.tryLock(); }), TK_BUSY);
    EXPECT_EQ(section.unlock(), TK_OK);
    EXPECT_EQ(section.unlock(), TK_INVALID);
    EXPECT_EQ(onOtherThread([&] {
                  const int r = section.tryLock();
                  section.unlock();
                  return r;
              }),
              TK_OK);
}

TEST(TKCriticalSectionTest, WaiterGetsTheSectionWhenTheHolderLeaves)
{
    TKCriticalSection section(1);
    ASSERT_EQ(section.lock(), TK_OK);
    auto waiter = std::async(std::launch::async, [&] {
        const int r = section.lock(5000);
        section.unlock();
        return r;
    });
    EXPECT_EQ(waiter.wait_for(50ms), std::future_status::timeout);
    section.unlock();
    EXPECT_EQ(waiter.get(), TK_OK);
}

TEST(TKCriticalSectionTest, PlainFlavourRefusesTimeoutsAndOtherThreads)
{
    TKCriticalSection section;
    ASSERT_EQ(section.lock(), TK_OK);
    EXPECT_EQ(section.lock(50), TK_INVALID);
    EXPECT_EQ(section.tryLock(), TK_OK);  // recursive for the holder
    EXPECT_EQ(section.unlock(), TK_OK);
    EXPECT_EQ(onOtherThread([&] { return section.tryLock(); }), TK_BUSY);
    EXPECT_EQ(onOtherThread([&] { return section.unlock(); }), TK_INVALID);
    EXPECT_EQ(section.unlock(), TK_OK);
    EXPECT_EQ(section.unlock(), TK_INVALID);
}

class CriticalSectionFlavourTest : public testing::TestWithParam<int>
{
};

TEST_P(CriticalSectionFlavourTest, ExcludesOtherThreadsUnderContention)
{
    TKCriticalSection section(GetParam());
    long counter = 0;
    std::atomic<int> inside{0};
    std::atomic<bool> overlap{false};
    auto work = [&] {
        for (int i = 0; i < 5000; ++i) {
            TKCriticalSectionAutoBlock block(&section);
            if (++inside != 1)
                overlap = true;
            ++counter;
            --inside;
        }
    };
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back(work);
    for (auto& t : threads)
        t.join();
    EXPECT_FALSE(overlap);
    EXPECT_EQ(counter, 20000);
}

INSTANTIATE_TEST_SUITE_P(Flavours, CriticalSectionFlavourTest, testing::Values(0, 1),
                         [](const testing::TestParamInfo<int>& info) {
                             return std::string(info.param ? "Timeout" : "Plain");
                         });

TEST(TKCriticalSectionTest, AutoBlockHoldsTheSectionForItsScope)
{
    TKCriticalSection section(1);
    {
        TKCriticalSectionAutoBlock block(&section);
        EXPECT_EQ(onOtherThread([&] { return section.tryLock(); }), TK_BUSY);
    }
    EXPECT_EQ(onOtherThread([&] {
                  const int r = section.tryLock();
                  section.unlock();
                  return r;
              }),
              TK_OK);
    TKCriticalSectionAutoBlock none(nullptr);
}

} // namespace
