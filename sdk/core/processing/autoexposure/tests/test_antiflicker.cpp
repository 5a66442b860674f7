// The damping of a regulation loop that switches between two neighbouring exposure times.
#include "processing/autoexposure/antiflicker.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// One image as the damping sees it: the exposure time in ms and the factor handed to update with
// it.
struct Step
{
    double exposure;
    double factor;
};

// Feeds the steps, each with the exposure of the step before it (the first with its own).
void feed(CAntiFlicker& damping, const std::vector<Step>& steps, double* previous)
{
    for (const Step& step : steps) {
        // The update needs the exposure of the step before, so previous moves on only afterwards.
        // It is advanced through the pointer, so that a second feed call continues the sequence
        // where the first one stopped.
        damping.update(step.exposure, step.factor, *previous);
        *previous = step.exposure;
    }
}

// 4.00, 4.00, 4.05, 4.05 and then alternating, with one factor per level.
std::vector<Step> oscillation(double shortFactor, double longFactor, int images)
{
    // Each level comes as a pair at first because a new exposure is adopted only when the one
    // before it was the same; plain alternation from the start would not bring 4.05 in.
    const double levels[] = {4.00, 4.00, 4.05, 4.05};
    std::vector<Step> steps;
    for (int i = 0; i < images; ++i) {
        // From index 4 on, even images are 4.00 and odd ones 4.05. Seven images therefore end on
        // 4.00, and the eighth has to be 4.05.
        const double exposure = i < 4 ? levels[i] : (i % 2 == 0 ? 4.00 : 4.05);
        steps.push_back({exposure, exposure < 4.01 ? shortFactor : longFactor});
    }
    return steps;
}

// In both cases the level held is the one whose factor lies nearer to 1: 0.8 against 1.3 holds
// 4.05, and 1.2 against 0.7 holds 4.00.
struct DampingCase
{
    const char* name;
    double shortFactor;
    double longFactor;
    double held;
    double lower;
    double upper;
};

class AntiFlickerDamping : public testing::TestWithParam<DampingCase>
{
};

TEST_P(AntiFlickerDamping, StartsAtTheEighthImageWithTheBand)
{
    const DampingCase& c = GetParam();
    CAntiFlicker damping;
    double previous = 4.00;
    // A value that no exposure can have, to show that a refused query leaves its argument alone.
    double held = -1.0;
    feed(damping, oscillation(c.shortFactor, c.longFactor, 7), &previous);
    EXPECT_FALSE(damping.getDampedExposure(held));
    EXPECT_EQ(held, -1.0) << "untouched before damping";
    // Index 7 of the same oscillation, fed separately so that the state can be checked on both
    // sides of the start of damping.
    feed(damping, {{4.05, c.longFactor}}, &previous);
    ASSERT_TRUE(damping.getDampedExposure(held));
    EXPECT_DOUBLE_EQ(held, c.held);
    // The band is tabulated to three decimals, hence a tolerance of half a unit in the last one.
    EXPECT_NEAR(damping.lowerBound(), c.lower, 0.0005);
    EXPECT_NEAR(damping.upperBound(), c.upper, 0.0005);
}

// The case name becomes part of the test name, so it may hold only letters, digits and underscores
// and must be unique in the list.
INSTANTIATE_TEST_SUITE_P(Levels, AntiFlickerDamping,
                         testing::Values(DampingCase{"LongerHeld", 1.3, 0.8, 4.05, 0.579, 1.106},
                                         DampingCase{"ShorterHeld", 1.2, 0.7, 4.00, 0.838, 1.719}),
                         [](const testing::TestParamInfo<DampingCase>& info) { return info.param.name; });

// The levels are 5 % apart here, against 1.25 % between 4.00 and 4.05.
TEST(AntiFlicker, LevelsTooFarApartNeverDamp)
{
    CAntiFlicker damping;
    double previous = 4.0;
    std::vector<Step> steps = {{4.0, 1.3}, {4.0, 1.3}, {4.2, 0.8}, {4.2, 0.8}};
    for (int i = 0; i < 20; ++i)
        steps.push_back(i % 2 == 0 ? Step{4.0, 1.3} : Step{4.2, 0.8});
    feed(damping, steps, &previous);
    // Both levels came twelve times, yet the counts stand at 5; a full count alone does not start
    // the damping.
    EXPECT_EQ(damping.count(0), 5u);
    EXPECT_EQ(damping.count(1), 5u);
    double held = 0.0;
    EXPECT_FALSE(damping.getDampedExposure(held));
}

