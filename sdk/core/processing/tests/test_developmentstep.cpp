// The development step on a fake camera: what one developed frame leaves in the facade's blocks,
// and the white balance measured on the frame.
#include "adapterfixture.h"
#include "blackrecord.h"

#include "Vexcam.h"
#include "common/base/errorcodes.h"
#include "common/utils/internimage.h"
#include "common/utils/miscfunctions.h"
#include "processing/processingthread.h"
#include "processing/resultimage.h"

#include <gtest/gtest.h>

#include <atomic>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

// What the frame hook writes into the next frames' metadata.
struct FrameEdit
{
    double gain = 1.0;
    double baseGain = 1.0;
    int32_t summingX = 1;
    int32_t summingY = 1;
    bool noPipeline = false;
    // A horizontal ramp of 60 + x at 8 bits, the same levels scaled to the frame's depth.
    bool ramp = false;
    // A scripted Bayer scene: every cell holds base, the cells of patch hold patchLevels.
    bool scripted = false;
    int32_t base[4] = {};
    int32_t patchLevels[4] = {};
    int32_t patch[4] = {};  // x, y, width, height
    // A flat field of this level darkened towards the corners by vignetteOf; 0: none.
    int32_t vignetteLevel = 0;
    // Eight colour bars of this level over the RGGB mosaic; 0: none.
    int32_t barLevel = 0;
};
FrameEdit g_edit;

void paintScene(InternImage* frame)
{
    auto* pixels = static_cast<uint16_t*>(frame->getPixelData());
    const int32_t* p = g_edit.patch;
    for (int32_t y = 0; y < frame->height(); ++y)
        for (int32_t x = 0; x < frame->width(); ++x) {
            const bool inPatch = x >= p[0] && x < p[0] + p[2] && y >= p[1] && y < p[1] + p[3];
            const int32_t phase = 2 * (y % 2) + x % 2;
            pixels[static_cast<std::size_t>(y) * frame->width() + x] =
                static_cast<uint16_t>(inPatch ? g_edit.patchLevels[phase] : g_edit.base[phase]);
        }
}

// A lens's fall-off: 1 in the centre, 0.65 in the corners.
double vignetteOf(int32_t x, int32_t y, int32_t width, int32_t height)
{
    const double dx = x - (width - 1) / 2.0, dy = y - (height - 1) / 2.0;
    const double corner = ((width - 1) * (width - 1) + (height - 1) * (height - 1)) / 4.0;
    return 1.0 - 0.35 * (dx * dx + dy * dy) / corner;
}

// Sample i of the frame, one byte or two by its depth.
void setSample(InternImage* frame, std::size_t i, int32_t level)
{
    if (frame->getBitsPerPixel() <= 8)
        static_cast<uint8_t*>(frame->getPixelData())[i] = static_cast<uint8_t>(level);
    else
        static_cast<uint16_t*>(frame->getPixelData())[i] = static_cast<uint16_t>(level);
}

void paintVignette(InternImage* frame)
{
    for (int32_t y = 0; y < frame->height(); ++y)
        for (int32_t x = 0; x < frame->width(); ++x)
            setSample(frame, static_cast<std::size_t>(y) * frame->width() + x,
                      static_cast<int32_t>(std::lround(g_edit.vignetteLevel * vignetteOf(x, y, frame->width(), frame->height()))));
}

// Bar b (of eight, left to right) has red when bit 0 of b is set, green for bit 1, blue for bit 2:
// black, red, green, yellow, blue, magenta, cyan, white.
void paintBars(InternImage* frame)
{
    const int32_t w = frame->width();
    for (int32_t y = 0; y < frame->height(); ++y)
        for (int32_t x = 0; x < w; ++x) {
            const int32_t bar = x * 8 / w;
            const int32_t channel = y % 2 == 0 ? (x % 2 == 0 ? 0 : 1) : (x % 2 == 0 ? 1 : 2);
            setSample(frame, static_cast<std::size_t>(y) * w + x, (bar >> channel) & 1 ? g_edit.barLevel : 0);
        }
}

void paintRamp(InternImage* frame)
{
    const int32_t bits = frame->getBitsPerPixel();
    const std::size_t w = static_cast<std::size_t>(frame->width());
    for (std::size_t i = 0; i < w * static_cast<std::size_t>(frame->height()); ++i)
        setSample(frame, i, (60 + static_cast<int32_t>(i % w)) << (bits - 8));
}

