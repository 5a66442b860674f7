#include "common/base/errorcodes.h"
#include "common/utils/internimage.h"

#include "forkedchild.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

void makeValid(InternImageMetaData& metaData)
{
    metaData.exposureTimeUs = {1000, 1};
    metaData.kind = {1, 1};
    metaData.seriesIndex = {0, 1};
}

TEST(InternImage, StartsEmptyWithItselfAsCore)
{
    InternImage image;
    EXPECT_EQ(image.getPixelData(), nullptr);
    EXPECT_TRUE(image.hasInternalMemory());
    EXPECT_EQ(image.core(), &image);
    EXPECT_FALSE(image.metaData().isValid());
}

TEST(InternImage, AssignNeedsEveryMandatoryEntry)
{
    std::vector<uint8_t> pixels(64);
    InternImage image;
    makeValid(image.metaData());
    image.metaData().exposureTimeUs.valid = 0;
    EXPECT_EQ(image.assignImage(pixels.data(), 8, 8, 8, 0, nullptr, 0), E_INTERN_IMAGE_ASSIGN_INVALID_METADATA);
    EXPECT_EQ(image.getPixelData(), nullptr);
    makeValid(image.metaData());
    image.metaData().seriesIndex.valid = 0;
    EXPECT_EQ(image.assignImage(pixels.data(), 8, 8, 8, 0, nullptr, 0), E_INTERN_IMAGE_ASSIGN_INVALID_METADATA);
}

TEST(InternImage, AssignRemoveCycle)
{
    std::vector<uint8_t> pixels(80);
    int userData = 0;
    InternImage image;
    makeValid(image.metaData());
    EXPECT_EQ(image.assignImage(nullptr, 8, 8, 8, 0, nullptr, 0), E_INTERN_IMAGE_ASSIGN_POINTER_INVALID_2);
    ASSERT_EQ(image.assignImage(pixels.data(), 8, 8, 8, 5, &userData, 16), E_OK);
    EXPECT_EQ(image.assignImage(pixels.data(), 8, 8, 8, 5, &userData, 16), E_INTERN_IMAGE_ASSIGN_POINTER_INVALID);
    EXPECT_EQ(image.getAssignedBuffer(), pixels.data());
    EXPECT_EQ(image.getPixelData(), pixels.data() + 16);
    EXPECT_EQ(image.userData(), &userData);
    EXPECT_EQ(image.format(), 5);

    EXPECT_EQ(image.removeImage(), E_OK);
    EXPECT_EQ(image.getPixelData(), nullptr);
    EXPECT_FALSE(image.metaData().exposureTimeUs.valid);
    EXPECT_EQ(image.metaData().exposureTimeUs.value, 0);
    EXPECT_FALSE(image.metaData().kind.valid);
    EXPECT_FALSE(image.metaData().seriesIndex.valid);
    EXPECT_EQ(image.removeImage(), E_INTERN_IMAGE_REMOVE_ERROR);
}

TEST(InternImage, RemoveKeepsInternalMemory)
{
    InternImage image;
    ASSERT_EQ(image.createImage(10, 10, 8, 0, nullptr), E_OK);
    void* pixels = image.getPixelData();
    EXPECT_EQ(image.removeImage(), E_INTERN_IMAGE_REMOVE_ERROR);
    EXPECT_EQ(image.getPixelData(), pixels);
    EXPECT_EQ(image.getAssignedBuffer(), nullptr);
    image.freeImage();
    EXPECT_EQ(image.getPixelData(), nullptr);
    EXPECT_TRUE(image.hasInternalMemory());
}

