/*
 * Checks the small navigator over the view: when it shows, what a press on it does, and how it
 * keeps its width and place. A press inside the visible rectangle pans, one beside it centres the
 * view or moves the window depending on time and distance, and one at the corner resizes.
 * Positions are converted between window, thumbnail and image: the thumbnail starts 5 pixels
 * inside the window, and at width 128 one of its pixels is 31.25 image pixels. Time comes from a
 * fake clock, so long presses need no waiting.
 */
#include "gsviewtestenv.h"

#include "fakeclock.h"
#include "mvgsnavigationwindow.h"
#include "mvrkgsview.h"
#include "rkappsettings.h"
#include "rkgseditor.h"
#include "rksignalcenter.h"

#include <QCursor>
#include <QTest>

namespace workspacetest {
namespace {

// A 4000 x 3000 image at scale 1 in the 800 x 600 frame: the navigator is 128 wide, its
// thumbnail 96 high, and the view shows a 25.6 x 19.2 rectangle of it.
class NavigatorTest : public GsViewTest
{
protected:
    // Centring the view puts the rectangle in the middle of the thumbnail, with room to drag on
    // every side.
    void SetUp() override
    {
        GsViewTest::SetUp();
        installImage(QSize(4000, 3000), 1.0);
        view->centerOn(2000, 1500);
        navigator = view->getNavigationWindow();
        ASSERT_TRUE(navigator->isVisible());
    }

    // The rectangle is in thumbnail coordinates; adding the 5-pixel border gives window
    // coordinates. At the start the centre (64, 48) becomes (69, 53).
    QPoint rectCentre() const { return navigator->getVisibleRect().center().toPoint() + QPoint(5, 5); }
    // The image point under the middle of the 800 x 600 viewport. Going through the editor's
    // coordinates makes the result independent of the zoom.
    QPointF viewCentre() const { return editor->mapFromScene(view->mapToScene(QPoint(400, 300))); }

