/*
 * Exercises MvToolBase objects that place their buttons and panels in the layouts of a test main
 * window. Covered are activation, expanding and collapsing, the rules in the settings by which one
 * tool blocks or switches off others, scaled pictures, button placement and destruction. Rules and
 * scale factors are stored before the tools concerned are made, then the tools are driven through
 * slots, button clicks and mouse releases sent to the title bar. Tools can be looked up by id in a
 * list shared by all of them, so each test has to destroy its own; the fixture does this before it
 * destroys the window.
 */
#include "mvlookhelpers.h"
#include "mvshowanimation.h"
#include "mvtoolbase.h"
#include "rkappsettings.h"
#include "shelltestenv.h"
#include "testmainwindow.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QSpacerItem>
#include <QTest>
#include <QToolButton>

#include <memory>
#include <string>

namespace {

// Writes one entry below the tools group and the tool's own group. Each beginGroup needs its
// endGroup, or later settings would land in the wrong group. The value may be a string list or a
// single string; the tests use both.
void storeToolList(const QString& toolId, const QString& key, const QVariant& value)
{
    RkAppSettings::beginGroup(MvToolBase::kKeyTools);
    RkAppSettings::beginGroup(toolId);
    RkAppSettings::setValue(key, value);
    RkAppSettings::endGroup();
    RkAppSettings::endGroup();
}

class ToolBaseTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        guitest::freshProfile();
        m_window = std::make_unique<TestMainWindow>();
        m_window->show();
        QApplication::processEvents();
    }
    // Tools are destroyed before the window they were built on. Tests that have already emptied
    // one or both lose nothing, since clearing again has no effect.
    void TearDown() override
    {
        m_tools.clear();
        m_window.reset();
    }

    // The tool belongs to m_tools; the returned pointer is borrowed and dangles once that vector
    // is cleared. All tools made here share the picture name "measure" and differ by id. With a
    // guiHeight of 0 no GUI widget is set, and panel(), titleBar() and body() must not be used.
    MvToolBase* makeTool(const QString& id, bool modeTool = false, bool enabled = true, int guiHeight = 120)
    {
        m_tools.push_back(std::make_unique<MvToolBase>(m_window.get(), QStringLiteral("measure"), id + QStringLiteral(" tool"),
                                                       id, modeTool));
        MvToolBase* tool = m_tools.back().get();
        if (guiHeight > 0) {
            auto* gui = new QWidget;
            // The maximum height decides how tall the expanded body gets: the default leads to the
            // 120 px checked in the tests.
            gui->setMaximumHeight(guiHeight);
            tool->setGuiWidget(gui);
        }
        // Comes after setGuiWidget because exchanging the GUI widget leaves a tool disabled.
        if (enabled)
            tool->setEnabled(true);
        return tool;
    }
    static QFrame* titleBar(MvToolBase* tool) { return panel(tool)->findChild<QFrame*>(QStringLiteral("theExpandFrBar")); }
    static QFrame* body(MvToolBase* tool) { return panel(tool)->findChild<QFrame*>(QStringLiteral("theToolFRWidget")); }
    // Climbs two levels from the GUI widget, past the frame that holds it, so a GUI widget must be
    // set. titleBar() and body() search below this panel by object name.
    static QWidget* panel(MvToolBase* tool) { return tool->getGuiWidget()->parentWidget()->parentWidget(); }
    // The arrow is recognised by its missing object name; the name and reset labels in the same
    // bar both have one. Giving the arrow a name would make this return null.
    static QLabel* arrowLabel(MvToolBase* tool)
    {
        for (QLabel* label : titleBar(tool)->findChildren<QLabel*>()) {
            if (label->objectName().isEmpty())
                return label;
        }
        return nullptr;
    }
    // The release goes to the bar and not to the label, so the bar itself has to work out which
    // label was hit. The target must be a direct child of the bar, as its geometry is used as a
    // position in the bar. The layout is activated first so that this geometry is up to date.
    static void releaseOn(QWidget* bar, QWidget* target)
    {
        QApplication::processEvents();
        bar->layout()->activate();
        QMouseEvent release(QEvent::MouseButtonRelease, target->geometry().center(), Qt::LeftButton, Qt::NoButton,
                            Qt::NoModifier);
        QApplication::sendEvent(bar, &release);
    }
    bool animating(MvToolBase* tool) const { return !tool->findChildren<MvShowAnimation*>().isEmpty(); }
    static bool waitUntilStill(MvToolBase* tool)
    {
        return guitest::waitFor([tool] { return tool->findChildren<MvShowAnimation*>().isEmpty(); });
    }

    std::unique_ptr<TestMainWindow> m_window;
    // Declared after m_window, so it is also destroyed before it if TearDown has not emptied it.
    std::vector<std::unique_ptr<MvToolBase>> m_tools;
};

