// The statistics tabs: average, minimum, maximum and standard deviation of each value over the
// rows of one object type.
#include "mvdatatable.h"

#include "mvguidatatable.h"
#include "mvnumberformat.h"

#include "rkappsettings.h"
#include "rkgsmanipulator.h"
#include "rkkerneldata.h"

#include <QHeaderView>
#include <QTabWidget>
#include <QTableWidget>

#include <algorithm>
#include <cmath>
#include <vector>

// Gives each object type of a manipulator whose flags contain 0x200 a tab with a four-row table.
// The table is stored under the type name, the key by which updateStatisticsOf finds it again, so
// a type name has to be unique across manipulators.
void MvDataTable::slotManipulatorsLoadedInKernel()
{
    for (RkGsManipulator* manipulator : RkKernelData::getInstance()->getGsManipulatorList()) {
        if (!manipulator || !(manipulator->getGsObjectFlags(nullptr) & 0x200))
            continue;
        for (const QString& typeName : manipulator->getObjectTypeNames()) {
            auto* table = new QTableWidget(m_dataWindow->theTabType);
            // Dividing by 100.0 keeps the fraction: a setting of 150 gives 1.5, a missing one 1.0.
            const double scale = RkAppSettings::value(QStringLiteral("ScalingFactor"), 100).toInt() / 100.0;
            table->setStyleSheet(darkStyleSheet("QTableWidget", scale, true));
            m_statisticsTables.insert(typeName, table);
            m_dataWindow->theTabType->addTab(table, manipulator->getIconSet(typeName), typeName);
            const QStringList names = manipulator->getValueNames();
            table->setColumnCount(names.size());
            // These labels are also lookup keys. updateStatistics matches them with the header
            // texts of the measurement table, so a label spelled differently there leaves its
            // column empty.
            table->setHorizontalHeaderLabels(names);
            table->horizontalHeader()->setStretchLastSection(false);
            table->setRowCount(4);
            // The row order is fixed by the order in which updateStatistics fills its four texts.
            table->setVerticalHeaderLabels({tr("Average"), tr("Min"), tr("Max"), tr("Std dev.")});
            table->setSelectionMode(QAbstractItemView::SingleSelection);
            table->setCornerButtonEnabled(false);
            // The cells are created up front because updateStatistics writes only into items that
            // exist. Enabled as their only flag makes them neither editable nor selectable.
            for (int row = 0; row < 4; ++row)
                for (int column = 0; column < names.size(); ++column)
                    if (!table->item(row, column)) {
                        auto* item = new QTableWidgetItem;
                        item->setFlags(Qt::ItemIsEnabled);
                        table->setItem(row, column, item);
                    }
        }
    }
}

void MvDataTable::updateStatisticsOf(const QString& typeName)
{
    // A type without a statistics tab is skipped silently.
    if (QTableWidget* statistics = m_statisticsTables.value(typeName, nullptr))
        updateStatistics(statistics, typeName);
}

void MvDataTable::updateStatisticsOfManipulator(RkGsManipulator* manipulator)
{
    for (const QString& typeName : manipulator->getObjectTypeNames())
        updateStatisticsOf(typeName);
}

// Adds the cells of one row to the columns in the given map, keyed by header text. A row that has
// no object, or one of another type, adds nothing, so callers may pass every row unfiltered.
void MvDataTable::collectRow(int row, const QString& typeName, CollectedColumns& into) const
{
    const QTableWidget* values = m_dataWindow->theTable;
    QPair<int, int> entry;
    if (!objectOfRow(row, entry))
        return;
    RkGsManipulator* manipulator = RkKernelData::getInstance()->getGsManipulator(entry.first);
    if (!manipulator || manipulator->getObjectTypeName(entry.second) != typeName)
        return;
    const QHeaderView* header = values->horizontalHeader();
    for (int position = 0; position < header->count(); ++position) {
        // Items and header texts are addressed by logical index, which differs from the position
        // once the user has moved a column.
        const int logical = header->logicalIndex(position);
        const QTableWidgetItem* item = values->item(row, logical);
        if (!item)
            continue;
        Collected& column = into[values->model()->headerData(logical, Qt::Horizontal).toString()];
        // Number and text are pushed together, so the same index in both lists means the same
        // cell. updateStatistics relies on this to show the text of the smallest and largest
        // number.
        column.numbers.push_back(item->data(kValueRole).toDouble());
        column.texts.push_back(item->text());
        const QString unit = item->data(kUnitRole).toString();
        // The first unit found becomes the column's. Cells in mm, mm and px end with "?", which
        // then stays, because a later mm differs from "?" too.
        if (column.unit.isEmpty())
            column.unit = unit;
        else if (unit != column.unit)
            column.unit = QStringLiteral("?");
    }
}

