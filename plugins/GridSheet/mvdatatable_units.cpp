// One unit a column: values that the manipulators report in another unit of the same kind are
// shown converted into the unit of the column's topmost value.
#include "mvdatatable.h"

#include "mvguidatatable.h"
#include "mvlengthunits.h"
#include "mvnumberformat.h"

#include <QTableWidget>

#include <algorithm>

QString MvDataTable::columnUnit(int logicalColumn) const
{
    const QTableWidget* table = m_dataWindow->theTable;
    for (int row = 0; row < table->rowCount(); ++row) {
        const QTableWidgetItem* item = table->item(row, logicalColumn);
        if (item && item->data(kOwnValueRole).isValid())
            return item->data(kOwnUnitRole).toString();
    }
    return QString();
}

void MvDataTable::unifyColumnUnits(int onlyRow)
{
    QTableWidget* table = m_dataWindow->theTable;
    if (onlyRow < 0)
        forgetCollected();
    const int first = onlyRow < 0 ? 0 : onlyRow;
    const int end = onlyRow < 0 ? table->rowCount() : std::min(onlyRow + 1, table->rowCount());
    for (int column = 0; column < table->columnCount(); ++column) {
        const QString unit = columnUnit(column);
        for (int row = first; row < end; ++row) {
            QTableWidgetItem* item = table->item(row, column);
            if (!item || !item->data(kOwnValueRole).isValid())
                continue;
            const QString own = item->data(kOwnUnitRole).toString();
            double converted = 0.0;
            if (own != unit && convertLengthUnit(item->data(kOwnValueRole).toDouble(), own, unit, converted)) {
                item->setText(formatNumber(converted) + QLatin1Char(' ') + unit);
                item->setData(kValueRole, converted);
                item->setData(kUnitRole, unit);
            } else {
                // Same unit, or none it converts to: the statistics then show "?".
                item->setText(item->data(kOwnTextRole).toString());
                item->setData(kValueRole, item->data(kOwnValueRole));
                item->setData(kUnitRole, own);
            }
        }
    }
}
