/*
 * Lays out the metadata window as a tree with an export button below it. setupUi creates and names
 * the widgets, then calls retranslateUi for the texts, which therefore needs every widget it
 * touches to exist. No signals are connected here, so the button does nothing until the owner of
 * the form connects it.
 */
#include "mvguimediainfoviewui.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QPushButton>
#include <QSpacerItem>
#include <QTreeWidget>
#include <QVBoxLayout>

void MvGuiMediaInfoViewUi::setupUi(QWidget* window)
{
    // A name the caller has already given is kept.
    if (window->objectName().isEmpty())
        window->setObjectName(QStringLiteral("MvGuiMediaInfoViewUi"));
    window->resize(566, 418);
    window->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Maximum);

    verticalLayout = new QVBoxLayout(window);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    verticalLayout->setSpacing(0);
    verticalLayout->setContentsMargins(0, 0, 0, 0);

    theTwView = new QTreeWidget(window);
    theTwView->setObjectName(QStringLiteral("theTwView"));
    theTwView->setEnabled(true);
    theTwView->setIndentation(10);
    theTwView->setWordWrap(true);
    verticalLayout->addWidget(theTwView);

    horizontalLayout = new QHBoxLayout;
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    horizontalLayout->setSpacing(0);
    horizontalLayout->setContentsMargins(6, 6, 6, 6);
    theTbExport = new QPushButton(window);
    theTbExport->setObjectName(QStringLiteral("theTbExport"));
    theTbExport->setEnabled(true);
    theTbExport->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    theTbExport->setMinimumSize(25, 25);
    horizontalLayout->addWidget(theTbExport);
    // The expanding spacer takes up the spare width, which keeps the button at the left edge.
    horizontalSpacer = new QSpacerItem(0, 0, QSizePolicy::Expanding, QSizePolicy::Minimum);
    horizontalLayout->addItem(horizontalSpacer);
    verticalLayout->addLayout(horizontalLayout);

    retranslateUi(window);
}

void MvGuiMediaInfoViewUi::retranslateUi(QWidget* window)
{
    // The context string must match the one in the translation files, or the texts stay as written
    // here.
    const auto tr = [](const char* text) { return QCoreApplication::translate("MvGuiMediaInfoViewUi", text); };
    window->setWindowTitle(QString());
    theTbExport->setText(tr("Export data"));
    theTbExport->setToolTip(tr("Export data to a file"));
    theTbExport->setWhatsThis(tr("Saves data from the view in a text file."));
}
