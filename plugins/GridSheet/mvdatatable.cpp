// The data table window's controller: construction, wiring, showing and hiding, the tool's
// enabling by media type, and the table's selection and context menu.
#include "mvdatatable.h"

#include "mvgridsheetseams.h"
#include "mvguidatatable.h"
#include "mvguireporttoolui.h"

#include "mvdevicesetmanager.h"
#include "mvlookhelpers.h"
#include "mvtoolbase.h"
#include "rkappsettings.h"
#include "rkgseditor.h"
#include "rkgsmanipulator.h"
#include "rkkernelobjectdata.h"
#include "rkgsobject.h"
#include "rkkerneldata.h"
#include "rkmediainfo.h"
#include "rksignalcenter.h"

#include <QHeaderView>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>

#include <memory>

// Builds the window first, then connects the kernel, the devices and the scene editor to the slots
// that keep the table up to date. The parent doubles as the window's parent widget when it is one;
// otherwise the cast gives null and the window has no parent.
MvDataTable::MvDataTable(QObject* parent, QUndoStack*, MvToolBase* tool, MvGuiReportToolUi* panel)
    : MvToggledWindow(parent, tool, panel->theDataTableButton, QStringLiteral("DataTable")), m_panel(panel)
{
    connect(tool, &MvToolBase::toolActivated, this, &MvDataTable::slotToolActivated);
    connect(panel->theDataTableButton, &QToolButton::clicked, this, &MvDataTable::slotDataTableButtonClicked);

    m_dataWindow = new MvGuiDataTable(qobject_cast<QWidget*>(parent));
    attachWindow(m_dataWindow);
    connect(m_dataWindow, &MvGuiDataTable::signalContextMenu, this, &MvDataTable::slotContextMenu);

    QTableWidget* table = m_dataWindow->theTable;
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    // One whole row at a time, as a row stands for one object and the editor has one current
    // object.
    table->setSelectionBehavior(QAbstractItemView::SelectRows);

    // The setting is a percentage: 150 gives a scale of 1.5, and without a setting 100 gives 1.0.
    const double scale = RkAppSettings::value(QStringLiteral("ScalingFactor"), 100).toInt() / 100.0;
    m_dataWindow->setStyleSheet(buildScaledStyleSheet(scale));
    table->setStyleSheet(darkStyleSheet("QTableWidget", scale, true));
    m_dataWindow->setWindowTitle(tr("Measurement data"));
    // Takes the page that comes with the form out of the tab widget, so that only statistics tabs
    // are left. removeTab does not delete the page.
    if (QWidget* placeholder = m_dataWindow->theTabType->currentWidget())
        m_dataWindow->theTabType->removeTab(m_dataWindow->theTabType->indexOf(placeholder));

    RkSignalCenter* centre = RkSignalCenter::getInstance();
    MvDeviceSetManager* devices = MvDeviceSetManager::getInstance();
    connect(devices, &MvDeviceSetManager::signalDeviceSetModified, this, &MvDataTable::slotRefreshWholeTable);
    connect(centre, &RkSignalCenter::signalMediaLoaded, this, &MvDataTable::slotRefreshWholeTable);
    connect(centre, &RkSignalCenter::signalObjectCreated, this, &MvDataTable::slotObjectCreatedInKernel);
    connect(centre, &RkSignalCenter::signalObjectBeforeRemove, this, &MvDataTable::slotObjectBeforeRemoveInKernel);
    connect(centre, &RkSignalCenter::signalObjectRemoved, this, &MvDataTable::slotObjectRemovedInKernel);
    connect(centre, &RkSignalCenter::signalObjectChanged, this, &MvDataTable::slotObjectChangedInKernel);
    connect(centre, &RkSignalCenter::signalPluginsLoaded, this, &MvDataTable::slotManipulatorsLoadedInKernel);
    connect(centre, &RkSignalCenter::signalFrameReadyStop, this, &MvDataTable::slotFrameReadyStopInKernel);
    connect(table, &QTableWidget::currentCellChanged, this, &MvDataTable::slotTableCurrentChanged);
    connect(m_dataWindow->theTbExport, &QPushButton::clicked, this, &MvDataTable::slotExportData);
    connect(table->horizontalHeader(), &QHeaderView::sectionMoved, this, &MvDataTable::slotColumnMoved);
    connect(RkGsEditor::getInstance(), &RkGsEditor::signalCurrentObjectChanged, this,
            &MvDataTable::slotCurrentObjectInEditor);
    connect(devices, &MvDeviceSetManager::signalCameraStatePermanentlyChanged, this,
            &MvDataTable::slotCameraStateChanged);
    // The same signal is already connected to slotRefreshWholeTable above. Slots run in the order
    // of their connection, so the rows are refreshed before the tool is switched on or off.
    connect(centre, &RkSignalCenter::signalMediaLoaded, this, &MvDataTable::slotMediaLoaded);
    connect(centre, &RkSignalCenter::signalAppAboutToClose, this, &MvDataTable::slotStoreSettings);

    // Comes last, so that whatever restoring sets off finds the window attached and the slots
    // connected.
    slotRestoreSettings();
}

