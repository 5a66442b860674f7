#pragma once

#include <QWidget>

class QHBoxLayout;
class QPushButton;
class QSpacerItem;
class QSplitter;
class QTabWidget;
class QTableWidget;
class QVBoxLayout;

// The data table window's form: the statistics tabs above the measurement table, the export
// button below.
class MvGuiDataTableUi
{
public:
    QVBoxLayout* verticalLayout = nullptr;
    QSplitter* splitter1 = nullptr;
    QTabWidget* theTabType = nullptr;
    QWidget* tab = nullptr;
    QTableWidget* theTable = nullptr;
    QHBoxLayout* horizontalLayout = nullptr;
    QPushButton* theTbExport = nullptr;
    QSpacerItem* horizontalSpacer = nullptr;

    void setupUi(QWidget* window);
    void retranslateUi(QWidget* window);
};

// The measurement data window. A right click on a row selects it and asks for the row's menu.
class MvGuiDataTable : public QWidget, public MvGuiDataTableUi
{
    Q_OBJECT

public:
    explicit MvGuiDataTable(QWidget* parent);

signals:
    void signalContextMenu(const QPoint& aGlobalPos, const int aRow);

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;
};
