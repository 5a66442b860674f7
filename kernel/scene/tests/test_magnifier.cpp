// The local magnifier: speed hiding and the still detector, the fixed centre's offset, the focus
// bar and what it paints.
#include "mvclock.h"
#include "rkgseditor.h"
#include "rkimage.h"
#include "scenetestenv.h"

#include <QGraphicsPixmapItem>
#include <QTimer>

#include <atomic>

namespace scenetest {
namespace {

// The fake time in milliseconds. It moves only when a test moves it, which makes mouse speeds
// exact.
std::atomic<qint64> theNow{0};

qint64 fakeNow()
{
    return theNow.load();
}

class MagnifierTest : public SceneTest
{
protected:
    void SetUp() override
    {
        SceneTest::SetUp();
        theNow = 1000;
        MvClock::setTimeSource(&fakeNow);
    }

    void TearDown() override
    {
        // Undone in reverse order of SetUp, so the base class cleans up without the fake clock.
        MvClock::setTimeSource(nullptr);
        SceneTest::TearDown();
    }

    // Moves the mouse to the scene point after the given time.
    void moveTo(const QPointF& scenePos, qint64 afterMs)
    {
        // Time advances before the move is reported, so the distance counts as covered within
        // afterMs.
        theNow += afterMs;
        // With the editor at scale 1 and position (0, 0), as SceneTest leaves it, both positions
        // are equal.
        QPointF center = editor->mapFromScene(scenePos);
        RkGsManipulator::updateLocalMagnifier(center, scenePos, QSize());
    }

