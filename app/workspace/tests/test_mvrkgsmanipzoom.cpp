/*
 * Drives the zoom tool on a live view, editor and frame with keys, mouse, resizes and direct
 * calls, then reads back the scale, the mode and the overlay items. A fitted scale is the smaller
 * ratio of frame to image, capped at 5, while the plus key stops at 2. Changes apply at once or
 * run through the scale animation, which a test has to wait for. In fit mode the tool shows a
 * magnifier, and a left drag opens a detail window; in 1:1 mode the drag moves the image.
 */
#include "gsviewtestenv.h"

#include "fakeclock.h"
#include "irkkernelimage.h"
#include "mvmagnifiersettings.h"
#include "mvrkgsmanipzoom.h"
#include "mvrkgsview.h"
#include "mvworkspacecursors.h"
#include "mvzoomanimations.h"
#include "rkappsettings.h"
#include "rkgseditor.h"
#include "rkimage.h"
#include "rkkerneldata.h"
#include "rksignalcenter.h"
#include "scenetesttypes.h"

#include <QFile>
#include <QGraphicsPixmapItem>
#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QKeyEvent>
#include <QTest>

#include <cmath>
#include <limits>

namespace workspacetest {
namespace {

// A 4000 x 3000 image fitted at 0.2 into the 800 x 600 frame, the zoom tool active.
class ZoomTest : public GsViewTest
{
protected:
    void SetUp() override
    {
        GsViewTest::SetUp();
        // The tool is handed the base fixture's view and frame, so it can only be built after the
        // base SetUp.
        zoom = new MvRkGsManipZoom(view, frame, &undoStack);
        editor->setManipulator(zoom);
    }
    void TearDown() override
    {
        // The tool is shut down and deleted while the view and frame it was given are still there;
        // the base TearDown has to come last. A test may already have called deactivate, so a
        // second call must do no harm.
        zoom->deactivate();
        delete zoom;
        GsViewTest::TearDown();
    }

    void load(const QSize& size)
    {
        installImage(size, 0);
        // Fitting comes after the image, as the scale is worked out from its size. The last
        // argument turns the animation off, so tests can read the scale straight away.
        zoom->setZoomMode(MvRkGsManipZoom::kFitToWindow, 0, false);
    }

    // Key presses reach the editor as shortcut overrides, as from a focused view.
    bool press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QKeyEvent event(QEvent::ShortcutOverride, key, modifiers);
        // Key events start out accepted; after this call an accepted event means that something
        // took the key.
        event.ignore();
        scene->sendEvent(editor, &event);
        return event.isAccepted();
    }

    void waitForScale()
    {
        // Runs the event loop until the animation stops, for at most two seconds. The scale change
        // the tests wait for is set to 250 milliseconds.
        QTRY_COMPARE_WITH_TIMEOUT(int(zoom->getScaleAnimation()->state()), int(QAbstractAnimation::Stopped), 2000);
    }

