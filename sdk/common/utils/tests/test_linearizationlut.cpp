#include "common/base/errorcodes.h"
#include "common/utils/linearizationlut.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(LinearizationLut, InvalidArgumentsLeaveTheTableEmpty)
{
    std::vector<uint16_t> table(300, 7);
    struct Case
    {
        int32_t entries;
        int32_t inputBits;
        int32_t outputBits;
        int32_t mode;
        int32_t result;
    };
    const Case cases[] = {{257, 8, 12, 1, E_LINEARIZATION_LUT_INVALID_PARAMETER},
                          {256, 17, 12, 1, E_LINEARIZATION_LUT_INVALID_PARAMETER},
                          {256, 8, 17, 2, E_LINEARIZATION_LUT_INVALID_PARAMETER},
                          {256, 8, 12, 3, E_LINEARIZATION_LUT_MEMORY_MODE}};
    for (const Case& c : cases) {
        LinearizationLut lut;
        ASSERT_EQ(lut.configure(table.data(), 16, 4, 8, LinearizationLut::OwnedCopy), E_OK);
        EXPECT_EQ(lut.configure(table.data(), c.entries, c.inputBits, c.outputBits, c.mode), c.result);
        EXPECT_FALSE(lut.isConfigured());
        EXPECT_EQ(lut.entries(), 0);
        EXPECT_EQ(lut.memoryMode(), LinearizationLut::CallerOwned);
    }
}

TEST(LinearizationLut, OwnedCopyIsIndependentOfTheSource)
{
    std::vector<uint16_t> wide(256);
    for (int i = 0; i < 256; ++i)
        wide[i] = static_cast<uint16_t>(i * 16);
    LinearizationLut lut;
    ASSERT_EQ(lut.configure(wide.data(), 256, 8, 12, LinearizationLut::OwnedCopy), E_OK);
    wide.assign(256, 0);
    const auto* entries = static_cast<const uint16_t*>(lut.table());
    EXPECT_EQ(entries[255], 255 * 16);
    EXPECT_TRUE(lut.matches(256, 8, 12));
    EXPECT_FALSE(lut.matches(256, 8, 10));

    std::vector<uint8_t> narrow(16, 9);
    ASSERT_EQ(lut.configure(narrow.data(), 16, 4, 8, LinearizationLut::CallerOwned), E_OK);
    EXPECT_EQ(lut.table(), narrow.data());

    LinearizationLut copy;
    ASSERT_EQ(copy.copyFrom(lut, LinearizationLut::OwnedCopy), E_OK);
    EXPECT_NE(copy.table(), narrow.data());
    EXPECT_EQ(static_cast<const uint8_t*>(copy.table())[15], 9);
    EXPECT_EQ(copy.copyFrom(copy, LinearizationLut::OwnedCopy), E_OK);
    EXPECT_TRUE(copy.matches(16, 4, 8));

    copy.clear();
    EXPECT_FALSE(copy.isConfigured());
    EXPECT_EQ(copy.memoryMode(), LinearizationLut::CallerOwned);
}

} // namespace
