// One source copied to two targets in one pass: every byte arrives in both, whatever the size,
// the alignment of the buffers or the tail past the last whole block; images keep what
// assignment gives them.
#include "rkimage.h"
#include "rkpixellocker.h"
#include "streamcopy.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

namespace {

struct TwiceCase
{
    // Becomes the last part of the test's name, so it must be unique in the table and hold only
    // letters, digits or underscores.
    const char* name;
    std::size_t bytes;
    // The offsets count bytes past a 64-byte boundary. An offset of 16 gives a pointer aligned to
    // 16 but not to 32, and 3 gives one with no alignment at all.
    std::size_t sourceOffset;
    std::size_t firstOffset;
    std::size_t secondOffset;
};

// GoogleTest prints a parameter through this operator. Without it a failing case would show as a
// dump of the struct's raw bytes.
std::ostream& operator<<(std::ostream& out, const TwiceCase& c)
{
    return out << c.name;
}

class CopyBytesTwice : public ::testing::TestWithParam<TwiceCase>
{
};

TEST_P(CopyBytesTwice, BothTargetsGetEveryByteAndNothingAround)
{
    const TwiceCase c = GetParam();
    constexpr std::size_t kGuard = 64;
    constexpr unsigned char kUntouched = 0xEE;
    // 64-byte aligned blocks, so the offsets alone decide the alignment.
    const auto block = [](std::size_t bytes) { return std::vector<std::uint64_t>((bytes + 2 * kGuard) / 8 + 16); };
    // Each block has at least bytes + 249 bytes. Aligning the base takes up to 56, the two guards
    // take 128, so offsets up to 65 fit; the largest in the table is 48.
    auto sourceBlock = block(c.bytes);
    auto firstBlock = block(c.bytes);
    auto secondBlock = block(c.bytes);
    const auto at = [](std::vector<std::uint64_t>& v, std::size_t offset) {
        auto* base = reinterpret_cast<unsigned char*>(v.data());
        // Rounds the base up to a multiple of 64. A base 16 past a boundary moves on by 48; one
        // already on a boundary would move by 64, which the outer remainder turns into 0.
        base += (64 - reinterpret_cast<std::uintptr_t>(base) % 64) % 64;
        // kGuard is itself a multiple of 64, so stepping over the front guard keeps the alignment.
        return base + kGuard + offset;
    };
    unsigned char* source = at(sourceBlock, c.sourceOffset);
    unsigned char* first = at(firstBlock, c.firstOffset);
    unsigned char* second = at(secondBlock, c.secondOffset);
    // i * 131 alone repeats after 256 bytes, so a block copied from 256 bytes too far along would
    // look right. The slowly growing i / 253 shifts the pattern from one period to the next.
    for (std::size_t i = 0; i < c.bytes; ++i)
        source[i] = static_cast<unsigned char>(i * 131 + i / 253);
    // The fill covers the target as well as its guards, so a byte the copy skips keeps 0xEE and
    // stands out against the pattern.
    for (unsigned char* target : {first, second})
        std::fill(target - kGuard, target + c.bytes + kGuard, kUntouched);

    pixengine::copyBytesTwice(first, second, source, c.bytes);

    for (unsigned char* target : {first, second}) {
        // Comparing through the position of the first difference makes a failure print where the
        // copy went wrong. With no difference the position equals the byte count, which also holds
        // for the empty case: 0 and 0.
        const auto differs = std::mismatch(source, source + c.bytes, target);
        EXPECT_EQ(differs.first - source, std::ptrdiff_t(c.bytes)) << "first wrong byte";
        const auto untouched = [](unsigned char v) { return v == kUntouched; };
        EXPECT_TRUE(std::all_of(target - kGuard, target, untouched));
        EXPECT_TRUE(std::all_of(target + c.bytes, target + c.bytes + kGuard, untouched));
    }
}

// 6 MiB is a multiple of 64, so the case with 45 more bytes ends in a tail of exactly 45. The
// unaligned cases move one pointer at a time, and the last one puts both targets on multiples of
// 16 that are not multiples of 32.
INSTANTIATE_TEST_SUITE_P(
    Sizes, CopyBytesTwice,
    ::testing::Values(TwiceCase{"Empty", 0, 0, 0, 0}, TwiceCase{"SmallAligned", 4096, 0, 0, 0},
                      TwiceCase{"LargeAligned", std::size_t(6) << 20, 0, 0, 0},
                      TwiceCase{"LargeWithTail", (std::size_t(6) << 20) + 45, 0, 0, 0},
                      TwiceCase{"LargeUnalignedSource", (std::size_t(5) << 20) + 7, 3, 0, 0},
                      TwiceCase{"LargeUnalignedFirstTarget", (std::size_t(5) << 20) + 1, 0, 5, 0},
                      TwiceCase{"LargeUnalignedSecondTarget", (std::size_t(5) << 20) + 63, 0, 0, 8},
                      TwiceCase{"LargeTargetsOnlySixteenAligned", (std::size_t(5) << 20) + 17, 1, 16, 48}),
    [](const ::testing::TestParamInfo<TwiceCase>& info) { return std::string(info.param.name); });

std::vector<unsigned char> pixels(const RkImage& image)
{
    // The locker takes a non-const image, hence the cast; the pixels are only read. The returned
    // vector is built before the locker is destroyed.
    RkPixelLocker locker(const_cast<RkImage*>(&image));
    return std::vector<unsigned char>(locker.getData(), locker.getData() + image.getByteSize());
}

// A frame-sized source (streamed) into a null image and into one of another geometry, and a
// small one into images that already have its geometry.
TEST(RkImage, AssignToBothEqualsTwoAssignments)
{
    const struct
    {
        int width, height, channels;
        RkImage::BitDepth depth;
        bool targetsHaveTheGeometry;
    } cases[] = {{1501, 1001, 3, RkImage::Depth8, false}, {917, 799, 3, RkImage::Depth16, false},
                 {33, 17, 1, RkImage::Depth8, true}, {640, 480, 4, RkImage::Depth8, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height << " x " << c.channels << " @ " << int(c.depth));
        RkImage source(c.width, c.height, c.channels, c.depth);
        {
            // The locker lives only in this inner block, so it is gone before the image is changed
            // and copied below.
            RkPixelLocker locker(&source);
            for (std::size_t i = 0; i < source.getByteSize(); ++i)
                locker.getData()[i] = static_cast<unsigned char>(i * 7 + i / 1000);
        }
        // Besides the pixels, a region and a timestamp travel with the image. The region ends at
        // column 13 and row 11, which fits even the smallest case, 33 x 17.
        source.setRoi(3, 2, 10, 9);
        source.setTimestamp(1234);
        // By default the targets start in two different states, null and a 5 x 5 image of another
        // depth, so both have to take on the source's geometry.
        RkImage first;
        RkImage second(5, 5, 3, RkImage::Depth16);
        if (c.targetsHaveTheGeometry) {
            first = RkImage(c.width, c.height, c.channels, c.depth);
            second = RkImage(c.width, c.height, c.channels, c.depth);
        }

        RkImage::assignToBoth(source, first, second);

        for (const RkImage* target : {&first, &second}) {
            EXPECT_EQ(target->getQSize(), source.getQSize());
            EXPECT_EQ(target->getChannelNum(), source.getChannelNum());
            EXPECT_EQ(target->getBitDepth(), source.getBitDepth());
            EXPECT_EQ(target->getStep(), source.getStep());
            EXPECT_EQ(target->getQRoi(), source.getQRoi());
            EXPECT_EQ(target->getTimestamp(), source.getTimestamp());
            // The vectors are compared as a bool, so a mismatch does not print millions of bytes.
            EXPECT_TRUE(pixels(*target) == pixels(source));
        }
    }
}

TEST(RkImage, AssignToBothWithTheSourceAsATargetCopiesIntoTheOther)
{
    RkImage source(20, 10, 3, RkImage::Depth8);
    source.fillColor(10, 20, 30);
    RkImage other;
    // The source is also the first target, so the call may not disturb its pixels before the other
    // target has received them.
    RkImage::assignToBoth(source, source, other);
    EXPECT_TRUE(pixels(other) == pixels(source));

    RkImage null;
    // Assigning a null image empties both targets, although they held pixels from the step above.
    RkImage::assignToBoth(null, source, other);
    EXPECT_TRUE(source.isNull());
    EXPECT_TRUE(other.isNull());
}

} // namespace
