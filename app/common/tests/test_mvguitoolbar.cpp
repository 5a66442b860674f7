/*
 * Drives the tool bar of a test main window from outside and checks its scaled width and pictures,
 * folding by the arrow button, the scroll arrows and the help panel. Settings that a test depends
 * on are stored before the window is built, because the new bar starts from them. Synthetic mouse,
 * hover and tooltip events go in; results are read back from the form's widgets, the stored
 * settings, captured status messages and signal spies. Folding and scrolling run as animation
 * objects below the bar, so final sizes are checked after those objects have gone.
 */
#include "fakeclock.h"
#include "mvcommonframe.h"
#include "mvguitoolbar.h"
#include "mvtoolboxshowanimation.h"
#include "qshadowcheckbox.h"
#include "rksignalcenter.h"
#include "shelltestenv.h"
#include "statuscapture.h"
#include "testmainwindow.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QHelpEvent>
#include <QLabel>
#include <QScrollArea>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

#include <memory>

namespace {

// The two literals join without a blank, giving "configured.To"; kDeviceHelp has to repeat that
// exactly.
const char kDeviceTip[] = "Device choice box: Before use of this box the device/camera has to be configured."
                          "To start configuration procedure press into device field now";
// Expected panel text for kDeviceTip: the part before ": " in bold, a line break, then the rest
// without the colon and blank.
const char kDeviceHelp[] = "<b><font face= segoe bold >Device choice box</font></b><br>Before use of this box the "
                           "device/camera has to be configured.To start configuration procedure press into device "
                           "field now";

class ToolBarTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        guitest::freshProfile();
        shelltest::installEnglishTranslation();
    }
    // Kept out of SetUp so that a test can first store settings or drop the profile. Events are
    // processed so that showing and layout have taken effect before sizes are read.
    void makeWindow()
    {
        m_window = std::make_unique<TestMainWindow>();
        m_window->show();
        QApplication::processEvents();
    }
    // Needs makeWindow to have run, as m_window is null until then; form() and the animation
    // helpers depend on it too.
    MvGuiToolBar* bar() const { return m_window->toolBar(); }
    const MvGuiToolBarForm& form() const { return bar()->form(); }
    // An animation counts as running for as long as its object exists as a child of the bar.
    bool animating() const { return !bar()->findChildren<MvToolboxShowAnimation*>().isEmpty(); }
    bool waitUntilStill() const
    {
        return guitest::waitFor([this] { return bar()->findChildren<MvToolboxShowAnimation*>().isEmpty(); });
    }
    // Area of the arrow picture in the button's own coordinates: at the left edge, centred
    // vertically. A button 100 high with an icon 16 high gives a top of (100 - 16) / 2 = 42.
    QRect foldIcon() const
    {
        QToolButton* fold = form().theTBLeft;
        const QSize icon = fold->iconSize();
        return QRect(QPoint(0, (fold->height() - icon.height()) / 2), icon);
    }
    // Delivers the event synchronously, so the help text can be read right after the call, without
    // waiting for the usual tooltip delay.
    static void toolTipOver(QWidget* widget, QPoint position = QPoint(1, 1))
    {
        QHelpEvent help(QEvent::ToolTip, position, widget->mapToGlobal(position));
        QApplication::sendEvent(widget, &help);
    }

    std::unique_ptr<TestMainWindow> m_window;
};

struct WidthCase
{
    int scaling;
    int width;
    const char* suffix;
};

class ToolBarScaleTest : public ToolBarTest, public ::testing::WithParamInterface<WidthCase>
{
};

TEST_P(ToolBarScaleTest, WidthAndPictureSuffix)
{
    // Has to come before makeWindow, since the bar takes its size and pictures from the factor
    // when it is built.
    guitest::setSetting(QStringLiteral("ScalingFactor"), GetParam().scaling);
    makeWindow();
    EXPECT_EQ(bar()->width(), GetParam().width);
    EXPECT_TRUE(form().theTBLeft->styleSheet().contains(
        QStringLiteral("url(:/morvaleresources/arrow-right-normal%1.png)").arg(QLatin1String(GetParam().suffix))));
    EXPECT_TRUE(form().helpcheckBox->styleSheet().contains(
        QStringLiteral("help-on%1.png").arg(QLatin1String(GetParam().suffix))));
}

