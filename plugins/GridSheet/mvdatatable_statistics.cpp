// The statistics tabs: average, minimum, maximum and standard deviation of each value over the
// rows of one object type.
#include "mvdatatable.h"

#include "mvguidatatable.h"

#include "rkappsettings.h"
#include "rkgsmanipulator.h"
#include "rkkerneldata.h"

#include <QHeaderView>
#include <QTabWidget>
#include <QTableWidget>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Six decimals cut after the second, without a second rounding.
QString twoDecimals(double value)
{
    QString text = QString::number(value, 'f', 6);
    const int point = text.indexOf(QLatin1Char('.'));
    if (point >= 0)
        text.truncate(point + 3);
    return text;
}

} // namespace

void MvDataTable::slotManipulatorsLoadedInKernel()
{
    for (RkGsManipulator* manipulator : RkKernelData::getInstance()->getGsManipulatorList()) {
        if (!manipulator || !(manipulator->getGsObjectFlags(nullptr) & 0x200))
            continue;
        for (const QString& typeName : manipulator->getObjectTypeNames()) {
            auto* table = new QTableWidget(m_dataWindow->theTabType);
            const double scale = RkAppSettings::value(QStringLiteral("ScalingFactor"), 100).toInt() / 100.0;
            table->setStyleSheet(darkStyleSheet("QTableWidget", scale, true));
            m_statisticsTables.insert(typeName, table);
            m_dataWindow->theTabType->addTab(table, manipulator->getIconSet(typeName), typeName);
            const QStringList names = manipulator->getValueNames();
            table->setColumnCount(names.size());
            table->setHorizontalHeaderLabels(names);
            table->horizontalHeader()->setStretchLastSection(false);
            table->setRowCount(4);
            table->setVerticalHeaderLabels({tr("Average"), tr("Min"), tr("Max"), tr("Std dev.")});
            table->setSelectionMode(QAbstractItemView::SingleSelection);
            table->setCornerButtonEnabled(false);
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
    if (QTableWidget* statistics = m_statisticsTables.value(typeName, nullptr))
        updateStatistics(statistics, typeName);
}

void MvDataTable::updateStatisticsOfManipulator(RkGsManipulator* manipulator)
{
    for (const QString& typeName : manipulator->getObjectTypeNames())
        updateStatisticsOf(typeName);
}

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
        const int logical = header->logicalIndex(position);
        const QTableWidgetItem* item = values->item(row, logical);
        if (!item)
            continue;
        Collected& column = into[values->model()->headerData(logical, Qt::Horizontal).toString()];
        column.numbers.push_back(item->data(kValueRole).toDouble());
        const QString unit = item->data(kUnitRole).toString();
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
    if (appendedRow >= 0 && appendedRow == m_collectedRows && cached != m_collected.end()) {
        collectRow(appendedRow, typeName, *cached);
    } else {
        // A removed row may have held the unit its column followed.
        unifyColumnUnits();
        CollectedColumns& all = m_collected[typeName];
        for (int row = 0; row < values->rowCount(); ++row)
            collectRow(row, typeName, all);
    }
    m_collectedRows = values->rowCount();
    const CollectedColumns& collected = m_collected[typeName];

    for (int column = 0; column < table->columnCount(); ++column) {
        const auto found = collected.constFind(table->model()->headerData(column, Qt::Horizontal).toString());
        QStringList texts{QString(), QString(), QString(), QString()};
        if (found != collected.constEnd() && !found->numbers.empty()) {
            if (found->unit == QLatin1String("?")) {
                texts = QStringList{found->unit, found->unit, found->unit, found->unit};
            } else {
                // Minimum and maximum start from the first number, so negative and large values
                // show as they are.
                const std::vector<double>& numbers = found->numbers;
                double sum = 0;
                double minimum = numbers.front();
                double maximum = numbers.front();
                for (double number : numbers) {
                    sum += number;
                    minimum = std::min(minimum, number);
                    maximum = std::max(maximum, number);
                }
                const double mean = sum / double(numbers.size());
                double squares = 0;
                for (double number : numbers)
                    squares += (number - mean) * (number - mean);
                const double deviation = std::sqrt(squares / double(numbers.size()));
                const QString unit = QLatin1Char(' ') + found->unit;
                texts = QStringList{twoDecimals(mean) + unit, twoDecimals(minimum) + unit, twoDecimals(maximum) + unit,
                                    twoDecimals(deviation) + unit};
            }
        }
        for (int row = 0; row < 4; ++row)
            if (QTableWidgetItem* item = table->item(row, column))
                item->setText(texts[row]);
    }
}