// A 2 x 2 scan series whose third image repeats the second's index, so slot 2 stays empty;
// later frames are live ones.
struct SeriesFrame
{
    int32_t kind;
    int32_t index;
};
constexpr SeriesFrame kDuplicateSeries[] = {{2, 0}, {3, 1}, {3, 1}, {4, 3}};
std::atomic<int32_t> g_seriesFrame{-1};

void editFrame(InternImage* frame)
{
    InternImageMetaData& meta = frame->metaData();
    const int32_t k = g_seriesFrame.load();
    if (k >= 0) {
        g_seriesFrame.store(k + 1);
        const bool inSeries = k < 4;
        meta.kind = {inSeries ? kDuplicateSeries[k].kind : 1, 1};
        meta.seriesIndex = {inSeries ? kDuplicateSeries[k].index : 0, 1};
        meta.scanColumns = {2, 1};
        meta.scanRows = {2, 1};
    }
    meta.gain = {g_edit.gain, 1};
    meta.baseGain = {g_edit.baseGain, 1};
    meta.summing[0] = {g_edit.summingX, 1};
    meta.summing[1] = {g_edit.summingY, 1};
    if (g_edit.scripted)
        paintScene(frame);
    if (g_edit.ramp)
        paintRamp(frame);
    if (g_edit.vignetteLevel > 0)
        paintVignette(frame);
    if (g_edit.barLevel > 0)
        paintBars(frame);
    if (g_edit.noPipeline) {
        for (auto& pipeline : meta.colorArrangement)
            pipeline = {-1, 1};
    }
}

// How long a test waits for a developed image: generous, as the sanitizer builds develop slowly.
constexpr int32_t kImageWaitMs = 30000;

struct Block
{
    int ints[256] = {};
    double doubles[32] = {};
};

// The blocks as the development finds them, read on the processing thread just before the
// facade develops (the stages change some of them while they run). Written under the processing
// lock, which the test takes to read them: the camera may develop further frames meanwhile.
ImageProcessingInterface* g_adapter = nullptr;
Block g_seen[3];
constexpr int32_t kSeenIds[3] = {4000, 6000, 1000};

int32_t readBlocksBeforeDevelopment()
{
    for (int k = 0; k < 3; ++k)
        g_adapter->HoleParameter(kSeenIds[k], g_seen[k].ints, g_seen[k].doubles);
    return 0;
}

class DevelopmentStep : public OpenedAdapter
{
protected:
    void SetUp() override
    {
        g_edit = FrameEdit{};
        g_seriesFrame.store(-1);
        FakeCamera::setFrameHook(editFrame);
        FakeCamera::setPace(1, false);
    }
    void TearDown() override
    {
        if (m_camera && m_camera->acquisitionMode() != -1) {
            EXPECT_EQ(m_camera->abortAcquisition(0), E_OK);
        }
        FakeCamera::setFrameHook(nullptr);
        ProcessingThread::setDevelopmentHook(nullptr);
        OpenedAdapter::TearDown();
    }

