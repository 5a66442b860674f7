#include "rkframebufferpool.h"
#include "rkimage.h"
#include "rkpixellocker.h"

#include <gtest/gtest.h>

#include <QFile>

#include <sys/resource.h>

#include <cstring>
#include <memory>
#include <vector>

namespace {

// Each test starts from an empty pool and leaves one behind.
class FrameBufferPool : public ::testing::Test
{
protected:
    void SetUp() override { pool.trim(); }
    void TearDown() override { pool.trim(); }

    RkFrameBufferPool& pool = RkFrameBufferPool::instance();
};

TEST_F(FrameBufferPool, ReleasedFrameBufferIsTakenAgainForTheSameFormat)
{
    const auto allocatedBefore = pool.allocatedCount();
    const auto reusedBefore = pool.reusedCount();
    const unsigned char* first = nullptr;
    {
        RkImage frame(640, 480, 3, RkImage::Depth8);
        first = RkPixelLocker(&frame).getData();
    }
    EXPECT_EQ(pool.idleBuffers(), 1u);
    EXPECT_EQ(pool.idleBytes(), std::size_t(640) * 3 * 480);
    RkImage again(640, 480, 3, RkImage::Depth8);
    EXPECT_EQ(RkPixelLocker(&again).getData(), first);
    EXPECT_EQ(pool.idleBuffers(), 0u);
    EXPECT_EQ(pool.allocatedCount() - allocatedBefore, 1u);
    EXPECT_EQ(pool.reusedCount() - reusedBefore, 1u);

    // A copy of the same geometry keeps its buffer; the copy of a frame is a pooled buffer too.
    RkImage copy(again);
    EXPECT_NE(RkPixelLocker(&copy).getData(), first);
    copy = again;
    EXPECT_EQ(pool.allocatedCount() - allocatedBefore, 2u);
}

TEST_F(FrameBufferPool, SmallImagesBypassThePool)
{
    {
        RkImage thumbnail(64, 48, 3, RkImage::Depth8);
        EXPECT_FALSE(thumbnail.isNull());
    }
    EXPECT_EQ(pool.idleBuffers(), 0u);
}

TEST_F(FrameBufferPool, AFormatChangeFreesTheOldFormatsBuffers)
{
    {
        std::vector<std::unique_ptr<RkImage>> old;
        for (int i = 0; i < 3; ++i)
            old.push_back(std::make_unique<RkImage>(800, 600, 3, RkImage::Depth16));
    }
    ASSERT_EQ(pool.idleBuffers(), 3u);
    // A road at the new format for a while: the old format goes stale and its buffers go.
    for (unsigned long long i = 0; i <= RkFrameBufferPool::kStaleAfterTakes + 1; ++i)
        RkImage frame(1024, 768, 1, RkImage::Depth8);
    EXPECT_EQ(pool.idleBuffers(), 1u);
    EXPECT_EQ(pool.idleBytes(), std::size_t(1024) * 768);
}

TEST_F(FrameBufferPool, TheFirstFrameOfANewFormatFreesTheOldFormatsBuffersAtOnce)
{
    // The old format's last frame is still shown while the new one arrives.
    auto shown = std::make_unique<RkImage>(800, 600, 3, RkImage::Depth16);
    {
        std::vector<std::unique_ptr<RkImage>> old;
        for (int i = 0; i < 3; ++i)
            old.push_back(std::make_unique<RkImage>(800, 600, 3, RkImage::Depth16));
    }
    ASSERT_EQ(pool.idleBuffers(), 3u);
    RkImage frame(1024, 768, 1, RkImage::Depth8);
    EXPECT_EQ(pool.idleBuffers(), 0u);
    EXPECT_EQ(pool.idleBytes(), 0u);
    shown.reset();
    EXPECT_EQ(pool.idleBuffers(), 0u);
}

// A road that uses two formats per frame, the second taken while the first is held or after it
// went back: after a change of both formats the road soon reuses its buffers again and only the
// new formats' buffers are kept.
struct TwoFormatRoad
{
    const char* name;
    bool overlapping;
};

void PrintTo(const TwoFormatRoad& road, std::ostream* os)
{
    *os << road.name;
}

class FrameBufferPoolRoad : public FrameBufferPool, public ::testing::WithParamInterface<TwoFormatRoad>
{
protected:
    void runFrame(int rawWidth)
    {
        auto raw = std::make_unique<RkImage>(rawWidth, 600, 1, RkImage::Depth16);
        if (!GetParam().overlapping)
            raw.reset();
        RkImage shown(rawWidth, 600, 3, RkImage::Depth8);
    }
};

TEST_P(FrameBufferPoolRoad, KeepsReusingItsBuffersAfterAFormatChange)
{
    for (int i = 0; i < 5; ++i)
        runFrame(800);
    for (int i = 0; i < 3; ++i)
        runFrame(1000);
    const auto allocatedBefore = pool.allocatedCount();
    for (int i = 0; i < 20; ++i)
        runFrame(1000);
    EXPECT_EQ(pool.allocatedCount(), allocatedBefore);
    EXPECT_EQ(pool.idleBytes(), std::size_t(1000) * 600 * 2 + std::size_t(1000) * 600 * 3);
}

INSTANTIATE_TEST_SUITE_P(Roads, FrameBufferPoolRoad,
                         ::testing::Values(TwoFormatRoad{"RawHeldWhileDeveloped", true},
                                           TwoFormatRoad{"RawBackBeforeDeveloped", false}),
                         [](const ::testing::TestParamInfo<TwoFormatRoad>& info) { return info.param.name; });

TEST_F(FrameBufferPool, IdleBytesStayWithinTheirBound)
{
    // 64 MiB frames: no more than the bound is kept when many come back at once.
    const std::size_t frameBytes = std::size_t(4096) * 4096 * 4;
    const std::size_t count = RkFrameBufferPool::kMaxIdleBytes / frameBytes + 2;
    std::vector<void*> buffers;
    for (std::size_t i = 0; i < count; ++i)
        buffers.push_back(pool.take(frameBytes));
    for (void* buffer : buffers)
        pool.give(buffer, frameBytes);
    EXPECT_LE(pool.idleBytes(), RkFrameBufferPool::kMaxIdleBytes);
    EXPECT_EQ(pool.idleBuffers(), RkFrameBufferPool::kMaxIdleBytes / frameBytes);
}

// A large frame's first touch faults once per huge page, not once per 4 KiB page; where the
// system has huge pages off there is nothing to show.
TEST_F(FrameBufferPool, LargeBuffersFaultInFarFewerTimesThanTheyHavePages)
{
    QFile mode(QStringLiteral("/sys/kernel/mm/transparent_hugepage/enabled"));
    if (!mode.open(QIODevice::ReadOnly) || mode.readAll().contains("[never]"))
        GTEST_SKIP() << "huge pages are off";
    const std::size_t bytes = std::size_t(64) << 20;
    void* buffer = pool.take(bytes);
    rusage before{}, after{};
    getrusage(RUSAGE_THREAD, &before);
    std::memset(buffer, 1, bytes);
    getrusage(RUSAGE_THREAD, &after);
    pool.give(buffer, bytes);
    const long faults = after.ru_minflt - before.ru_minflt;
    EXPECT_LT(faults, long(bytes / 4096 / 10));
}

} // namespace