TEST(InternImage, MemoryHandedOutServesTheNextImageThatFitsInIt)
{
    InternImage first;
    ASSERT_EQ(first.createImage(100, 50, 12, 0, nullptr), E_OK);
    void* const pixels = first.getPixelData();
    InternImageMemory memory = first.takeMemory();
    EXPECT_EQ(first.getPixelData(), nullptr);
    ASSERT_EQ(memory.bytes.get(), pixels);
    EXPECT_EQ(memory.size, 10000);

    // A smaller image takes the block and hands all of it on; a larger one gets its own.
    InternImage smaller;
    ASSERT_EQ(smaller.createImage(100, 50, 8, 0, nullptr, std::move(memory)), E_OK);
    EXPECT_EQ(smaller.getPixelData(), pixels);
    memory = smaller.takeMemory();
    EXPECT_EQ(memory.size, 10000);
    InternImage larger;
    ASSERT_EQ(larger.createImage(101, 50, 12, 0, nullptr, std::move(memory)), E_OK);
    EXPECT_NE(larger.getPixelData(), pixels);
    EXPECT_EQ(larger.takeMemory().size, 10100);

    // An assigned buffer is not the image's to hand out.
    uint8_t outside[16] = {};
    InternImage assigned;
    assigned.metaData().exposureTimeUs = {1, 1};
    assigned.metaData().kind = {0, 1};
    assigned.metaData().seriesIndex = {0, 1};
    ASSERT_EQ(assigned.assignImage(outside, 4, 4, 8, 0, nullptr, 0), E_OK);
    EXPECT_EQ(assigned.takeMemory().bytes, nullptr);
    EXPECT_EQ(assigned.getPixelData(), outside);
}

TEST(InternImage, CreateRefusals)
{
    InternImage image;
    EXPECT_EQ(image.createImage(4, 4, 17, 0, nullptr), E_INTERN_IMAGE_UNSUPPORTED_BITS);
    EXPECT_EQ(image.getPixelData(), nullptr);
    ASSERT_EQ(image.createImage(4, 4, 16, 0, nullptr), E_OK);
    EXPECT_EQ(image.createImage(4, 4, 8, 0, nullptr), E_INTERN_IMAGE_CREATE_POINTER_INVALID);
    EXPECT_EQ(image.bits(), 16);
}

TEST(InternImage, BufferSizeFollowsBitsOrTable)
{
    InternImage image;
    ASSERT_EQ(image.createImage(100, 50, 12, 0, nullptr), E_OK);
    EXPECT_EQ(image.getBufferSize(), 10000);
    EXPECT_EQ(image.getBitsPerPixel(), 12);
    std::vector<uint16_t> table(256);
    ASSERT_EQ(image.linearizationLut().configure(table.data(), 256, 8, 12, LinearizationLut::CallerOwned), E_OK);
    EXPECT_EQ(image.getBitsPerPixel(), 8);
    EXPECT_EQ(image.getBufferSize(), 5000);

    InternImage small;
    ASSERT_EQ(small.createImage(100, 50, 8, 0, nullptr), E_OK);
    EXPECT_EQ(small.getBufferSize(), 5000);
}

TEST(InternImage, BlackLinesAreSetOnce)
{
    InternImage image;
    ASSERT_EQ(image.createImage(32, 4, 8, 0, nullptr), E_OK);
    void* data = nullptr;
    int32_t width = 0;
    int32_t count = 0;
    EXPECT_EQ(image.getBlackLines(&data, &width, &count), E_INTERN_IMAGE_BLACK_LINES_NOT_ASSIGNED);
    std::vector<uint16_t> lines(64);
    EXPECT_EQ(image.setBlackLines(lines.data(), 2), E_OK);
    EXPECT_EQ(image.setBlackLines(lines.data(), 2), E_INTERN_IMAGE_BLACK_LINES_SET);
    EXPECT_EQ(image.getBlackLines(&data, &width, &count), E_OK);
    EXPECT_EQ(data, lines.data());
    EXPECT_EQ(width, 32);
    EXPECT_EQ(count, 2);
}

TEST(InternImage, FailedAllocationIsReported)
{
    if (kSanitizerBuild)
        GTEST_SKIP() << "an address-space limit cannot hold under a sanitizer";
    const int status = runWithAddressSpaceLimit(rlim_t(1) << 30, [] {
        InternImage image;
        // 40000 x 40000 x 2 bytes is far above the limit.
        const int32_t result = image.createImage(40000, 40000, 16, 0, nullptr);
        return (result == E_INTERN_IMAGE_ALLOC_INTERN && image.getPixelData() == nullptr) ? 0 : 1;
    });
    EXPECT_EQ(status, 0);
}

} // namespace