TEST_F(ToolBaseTest, NewToolIsDisabledUntilEnabled)
{
    MvToolBase* tool = makeTool(QStringLiteral("measure"), false, false);
    EXPECT_FALSE(tool->getToolButton()->isEnabled());
    EXPECT_FALSE(tool->isEnabled());
    // Activation is refused while the tool is disabled. The spy is created later, so its count
    // covers the accepted call alone.
    tool->slotActivate(true);
    EXPECT_FALSE(tool->isActive());

    tool->setEnabled(true);
    EXPECT_TRUE(tool->getToolButton()->isEnabled());
    QSignalSpy activated(tool, &MvToolBase::toolActivated);
    tool->slotActivate(true);
    EXPECT_TRUE(tool->isActive());
    EXPECT_TRUE(tool->getToolButton()->isChecked());
    ASSERT_EQ(activated.count(), 1);
    EXPECT_TRUE(activated.first().first().toBool());
}

TEST_F(ToolBaseTest, FirstActivationExpandsAtOnceLaterOnesAnimate)
{
    // A second active tool is needed to show that the newest one takes index 0 and pushes the
    // other to 1.
    MvToolBase* other = makeTool(QStringLiteral("other"));
    other->slotActivate(true);
    MvToolBase* tool = makeTool(QStringLiteral("measure"));
    QSignalSpy expanded(tool, &MvToolBase::guiExpanded);
    tool->slotActivate(true);
    EXPECT_EQ(tool->getToolIndex(), 0);
    EXPECT_EQ(other->getToolIndex(), 1);
    EXPECT_FALSE(animating(tool));
    // The full height is there straight after the call, without waiting, as no animation is
    // involved.
    EXPECT_EQ(body(tool)->height(), 120);
    EXPECT_TRUE(tool->isExpanded());
    EXPECT_EQ(expanded.count(), 0); // shown with the tool's own signals blocked
    EXPECT_TRUE(arrowLabel(tool)->styleSheet().contains(QLatin1String("arrow-down-normal.png")));

    // The user collapses the panel with the arrow of the title bar.
    releaseOn(titleBar(tool), arrowLabel(tool));
    EXPECT_TRUE(animating(tool));
    EXPECT_TRUE(tool->isExpanded()); // changes only when the animation arrives
    ASSERT_TRUE(waitUntilStill(tool));
    EXPECT_FALSE(tool->isExpanded());
    EXPECT_EQ(body(tool)->maximumHeight(), 0);
    EXPECT_TRUE(body(tool)->isHidden());
    // More than one signal may arrive during the collapse, so the last one is checked for the
    // final state.
    ASSERT_GE(expanded.count(), 1);
    EXPECT_FALSE(expanded.last().first().toBool());

    tool->slotActivate(false);
    // An inactive tool has index -1.
    EXPECT_EQ(tool->getToolIndex(), -1);
    // The user had collapsed the panel, yet activating the tool again expands it, this time
    // through a single animation.
    tool->slotActivate(true);
    const auto animations = tool->findChildren<MvShowAnimation*>();
    ASSERT_EQ(animations.size(), 1);
    EXPECT_EQ(animations.first()->duration(), 250);
    ASSERT_TRUE(waitUntilStill(tool));
    EXPECT_TRUE(tool->isExpanded());
    EXPECT_EQ(body(tool)->height(), 120);
    EXPECT_TRUE(expanded.last().first().toBool());
}

TEST_F(ToolBaseTest, ResetLabelReportsClicksWhileEnabled)
{
    MvToolBase* tool = makeTool(QStringLiteral("measure"));
    tool->slotActivate(true);
    QSignalSpy reset(tool, &MvToolBase::resetButtonClicked);
    QLabel* resetLabel = titleBar(tool)->findChild<QLabel*>(QStringLiteral("theToolLBReset"));
    releaseOn(titleBar(tool), resetLabel);
    EXPECT_EQ(reset.count(), 1);
    tool->setResetVisible(false);
    EXPECT_FALSE(tool->isResetVisible());
    // The same release is sent again, but with the reset button switched off the count stays at 1.
    releaseOn(titleBar(tool), resetLabel);
    EXPECT_EQ(reset.count(), 1);
}

