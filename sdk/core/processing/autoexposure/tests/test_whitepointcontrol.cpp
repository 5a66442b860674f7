// The one-shot white-point controller on generated pixels.
#include "processing/autoexposure/whitepointcontrol.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// An RGB 8-bit image of one colour.
std::vector<uint8_t> rgb(int32_t width, int32_t height, uint8_t r, uint8_t g, uint8_t b)
{
    // Widening the width first keeps the product out of 32-bit signed arithmetic, where a large
    // image would overflow.
    std::vector<uint8_t> pixels(static_cast<std::size_t>(width) * height * 3);
    for (std::size_t i = 0; i < pixels.size(); i += 3) {
        pixels[i] = r;
        pixels[i + 1] = g;
        pixels[i + 2] = b;
    }
    return pixels;
}

struct WhitePointAnswer
{
    int32_t result;
    int32_t exposureUs;
    double gain;
};

WhitePointAnswer control(WhitePointControl& controller, const std::vector<uint8_t>& pixels, int32_t width, int32_t height,
               int32_t exposureUs, double gain, int32_t format = 2)
{
    // Exposure and gain start at -1, so a value the controller did not write cannot pass for a
    // real setting.
    WhitePointAnswer answer{0, -1, -1.0};
    answer.result = controller.control(pixels.data(), width, height, format, 255.0, 0.0, exposureUs, gain,
                                       answer.exposureUs, answer.gain);
    return answer;
}

// A fresh controller is idle and ignores images; reset is what sets it running.
WhitePointControl started()
{
    WhitePointControl controller;
    controller.reset();
    return controller;
}

TEST(WhitePointControl, StepsByTheDarkestChannel)
{
    const struct
    {
        const char* name;
        uint8_t darkest;
        int32_t result;
        // The expected step aims at 0.98 of full scale, with 0.05 added to the measured share. For
        // level 128: 128 / 255 is 0.502, and 0.98 / 0.552 gives about 1.775.
        double factor;
    } cases[] = {
        {"half scale", 128, WhitePointControl::Apply, 0.98 / (128.0 / 255 + 0.05)},
        {"97 percent", 247, WhitePointControl::Finished, 1.0},
    };
    for (const auto& c : cases) {
        WhitePointControl controller = started();
        // Red and blue stay at 250, already 98 % of full scale. A step taken from the brightest
        // channel or from the mean would miss the expected factor.
        const WhitePointAnswer answer = control(controller, rgb(40, 40, 250, c.darkest, 250), 40, 40, 10000, 1.0);
        EXPECT_EQ(answer.result, c.result) << c.name;
        if (c.result == WhitePointControl::Apply) {
            // Exposure times gain, relative to 10000 us at gain 1, is the whole brightness change,
            // however it is split.
            EXPECT_NEAR(answer.exposureUs * answer.gain / 10000.0, c.factor, 0.001) << c.name;
            EXPECT_NEAR(c.factor, 1.78, 0.01);
            EXPECT_EQ(answer.gain, 1.0) << "one step changes exposure or gain, not both";
        } else {
            EXPECT_EQ(controller.state(), WhitePointControl::Done);
        }
    }
}

// After a brightening step the unchanged image is waited for eight times, then stepped again.
TEST(WhitePointControl, WaitsAtMostEightImages)
{
    // The images after the step carry the new 17754 us but still show level 128, as if the new
    // setting had not yet become visible.
    WhitePointControl controller = started();
    const std::vector<uint8_t> dim = rgb(40, 40, 128, 128, 128);
    ASSERT_EQ(control(controller, dim, 40, 40, 10000, 1.0).result, WhitePointControl::Apply);
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(control(controller, dim, 40, 40, 17754, 1.0).result, WhitePointControl::Waiting) << i;
    // The ninth unchanged image ends the waiting, and a further step is taken from the same level.
    EXPECT_EQ(control(controller, dim, 40, 40, 17754, 1.0).result, WhitePointControl::Apply);
    // Past half the way to the expected level: stepped at once.
    EXPECT_EQ(control(controller, rgb(40, 40, 250, 250, 250), 40, 40, 17754, 1.0).result,
              WhitePointControl::Finished);
}

