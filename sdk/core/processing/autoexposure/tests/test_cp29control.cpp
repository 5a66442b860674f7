// The histogram exposure controller on generated result images.
#include "processing/autoexposure/cp29control.h"

#include "common/base/errorcodes.h"
#include "processing/resultimage.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace {

const double kWhole[4] = {0.0, 0.0, 1.0, 1.0};

// A result image of the format whose every sample (8 or 16 bit) the function gives from x, y
// and the sample's index inside the pixel.
std::unique_ptr<ResultImage> makeImage(int32_t format, uint32_t width, uint32_t height, int32_t exposureUs,
                                       double gain, const std::function<uint16_t(uint32_t, uint32_t, int)>& value,
                                       int32_t bayerPhase = 0)
{
    auto image = std::make_unique<ResultImage>(nullptr);
    image->info().sensorRedOffset = bayerPhase;
    EXPECT_EQ(image->allocateMemory(width, height, format, 0, nullptr), E_OK);
    image->info().exposureTimeUsec = exposureUs;
    image->info().gain = gain;
    const bool wide = format == 1 || format == 3 || format == 5 || format == 6;
    const int samples = ResultImage::bytesPerPixel(format) / (wide ? 2 : 1);
    for (uint32_t y = 0; y < height; ++y)
        for (uint32_t x = 0; x < width; ++x)
            for (int c = 0; c < samples; ++c) {
                const std::size_t at = (static_cast<std::size_t>(y) * width + x) * samples + c;
                if (wide)
                    static_cast<uint16_t*>(image->data())[at] = value(x, y, c);
                else
                    static_cast<uint8_t*>(image->data())[at] = static_cast<uint8_t>(value(x, y, c));
            }
    return image;
}

// A grey 8-bit image at one level.
std::unique_ptr<ResultImage> greyImage(int32_t exposureUs, double gain, uint16_t level)
{
    return makeImage(4, 64, 64, exposureUs, gain, [level](uint32_t, uint32_t, int) { return level; });
}

CP29Limits limits(bool fast, bool hold = true, int32_t minUs = 10, int32_t maxUs = 1000000, double maxGain = 16.0)
{
    CP29Limits value;
    value.minExposureUs = minUs;
    value.maxExposureUs = maxUs;
    value.minGain = 1.0;
    value.maxGain = maxGain;
    value.fastResponse = fast ? 1 : 0;
    value.holdEnabled = hold ? 1 : 0;
    return value;
}

// What one measured and regulated image asked for.
struct Answer
{
    int32_t measured = 0;
    bool exposureChanged = false;
    double exposureUs = 0.0;
    bool gainChanged = false;
    double gain = 0.0;
    int32_t status = 0;
};

Answer step(CP29Control& control, const ResultImage& image, int32_t brightness = 70, int32_t maxOe = 20,
            const double* roi = kWhole)
{
    Answer answer;
    answer.measured = control.measure(image, roi, brightness, maxOe, 10, 1000000, 1.0, 16.0, 1.0);
    if (answer.measured == 0)
        control.regulate();
    control.getRequestedExposure(answer.exposureUs, answer.exposureChanged);
    control.getRequestedGain(answer.gain, answer.gainChanged);
    control.getStatus(answer.status);
    return answer;
}

TEST(CP29Control, OutputFormatsAndRegions)
{
    const struct
    {
        const char* name;
        int32_t format;
        double roi[4];
        int32_t result;
        int channels;
    } cases[] = {
        {"grey 8-bit", 4, {0, 0, 1, 1}, E_OK, 1},
        {"grey 16-bit", 5, {0, 0, 1, 1}, E_OK, 1},
        {"RGB 8-bit", 2, {0, 0, 1, 1}, E_OK, 3},
        {"RGB 16-bit", 3, {0.25, 0.25, 0.5, 0.5}, E_OK, 3},
        {"BGRA", 8, {0, 0, 1, 1}, E_OK, 3},
        {"raw Bayer", 1, {0, 0, 1, 1}, E_OK, 3},
        {"region of width 0", 2, {0.1, 0.1, 0.0, 0.5}, E_RESULT_IMAGE_HISTO_ROI, 0},
        {"region past the edge", 2, {0.6, 0.0, 0.5, 1.0}, E_RESULT_IMAGE_HISTO_ROI, 0},
    };
    for (const auto& c : cases) {
        CP29Control control(3000, 1.0, limits(false));
        const auto image = makeImage(c.format, 64, 48, 3000, 1.0, [](uint32_t, uint32_t, int) { return 40; });
        const Answer answer = step(control, *image, 70, 20, c.roi);
        EXPECT_EQ(answer.measured, c.result) << c.name;
        for (int k = 0; k < 3; ++k)
            EXPECT_EQ(control.histogram(k).valid(), k < c.channels) << c.name << " channel " << k;
        if (c.result != E_OK) {
            EXPECT_FALSE(answer.exposureChanged || answer.gainChanged) << c.name;
        }
    }
    // An image without an output format (the formats past 8 cannot be allocated).
    CP29Control control(3000, 1.0, limits(false));
    ResultImage none(nullptr);
    const Answer answer = step(control, none);
    EXPECT_EQ(answer.measured, E_GENERAL_UNKNOWN_PARAMETER);
    EXPECT_FALSE(answer.exposureChanged);
}