// The blockers of C are counted: A on gives 1, B on gives 2, A off gives 1 and B off gives 0,
// which frees it. B's list also shows that "c" matches C regardless of case and that an id without
// a tool, such as "x", does no harm.
TEST_F(ToolBaseTest, ToolStaysBlockedUntilEveryBlockerIsOff)
{
    storeToolList(QStringLiteral("A"), QStringLiteral("tools_to_disable"), QStringList{QStringLiteral("C")});
    storeToolList(QStringLiteral("B"), QStringLiteral("tools_to_disable"), QStringList{QStringLiteral("x"), QStringLiteral("c")});
    MvToolBase* a = makeTool(QStringLiteral("A"));
    MvToolBase* b = makeTool(QStringLiteral("B"));
    MvToolBase* c = makeTool(QStringLiteral("C"));

    a->slotActivate(true);
    b->slotActivate(true);
    EXPECT_FALSE(c->isEnabled());
    EXPECT_FALSE(c->getToolButton()->isEnabled());
    // Blocking reaches the GUI widget as well as the button.
    EXPECT_FALSE(c->getGuiWidget()->isEnabled());
    a->slotActivate(false);
    EXPECT_FALSE(c->getToolButton()->isEnabled());
    b->slotActivate(false);
    EXPECT_TRUE(c->isEnabled());
    EXPECT_TRUE(c->getToolButton()->isEnabled());
    // A second release never drives the count below zero.
    b->slotActivate(true);
    EXPECT_FALSE(c->isEnabled());
}

// A names itself in both lists, once in lower case. If its own id were not skipped, activating A
// would block it or switch it off again at once. The other entry, C, still takes effect.
TEST_F(ToolBaseTest, OwnIdInTheListsIsIgnored)
{
    storeToolList(QStringLiteral("A"), QStringLiteral("tools_to_disable"), QStringList{QStringLiteral("a"), QStringLiteral("C")});
    storeToolList(QStringLiteral("A"), QStringLiteral("tools_to_off"), QStringList{QStringLiteral("A")});
    MvToolBase* a = makeTool(QStringLiteral("A"));
    MvToolBase* c = makeTool(QStringLiteral("C"));
    a->slotActivate(true);
    EXPECT_TRUE(a->isActive());
    EXPECT_TRUE(a->isEnabled());
    EXPECT_TRUE(a->getToolButton()->isEnabled());
    EXPECT_FALSE(c->isEnabled());
    a->slotActivate(false);
    EXPECT_TRUE(a->isEnabled());
}

// A plain string in the settings counts as a list with one entry. Unlike tools_to_disable,
// tools_to_off deactivates the other tool, so B has to be active before A is switched on.
TEST_F(ToolBaseTest, SingleStringSwitchesOffOneTool)
{
    storeToolList(QStringLiteral("A"), QStringLiteral("tools_to_off"), QStringLiteral("B"));
    MvToolBase* a = makeTool(QStringLiteral("A"));
    MvToolBase* b = makeTool(QStringLiteral("B"));
    b->slotActivate(true);
    a->slotActivate(true);
    EXPECT_FALSE(b->isActive());
    EXPECT_FALSE(b->getToolButton()->isChecked());
    EXPECT_TRUE(a->isActive());
}

TEST_F(ToolBaseTest, EnablingABlockedToolWaitsForTheLastBlocker)
{
    storeToolList(QStringLiteral("A"), QStringLiteral("tools_to_disable"), QStringLiteral("C"));
    MvToolBase* a = makeTool(QStringLiteral("A"));
    MvToolBase* c = makeTool(QStringLiteral("C"), false, false);
    a->slotActivate(true);
    // The request to enable is remembered while A blocks C: the button stays disabled now and
    // comes on by itself once A is switched off.
    c->setEnabled(true);
    EXPECT_FALSE(c->getToolButton()->isEnabled());
    c->slotActivate(true);
    EXPECT_TRUE(c->isActive()); // the block count does not refuse activation
    a->slotActivate(false);
    EXPECT_TRUE(c->getToolButton()->isEnabled());
}

