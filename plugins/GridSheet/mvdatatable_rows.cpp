// The measurement table's rows and columns: they follow the kernel's object signals.
#include "mvdatatable.h"

#include "mvguidatatable.h"

#include "rkgsmanipulator.h"
#include "rkgsobject.h"
#include "rkkerneldata.h"
#include "rkkernelobjectdata.h"

#include <QHeaderView>
#include <QTabWidget>
#include <QTableWidget>

#include <algorithm>
#include <functional>

namespace {

// Without the editable flag: cells can be selected, but their contents come from the manipulators
// and not from typing.
constexpr Qt::ItemFlags kCellFlags = Qt::ItemIsSelectable | Qt::ItemIsEnabled;

QTableWidgetItem* fillerItem()
{
    auto* item = new QTableWidgetItem;
    item->setFlags(kCellFlags);
    return item;
}

} // namespace

// Finds the row by comparing the object's name with the row headers; the type is not used. A null
// manipulator or an empty name gives -1, so callers may pass the result of listedManipulator
// unchecked and test only the row.
int MvDataTable::findRow(int, int objectIndex, RkGsManipulator* manipulator) const
{
    if (!manipulator)
        return -1;
    const QString& name = manipulator->getObjectName(objectIndex);
    if (name.isEmpty())
        return -1;
    const QTableWidget* table = m_dataWindow->theTable;
    for (int row = 0; row < table->rowCount(); ++row)
        if (table->model()->headerData(row, Qt::Vertical).toString() == name)
            return row;
    return -1;
}

int MvDataTable::findRowOfGsObject(const RkGsObject* object) const
{
    RkGsManipulator* manipulator = object->getParentManipulator();
    // The type is passed as 0 because findRow ignores it.
    return manipulator ? findRow(0, manipulator->getObjectIdx(object), manipulator) : -1;
}

void MvDataTable::updateRow(int row, RkGsManipulator* manipulator, const RkKernelObjectData* data, bool onlyThisRow)
{
    QStringList units;
    const QList<QVariant> values = manipulator->getCalculatedValues(m_columnNames, data, units);
    // The three lists are matched by position, so a result of another length is dropped whole and
    // the row keeps what it showed.
    if (values.isEmpty() || units.isEmpty() || values.size() != units.size() || values.size() != m_columnNames.size())
        return;
    QTableWidget* table = m_dataWindow->theTable;
    const QHeaderView* header = table->horizontalHeader();
    for (int column = 0; column < values.size(); ++column) {
        // An invalid value, like one without text below, leaves its cell untouched.
        if (!values[column].isValid())
            continue;
        const QString text = manipulator->getCalculatedValueAsString(m_columnNames[column], data);
        if (text.isEmpty())
            continue;
        // The names follow the header's order once the user moved a column: the value goes to
        // the column shown at that place, which carries its name.
        const int logical = header->logicalIndex(column);
        QTableWidgetItem* item = table->item(row, logical);
        if (!item) {
            item = fillerItem();
            table->setItem(row, logical, item);
        }
        // Both sets of data start out equal. Unifying the units may convert the shown value, while
        // the own roles keep what the manipulator gave.
        item->setText(text);
        item->setData(kValueRole, values[column]);
        item->setData(kUnitRole, units[column]);
        item->setData(kOwnTextRole, text);
        item->setData(kOwnValueRole, values[column]);
        item->setData(kOwnUnitRole, units[column]);
    }
    unifyColumnUnits(onlyThisRow ? row : -1);
}

// Objects without data or without a row are passed over; rows are neither added nor removed here.
void MvDataTable::updateRowsOfType(int type, RkGsManipulator* manipulator, bool animatedOnly)
{
    const RkKernelData::ObjectMap& objects = RkKernelData::getInstance()->getObjectsOfType(type);
    for (auto it = objects.constBegin(); it != objects.constEnd(); ++it) {
        if (!it.value() || (animatedOnly && !it.value()->isAnimated()))
            continue;
        const int row = findRow(type, it.key(), manipulator);
        if (row >= 0)
            updateRow(row, manipulator, it.value());
    }
}

