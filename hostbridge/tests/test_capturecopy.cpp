#include "capturecopy.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

class CaptureCopy : public ::testing::TestWithParam<size_t>
{
};

} // namespace

// Every pixel reversed, whichever part of the row the wide steps and the tail take; nothing past the end.
TEST_P(CaptureCopy, ReversesEveryPixelAndWritesNothingPast)
{
    const size_t bytes = GetParam();
    std::vector<uint8_t> source(bytes);
    for (size_t i = 0; i < bytes; ++i)
        source[i] = uint8_t(i * 31 + 7);
    std::vector<uint8_t> target(bytes + 16, 0xEE);
    CopyFrameToDib(target.data(), source.data(), bytes, 24);
    for (size_t i = 0; i < bytes; i += 3) {
        ASSERT_EQ(target[i], source[i + 2]) << i;
        ASSERT_EQ(target[i + 1], source[i + 1]) << i;
        ASSERT_EQ(target[i + 2], source[i]) << i;
    }
    for (size_t i = bytes; i < target.size(); ++i)
        ASSERT_EQ(target[i], 0xEE);
    std::vector<uint8_t> grey(bytes + 4, 0xEE);
    CopyFrameToDib(grey.data(), source.data(), bytes, 8);
    EXPECT_TRUE(std::equal(source.begin(), source.end(), grey.begin()));
}

INSTANTIATE_TEST_SUITE_P(Sizes, CaptureCopy, ::testing::Values(3, 15, 18, 30, 33, 48, 160 * 120 * 3),
                         [](const ::testing::TestParamInfo<size_t>& info) {
                             return "Bytes" + std::to_string(info.param);
                         });
