/*
 * Drives the title bar strip around a main window with synthetic mouse, hover and key events and
 * checks the geometry, cursors, pictures and window state that result. The fixture puts a
 * HostedWindow with three menus into a strip at kStart, and events go straight to the strip, so
 * the window system takes no part in the drags. Closing involves both objects: the strip asks the
 * hosted window, which counts the request and then either refuses it or announces the close on the
 * signal centre. The scaling tests build a strip of their own, because the scaling factor has to
 * be set before construction.
 */
#include "guitestenv.h"
#include "kestrixmainwindowresources.h"
#include "mvguititlebarstrip.h"
#include "rksignalcenter.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QTest>

namespace {

// Initialised before main, hence before a fixture builds a strip that needs the pictures.
const bool theResources = [] {
    initKestrixMainWindowResources();
    return true;
}();

// The main window's part in closing: it may refuse, and when it accepts it announces the close
// on the signal centre as its close routine does.
class HostedWindow : public QMainWindow
{
public:
    bool refuse = false;
    // Counts refused and accepted requests alike, which shows whether the window was asked once,
    // twice or not at all.
    int closeRequests = 0;

protected:
    void closeEvent(QCloseEvent* event) override
    {
        ++closeRequests;
        if (refuse) {
            // An ignored close event makes QWidget::close() return false and leaves the window
            // open.
            event->ignore();
            return;
        }
        // Reached only when the close goes ahead, so listeners hear nothing of a refused one.
        emit RkSignalCenter::getInstance()->signalAppAboutToClose();
        event->accept();
    }
};

// A picture rendered from an icon and one loaded from a file may differ in pixel format though
// they look the same, so both sides are converted before they are compared.
QImage premultiplied(const QImage& image)
{
    return image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

// Takes the bare name, without folder or extension, and knows only the unscaled pictures. An
// unknown name gives a null image.
QImage resourcePicture(const char* name)
{
    return premultiplied(QImage(QStringLiteral(":/morvaleresources/%1.png").arg(QLatin1String(name))));
}

// Renders at the button's own icon size, so the result is what the button would draw.
QImage shownPicture(const QPushButton* button)
{
    return premultiplied(button->icon().pixmap(button->iconSize()).toImage());
}

// By QRect's convention right() is 100 + 600 - 1 = 699.
const QRect kStart(100, 80, 600, 400);

class TitleBarStripTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Comes before the strip is constructed, as the strip's pictures depend on a setting.
        guitest::freshProfile();
        strip = new MvGuiTitleBarStrip(kStart, false);
        // The width of 400 is where the left edge drag is expected to stop.
        strip->setMinimumSize(400, 300);
        window = new HostedWindow;
        QMenuBar* bar = window->menuBar();
        for (const char* title : {"File", "View", "Service"})
            bar->addMenu(QLatin1String(title));
        strip->setMainWindow(window);
        strip->show();
    }
    // The hosted window needs no delete of its own: setMainWindow() places it under the strip's
    // central widget, so it goes with the strip.
    void TearDown() override { delete strip; }

