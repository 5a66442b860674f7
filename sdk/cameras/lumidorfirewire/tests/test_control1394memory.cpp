#include "control1394memory.h"

#include "common/utils/memorybuffermanager.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// A transport sequence of (segment count, segment bytes) frames.
std::vector<uint8_t> makeSequence(const std::vector<std::pair<uint32_t, uint32_t>>& frames)
{
    std::vector<uint8_t> bytes(frameSequenceSize(static_cast<unsigned>(frames.size())));
    auto* seq = reinterpret_cast<FRAME_SEQUENCE*>(bytes.data());
    seq->count = static_cast<uint32_t>(frames.size());
    for (size_t i = 0; i < frames.size(); ++i)
        seq->entries[i] = {static_cast<uint32_t>(i), frames[i].first, frames[i].second};
    return bytes;
}

struct Pool
{
    Pool(const std::vector<std::pair<uint32_t, uint32_t>>& frames, uint32_t loops)
        : bytes(makeSequence(frames)),
          pool(*reinterpret_cast<const FRAME_SEQUENCE*>(bytes.data()), loops, 10)
    {
    }
    void* buffer(uint32_t i) { return pool.table()[i]->data; }

    std::vector<uint8_t> bytes;
    Control1394memory pool;
    MemoryBufferManager copies{10, true};
};

struct LayoutCase
{
    std::string name;
    std::vector<std::pair<uint32_t, uint32_t>> frames;
    uint32_t loops;
    std::vector<uint32_t> sizes; // per entry, in table order
    int32_t remaining;
    bool copyMode;
};

class PoolLayout : public ::testing::TestWithParam<LayoutCase>
{
};

TEST_P(PoolLayout, OneBufferPerSegmentInPassOrder)
{
    const LayoutCase& c = GetParam();
    Pool p(c.frames, c.loops);
    ASSERT_EQ(p.pool.count(), c.sizes.size());
    for (uint32_t i = 0; i < p.pool.count(); ++i) {
        const Control1394memory::Entry e = p.pool.entry(i);
        EXPECT_EQ(p.pool.table()[i]->size, c.sizes[i]) << i;
        EXPECT_NE(e.frame.data, nullptr);
        EXPECT_EQ(e.remaining, c.remaining);
        EXPECT_EQ(e.state, 0);
        EXPECT_EQ(e.holds, 0);
    }
    EXPECT_EQ(p.pool.copyMode(), c.copyMode);
}

std::vector<uint32_t> repeat(const std::vector<uint32_t>& pass, int times)
{
    std::vector<uint32_t> all;
    for (int i = 0; i < times; ++i)
        all.insert(all.end(), pass.begin(), pass.end());
    return all;
}

INSTANTIATE_TEST_SUITE_P(
    Sequences, PoolLayout,
    ::testing::Values(
        LayoutCase{"ContinuousOneFrame", {{1, 4096}}, 0, repeat({4096}, 7), -1, true},
        LayoutCase{"FourPassesOfTwoFrames", {{2, 100}, {3, 300}}, 4,
                   repeat({100, 100, 300, 300, 300}, 4), 1, false},
        LayoutCase{"SingleShot", {{1, 64}}, 1, {64}, 1, false}),
    [](const ::testing::TestParamInfo<LayoutCase>& info) { return info.param.name; });

TEST(Control1394memory, ZeroCopyClaimHandsOutTheTransportBufferAndCountsHolds)
{
    Pool p({{2, 32}}, 1);
    void* b = p.buffer(0);
    void* claimed = b;
    ASSERT_EQ(p.pool.claim(&claimed, p.copies), 0);
    EXPECT_EQ(claimed, b);
    EXPECT_EQ(p.pool.entry(0).state, 1);
    EXPECT_EQ(p.pool.entry(0).holds, 1);
    EXPECT_EQ(p.pool.owns(b), 0);
    // A finite entry is freed once its one fill has come back.
    EXPECT_EQ(p.pool.release(b, true, p.copies), 0);
    EXPECT_EQ(p.pool.entry(0).frame.data, nullptr);
    EXPECT_EQ(p.pool.entry(0).frame.size, 0u);
}

TEST(Control1394memory, TwoProcessedReleasesSwitchZeroCopyToCopyMode)
{
    Pool p({{3, 32}}, 1);
    for (uint32_t i = 0; i < 2; ++i) {
        void* b = p.buffer(i);
        ASSERT_EQ(p.pool.claim(&b, p.copies), 0);
        EXPECT_FALSE(p.pool.copyMode());
        ASSERT_EQ(p.pool.release(b, false, p.copies), 0);
    }
    EXPECT_TRUE(p.pool.copyMode());

    // Now the SDK gets a copy with the frame's bytes and the transport buffer is done with.
    void* transport = p.buffer(2);
    std::memset(transport, 0x5A, 32);
    void* b = transport;
    ASSERT_EQ(p.pool.claim(&b, p.copies), 0);
    EXPECT_NE(b, transport);
    EXPECT_EQ(static_cast<uint8_t*>(b)[31], 0x5A);
    EXPECT_EQ(p.pool.entry(2).frame.data, nullptr);
    EXPECT_TRUE(p.pool.isBusy());
    EXPECT_EQ(p.pool.release(b, true, p.copies), 0);
    EXPECT_FALSE(p.pool.isBusy());
}