TEST_F(ToolBaseTest, GetToolIsCaseSensitiveTheRulesAreNot)
{
    // "MEASURE" has to match the tool "Measure" here, whereas getTool below finds it by the exact
    // spelling alone.
    storeToolList(QStringLiteral("A"), QStringLiteral("tools_to_disable"), QStringLiteral("MEASURE"));
    MvToolBase* a = makeTool(QStringLiteral("A"));
    MvToolBase* measure = makeTool(QStringLiteral("Measure"));
    EXPECT_EQ(MvToolBase::getTool(QStringLiteral("Measure")), measure);
    EXPECT_EQ(MvToolBase::getTool(QStringLiteral("measure")), nullptr);
    a->slotActivate(true);
    EXPECT_FALSE(measure->isEnabled());
}

TEST_F(ToolBaseTest, ButtonCannotDeactivateWhenBlocked)
{
    MvToolBase* tool = makeTool(QStringLiteral("measure"));
    tool->blockDeactivationByButton(true);
    tool->getToolButton()->click();
    EXPECT_TRUE(tool->isActive());
    // A second click would normally uncheck the button. The tool stays active and the button stays
    // checked, so the two do not drift apart.
    tool->getToolButton()->click();
    EXPECT_TRUE(tool->isActive());
    EXPECT_TRUE(tool->getToolButton()->isChecked());
    tool->slotActivate(false); // the owner still can
    EXPECT_FALSE(tool->isActive());
}

TEST_F(ToolBaseTest, DeactivationBySetEnabled)
{
    MvToolBase* tool = makeTool(QStringLiteral("measure"));
    tool->slotActivate(true);
    tool->setEnabled(false);
    // Disabling alone keeps the tool active. The second argument also deactivates it, even though
    // it is already disabled by then.
    EXPECT_TRUE(tool->isActive());
    EXPECT_FALSE(tool->getToolButton()->isEnabled());
    tool->setEnabled(false, true);
    EXPECT_FALSE(tool->isActive());
}

// One scale factor with the button size and picture suffix expected for it. The factor appears
// twice, as the stored percentage and as the number passed to toolIconFiles.
struct ScaleCase
{
    int scaling;
    QSize button;
    const char* suffix;
    double factor;
};

class ToolScaleTest : public ToolBaseTest, public ::testing::WithParamInterface<ScaleCase>
{
};

TEST_P(ToolScaleTest, ButtonAndPicturesFollowTheFactor)
{
    guitest::setSetting(QStringLiteral("ScalingFactor"), GetParam().scaling);
    // Built directly and not by makeTool, because it needs the picture name "arrow-right". As a
    // local it is destroyed before TearDown removes the window.
    MvToolBase tool(m_window.get(), QStringLiteral("arrow-right"), QStringLiteral("Arrow"), QStringLiteral("arrow"), false);
    EXPECT_EQ(tool.getToolButton()->size(), GetParam().button);
    const QString suffix = QLatin1String(GetParam().suffix);
    // The icon shows the picture of the suffix: the kernel has arrow-right-normal and -hover.
    const QImage expected = QImage(QStringLiteral(":/morvaleresources/arrow-right-normal%1.png").arg(suffix))
                                .convertToFormat(QImage::Format_ARGB32);
    // A missing picture would load as a null image, and comparing it with an equally empty icon
    // could pass without proving anything.
    ASSERT_FALSE(expected.isNull());
    // Both images are converted to the same format, so the comparison depends on the pixels and
    // not on how each was stored.
    const QImage shown = tool.getToolButton()->icon().pixmap(expected.size(), QIcon::Normal, QIcon::Off).toImage()
                             .convertToFormat(QImage::Format_ARGB32);
    EXPECT_EQ(shown, expected);
    EXPECT_EQ(toolIconFiles(GetParam().factor, QStringLiteral("arrow-right"), QStringLiteral("morvaleresources")).first().path,
              QStringLiteral(":/morvaleresources/arrow-right-normal%1.png").arg(suffix));
}

// The base size is 32 x 24. At 124 this gives 39.68 x 29.76, rounded to 40 x 30, while the picture
// stays the one without a suffix; at 150 it is 48 x 36 with "-150".
INSTANTIATE_TEST_SUITE_P(Factors, ToolScaleTest,
                         ::testing::Values(ScaleCase{150, QSize(48, 36), "-150", 1.5},
                                           ScaleCase{124, QSize(40, 30), "", 1.24},
                                           ScaleCase{100, QSize(32, 24), "", 1.0}));

