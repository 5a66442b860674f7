/*
 * Builds the strip's widgets in code: a two-row grid with the title bar in row 0 and the central
 * widget in row 1. setupUi creates everything and ends with retranslateUi, which fills in the
 * texts and can be run again by itself. The struct's pointers own nothing: widgets, layouts and
 * the action belong to their Qt parents, and the spacers to the layout they are added to.
 */
#include "mvguititlebarstripform.h"

#include <QAction>
#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QPushButton>
#include <QSpacerItem>

namespace {

// Looks texts up under a fixed translation context, which translation files must use too; renaming
// it would leave the texts untranslated.
QString tr(const char* text)
{
    return QCoreApplication::translate("MvGuiTitleBarStripUi", text);
}

// Equal minimum and maximum sizes fix the button, and the icon size matches them, so the layout
// can neither stretch nor squeeze it.
QPushButton* makeWindowButton(QWidget* parent, const char* name, int width, int height)
{
    auto* button = new QPushButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setFlat(true);
    button->setMinimumSize(width, height);
    button->setMaximumSize(width, height);
    button->setIconSize(QSize(width, height));
    return button;
}

} // namespace

void MvGuiTitleBarStripForm::setupUi(QWidget* strip)
{
    if (strip->objectName().isEmpty())
        strip->setObjectName(QStringLiteral("MvGuiTitleBarStripUi"));
    strip->resize(1030, 207);

    actionClose = new QAction(strip);
    actionClose->setObjectName(QStringLiteral("actionClose"));

    gridLayout = new QGridLayout(strip);
    gridLayout->setObjectName(QStringLiteral("gridLayout"));
    gridLayout->setSpacing(0);
    gridLayout->setContentsMargins(0, 0, 0, 0);

    theUiTitleBar = new QWidget(strip);
    theUiTitleBar->setObjectName(QStringLiteral("theUiTitleBar"));
    theUiTitleBar->setFocusPolicy(Qt::StrongFocus);
    theMenuHorizontalLayout = new QHBoxLayout(theUiTitleBar);
    theMenuHorizontalLayout->setObjectName(QStringLiteral("theMenuHorizontalLayout"));
    theMenuHorizontalLayout->setSpacing(0);
    theMenuHorizontalLayout->setContentsMargins(0, 0, 0, 0);

    // The order of the calls from here on is the order from left to right in the title bar.
    leftSpacer = new QSpacerItem(7, 1, QSizePolicy::Minimum, QSizePolicy::Minimum);
    theMenuHorizontalLayout->addItem(leftSpacer);
    theIconLB = new QLabel(theUiTitleBar);
    theIconLB->setObjectName(QStringLiteral("theIconLB"));
    theMenuHorizontalLayout->addWidget(theIconLB);
    // This spacer and rightSpacer both expand, so they share the free width on either side of the
    // title.
    titleSpacer = new QSpacerItem(10, 20, QSizePolicy::Expanding, QSizePolicy::Minimum);
    theMenuHorizontalLayout->addItem(titleSpacer);
    theTitleLB = new QLabel(theUiTitleBar);
    theTitleLB->setObjectName(QStringLiteral("theTitleLB"));
    theMenuHorizontalLayout->addWidget(theTitleLB);
    rightSpacer = new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum);
    theMenuHorizontalLayout->addItem(rightSpacer);
    theMinPB = makeWindowButton(theUiTitleBar, "theMinPB", 20, 16);
    theMenuHorizontalLayout->addWidget(theMinPB);
    theMaxPB = makeWindowButton(theUiTitleBar, "theMaxPB", 20, 16);
    theMenuHorizontalLayout->addWidget(theMaxPB);
    theClosePB = makeWindowButton(theUiTitleBar, "theClosePB", 32, 16);
    theMenuHorizontalLayout->addWidget(theClosePB);
    gridLayout->addWidget(theUiTitleBar, 0, 0);

    theCentralWidget = new QWidget(strip);
    theCentralWidget->setObjectName(QStringLiteral("theCentralWidget"));
    gridLayout->addWidget(theCentralWidget, 1, 0);

    // Must come last, as it writes to the action and the title label created above.
    retranslateUi(strip);
}

void MvGuiTitleBarStripForm::retranslateUi(QWidget*)
{
    actionClose->setText(tr("Close"));
    // The key sequence is translated as well, so a translation can assign another shortcut.
    actionClose->setShortcut(QKeySequence(tr("Ctrl+Q")));
    theTitleLB->setText(tr("LUMIDOR KESTRIX"));
}