    // One single acquisition: its result image, with the blocks seen before its development.
    ResultImage* developOne()
    {
        g_adapter = &adapter();
        ProcessingThread::setDevelopmentHook(readBlocksBeforeDevelopment);
        // The fake may deliver more frames before it stops; none may push the first one out.
        const int32_t fifoSize = 50;
        EXPECT_EQ(m_camera->setIntParameter(ParameterIdImageProcessingOutputFifoSize, &fifoSize, 0, 1), E_OK);
        EXPECT_EQ(m_camera->startAcquisition(1), E_OK);
        ResultImage* image = nullptr;
        EXPECT_GE(m_camera->imageFifo().getNextImage(&image, kImageWaitMs), 0);
        ProcessingLockGuard lock(adapter());
        std::copy_n(g_seen, 3, m_seen);
        return image;
    }
    // A single acquisition that must deliver nothing: waited out until its frame went back.
    void developNothing()
    {
        const int32_t released = FakeCamera::releasedFrames();
        const int32_t received = m_camera->imageFifo().received();
        EXPECT_EQ(m_camera->startAcquisition(1), E_OK);
        for (int i = 0; i < 5000 && FakeCamera::releasedFrames() == released; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        EXPECT_GT(FakeCamera::releasedFrames(), released);
        EXPECT_EQ(m_camera->imageFifo().received(), received);
    }
    void giveBack(ResultImage* image)
    {
        if (image) {
            EXPECT_EQ(m_camera->imageFifo().releaseUserImage(image), E_OK);
        }
    }
    Block read(int32_t id)
    {
        Block block;
        ProcessingLockGuard lock(adapter());
        adapter().HoleParameter(id, block.ints, block.doubles);
        return block;
    }
    // The functions the facade's last development ran, in order (its call log, block 9000;
    // entries with argument -2 only prepared a function).
    std::vector<int32_t> functionsRun()
    {
        std::vector<int32_t> log(1 + 6 * 65);
        double none[1] = {};
        {
            ProcessingLockGuard lock(adapter());
            adapter().HoleParameter(9000, log.data(), none);
        }
        std::vector<int32_t> run;
        for (int32_t k = 0; k < std::min(log[0], 64); ++k) {
            const int32_t* entry = &log[static_cast<std::size_t>(1 + 6 * k)];
            if (entry[2] != -2)
                run.push_back(entry[0]);
        }
        return run;
    }
    // What the last development saw of blocks 4000, 6000 and 1000.
    Block m_seen[3];

    int32_t cameraInt(uint32_t id)
    {
        int32_t value = -99;
        EXPECT_EQ(m_camera->getIntParameter(id, &value, 0, 1, 0), E_OK);
        return value;
    }
};

struct BlockCase
{
    const char* name;
    int32_t bits;
    double gain;
    int32_t summingX;
    bool lineNoise;
    int32_t correctionMaximum;  // block 4000 int 2
    int32_t inputMaximum;       // block 6000 int 2
    int32_t iso;                // block 4000 int 4
    double lineNoiseWeight;     // block 4000 double 15, -1: not checked
};

// clang-format off
const BlockCase kBlocks[] = {
    // name                  bits gain   sumX lnc    4000/2 6000/2 iso  double 15
    {"EightBitRaw",          8,   1.0,   1,   false, 4095,  255,   100, -1},
    {"TwelveBitRaw",         12,  1.0,   1,   false, 4095,  4095,  100, -1},
    {"GainOneAndAHalf",      12,  1.5,   1,   false, 4095,  4095,  150, -1},
    {"GainRoundsToNearest",  12,  0.994, 1,   false, 4095,  4095,  99,  -1},
    {"LineNoiseSummed2x1",   12,  1.0,   2,   true,  4095,  4095,  100, 0.35},
    {"LineNoiseUnsummed",    12,  1.0,   1,   true,  4095,  4095,  100, 0.125},
};
// clang-format on

class DevelopedBlocks : public DevelopmentStep, public testing::WithParamInterface<BlockCase>
{
};

TEST_P(DevelopedBlocks, CarryTheFramesDepthGainAndLineNoiseWeight)
{
    const BlockCase& c = GetParam();
    FakeSensor sensor{4, c.bits, 64, 48};
    sensor.lineNoiseCompensation = c.lineNoise;
    ASSERT_EQ(open(sensor), E_OK);
    g_edit.gain = c.gain;
    g_edit.summingX = c.summingX;
    ResultImage* image = developOne();
    ASSERT_NE(image, nullptr);
    EXPECT_GE(image->processingResult(), 0);
    giveBack(image);
    const Block& correction = m_seen[0];
    const Block& input = m_seen[1];
    EXPECT_EQ(correction.ints[2], c.correctionMaximum);
    EXPECT_EQ(input.ints[2], c.inputMaximum);
    EXPECT_EQ(correction.ints[4], c.iso);
    if (c.lineNoiseWeight >= 0) {
        EXPECT_DOUBLE_EQ(correction.doubles[15], c.lineNoiseWeight);
    }
}

INSTANTIATE_TEST_SUITE_P(Development, DevelopedBlocks, testing::ValuesIn(kBlocks),
                         [](const testing::TestParamInfo<BlockCase>& info) { return std::string(info.param.name); });

// Grey output of a monochrome camera. A 12-bit frame develops from its samples into the 8-bit
// result through the facade's 16-to-8-bit entry (its narrowing runs, the widening does not); an
// 8-bit frame develops in place on the raw samples (through 16 bits and back), from where the
// chain carries it into the result. Either way the result holds the ramp's 8-bit levels.
struct GreyCase
{
    const char* name;
    int32_t bits;
    bool inPlace;
};

constexpr int32_t kNarrowing = 73;  // 16-bit Bayer to 8 bits
constexpr int32_t kWidening = 93;   // 8-bit Bayer to 16 bits

class GreyOutput : public DevelopmentStep, public testing::WithParamInterface<GreyCase>
{
};

TEST_P(GreyOutput, DevelopsThroughTheFacadesEntryForTheRawDepth)
{
    const GreyCase& c = GetParam();
    constexpr int32_t w = 64, h = 48;
    ASSERT_EQ(open(FakeSensor{1, c.bits, w, h}), E_OK);
    const int32_t grey = 4;
    ASSERT_EQ(m_camera->setIntParameter(ParameterIdImageProcessingOutputFormat, &grey, 0, 1), E_OK);
    g_edit.ramp = true;
    ResultImage* image = developOne();
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->processingResult(), E_OK);
    EXPECT_EQ(image->outputFormat(), 4);
    ASSERT_EQ(image->width(), static_cast<uint32_t>(w));
    ASSERT_EQ(image->height(), static_cast<uint32_t>(h));
    const auto* pixels = static_cast<const uint8_t*>(image->data());
    int32_t off = 0;
    for (int32_t i = 0; i < w * h; ++i)
        off += std::abs(pixels[i] - (60 + i % w)) > 1;
    EXPECT_EQ(off, 0) << "pixels away from the ramp";
    giveBack(image);

