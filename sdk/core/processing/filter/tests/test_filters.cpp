// The eight processing filters on a fake camera whose list holds every stage they serve
// (7, 14, 22, 43, 72, 81, 82, 84, 107), each checked in the facade it programs.
#include "core/processing/tests/adapterfixture.h"

#include "common/base/errorcodes.h"
#include "common/utils/internimage.h"
#include "common/utils/miscfunctions.h"
#include "filterlist.h"
#include "processing/filter/filterblackbalance.h"
#include "processing/filter/filtercontnoise.h"
#include "processing/filter/filterwithsinglevalue.h"
#include "processing/resultimage.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace {

constexpr int32_t kColour = 4;
constexpr int32_t kMonochrome = 1;

class Filters : public OpenedAdapter
{
protected:
    void openWith(int32_t channels, const char* list = kFilterList)
    {
        FakeSensor sensor{channels, 12, 64, 48};
        sensor.defaultSet = list;
        ASSERT_EQ(open(sensor), E_OK);
    }
    // Every filter in order, as the processing thread runs them before a frame.
    int32_t applyAll(const ProcessingParameterValues& values, int32_t pipeline, InternImage* raw = nullptr)
    {
        ProcessingLockGuard lock(adapter());
        for (const auto& filter : adapter().filters()) {
            const int32_t result = filter->apply(values, pipeline, raw);
            if (result < 0)
                return result;
        }
        return E_OK;
    }
    struct Values
    {
        std::vector<int> ints = std::vector<int>(256);
        std::vector<double> doubles = std::vector<double>(256);
    };
    Values block(int32_t id)
    {
        ProcessingLockGuard lock(adapter());
        Values v;
        adapter().HoleParameter(id, v.ints.data(), v.doubles.data());
        return v;
    }
    void setBlockDouble(int32_t id, int32_t index, double value)
    {
        Values v = block(id);
        ProcessingLockGuard lock(adapter());
        v.doubles[static_cast<std::size_t>(index)] = value;
        adapter().SetzeParameter(id, v.ints.data(), v.doubles.data());
    }
    Values function(int32_t n)
    {
        ProcessingLockGuard lock(adapter());
        Values v;
        EXPECT_EQ(adapter().HoleFunktionsParameterAktuell(n, -1, 0, v.ints.data(), v.doubles.data()), 0) << n;
        return v;
    }
    int skipOf(int32_t n)
    {
        ProcessingLockGuard lock(adapter());
        int value = -1;
        adapter().FrageFunktionAb(n, &value);
        return value;
    }
    void setSkip(int32_t n, int value)
    {
        ProcessingLockGuard lock(adapter());
        adapter().SetzeFunktionAbschaltung(n, value, false);
    }
    int strengthOf(int32_t n)
    {
        ProcessingLockGuard lock(adapter());
        int column = -1;
        adapter().HoleFunktionsStaerke(n, &column);
        return column;
    }
};

TEST_F(Filters, EightFiltersInTheirOrderWithTheirFeatureParameters)
{
    openWith(kColour);
    const std::vector<std::string> names = {"ContNoise", "ColorBalance", "ColorSaturation", "BlackBalance",
                                            "Contrast",  "Sharpness",    "ColorSkew",       "LineNoiseCompensation"};
    ASSERT_EQ(adapter().filters().size(), names.size());
    for (std::size_t i = 0; i < names.size(); ++i)
        EXPECT_EQ(adapter().getFilter(static_cast<int32_t>(i))->name(), names[i]);
    EXPECT_EQ(adapter().getFilter(8), nullptr);
    EXPECT_EQ(adapter().getContNoiseFilter(), adapter().getFilter(0));
    EXPECT_EQ(adapter().getBlackBalanceFilter(), adapter().getFilter(3));
    for (ParameterId id : {ParameterIdImageProcessingContNoiseFilterLevel, ParameterIdImageProcessingContNoiseFilterQuality,
                           ParameterIdImageProcessingContNoiseFilterCtrlMode, ParameterIdImageProcessingSharpness,
                           ParameterIdImageProcessingBlackBalance, ParameterIdImageProcessingBlackBalanceRoi})
        EXPECT_TRUE(m_camera->hasParameter(id)) << std::hex << id;
}

