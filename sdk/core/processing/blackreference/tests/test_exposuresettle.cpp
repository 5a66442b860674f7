// How the jobs judge the exposure control's status of each image while they wait for it to settle.
#include "processing/blackreference/jobimage.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

constexpr SettleCodes kCodes = {-3, -4, -6};

// The verdict after a series of statuses (the last one's).
int32_t verdict(const std::vector<int32_t>& statuses)
{
    int32_t holds = 0;
    int32_t result = 0;
    for (int32_t status : statuses) {
        result = judgeExposureStatus(status, holds, kCodes);
        if (result != 0)
            break;
    }
    return result;
}

TEST(ExposureSettle, StatusesEndTheWaitOrLetItGoOn)
{
    const std::vector<int32_t> nineHolds(9, 5);
    std::vector<int32_t> tenHolds = nineHolds;
    tenHolds.push_back(5);
    std::vector<int32_t> interrupted = nineHolds;
    interrupted.push_back(1);
    interrupted.insert(interrupted.end(), nineHolds.begin(), nineHolds.end());
    const struct
    {
        const char* name;
        std::vector<int32_t> statuses;
        int32_t expected;
    } cases[] = {
        {"adjusting", {1, 1, 0, 7}, 0},
        {"settled", {1, 2}, 1},
        {"too bright at the limits", {1, 3}, -3},
        {"too dark at the limits", {4}, -4},
        {"control failure", {6}, -6},
        {"nine holds", nineHolds, 0},
        {"ten holds in a row", tenHolds, -6},
        {"holds interrupted", interrupted, 0},
        {"settled after holds", {5, 5, 2}, 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(verdict(c.statuses), c.expected) << c.name;
}

} // namespace