// The width is 180 times the factor: 125 gives 225 and 110 gives 198. The 110 case shows that the
// width can scale while the pictures stay those without a suffix.
INSTANTIATE_TEST_SUITE_P(Factors, ToolBarScaleTest,
                         ::testing::Values(WidthCase{100, 180, ""}, WidthCase{125, 225, "-125"},
                                           WidthCase{110, 198, ""}));

TEST_F(ToolBarTest, FormTextsAndNames)
{
    makeWindow();
    EXPECT_EQ(bar()->objectName(), QLatin1String("MvGuiToolBarUi"));
    EXPECT_EQ(form().theTBLeft->toolTip(), QLatin1String("Open / Collapse Toolbar (ctrl/cmd+T)"));
    EXPECT_EQ(form().helpcheckBox->text(), QLatin1String("Help"));
    EXPECT_EQ(form().theTBLeft->width(), 16);
    EXPECT_EQ(form().theFRHelpBar->height(), 40);
    // frame_2 belongs to the help display and stays hidden until helpcheckBox is checked.
    EXPECT_TRUE(form().frame_2->isHidden());
}

TEST_F(ToolBarTest, PressOnlyOnTheArrowFolds)
{
    makeWindow();
    QSignalSpy mediaLoaded(RkSignalCenter::getInstance(), &RkSignalCenter::signalMediaLoaded);
    QToolButton* fold = form().theTBLeft;
    // Makes sure that y = 1 misses the icon. With a button at least 5 px taller, the icon starts
    // at y = 2 or lower; otherwise the first click could hit the arrow.
    ASSERT_GT(fold->height(), foldIcon().height() + 4);

    QTest::mouseClick(fold, Qt::LeftButton, Qt::NoModifier, QPoint(fold->width() / 2, 1));
    EXPECT_FALSE(animating());
    EXPECT_EQ(bar()->width(), 180);

    QTest::mouseClick(fold, Qt::LeftButton, Qt::NoModifier, foldIcon().center());
    EXPECT_TRUE(animating());
    ASSERT_TRUE(waitUntilStill());
    // Folded, the bar is as wide as the fold button alone.
    EXPECT_EQ(bar()->width(), fold->width());
    EXPECT_EQ(guitest::setting(QStringLiteral("ShowToolbar")).toBool(), false);
    EXPECT_TRUE(fold->styleSheet().contains(QLatin1String("arrow-left-normal.png")));
    // Folding does not send signalMediaLoaded; unfolding below sends it once.
    EXPECT_EQ(mediaLoaded.count(), 0);

    QTest::mouseClick(fold, Qt::LeftButton, Qt::NoModifier, foldIcon().center());
    ASSERT_TRUE(waitUntilStill());
    EXPECT_EQ(bar()->width(), 180);
    EXPECT_EQ(guitest::setting(QStringLiteral("ShowToolbar")).toBool(), true);
    EXPECT_EQ(mediaLoaded.count(), 1);
    EXPECT_TRUE(fold->styleSheet().contains(QLatin1String("arrow-right-normal.png")));
}

TEST_F(ToolBarTest, NewToolBarStartsAsStored)
{
    guitest::setSetting(QStringLiteral("ShowToolbar"), false);
    makeWindow();
    EXPECT_EQ(bar()->width(), form().theTBLeft->width());
    EXPECT_TRUE(form().theTBLeft->styleSheet().contains(QLatin1String("arrow-left-normal.png")));
}

TEST_F(ToolBarTest, WithoutProfileStartsUnfoldedAndSaysSo)
{
    guitest::dropProfile();
    // The capture has to exist before the window, because the warning is raised while the bar is
    // being initialised.
    StatusCapture capture;
    makeWindow();
    EXPECT_EQ(bar()->width(), 180);
    bool logged = false;
    for (const RkAppStatus& status : StatusCapture::captured()) {
        if (status.getSource() == QLatin1String("MvGuiToolBar::initializeGui")) {
            EXPECT_EQ(status.getMessage(), QLatin1String("No current profile!"));
            EXPECT_EQ(status.getCategory(), RkAppStatus::Warning);
            logged = true;
        }
    }
    EXPECT_TRUE(logged);
    // The window goes first, so the bar built without a profile is no longer alive when a new
    // profile is set up.
    m_window.reset();
    guitest::freshProfile();
}

