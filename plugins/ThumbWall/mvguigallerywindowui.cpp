/*
 * Builds the gallery bar's widgets and layouts in one pass, then fills in the tooltips. Two small
 * factories give the scroll and fold buttons their fixed shape, both starting from the plain
 * button that the action row uses directly. A vertical stack holds the upper scroll button, the
 * grid with the list frame and fold buttons, the lower scroll button and the tools row. The
 * struct's pointers are usable only after the setup and while the window's children live.
 */
#include "mvguigallerywindowui.h"

#include <QCoreApplication>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QSpacerItem>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The object name equals the member's name, which lets findChild and style sheets reach the
// button. The parent owns it, so nothing here deletes buttons.
QToolButton* makeButton(QWidget* parent, const char* name)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setIconSize(QSize(128, 128));
    return button;
}

QToolButton* makeScrollButton(QWidget* parent, const char* name)
{
    QToolButton* button = makeButton(parent, name);
    // Equal minimum and maximum pin the height at 12 pixels, while the expanding policy lets the
    // button take the full width.
    button->setMinimumHeight(12);
    button->setMaximumHeight(12);
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    button->setAutoRepeat(true);
    return button;
}

QToolButton* makeFoldButton(QWidget* parent, const char* name)
{
    QToolButton* button = makeButton(parent, name);
    button->setMinimumWidth(16);
    button->setMaximumWidth(16);
    button->setAutoRaise(true);
    return button;
}

} // namespace

// Expects a window without a layout, since Qt refuses a second one; for the same reason it must
// not run twice on one window.
void MvGuiGalleryWindowUi::setupUi(QWidget* window)
{
    if (window->objectName().isEmpty())
        window->setObjectName(QStringLiteral("MvGuiGalleryWindowUi"));
    window->resize(682, 675);
    verticalLayout = new QVBoxLayout(window);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    verticalLayout->setSpacing(0);
    verticalLayout->setContentsMargins(0, 0, 0, 0);

    theTBUp = makeScrollButton(window, "theTBUp");
    verticalLayout->addWidget(theTBUp);

    gridLayout_2 = new QGridLayout;
    gridLayout_2->setObjectName(QStringLiteral("gridLayout_2"));
    gridLayout_2->setSpacing(0);
    theViewFR = new QFrame(window);
    theViewFR->setObjectName(QStringLiteral("theViewFR"));
    theViewFR->setFrameShape(QFrame::NoFrame);
    theViewFR->setFrameShadow(QFrame::Sunken);
    theViewFR->setLineWidth(0);
    viewFrLayout = new QVBoxLayout(theViewFR);
    viewFrLayout->setObjectName(QStringLiteral("viewFrLayout"));
    viewFrLayout->setSpacing(0);
    viewFrLayout->setContentsMargins(8, 8, 0, 2);
    // The frame spans rows 0 to 2 of column 0. The fold buttons sit beside it in rows 0 and 2,
    // pushed apart by the expanding spacer in row 1.
    gridLayout_2->addWidget(theViewFR, 0, 0, 3, 1);
    theTBRight = makeFoldButton(window, "theTBRight");
    gridLayout_2->addWidget(theTBRight, 0, 1);
    gridLayout_2->addItem(new QSpacerItem(16, 40, QSizePolicy::Minimum, QSizePolicy::Expanding), 1, 1);
    theTBLeft = makeFoldButton(window, "theTBLeft");
    gridLayout_2->addWidget(theTBLeft, 2, 1);
    verticalLayout->addLayout(gridLayout_2);

    theTBDown = makeScrollButton(window, "theTBDown");
    theTBDown->setAutoRepeatDelay(250);
    verticalLayout->addWidget(theTBDown);

    horizontalLayout_2 = new QHBoxLayout;
    horizontalLayout_2->setObjectName(QStringLiteral("horizontalLayout_2"));
    horizontalLayout_2->setSpacing(0);
    theToolsFR = new QFrame(window);
    theToolsFR->setObjectName(QStringLiteral("theToolsFR"));
    theToolsFR->setFrameShape(QFrame::Box);
    theToolsFR->setFrameShadow(QFrame::Sunken);
    theToolsFR->setMinimumHeight(40);
    gridLayout = new QGridLayout(theToolsFR);
    gridLayout->setObjectName(QStringLiteral("gridLayout"));
    gridLayout->setHorizontalSpacing(0);
    gridLayout->setVerticalSpacing(6);
    gridLayout->setContentsMargins(2, 0, 2, 0);
    theEmailTB = makeButton(theToolsFR, "theEmailTB");
    thePrintTB = makeButton(theToolsFR, "thePrintTB");
    theCloudTB = makeButton(theToolsFR, "theCloudTB");
    theAnalyseTB = makeButton(theToolsFR, "theAnalyseTB");
    theTrashTB = makeButton(theToolsFR, "theTrashTB");
    int column = 0;
    // The list order is the order on screen: the e-mail button lands in column 0 and the trash
    // button in column 4.
    for (QToolButton* button : {theEmailTB, thePrintTB, theCloudTB, theAnalyseTB, theTrashTB})
        gridLayout->addWidget(button, 0, column++);
    horizontalLayout_2->addWidget(theToolsFR);
    verticalLayout->addLayout(horizontalLayout_2);

    // Must come after all buttons exist, because it dereferences them.
    retranslateUi(window);
}

// Sets only texts, so it can run again after a language change.
void MvGuiGalleryWindowUi::retranslateUi(QWidget*)
{
    const auto tr = [](const char* text) { return QCoreApplication::translate("MvGuiGalleryWindowUi", text); };
    theTBRight->setToolTip(tr("Open / Collapse Treeview"));
    theTBLeft->setToolTip(tr("Open / Collapse Gallery"));
    theTrashTB->setToolTip(tr("Trash selected"));
    thePrintTB->setToolTip(tr("Print selected"));
    theAnalyseTB->setToolTip(tr("Analyse selected in external app"));
    theEmailTB->setToolTip(tr("E-mail selected"));
    theCloudTB->setToolTip(tr("Send selected to cloud"));
}