// After 4.00 (three times) and 4.05 (twice): a factor at 4.00 that left the range seen there by
// 2 % restarts that level and cuts the other to 1.
TEST(AntiFlicker, AJumpingFactorRestartsItsLevel)
{
    // The factors lie just inside and just outside 2 % around 1.3. Inside, the image counts as
    // usual (3 becomes 4) and the other level keeps its 2.
    const struct
    {
        double factor;
        uint32_t shortCount;
        uint32_t longCount;
    } cases[] = {{1.3 * 1.019, 4, 2}, {1.3 * 0.981, 4, 2}, {1.3 * 1.021, 1, 1}, {1.3 * 0.979, 1, 1}};
    for (const auto& c : cases) {
        CAntiFlicker damping;
        double previous = 4.00;
        feed(damping, oscillation(1.3, 0.8, 6), &previous);
        ASSERT_EQ(damping.count(0), 3u);
        // 4.05 came three times, at indexes 2, 3 and 5, but the first was not yet adopted and does
        // not count.
        ASSERT_EQ(damping.count(1), 2u);
        feed(damping, {{4.00, c.factor}}, &previous);
        EXPECT_EQ(damping.count(0), c.shortCount) << c.factor;
        EXPECT_EQ(damping.count(1), c.longCount) << c.factor;
    }
}

// While 4.05 ms is held with the band 0.579 ... 1.106.
TEST(AntiFlicker, OutOfBandFactorsWhileDamping)
{
    // The eighth image of the oscillation is damping frame one. Three more steps thus end on frame
    // four, and a fourth reaches frame five, where 1.3, above the upper bound of 1.106, ends the
    // damping even on the level not held.
    const struct
    {
        const char* name;
        std::vector<Step> steps;
        bool damping;
    } cases[] = {
        {"other level, first four frames", {{4.00, 1.3}, {4.00, 1.3}, {4.00, 1.3}}, true},
        {"other level, fifth frame", {{4.00, 1.3}, {4.00, 1.3}, {4.00, 1.3}, {4.00, 1.3}}, false},
        {"held level at once", {{4.05, 1.5}}, false},
        {"inside the band", {{4.05, 1.0}, {4.00, 1.0}, {4.05, 0.6}, {4.00, 1.1}, {4.05, 1.0}}, true},
    };
    for (const auto& c : cases) {
        CAntiFlicker damping;
        double previous = 4.00;
        feed(damping, oscillation(1.3, 0.8, 8), &previous);
        ASSERT_EQ(damping.state(), 1);
        feed(damping, c.steps, &previous);
        EXPECT_EQ(damping.state() == 1, c.damping) << c.name;
    }
}

TEST(AntiFlicker, UnmatchedExposureAdoptedOnlyWhenRepeatedOrLateInDamping)
{
    {
        CAntiFlicker damping;
        double previous = 4.00;
        feed(damping, oscillation(1.3, 0.8, 5), &previous);
        // The exposure before was 4.00, so 4.10 is not a repeat and both levels stay.
        damping.update(4.10, 0.9, 4.00);
        EXPECT_DOUBLE_EQ(damping.level(0), 4.00);
        EXPECT_DOUBLE_EQ(damping.level(1), 4.05);
        damping.update(4.10, 0.9, 4.10);
        EXPECT_DOUBLE_EQ(damping.level(0), 4.10) << "the farther level is replaced";
        EXPECT_DOUBLE_EQ(damping.level(1), 4.05);
        EXPECT_EQ(damping.count(0), 1u);
    }
    {
        CAntiFlicker damping;
        double previous = 4.00;
        feed(damping, oscillation(1.3, 0.8, 8), &previous);
        damping.update(4.10, 0.9, 4.05);
        EXPECT_EQ(damping.state(), 1) << "second damping frame: kept";
        // Frames three and four, with a factor inside the band so that the damping itself goes on.
        // The direct update calls do not touch previous, which is still 4.05 here.
        feed(damping, {{4.00, 1.0}, {4.00, 1.0}}, &previous);
        damping.update(4.10, 0.9, 4.00);
        EXPECT_EQ(damping.state(), 0) << "more than three damping frames: adopted";
        EXPECT_DOUBLE_EQ(damping.level(0), 4.10);
    }
}

} // namespace