struct WindowCase
{
    int discarded;
    bool backToZeroCopy;
};

class CopyWindow : public ::testing::TestWithParam<WindowCase>
{
};

TEST_P(CopyWindow, HundredReleasesDecideOnZeroCopy)
{
    Pool p({{1, 256}}, 0);
    ASSERT_TRUE(p.pool.copyMode());
    for (int i = 0; i < 100; ++i) {
        void* b = p.buffer(static_cast<uint32_t>(i % 7));
        ASSERT_EQ(p.pool.claim(&b, p.copies), 0) << i;
        // The processed images come first so that the window's verdict falls on the last one.
        const bool discarded = i >= 100 - GetParam().discarded;
        ASSERT_EQ(p.pool.release(b, discarded, p.copies), 0) << i;
    }
    EXPECT_EQ(p.pool.copyMode(), !GetParam().backToZeroCopy);
    EXPECT_TRUE(p.pool.isBusy()); // endless entries stay with the transport
}

INSTANTIATE_TEST_SUITE_P(Discarded, CopyWindow,
                         ::testing::Values(WindowCase{99, true}, WindowCase{98, false},
                                           WindowCase{100, true}),
                         [](const ::testing::TestParamInfo<WindowCase>& info) {
                             return std::to_string(info.param.discarded) + "of100";
                         });

TEST(Control1394memory, ForeignAndNullPointersAreRefused)
{
    Pool p({{1, 16}}, 1);
    int foreign = 0;
    EXPECT_EQ(p.pool.release(&foreign, true, p.copies), -500062);
    EXPECT_EQ(p.pool.owns(&foreign), -500062);
    uint32_t index = 0;
    EXPECT_EQ(p.pool.findEntry(&foreign, &index), -500062);
    EXPECT_EQ(p.pool.findEntry(nullptr, &index), -500005);
    void* b = &foreign;
    EXPECT_EQ(p.pool.claim(&b, p.copies), -500062);
    EXPECT_EQ(b, &foreign);
}

TEST(Control1394memory, ReleaseWithoutHoldIsAControlError)
{
    Pool p({{1, 16}}, 0);
    void* b = p.buffer(0);
    EXPECT_EQ(p.pool.release(b, true, p.copies), -500063);
    EXPECT_EQ(p.pool.entry(0).state, 0);
    EXPECT_EQ(p.pool.entry(0).frame.data, b);
}

TEST(Control1394memory, FinishAllKeepsOnlyHeldBuffersUntilTheyReturn)
{
    Pool p({{5, 64}}, 0);
    // A continuous pool starts copying; a window of discarded copies brings it to zero-copy.
    for (int i = 0; i < 100; ++i) {
        void* b = p.buffer(0);
        ASSERT_EQ(p.pool.claim(&b, p.copies), 0);
        ASSERT_EQ(p.pool.release(b, true, p.copies), 0);
    }
    ASSERT_FALSE(p.pool.copyMode());
    void* held[2] = {p.buffer(1), p.buffer(3)};
    for (void*& b : held)
        ASSERT_EQ(p.pool.claim(&b, p.copies), 0);

    p.pool.finishAll();
    for (uint32_t i = 0; i < p.pool.count(); ++i) {
        const bool isHeld = i == 1 || i == 3;
        EXPECT_EQ(p.pool.entry(i).frame.data != nullptr, isHeld) << i;
        EXPECT_EQ(p.pool.entry(i).remaining, 0);
    }
    EXPECT_TRUE(p.pool.isBusy());
    EXPECT_EQ(p.pool.release(held[0], true, p.copies), 0);
    EXPECT_TRUE(p.pool.isBusy());
    EXPECT_EQ(p.pool.release(held[1], true, p.copies), 0);
    EXPECT_FALSE(p.pool.isBusy());
}

TEST(Control1394memory, CopyClaimWithoutACopyBufferLeavesTheFrameWithTheTransport)
{
    MemoryBufferManager none{1, true};
    void* taken = nullptr;
    ASSERT_EQ(none.getBuffer(&taken, 8), 0);
    Pool q({{1, 64}}, 0); // continuous: copy mode from the start
    void* transport = q.buffer(0);
    void* b = transport;
    EXPECT_LT(q.pool.claim(&b, none), 0);
    EXPECT_EQ(b, transport);
    EXPECT_EQ(q.pool.entry(0).frame.data, transport);
    EXPECT_EQ(q.pool.entry(0).remaining, -1);
    q.pool.finishAll();
    EXPECT_FALSE(q.pool.isBusy()); // the failed claim left no copy counted
    none.releaseBuffer(taken);
}

} // namespace