void MvDataTable::slotDataTableButtonClicked()
{
    toggleFromButton();
}

void MvDataTable::slotCameraStateChanged(int aState)
{
    if (aState == 3)
        hideKeepingWish();
}

void MvDataTable::slotMediaLoaded()
{
    const int type = RkKernelData::getInstance()->getMediaInfo().getParameter(RkMediaInfo::ParamMediaType).toInt();
    // For these two media types the tool is deactivated before it is disabled, so it does not stay
    // active while unavailable. Other types make it available again but do not activate it.
    if (type == 33 || type == 100) {
        m_tool->slotActivate(false);
        m_tool->setEnabled(false, true);
    } else {
        m_tool->setEnabled(true, false);
    }
}

RkGsManipulator* MvDataTable::listedManipulator(int type)
{
    RkGsManipulator* manipulator = RkKernelData::getInstance()->getGsManipulator(type);
    // The flags are asked for without an object, so the answer holds for the whole type. Callers
    // get null both for an unknown type and for one that is not listed.
    return manipulator && (manipulator->getGsObjectFlags(nullptr) & 0x200) ? manipulator : nullptr;
}

// Goes from the row to its header text and from there to the entry in m_rows, so rows may shift
// without the map being touched. This needs the header text and the key to be the same object
// name. A row out of range, such as -1, has no header item and gives false.
bool MvDataTable::objectOfRow(int row, QPair<int, int>& object) const
{
    const QTableWidgetItem* header = m_dataWindow->theTable->verticalHeaderItem(row);
    if (!header)
        return false;
    const auto found = m_rows.constFind(header->text());
    if (found == m_rows.constEnd())
        return false;
    object = found.value();
    return true;
}

void MvDataTable::showTabOf(const QString& typeName)
{
    if (QTableWidget* statistics = m_statisticsTables.value(typeName, nullptr))
        m_dataWindow->theTabType->setCurrentWidget(statistics);
}

// Carries a selection in the table over to the scene editor; slotCurrentObjectInEditor is the
// opposite direction. The row is -1 when the table has no current cell.
void MvDataTable::slotTableCurrentChanged(int currentRow, int currentColumn, int, int)
{
    QPair<int, int> entry;
    if (currentRow < 0 || currentColumn < 0 || !objectOfRow(currentRow, entry))
        return;
    RkGsManipulator* manipulator = RkKernelData::getInstance()->getGsManipulator(entry.first);
    RkGsObject* object = manipulator ? manipulator->getGsObject(entry.second) : nullptr;
    if (!object)
        return;
    RkGsEditor* editor = RkGsEditor::getInstance();
    // Setting the current object can make the editor report it back to slotCurrentObjectInEditor,
    // which would select the row again. The flag makes that slot return at once, and has to stay
    // set until the editor is done.
    m_selectingObject = true;
    if (RkGsObject* current = editor->getCurrentObject())
        current->setActive(false);
    editor->setCurrentObject(object, false);
    object->setActive(true);
    editor->update();
    m_selectingObject = false;
    showTabOf(manipulator->getObjectTypeName(manipulator->getObjectIdx(object)));
}

