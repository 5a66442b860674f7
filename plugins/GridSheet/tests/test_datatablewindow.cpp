/*
 * Checks when the measurement table's window is visible, where it is placed and when it offers a
 * row menu. Visibility follows from two things: the report tool being active, and the user's wish,
 * set by the button and dropped when the window itself is closed. Placement is checked twice, as
 * plain rectangle arithmetic on a fixed screen of 1920 x 1040 and with real windows on the
 * available area. Stored settings and media changes go through the same settings, kernel and
 * signal objects that the program uses.
 */
#include "gridsheettestenv.h"
#include "guitestenv.h"
#include "mvdatatable.h"
#include "mvguidatatable.h"
#include "mvguireporttoolui.h"
#include "testmainwindow.h"

#include "mvtoolbase.h"
#include "rkappsettings.h"
#include "rkkerneldata.h"
#include "rkmediainfo.h"
#include "rksignalcenter.h"

#include <gtest/gtest.h>

#include <QContextMenuEvent>
#include <QHeaderView>
#include <QMenuBar>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <QToolButton>

namespace {

using gridsheettest::DataTableTest;

class DataTableWindow : public DataTableTest
{
protected:
    // The window exists from the start, so this is valid while it is hidden too.
    QWidget* shown() const { return dataTable->dataWindow(); }
    QToolButton* button() const { return form->theDataTableButton; }
    // The signal carries no argument, so the media type must be in the kernel before it is sent.
    static void loadMedium(int type)
    {
        RkMediaInfo info;
        info.setParameter(RkMediaInfo::ParamMediaType, type);
        RkKernelData::getInstance()->setMediaInfo(info);
        RkSignalCenter::getInstance()->emitSignalMediaLoaded();
    }
};

// Activation alone shows nothing, as there is no wish yet. Deactivation hides the window and
// releases the button but keeps the wish, so the next activation brings both back.
TEST_F(DataTableWindow, ButtonAndToolDecideVisibility)
{
    EXPECT_FALSE(shown()->isVisible());
    EXPECT_FALSE(button()->isChecked());
    tool->slotActivate(true);
    EXPECT_FALSE(shown()->isVisible());
    button()->click();
    EXPECT_TRUE(shown()->isVisible());
    EXPECT_TRUE(button()->isChecked());

    tool->slotActivate(false);
    EXPECT_FALSE(shown()->isVisible());
    EXPECT_FALSE(button()->isChecked());
    tool->slotActivate(true);
    EXPECT_TRUE(shown()->isVisible());
    EXPECT_TRUE(button()->isChecked());

    // Closed by the window system: the wish goes with it.
    EXPECT_TRUE(shown()->close());
    EXPECT_FALSE(shown()->isVisible());
    EXPECT_FALSE(button()->isChecked());
    // The same off and on as above, now without effect, shows that closing dropped the wish.
    tool->slotActivate(false);
    tool->slotActivate(true);
    EXPECT_FALSE(shown()->isVisible());
}

// State 1 leaves the window open, which shows that a state change as such is not what hides it.
TEST_F(DataTableWindow, OnlyCameraStateThreeHidesIt)
{
    tool->slotActivate(true);
    button()->click();
    dataTable->slotCameraStateChanged(1);
    EXPECT_TRUE(shown()->isVisible());
    dataTable->slotCameraStateChanged(3);
    EXPECT_FALSE(shown()->isVisible());
    EXPECT_FALSE(button()->isChecked());
}

TEST_F(DataTableWindow, FormTitleFlagsAndStyle)
{
    EXPECT_EQ(shown()->objectName(), QStringLiteral("MvGuiDataTable"));
    EXPECT_EQ(shown()->windowTitle(), QStringLiteral("Measurement data"));
    EXPECT_EQ(shown()->size(), QSize(598, 582));
    const Qt::WindowFlags flags = shown()->windowFlags();
    EXPECT_TRUE(flags & Qt::Window);
    EXPECT_TRUE(flags & Qt::WindowMinimizeButtonHint);
    EXPECT_TRUE(flags & Qt::WindowMaximizeButtonHint);
    EXPECT_FALSE(flags & Qt::WindowCloseButtonHint);
    // The placeholder page went; the statistics tabs of the two listed types came.
    QTabWidget* tabs = dataTable->dataWindow()->theTabType;
    // Two tabs for three registered types: the unlisted one lacks bit 0x200 and gets none.
    ASSERT_EQ(tabs->count(), 2);
    EXPECT_EQ(tabs->tabText(0), QStringLiteral("Distance"));
    EXPECT_EQ(tabs->tabText(1), QStringLiteral("Angle"));
    EXPECT_TRUE(table()->styleSheet().contains(QStringLiteral("font-size: 8pt")));
    EXPECT_TRUE(table()->styleSheet().contains(QStringLiteral("background-color: rgb(69, 69, 69)")));
    EXPECT_EQ(table()->selectionBehavior(), QAbstractItemView::SelectRows);
}

// The base size of 8pt at 150 percent gives 8 * 150 / 100 = 12pt, for the main table and the
// statistics tables alike.
TEST_F(DataTableWindow, ScaledTableFontSize)
{
    guitest::setSetting(QStringLiteral("ScalingFactor"), 150);
    // A second controller, because the fixture's own was built before the setting changed.
    MvDataTable scaled(window, stack, tool, form);
    scaled.slotManipulatorsLoadedInKernel();
    EXPECT_TRUE(scaled.dataWindow()->theTable->styleSheet().contains(QStringLiteral("font-size: 12pt")));
    EXPECT_TRUE(scaled.statisticsTables().value(QStringLiteral("Angle"))->styleSheet().contains(
        QStringLiteral("font-size: 12pt")));
    // Deleted by hand, as in TearDown; the controller itself ends with the scope.
    delete scaled.dataWindow();
}

// A null placed rectangle means that the stored one is rejected.
struct PlaceCase {
    const char* name;
    QRect stored;
    QRect placed;
};

class WindowPlacement : public ::testing::TestWithParam<PlaceCase> {};

TEST_P(WindowPlacement, EdgesMoveInThenTheRectangleMustFit)
{
    EXPECT_EQ(MvToggledWindow::placedGeometry(GetParam().stored, QRect(0, 0, 1920, 1040)), GetParam().placed);
}

// An edge nearer than 10 to the left or top moves to 10 and the size stays: x 5 becomes 10, width
// 300 is kept. Then the whole must fit: 1800 + 300 = 2100 exceeds 1920, so that rectangle is
// rejected, not moved back inside.
INSTANTIATE_TEST_SUITE_P(
    Cases, WindowPlacement,
    ::testing::Values(PlaceCase{"LeftFiveMovesToTen", QRect(5, 50, 300, 200), QRect(10, 50, 300, 200)},
                      PlaceCase{"TopAtEdgeMovesToTen", QRect(100, 0, 300, 200), QRect(100, 10, 300, 200)},
                      PlaceCase{"InsideStays", QRect(200, 100, 598, 582), QRect(200, 100, 598, 582)},
                      PlaceCase{"OverlappingRightEdge", QRect(1800, 100, 300, 200), QRect()},
                      PlaceCase{"OnAnotherScreen", QRect(2000, 100, 300, 200), QRect()},
                      PlaceCase{"NullRectangle", QRect(), QRect()}),
    [](const auto& info) { return std::string(info.param.name); });

struct FirstPlaceCase {
    const char* name;
    QRect available;
    QRect owner;
    QRect placed;
};

// Lets a failure message print the case's name in place of its raw bytes.
std::ostream& operator<<(std::ostream& os, const FirstPlaceCase& c) { return os << c.name; }

class FirstWindowPlacement : public ::testing::TestWithParam<FirstPlaceCase> {};

TEST_P(FirstWindowPlacement, BelowTheMenusInsideTheScreen)
{
    EXPECT_EQ(MvToggledWindow::firstGeometry(QSize(598, 582), GetParam().available, GetParam().owner),
              GetParam().placed);
}

// The window goes 10 right of and below the owner's corner: (0, 25) gives (10, 35). At the right
// edge it is pulled back, 1312 + 598 = 1910, which leaves 10 of the 1920. On the low screen the
// height shrinks to 424, ending at 35 + 424 = 459 of 500. An owner at x 2000 lies off this screen,
// so x falls back to 10.
INSTANTIATE_TEST_SUITE_P(
    Cases, FirstWindowPlacement,
    ::testing::Values(
        FirstPlaceCase{"BelowTheMenuBar", QRect(0, 0, 1920, 1040), QRect(0, 25, 1920, 1015), QRect(10, 35, 598, 582)},
        FirstPlaceCase{"LowScreenCutsTheHeight", QRect(0, 0, 800, 500), QRect(0, 25, 800, 475), QRect(10, 35, 598, 424)},
        FirstPlaceCase{"OwnerAtTheRightEdge", QRect(0, 0, 1920, 1040), QRect(1500, 25, 420, 1015),
                       QRect(1312, 35, 598, 582)},
        FirstPlaceCase{"OwnerOnAnotherScreen", QRect(0, 0, 1920, 1040), QRect(2000, 0, 800, 600),
                       QRect(10, 10, 598, 582)}),
    [](const auto& info) { return std::string(info.param.name); });

// The parameter tells whether a hosting frame holds the main window.
class DataTableWindowPlace : public DataTableWindow, public ::testing::WithParamInterface<bool> {};

// Opened the first time, without a stored place, the window leaves the main window's menus in
// sight, also when a hosting frame holds the main window and took the menus into its title strip.
TEST_P(DataTableWindowPlace, FirstOpeningLeavesTheMenusInSight)
{
    QMenuBar* bar = window->menuBar();
    bar->addMenu(QStringLiteral("File"));
    QWidget host;
    QWidget* top = window;
    if (GetParam()) {
        auto* layout = new QVBoxLayout(&host);
        auto* strip = new QWidget;
        strip->setFixedHeight(40);
        (new QHBoxLayout(strip))->addWidget(bar);
        layout->addWidget(strip);
        // This makes the main window a child of the host, which matters again at the end of the
        // test.
        layout->addWidget(window);
        top = &host;
    }
    top->setGeometry(MvToggledWindow::availableArea());
    top->show();
    // Global positions are reliable only once the window is on screen, so the menu rectangle is
    // taken after this.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(top));
    const QRect menus(bar->mapToGlobal(QPoint(0, 0)), bar->size());
    // With an empty menu rectangle the intersection test below would pass without proving
    // anything.
    ASSERT_GT(menus.height(), 0);
    tool->slotActivate(true);
    button()->click();
    ASSERT_TRUE(shown()->isVisible());
    // The frame geometry includes the title bar, which could cover the menus even when the
    // contents do not.
    EXPECT_FALSE(shown()->frameGeometry().intersects(menus));
    EXPECT_GE(shown()->frameGeometry().top(), menus.bottom());
    EXPECT_TRUE(MvToggledWindow::availableArea().contains(shown()->frameGeometry()));
    if (GetParam()) {
        // Taken out of the host before that leaves scope: a parent deletes its children, and
        // TearDown deletes the main window itself.
        window->setParent(nullptr);
        window->hide();
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, DataTableWindowPlace, ::testing::Bool(),
                         [](const auto& info) { return std::string(info.param ? "Hosted" : "Plain"); });

// The key goes to the table, where the focus would be, and must still reach the window. Escape
// counts as closing: unlike switching the tool off, it drops the wish.
TEST_F(DataTableWindow, EscapeClosesIt)
{
    tool->slotActivate(true);
    button()->click();
    ASSERT_TRUE(shown()->isVisible());
    QTest::keyClick(dataTable->dataWindow()->theTable, Qt::Key_Escape);
    EXPECT_FALSE(shown()->isVisible());
    EXPECT_FALSE(button()->isChecked());
    tool->slotActivate(false);
    tool->slotActivate(true);
    EXPECT_FALSE(shown()->isVisible()) << "the wish went with the window";
}

TEST_F(DataTableWindow, GeometryAndWishSurviveRestart)
{
    const QRect area = MvToggledWindow::availableArea();
    RkAppSettings::beginGroupAbsolute(QStringLiteral("DataTable"));
    RkAppSettings::setValue(QStringLiteral("opened"), true);
    // Left is 5 inside the area, so the restored window is expected at 10, by the same rule as in
    // the placement cases; top at 40 stays.
    RkAppSettings::setValue(QStringLiteral("geometry"), QRect(area.left() + 5, area.top() + 40, 300, 200));
    RkAppSettings::endGroup();
    dataTable->slotRestoreSettings();
    EXPECT_EQ(shown()->geometry(), QRect(area.left() + 10, area.top() + 40, 300, 200));
    // The restored wish alone does not show the window; the tool has to be active as well.
    EXPECT_FALSE(shown()->isVisible());
    tool->slotActivate(true);
    EXPECT_TRUE(shown()->isVisible());

    // A geometry that differs from the stored one, so the comparison below can only succeed if
    // closing the program writes it anew.
    shown()->setGeometry(QRect(area.left() + 30, area.top() + 60, 320, 240));
    RkSignalCenter::getInstance()->emitSignalAppAboutToClose();
    RkAppSettings::beginGroupAbsolute(QStringLiteral("DataTable"));
    EXPECT_TRUE(RkAppSettings::value(QStringLiteral("opened")).toBool());
    EXPECT_EQ(RkAppSettings::value(QStringLiteral("geometry")).toRect(), shown()->geometry());
    RkAppSettings::endGroup();
}

// The stored rectangle starts 50 before the right edge and is 300 wide, so it does not fit. It is
// dropped as a whole, its size included, and the form's 598 x 582 remains.
TEST_F(DataTableWindow, OverlappingGeometryKeepsFormSize)
{
    const QRect area = MvToggledWindow::availableArea();
    RkAppSettings::beginGroupAbsolute(QStringLiteral("DataTable"));
    RkAppSettings::setValue(QStringLiteral("geometry"), QRect(area.right() - 50, area.top() + 40, 300, 200));
    RkAppSettings::endGroup();
    dataTable->slotRestoreSettings();
    EXPECT_EQ(shown()->size(), QSize(598, 582));
}

TEST_F(DataTableWindow, TimeSequenceSwitchesTheToolOff)
{
    tool->slotActivate(true);
    button()->click();
    loadMedium(RkMediaInfo::MediaTimeSequence);
    EXPECT_FALSE(tool->isEnabled());
    EXPECT_FALSE(tool->isActive());
    EXPECT_FALSE(shown()->isVisible());
    // An image enables the tool again but does not activate it, so the window stays hidden
    // although the button had been clicked.
    loadMedium(RkMediaInfo::MediaImage);
    EXPECT_TRUE(tool->isEnabled());
    EXPECT_FALSE(tool->isActive());
    EXPECT_FALSE(shown()->isVisible());
}

TEST_F(DataTableWindow, RightClickOutsideRowsOpensNoMenu)
{
    tool->slotActivate(true);
    button()->click();
    QSignalSpy menus(dataTable->dataWindow(), &MvGuiDataTable::signalContextMenu);
    // Sends the event straight to the window, with the point in the table converted to the
    // window's own coordinates and to global ones.
    const auto rightClickAt = [this](int y) {
        const QPoint global = table()->mapToGlobal(QPoint(20, y));
        QContextMenuEvent event(QContextMenuEvent::Mouse, shown()->mapFromGlobal(global), global);
        QCoreApplication::sendEvent(shown(), &event);
    };
    // Just below the header, where the first row would be, while the table is still empty.
    rightClickAt(table()->horizontalHeader()->height() + 5);
    EXPECT_EQ(menus.count(), 0);

    gridsheettest::distances()->create(QStringLiteral("D1"), 1.0);
    // Near the lower edge of the table, below its single row.
    rightClickAt(table()->height() - 5);
    EXPECT_EQ(menus.count(), 0);
    // Row positions count from below the header, so its height is added; 3 more lands inside row
    // 0.
    rightClickAt(table()->horizontalHeader()->height() + table()->rowViewportPosition(0) + 3);
    ASSERT_EQ(menus.count(), 1);
    // The signal's second argument is the row that was hit.
    EXPECT_EQ(menus.first().at(1).toInt(), 0);
}

} // namespace