TEST_F(ToolBarTest, ArrowsOnlyWhilePanelsOverflow)
{
    makeWindow();
    EXPECT_TRUE(form().theTBUp->isHidden());
    EXPECT_TRUE(form().theTBDown->isHidden());
    // At the top the up button has nothing to reveal.
    QMetaObject::invokeMethod(bar(), "scrollDown");
    EXPECT_FALSE(animating());

    // Six panels of 300 px ask for 1800 px of height, enough to make the column overflow. Each is
    // inserted at index 0, above the earlier ones.
    QList<QWidget*> panels;
    for (int i = 0; i < 6; ++i) {
        auto* panel = new QWidget;
        panel->setFixedHeight(300);
        form().theLyTools->insertWidget(0, panel);
        panels << panel;
    }
    ASSERT_TRUE(guitest::waitFor([this] { return !form().theTBUp->isHidden(); }));
    EXPECT_FALSE(form().theTBDown->isHidden());

    QMetaObject::invokeMethod(bar(), "scrollUp"); // the down button reveals the next panel
    EXPECT_TRUE(animating());
    ASSERT_TRUE(waitUntilStill());

    // Folding hides both arrows although the panels still overflow. The resize by 10 px makes the
    // bar lay itself out again, to show that this does not bring them back.
    bar()->slotFold();
    ASSERT_TRUE(waitUntilStill());
    QApplication::processEvents();
    m_window->resize(m_window->width(), m_window->height() + 10);
    QApplication::processEvents();
    EXPECT_TRUE(form().theTBUp->isHidden());
    EXPECT_TRUE(form().theTBDown->isHidden());

    // Unfolded again before the panels are deleted, so that the arrows vanish because the overflow
    // ends and not because the bar is folded.
    bar()->slotFold();
    ASSERT_TRUE(waitUntilStill());
    qDeleteAll(panels);
    ASSERT_TRUE(guitest::waitFor([this] { return form().theTBUp->isHidden(); }));
    EXPECT_TRUE(form().theTBDown->isHidden());
}

TEST_F(ToolBarTest, HoverOverTheArrowShowsTheHoverPicture)
{
    makeWindow();
    QToolButton* fold = form().theTBLeft;
    QHoverEvent enter(QEvent::HoverEnter, foldIcon().center(), QPoint(-1, -1));
    QApplication::sendEvent(fold, &enter);
    // Compared character by character: the hover sheet has no blank after the brace, the normal
    // one below has.
    EXPECT_TRUE(fold->styleSheet().startsWith(QLatin1String("QToolButton {image: url(:/morvaleresources/arrow-right-hover.png);}")));
    QHoverEvent leave(QEvent::HoverLeave, QPoint(-1, -1), foldIcon().center());
    QApplication::sendEvent(fold, &leave);
    EXPECT_TRUE(fold->styleSheet().startsWith(QLatin1String("QToolButton { image: url(:/morvaleresources/arrow-right-normal.png);}")));
}

// Adds a window, a controllable clock and two labels, one with a status tip and one without. The
// labels belong to the central widget, so the fixture does not delete them.
class HelpPanelTest : public ToolBarTest
{
protected:
    void SetUp() override
    {
        ToolBarTest::SetUp();
        makeWindow();
        m_plain = new QLabel(QStringLiteral("plain"), m_window->centralWidget());
        m_tipped = new QLabel(QStringLiteral("tipped"), m_window->centralWidget());
        m_tipped->setStatusTip(QLatin1String(kDeviceTip));
        m_tipped->setToolTip(QStringLiteral("Device")); // takes the event, as such widgets do
    }
    QString help() const { return form().theLBHelp->text(); }

    // As a member it is constructed before SetUp builds the window, so the bar runs on the fake
    // clock from the start.
    FakeClock m_clock;
    QLabel* m_plain = nullptr;
    QLabel* m_tipped = nullptr;
};

TEST_F(HelpPanelTest, StatusTipShowsWithItsTitleInBold)
{
    form().helpcheckBox->setChecked(true);
    EXPECT_FALSE(form().frame_2->isHidden());
    toolTipOver(m_tipped);
    EXPECT_EQ(help(), QLatin1String(kDeviceHelp));
    // With no timed text stored, a widget without a status tip empties the panel.
    toolTipOver(m_plain);
    EXPECT_EQ(help(), QString());
}

