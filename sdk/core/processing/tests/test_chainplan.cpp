/*
 * Checks how a processing chain is laid over its buffers, numbered 0 for the result, 1 for the
 * intermediate image and 2 for the raw samples. Each row gives the number of copying steps and the
 * start, and planChain must return that start and fill in the input and output of every step. A
 * second test checks chainStartsFromRaw, which decides from the two formats and the bit depth
 * whether a chain begins at the raw samples.
 */
#include "processing/chainplan.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The three steps in list order: ProcessLib, FormatConversion, Orientation.
struct ChainCase
{
    const char* name;
    int32_t copies;
    bool fromRaw;
    bool inPlace[3];
    // The buffer the chain begins in. Without raw samples it follows from the copies, as each one
    // switches between 0 and 1 and the last must end in 0: two copies start at 0, one starts at 1.
    int32_t start;
    ChainLink links[3];
};

// clang-format off
const ChainCase kChains[] = {
    // name              n  raw    in place             start links
    {"DevelopTwoCopies", 2, false, {true, false, false}, 0, {{0, 0}, {0, 1}, {1, 0}}},
    {"DevelopOneCopy",   1, false, {true, true, false},  1, {{1, 1}, {1, 1}, {1, 0}}},
    {"DevelopNoCopy",    0, false, {true, true, true},   0, {{0, 0}, {0, 0}, {0, 0}}},
    {"RawNoCopy",        0, true,  {true, true, true},   2, {{2, 2}, {2, 0}, {0, 0}}},
    {"RawOneCopy",       1, true,  {true, false, true},  2, {{2, 2}, {2, 0}, {0, 0}}},
    {"RawTwoCopies",     2, true,  {true, false, false}, 2, {{2, 2}, {2, 1}, {1, 0}}},
    {"GreyInPlaceTurned",1, true,  {true, true, false},  2, {{2, 2}, {2, 2}, {2, 0}}},
};
// clang-format on

class ChainPlan : public testing::TestWithParam<ChainCase>
{
};

TEST_P(ChainPlan, StepsAlternateAndTheLastCopyWritesTheResult)
{
    const ChainCase& c = GetParam();
    // Only the middle step converts. In RawNoCopy every step could work in place, yet this one
    // still goes from 2 to 0, as the result would otherwise stay in the raw buffer.
    const bool conversion[3] = {false, true, false};
    ChainLink links[3] = {};
    EXPECT_EQ(planChain(c.copies, c.fromRaw, c.inPlace, conversion, 3, links), c.start);
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(links[k].input, c.links[k].input) << "step " << k;
        EXPECT_EQ(links[k].output, c.links[k].output) << "step " << k;
        if (links[k].input != links[k].output) {
            EXPECT_NE(links[k].output, 2) << "no copy goes into the raw samples";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Development, ChainPlan, testing::ValuesIn(kChains),
                         [](const testing::TestParamInfo<ChainCase>& info) { return std::string(info.param.name); });

TEST(ChainStart, RawOutputAndGreyOfTheRawsOwnDepthStartFromTheRawSamples)
{
    struct Case
    {
        int32_t develop, requested, bits;
        bool fromRaw;
    };
    const Case cases[] = {
        {1, 1, 12, true}, {6, 6, 8, true},   {4, 4, 8, true},   {4, 4, 12, false}, {5, 5, 12, true},
        {5, 5, 8, false}, {3, 5, 12, false}, {2, 2, 12, false}, {3, 4, 8, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(chainStartsFromRaw(c.develop, c.requested, c.bits), c.fromRaw)
            << c.develop << "/" << c.requested << " at " << c.bits << " bits";
}

} // namespace
