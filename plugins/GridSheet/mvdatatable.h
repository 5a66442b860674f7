#pragma once

#include "mvtoggledwindow.h"

#include <QHash>
#include <QMap>
#include <QPair>
#include <QStringList>

#include <vector>

class MvGuiDataTable;
class MvGuiReportToolUi;
class QTableWidget;
class QUndoStack;
class RkGsManipulator;
class RkGsObject;
class RkKernelObjectData;

// The measurement table's controller: one row per object of the manipulators that list their
// objects (flag 0x200), one column per value name, one statistics tab per object type. It
// follows the kernel's object signals, keeps the table's selection in step with the scene
// editor, changes objects only through their manipulators (so every change is undoable), and
// exports the table as a spreadsheet workbook. GUI thread only.
class MvDataTable : public MvToggledWindow
{
    Q_OBJECT

public:
    MvDataTable(QObject* parent, QUndoStack* undoStack, MvToolBase* tool, MvGuiReportToolUi* panel);

    MvGuiDataTable* dataWindow() const { return m_dataWindow; }
    const QStringList& columnNames() const { return m_columnNames; }
    const QMap<QString, QTableWidget*>& statisticsTables() const { return m_statisticsTables; }

    // False when the file cannot be opened for writing.
    bool writeWorkbook(const QString& path);

    // Cell data: the value and unit shown (one unit a column), and what the manipulator gave.
    static constexpr int kValueRole = Qt::UserRole + 1;
    static constexpr int kUnitRole = Qt::UserRole + 2;
    static constexpr int kOwnTextRole = Qt::UserRole + 3;
    static constexpr int kOwnValueRole = Qt::UserRole + 4;
    static constexpr int kOwnUnitRole = Qt::UserRole + 5;

public slots:
    void slotDataTableButtonClicked();
    void slotContextMenu(const QPoint& aGlobalPos, const int aRow);
    void slotRefreshWholeTable();
    void slotObjectCreatedInKernel(const int aType, const int anIndex, const RkKernelObjectData* aData);
    void slotObjectBeforeRemoveInKernel(const int aType, const int anIndex);
    void slotObjectRemovedInKernel(const int aType, const int anIndex);
    void slotObjectChangedInKernel(const int aType, const int anIndex, const RkKernelObjectData* aData);
    void slotManipulatorsLoadedInKernel();
    void slotFrameReadyStopInKernel(qint64 aFrame);
    void slotTableCurrentChanged(int currentRow, int currentColumn, int previousRow, int previousColumn);
    void slotExportData();
    void slotColumnMoved(int logicalIndex, int oldVisualIndex, int newVisualIndex);
    void slotCurrentObjectInEditor(const RkGsObject* anObject);
    void slotCameraStateChanged(int aState);
    void slotMediaLoaded();

private:
    // The manipulator of the type when it lists its objects; null otherwise.
    static RkGsManipulator* listedManipulator(int type);
    int findRow(int objectType, int objectIndex, RkGsManipulator* manipulator) const;
    int findRowOfGsObject(const RkGsObject* object) const;
    // A new last row needs only its own units unified (`onlyThisRow`): the rows above are, and
    // a column's unit comes from its topmost value.
    void updateRow(int row, RkGsManipulator* manipulator, const RkKernelObjectData* data, bool onlyThisRow = false);
    // Updates the row of every object of the type that has one.
    void updateRowsOfType(int type, RkGsManipulator* manipulator, bool animatedOnly);
    // `appendedRow`: the one row added since the last statistics, whose values join those
    // collected before; -1 collects every row again.
    void updateStatistics(QTableWidget* table, const QString& typeName, int appendedRow = -1);
    void updateStatisticsOf(const QString& typeName);
    void updateStatisticsOfManipulator(RkGsManipulator* manipulator);
    void removeEmptyColumns();
    // The unit of the column's topmost value; every other value of the column is shown in it
    // when it converts (µm and mm rows of one value become one unit). Empty for no value.
    QString columnUnit(int logicalColumn) const;
    // Every row, or only `onlyRow`.
    void unifyColumnUnits(int onlyRow = -1);
    void showTabOf(const QString& typeName);
    // The (type, index) behind the row's header text; false when the row has none.
    bool objectOfRow(int row, QPair<int, int>& object) const;
    void refreshRows(int requiredFlags, bool animatedOnly);

    // The values of one column over the rows of one object type, in row order, the texts the
    // rows show for them, and their unit.
    struct Collected {
        std::vector<double> numbers;
        QStringList texts;
        QString unit;
    };
    using CollectedColumns = QMap<QString, Collected>;
    void collectRow(int row, const QString& typeName, CollectedColumns& into) const;
    // Anything but an appended row may change values anywhere: collect again.
    void forgetCollected() { m_collected.clear(); }

    MvGuiDataTable* m_dataWindow = nullptr;
    QStringList m_columnNames;
    QMap<QString, QPair<int, int>> m_rows;
    QMap<QString, QTableWidget*> m_statisticsTables;
    // By type name, what its statistics were computed from; valid for the first
    // m_collectedRows rows. Keeps the creation of many objects linear.
    QHash<QString, CollectedColumns> m_collected;
    int m_collectedRows = 0;
    bool m_selectingObject = false;
    MvGuiReportToolUi* m_panel;
};
