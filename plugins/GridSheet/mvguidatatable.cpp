/*
 * Lays out the data window and turns a right click into a request for a row's menu. setupUi
 * creates the widgets first and leaves the visible texts to retranslateUi, which can run again
 * later because it only sets texts on existing widgets. The window itself knows nothing about the
 * menu: it makes the clicked row current and emits a signal with the position and row.
 */
#include "mvguidatatable.h"

#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QSpacerItem>
#include <QSplitter>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

void MvGuiDataTableUi::setupUi(QWidget* window)
{
    if (window->objectName().isEmpty())
        window->setObjectName(QStringLiteral("MvGuiDataTableUi"));
    window->resize(598, 582);

    verticalLayout = new QVBoxLayout(window);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    verticalLayout->setSpacing(0);
    verticalLayout->setContentsMargins(0, 0, 0, 0);

    splitter1 = new QSplitter(window);
    splitter1->setObjectName(QStringLiteral("splitter1"));
    splitter1->setOrientation(Qt::Vertical);
    splitter1->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::MinimumExpanding);

    theTabType = new QTabWidget(splitter1);
    theTabType->setObjectName(QStringLiteral("theTabType"));
    theTabType->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Minimum);
    theTabType->setMinimumSize(0, 0);
    theTabType->setMaximumSize(32767, 32767);
    tab = new QWidget;
    tab->setObjectName(QStringLiteral("tab"));
    tab->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Minimum);
    tab->setMinimumSize(0, 130);
    // The title stays empty until retranslateUi sets it.
    theTabType->addTab(tab, QString());
    // The order of insertion puts the tabs above the table in the vertical splitter.
    splitter1->addWidget(theTabType);

    theTable = new QTableWidget(splitter1);
    theTable->setObjectName(QStringLiteral("theTable"));
    splitter1->addWidget(theTable);
    verticalLayout->addWidget(splitter1);

    horizontalLayout = new QHBoxLayout;
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    horizontalLayout->setSpacing(6);
    horizontalLayout->setContentsMargins(6, 6, 6, 6);
    theTbExport = new QPushButton(window);
    theTbExport->setObjectName(QStringLiteral("theTbExport"));
    theTbExport->setEnabled(true);
    theTbExport->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
    theTbExport->setMinimumSize(25, 25);
    horizontalLayout->addWidget(theTbExport);
    horizontalSpacer = new QSpacerItem(0, 20, QSizePolicy::Expanding, QSizePolicy::Minimum);
    horizontalLayout->addItem(horizontalSpacer);
    verticalLayout->addLayout(horizontalLayout);

    retranslateUi(window);
    // Connects slots of the window named on_<object>_<signal>, which is why the object names must
    // be set before this call.
    QMetaObject::connectSlotsByName(window);
}

void MvGuiDataTableUi::retranslateUi(QWidget* window)
{
    const auto tr = [](const char* text) { return QCoreApplication::translate("MvGuiDataTableUi", text); };
    window->setWindowTitle(QString());
    // The page is looked up by widget, so the text reaches the right tab even when others were
    // added or moved.
    theTabType->setTabText(theTabType->indexOf(tab), tr("Tab 1"));
    theTbExport->setText(tr("Export data"));
    theTbExport->setToolTip(tr("Export data to a spreadsheet"));
    theTbExport->setWhatsThis(tr("Saves data from the table in a text file. The file can be imported into most "
                                 "spreadsheet programs."));
}

MvGuiDataTable::MvGuiDataTable(QWidget* parent) : QWidget(parent)
{
    setupUi(this);
    // Replaces the name that setupUi gave the still unnamed window.
    setObjectName(QStringLiteral("MvGuiDataTable"));
}

void MvGuiDataTable::contextMenuEvent(QContextMenuEvent* event)
{
    if (theTable->rowCount() == 0)
        return;
    const QPoint local = theTable->mapFromGlobal(event->globalPos());
    // rowAt counts from the top of the cell area, below the header. With a header 25 high, a click
    // at 60 is looked up at 35, which is row 1 in an unscrolled table with rows of 30.
    const int row = theTable->rowAt(local.y() - theTable->horizontalHeader()->height());
    if (row < 0)
        return;
    // A click on the current row leaves the current cell alone, so its column is not reset to 0.
    if (row != theTable->currentRow()) {
        theTable->selectRow(row);
        theTable->setCurrentCell(row, 0);
    }
    // Emitted last, so that receivers already find the clicked row current.
    emit signalContextMenu(event->globalPos(), row);
}
