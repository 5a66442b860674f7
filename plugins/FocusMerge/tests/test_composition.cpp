/*
 * Checks the window contrasts against the engine's own statistics, then the composition of focus
 * stacks in fast and precise mode. Most tests call the creator thread's methods directly, which
 * runs the work in the test's own thread and needs no waiting; those that use the queue poll the
 * pending count until it is 0. Synthetic charts with known blur and shift supply the expected
 * results, and an observing engine shows what the alignment asks for.
 */
#include "focuschart.h"
#include "mvedfcreatorthread.h"
#include "mvwindowcontrast.h"
#include "statuscapture.h"

#include <rkimage.h>
#include <rkpixellocker.h>
#include <rkpixengine.h>

#include <QSemaphore>

#include <opencv2/core.hpp>

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <memory>

using focustest::makeChart;
using focustest::samePixels;

namespace {

// The real processor, with findPattern's template widths recorded and, when asked, each call
// held until the test releases it.
class ObservingEngine : public RkPixEngine
{
public:
    // Records the width before the possible wait, then passes the call on unchanged, so results
    // are those of the real engine.
    int findPattern(const RkImage* img, const RkImage* pattern, int method, int pos[2], float* score) override
    {
        widths.append(pattern->getWidth());
        if (hold) {
            // Tells the test that a search has begun, then blocks the composing thread until the
            // test gives a permit.
            entered.release();
            release.acquire();
        }
        return RkPixEngine::findPattern(img, pattern, method, pos, score);
    }
    QList<int> widths;
    std::atomic<bool> hold{false};
    QSemaphore entered, release;
};

std::unique_ptr<RkImage> composeAll(bool precise, const QList<RkImage*>& frames, int d = 5)
{
    // Both size arguments get the same value here; the last argument selects precise or fast mode.
    MvEdfCreatorThread thread(nullptr, d, d, false, precise);
    for (RkImage* frame : frames)
        thread.compose(frame);
    return std::unique_ptr<RkImage>(thread.resultCopy());
}

class WindowContrast : public ::testing::TestWithParam<int>
{
};

// The integral-image contrasts equal channelStatistics window by window after truncation.
TEST_P(WindowContrast, EqualsChannelStatisticsForEveryWindow)
{
    const int d = GetParam();
    RkImage image(97, 61, 3, RkImage::Depth8);
    {
        // The inner scope ends the pixel lock before the contrasts are computed.
        RkPixelLocker lock(&image);
        cv::Mat mat = lock.getMat();
        // The upper bound is exclusive, so samples cover the full range 0 to 255.
        cv::RNG(5).fill(mat, cv::RNG::UNIFORM, 0, 256);
    }
    MvWindowContrast contrast;
    contrast.compute(&image, d);
    // With D = 5 this is 92 columns and 56 rows, with D = 7 it is 90 and 54.
    ASSERT_EQ(contrast.columns(), 97 - d);
    ASSERT_EQ(contrast.rows(), 61 - d);
    for (int y = 0; y < contrast.rows(); ++y)
        for (int x = 0; x < contrast.columns(); ++x) {
            double mean = 0, expected = 0;
            image.setRoi(x, y, d, d);
            RkPixEngine::getInstance()->channelStatistics(&image, 0, &mean, &expected);
            const double exact = contrast.exact(x, y);
            // Next to a whole number the two ways of computing may round to different sides, say
            // 11.9999999999 and 12.0, and truncate to 11 and 12, so such windows are left out.
            if (std::abs(exact - std::round(exact)) < 1e-9)
                continue;
            ASSERT_EQ(int(contrast.truncated(x, y)), int(expected)) << "window " << x << "," << y;
        }
    // The loop leaves the region on the last window it measured.
    image.resetRoi();
}

INSTANTIATE_TEST_SUITE_P(Sizes, WindowContrast, ::testing::Values(5, 7),
                         [](const auto& info) { return "D" + std::to_string(info.param); });

// The parameter selects precise mode when true and fast mode when false.
class Composition : public ::testing::TestWithParam<bool>
{
};

// With nothing to merge, the chart has to come back sample for sample in both modes.
TEST_P(Composition, SingleFrameGivesItself)
{
    const auto chart = makeChart(160, 120);
    const auto result = composeAll(GetParam(), {new RkImage(*chart)});
    ASSERT_TRUE(result);
    EXPECT_TRUE(samePixels(*result, *chart));
}

// Through the queue: every frame is composed, and nothing is pending afterwards.
TEST_P(Composition, QueuedFramesAreComposedAndCounted)
{
    const auto chart = makeChart(200, 150);
    MvEdfCreatorThread thread(nullptr, 5, 5, false, GetParam());
    EXPECT_EQ(thread.pendingCount(), 0);
    // Before the first frame there is no result, and the copy is null.
    EXPECT_EQ(thread.resultCopy(), nullptr);
    // Each position brings another of the three zones into focus and leaves the others blurred.
    for (double z : {0.0, 1.0, 2.0})
        ASSERT_TRUE(thread.addFrame(focustest::focusFrame(*chart, {0, 1, 2}, z)));
    // The count includes the frame in work, so 0 means that the last one is finished and the
    // result can be read.
    while (thread.pendingCount() > 0)
        QThread::msleep(5);
    EXPECT_EQ(thread.framesComposed(), 3);
    const std::unique_ptr<RkImage> result(thread.resultCopy());
    ASSERT_TRUE(result);
    EXPECT_EQ(result->getQSize(), chart->getQSize());
    thread.stop();
    EXPECT_FALSE(thread.isRunning());
}

INSTANTIATE_TEST_SUITE_P(Modes, Composition, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Precise" : "Fast"; });

// The first frame's contrasts count: a blurred second frame does not replace it.
TEST(PreciseComposition, BlurredFrameAfterSharpFirstLeavesResult)
{
    const auto chart = makeChart(160, 120);
    // A single zone at depth 2 seen from 0 blurs the whole second frame with sigma 4.
    const auto result = composeAll(true, {new RkImage(*chart), focustest::focusFrame(*chart, {2}, 0)});
    // Leaves out a border of 10 pixels on every side.
    const QRect interior(10, 10, 140, 100);
    EXPECT_GT(focustest::focusValue(*result, interior), 0.9 * focustest::focusValue(*chart, interior));
}

TEST(FastComposition, FrameNowhereSharperLeavesResultAndMapUnchanged)
{
    const auto chart = makeChart(160, 120);
    MvEdfCreatorThread thread(nullptr, 5, 5, false, false);
    thread.compose(new RkImage(*chart));
    const std::unique_ptr<RkImage> result(thread.resultCopy());
    // Copied before the second frame, because the pointer leads to the thread's own map, which a
    // later frame may alter.
    const RkImage map(*thread.detailMap());
    thread.compose(focustest::focusFrame(*chart, {2}, 0));
    const std::unique_ptr<RkImage> after(thread.resultCopy());
    EXPECT_TRUE(samePixels(*after, *result));
    EXPECT_TRUE(samePixels(*thread.detailMap(), map));
}

TEST(FastComposition, SharperZoneReplacesBlurredOne)
{
    const auto chart = makeChart(240, 120);
    // The first frame is sharp on the right and blurred with sigma 4 on the left, the second the
    // other way round, so the left half must come from the second.
    const auto result = composeAll(false, {focustest::focusFrame(*chart, {0, 2}, 2), focustest::focusFrame(*chart, {0, 2}, 0)});
    const QRect left = focustest::zoneInterior(chart->getQSize(), 2, 0, 10);
    EXPECT_GT(focustest::focusValue(*result, left), 0.75 * focustest::focusValue(*chart, left));
}

// The template is the central half of the frame (W4 / 2 = 600 at width 1200): 13 scales.
TEST(PreciseComposition, TemplateWidthsRunOverOnePercentAroundHalfTheWidth)
{
    // 1203 is no multiple of 4, so the test also covers the rounding down to 1200.
    const auto chart = makeChart(1203, 480);
    ObservingEngine engine;
    MvEdfCreatorThread thread(nullptr, 12, 12, false, true);
    thread.setEngine(&engine);
    thread.findTransform(chart.get(), chart.get());
    QList<int> expected;
    // One percent of 600 is 6, which gives the widths 594 to 606 in steps of one pixel, in rising
    // order.
    for (int w = 594; w <= 606; ++w)
        expected << w;
    EXPECT_EQ(engine.widths, expected);
}

TEST(PreciseComposition, IdenticalFramesGiveIdentity)
{
    const auto chart = makeChart(320, 240);
    MvEdfCreatorThread thread(nullptr, 5, 5, false, true);
    // The comparison is exact: not even a tiny scale or shift may remain.
    EXPECT_EQ(thread.findTransform(chart.get(), chart.get()), QTransform());
}

TEST(PreciseComposition, ShiftedFrameGivesItsShift)
{
    const auto chart = makeChart(320, 240);
    std::unique_ptr<RkImage> moved(focustest::focusFrame(*chart, {0}, 0, QPoint(4, -3)));
    MvEdfCreatorThread thread(nullptr, 5, 5, false, true);
    const QTransform t = thread.findTransform(chart.get(), moved.get());
    // The template is 160 pixels wide here, so one step in its width changes the scale by 1/160;
    // the shift may be off by one pixel.
    EXPECT_NEAR(t.m11(), 1.0, 1.0 / 160);
    EXPECT_NEAR(t.dx(), 4, 1);
    EXPECT_NEAR(t.dy(), -3, 1);
}

TEST(PreciseComposition, FramesNoWiderThanTheWindowChangeNothing)
{
    // The width equals the window side of 5, so there is no window at all and the second frame can
    // win no pixel.
    const auto chart = makeChart(5, 40);
    std::unique_ptr<RkImage> first(new RkImage(*chart));
    const auto result = composeAll(true, {new RkImage(*chart), focustest::makeUniform(5, 40, 30).release()});
    EXPECT_TRUE(samePixels(*result, *first));
}

TEST(PreciseComposition, FailedPatternSearchIsLoggedAndGivesIdentity)
{
    const auto previous = makeChart(400, 300);
    // Half of the 400 x 300 frame is 200 x 150, larger than this whole frame, so the template
    // cannot fit.
    const auto current = makeChart(120, 80);
    MvEdfCreatorThread thread(nullptr, 5, 5, false, true);
    // Has to exist before the search, so that the status is caught when it is raised.
    StatusCapture capture;
    EXPECT_EQ(thread.findTransform(previous.get(), current.get()), QTransform());
    ASSERT_EQ(StatusCapture::captured().size(), 1);
    const RkAppStatus& status = StatusCapture::captured().first();
    EXPECT_EQ(status.getCategory(), RkAppStatus::Error);
    EXPECT_EQ(status.getCode(), 0);
    EXPECT_EQ(status.getMessage(), QStringLiteral("RkPixEngine::findPattern() failed"));
    EXPECT_EQ(status.getSource(), QStringLiteral("MvEdfCreatorThread::findTransform"));
}

TEST(PreciseComposition, AccumulationWeightsEachShiftByItsLaterScales)
{
    double s = 0, x = 0, y = 0;
    // The outputs are set rather than added to: the scale passed in as 0 comes back as 1, the
    // neutral value for an empty list.
    MvEdfCreatorThread::accumulate({}, 10, 20, s, x, y);
    EXPECT_EQ(s, 1);
    EXPECT_EQ(x, 10);
    EXPECT_EQ(y, 20);
    // The scales multiply to 2 x 0.5 = 1. The first shift (1, 3) counts twice and the second (4,
    // 8) once, which gives 16 and 34.
    MvEdfCreatorThread::accumulate({QTransform(2, 0, 0, 2, 1, 3), QTransform(0.5, 0, 0, 0.5, 4, 8)}, 10, 20, s, x, y);
    EXPECT_DOUBLE_EQ(s, 1.0);
    EXPECT_DOUBLE_EQ(x, 10 + 1 * 2 + 4);
    EXPECT_DOUBLE_EQ(y, 20 + 3 * 2 + 8);
}

// While a frame is being composed it counts once more than the queue holds.
TEST(PreciseComposition, PendingCountsTheFrameBeingComposed)
{
    const auto chart = makeChart(160, 120);
    // Declared before the thread, so it is destroyed after it and outlives every call the thread
    // makes.
    ObservingEngine engine;
    engine.hold = true;
    MvEdfCreatorThread thread(nullptr, 5, 5, false, true);
    thread.setEngine(&engine);
    ASSERT_TRUE(thread.addFrame(new RkImage(*chart)));
    ASSERT_TRUE(thread.addFrame(new RkImage(*chart)));
    ASSERT_TRUE(thread.addFrame(new RkImage(*chart)));
    // The first frame has no predecessor to be matched with, so the first search belongs to the
    // second frame. At that point one frame is in work and one is queued, hence 2.
    engine.entered.acquire();
    EXPECT_EQ(thread.pendingCount(), 2);
    // Cleared before the permits are given, so later searches run through; the large number covers
    // any call that had already seen the flag set.
    engine.hold = false;
    engine.release.release(1000);
    while (thread.pendingCount() > 0)
        QThread::msleep(5);
    EXPECT_EQ(thread.framesComposed(), 3);
    thread.stop();
}

} // namespace