void MvDataTable::slotCurrentObjectInEditor(const RkGsObject* anObject)
{
    if (m_selectingObject)
        return;
    QTableWidget* table = m_dataWindow->theTable;
    const int row = anObject ? findRowOfGsObject(anObject) : -1;
    // Covers both no current object and an object without a row. Past this point the object and
    // its manipulator are known to exist, since findRowOfGsObject gives -1 without a manipulator.
    if (row < 0) {
        table->clearSelection();
        return;
    }
    {
        // Without the blocker, selecting the row would emit currentCellChanged and send the object
        // back to the editor through slotTableCurrentChanged.
        const QSignalBlocker blocker(table);
        table->selectRow(row);
        table->setCurrentCell(row, 0);
    }
    RkGsManipulator* manipulator = anObject->getParentManipulator();
    showTabOf(manipulator->getObjectTypeName(manipulator->getObjectIdx(anObject)));
}

void MvDataTable::slotContextMenu(const QPoint& aGlobalPos, const int aRow)
{
    QPair<int, int> entry;
    if (!objectOfRow(aRow, entry))
        return;
    RkGsManipulator* manipulator = RkKernelData::getInstance()->getGsManipulator(entry.first);
    RkGsObject* object = manipulator ? manipulator->getGsObject(entry.second) : nullptr;
    if (!object || object->isAlwaysHidden())
        return;
    // The object's own flags decide on the entries: 0x4 offers the colour and 0x10 the deletion.
    // Flags of 0x14 give both, with a separator between them.
    const int flags = manipulator->getGsObjectFlags(object);
    const auto menu = std::make_unique<QMenu>();
    QAction* setColour = nullptr;
    QAction* remove = nullptr;
    if (flags & 0x4) {
        setColour = menu->addAction(tr("Set color"));
        setColour->setData(0);
    }
    if (flags & 0x10) {
        menu->addSeparator();
        remove = menu->addAction(tr("Delete"));
        remove->setData(3);
    }
    QAction* chosen = gridsheet::runMenu(menu.get(), aGlobalPos);
    // Needed before the comparisons below: an entry that was not offered is a null pointer, and a
    // dismissed menu would otherwise match it.
    if (!chosen)
        return;
    if (chosen == setColour) {
        const QColor colour = gridsheet::queryColour(aGlobalPos);
        // The popup may outlive the object (removed meanwhile): look it up again.
        RkGsObject* still = manipulator->getGsObject(entry.second);
        // An invalid colour means the query was closed without a choice, and the object then keeps
        // its colour.
        if (colour.isValid() && still == object)
            manipulator->setGsObjectParamValue(object, 1, colour);
    } else if (chosen == remove) {
        manipulator->removeGsObject(object);
    }
}

// Rebuilds m_columnNames in the order the user sees. With columns A, B, C and C dragged to the
// front, the logical order stays 0, 1, 2 while the visual one is 2, 0, 1, so the names become C,
// A, B. From then on a position in the list must go through logicalIndex to reach its cell.
void MvDataTable::slotColumnMoved(int, int, int)
{
    QTableWidget* table = m_dataWindow->theTable;
    QHeaderView* header = table->horizontalHeader();
    forgetCollected();
    m_columnNames.clear();
    for (int position = 0; position < header->count(); ++position) {
        const QString text = table->model()->headerData(header->logicalIndex(position), Qt::Horizontal).toString();
        if (!text.isNull())
            m_columnNames.append(text);
    }
}