    MvRkGsManipZoom* zoom = nullptr;
};

TEST_F(ZoomTest, KeysStepUpToTheCapAndBackToTheFit)
{
    load(QSize(4000, 3000));
    EXPECT_DOUBLE_EQ(editor->scale(), 0.2);
    EXPECT_EQ(view->geometry(), QRect(0, 0, 800, 600));
    double expected = 0.2;
    // From 0.2 the ninth press passes the cap (0.2 * 1.3^9 is about 2.12) and is held at 2.0. The
    // other three show that the key is still accepted there without changing the scale.
    for (int i = 0; i < 12; ++i) {
        ASSERT_TRUE(press(Qt::Key_Plus));
        expected = std::min(2.0, expected * 1.3);
        EXPECT_DOUBLE_EQ(editor->scale(), expected);
        // Key steps never start the animation, unlike the slash key.
        EXPECT_EQ(zoom->getScaleAnimation()->state(), QAbstractAnimation::Stopped);
    }
    EXPECT_DOUBLE_EQ(editor->scale(), 2.0);
    EXPECT_EQ(zoom->getZoomMode(), MvRkGsManipZoom::kGivenScale);
    // Steps down from 2.0 for as long as the next one stays above the fitted scale. Eight presses
    // lead to about 0.245.
    while (editor->scale() / 1.3 > 0.2 + 0.001)
        ASSERT_TRUE(press(Qt::Key_Minus));
    EXPECT_EQ(zoom->getZoomMode(), MvRkGsManipZoom::kGivenScale);
    // A further step would give about 0.189, below the fit, so the tool lands on 0.2 exactly and
    // returns to fit mode.
    ASSERT_TRUE(press(Qt::Key_Minus));
    EXPECT_DOUBLE_EQ(editor->scale(), 0.2);
    EXPECT_EQ(zoom->getZoomMode(), MvRkGsManipZoom::kFitToWindow);
}

TEST_F(ZoomTest, SlashAnimatesToOneToOneAndZeroFitsAtOnce)
{
    load(QSize(4000, 3000));
    ASSERT_TRUE(press(Qt::Key_Slash));
    // The mode changes at once, although the scale is only starting to move.
    EXPECT_EQ(zoom->getZoomMode(), MvRkGsManipZoom::kOneToOne);
    EXPECT_EQ(zoom->getScaleAnimation()->duration(), 250);
    EXPECT_EQ(zoom->getScaleAnimation()->endValue().toDouble(), 1.0);
    waitForScale();
    EXPECT_DOUBLE_EQ(editor->scale(), 1.0);
    // The zoom centre stays: the image centre is still shown at the view's centre.
    EXPECT_NEAR(editor->mapFromScene(view->mapToScene(QPoint(400, 300))).x(), 2000, 2);
    // There is no wait after this key, so the fit has to be in place when the call returns.
    ASSERT_TRUE(press(Qt::Key_0));
    EXPECT_DOUBLE_EQ(editor->scale(), 0.2);
    EXPECT_EQ(zoom->getZoomMode(), MvRkGsManipZoom::kFitToWindow);
}

TEST_F(ZoomTest, KeyAcceptance)
{
    load(QSize(4000, 3000));
    EXPECT_FALSE(press(Qt::Key_B));
    QKeyEvent ctrl(QEvent::KeyPress, Qt::Key_Plus, Qt::ControlModifier);
    ctrl.ignore();
    // With Ctrl held the tool accepts the key but leaves the scale alone.
    zoom->keyPressEvent(&ctrl);
    EXPECT_TRUE(ctrl.isAccepted());
    EXPECT_DOUBLE_EQ(editor->scale(), 0.2);
    QKeyEvent alt(QEvent::KeyRelease, Qt::Key_B, Qt::AltModifier);
    alt.ignore();
    // A release with Alt is accepted whatever the letter, while the same release without a
    // modifier is passed on.
    zoom->keyReleaseEvent(&alt);
    EXPECT_TRUE(alt.isAccepted());
    QKeyEvent plain(QEvent::KeyRelease, Qt::Key_B, Qt::NoModifier);
    plain.ignore();
    zoom->keyReleaseEvent(&plain);
    EXPECT_FALSE(plain.isAccepted());
}

TEST_F(ZoomTest, SetScaleValueRules)
{
    load(QSize(4000, 3000));
    // 1.0005 is within 0.001 of 1, so it snaps to exactly 1.0 and the mode becomes 1:1 although a
    // given scale was asked for.
    zoom->setZoomMode(MvRkGsManipZoom::kGivenScale, 1.0005, false);
    EXPECT_DOUBLE_EQ(editor->scale(), 1.0);
    EXPECT_EQ(zoom->getZoomMode(), MvRkGsManipZoom::kOneToOne);

    zoom->setZoomMode(MvRkGsManipZoom::kGivenScale, 0.5, false);
    ASSERT_EQ(zoom->getZoomMode(), MvRkGsManipZoom::kGivenScale);
    // Within 0.001 of the current scale nothing changes, not even the mode.
    zoom->setZoomMode(MvRkGsManipZoom::kOneToOne, 0, false);
    // The difference of 0.0009 is below the threshold, so the request is dropped and 1:1 mode
    // stays.
    zoom->setScaleValue(1.0009, false);
    EXPECT_DOUBLE_EQ(editor->scale(), 1.0);
    EXPECT_EQ(zoom->getZoomMode(), MvRkGsManipZoom::kOneToOne);

    zoom->slotScale(std::numeric_limits<double>::quiet_NaN());
    EXPECT_DOUBLE_EQ(editor->scale(), 1.0);
    // The check above cannot tell "unchanged" from "reset", as the scale was 1.0 already. Starting
    // from 0.5 shows that a value that is not a number leads to 1.0.
    zoom->slotScale(0.5);
    zoom->slotScale(std::numeric_limits<double>::quiet_NaN());
    EXPECT_DOUBLE_EQ(editor->scale(), 1.0);
}

struct SmallCase
{
    const char* name;
    QSize image;
    double fitted;
    double afterPlus;
    int modeAfterPlus;
};

class SmallImageZoomTest : public ZoomTest, public ::testing::WithParamInterface<SmallCase>
{
};

TEST_P(SmallImageZoomTest, FitIsCappedAtFive)
{
    const SmallCase& c = GetParam();
    load(c.image);
    EXPECT_DOUBLE_EQ(editor->scale(), c.fitted);
    press(Qt::Key_Plus);
    EXPECT_DOUBLE_EQ(editor->scale(), c.afterPlus);
    EXPECT_EQ(zoom->getZoomMode(), c.modeAfterPlus);
}

// For 100 x 80 the ratios are 8 and 7.5, so the fit is held at 5, and the plus key changes
// nothing. For 200 x 150 both are 4; one step would give 5.2, which the key's cap brings down to
// 2.0, leaving fit mode.
INSTANTIATE_TEST_SUITE_P(
    Cases, SmallImageZoomTest,
    ::testing::Values(SmallCase{"Image100x80", {100, 80}, 5.0, 5.0, MvRkGsManipZoom::kFitToWindow},
                      SmallCase{"Image200x150", {200, 150}, 4.0, 2.0, MvRkGsManipZoom::kGivenScale}),
    [](const ::testing::TestParamInfo<SmallCase>& info) { return std::string(info.param.name); });

TEST_F(ZoomTest, NewMediumRefitsOrAnimatesToOneToOne)
{
    load(QSize(4000, 3000));
    zoom->setZoomMode(MvRkGsManipZoom::kGivenScale, 0.5, false);
    // A new image ends the given scale and is fitted: 800 / 2000 = 0.4.
    installImage(QSize(2000, 1500), 0);
    EXPECT_EQ(zoom->getZoomMode(), MvRkGsManipZoom::kFitToWindow);
    EXPECT_DOUBLE_EQ(editor->scale(), 0.4);

    zoom->setZoomMode(MvRkGsManipZoom::kOneToOne, 0, false);
    RkSignalCenter::getInstance()->emitSignalMediaLoaded();
    EXPECT_EQ(zoom->getZoomMode(), MvRkGsManipZoom::kOneToOne);
    // In 1:1 mode the new medium is shown from its fitted scale and grows to 1.0, so the start
    // value is 0.4 and not the scale in use before.
    EXPECT_DOUBLE_EQ(zoom->getScaleAnimation()->startValue().toDouble(), 0.4);
    waitForScale();
    EXPECT_DOUBLE_EQ(editor->scale(), 1.0);
}

TEST_F(ZoomTest, FrameResizeInFitModeScalesDirectly)
{
    load(QSize(4000, 3000));
    // The event is handed to the filter by hand, ahead of the real resize, so that its return
    // value can be checked.
    QResizeEvent event(QSize(400, 600), QSize(800, 600));
    EXPECT_TRUE(zoom->eventFilter(frame, &event));
    frame->resize(400, 600);
    // The narrower side decides: 400 / 4000 = 0.1 against 600 / 3000 = 0.2.
    EXPECT_DOUBLE_EQ(editor->scale(), 0.1);
    EXPECT_EQ(zoom->getZoomMode(), MvRkGsManipZoom::kFitToWindow);
    // At 0.1 the image covers 400 x 300, and the view is centred in the frame's height: (600 -
    // 300) / 2 = 150.
    EXPECT_EQ(view->geometry(), QRect(0, 150, 400, 300));
    QEvent other(QEvent::Show);
    EXPECT_FALSE(zoom->eventFilter(frame, &other));
}

// The start's empty 640 x 480 medium fitted, then a live frame of the camera's format: a fitted
// view fits it (the editor takes the new size only after the frame's signal); 1:1 stays.
TEST_F(ZoomTest, AFrameOfAnotherSizeIsFittedInFitModeOnly)
{
    for (const bool fitted : {true, false}) {
        SCOPED_TRACE(fitted ? "fit mode" : "1:1");
        load(QSize(640, 480));
        ASSERT_DOUBLE_EQ(editor->scale(), 1.25);
        if (!fitted)
            zoom->setZoomMode(MvRkGsManipZoom::kOneToOne, 0, false);
        // This image hides the fixture's frame widget of the same name for the rest of the loop
        // body.
        RkImage frame(1920, 1080, 3, RkImage::Depth8);
        frame.fillColor(10, 20, 30);
        RkKernelData::getInstance()->getImage()->updateWithFrame(&frame, 0, true, true);
        ASSERT_EQ(editor->boundingRect().size(), QSizeF(1920, 1080));
        // Work put off until the editor has its new size is run here; checking the scale before
        // this would be too early.
        QCoreApplication::processEvents();
        // The width decides, as 800 / 1920 is about 0.417 and 600 / 1080 about 0.556.
        EXPECT_DOUBLE_EQ(editor->scale(), fitted ? 800.0 / 1920 : 1.0);
        EXPECT_EQ(zoom->getZoomMode(), fitted ? MvRkGsManipZoom::kFitToWindow : MvRkGsManipZoom::kOneToOne);
    }
}

TEST_F(ZoomTest, BadStatesNeverReachTheEditorScale)
{
    installImage(QSize(400, 300), 0);
    // A frame without any size would give a ratio of 0, and a scale of 0 cannot be inverted when
    // points are mapped back to the image.
    frame->resize(0, 0);
    zoom->setZoomMode(MvRkGsManipZoom::kFitToWindow, 0, false);
    EXPECT_TRUE(std::isfinite(editor->scale()));
    EXPECT_GT(editor->scale(), 0.0);
}

TEST_F(ZoomTest, MagnifierSettingsAreFollowed)
{
    // A written value reaches the magnifier settings at once, with no further signal from the
    // test.
    RkAppSettings::setValue(QStringLiteral("MagnifierScale"), 3.0);
    RkAppSettings::setValue(QStringLiteral("MagnifierSize"), QSize(100, 100));
    EXPECT_EQ(zoom->getMagnifierSettings()->scale(), 3.0);
    EXPECT_EQ(zoom->getMagnifierSettings()->size(), QSize(100, 100));
    RkAppSettings::remove(QStringLiteral("MagnifierScale"));
    RkAppSettings::remove(QStringLiteral("MagnifierSize"));
    // After the keys are removed the signal makes the tool read its settings anew, and it falls
    // back to scale 2 and 180 x 180.
    emit RkAppSettings::getInstance()->signalProfileChanged();
    EXPECT_EQ(zoom->getMagnifierSettings()->scale(), 2.0);
    EXPECT_EQ(zoom->getMagnifierSettings()->size(), QSize(180, 180));
}

TEST_F(ZoomTest, MagnifierOnlyInFitMode)
{
    load(QSize(4000, 3000));
    QTest::mouseMove(view->viewport(), QPoint(100, 100));
    QTest::mouseMove(view->viewport(), QPoint(120, 110));
    // The flag is static and so shared by all manipulators, not kept in this tool.
    EXPECT_TRUE(RkGsManipulator::isLocalMagnifier());
    zoom->setZoomMode(MvRkGsManipZoom::kOneToOne, 0, false);
    // Leaving fit mode drops the magnifier immediately, without waiting for a mouse move, and the
    // move below must not bring it back.
    EXPECT_FALSE(RkGsManipulator::isLocalMagnifier());
    QTest::mouseMove(view->viewport(), QPoint(130, 120));
    EXPECT_FALSE(RkGsManipulator::isLocalMagnifier());
}

// The glass sits (10, 10) beside the cursor, and fast moves do not hide it.
TEST_F(ZoomTest, MagnifierSitsBesideTheCursorAndStaysWhenMovedFast)
{
    // The clock is replaced before the first move, so the pointer's speed depends on the steps
    // given below and not on how fast the test runs.
    FakeClock clock;
    load(QSize(4000, 3000));
    QTest::mouseMove(view->viewport(), QPoint(300, 200));
    QTest::mouseMove(view->viewport(), QPoint(302, 201));
    ASSERT_TRUE(RkGsManipulator::isLocalMagnifier());
    QGraphicsPixmapItem* glass = scenetest::TestManipulator::magnifier();
    const QSize size = zoom->getMagnifierSettings()->size();
    // The offset is half the glass plus the gap of 10: a glass of 180 x 180 gives (100, 100).
    EXPECT_EQ(scenetest::TestManipulator::magnifierOffset(), QPointF(size.width() / 2 + 10, size.height() / 2 + 10));
    EXPECT_TRUE(glass->isVisible());
    EXPECT_EQ(glass->pos(), view->mapToScene(QPoint(302, 201)) + QPointF(10, 10));

    // 300 view pixels per 300 ms: far above the speed that hides a hiding magnifier.
    for (const QPoint& to : {QPoint(450, 250), QPoint(150, 300), QPoint(450, 320)}) {
        clock.advance(300);
        QTest::mouseMove(view->viewport(), to);
        EXPECT_TRUE(glass->isVisible());
        EXPECT_EQ(glass->pos(), view->mapToScene(to) + QPointF(10, 10));
    }
}

TEST_F(ZoomTest, DetailWindowDrawsTheObjectsIn)
{
    // This tool only supplies an object to draw; the zoom tool stays the editor's manipulator. It
    // gets the undo stack before it creates the object.
    scenetest::TestManipulator* tool = scenetest::registeredManipulator();
    tool->setStack(&undoStack);
    load(QSize(4000, 3000));
    // A red line from image (1960, 1480) to (1980, 1480): pixmap (10, 20) to (30, 20).
    tool->createObject(QStringLiteral("mark"), QPointF(1960, 1480), Qt::red);
    QTest::mousePress(view->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(400, 300));
    dragTo(view->viewport(), QPoint(450, 340));
    ASSERT_NE(zoom->getDetailPixmapItem(), nullptr);
    const QImage shown = zoom->getDetailPixmapItem()->pixmap().toImage();
    // The drag of (50, 40) is half the window's size. The window begins at image point (1950,
    // 1460), which places the line at the pixmap position given above.
    ASSERT_EQ(shown.size(), QSize(100, 80));
    const auto red = [](const QColor& c) { return c.red() > 150 && c.green() < 100 && c.blue() < 100; };
    int onLine = 0;
    // Column 20 is the middle of the line. Three rows either side of row 20 allow for the pen's
    // width and for smoothing.
    for (int y = 17; y <= 23; ++y)
        onLine += red(shown.pixelColor(20, y)) ? 1 : 0;
    EXPECT_GT(onLine, 0);
    // A point well away from the line must not be red; otherwise a pixmap that is red all over
    // would pass.
    EXPECT_FALSE(red(shown.pixelColor(60, 60)));
    QTest::mouseRelease(view->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(450, 340));
    // The registered tool is not created by this fixture, so it has to let go of the object before
    // the scene is torn down.
    tool->forgetObjects();
}

TEST_F(ZoomTest, CursorsFollowTheMode)
{
    const QPixmap glass = scaledCursorPixmap(QStringLiteral(":/morvaleresources/glasscursor.svg"), QSize(49, 41), 1.0);
    const QPixmap pointer = scaledCursorPixmap(QStringLiteral(":/morvaleresources/PtrCursor.svg"), QSize(10, 18), 1.0);
    // Checking the resource first narrows down a null pixmap: the file is there, so the image
    // plug-in must be at fault.
    ASSERT_TRUE(QFile::exists(QStringLiteral(":/morvaleresources/glasscursor.svg")));
    ASSERT_FALSE(glass.isNull()) << "Qt's SVG image plug-in is missing";
    ASSERT_FALSE(pointer.isNull());
    EXPECT_EQ(zoom->getGlassCursor().pixmap().size(), QSize(49, 41));
    // The hot spot is the middle of the picture in whole pixels: 49 / 2 = 24 and 41 / 2 = 20.
    EXPECT_EQ(zoom->getGlassCursor().hotSpot(), QPoint(24, 20));
    load(QSize(4000, 3000));
    // Fit mode shows the glass, a bitmap cursor; outside it the open hand tells that the image can
    // be dragged.
    EXPECT_EQ(editor->cursor().shape(), Qt::BitmapCursor);
    zoom->setZoomMode(MvRkGsManipZoom::kOneToOne, 0, false);
    EXPECT_EQ(editor->cursor().shape(), Qt::OpenHandCursor);
    EXPECT_EQ(zoom->getCursor().shape(), Qt::OpenHandCursor);
}

TEST_F(ZoomTest, LeftDragMovesTheImageOutsideFitMode)
{
    load(QSize(4000, 3000));
    zoom->setZoomMode(MvRkGsManipZoom::kOneToOne, 0, false);
    // The image point under the press is noted, as a correct drag keeps that very point under the
    // cursor.
    const QPointF grabbed = editor->mapFromScene(view->mapToScene(QPoint(300, 300)));
    QTest::mousePress(view->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(300, 300));
    dragTo(view->viewport(), QPoint(350, 280));
    QTest::mouseRelease(view->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(350, 280));
    const QPointF now = editor->mapFromScene(view->mapToScene(QPoint(350, 280)));
    // One image pixel of leeway allows for rounding to whole view positions.
    EXPECT_NEAR(now.x(), grabbed.x(), 1.0);
    EXPECT_NEAR(now.y(), grabbed.y(), 1.0);
}

TEST_F(ZoomTest, DetailWindowShowsThePressedAreaAndFades)
{
    load(QSize(4000, 3000));
    QTest::mousePress(view->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(400, 300));
    dragTo(view->viewport(), QPoint(450, 340));
    QGraphicsPixmapItem* pixmap = zoom->getDetailPixmapItem();
    QGraphicsRectItem* frameItem = zoom->getDetailFrameItem();
    ASSERT_NE(pixmap, nullptr);
    ASSERT_NE(frameItem, nullptr);
    EXPECT_EQ(pixmap->zValue(), 101);
    // The border lies one level above the pixmap, so the picture cannot cover it.
    EXPECT_EQ(frameItem->zValue(), 102);
    // The press is the centre and the drag of (50, 40) the half size, so the corner lies at (400 -
    // 50, 300 - 40). The size is twice the drag.
    EXPECT_EQ(frameItem->pos(), QPointF(350, 260));
    EXPECT_EQ(frameItem->rect(), QRectF(0, 0, 100, 80));
    // The press point (image 2000, 1500) stays where it was pressed.
    EXPECT_EQ(zoom->getDetailOrigin(), QPointF(1950, 1460));
    ASSERT_EQ(pixmap->pixmap().size(), QSize(100, 80));
    const QRgb pixel = pixmap->pixmap().toImage().pixel(10, 10);
    EXPECT_EQ(qRed(pixel), 40);
    EXPECT_EQ(qGreen(pixel), 120);
    EXPECT_EQ(qBlue(pixel), 200);

    // A pixmap with new content has a new cache key, so a change shows that an open detail window
    // is redrawn when a playout frame arrives.
    const qint64 key = pixmap->pixmap().cacheKey();
    RkSignalCenter::getInstance()->emitSignalFrameReadyPlayout(5);
    EXPECT_NE(pixmap->pixmap().cacheKey(), key);

    QTest::mouseRelease(view->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(450, 340));
    // The border goes at once on release, while the pixmap stays for the fade of 500 milliseconds.
    EXPECT_EQ(zoom->getDetailFrameItem(), nullptr);
    EXPECT_EQ(zoom->getOpacityAnimation()->duration(), 500);
    // Moving on during the fade must neither stop it nor open the window again.
    dragTo(view->viewport(), QPoint(470, 360));
    QTRY_COMPARE_WITH_TIMEOUT(zoom->getDetailPixmapItem(), static_cast<QGraphicsPixmapItem*>(nullptr), 2000);
}

TEST_F(ZoomTest, DetailWindowIsClippedToTheImage)
{
    load(QSize(4000, 3000));
    QTest::mousePress(view->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
    dragTo(view->viewport(), QPoint(60, 40));
    ASSERT_NE(zoom->getDetailFrameItem(), nullptr);
    // Around the press the window would span -40 to 60 across and -20 to 40 down. The parts left
    // of and above the image are cut off, leaving 60 x 40 from (0, 0).
    EXPECT_EQ(zoom->getDetailFrameItem()->pos(), QPointF(0, 0));
    EXPECT_EQ(zoom->getDetailFrameItem()->rect(), QRectF(0, 0, 60, 40));
    // At 0.2 the press at (10, 10) is image point (50, 50). Only 10 pixels remain to its left and
    // above it, so the section starts at (40, 40).
    EXPECT_EQ(zoom->getDetailOrigin(), QPointF(40, 40));
    QTest::mouseRelease(view->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(60, 40));
    // Shutting the tool down removes the pixmap immediately, without waiting for the fade begun by
    // the release.
    zoom->deactivate();
    EXPECT_EQ(zoom->getDetailPixmapItem(), nullptr);
}

} // namespace
} // namespace workspacetest