TEST_F(ToolBaseTest, PanelPartsAreScaledAndNamed)
{
    // The window already exists at this point; the tool reads the factor when it is made, so
    // storing it now is early enough.
    guitest::setSetting(QStringLiteral("ScalingFactor"), 150);
    MvToolBase* tool = makeTool(QStringLiteral("measure"));
    EXPECT_EQ(titleBar(tool)->height(), 37);
    EXPECT_EQ(arrowLabel(tool)->size(), QSize(18, 18));
    QLabel* reset = titleBar(tool)->findChild<QLabel*>(QStringLiteral("theToolLBReset"));
    EXPECT_EQ(reset->size(), QSize(20, 18));
    EXPECT_TRUE(reset->styleSheet().contains(QLatin1String("reset-settings-hover-150.png")));
    // Enabling showed the body expanded, arrow down, though the tool is not active yet.
    EXPECT_TRUE(arrowLabel(tool)->styleSheet().contains(QLatin1String("arrow-down-normal-150.png")));
    EXPECT_EQ(arrowLabel(tool)->toolTip(), QLatin1String("Expand / Collapse"));
    EXPECT_EQ(reset->toolTip(), QLatin1String("Reset"));
    EXPECT_EQ(tool->getToolButton()->objectName(), QLatin1String("theToolIconButton"));
    EXPECT_NE(titleBar(tool)->findChild<QLabel*>(QStringLiteral("theToolLBName")), nullptr);
}

// In the tool column's 150 px a name shows whole where it fits beside the buttons; a longer one
// neither widens the panel nor pushes the reset button out of it.
TEST_F(ToolBaseTest, TitleBarKeepsItsButtonsInANarrowPanel)
{
    constexpr int kColumn = 150;
    for (const char* name : {"Exposure", "Multifluorescence and more"}) {
        m_tools.push_back(std::make_unique<MvToolBase>(m_window.get(), QStringLiteral("measure"),
                                                       QLatin1String(name), QStringLiteral("measure"), false));
        MvToolBase* tool = m_tools.back().get();
        tool->setGuiWidget(new QWidget);
        tool->setEnabled(true);
        QWidget* p = panel(tool);
        // The panel's size policy makes its size hint the least width the column gives it.
        EXPECT_LE(p->sizeHint().width(), kColumn) << name;
        // Taken out of the window's column so that no layout overrides the width of exactly 150 px
        // set next.
        p->setParent(nullptr);
        p->resize(kColumn, 60);
        p->show();
        ASSERT_TRUE(guitest::waitFor([&] { return p->isVisible() && p->width() == kColumn; })) << name;
        titleBar(tool)->layout()->activate();
        auto* title = titleBar(tool)->findChild<QLabel*>(QStringLiteral("theToolLBName"));
        auto* reset = titleBar(tool)->findChild<QLabel*>(QStringLiteral("theToolLBReset"));
        // The label's right edge in panel coordinates. The title's right edge is measured the same
        // way and must not pass the reset button's left edge.
        const int resetRight = reset->mapTo(p, QPoint(reset->width(), 0)).x();
        EXPECT_LE(resetRight, kColumn) << name << ": the reset button lies outside the panel";
        EXPECT_LE(title->mapTo(p, QPoint(title->width(), 0)).x(), reset->mapTo(p, QPoint(0, 0)).x()) << name;
        // Compared as std::string, since == on two const char pointers would compare addresses.
        if (name == std::string("Exposure")) {
            EXPECT_GE(title->width(), title->sizeHint().width()) << name << " cut though it fits";
        }
        p->hide();
    }
}

TEST_F(ToolBaseTest, ModeToolsAreSeparatedBySpacers)
{
    MvToolBase* first = makeTool(QStringLiteral("m1"), true);
    MvToolBase* second = makeTool(QStringLiteral("m2"), true);
    QBoxLayout* row = m_window->getModeButtonsLayout();
    // Button, spacer, button: the first mode tool adds no spacer, the second puts one in front of
    // itself.
    ASSERT_EQ(row->count(), 3);
    EXPECT_EQ(row->itemAt(0)->widget(), first->getToolButton());
    ASSERT_NE(row->itemAt(1)->spacerItem(), nullptr);
    EXPECT_EQ(row->itemAt(1)->spacerItem()->sizePolicy().horizontalPolicy(), QSizePolicy::Expanding);
    EXPECT_EQ(row->itemAt(2)->widget(), second->getToolButton());
}