TEST_F(Filters, AListWithoutNoiseOrBlackBalanceStagesOffersNeither)
{
    openWith(kMonochrome, nullptr);
    EXPECT_FALSE(m_camera->hasParameter(ParameterIdImageProcessingContNoiseFilterLevel));
    EXPECT_FALSE(m_camera->hasParameter(ParameterIdImageProcessingBlackBalance));
    EXPECT_FALSE(m_camera->hasParameter(ParameterIdImageProcessingBlackBalanceRoi));
}

// Where the facade holds a value: a block's or a function's int or double, or a stage's skip flag.
enum class Source
{
    BlockInt,
    BlockDouble,
    FunctionInt,
    FunctionDouble,
    Skip,
};

struct Expected
{
    Source source;
    int32_t id;
    int32_t index;
    double value;
};

struct ApplyCase
{
    const char* name;
    int32_t channels;
    std::function<void(ProcessingParameterValues&)> set;
    std::vector<Expected> expected;
};

class FilterApply : public Filters, public testing::WithParamInterface<ApplyCase>
{
};

TEST_P(FilterApply, WritesTheValueIntoTheFacade)
{
    const ApplyCase& c = GetParam();
    openWith(c.channels);
    ProcessingParameterValues values;
    c.set(values);
    ASSERT_EQ(applyAll(values, 0), E_OK);
    for (const Expected& e : c.expected) {
        const auto i = static_cast<std::size_t>(e.index);
        switch (e.source) {
        case Source::BlockInt: EXPECT_EQ(block(e.id).ints[i], e.value) << e.id << " int " << i; break;
        case Source::BlockDouble: EXPECT_NEAR(block(e.id).doubles[i], e.value, 1e-9) << e.id << " double " << i; break;
        case Source::FunctionInt: EXPECT_EQ(function(e.id).ints[i], e.value) << e.id << " int " << i; break;
        case Source::FunctionDouble:
            EXPECT_NEAR(function(e.id).doubles[i], e.value, 1e-9) << e.id << " double " << i;
            break;
        case Source::Skip: EXPECT_EQ(skipOf(e.id), e.value) << "skip of " << e.id; break;
        }
    }
}

const double kRoot3 = std::sqrt(3.0);