TEST_F(HelpPanelTest, TimedTextOutlastsWidgetsWithoutTip)
{
    form().helpcheckBox->setChecked(true);
    m_window->displayHelpText(QLatin1String(kDeviceTip), 10);
    // After 9000 of the 10000 ms the text still holds; 1001 ms more makes 10001, and the next
    // event over a plain widget clears it.
    m_clock.advance(9000);
    toolTipOver(m_plain);
    EXPECT_EQ(help(), QLatin1String(kDeviceHelp));
    m_clock.advance(1001);
    toolTipOver(m_plain);
    EXPECT_EQ(help(), QString());
    // Once expired it is gone for good.
    toolTipOver(m_plain);
    EXPECT_EQ(help(), QString());
}

// A text given for zero seconds covers the stored one, and an empty text for zero seconds brings
// the stored one back. An empty text with seconds also drops the stored one, so the last call has
// nothing to restore.
TEST_F(HelpPanelTest, ZeroSecondTextReplacesWithoutForgetting)
{
    form().helpcheckBox->setChecked(true);
    m_window->displayHelpText(QStringLiteral("Stage: moving"), 65535);
    m_window->displayHelpText(QStringLiteral("Zoom: 100%"), 0);
    EXPECT_EQ(help(), QLatin1String("<b><font face= segoe bold >Zoom</font></b><br>100%"));
    m_window->displayHelpText(QString(), 0);
    EXPECT_EQ(help(), QLatin1String("<b><font face= segoe bold >Stage</font></b><br>moving"));
    // An empty text with seconds clears at once.
    m_window->displayHelpText(QString(), 1);
    EXPECT_EQ(help(), QString());
    m_window->displayHelpText(QString(), 0);
    EXPECT_EQ(help(), QString());
}

// The title ends at the colon, but the body is cut only at a colon followed by a blank. Without
// that blank the whole text becomes the body, so "Zoom" appears twice; without a colon the text
// stays as it is.
TEST_F(HelpPanelTest, ColonWithoutBlankKeepsTheWholeText)
{
    form().helpcheckBox->setChecked(true);
    m_window->displayHelpText(QStringLiteral("Zoom:100%"), 0);
    EXPECT_EQ(help(), QLatin1String("<b><font face= segoe bold >Zoom</font></b><br>Zoom:100%"));
    m_window->displayHelpText(QStringLiteral("No title here"), 0);
    EXPECT_EQ(help(), QLatin1String("No title here"));
}

TEST_F(HelpPanelTest, UncheckedStaysEmptyCheckingShowsTheStoredText)
{
    toolTipOver(m_tipped);
    EXPECT_EQ(help(), QString());
    m_window->displayHelpText(QLatin1String(kDeviceTip), 10);
    EXPECT_EQ(help(), QString());
    // The filler frame and frame_2 take turns: the filler shows while help is off and is hidden
    // while it is on.
    QWidget* filler = bar()->findChild<MvCommonFrame*>();
    ASSERT_NE(filler, nullptr);
    EXPECT_FALSE(filler->isHidden());
    form().helpcheckBox->setChecked(true);
    // The text stored while the box was unchecked appears now, but raw: kDeviceTip, not the
    // version with a bold title.
    EXPECT_EQ(help(), QLatin1String(kDeviceTip));
    EXPECT_TRUE(filler->isHidden());
    form().helpcheckBox->setChecked(false);
    EXPECT_EQ(help(), QString());
    EXPECT_TRUE(form().frame_2->isHidden());
    EXPECT_FALSE(filler->isHidden());
}

TEST_F(HelpPanelTest, GraphicsItemTipUnderThePointer)
{
    form().helpcheckBox->setChecked(true);
    QGraphicsScene scene(0, 0, 200, 200);
    auto* parentItem = scene.addRect(0, 0, 200, 200);
    parentItem->setToolTip(QStringLiteral("Image: the current frame"));
    // The child covers 50 to 70 in both directions and has no tip of its own, so the point (60,
    // 60) hits it and the text has to come from its parent item.
    auto* child = new QGraphicsRectItem(50, 50, 20, 20, parentItem);
    Q_UNUSED(child)
    auto* view = new QGraphicsView(&scene, m_window->centralWidget());
    view->resize(200, 200);
    view->show();
    QApplication::processEvents();
    const QPoint inViewport = view->mapFromScene(QPointF(60, 60));
    // The event goes to the viewport, not the view, because mapFromScene yields viewport
    // coordinates.
    toolTipOver(view->viewport(), inViewport);
    EXPECT_EQ(help(), QLatin1String("<b><font face= segoe bold >Image</font></b><br>the current frame"));
    // Removes the view before the local scene it shows is destroyed.
    delete view;
}

} // namespace