    // Mouse events straight to the strip, with global positions from its geometry.
    void mouse(QEvent::Type type, const QPoint& pos, Qt::MouseButtons buttons = Qt::LeftButton)
    {
        // A move has no button that caused it, only the set of buttons held down, so it carries
        // NoButton here as Qt's own move events do.
        const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent event(type, pos, strip->mapToGlobal(pos), button, buttons, Qt::NoModifier);
        QApplication::sendEvent(strip, &event);
    }
    // Drags from a position in steps of (step, 0), each step relative to the strip where it is then.
    void dragBy(const QPoint& from, int step, int steps)
    {
        // The path is kept in global coordinates because the strip may move or change size under
        // the mouse during the drag, which would shift the meaning of a local position.
        QPoint global = strip->mapToGlobal(from);
        QMouseEvent press(QEvent::MouseButtonPress, from, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(strip, &press);
        for (int i = 0; i < steps; ++i) {
            global += QPoint(step, 0);
            // The local position is worked out anew for each step, after the strip has reacted to
            // the one before. In a title bar drag that follows the mouse it is therefore one step
            // off the starting point each time.
            QMouseEvent move(QEvent::MouseMove, strip->mapFromGlobal(global), global, Qt::NoButton, Qt::LeftButton,
                             Qt::NoModifier);
            QApplication::sendEvent(strip, &move);
        }
        // No button is held any more, which ends this drag before a test starts the next one.
        QMouseEvent release(QEvent::MouseButtonRelease, strip->mapFromGlobal(global), global, Qt::LeftButton,
                            Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(strip, &release);
    }
    void hover(const QPoint& pos)
    {
        // Old and new position are the same, as the cursor is expected to depend on the current
        // point alone.
        QHoverEvent event(QEvent::HoverMove, pos, pos);
        QApplication::sendEvent(strip, &event);
    }
    // The drag and double click tests need a point inside the title bar but outside the edge
    // bands, where a press would resize instead of move.
    QPoint titleBarPoint() const { return QPoint(200, strip->form().theUiTitleBar->height() / 2); }

    MvGuiTitleBarStrip* strip = nullptr;
    HostedWindow* window = nullptr;
};

TEST_F(TitleBarStripTest, EdgeBandsAreSixPixelsLeftAndTopAndFiveRightAndBottom)
{
    const int w = strip->width();
    const int h = strip->height();
    // With a width of 600 the right band is x 595 to 599, so w - 5 hits it and w - 6 = 594 does
    // not; on the left x 0 to 5 hits. Where two bands overlap, the corner region wins.
    const struct {
        int x, y, region;
    } cases[] = {
        {5, 200, MvGuiTitleBarStrip::kLeft},        {6, 200, MvGuiTitleBarStrip::kNoRegion},
        {w - 5, 200, MvGuiTitleBarStrip::kRight},   {w - 6, 200, MvGuiTitleBarStrip::kNoRegion},
        {300, 5, MvGuiTitleBarStrip::kTop},         {300, h - 5, MvGuiTitleBarStrip::kBottom},
        {300, h - 6, MvGuiTitleBarStrip::kNoRegion}, {0, 0, MvGuiTitleBarStrip::kTopLeft},
        {w - 1, 3, MvGuiTitleBarStrip::kTopRight},  {w - 1, h - 1, MvGuiTitleBarStrip::kBottomRight},
        {2, h - 2, MvGuiTitleBarStrip::kBottomLeft},
    };
    for (const auto& c : cases)
        EXPECT_EQ(strip->hitTest(QPoint(c.x, c.y)), c.region) << c.x << "," << c.y;

    hover(QPoint(5, 200));
    EXPECT_EQ(strip->cursor().shape(), Qt::SizeHorCursor);
    hover(QPoint(0, 0));
    EXPECT_EQ(strip->cursor().shape(), Qt::SizeFDiagCursor);
    // Back inside, the arrow has to return, or an edge cursor would stay behind.
    hover(QPoint(300, 200));
    EXPECT_EQ(strip->cursor().shape(), Qt::ArrowCursor);
}

TEST_F(TitleBarStripTest, LeftEdgeDraggedPastTheMinimumStopsWithTheRightEdgeStill)
{
    // Thirty steps of 10 ask for 300 pixels off a width of 600, but the minimum of 400 allows only
    // 200. The right edge is compared because the remaining 100 would push the whole strip along
    // if position and size were not limited together.
    const int right = strip->geometry().right();
    dragBy(QPoint(2, 200), 10, 30);
    EXPECT_EQ(strip->width(), 400);
    EXPECT_EQ(strip->geometry().right(), right);

    // Back outwards, the left edge follows the mouse again from where it stopped.
    dragBy(QPoint(2, 200), -10, 5);
    // The drag starts at the edge where it stopped, so five steps of 10 give 400 + 50 = 450.
    EXPECT_EQ(strip->width(), 450);
    EXPECT_EQ(strip->geometry().right(), right);
}

TEST_F(TitleBarStripTest, TitleBarDragMovesAndBottomRightDragResizes)
{
    dragBy(titleBarPoint(), 7, 3);
    // Three steps of 7 make 21, with the size unchanged.
    EXPECT_EQ(strip->geometry(), kStart.translated(21, 0));
    // The last pixel inside the strip lies in both the right and the bottom band. Moving it only
    // sideways by 2 times 10 widens 600 to 620 and leaves the height at 400.
    dragBy(QPoint(strip->width() - 1, strip->height() - 1), 10, 2);
    EXPECT_EQ(strip->size(), QSize(620, 400));
}

TEST_F(TitleBarStripTest, MaximisedFillsTheScreenAndNeitherMovesNorResizesNorShowsEdgeCursors)
{
    strip->maximizeButtonClicked();
    const QRect area = strip->screen()->availableGeometry();
    ASSERT_TRUE(strip->maximizedState());
    EXPECT_EQ(strip->geometry(), area);
    // The same point is kTopLeft while the strip is not maximised.
    EXPECT_EQ(strip->hitTest(QPoint(0, 0)), MvGuiTitleBarStrip::kNoRegion);

    dragBy(titleBarPoint(), 10, 3);
    dragBy(QPoint(0, 200), 10, 3);
    EXPECT_EQ(strip->geometry(), area);
    hover(QPoint(0, 200));
    EXPECT_EQ(strip->cursor().shape(), Qt::ArrowCursor);

    // Restoring has to bring back kStart exactly, so the drags tried while maximised must not have
    // altered the remembered geometry.
    mouse(QEvent::MouseButtonDblClick, titleBarPoint());
    EXPECT_FALSE(strip->maximizedState());
    EXPECT_EQ(strip->geometry(), kStart);
}

TEST_F(TitleBarStripTest, PresentationModeRestoresOnlyWhatItMaximised)
{
    strip->setWindowMode(MvGuiTitleBarStrip::kPresentationMode);
    EXPECT_TRUE(strip->maximizedState());
    EXPECT_TRUE(strip->form().theUiTitleBar->isHidden());
    EXPECT_TRUE(strip->form().theMaxPB->isHidden());
    // In presentation mode a double click at the title bar's place must not undo the maximising.
    mouse(QEvent::MouseButtonDblClick, titleBarPoint());
    EXPECT_TRUE(strip->maximizedState());
    strip->setWindowMode(MvGuiTitleBarStrip::kNormalMode);
    EXPECT_FALSE(strip->maximizedState());
    EXPECT_EQ(strip->geometry(), kStart);
    EXPECT_FALSE(strip->form().theUiTitleBar->isHidden());

    // Here the strip is maximised before presentation mode begins, so leaving the mode keeps it
    // so. In the first half the mode did the maximising itself and took it back.
    strip->maximizeButtonClicked();
    strip->setWindowMode(MvGuiTitleBarStrip::kPresentationMode);
    strip->setWindowMode(MvGuiTitleBarStrip::kNormalMode);
    EXPECT_TRUE(strip->maximizedState());
}

TEST_F(TitleBarStripTest, CloseAsksTheMainWindowWhichMayRefuse)
{
    EXPECT_EQ(strip->form().actionClose->shortcut(), QKeySequence(QStringLiteral("Ctrl+Q")));
    window->refuse = true;
    strip->activateWindow();
    // A shortcut reaches only an active window, so the key click has to wait for the activation.
    ASSERT_TRUE(QTest::qWaitForWindowActive(strip));
    QTest::keyClick(strip, Qt::Key_Q, Qt::ControlModifier);
    // One request only, although the shortcut belongs to the strip and the refusal comes from the
    // window.
    EXPECT_EQ(window->closeRequests, 1);
    EXPECT_TRUE(strip->isVisible());
    EXPECT_TRUE(window->isVisible());

    window->refuse = false;
    strip->form().theClosePB->click();
    EXPECT_FALSE(strip->isVisible());
    // The count runs on: the refused request and this accepted one.
    EXPECT_EQ(window->closeRequests, 2);
}

TEST_F(TitleBarStripTest, MainWindowsOwnCloseClosesTheStripWithoutAskingAgain)
{
    // The close starts at the hosted window here. The strip has to disappear as well, and a second
    // close event sent back to the window would raise the count to 2.
    EXPECT_TRUE(window->close());
    EXPECT_FALSE(strip->isVisible());
    EXPECT_EQ(window->closeRequests, 1);
}

TEST_F(TitleBarStripTest, ButtonsShowTheirHoverPicturesAndMaximiseTheRestorePictureWhenMaximised)
{
    // Hides the fixture's hover() within this test, because these events go to a button and not to
    // the strip.
    const auto hover = [](QPushButton* button, QEvent::Type type) {
        QHoverEvent event(type, QPoint(1, 1), QPoint(-1, -1));
        QApplication::sendEvent(button, &event);
    };
    QPushButton* close = strip->form().theClosePB;
    QPushButton* maximise = strip->form().theMaxPB;
    QPushButton* minimise = strip->form().theMinPB;
    hover(close, QEvent::HoverEnter);
    EXPECT_EQ(shownPicture(close), resourcePicture("titlebar-close-hover"));
    hover(close, QEvent::HoverLeave);
    EXPECT_EQ(shownPicture(close), resourcePicture("titlebar-close-normal"));
    hover(minimise, QEvent::HoverEnter);
    EXPECT_EQ(shownPicture(minimise), resourcePicture("titlebar-minimize-hover"));
    EXPECT_EQ(shownPicture(maximise), resourcePicture("titlebar-maximize-normal"));
    maximise->click();
    // The maximised state selects the restore pictures, and hovering then chooses between the
    // normal and the hover one of that pair.
    EXPECT_EQ(shownPicture(maximise), resourcePicture("titlebar-maximize-restore-normal"));
    hover(maximise, QEvent::HoverEnter);
    EXPECT_EQ(shownPicture(maximise), resourcePicture("titlebar-maximize-restore-hover"));
}

TEST_F(TitleBarStripTest, MenuBarSitsRightAfterTheLogo)
{
    QLayout* layout = strip->form().theMenuHorizontalLayout;
    // Gives null if another kind of widget stands in this place, and the assertion then stops
    // before bar is used.
    auto* bar = qobject_cast<QMenuBar*>(layout->itemAt(2)->widget());
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->objectName(), QStringLiteral("theMenuBar"));
    EXPECT_EQ(layout->itemAt(1)->widget(), strip->form().theIconLB);
    // A fixed width keeps the menu bar from growing into the rest of the title bar.
    EXPECT_EQ(bar->sizePolicy().horizontalPolicy(), QSizePolicy::Fixed);
    EXPECT_EQ(window->parentWidget(), strip->form().theCentralWidget);
    EXPECT_EQ(strip->form().theTitleLB->text(), QStringLiteral("LUMIDOR KESTRIX"));
}

TEST_F(TitleBarStripTest, ServiceModeIsShownInTheTitleBar)
{
    strip->setWindowTitle(QStringLiteral("LUMIDOR KESTRIX"));
    strip->showServiceMode();
    QLabel* title = strip->form().theTitleLB;
    EXPECT_EQ(title->text(), QStringLiteral("LUMIDOR KESTRIX - Service Mode"));
    EXPECT_TRUE(title->isVisible());
    // A label narrower than its size hint would clip the longer text.
    EXPECT_GE(title->width(), title->sizeHint().width()) << "the sign is cut";
    EXPECT_EQ(strip->windowTitle(), QStringLiteral("LUMIDOR KESTRIX - Service Mode"));
}

TEST_F(TitleBarStripTest, MaximisedStripFollowsItsScreensAreaAndAMoveToAnotherScreen)
{
    QScreen* screen = strip->screen();
    const QRect smaller(0, 0, 700, 500);
    // Emitting the signal by hand leaves the screen's real area as it is. A strip that is not
    // maximised has to ignore it; a maximised one has to take the 700 by 500 rectangle from the
    // signal itself.
    emit screen->availableGeometryChanged(smaller);
    EXPECT_EQ(strip->geometry(), kStart);

    strip->maximizeButtonClicked();
    emit screen->availableGeometryChanged(smaller);
    EXPECT_EQ(strip->geometry(), smaller);

    // The screen is in fact the same one, so the strip must go from the 700 by 500 rectangle back
    // to the real available area.
    QEvent moved(QEvent::ScreenChangeInternal);
    QApplication::sendEvent(strip, &moved);
    EXPECT_EQ(strip->geometry(), screen->availableGeometry());
}

struct ScaleCase {
    int percent;
    const char* suffix;
};

class TitleBarScaleTest : public ::testing::TestWithParam<ScaleCase>
{
};

TEST_P(TitleBarScaleTest, PicturesCarryTheScaleSuffix)
{
    guitest::freshProfile();
    guitest::setSetting(QStringLiteral("ScalingFactor"), GetParam().percent);
    // Needs no main window, as only the strip's own pictures are looked at.
    MvGuiTitleBarStrip strip(QRect(), false);
    const QString suffix = QLatin1String(GetParam().suffix);
    const QImage logo(QStringLiteral(":/morvaleresources/Logo_Veltrona%1.png").arg(suffix));
    ASSERT_FALSE(logo.isNull());
    EXPECT_EQ(premultiplied(strip.form().theIconLB->pixmap(Qt::ReturnByValue).toImage()), premultiplied(logo));
    const QImage close(QStringLiteral(":/morvaleresources/titlebar-close-normal%1.png").arg(suffix));
    const QPushButton* button = strip.form().theClosePB;
    // An icon size equal to the picture's pixel size means it is drawn without rescaling.
    EXPECT_EQ(button->iconSize(), close.size());
    EXPECT_EQ(premultiplied(button->icon().pixmap(button->iconSize()).toImage()), premultiplied(close));
}

INSTANTIATE_TEST_SUITE_P(Factors, TitleBarScaleTest,
                         ::testing::Values(ScaleCase{100, ""}, ScaleCase{150, "-150"}, ScaleCase{200, "-200"}),
                         [](const ::testing::TestParamInfo<ScaleCase>& info) {
                             return "Percent" + std::to_string(info.param.percent);
                         });

} // namespace
