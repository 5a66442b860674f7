// The test camera's image model, noise off unless a case says otherwise.
#include "testcammodel.h"

#include <gtest/gtest.h>

#include <cmath>

#include <string>
#include <vector>

namespace {

// Samples are held as 16 bits at each bit depth, row after row without padding, and the setup
// travels with them because at() needs its width.
struct Frame
{
    TestcamSetup setup;
    std::vector<uint16_t> samples;
    // Unchecked: x and y must lie inside the setup's size. On the 16 pixel wide test frame, (3, 3)
    // is sample 3 * 16 + 3 = 51.
    uint16_t at(int32_t x, int32_t y) const { return samples[static_cast<std::size_t>(y) * setup.width + x]; }
};

// Both sides are even, so the 2x2 Bayer cells fit without a remainder, and 192 pixels are few
// enough to check one by one.
TestcamSetup smallSetup(int32_t bits = 12)
{
    TestcamSetup setup = testcamDefaultSetup();
    setup.width = 16;
    setup.height = 12;
    setup.bits = bits;
    return setup;
}

// The noise switch is on by default, so cases that expect exact values rely on the default setup
// bringing no noise of its own.
Frame render(const TestcamSetup& setup, const TestcamScene& scene, int32_t exposureUs, double gain,
             int32_t counter = 1, bool noise = true)
{
    Frame frame{setup, std::vector<uint16_t>(static_cast<std::size_t>(setup.width) * setup.height)};
    // The depth decides the element type of the buffer: bytes up to 8 bits, 16-bit words above.
    if (setup.bits > 8) {
        renderTestcamFrame(setup, scene, exposureUs, gain, counter, noise, frame.samples.data());
    } else {
        std::vector<uint8_t> bytes(frame.samples.size());
        renderTestcamFrame(setup, scene, exposureUs, gain, counter, noise, bytes.data());
        // Widening sample by sample keeps the values, so a case can compare 8-bit frames like any
        // other.
        frame.samples.assign(bytes.begin(), bytes.end());
    }
    return frame;
}

TEST(TestcamModel, DefaultsFollowTheirBits)
{
    const TestcamScene scene = testcamDefaultScene();
    const struct
    {
        int32_t bits;
        int32_t black;
    } rows[] = {{12, 64}, {8, 4}, {10, 16}, {16, 1024}};
    for (const auto& row : rows) {
        const TestcamSetup setup = smallSetup(row.bits);
        // The expected offsets are a 64th of the range: 4096 / 64 = 64 at 12 bits, 256 / 64 = 4 at
        // 8 bits.
        EXPECT_EQ(testcamBlackOffset(setup), row.black) << row.bits;
        // 10 us of 100 DN per ms: one DN above black.
        EXPECT_EQ(render(setup, scene, 10, 1.0).at(3, 3), row.black + 1) << row.bits;
    }
    TestcamSetup own = smallSetup();
    // An explicit zero has to count as an offset and not as a request for the default, which would
    // give 164 here.
    own.blackOffset = 0;
    EXPECT_EQ(render(own, scene, 1000, 1.0).at(5, 5), 100);
}

// Signal above black doubles with twice the exposure and with twice the gain, dark current and
// vignetting included.
TEST(TestcamModel, SignalAboveBlackFollowsExposureAndGain)
{
    const struct
    {
        const char* name;
        double darkCurrent;
        double vignetting;
    } rows[] = {{"plain", 0.0, 0.0}, {"dark current", 7.0, 0.0}, {"vignetting", 0.0, 0.4}};
    const TestcamScene scene = testcamDefaultScene();
    for (const auto& row : rows) {
        TestcamSetup setup = smallSetup();
        setup.darkCurrent = row.darkCurrent;
        setup.vignetting = row.vignetting;
        const double black = testcamBlackOffset(setup);
        const Frame base = render(setup, scene, 1000, 1.0);
        const Frame longer = render(setup, scene, 2000, 1.0);
        const Frame amplified = render(setup, scene, 1000, 2.0);
        for (int32_t y = 0; y < setup.height; ++y) {
            for (int32_t x = 0; x < setup.width; ++x) {
                // Black does not scale with exposure or gain, so it comes off first: 164 becomes
                // 264 at twice the exposure, not 328.
                const double signal = base.at(x, y) - black;
                // A signal near zero would pass the doubling check without proving anything.
                ASSERT_GT(signal, 10.0) << row.name;
                // Whole numbers cost up to one DN: 60.4 is stored as 60, while its double, 120.8,
                // is stored as 121.
                EXPECT_NEAR(longer.at(x, y) - black, 2 * signal, 1.0) << row.name << " at " << x << "," << y;
                EXPECT_NEAR(amplified.at(x, y) - black, 2 * signal, 1.0) << row.name << " at " << x << "," << y;
            }
        }
    }
}

TEST(TestcamModel, SaturatesAtFullScaleOfItsBits)
{
    TestcamScene scene = testcamDefaultScene();
    for (int32_t bits : {8, 12, 16}) {
        // 120 s at gain 16 ask for 192,000,000 DN, far past 16 bits, so a value narrowed before it
        // is clipped would show up here as a wrapped number.
        const Frame frame = render(smallSetup(bits), scene, 120000000, 16.0);
        for (uint16_t v : frame.samples)
            ASSERT_EQ(v, (1 << bits) - 1) << bits;
    }
    // 5000 us of 100 DN per ms land on 64 + 500; 41 ms would be 4164 and clip.
    EXPECT_EQ(render(smallSetup(), scene, 41000, 1.0).at(0, 0), 4095);
    EXPECT_EQ(render(smallSetup(), scene, 5000, 1.0).at(0, 0), 564);
}

// The parameter is the red offset, the index of the red pixel within the 2x2 cell.
class TestcamRedOffset : public testing::TestWithParam<int32_t>
{
};

// Red, green and blue levels 10, 20 and 40 DN per ms land on the sites of the Bayer phase.
TEST_P(TestcamRedOffset, ChannelLevelsLandOnTheirSites)
{
    const int32_t offset = GetParam();
    TestcamSetup setup = smallSetup();
    setup.redOffset = offset;
    setup.blackOffset = 0;
    TestcamScene scene = testcamDefaultScene();
    scene.levels[0] = 10;
    scene.levels[1] = 20;
    scene.levels[2] = 40;
    const Frame frame = render(setup, scene, 1000, 1.0);
    for (int32_t y = 0; y < setup.height; ++y) {
        for (int32_t x = 0; x < setup.width; ++x) {
            // Sites count along the row first: 0 and 1 on even lines, 2 and 3 on odd ones.
            const int32_t site = (x & 1) + 2 * (y & 1);
            // Blue sits diagonally opposite red, and the two sum to 3: red at site 1 puts blue at
            // site 2 and green at 0 and 3.
            const int32_t expected = site == offset ? 10 : site == 3 - offset ? 40 : 20;
            ASSERT_EQ(frame.at(x, y), expected) << x << "," << y;
        }
    }
    setup.colour = 0;
    for (uint16_t v : render(setup, scene, 1000, 1.0).samples)
        ASSERT_EQ(v, 20) << "a monochrome sensor sees the green level";
}

// The upper end of Range is excluded, which gives offsets 0 to 3; SetupCheck expects 4 to be
// refused.
INSTANTIATE_TEST_SUITE_P(Phases, TestcamRedOffset, testing::Range(0, 4),
                         [](const testing::TestParamInfo<int32_t>& info) {
                             return "RedOffset" + std::to_string(info.param);
                         });

TEST(TestcamModel, SceneRectangleScaleAndVignetting)
{
    TestcamSetup setup = smallSetup();
    setup.blackOffset = 0;
    setup.colour = 0;
    TestcamScene scene = testcamDefaultScene();
    // The rectangle is left, top, width and height, so it covers columns 4 to 9 and rows 2 to 4.
    scene.rect[0] = 4;
    scene.rect[1] = 2;
    scene.rect[2] = 6;
    scene.rect[3] = 3;
    // Only the green level matters, as the sensor is monochrome here.
    scene.rectLevels[1] = 300;
    const Frame lit = render(setup, scene, 1000, 1.0);
    for (int32_t y = 0; y < setup.height; ++y) {
        for (int32_t x = 0; x < setup.width; ++x) {
            const bool inside = x >= 4 && x < 10 && y >= 2 && y < 5;
            ASSERT_EQ(lit.at(x, y), inside ? 300 : 100) << x << "," << y;
        }
    }
    // A rectangle reaching past the sensor is cut to it.
    scene.rect[2] = 100;
    EXPECT_EQ(render(setup, scene, 1000, 1.0).at(15, 3), 300);

    // 3 DN per ms over 2 ms at gain 2 make 12, in the rectangle as well, since the scale dims both
    // areas.
    setup.darkCurrent = 3.0;
    scene.scale = 0.0;
    for (uint16_t v : render(setup, scene, 2000, 2.0).samples)
        ASSERT_EQ(v, 12) << "light off leaves the dark current";

    setup.darkCurrent = 0.0;
    setup.vignetting = 0.5;
    // A fresh scene drops the rectangle and the zero scale set above.
    scene = testcamDefaultScene();
    scene.levels[1] = 1000;
    const Frame shaded = render(setup, scene, 1000, 1.0);
    // With even sides the centre falls between pixels, at (7.5, 5.5), so its nearest neighbour may
    // already be slightly shaded.
    EXPECT_NEAR(shaded.at(7, 5), 1000, 10) << "centre";
    EXPECT_EQ(shaded.at(0, 0), 500);
    EXPECT_EQ(shaded.at(15, 11), 500);
}

TEST(TestcamModel, SeededNoiseIsReproducible)
{
    TestcamSetup setup = smallSetup();
    setup.noiseSigma = 5.0;
    setup.fixedPatternSigma = 3.0;
    setup.seed = 42;
    const TestcamScene scene = testcamDefaultScene();
    const Frame first = render(setup, scene, 1000, 1.0, 7);
    EXPECT_EQ(render(setup, scene, 1000, 1.0, 7).samples, first.samples);
    EXPECT_NE(render(setup, scene, 1000, 1.0, 8).samples, first.samples) << "temporal noise moves";
    TestcamSetup other = setup;
    other.seed = 43;
    EXPECT_NE(render(other, scene, 1000, 1.0, 7).samples, first.samples);

    // The spread is about the configured sigma, around the noise-free level.
    std::vector<uint16_t> clean(first.samples.size());
    // The noise-free reference is 164 throughout, far enough from 0 and 4095 that clipping cannot
    // skew the statistics.
    renderTestcamFrame16(setup, scene, 1000, 1.0, clean.data());
    double sum = 0, squares = 0;
    for (std::size_t i = 0; i < clean.size(); ++i) {
        const double d = double(first.samples[i]) - clean[i];
        sum += d;
        squares += d * d;
    }
    const double n = double(clean.size());
    EXPECT_NEAR(sum / n, 0.0, 1.5);
    // Independent variances add up: the root of 25 + 9 is about 5.83. The fixed seed keeps this
    // check from varying between runs.
    EXPECT_NEAR(std::sqrt(squares / n), std::sqrt(5.0 * 5.0 + 3.0 * 3.0), 1.5);

    // Fixed pattern alone stays from frame to frame.
    setup.noiseSigma = 0.0;
    EXPECT_EQ(render(setup, scene, 1000, 1.0, 1).samples, render(setup, scene, 1000, 1.0, 2).samples);
    EXPECT_NE(render(setup, scene, 1000, 1.0, 1).samples, clean);
    // The switch must silence the fixed pattern too, although its sigma is still 3.
    EXPECT_EQ(render(setup, scene, 1000, 1.0, 1, false).samples, clean);
}

TEST(TestcamModel, SetupCheck)
{
    // The defaults must pass, otherwise the refusals below would not prove that the one spoiled
    // field caused them.
    EXPECT_EQ(testcamCheckSetup(testcamDefaultSetup()), 0);
    const struct
    {
        const char* name;
        void (*spoil)(TestcamSetup&);
    } rows[] = {
        {"width 1", [](TestcamSetup& s) { s.width = 1; }},
        {"height 20000", [](TestcamSetup& s) { s.height = 20000; }},
        {"7 bits", [](TestcamSetup& s) { s.bits = 7; }},
        {"17 bits", [](TestcamSetup& s) { s.bits = 17; }},
        {"red offset 4", [](TestcamSetup& s) { s.redOffset = 4; }},
        {"no camera", [](TestcamSetup& s) { s.cameraCount = 0; }},
        {"base gain 0", [](TestcamSetup& s) { s.baseGain = 0.0; }},
    };
    for (const auto& row : rows) {
        TestcamSetup setup = testcamDefaultSetup();
        row.spoil(setup);
        EXPECT_EQ(testcamCheckSetup(setup), -1) << row.name;
    }
}

} // namespace