    // Positions in the facade's run, -1: not run.
    const std::vector<int32_t> run = functionsRun();
    const auto position = [&run](int32_t function) {
        const auto found = std::find(run.begin(), run.end(), function);
        return found == run.end() ? -1 : static_cast<int32_t>(found - run.begin());
    };
    const int32_t narrowing = position(kNarrowing);
    const int32_t widening = position(kWidening);
    EXPECT_GE(narrowing, 0);
    if (c.inPlace) {
        EXPECT_GE(widening, 0);
        EXPECT_LT(widening, narrowing);
    } else {
        EXPECT_EQ(widening, -1);
    }
}

// clang-format off
const GreyCase kGrey[] = {
    {"TwelveBitThroughTheNarrowingEntry", 12, false},
    {"EightBitInPlaceOnTheRawSamples",    8,  true},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Development, GreyOutput, testing::ValuesIn(kGrey),
                         [](const testing::TestParamInfo<GreyCase>& info) { return std::string(info.param.name); });

TEST_F(DevelopmentStep, AFrameWithoutPipelineLeavesSelectionAloneAndDeliversNothing)
{
    ASSERT_EQ(open(FakeSensor{4, 12, 64, 48}), E_OK);
    giveBack(developOne());
    const Block before = read(5001);
    ASSERT_EQ(m_camera->abortAcquisition(0), E_OK);
    g_edit.noPipeline = true;
    developNothing();
    EXPECT_EQ(read(5001).ints[0], before.ints[0]);
}

TEST_F(DevelopmentStep, DisabledProcessingSwitchesOffEveryStageOfTheBayerPipeline)
{
    ASSERT_EQ(open(FakeSensor{4, 12, 64, 48}), E_OK);
    // A service parameter.
    ASSERT_EQ(m_camera->enableServiceMode(), E_OK);
    const int32_t on = 1;
    ASSERT_EQ(m_camera->setIntParameter(ParameterIdImageProcessingImageProcessingDisable, &on, 0, 1), E_OK);
    ResultImage* image = developOne();
    ASSERT_NE(image, nullptr);
    giveBack(image);
    const Block& pipeline = m_seen[2];
    ASSERT_GT(pipeline.ints[0], 0);
    for (int32_t k = 0; k < pipeline.ints[0]; ++k)
        EXPECT_EQ(pipeline.ints[1 + 4 * k + 3], 1) << "function " << pipeline.ints[1 + 4 * k];
}

TEST_F(DevelopmentStep, ASeriesWithAnEmptySlotDeliversOneEmptyImageWithTheSlotError)
{
    ASSERT_EQ(open(FakeSensor{4, 12, 64, 48}), E_OK);
    g_seriesFrame.store(0);
    ASSERT_EQ(m_camera->startAcquisition(0), E_OK);
    ResultImage* image = reinterpret_cast<ResultImage*>(1);
    EXPECT_EQ(m_camera->imageFifo().getNextImage(&image, kImageWaitMs), E_SERIES_IMAGE_CONT_INVALID_INDEX);
    EXPECT_EQ(image, nullptr);
    // The live frames after it develop again.
    EXPECT_EQ(m_camera->imageFifo().getNextImage(&image, kImageWaitMs), E_OK);
    giveBack(image);
}