// clang-format off
const ApplyCase kApplyCases[] = {
    {"BlackBalanceIsCappedAt0_9", kColour, [](auto& v) { v.state.blackBalance = 0.95; },
     {{Source::FunctionDouble, 72, 2, 0.9}, {Source::FunctionDouble, 72, 5, 10.0}}},
    {"BlackBalanceOnMonochromeGoesThroughTheColourStage", kMonochrome, [](auto& v) { v.state.blackBalance = 0.95; },
     {{Source::FunctionDouble, 72, 2, 0.9}, {Source::FunctionDouble, 72, 5, 10.0}}},
    {"FullSaturation", kColour, [](auto& v) { v.state.saturation = 1.0; }, {{Source::BlockDouble, 4000, 6, 32.0}}},
    {"NoSaturation", kColour, [](auto& v) { v.state.saturation = -1.0; }, {{Source::BlockDouble, 4000, 6, 0.0}}},
    {"SaturationHalf", kColour, [](auto& v) { v.state.saturation = 0.5; }, {{Source::BlockDouble, 4000, 6, 3.0}}},
    {"SkewBelowItsSwitch", kColour, [](auto& v) { v.state.colorSkew = 0.005; },
     {{Source::BlockDouble, 4000, 10, 0.005}, {Source::BlockInt, 4000, 20, 0}}},
    {"SkewAtItsSwitch", kColour, [](auto& v) { v.state.colorSkew = 0.01; },
     {{Source::BlockDouble, 4000, 10, 0.01}, {Source::BlockInt, 4000, 20, 1}}},
    {"ContrastOnTheColourCurve", kColour, [](auto& v) { v.state.contrast = 0.5; },
     {{Source::FunctionDouble, 14, 6, kRoot3}, {Source::FunctionDouble, 14, 5, 1 / kRoot3},
      {Source::FunctionDouble, 14, 7, 1 / kRoot3}}},
    {"ContrastOnTheMonochromeCurve", kMonochrome, [](auto& v) { v.state.contrast = -0.5; },
     {{Source::FunctionDouble, 43, 6, 1 / kRoot3}, {Source::FunctionDouble, 43, 5, kRoot3},
      {Source::FunctionDouble, 43, 7, kRoot3}}},
    {"SharpnessOfOneIsAPlainOne", kColour, [](auto& v) { v.state.sharpness = 0.1; },
     {{Source::FunctionInt, 7, 1, 1}, {Source::FunctionInt, 7, 2, 0}, {Source::Skip, 7, 0, 0}}},
    {"WeakSharpnessSwitchesTheColourStageOff", kColour, [](auto& v) { v.state.sharpness = 0.001; },
     {{Source::FunctionInt, 7, 1, 41}, {Source::FunctionInt, 7, 2, 12}, {Source::Skip, 7, 0, 1}}},
    {"WeakSharpnessSwitchesTheMonochromeStageOff", kMonochrome, [](auto& v) { v.state.sharpness = 0.001; },
     {{Source::FunctionInt, 7, 1, 41}, {Source::Skip, 81, 0, 1}}},
    {"StrongSharpness", kColour, [](auto& v) { v.state.sharpness = 0.5; },
     {{Source::FunctionInt, 7, 1, 20480}, {Source::FunctionInt, 7, 2, 12}, {Source::Skip, 7, 0, 0},
      {Source::Skip, 84, 0, 1}}},
    {"LineNoiseCompensationOn", kMonochrome, [](auto& v) { v.state.lineNoiseCompensation = true; },
     {{Source::Skip, 107, 0, 0}}},
    {"LineNoiseCompensationOff", kMonochrome, [](auto& v) { v.state.lineNoiseCompensation = false; },
     {{Source::Skip, 107, 0, 1}}},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Values, FilterApply, testing::ValuesIn(kApplyCases),
                         [](const testing::TestParamInfo<ApplyCase>& info) { return std::string(info.param.name); });

TEST_F(Filters, AnUnchangedValueLeavesTheFacadeAloneUntilThePipelineChanges)
{
    openWith(kColour);
    ProcessingParameterValues values;
    values.state.saturation = 0.5;
    ASSERT_EQ(applyAll(values, 1), E_OK);
    ASSERT_DOUBLE_EQ(block(4000).doubles[6], 3.0);
    // A mark the filters would overwrite if they wrote.
    setBlockDouble(4000, 6, 99.0);
    ASSERT_EQ(applyAll(values, 1), E_OK);
    EXPECT_DOUBLE_EQ(block(4000).doubles[6], 99.0);
    ASSERT_EQ(applyAll(values, 2), E_OK);
    EXPECT_DOUBLE_EQ(block(4000).doubles[6], 3.0) << "a new pipeline writes again";

    values.state.saturation = std::numeric_limits<double>::quiet_NaN();
    for (int frame = 0; frame < 2; ++frame) {
        setBlockDouble(4000, 6, 99.0);
        ASSERT_EQ(applyAll(values, 2), E_OK);
        EXPECT_NE(block(4000).doubles[6], 99.0) << "a NaN never equals: frame " << frame;
    }
}

// A single-value filter whose programming the test decides.
class ScriptedFilter : public FilterWithSingleValue<double>
{
public:
    explicit ScriptedFilter(ImageProcessingInterface* adapter)
        : FilterWithSingleValue<double>("Scripted", adapter, &ProcessingParameterValues::contrast)
    {
    }
    int32_t setValue(double) override
    {
        ++calls;
        return answer;
    }
    int calls = 0;
    int32_t answer = E_FILTER_SHARPNESS_PARAMETER;
};

