// The length of the white reference series and its early end when images come slowly.
#include "processing/blackreference/generatewhitereference.h"

#include <gtest/gtest.h>

namespace {

// Images taken until the series ends, at one image per periodMs.
int32_t imagesTaken(double gain, double periodMs)
{
    const int32_t total = GenerateWhiteReferenceData::seriesLength(gain);
    int32_t done = 0;
    while (done < total) {
        ++done;
        if (GenerateWhiteReferenceData::seriesEndsEarly(done * periodMs, done, total))
            break;
    }
    return done;
}

TEST(WhiteSeries, LengthFollowsTheGainAndSlowSeriesEndEarly)
{
    const struct
    {
        double gain;
        double periodMs;
        int32_t length;
        int32_t taken;
    } cases[] = {
        {1.0, 100.0, 50, 50},    // 5 s: complete
        {2.0, 1000.0, 100, 31},  // past 30 s with at least a fifth
        {1.0, 1000.0, 50, 31},   // a fifth (10) long reached, 30 s decide
        {2.0, 2500.0, 100, 20},  // 50 s for the fifth
        {1.0, 7000.0, 50, 9},    // a fifth only at 70 s: 60 s pass at the ninth
        {1.5, 20.0, 75, 75},
        {0.01, 1.0, 0, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(GenerateWhiteReferenceData::seriesLength(c.gain), c.length) << c.gain;
        EXPECT_EQ(imagesTaken(c.gain, c.periodMs), c.taken) << c.gain << " " << c.periodMs;
    }
}

} // namespace