    MvgsNavigationWindow* navigator = nullptr;
    FakeClock clock;
};

TEST_F(GsViewTest, NavigatorIsHiddenWhileTheImageFitsAndShownWhenZoomedIn)
{
    // Fits exactly: 4000 x 0.2 is the frame width of 800. The base fixture is used because the
    // navigator must start hidden.
    installImage(QSize(4000, 3000), 0.2);
    MvgsNavigationWindow* navigator = view->getNavigationWindow();
    EXPECT_FALSE(navigator->isVisible());
    // 4000 x 0.2015 = 806: within the 5-pixel tolerance only up to 805.
    fitAt(801.0 / 4000);
    EXPECT_FALSE(navigator->isVisible());
    fitAt(0.5);
    EXPECT_TRUE(navigator->isVisible());
    // The height follows the image, 128 x 3000 / 4000 = 96, and the window adds 5 pixels on each
    // side.
    EXPECT_EQ(navigator->getThumbnail().size(), QSize(128, 96));
    EXPECT_EQ(navigator->size(), QSize(138, 106));
}

TEST_F(NavigatorTest, DraggingTheRectanglePansAndStopsAtTheBorder)
{
    QPoint at = rectCentre();
    QTest::mousePress(navigator, Qt::LeftButton, Qt::NoModifier, at);
    dragTo(navigator, at + QPoint(10, 0));
    // Ten thumbnail pixels are 312.5 image pixels. The tolerance of 1 allows for the view
    // scrolling in whole pixels.
    EXPECT_NEAR(viewCentre().x(), 2000 + 10 * 4000 / 128.0, 1.0);
    EXPECT_NEAR(viewCentre().y(), 1500, 1.0);
    // Far beyond the right and bottom border.
    dragTo(navigator, at + QPoint(130, 100));
    // The rectangle stops with its edge at the border, not its centre: 128 - 12.8 = 115.2, which
    // is 3600 image pixels or half a view from the right.
    EXPECT_NEAR(navigator->getVisibleRect().right(), 128, 0.01);
    EXPECT_NEAR(navigator->getVisibleRect().bottom(), 96, 0.01);
    EXPECT_NEAR(viewCentre().x(), 4000 - 400, 1.0);
    EXPECT_NEAR(viewCentre().y(), 3000 - 300, 1.0);
    QTest::mouseRelease(navigator, Qt::LeftButton, Qt::NoModifier, at + QPoint(130, 100));
}

TEST_F(NavigatorTest, ShortClickBesideTheRectangleCentresTheViewThere)
{
    const QPoint windowAt = navigator->pos();
    const QPoint click(25, 25);
    QTest::mousePress(navigator, Qt::LeftButton, Qt::NoModifier, click);
    clock.advance(200);
    // Up to 2 pixels within 250 ms do not move the window.
    dragTo(navigator, click + QPoint(2, 2));
    EXPECT_EQ(navigator->pos(), windowAt);
    QTest::mouseRelease(navigator, Qt::LeftButton, Qt::NoModifier, click + QPoint(2, 2));
    // The release point counts: 27 less the border of 5 is 22, or 687.5 image pixels. The same
    // factor serves for y because the thumbnail keeps the proportions.
    EXPECT_NEAR(viewCentre().x(), 22 * 4000 / 128.0, 1.0);
    EXPECT_NEAR(viewCentre().y(), 22 * 4000 / 128.0, 1.0);
}

TEST_F(NavigatorTest, LongPressBesideTheRectangleMovesTheWindowInsideTheView)
{
    // Away from the view's edges, so that the first small move is not cut off.
    navigator->move(300, 200);
    const QPointF centre = viewCentre();
    const QPoint press(25, 25);
    QTest::mousePress(navigator, Qt::LeftButton, Qt::NoModifier, press);
    // Past 250 ms even a single pixel moves the window, and the release no longer centres the
    // view.
    clock.advance(300);
    dragTo(navigator, press + QPoint(1, 1));
    EXPECT_EQ(navigator->pos(), QPoint(301, 201));
    // The window is held inside the view.
    dragTo(navigator, press + QPoint(-1000, 1000));
    EXPECT_EQ(navigator->pos(), QPoint(0, 600 - navigator->height()));
    QTest::mouseRelease(navigator, Qt::LeftButton, Qt::NoModifier, press);
    EXPECT_EQ(viewCentre(), centre);
}

TEST_F(NavigatorTest, ResizingByTheCornerStaysWithin128And320)
{
    const QPoint corner(navigator->width() - 1, navigator->height() - 1);
    // The real cursor is moved along with the events. The last drag goes back to the corner while
    // the cursor is far up and left, and the width still shrinks.
    QCursor::setPos(navigator->mapToGlobal(corner));
    QTest::mousePress(navigator, Qt::LeftButton, Qt::NoModifier, corner);
    QCursor::setPos(navigator->mapToGlobal(corner) + QPoint(40, 10));
    dragTo(navigator, corner + QPoint(40, 10));
    EXPECT_EQ(navigator->getNavigatorWidth(), 168);
    // The wider movement, 40 against 10, gives 168; the height is 168 x 3 / 4 = 126, and both grow
    // by the 10 pixels of border.
    EXPECT_EQ(navigator->size(), QSize(178, 136));
    QCursor::setPos(QCursor::pos() + QPoint(500, 0));
    dragTo(navigator, corner + QPoint(540, 10));
    EXPECT_EQ(navigator->getNavigatorWidth(), 320);
    // The larger of the two movements rules: up and left shrinks by the height.
    QCursor::setPos(QCursor::pos() + QPoint(-900, -600));
    dragTo(navigator, corner);
    EXPECT_EQ(navigator->getNavigatorWidth(), 128);
    QTest::mouseRelease(navigator, Qt::LeftButton, Qt::NoModifier, corner);
}

TEST_F(NavigatorTest, PressOnAnotherEdgeDoesNothing)
{
    const QPointF centre = viewCentre();
    const QPoint windowAt = navigator->pos();
    // Points 2 pixels in from the left, top, right and bottom, within the border and away from the
    // corner. The wait and the distance would be enough to move the window from inside.
    for (const QPoint& edge : {QPoint(2, 40), QPoint(40, 2), QPoint(navigator->width() - 2, 40),
                               QPoint(40, navigator->height() - 2)}) {
        QTest::mousePress(navigator, Qt::LeftButton, Qt::NoModifier, edge);
        clock.advance(400);
        dragTo(navigator, edge + QPoint(20, 20));
        QTest::mouseRelease(navigator, Qt::LeftButton, Qt::NoModifier, edge + QPoint(20, 20));
        EXPECT_EQ(navigator->pos(), windowAt);
        EXPECT_EQ(navigator->getNavigatorWidth(), 128);
        EXPECT_EQ(viewCentre(), centre);
    }
}

TEST_F(NavigatorTest, WidthAndPositionGoThroughTheProfile)
{
    navigator->move(100, 50);
    // The navigator writes its state before the profile changes and reads it back afterwards, so
    // values set between the two signals take effect.
    emit RkAppSettings::getInstance()->signalProfileAboutToChange();
    EXPECT_EQ(RkAppSettings::value(QStringLiteral("navigator_w")).toInt(), 128);
    EXPECT_EQ(RkAppSettings::value(QStringLiteral("navigator_pos")).toPoint(), QPoint(100, 50));

    RkAppSettings::setValue(QStringLiteral("navigator_w"), 200);
    RkAppSettings::setValue(QStringLiteral("navigator_pos"), QPoint(20, 30));
    emit RkAppSettings::getInstance()->signalProfileChanged();
    EXPECT_EQ(navigator->getNavigatorWidth(), 200);
    EXPECT_EQ(navigator->pos(), QPoint(20, 30));
    EXPECT_EQ(navigator->getThumbnail().width(), 200);

    navigator->move(40, 60);
    // Deleting the view must save the state too. The pointer is cleared because the fixture still
    // uses it, and navigator may not be used from here on.
    delete view;
    view = nullptr;
    EXPECT_EQ(RkAppSettings::value(QStringLiteral("navigator_pos")).toPoint(), QPoint(40, 60));
    EXPECT_EQ(RkAppSettings::value(QStringLiteral("navigator_w")).toInt(), 200);
}

TEST_F(NavigatorTest, LiveFramesRebuildTheThumbnailOnlyWhileVisible)
{
    // The cache key differs for each newly made pixmap, so it shows a rebuild even if the picture
    // looks the same.
    qint64 key = navigator->getThumbnail().cacheKey();
    RkSignalCenter::getInstance()->emitSignalFrameReadyPlayout(1);
    EXPECT_NE(navigator->getThumbnail().cacheKey(), key);
    fitAt(0.2);
    ASSERT_FALSE(navigator->isVisible());
    // Read again after hiding, since zooming may have changed the thumbnail itself.
    key = navigator->getThumbnail().cacheKey();
    RkSignalCenter::getInstance()->emitSignalFrameReadyPlayout(2);
    RkSignalCenter::getInstance()->emitSignalFrameReadyStop(3);
    EXPECT_EQ(navigator->getThumbnail().cacheKey(), key);
}

} // namespace
} // namespace workspacetest