TEST_F(Filters, ASingleValueFilterRetriesAFailureAndDoesNothingUntilDetected)
{
    openWith(kColour);
    ScriptedFilter filter(&adapter());
    ProcessingParameterValues values;
    values.state.contrast = 0.25;
    EXPECT_EQ(filter.apply(values, 0, nullptr), E_OK) << "not detected yet";
    EXPECT_EQ(filter.calls, 0);
    int32_t mask = 0;
    ASSERT_EQ(filter.detect(mask), E_OK);
    EXPECT_EQ(mask, 0);
    EXPECT_EQ(filter.apply(values, 0, nullptr), E_FILTER_SHARPNESS_PARAMETER);
    EXPECT_EQ(filter.apply(values, 0, nullptr), E_FILTER_SHARPNESS_PARAMETER);
    EXPECT_EQ(filter.calls, 2) << "a failure is tried again";
    filter.answer = E_OK;
    EXPECT_EQ(filter.apply(values, 0, nullptr), E_OK);
    EXPECT_EQ(filter.apply(values, 0, nullptr), E_OK);
    EXPECT_EQ(filter.calls, 3);
}

TEST_F(Filters, ColourBalanceOfOneReachesTheLimitFactor)
{
    openWith(kColour);
    {
        ProcessingLockGuard lock(adapter());
        const double limits[6] = {0.5, 2.0, 0.25, 4.0, 0.8, 1.25};
        adapter().SetzeParameter(4001, nullptr, limits);
    }
    ASSERT_DOUBLE_EQ(block(4001).doubles[3], 4.0);
    ProcessingParameterValues values;
    const double balance[3] = {1.0, -1.0, 0.5};
    std::copy(balance, balance + 3, values.state.colorBalance);
    values.state.colorBalKeepBrightness = false;
    ASSERT_EQ(applyAll(values, 0), E_OK);
    const double t = 0.25 / 2.25 * 0.5;
    Values b = block(4000);
    EXPECT_NEAR(b.doubles[7], 2.0, 1e-12);
    EXPECT_NEAR(b.doubles[8], 0.25, 1e-12);
    EXPECT_NEAR(b.doubles[9], (1 + t) / (1 - t), 1e-12);
    EXPECT_EQ(b.ints[14], 1);

    setBlockDouble(4000, 7, 99.0);
    ASSERT_EQ(applyAll(values, 5), E_OK);
    EXPECT_DOUBLE_EQ(block(4000).doubles[7], 99.0) << "the balance does not follow the pipeline";
    values.state.colorBalKeepBrightness = true;
    ASSERT_EQ(applyAll(values, 5), E_OK);
    EXPECT_DOUBLE_EQ(block(4000).doubles[7], 2.0);
    EXPECT_EQ(block(4000).ints[14], 0);
}

TEST_F(Filters, APipelineChangeSwitchesTheSharpeningAndLineNoiseStagesAgain)
{
    openWith(kColour);
    ProcessingParameterValues values;
    values.state.sharpness = 0.5;
    values.state.lineNoiseCompensation = true;
    ASSERT_EQ(applyAll(values, 1), E_OK);
    ASSERT_EQ(skipOf(84), 1);
    ASSERT_EQ(skipOf(7), 0);
    ASSERT_EQ(skipOf(107), 0);
    for (int32_t n : {84, 7, 107})
        setSkip(n, n == 84 ? 0 : 1);
    ASSERT_EQ(applyAll(values, 1), E_OK);
    EXPECT_EQ(skipOf(84), 0);
    EXPECT_EQ(skipOf(7), 1);
    EXPECT_EQ(skipOf(107), 1);
    ASSERT_EQ(applyAll(values, 2), E_OK);
    EXPECT_EQ(skipOf(84), 1);
    EXPECT_EQ(skipOf(7), 0) << "switched again although the strength is unchanged";
    EXPECT_EQ(skipOf(107), 0);
}

TEST_F(Filters, TheFramesSharpnessFactorScalesTheStrength)
{
    openWith(kColour);
    InternImage raw;
    raw.metaData().sharpnessFactor = {2.0, 1};
    ProcessingParameterValues values;
    values.state.sharpness = 0.05;
    ASSERT_EQ(applyAll(values, 0, &raw), E_OK);
    EXPECT_EQ(function(7).ints[1], 1);
    EXPECT_EQ(function(7).ints[2], 0);
}

