/*
 * Checks the measurement table through what it shows: cell texts, headers, statistics tabs, the
 * row menu and the selection. Tests create, change or remove objects through distances(), angles()
 * and unlisted(), then compare the table kept by dataTable with literal texts. Switches such as
 * offset, recalcAll and unitOfObject have to be set before the call they are meant to affect.
 * Object indices count from 0 within a type, while rows count across the listed types in order of
 * creation.
 */
#include "gridsheettestenv.h"
#include "mvdatatable.h"
#include "mvguidatatable.h"

#include "rkgseditor.h"
#include "rkgsobject.h"
#include "rkkerneldata.h"
#include "rkkernelobjectdata.h"
#include "rksignalcenter.h"

#include <gtest/gtest.h>

#include <QHeaderView>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTableWidget>
#include <QUndoStack>

namespace {

using gridsheettest::angles;
using gridsheettest::DataTableTest;
using gridsheettest::distances;
using gridsheettest::unlisted;

const QString kDistance = QStringLiteral("Distance");
const QString kAngle = QStringLiteral("Angle");

class MeasurementTable : public DataTableTest
{
protected:
    // Reads the four statistics of a type from top to bottom: mean, minimum, maximum and standard
    // deviation. For 1 and 3 mm that is 2, 1, 3 and 1; the deviation divides by the number of
    // values, not by one less.
    QStringList statistics(const QString& typeName, int column = 0) const
    {
        QStringList texts;
        for (int row = 0; row < 4; ++row)
            texts << statistic(typeName, row, column);
        return texts;
    }
    QString cell(int row, int column) const
    {
        // item() returns null where no item was set. The marker text keeps such a gap from passing
        // for a blank cell, which reads as an empty string.
        const QTableWidgetItem* item = table()->item(row, column);
        return item ? item->text() : QStringLiteral("<none>");
    }
    QStringList headers() const
    {
        // Headers are read by logical column, so dragging a section leaves this order alone, while
        // columnNames() follows the order on screen.
        QStringList texts;
        for (int column = 0; column < table()->columnCount(); ++column)
            texts << table()->model()->headerData(column, Qt::Horizontal).toString();
        return texts;
    }
};

TEST_F(MeasurementTable, RowsColumnsAndTabsPerType)
{
    distances()->create(QStringLiteral("D1"), 1.0);
    unlisted()->create(QStringLiteral("Note 1"), 5.0);
    angles()->create(QStringLiteral("A1"), 45.0);
    distances()->create(QStringLiteral("D2"), 3.0);

    // Note 1 gets no row because its type is not listed. The others stand in order of creation,
    // not grouped by type.
    EXPECT_EQ(rowNames(), (QStringList{"D1", "A1", "D2"}));
    EXPECT_EQ(dataTable->columnNames(), (QStringList{"Length", "Angle"}));
    EXPECT_EQ(headers(), dataTable->columnNames());
    EXPECT_EQ(cell(0, 0), QStringLiteral("1.000 mm"));
    EXPECT_EQ(cell(0, 1), QString());
    EXPECT_EQ(cell(1, 1), QStringLiteral("45.000 deg(\u00B0)"));
    // Besides its text the cell carries the bare number and the unit in two user roles, so the
    // value can be read without parsing the text.
    EXPECT_EQ(table()->item(1, 1)->data(Qt::UserRole + 1).toDouble(), 45.0);
    EXPECT_EQ(table()->item(1, 1)->data(Qt::UserRole + 2).toString(), QStringLiteral("deg(\u00B0)"));
    // 33 is Qt's ItemIsSelectable (1) plus ItemIsEnabled (32): cells can be selected but not
    // edited, blank ones included. The statistics cell checked below has 32 alone and cannot be
    // selected.
    EXPECT_EQ(int(table()->item(1, 1)->flags()), 33);
    EXPECT_EQ(int(table()->item(0, 1)->flags()), 33);

    EXPECT_EQ(statistics(kDistance), (QStringList{"2.000 mm", "1.000 mm", "3.000 mm", "1.000 mm"}));
    EXPECT_EQ(statistics(kAngle), (QStringList{"45.000 deg(\u00B0)", "45.000 deg(\u00B0)", "45.000 deg(\u00B0)",
                                               "0 deg(\u00B0)"}));
    QTableWidget* angleTab = dataTable->statisticsTables().value(kAngle);
    EXPECT_EQ(angleTab->model()->headerData(3, Qt::Vertical).toString(), QStringLiteral("Std dev."));
    EXPECT_EQ(int(angleTab->item(0, 0)->flags()), 32);
    // D2 was created last and is a distance, so its tab is in front although an angle was added
    // before it.
    EXPECT_EQ(dataTable->dataWindow()->theTabType->currentWidget(), dataTable->statisticsTables().value(kDistance));
}

// Lengths to create in mm and the four texts expected, in the order of statistics(). The name
// becomes part of the test's name, so it must be free of spaces and differ between cases.
struct StatisticsCase {
    const char* name;
    std::vector<double> values;
    QStringList expected;
};

class MeasurementStatistics : public MeasurementTable, public ::testing::WithParamInterface<StatisticsCase> {};

TEST_P(MeasurementStatistics, RoundedAsTheRowsNumbers)
{
    int n = 0;
    for (double value : GetParam().values)
        distances()->create(QStringLiteral("D%1").arg(++n), value);
    EXPECT_EQ(statistics(kDistance), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Values, MeasurementStatistics,
    ::testing::Values(
        StatisticsCase{"OneObject", {2.5}, {"2.500 mm", "2.500 mm", "2.500 mm", "0 mm"}},
        StatisticsCase{"RoundedNotCut", {1.005, 2.009}, {"1.507 mm", "1.005 mm", "2.009 mm", "0.5020 mm"}},
        StatisticsCase{"AllNegative", {-3, -1}, {"-2.0000 mm", "-3.000 mm", "-1.000 mm", "1.000 mm"}},
        StatisticsCase{"AboveFourBillion", {5e9, 6e9},
                       {"5500.000\u2219" "10\u2076 mm", "5000000000.000 mm", "6000000000.000 mm",
                        "500.000\u2219" "10\u2076 mm"}}),
    [](const auto& info) { return std::string(info.param.name); });

// One length reads one way: the smallest and largest value as their rows read, the mean rounded
// as a row's number is, never cut.
TEST_F(MeasurementTable, MinimumAndMaximumReadAsTheirRows)
{
    distances()->create(QStringLiteral("D1"), 2.0006);
    distances()->create(QStringLiteral("D2"), 1.2346);
    ASSERT_EQ(cell(0, 0), QStringLiteral("2.001 mm"));
    ASSERT_EQ(cell(1, 0), QStringLiteral("1.235 mm"));
    const QStringList shown = statistics(kDistance);
    // (2.0006 + 1.2346) / 2 is 1.6176, shown as 1.618; cut, it would read 1.617.
    EXPECT_EQ(shown.value(0), QStringLiteral("1.618 mm"));
    EXPECT_EQ(shown.value(1), cell(1, 0));
    EXPECT_EQ(shown.value(2), cell(0, 0));
}

TEST_F(MeasurementTable, UnitsThatDoNotConvertShowQuestionMarks)
{
    // The key is the object's index within its type, so this gives D2 the unit px. Lengths in px
    // and mm have no common unit, so all four statistics turn into question marks, while D2's row
    // keeps its own unit.
    distances()->unitOfObject.insert(1, QStringLiteral("px"));
    distances()->create(QStringLiteral("D1"), 1.0);
    distances()->create(QStringLiteral("D2"), 2.0);
    EXPECT_EQ(statistics(kDistance), (QStringList{"?", "?", "?", "?"}));
    EXPECT_EQ(cell(1, 0), QStringLiteral("2.000 px"));
}

TEST_F(MeasurementTable, OneColumnShowsOneUnit)
{
    // The topmost row's unit rules the column; the others are shown converted into it.
    distances()->unitOfObject.insert(0, QStringLiteral("cm"));
    const int first = distances()->create(QStringLiteral("D1"), 1.0);
    distances()->create(QStringLiteral("D2"), 30.0);
    distances()->create(QStringLiteral("D3"), 50.0);
    EXPECT_EQ(cell(0, 0), QStringLiteral("1.000 cm"));
    EXPECT_EQ(cell(1, 0), QStringLiteral("3.000 cm"));
    EXPECT_EQ(table()->item(1, 0)->data(Qt::UserRole + 2).toString(), QStringLiteral("cm"));
    // 1 cm, 30 mm and 50 mm count as 1, 3 and 5 cm: the mean is 3 and the deviation is the root of
    // (4 + 0 + 4) / 3, about 1.633. The bare numbers would give a mean of 27.
    EXPECT_EQ(statistics(kDistance), (QStringList{"3.000 cm", "1.000 cm", "5.000 cm", "1.633 cm"}));

    // Without the cm row the column is back in the manipulator's own mm.
    distances()->removeGsObject(distances()->getGsObject(first));
    EXPECT_EQ(cell(0, 0), QStringLiteral("30.000 mm"));
    EXPECT_EQ(statistics(kDistance), (QStringList{"40.000 mm", "30.000 mm", "50.000 mm", "10.000 mm"}));
}

TEST_F(MeasurementTable, ChangeRefreshesOneRowOrTheWholeType)
{
    const int first = distances()->create(QStringLiteral("D1"), 1.0);
    distances()->create(QStringLiteral("D2"), 2.0);
    // The offset is added to results computed from now on, which marks the rows computed again. D1
    // becomes 4 + 10 = 14, while D2 keeps its old 2.
    distances()->offset = 10;
    distances()->change(first, 4.0);
    EXPECT_EQ(cell(0, 0), QStringLiteral("14.000 mm"));
    EXPECT_EQ(cell(1, 0), QStringLiteral("2.000 mm"));

    // Now a change of D1 refreshes the other row of its type too: D2 turns from 2 into 12, and the
    // mean is (15 + 12) / 2 = 13.5.
    distances()->recalcAll = true;
    distances()->change(first, 5.0);
    EXPECT_EQ(cell(0, 0), QStringLiteral("15.000 mm"));
    EXPECT_EQ(cell(1, 0), QStringLiteral("12.000 mm"));
    EXPECT_EQ(statistics(kDistance).first(), QStringLiteral("13.500 mm"));
}

TEST_F(MeasurementTable, ResultsOfTheWrongLengthChangeNothing)
{
    const int index = distances()->create(QStringLiteral("D1"), 1.0);
    // The result list no longer has the expected length, so the table has to keep the old 1 mm and
    // not take over the 7.
    distances()->shortResults = true;
    distances()->change(index, 7.0);
    EXPECT_EQ(cell(0, 0), QStringLiteral("1.000 mm"));
    // An object the table never saw, and one of an unlisted type, change nothing either.
    dataTable->slotObjectChangedInKernel(gridsheettest::kDistanceType, 99, nullptr);
    dataTable->slotObjectBeforeRemoveInKernel(gridsheettest::kUnlistedType, 0);
    EXPECT_EQ(rowNames(), QStringList{"D1"});
}

TEST_F(MeasurementTable, NewMediumRefreshesRowsAndMovedColumnsKeepTheirNames)
{
    distances()->create(QStringLiteral("D1"), 1.0);
    angles()->create(QStringLiteral("A1"), 20.0);
    // Set after the creation, so D1 can read 1 + 2 = 3 mm only if the media signal has the rows
    // computed again.
    distances()->offset = 2;
    RkSignalCenter::getInstance()->emitSignalMediaLoaded();
    EXPECT_EQ(rowNames(), (QStringList{"D1", "A1"}));
    EXPECT_EQ(cell(0, 0), QStringLiteral("3.000 mm"));
    EXPECT_EQ(statistics(kDistance).first(), QStringLiteral("3.000 mm"));

    // Moving a section changes the order on screen, not the logical columns: in cell() Length is
    // still column 0 and Angle column 1.
    table()->horizontalHeader()->moveSection(1, 0);
    EXPECT_EQ(dataTable->columnNames(), (QStringList{"Angle", "Length"}));
    // Values stay under their own names after the move.
    distances()->change(0, 5.0);
    angles()->create(QStringLiteral("A2"), 30.0);
    EXPECT_EQ(cell(0, 0), QStringLiteral("7.000 mm"));
    EXPECT_EQ(cell(2, 1), QStringLiteral("30.000 deg(\u00B0)"));
    EXPECT_EQ(statistics(kAngle).first(), QStringLiteral("25.000 deg(\u00B0)"));
}

TEST_F(MeasurementTable, DeletingRowsSelectsTheNeighbour)
{
    distances()->create(QStringLiteral("D1"), 1.0);
    distances()->create(QStringLiteral("D2"), 2.0);
    const int last = distances()->create(QStringLiteral("D3"), 3.0);
    distances()->removeGsObject(distances()->getGsObject(last));
    EXPECT_EQ(rowNames(), (QStringList{"D1", "D2"}));
    // With the last row gone the row above becomes current, and the editor's current object moves
    // along to D2.
    EXPECT_EQ(table()->currentRow(), 1);
    EXPECT_EQ(editor->getCurrentObject(), distances()->getGsObject(1));
    EXPECT_EQ(statistics(kDistance).first(), QStringLiteral("1.500 mm"));

    // Indices stay with their objects: after 0 is removed, D2 is still reached as 1.
    distances()->removeGsObject(distances()->getGsObject(0));
    distances()->removeGsObject(distances()->getGsObject(1));
    EXPECT_EQ(table()->rowCount(), 0);
    EXPECT_TRUE(table()->selectedItems().isEmpty());
    EXPECT_EQ(statistics(kDistance), (QStringList{"", "", "", ""}));
}

TEST_F(MeasurementTable, EmptyColumnsGoExceptABlankHeader)
{
    distances()->create(QStringLiteral("D1"), 1.0);
    const int angle = angles()->create(QStringLiteral("A1"), 30.0);
    angles()->removeGsObject(angles()->getGsObject(angle));
    EXPECT_EQ(dataTable->columnNames(), QStringList{"Length"});
    EXPECT_EQ(headers(), QStringList{"Length"});

    // A header of a single space is the exception: its column stays after its last value has gone,
    // while the Angle column above was taken away.
    angles()->setValueNamesForTest({QStringLiteral(" ")});
    const int blank = angles()->create(QStringLiteral("A2"), 30.0);
    angles()->removeGsObject(angles()->getGsObject(blank));
    EXPECT_EQ(headers(), (QStringList{"Length", " "}));
}

TEST_F(MeasurementTable, RowMenuRecoloursAndDeletesThroughTheUndoStack)
{
    const int index = distances()->create(QStringLiteral("D1"), 1.0);
    const int before = stack->count();

    // No colour has been set as the answer yet, so the colour is asked for once and nothing
    // reaches the undo stack.
    menuAnswer = QStringLiteral("Set color");
    dataTable->slotContextMenu(QPoint(50, 50), 0);
    EXPECT_EQ(menuTexts, (QStringList{"Set color", "-", "Delete"}));
    EXPECT_EQ(colourQueries, 1);
    EXPECT_EQ(stack->count(), before);

    colourAnswer = QColor(Qt::darkCyan);
    dataTable->slotContextMenu(QPoint(50, 50), 0);
    ASSERT_EQ(stack->count(), before + 1);
    EXPECT_EQ(stack->text(stack->count() - 1), QStringLiteral("Change object"));
    EXPECT_EQ(RkKernelData::getInstance()->getObject(gridsheettest::kDistanceType, index)->getKeyframe(1, 0).getValue(),
              QVariant(QColor(Qt::darkCyan)));

    menuAnswer = QStringLiteral("Delete");
    dataTable->slotContextMenu(QPoint(50, 50), 0);
    EXPECT_EQ(stack->text(stack->count() - 1), QStringLiteral("Remove object"));
    EXPECT_EQ(table()->rowCount(), 0);
    stack->undo();
    EXPECT_EQ(RkKernelData::getInstance()->getObjectsOfType(gridsheettest::kDistanceType).size(), 1);
}

TEST_F(MeasurementTable, RowMenuFollowsTheObjectFlags)
{
    distances()->create(QStringLiteral("D1"), 1.0);
    distances()->flags = 0x200 | 0x10;
    dataTable->slotContextMenu(QPoint(5, 5), 0);
    EXPECT_EQ(menuTexts, (QStringList{"-", "Delete"}));
    // Cleared so that the texts of the first menu cannot hide that an always hidden object gets no
    // menu.
    menuTexts.clear();
    distances()->getGsObject(0)->setAlwaysHidden(true);
    dataTable->slotContextMenu(QPoint(5, 5), 0);
    EXPECT_TRUE(menuTexts.isEmpty());
}

TEST_F(MeasurementTable, SelectionFollowsTheEditorWithoutEcho)
{
    distances()->create(QStringLiteral("D1"), 1.0);
    angles()->create(QStringLiteral("A1"), 10.0);
    // A new object's row is selected, the editor's current object stays.
    EXPECT_EQ(table()->currentRow(), 1);
    EXPECT_EQ(editor->getCurrentObject(), nullptr);

    // The spy starts after the creations and has to see two changes, one from picking a cell and
    // one from setCurrentObject(). An echo between table and editor would show as a further
    // signal.
    QSignalSpy editorChanges(editor, &RkGsEditor::signalCurrentObjectChanged);
    table()->setCurrentCell(0, 0);
    EXPECT_EQ(editor->getCurrentObject(), distances()->getGsObject(0));
    EXPECT_EQ(table()->currentRow(), 0);
    EXPECT_EQ(dataTable->dataWindow()->theTabType->currentWidget(), dataTable->statisticsTables().value(kDistance));

    editor->setCurrentObject(angles()->getGsObject(0), false);
    EXPECT_EQ(table()->currentRow(), 1);
    EXPECT_EQ(editor->getCurrentObject(), angles()->getGsObject(0));
    EXPECT_EQ(dataTable->dataWindow()->theTabType->currentWidget(), dataTable->statisticsTables().value(kAngle));
    EXPECT_EQ(editorChanges.count(), 2);

    editor->setCurrentObject(nullptr, false);
    EXPECT_TRUE(table()->selectedItems().isEmpty());
}

} // namespace

namespace {

// Statistics kept up while many objects of two types arrive, with a unit that converts and one
// that does not, equal those collected again from the whole table.
TEST_F(MeasurementTable, StatisticsOfManyCreationsEqualThoseCollectedAgain)
{
    distances()->unitOfObject.insert(3, QStringLiteral("cm"));
    distances()->unitOfObject.insert(150, QStringLiteral("px"));
    // Compares the statistics updated creation by creation with those after a full rebuild, and
    // returns the texts from before the rebuild for checks against fixed numbers.
    const auto expectSameWhenCollectedAgain = [this] {
        const QStringList kept = statistics(kDistance) + statistics(kAngle, 1);
        dataTable->slotRefreshWholeTable();
        EXPECT_EQ(statistics(kDistance) + statistics(kAngle, 1), kept);
        return kept;
    };
    for (int i = 0; i < 120; ++i) {
        distances()->create(QStringLiteral("D%1").arg(i), 0.5 + i * 1.25);
        if (i % 3 == 0)
            angles()->create(QStringLiteral("A%1").arg(i), 10.0 + i * 0.75);
    }
    const QStringList converted = expectSameWhenCollectedAgain();
    // The lengths 0.5 to 149.25 have the mean 74.875. D3 is 4.25 cm, so it counts as 42.5 mm,
    // which adds 38.25 / 120 and gives 75.194.
    EXPECT_EQ(converted.first(), QStringLiteral("75.194 mm"));
    for (int i = 120; i < 160; ++i)
        distances()->create(QStringLiteral("D%1").arg(i), 0.5 + i * 1.25);
    // D150 arrives in px, so the mean becomes a question mark and stays one for the objects after
    // it and after the rebuild.
    EXPECT_EQ(expectSameWhenCollectedAgain().first(), QStringLiteral("?"));
}

} // namespace
