/*
 * Builds the surroundings of one data table test and takes them down again. The three manipulators
 * are made once per program and stay registered with the kernel, so they are reset at both ends of
 * a test, while the window, tool, form and table controller are new each time. Menus and colour
 * popups are answered by hooks that read the fixture's fields, which a test fills in before it
 * triggers them.
 */
#include "gridsheettestenv.h"

#include "gridsheetresources.h"
#include "guitestenv.h"
#include "mvdatatable.h"
#include "mvguidatatable.h"
#include "mvguireporttoolui.h"
#include "mvgridsheetseams.h"
#include "testmainwindow.h"

#include "kestrixshellresources.h"
#include "mvtoolbase.h"
#include "rkgseditor.h"
#include "rkkerneldata.h"
#include "rkkernelobjectdata.h"
#include "rkkernelobjectdatadescr.h"
#include "rkobjectcommands.h"

#include <QCoreApplication>
#include <QMenu>
#include <QTableWidget>
#include <QUndoStack>

namespace gridsheettest {

// The static pointer makes the registration happen on the first call; later calls return the same
// object.
MeasureManipulator* distances()
{
    static MeasureManipulator* made =
        registerMeasureManipulator(kDistanceType, QStringLiteral("Distance"), {QStringLiteral("Length")}, QStringLiteral("mm"));
    return made;
}

MeasureManipulator* angles()
{
    static MeasureManipulator* made = registerMeasureManipulator(kAngleType, QStringLiteral("Angle"), {QStringLiteral("Angle")},
                                                 QStringLiteral("deg(\u00B0)"));
    return made;
}

MeasureManipulator* unlisted()
{
    static MeasureManipulator* made = [] {
        MeasureManipulator* m = registerMeasureManipulator(kUnlistedType, QStringLiteral("Note"), {QStringLiteral("Words")}, QString());
        m->flags = 0x4 | 0x10;
        return m;
    }();
    return made;
}

void DataTableTest::SetUp()
{
    scenetest::SceneTest::SetUp();
    guitest::freshProfile();
    initKestrixShellResources();
    initGridSheetResources();
    for (MeasureManipulator* m : {distances(), angles()}) {
        m->reset();
        m->setUndoStackForTest(stack);
    }
    unlisted()->reset();
    // reset() puts bit 0x200 back, so the flags without it have to be set again afterwards.
    unlisted()->flags = 0x4 | 0x10;
    unlisted()->setUndoStackForTest(stack);
    // Stands in for running the menu: it notes the entries, separators as "-", and hands back the
    // action whose text equals menuAnswer, or null when none does. The texts pile up over several
    // menus until the test clears the list.
    gridsheet::setMenuRunner([this](QMenu* menu, const QPoint&) -> QAction* {
        QAction* answer = nullptr;
        for (QAction* action : menu->actions()) {
            menuTexts << (action->isSeparator() ? QStringLiteral("-") : action->text());
            if (!action->isSeparator() && action->text() == menuAnswer)
                answer = action;
        }
        return answer;
    });
    gridsheet::setColourQuery([this](const QPoint&) {
        ++colourQueries;
        return colourAnswer;
    });
    window = new TestMainWindow;
    tool = new MvToolBase(window, QIcon(), QStringLiteral("Report tool"), QStringLiteral("report"), false);
    panel = new QWidget;
    form = new MvGuiReportToolUi;
    form->setupUi(panel);
    tool->setGuiWidget(panel);
    tool->setEnabled(true, false);
    dataTable = new MvDataTable(window, stack, tool, form);
    // Called by hand because no plug-in loading takes place here; the statistics tabs depend on
    // it.
    dataTable->slotManipulatorsLoadedInKernel();
}

void DataTableTest::TearDown()
{
    guitest::cancelModalActions();
    // Both hooks captured this fixture, so they must be gone before it is.
    gridsheet::setMenuRunner({});
    gridsheet::setColourQuery({});
    tool->slotActivate(false);
    editor->setCurrentObject(nullptr, false);
    // The window is reached through the controller, so it has to be deleted first.
    delete dataTable->dataWindow();
    delete dataTable;
    delete tool;
    delete form;
    delete window;
    for (MeasureManipulator* m : {distances(), angles(), unlisted()})
        m->reset();
    scenetest::SceneTest::TearDown();
}

QString DataTableTest::statistic(const QString& typeName, int row, int column) const
{
    QTableWidget* statistics = dataTable->statisticsTables().value(typeName);
    const QTableWidgetItem* item = statistics ? statistics->item(row, column) : nullptr;
    return item ? item->text() : QStringLiteral("<none>");
}

QStringList DataTableTest::rowNames() const
{
    QStringList names;
    for (int row = 0; row < table()->rowCount(); ++row)
        names << table()->model()->headerData(row, Qt::Vertical).toString();
    return names;
}

QTableWidget* DataTableTest::table() const
{
    return dataTable->dataWindow()->theTable;
}

} // namespace gridsheettest