void MvDataTable::updateStatistics(QTableWidget* table, const QString& typeName, int appendedRow)
{
    const QTableWidget* values = m_dataWindow->theTable;
    const auto cached = m_collected.find(typeName);
    // The short path adds just the new row. It applies when the row directly follows those already
    // counted: after 5 rows, the appended row must have index 5. The count is shared by all types,
    // which works because a row of another type would have added nothing to this one's columns.
    if (appendedRow >= 0 && appendedRow == m_collectedRows && cached != m_collected.end()) {
        collectRow(appendedRow, typeName, *cached);
    } else {
        // A removed row may have held the unit its column followed.
        unifyColumnUnits();
        // Fetched only after unifyColumnUnits, which can drop the collected data. Old numbers
        // still present here would be counted twice by the loop.
        CollectedColumns& all = m_collected[typeName];
        for (int row = 0; row < values->rowCount(); ++row)
            collectRow(row, typeName, all);
    }
    m_collectedRows = values->rowCount();
    const CollectedColumns& collected = m_collected[typeName];

    for (int column = 0; column < table->columnCount(); ++column) {
        const auto found = collected.constFind(table->model()->headerData(column, Qt::Horizontal).toString());
        // Four empty texts are the default, so a column without numbers also loses what an earlier
        // update wrote.
        QStringList texts{QString(), QString(), QString(), QString()};
        if (found != collected.constEnd() && !found->numbers.empty()) {
            if (found->unit == QLatin1String("?")) {
                texts = QStringList{found->unit, found->unit, found->unit, found->unit};
            } else {
                // Minimum and maximum start from the first number, so negative and large values
                // show as they are. They read as the rows holding them read; mean and deviation
                // are rounded as the rows' numbers are.
                const std::vector<double>& numbers = found->numbers;
                double sum = 0;
                // Indices are kept instead of values so that the row's own text can be fetched.
                // The strict comparisons let the first of several equal numbers win.
                size_t minimum = 0;
                size_t maximum = 0;
                for (size_t k = 0; k < numbers.size(); ++k) {
                    sum += numbers[k];
                    if (numbers[k] < numbers[minimum])
                        minimum = k;
                    if (numbers[k] > numbers[maximum])
                        maximum = k;
                }
                const double mean = sum / double(numbers.size());
                double squares = 0;
                for (double number : numbers)
                    squares += (number - mean) * (number - mean);
                // Divides by the count, not by the count less one. For 2, 4 and 6 the mean is 4,
                // the squares add up to 8, and the root of 8/3 is about 1.63. A single number
                // gives 0.
                const double deviation = std::sqrt(squares / double(numbers.size()));
                const QString unit = QLatin1Char(' ') + found->unit;
                // A cell without a text of its own counts as 0.
                const auto rowText = [&](size_t k) {
                    const QString text = found->texts.value(int(k));
                    return text.isEmpty() ? formatNumber(numbers[k]) + unit : text;
                };
                texts = QStringList{formatNumber(mean) + unit, rowText(minimum), rowText(maximum),
                                    formatNumber(deviation) + unit};
            }
        }
        for (int row = 0; row < 4; ++row)
            if (QTableWidgetItem* item = table->item(row, column))
                item->setText(texts[row]);
    }
}