TEST_F(ToolBaseTest, GridButtonsFillRowZeroThenRowOne)
{
    QGridLayout* grid = m_window->getToolButtonsLayout();
    // The width is fixed before any tool is made, so that it already counts when the buttons are
    // placed.
    grid->parentWidget()->setFixedWidth(72); // (72 + 8) / (8 + 32): two columns
    QList<MvToolBase*> tools;
    for (int i = 0; i < 5; ++i)
        tools << makeTool(QStringLiteral("t%1").arg(i));
    // In these points x is the row and y the column. With two columns, tool 3 lands in row 1,
    // column 1, and tool 4 starts row 2.
    const QPoint cells[] = {{0, 0}, {0, 1}, {1, 0}, {1, 1}, {2, 0}};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(grid->itemAtPosition(cells[i].x(), cells[i].y())->widget(), tools[i]->getToolButton()) << i;
    // The column to the right of the last button column holds a spacer.
    ASSERT_NE(grid->itemAtPosition(0, 2), nullptr);
    EXPECT_NE(grid->itemAtPosition(0, 2)->spacerItem(), nullptr);
}

TEST_F(ToolBaseTest, NarrowGridStillTakesTheButtons)
{
    QGridLayout* grid = m_window->getToolButtonsLayout();
    // By the same formula (10 + 8) / 40 gives 0 columns. At least one is used all the same, so the
    // buttons stack in rows 0 and 1.
    grid->parentWidget()->setFixedWidth(10);
    MvToolBase* first = makeTool(QStringLiteral("t1"));
    MvToolBase* second = makeTool(QStringLiteral("t2"));
    EXPECT_EQ(grid->itemAtPosition(0, 0)->widget(), first->getToolButton());
    EXPECT_EQ(grid->itemAtPosition(1, 0)->widget(), second->getToolButton());
}

TEST_F(ToolBaseTest, DestroyedToolLeavesListAndLayouts)
{
    MvToolBase* tool = makeTool(QStringLiteral("gone"));
    tool->slotActivate(true);
    EXPECT_EQ(MvToolBase::getTool(QStringLiteral("gone")), tool);
    // Destroys the tool while it is still active. After this the local pointer dangles and is not
    // used again.
    m_tools.clear();
    EXPECT_EQ(MvToolBase::getTool(QStringLiteral("gone")), nullptr);
    EXPECT_EQ(m_window->getToolsLayout()->count(), 1); // only the column's spacer
    EXPECT_EQ(m_window->getToolButtonsLayout()->count(), 0);
}

TEST_F(ToolBaseTest, ToolOutlivingItsWindowIsSafe)
{
    MvToolBase* tool = makeTool(QStringLiteral("late"));
    tool->slotActivate(true);
    // Reverses the order of TearDown: the window goes first, so the tool's destructor runs when
    // the window and its layouts no longer exist. The tool must still leave the shared list.
    m_window.reset();
    m_tools.clear();
    EXPECT_EQ(MvToolBase::getTool(QStringLiteral("late")), nullptr);
}

TEST_F(ToolBaseTest, ReplacingTheGuiWidgetDisablesTheTool)
{
    MvToolBase* tool = makeTool(QStringLiteral("measure"));
    // A QPointer turns null when its widget is deleted. No events are processed before the check,
    // so the old widget has to be deleted within setGuiWidget itself.
    QPointer<QWidget> old = tool->getGuiWidget();
    auto* replacement = new QWidget;
    tool->setGuiWidget(replacement);
    EXPECT_TRUE(old.isNull());
    EXPECT_EQ(tool->getGuiWidget(), replacement);
    EXPECT_FALSE(tool->isEnabled());
    QSignalSpy expanded(tool, &MvToolBase::guiExpanded);
    tool->removeGuiWidget();
    EXPECT_EQ(tool->getGuiWidget(), nullptr);
    // Removing the GUI widget emits guiExpanded once; the spy is created after the exchange and so
    // counts the removal alone.
    EXPECT_EQ(expanded.count(), 1);
}

} // namespace