// Black shading asks the shading data for a reference of this exposure only while the black
// references come from the extended black reference (kind 1).
TEST_F(DevelopmentStep, PredictedBlackReferenceMarksTheCorrectionBlock)
{
    FakeSensor sensor{4, 12, 64, 48};
    sensor.blackShading = true;
    ASSERT_EQ(open(sensor), E_OK);
    const std::vector<uint8_t> record = flatBlackRecord(kAdapterGuid, 64, 48);
    struct Case
    {
        bool blackShading;
        bool prediction;
        int32_t shading;  // block 4000 int 7
        int32_t kind;     // block 4000 int 19
    };
    for (const Case& c : {Case{false, true, 0, 0}, Case{true, false, 1, 0}, Case{true, true, 1, 1}}) {
        if (c.prediction) {
            ASSERT_EQ(m_camera->setReferenceData(2, 1, record.data(), static_cast<int32_t>(record.size())), E_OK);
        } else {
            // Plain short and long black references, which the shading stage then subtracts.
            auto shortBlack = shadingBuffer(kAdapterGuid, 64, 48, 100, 1000, 100);
            auto longBlack = shadingBuffer(kAdapterGuid, 64, 48, 110, 4000, 100);
            ASSERT_EQ(m_camera->setReferenceData(2, 1, shortBlack.data(), static_cast<int32_t>(shortBlack.size())), E_OK);
            ASSERT_EQ(m_camera->setReferenceData(3, 1, longBlack.data(), static_cast<int32_t>(longBlack.size())), E_OK);
        }
        // Set on the stored values, whatever references the camera holds.
        adapter().values().state.blackShadingEnable = c.blackShading ? 1 : 0;
        {
            ProcessingLockGuard lock(adapter());
            g_seen[0] = Block{};
        }
        giveBack(developOne());
        EXPECT_EQ(m_seen[0].ints[7], c.shading) << c.blackShading << c.prediction;
        EXPECT_EQ(m_seen[0].ints[19], c.kind) << c.blackShading << c.prediction;
        ASSERT_EQ(m_camera->abortAcquisition(0), E_OK);
    }
}

// White balance measured on scripted 512 x 480 12-bit scenes (red on phase 0). The search grid
// there has squares of 40 x 40 at x 148 and 320, y 28 + 48 k; the patch is the one at 148, 76.
// A region may end two pixels past the edge once made even: 257/512 starts at 258, 255/512 spans 256.
enum class Scene
{
    Neutral,       // every phase 1000
    Dark,          // every phase 10
    SearchPatch,   // grey 1000, one square with red and blue at 0.6 of green
};

struct WhiteCase
{
    const char* name;
    int32_t mode;
    int32_t updateMode;
    Scene scene;
    double roi[4];
    int32_t modeAfter;
    int32_t updateModeAfter;
    int32_t secondaryError;
    double gains[3];  // the camera's white balance afterwards; 0: not checked, -1: illumination 0's gains
};

// clang-format off
const WhiteCase kWhite[] = {
    // name                     mode update scene               roi                       after:mode update secondary                             gains
    {"NoUpdateMeasuresNothing", 3,   0,     Scene::Neutral,     {0.25, 0.25, 0.5, 0.5},   3,   0,     0,                                     {}},
    {"PipetteOnNeutralPatch",   3,   2,     Scene::Neutral,     {0.25, 0.25, 0.5, 0.5},   1,   0,     0,                                     {1, 1, 1}},
    {"PipettePastRightEdge",    3,   2,     Scene::Neutral,     {257 / 512.0, 0.25, 255 / 512.0, 0.5}, 1,   0,     E_PROCESSING_THREAD_PIPETTE_ROI,       {}},
    {"PipetteTooDark",          3,   2,     Scene::Dark,        {0.25, 0.25, 0.5, 0.5},   1,   0,     E_PROCESSING_WB_GRAYLEVEL_DARK,        {}},
    {"SearchFindsNeutralSquare",4,   1,     Scene::SearchPatch, {0.25, 0.25, 0.5, 0.5},   4,   0,     0,                                     {1 / 0.6, 1, 1 / 0.6}},
    {"IlluminationGains",       5,   2,     Scene::Neutral,     {0.25, 0.25, 0.5, 0.5},   5,   2,     0,                                     {-1}},
};
// clang-format on

class WhiteBalanceAtProcessing : public DevelopmentStep, public testing::WithParamInterface<WhiteCase>
{
};