TEST_F(Filters, TheNoiseStrengthFollowsTheLevel)
{
    openWith(kColour);
    FilterContNoise& noise = *adapter().getContNoiseFilter();
    for (const auto& [level, strength] : std::vector<std::pair<int32_t, int>>{{2, 1}, {3, 2}, {1, 0}, {0, 0}}) {
        ProcessingParameterValues values;
        values.state.contNoiseFilterLevel = level;
        ASSERT_EQ(applyAll(values, 0), E_OK);
        EXPECT_EQ(strengthOf(22), strength) << "level " << level;
        EXPECT_EQ(noise.isActive(values), level != 0 ? 1 : 0);
    }
}

struct FrameCountCase
{
    const char* name;
    int32_t level;
    int32_t quality;
    int32_t ctrlMode;
    int32_t outputFormat;
    int32_t mode;
    int32_t frameCount;
    int32_t countdown;
    bool reset;
};

class NoiseFrameCount : public Filters, public testing::WithParamInterface<FrameCountCase>
{
};

TEST_P(NoiseFrameCount, PlansTheFramesAndRestartsTheAccumulation)
{
    const FrameCountCase& c = GetParam();
    openWith(kColour);
    int32_t scan = 0;
    ASSERT_EQ(m_camera->getIntParameter(ParameterIdImageModeScan, &scan, 0, 1, 0), E_OK);
    ASSERT_EQ(scan, 1);
    ASSERT_EQ(block(9001).ints[2], 0) << "a fresh accumulation";
    ProcessingParameterValues values;
    values.state.contNoiseFilterLevel = c.level;
    values.state.contNoiseFilterQuality = c.quality;
    values.state.contNoiseFilterCtrlMode = c.ctrlMode;
    values.state.outputFormat = c.outputFormat;
    int32_t frames = c.mode == 1 ? 1 : 0;
    FilterContNoise& noise = *adapter().getContNoiseFilter();
    ASSERT_EQ(noise.updateFrameCount(values, *m_camera, c.mode, frames), E_OK);
    EXPECT_EQ(frames, c.frameCount);
    EXPECT_EQ(block(9001).ints[2], c.reset ? -1 : 0);
    for (int32_t left = c.countdown; left >= 0; --left)
        EXPECT_EQ(noise.countDownFrame(), left);
    EXPECT_EQ(noise.countDownFrame(), 0);
}

// clang-format off
const FrameCountCase kFrameCountCases[] = {
    // name                         level quality ctrl format mode frames countdown reset
    {"SingleOfQuality7TakesFive",   2,    7,      0,   2,     1,   5,     4,        true},
    {"SingleOfQuality3TakesThree",  3,    3,      0,   2,     1,   3,     2,        true},
    {"LiveCountsDownButKeepsItsCount", 2, 7,      0,   2,     0,   0,     4,        true},
    {"RawOutputTakesOneFrame",      2,    7,      0,   1,     1,   1,     0,        true},
    {"RawSixTakesOneFrame",         2,    7,      0,   6,     1,   1,     0,        true},
    {"ControlModeOneLeavesItAlone", 2,    7,      1,   2,     1,   1,     0,        false},
    {"LevelZeroLeavesItAlone",      0,    7,      0,   2,     1,   1,     0,        false},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Plans, NoiseFrameCount, testing::ValuesIn(kFrameCountCases),
                         [](const testing::TestParamInfo<FrameCountCase>& info) { return std::string(info.param.name); });

TEST_F(Filters, IoctlResetsTheNoiseAccumulation)
{
    openWith(kColour);
    ASSERT_EQ(block(9001).ints[2], 0);
    EXPECT_EQ(m_camera->ioctl(0x400, {nullptr, 0, nullptr, nullptr}), E_OK);
    EXPECT_EQ(block(9001).ints[0], 0);
    EXPECT_EQ(block(9001).ints[2], -1);
    // Directly, without the camera's lock, the filter takes it itself.
    EXPECT_EQ(adapter().getContNoiseFilter()->resetAccumulation(), E_OK);
    EXPECT_FALSE(adapter().holdsProcessingLock());
}

// The black level of a finished image in a region.
struct BlackLevelCase
{
    const char* name;
    int32_t format;
    uint32_t width;
    uint32_t height;
    double region[4];
    double blackBalance;
    // Samples written as x (in samples, channels included), y, value.
    std::vector<std::array<uint32_t, 3>> samples;
    int32_t expected;
    double level;
};