void MvDataTable::slotObjectCreatedInKernel(const int aType, const int anIndex, const RkKernelObjectData* aData)
{
    RkGsManipulator* manipulator = listedManipulator(aType);
    if (!manipulator)
        return;
    QTableWidget* table = m_dataWindow->theTable;
    // Inserting and selecting the row below would otherwise reach slotTableCurrentChanged and
    // change the editor's current object. Each way out of the method has to lift the block again.
    table->blockSignals(true);
    for (const QString& name : manipulator->getValueNames())
        if (!name.isEmpty() && !m_columnNames.contains(name))
            m_columnNames.append(name);
    const int oldColumns = table->columnCount();
    // With two columns and two new names the list grows to four: columns 2 and 3 are added at the
    // end, and each row above gets filler cells there. A column order chosen by the user is kept,
    // as the headers are set through logicalIndex.
    if (m_columnNames.size() > oldColumns) {
        // The rows above get fillers in the new columns, which the statistics count.
        forgetCollected();
        table->setColumnCount(m_columnNames.size());
        for (int column = 0; column < m_columnNames.size(); ++column)
            table->setHorizontalHeaderItem(table->horizontalHeader()->logicalIndex(column),
                                           new QTableWidgetItem(m_columnNames[column]));
        for (int row = 0; row < table->rowCount(); ++row)
            for (int column = oldColumns; column < m_columnNames.size(); ++column)
                if (!table->item(row, column))
                    table->setItem(row, column, fillerItem());
    }
    const QString typeName = manipulator->getObjectTypeName(anIndex);
    // An object whose type has no name gets no row, though columns added above remain.
    if (typeName.isEmpty()) {
        table->blockSignals(false);
        return;
    }
    const int row = table->rowCount();
    table->insertRow(row);
    table->horizontalHeader()->setStretchLastSection(false);
    const QString& name = manipulator->getObjectName(anIndex);
    table->setVerticalHeaderItem(row, new QTableWidgetItem(name));
    // The key has to equal the header text just set, because objectOfRow looks the object up by
    // that text.
    m_rows[name] = qMakePair(aType, anIndex);
    // For such manipulators a new object can change the values of the others. Their rows are then
    // updated too, the units are unified over the whole table, and the statistics collect every
    // row again instead of adding just the new one.
    const bool recalculated = manipulator->allObjectsNeedRecalc();
    if (recalculated)
        updateRowsOfType(aType, manipulator, false);
    updateRow(row, manipulator, aData, !recalculated);
    table->selectRow(row);
    table->blockSignals(false);
    if (QTableWidget* statistics = m_statisticsTables.value(typeName, nullptr)) {
        updateStatistics(statistics, typeName, recalculated ? -1 : row);
        m_dataWindow->theTabType->setCurrentWidget(statistics);
    }
}

void MvDataTable::slotObjectChangedInKernel(const int aType, const int anIndex, const RkKernelObjectData* aData)
{
    RkGsManipulator* manipulator = listedManipulator(aType);
    const int row = findRow(aType, anIndex, manipulator);
    // A row that was found also proves that the manipulator is not null.
    if (row < 0)
        return;
    if (manipulator->allObjectsNeedRecalc())
        updateRowsOfType(aType, manipulator, false);
    else
        updateRow(row, manipulator, aData);
    updateStatisticsOf(manipulator->getObjectTypeName(anIndex));
}

void MvDataTable::slotObjectBeforeRemoveInKernel(const int aType, const int anIndex)
{
    RkGsManipulator* manipulator = listedManipulator(aType);
    const int row = findRow(aType, anIndex, manipulator);
    if (row < 0)
        return;
    QTableWidget* table = m_dataWindow->theTable;
    m_rows.remove(table->model()->headerData(row, Qt::Vertical).toString());
    forgetCollected();
    table->blockSignals(true);
    table->removeRow(row);
    table->blockSignals(false);
    updateStatisticsOf(manipulator->getObjectTypeName(anIndex));
    if (table->rowCount() == 0)
        return;
    const int next = qMin(row, table->rowCount() - 1);
    table->selectRow(next);
    slotTableCurrentChanged(next, 0, -1, -1);
}

void MvDataTable::slotObjectRemovedInKernel(const int aType, const int)
{
    RkGsManipulator* manipulator = listedManipulator(aType);
    if (!manipulator)
        return;
    if (manipulator->allObjectsNeedRecalc())
        updateRowsOfType(aType, manipulator, false);
    removeEmptyColumns();
}

void MvDataTable::removeEmptyColumns()
{
    QTableWidget* table = m_dataWindow->theTable;
    QHeaderView* header = table->horizontalHeader();
    const int before = table->columnCount();
    QList<int> empty;
    for (int position = header->count() - 1; position >= 0; --position) {
        const int logical = header->logicalIndex(position);
        const QString text = table->model()->headerData(logical, Qt::Horizontal).toString();
        if (text == QLatin1String(" "))
            continue;
        bool filled = false;
        for (int row = 0; row < table->rowCount() && !filled; ++row) {
            const QTableWidgetItem* item = table->item(row, logical);
            filled = item && !item->text().isEmpty();
        }
        if (!filled)
            empty.append(logical);
    }
    // Highest first, so the logical indexes still to remove keep their meaning.
    std::sort(empty.begin(), empty.end(), std::greater<int>());
    if (!empty.isEmpty())
        forgetCollected();
    for (int logical : empty) {
        m_columnNames.removeOne(table->model()->headerData(logical, Qt::Horizontal).toString());
        table->removeColumn(logical);
    }
    table->setColumnCount(before - empty.size());
}

void MvDataTable::refreshRows(int requiredFlags, bool animatedOnly)
{
    const QMap<int, RkKernelData::ObjectMap>& objects = RkKernelData::getInstance()->getObjects();
    for (auto it = objects.constBegin(); it != objects.constEnd(); ++it) {
        RkGsManipulator* manipulator = listedManipulator(it.key());
        if (!manipulator || (manipulator->getGsObjectFlags(nullptr) & requiredFlags) != requiredFlags)
            continue;
        updateRowsOfType(it.key(), manipulator, animatedOnly);
        updateStatisticsOfManipulator(manipulator);
    }
}

void MvDataTable::slotRefreshWholeTable()
{
    refreshRows(0x200, false);
}

void MvDataTable::slotFrameReadyStopInKernel(qint64)
{
    refreshRows(0x280, true);
}