TEST_P(WhiteBalanceAtProcessing, ChangesTheCameraAndReportsASecondaryError)
{
    const WhiteCase& c = GetParam();
    ASSERT_EQ(open(FakeSensor{4, 12, 512, 480}), E_OK);
    g_edit.scripted = true;
    const int32_t level = c.scene == Scene::Dark ? 10 : 1000;
    std::fill_n(g_edit.base, 4, level);
    std::fill_n(g_edit.patchLevels, 4, level);
    if (c.scene == Scene::SearchPatch) {
        const int32_t patch[4] = {148, 76, 40, 40};
        const int32_t levels[4] = {600, 1000, 1000, 600};
        std::copy_n(patch, 4, g_edit.patch);
        std::copy_n(levels, 4, g_edit.patchLevels);
    }
    const double start[3] = {2.0, 2.0, 2.0};
    // Gains are taken only while updates are on.
    const int32_t updating = 2;
    ASSERT_EQ(m_camera->setIntParameter(ParameterIdImageProcessingWhiteBalanceUpdateMode, &updating, 0, 1), E_OK);
    ASSERT_EQ(m_camera->setDoubleParameter(ParameterIdImageProcessingWhiteBalance, start, 0, 3), E_OK);
    ASSERT_EQ(m_camera->setDoubleParameter(ParameterIdImageProcessingWhiteBalanceRoi, c.roi, 0, 4), E_OK);
    ASSERT_EQ(m_camera->setIntParameter(ParameterIdImageProcessingWhiteBalanceMode, &c.mode, 0, 1), E_OK);
    ASSERT_EQ(m_camera->setIntParameter(ParameterIdImageProcessingWhiteBalanceUpdateMode, &c.updateMode, 0, 1), E_OK);
    ResultImage* image = developOne();
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->secondaryError(), c.secondaryError);
    EXPECT_EQ(image->processingResult(), c.secondaryError == 0 ? E_OK : E_PROCESSING_WARNING_SECONDARY_ERROR);
    giveBack(image);
    EXPECT_EQ(cameraInt(ParameterIdImageProcessingWhiteBalanceMode), c.modeAfter);
    EXPECT_EQ(cameraInt(ParameterIdImageProcessingWhiteBalanceUpdateMode), c.updateModeAfter);
    double gains[3] = {};
    ASSERT_EQ(m_camera->getDoubleParameter(ParameterIdImageProcessingWhiteBalance, gains, 0, 3, 0), E_OK);
    IlluminationEntry illumination;
    ASSERT_EQ(adapter().illuminations().getEntry(0, &illumination), E_OK);
    for (int k = 0; k < 3; ++k) {
        const double expected = c.gains[0] == 0.0  ? start[k]
                                : c.gains[0] < 0.0 ? illumination.whiteBalanceGains[k]
                                                   : c.gains[k];
        EXPECT_NEAR(gains[k], expected, 0.01 * expected) << k;
    }
}

INSTANTIATE_TEST_SUITE_P(Development, WhiteBalanceAtProcessing, testing::ValuesIn(kWhite),
                         [](const testing::TestParamInfo<WhiteCase>& info) { return std::string(info.param.name); });

} // namespace

namespace {

struct MatrixModeCase
{
    const char* name;
    int32_t mode;
    int32_t lightIndex;  // block 4000 int 21; 99: the added light source's library index
};

class ColorMatrixModes : public DevelopmentStep, public testing::WithParamInterface<MatrixModeCase>
{
};

TEST_P(ColorMatrixModes, SelectTheLightSourceOfTheDevelopment)
{
    ASSERT_EQ(open(FakeSensor{4, 12, 64, 48}), E_OK);
    std::vector<double> pairs;
    for (int w = 400; w <= 700; w += 20)
        pairs.insert(pairs.end(), {double(w), 1.0 + w / 1000.0});
    AddedIlluminationRecord record{};
    int32_t size = sizeof record;
    const IoctlBuffers buffers{pairs.data(), static_cast<int32_t>(pairs.size() * sizeof(double)), &record, &size};
    ASSERT_EQ(m_camera->ioctl(0x491, buffers), E_OK);
    const int32_t id = static_cast<int32_t>(record.id);
    ASSERT_EQ(m_camera->setIntParameter(ParameterIdImageProcessingIllumination, &id, 0, 1), E_OK);
    const int32_t mode = GetParam().mode;
    ASSERT_EQ(m_camera->setIntParameter(ParameterIdImageProcessingColorMatrixMode, &mode, 0, 1), E_OK);
    ResultImage* image = developOne();
    ASSERT_NE(image, nullptr);
    giveBack(image);
    const int32_t expected =
        GetParam().lightIndex == 99 ? adapter().illuminations().getLibraryIndex(record.id) : GetParam().lightIndex;
    EXPECT_EQ(g_seen[0].ints[21], expected);
}

INSTANTIATE_TEST_SUITE_P(Development, ColorMatrixModes,
                         testing::Values(MatrixModeCase{"Automatic", 0, -2}, MatrixModeCase{"Illumination", 1, 99},
                                         MatrixModeCase{"CustomMatrix", 2, -1}),
                         [](const testing::TestParamInfo<MatrixModeCase>& info) { return std::string(info.param.name); });

} // namespace