class BlackLevel : public testing::TestWithParam<BlackLevelCase>
{
};

TEST_P(BlackLevel, MeasuresTheBrightestRegionSample)
{
    const BlackLevelCase& c = GetParam();
    ResultImage image(nullptr);
    if (c.format != 0) {
        ASSERT_EQ(image.allocateMemory(c.width, c.height, c.format, 0, nullptr), E_OK);
        const uint32_t channels = c.format == 2 || c.format == 3 || c.format == 7 ? 3 : c.format == 8 ? 4 : 1;
        const std::size_t size = static_cast<std::size_t>(c.width) * c.height * channels;
        const bool wide = c.format == 3 || c.format == 5 || c.format == 1 || c.format == 6;
        if (wide) {
            auto* s = static_cast<uint16_t*>(image.data());
            std::fill(s, s + size, uint16_t{0});
            for (const auto& p : c.samples)
                s[p[1] * c.width * channels + p[0]] = static_cast<uint16_t>(p[2]);
        } else {
            auto* s = static_cast<uint8_t*>(image.data());
            std::fill(s, s + size, uint8_t{0});
            for (const auto& p : c.samples)
                s[p[1] * c.width * channels + p[0]] = static_cast<uint8_t>(p[2]);
        }
    }
    image.info().blackBalanceUsed = c.blackBalance;
    double level = -1;
    EXPECT_EQ(FilterBlackBalance::calcBlackBalance(image, c.region, level), c.expected);
    if (c.expected == E_OK) {
        EXPECT_DOUBLE_EQ(level, c.level);
    }
}

// clang-format off
const BlackLevelCase kBlackLevelCases[] = {
    {"EightBitFullScale", 4, 16, 8, {0, 0, 1, 1}, 0.0, {{3, 2, 255}}, E_OK, 65280.0 / 65536},
    // x0 = 2 (3.2 to even), width 4 (4.8 + 1 to even): columns 2 to 5.
    {"RegionRoundedToEvenPixels", 4, 16, 8, {0.2, 0, 0.3, 1}, 0.0, {{1, 0, 250}, {5, 1, 100}, {6, 1, 200}},
     E_OK, 25600.0 / 65536},
    {"SixteenBitWithItsBlackBalance", 3, 8, 4, {0, 0, 1, 1}, 0.5, {{3 * 5 + 2, 3, 32768}}, E_OK, 0.75},
    {"MonochromeSixteenBit", 5, 8, 4, {0.5, 0.5, 0.5, 0.5}, 0.25, {{6, 3, 65535}, {1, 1, 65535}}, E_OK,
     0.25 + 0.75 * 65535 / 65536},
    {"EveryChannelOfBgra", 8, 8, 4, {0, 0, 1, 1}, 0.0, {{4 * 2 + 3, 1, 10}}, E_OK, 2560.0 / 65536},
    {"AnEmptyRegionGivesTheBlackBalance", 2, 8, 4, {0, 0, 0, 0}, 0.3, {{0, 0, 255}}, E_OK, 0.3},
    // An odd width: the rounded-up extent would read one column past each row.
    {"ARegionToTheEdgeStaysInside", 4, 15, 5, {0, 0, 1, 1}, 0.0, {{14, 4, 200}}, E_OK, 51200.0 / 65536},
    {"RawSixteenBit", 1, 8, 4, {0, 0, 1, 1}, 0.0, {}, E_FILTER_BLACK_BALANCE_RAW_IMAGE, 0},
    {"RawSix", 6, 8, 4, {0, 0, 1, 1}, 0.0, {}, E_FILTER_BLACK_BALANCE_RAW_IMAGE, 0},
    {"NoFormat", 0, 0, 0, {0, 0, 1, 1}, 0.0, {}, E_FILTER_BLACK_BALANCE_IMAGE_FORMAT, 0},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Images, BlackLevel, testing::ValuesIn(kBlackLevelCases),
                         [](const testing::TestParamInfo<BlackLevelCase>& info) { return std::string(info.param.name); });

} // namespace