    // The pointer is tested first because there may be no magnifier at all.
    static bool shown() { return TestManipulator::magnifier() && TestManipulator::magnifier()->isVisible(); }
};

TEST_F(MagnifierTest, SpeedThresholdsComeFromTheScreenWidth)
{
    manipulator->createLocalMagnifier(QPointF(100, 100), QSize(100, 100), 2.0, true, false, QPoint());
    EXPECT_TRUE(RkGsManipulator::isLocalMagnifier());
    // The environment's screen area is 1920 wide, which makes the thresholds 480 and 192 scene
    // units per second.
    EXPECT_EQ(TestManipulator::speedThresholdHigh(), 1920 / 4);
    EXPECT_EQ(TestManipulator::speedThresholdLow(), 1920 / 10);
    // An assertion that ends the test, since the next lines dereference the pointer.
    ASSERT_NE(TestManipulator::stillDetector(), nullptr);
    EXPECT_TRUE(TestManipulator::stillDetector()->isSingleShot());
    EXPECT_EQ(TestManipulator::stillDetector()->interval(), 500);
    EXPECT_EQ(TestManipulator::magnifier()->zValue(), 5000);
    EXPECT_EQ(TestManipulator::magnifier()->pixmap().size(), QSize(100, 100));

    manipulator->removeLocalMagnifier();
    EXPECT_FALSE(RkGsManipulator::isLocalMagnifier());
    EXPECT_EQ(TestManipulator::stillDetector(), nullptr);
}

TEST_F(MagnifierTest, FastMouseHidesStandingStillShowsAgain)
{
    manipulator->createLocalMagnifier(QPointF(100, 100), QSize(100, 100), 2.0, true, false, QPoint());
    ASSERT_TRUE(shown());
    // 300 scene units in 0.6 s is 500 per second, above a quarter of 1920.
    moveTo(QPointF(250, 100), 300);
    moveTo(QPointF(400, 100), 300);
    EXPECT_FALSE(shown());

    // The still detector is a Qt timer and runs on real time, not on the fake clock. Waiting runs
    // the event loop, which lets its 500 ms pass and the magnifier return.
    EXPECT_TRUE(waitFor([] { return shown(); }));
}

TEST_F(MagnifierTest, SlowMouseDoesNotHide)
{
    manipulator->createLocalMagnifier(QPointF(100, 100), QSize(100, 100), 2.0, true, false, QPoint());
    // 60 units in 0.6 s.
    moveTo(QPointF(130, 100), 300);
    // The speed is 100 units per second, below even the lower threshold of 192.
    moveTo(QPointF(160, 100), 300);
    EXPECT_TRUE(shown());
}

TEST_F(MagnifierTest, WithoutAutoHideSpeedNeverHides)
{
    manipulator->createLocalMagnifier(QPointF(100, 100), QSize(100, 100), 2.0, false, false, QPoint(200, 0));
    // About 292 units in 0.3 s, then about 378 in the same time: roughly 970 and 1260 per second,
    // both far above the upper threshold of 480. Only the disabled auto-hide keeps the magnifier
    // visible.
    moveTo(QPointF(350, 250), 300);
    moveTo(QPointF(50, 20), 300);
    EXPECT_TRUE(shown());
}

TEST_F(MagnifierTest, FixedCentreNearTheRightEdgeFlipsTheOffset)
{
    manipulator->createLocalMagnifier(QPointF(150, 150), QSize(100, 100), 1.0, false, true, QPoint(80, 0));
    EXPECT_EQ(TestManipulator::magnifierOffset(), QPointF(80, 0));
    // With the offset still at 80 the magnifier would span x 380 to 480, past the view's width of
    // 400. Flipped to -80 it spans 220 to 320. At the starting point, x 150, it spans 180 to 280
    // and needs no flip.
    moveTo(QPointF(350, 150), 100);
    EXPECT_EQ(TestManipulator::magnifierOffset(), QPointF(-80, 0));
    // The magnifier's centre sits the offset away from the mouse.
    EXPECT_EQ(TestManipulator::magnifier()->pos(), QPointF(350 - 50 - 80, 150 - 50));
}

TEST_F(MagnifierTest, FocusValuesAboveOneHundredAreDividedByOneHundred)
{
    EXPECT_DOUBLE_EQ(TestManipulator::focusFor(2500), 25);
    // The limit itself is not divided; only values above it are.
    EXPECT_DOUBLE_EQ(TestManipulator::focusFor(100), 100);
    // Division alone would give 10000, so the result is also capped at 100.
    EXPECT_DOUBLE_EQ(TestManipulator::focusFor(1e6), 100);
    EXPECT_DOUBLE_EQ(TestManipulator::focusFor(37.5), 37.5);
}

TEST_F(MagnifierTest, ShowingWhileShownDoesNothing)
{
    manipulator->createLocalMagnifier(QPointF(100, 100), QSize(100, 100), 2.0, true, false, QPoint());
    // A pixmap's cache key changes when its contents are replaced or painted on, so an equal key
    // later means that nothing was repainted.
    const qint64 painted = TestManipulator::magnifier()->pixmap().cacheKey();
    RkGsManipulator::showLocalMagnifier(true);
    EXPECT_EQ(TestManipulator::magnifier()->pixmap().cacheKey(), painted);

    RkGsManipulator::showLocalMagnifier(false);
    EXPECT_FALSE(shown());
    RkGsManipulator::showLocalMagnifier(true);
    EXPECT_TRUE(shown());
    // Showing after a real hide does paint again.
    EXPECT_NE(TestManipulator::magnifier()->pixmap().cacheKey(), painted);
}

TEST_F(MagnifierTest, PaintsTheMagnifiedImageObjectsCrosshairAndFocusBar)
{
    RkImage image(kViewWidth, kViewHeight, 3, RkImage::Depth8);
    image.fillColor(0, 0, 255);
    pasteIntoKernelImage(&image);
    // The line runs from (80, 110) to (120, 110) in image coordinates, so it crosses the magnified
    // area below the mouse.
    manipulator->createObject(QStringLiteral("line"), QPointF(80, 110), QColor(255, 0, 0), QLineF(0, 0, 40, 0));
    manipulator->createLocalMagnifier(QPointF(100, 100), QSize(100, 100), 2.0, true, false, QPoint());

    // At scale 2 the 100 x 100 picture covers the image from (75, 75) to (125, 125). Picture pixel
    // (20, 80) is therefore image point (85, 115), clear of the line, and (30, 70) is (90, 110),
    // on it.
    const QImage picture = TestManipulator::magnifier()->pixmap().toImage();
    ASSERT_EQ(picture.size(), QSize(100, 100));
    // The image, magnified.
    EXPECT_EQ(QColor(picture.pixel(20, 80)), QColor(0, 0, 255));
    // The line at y 110 lies 10 below the centre: 20 pixels below at scale 2.
    EXPECT_EQ(QColor(picture.pixel(30, 70)), QColor(255, 0, 0));
    // Crosshair at the mouse (the centre): black, then white one pixel further.
    EXPECT_EQ(QColor(picture.pixel(45, 50)), QColor(Qt::black));
    EXPECT_EQ(QColor(picture.pixel(46, 51)), QColor(Qt::white));
}

} // namespace
} // namespace scenetest