// A white reference removed while frames develop with it: the facade lets go of its samples
// before they are freed, and the switch goes off (the sanitizer build checks the reads).
TEST_F(DevelopmentStep, FramesAfterAWhiteReferenceIsRemovedReadNoFreedSamples)
{
    FakeSensor sensor{4, 12, 64, 48};
    sensor.whiteShading = true;
    ASSERT_EQ(open(sensor), E_OK);
    auto white = shadingBuffer(kAdapterGuid, 64, 48, 30000, 2000, 100);
    ASSERT_EQ(m_camera->setReferenceData(1, 1, white.data(), static_cast<int32_t>(white.size())), E_OK);
    const int32_t on = 1;
    ASSERT_EQ(m_camera->setIntParameter(ParameterIdImageProcessingWhiteShadingEnable, &on, 0, 1), E_OK);
    ResultImage* image = developOne();
    ASSERT_NE(image, nullptr);
    EXPECT_GE(image->processingResult(), 0);
    giveBack(image);
    ASSERT_EQ(m_camera->abortAcquisition(0), E_OK);
    ASSERT_EQ(m_camera->setReferenceData(1, 0, nullptr, 0), E_OK);
    int32_t enabled = -1;
    ASSERT_EQ(m_camera->getIntParameter(ParameterIdImageProcessingWhiteShadingEnable, &enabled, 0, 1, 0), E_OK);
    EXPECT_EQ(enabled, 0);
    image = developOne();
    ASSERT_NE(image, nullptr);
    EXPECT_GE(image->processingResult(), 0);
    giveBack(image);
}

// A vignetted flat field and a white reference taken of it: with white shading on, the shipped
// set's development evens the frame out, shading the frame once whatever its raw depth; without
// it the corners stay dark.
struct VignetteCase
{
    const char* name;
    int32_t bits;
    int32_t level;  // of the field's centre
};

class VignettedFrame : public DevelopmentStep, public testing::WithParamInterface<VignetteCase>
{
};

TEST_P(VignettedFrame, AWhiteReferenceFlattensIt)
{
    const VignetteCase& c = GetParam();
    constexpr int32_t w = 64, h = 48;
    FakeSensor sensor{4, c.bits, w, h};
    sensor.whiteShading = true;
    ASSERT_EQ(open(sensor), E_OK);
    const int32_t grey = 4;
    ASSERT_EQ(m_camera->setIntParameter(ParameterIdImageProcessingOutputFormat, &grey, 0, 1), E_OK);
    auto white = shadingBuffer(kAdapterGuid, w, h, 0, 2000, 0);
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x) {
            const auto level = static_cast<uint16_t>(std::lround(40000 * vignetteOf(x, y, w, h)));
            std::memcpy(white.data() + 176 + 2 * (static_cast<std::size_t>(y) * w + x), &level, 2);
        }
    ASSERT_EQ(m_camera->setReferenceData(1, 1, white.data(), static_cast<int32_t>(white.size())), E_OK);
    g_edit.vignetteLevel = c.level;

    // Mean of the developed grey levels in a 6 x 6 square, and the spread of centre and corners.
    const auto spread = [&](bool shading) {
        const int32_t on = shading ? 1 : 0;
        EXPECT_EQ(m_camera->setIntParameter(ParameterIdImageProcessingWhiteShadingEnable, &on, 0, 1), E_OK);
        ResultImage* image = developOne();
        EXPECT_NE(image, nullptr);
        if (!image)
            return -1.0;
        EXPECT_EQ(image->processingResult(), E_OK);
        EXPECT_EQ(image->outputFormat(), 4);
        const auto* pixels = static_cast<const uint8_t*>(image->data());
        const auto mean = [&](int32_t x0, int32_t y0) {
            double sum = 0;
            for (int32_t y = y0; y < y0 + 6; ++y)
                for (int32_t x = x0; x < x0 + 6; ++x)
                    sum += pixels[static_cast<std::size_t>(y) * w + x];
            return sum / 36;
        };
        const double levels[] = {mean(w / 2 - 3, h / 2 - 3), mean(2, 2), mean(w - 8, 2), mean(2, h - 8),
                                 mean(w - 8, h - 8)};
        const auto [low, high] = std::minmax_element(std::begin(levels), std::end(levels));
        EXPECT_GT(*low, 20.0) << "the frame developed too dark to tell";
        EXPECT_LT(*high, 250.0) << "the frame developed into saturation";
        giveBack(image);
        EXPECT_EQ(m_camera->abortAcquisition(0), E_OK);
        return (*high - *low) / *high;
    };
    EXPECT_GT(spread(false), 0.1);
    EXPECT_LT(spread(true), 0.02);
    // One shading stage ran, of 16 or of 8 bits: a frame is never shaded twice.
    const std::vector<int32_t> run = functionsRun();
    EXPECT_EQ(std::count(run.begin(), run.end(), 28) + std::count(run.begin(), run.end(), 63), 1)
        << testing::PrintToString(run);
}