TEST(WhitePointControl, FormatsAndLimits)
{
    const struct
    {
        const char* name;
        int32_t format;
        int32_t exposureUs;
        double gain;
        int32_t result;
        int32_t state;
    } cases[] = {
        {"BGRA", 8, 10000, 1.0, WhitePointControl::NothingDone, WhitePointControl::Running},
        {"raw Bayer", 1, 10000, 1.0, WhitePointControl::RawNotSupported, WhitePointControl::FormatNotSupported},
        {"both limits", 2, 50000, 8.0, WhitePointControl::LimitsReached, WhitePointControl::AtLimits},
        {"exposure limit only", 2, 50000, 1.0, WhitePointControl::Apply, WhitePointControl::Running},
    };
    // Sized for BGRA, the widest format in the table at four bytes per pixel; the narrower ones
    // read only a part. With every byte equal, the channel order does not matter.
    const std::vector<uint8_t> pixels(40 * 40 * 4, 60);
    for (const auto& c : cases) {
        WhitePointControl controller = started();
        for (int i = 0; i < 3; ++i) {
            int32_t exposureUs = 0;
            double gain = 0.0;
            const int32_t result =
                controller.control(pixels.data(), 40, 40, c.format, 255.0, 0.0, c.exposureUs, c.gain, exposureUs, gain);
            // An Apply case is checked on its first image only, because the following ones meet
            // the wait for the step to show.
            if (i == 0 || c.result != WhitePointControl::Apply) {
                // BGRA leaves the controller running, so each image gives the same answer again.
                // Raw data and reached limits end the run: they are reported once, and later calls
                // return 0.
                EXPECT_EQ(result, i == 0 || c.result == WhitePointControl::NothingDone ? c.result : 0) << c.name;
                EXPECT_EQ(controller.state(), c.state) << c.name;
            }
            if (i == 0 && c.result == WhitePointControl::Apply) {
                // The exposure already stands at its limit, so the brightening has to come from
                // the gain.
                EXPECT_EQ(exposureUs, 50000) << c.name;
                EXPECT_GT(gain, 1.0) << c.name;
            }
        }
    }
}

TEST(WhitePointControl, WindowStaysInsideTheImage)
{
    const struct
    {
        const char* name;
        int32_t width;
        double x;
        double w;
        // The window is half open: 45 to 55 covers ten pixels. A window of one pixel at 50 is
        // widened to three, 49 to 52, and one from 95 to 105 is moved back to 90 to 100 without
        // losing width.
        int32_t first;
        int32_t end;
    } cases[] = {
        {"centre", 100, 0.45, 0.1, 45, 55},
        {"narrower than 3", 100, 0.5, 0.01, 49, 52},
        {"past the right edge", 100, 0.95, 0.1, 90, 100},
        {"past the left edge", 100, -0.05, 0.1, 0, 9},
        {"image of 2", 2, 0.45, 0.1, 0, 2},
    };
    for (const auto& c : cases) {
        WhitePointControl controller = started();
        // The same position and size on both axes of a square image, so one pair of expected
        // bounds serves for columns and rows.
        const double roi[4] = {c.x, c.x, c.w, c.w};
        controller.setRoi(roi);
        const std::vector<uint8_t> grey(static_cast<std::size_t>(c.width) * c.width, 100);
        int32_t exposureUs = 0;
        double gain = 0.0;
        controller.control(grey.data(), c.width, c.width, 4, 255.0, 0.0, 1000, 1.0, exposureUs, gain);
        EXPECT_EQ(controller.window()[0], c.first) << c.name;
        EXPECT_EQ(controller.window()[1], c.end) << c.name;
        EXPECT_EQ(controller.window()[2], c.first) << c.name;
        EXPECT_EQ(controller.window()[3], c.end) << c.name;
    }
}

// Two channels saturated, the third dark: the step is taken, the image does not change, so the
// setting that saturated it first is restored and the controller finishes.
TEST(WhitePointControl, SaturatedUnchangedRegionRestoresAndFinishes)
{
    WhitePointControl controller = started();
    // Blue at 100 asks for 0.98 / (100 / 255 + 0.05), about 2.2 times the exposure, although red
    // and green cannot rise any further.
    const std::vector<uint8_t> pixels = rgb(40, 40, 255, 255, 100);
    const WhitePointAnswer first = control(controller, pixels, 40, 40, 10000, 1.0);
    ASSERT_EQ(first.result, WhitePointControl::Apply);
    ASSERT_GT(first.exposureUs, 10000);
    // The same pixels at the longer exposure. With saturated channels the controller goes back at
    // once instead of waiting up to eight images as it does for an unsaturated region.
    const WhitePointAnswer restored = control(controller, pixels, 40, 40, first.exposureUs, 1.0);
    EXPECT_EQ(restored.result, WhitePointControl::Apply);
    EXPECT_EQ(restored.exposureUs, 10000);
    EXPECT_EQ(restored.gain, 1.0);
    // Blue is still dark at the restored setting, yet the run ends here; otherwise it would step
    // up and back without end.
    EXPECT_EQ(control(controller, pixels, 40, 40, 10000, 1.0).result, WhitePointControl::Finished);
    EXPECT_EQ(controller.state(), WhitePointControl::Done);
}

TEST(WhitePointControl, IdleUntilReset)
{
    // Deliberately without reset: a dark image that would otherwise call for a step must change
    // neither the answer nor the state.
    WhitePointControl controller;
    EXPECT_EQ(control(controller, rgb(8, 8, 10, 10, 10), 8, 8, 1000, 1.0).result, WhitePointControl::NothingDone);
    EXPECT_EQ(controller.state(), WhitePointControl::Idle);
}

} // namespace
