#include "tkbase.h"
#include "tkflag.h"
#include "tktestutil.h"

#include <gtest/gtest.h>

#include <future>
#include <thread>

namespace {

using namespace std::chrono_literals;

// The whole word, read without waiting and without changing it.
uint32_t wordOf(TKFlag& flag)
{
    uint32_t out = 0;
    flag.waitTimeout(0xFFFFFFFFu, TKFlag::Any, 0, &out);
    return out;
}

struct WaitCase
{
    const char* what;
    uint32_t initial;
    uint32_t bits;
    int mode;
    int result;
    uint32_t out;
    uint32_t wordAfter;
};

class TKFlagWaitTest : public testing::TestWithParam<WaitCase>
{
};

TEST_P(TKFlagWaitTest, MatchesAsTheModeSays)
{
    const WaitCase& c = GetParam();
    TKFlag flag;
    flag.set(c.initial);
    uint32_t out = 0xDEADu;
    EXPECT_EQ(flag.waitTimeout(c.bits, c.mode, 5, &out), c.result);
    EXPECT_EQ(out, c.out);
    EXPECT_EQ(wordOf(flag), c.wordAfter);
}

INSTANTIATE_TEST_SUITE_P(
    Modes, TKFlagWaitTest,
    testing::Values(WaitCase{"all_hit", 0x7, 0x3, 0, TK_OK, 0x7, 0x7},
                    WaitCase{"all_miss", 0x1, 0x3, 0, TK_FAILED, 0, 0x1},
                    WaitCase{"any_hit", 0x4, 0x6, TKFlag::Any, TK_OK, 0x4, 0x4},
                    WaitCase{"any_miss", 0x8, 0x6, TKFlag::Any, TK_FAILED, 0, 0x8},
                    WaitCase{"zero_bits_never_match_all", 0xFF, 0, 0, TK_FAILED, 0, 0xFF},
                    WaitCase{"zero_bits_never_match_any", 0xFF, 0, TKFlag::Any, TK_FAILED, 0, 0xFF},
                    WaitCase{"clear_on_match", 0x16, 0x2, TKFlag::Any | TKFlag::ClearOnMatch, TK_OK, 0x16, 0},
                    WaitCase{"no_clear_on_miss", 0x10, 0x1, TKFlag::Any | TKFlag::ClearOnMatch, TK_FAILED, 0,
                             0x10}),
    [](const testing::TestParamInfo<WaitCase>& info) { return std::string(info.param.what); });

TEST(TKFlagTest, AllModeKeepsWaitingUntilTheMissingBitIsSet)
{
    TKFlag flag;
    flag.set(1);
    auto waiter = std::async(std::launch::async, [&] {
        uint32_t out = 0;
        const int r = flag.wait(3, TKFlag::ClearOnMatch, &out);
        return std::make_pair(r, out);
    });
    EXPECT_EQ(waiter.wait_for(50ms), std::future_status::timeout);
    flag.set(2);
    const auto [result, out] = waiter.get();
    EXPECT_EQ(result, TK_OK);
    EXPECT_EQ(out, 3u);
    EXPECT_EQ(wordOf(flag), 0u);
}

TEST(TKFlagTest, NoTimeLeftGivesOneAndZero)
{
    TKFlag flag;
    uint32_t out = 77;
    EXPECT_EQ(flag.waitTimeout(1, 0, 0, &out), TK_FAILED);
    EXPECT_EQ(out, 0u);
}

TEST(TKFlagTest, TimeoutWaitsAboutItsTime)
{
    TKFlag flag;
    uint32_t out = 77;
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(flag.waitTimeout(1, 0, 40, &out), TK_FAILED);
    EXPECT_GE(tktest::msSince(start), 38);
    EXPECT_EQ(out, 0u);
}

TEST(TKFlagTest, ClearAndsTheWordWithTheMask)
{
    TKFlag flag;
    flag.set(0xF);
    flag.clear(~0x5u);
    EXPECT_EQ(wordOf(flag), 0xAu);
}

TEST(TKFlagTest, WaitersForDifferentBitsAreEachReleasedByTheirOwnBit)
{
    TKFlag flag;
    auto waitFor = [&](uint32_t bit) {
        return std::async(std::launch::async, [&flag, bit] {
            uint32_t out = 0;
            return flag.waitTimeout(bit, TKFlag::Any, 5000, &out) == TK_OK ? out : 0u;
        });
    };
    auto first = waitFor(1);
    auto second = waitFor(2);
    std::this_thread::sleep_for(20ms);
    flag.set(4);  // wakes both, matches neither
    EXPECT_EQ(first.wait_for(30ms), std::future_status::timeout);
    flag.set(1);
    EXPECT_EQ(first.get(), 5u);
    EXPECT_EQ(second.wait_for(30ms), std::future_status::timeout);
    flag.set(2);
    EXPECT_EQ(second.get(), 7u);
}

} // namespace