// clang-format off
const VignetteCase kVignettes[] = {
    {"TwelveBit", 12, 1200},
    {"EightBit",  8,  150},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Development, VignettedFrame, testing::ValuesIn(kVignettes),
                         [](const testing::TestParamInfo<VignetteCase>& info) { return std::string(info.param.name); });

// The colour bars of the synthetic set's colour camera with a linear output curve: in RGB each bar
// keeps its colour, in grey each takes its luminance (sRGB's weights of its three channels). Rows
// from the top, middle and bottom: each strip of the development must agree.
TEST_F(DevelopmentStep, ColourBarsDevelopToTheirColoursAndGreyToTheirLuminance)
{
    struct Bar
    {
        const char* name;
        int32_t rgb[3];
    };
    // In the order paintBars draws them.
    const Bar bars[8] = {{"black", {0, 0, 0}},   {"red", {1, 0, 0}},     {"green", {0, 1, 0}}, {"yellow", {1, 1, 0}},
                         {"blue", {0, 0, 1}},    {"magenta", {1, 0, 1}}, {"cyan", {0, 1, 1}},  {"white", {1, 1, 1}}};
    const double weights[3] = {0.2126, 0.7152, 0.0722};
    // Bars of 32 columns, wide enough for the interpolation not to mix neighbours in their middle.
    constexpr int32_t w = 256, h = 48;
    ASSERT_EQ(open(FakeSensor{4, 12, w, h}), E_OK);
    const double linear = 1.0;
    ASSERT_EQ(m_camera->setDoubleParameter(ParameterIdImageProcessingGammaCorrection, &linear, 0, 1), E_OK);
    g_edit.barLevel = 2048;
    const double full = 255.0 * 2048 / 4095;
    // Format 2: three bytes a pixel; 4: one.
    for (const int32_t format : {2, 4}) {
        SCOPED_TRACE(format);
        ASSERT_EQ(m_camera->setIntParameter(ParameterIdImageProcessingOutputFormat, &format, 0, 1), E_OK);
        ResultImage* image = developOne();
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(image->processingResult(), E_OK);
        ASSERT_EQ(image->outputFormat(), format);
        const auto* pixels = static_cast<const uint8_t*>(image->data());
        const int32_t bytes = format == 2 ? 3 : 1;
        for (int32_t b = 0; b < 8; ++b) {
            const Bar& bar = bars[b];
            double luminance = 0;
            for (int32_t c = 0; c < 3; ++c)
                luminance += weights[c] * bar.rgb[c] * full;
            for (const int32_t row : {8, h / 2, h - 8}) {
                // The middle of the bar, away from the interpolation's seams.
                const uint8_t* p = pixels + (static_cast<std::size_t>(row) * w + b * w / 8 + w / 16) * bytes;
                if (format == 4) {
                    EXPECT_NEAR(p[0], luminance, 3) << bar.name << " row " << row;
                    continue;
                }
                for (int32_t c = 0; c < 3; ++c)
                    EXPECT_NEAR(p[c], bar.rgb[c] * full, 3) << bar.name << " row " << row << " channel " << c;
            }
        }
        giveBack(image);
        EXPECT_EQ(m_camera->abortAcquisition(0), E_OK);
    }
}