// A raw frame lit at one site of every 2 x 2 cell lights the channel that the phase puts there;
// the second green is not read.
TEST(CP29Control, BayerPhasePlacesTheColours)
{
    // RGGB, GRBG, GBRG, BGGR; the green in the red row is read, the other (g) not.
    const char* layouts[] = {"RGgB", "GRBg", "gBRG", "BgGR"};
    for (int32_t phase = 0; phase < 4; ++phase) {
        const std::string layout = layouts[phase];
        for (uint32_t site = 0; site < 4; ++site) {
            CP29Control control(3000, 1.0, limits(false));
            const auto image = makeImage(
                1, 64, 48, 3000, 1.0,
                [site](uint32_t x, uint32_t y, int) { return (x & 1) + 2 * (y & 1) == site ? 0x8000 : 0; }, phase);
            ASSERT_EQ(step(control, *image).measured, E_OK);
            const int lit = static_cast<int>(std::string("RGB").find(layout[site]));
            for (int k = 0; k < 3; ++k) {
                const uint32_t expectedLevel = k == lit ? 128 : 0;
                EXPECT_EQ(control.histogram(k).bins()[expectedLevel], control.histogram(k).sampleCount())
                    << layout << " site " << site << " channel " << k;
            }
        }
    }
}

TEST(CP29Control, LargeImagesAreSampledSparsely)
{
    const struct
    {
        int32_t format;
        uint32_t most;
    } cases[] = {{2, 65536}, {1, 8192}};
    for (const auto& c : cases) {
        CP29Control control(3000, 1.0, limits(false));
        const auto image = makeImage(c.format, 4000, 3000, 3000, 1.0, [](uint32_t, uint32_t, int) { return 90; });
        ASSERT_EQ(step(control, *image).measured, E_OK);
        EXPECT_LE(control.histogram(0).sampleCount(), c.most) << c.format;
        EXPECT_GT(control.histogram(0).sampleCount(), c.most * 9 / 10) << c.format;
    }
}

// 3 ms, nothing over-exposed, nothing above level 150, the channel at half the target of 70 %:
// mean 89.25 (three quarters at 89, one at 90).
TEST(CP29Control, FirstImageAtHalfTheTarget)
{
    const struct
    {
        bool fast;
        double exposureUs;
    } cases[] = {{true, 5000.0}, {false, 4000.0}};
    for (const auto& c : cases) {
        CP29Control control(3000, 1.0, limits(c.fast));
        const auto image =
            makeImage(4, 64, 64, 3000, 1.0, [](uint32_t x, uint32_t, int) { return x % 4 == 0 ? 90 : 89; });
        const Answer answer = step(control, *image);
        ASSERT_TRUE(answer.exposureChanged);
        EXPECT_NEAR(answer.exposureUs, c.exposureUs, 0.01) << (c.fast ? "fast" : "slow");
        EXPECT_FALSE(answer.gainChanged);
        EXPECT_EQ(answer.status, 1);
    }
}

// The shortest allowed exposure is 2 ms.
TEST(CP29Control, ExposureBelowTheLimit)
{
    const struct
    {
        int32_t exposureUs;
        bool limitRequested;
    } cases[] = {{1950, false}, {1800, true}};
    for (const auto& c : cases) {
        CP29Control control(c.exposureUs, 1.0, limits(false, true, 2000));
        const Answer answer = step(control, *greyImage(c.exposureUs, 1.0, 60));
        ASSERT_TRUE(answer.exposureChanged);
        EXPECT_EQ(answer.exposureUs == 2000.0, c.limitRequested) << c.exposureUs;
        EXPECT_EQ(answer.status, 1);
        // A regulated image is fed to the damping, a range failure resets it.
        EXPECT_EQ(control.antiFlicker().level(0), c.limitRequested ? 0.0001 : c.exposureUs / 1000.0);
    }
}

// Eight settled images at 10 ms, then the light drops to level 20: held when allowed; level 30
// stays held, level 100 (above twice the dark level) ends the hold.
TEST(CP29Control, HoldAfterALossOfLight)
{
    for (const bool hold : {true, false}) {
        CP29Control control(10000, 1.0, limits(false, hold));
        for (int i = 0; i < 8; ++i)
            ASSERT_EQ(step(control, *greyImage(10000, 1.0, 178)).status, 2);
        const Answer dark = step(control, *greyImage(10000, 1.0, 20));
        if (hold) {
            EXPECT_EQ(dark.status, 5);
            EXPECT_FALSE(dark.exposureChanged || dark.gainChanged);
            const Answer dim = step(control, *greyImage(10000, 1.0, 30));
            EXPECT_EQ(dim.status, 5);
            EXPECT_FALSE(dim.exposureChanged);
            const Answer back = step(control, *greyImage(10000, 1.0, 100));
            EXPECT_EQ(back.status, 1);
            EXPECT_TRUE(back.exposureChanged);
        } else {
            EXPECT_EQ(dark.status, 1);
            EXPECT_TRUE(dark.exposureChanged);
        }
    }
}

// The longest exposure 10 ms; a dark image asks for about 63 ms: the gain goes up at least
// twofold at once, the exposure stays within 1.2 times its limit, and the next images are skipped.
TEST(CP29Control, GainRaisedAboveTheExposureLimit)
{
    const struct
    {
        bool fast;
        int skipped;
    } cases[] = {{true, 2}, {false, 3}};
    for (const auto& c : cases) {
        CP29Control control(10000, 1.0, limits(c.fast, true, 10, 10000));
        const Answer raised = step(control, *greyImage(10000, 1.0, 20));
        ASSERT_TRUE(raised.gainChanged);
        EXPECT_GE(raised.gain, 2.0);
        ASSERT_TRUE(raised.exposureChanged);
        EXPECT_LE(raised.exposureUs, 12000.0);
        for (int i = 0; i < c.skipped; ++i) {
            const Answer skipped = step(control, *greyImage(10000, 1.0, 20));
            EXPECT_FALSE(skipped.exposureChanged || skipped.gainChanged) << i;
        }
        EXPECT_EQ(control.holdOff(), 0);
        EXPECT_TRUE(step(control, *greyImage(10000, raised.gain, 60)).exposureChanged);
    }
}

// The camera follows every request; gain fixed at 1.
TEST(CP29Control, LimitsReached)
{
    const struct
    {
        const char* name;
        int32_t minUs;
        int32_t maxUs;
        int32_t startUs;
        uint16_t level;
        int32_t status;
    } cases[] = {{"upper limits, dark", 10, 10000, 10000, 20, 4}, {"lower limits, bright", 1000, 1000000, 1000, 255, 3}};
    for (const auto& c : cases) {
        CP29Control control(c.startUs, 1.0, limits(false, true, c.minUs, c.maxUs, 1.0));
        int32_t exposureUs = c.startUs;
        Answer answer;
        for (int i = 0; i < 5; ++i) {
            answer = step(control, *greyImage(exposureUs, 1.0, c.level));
            if (answer.exposureChanged)
                exposureUs = static_cast<int32_t>(answer.exposureUs + 0.5);
        }
        EXPECT_EQ(answer.status, c.status) << c.name;
        EXPECT_FALSE(answer.exposureChanged) << c.name;
    }
}

// Settled images at one exposure count up; a target change by more than one point restarts
// the count, one within it does not.
TEST(CP29Control, TargetChangeRestartsTheSameExposureCount)
{
    const struct
    {
        int32_t brightness;
        int32_t maxOe;
        bool restarted;
    } cases[] = {{70, 20, false}, {72, 20, true}, {70, 22, true}, {68, 18, true}};
    for (const auto& c : cases) {
        CP29Control control(10000, 1.0, limits(false));
        for (int i = 0; i < 5; ++i)
            step(control, *greyImage(10000, 1.0, 178));
        ASSERT_GE(control.sameExposureCount(), 3);
        control.measure(*greyImage(10000, 1.0, 178), kWhole, c.brightness, c.maxOe, 10, 1000000, 1.0, 16.0, 1.0);
        EXPECT_EQ(control.sameExposureCount() == 0, c.restarted) << c.brightness << " " << c.maxOe;
    }
}

} // namespace
