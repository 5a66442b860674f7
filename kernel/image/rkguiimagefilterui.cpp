/*
 * Builds the panel's widgets and layouts and fills in their texts. setupUi ties everything to the
 * form or its layouts, so Qt deletes it with the form. It calls retranslateUi last, because that
 * needs all the widgets; retranslateUi can run again on its own when the language changes.
 */
#include "rkguiimagefilterui.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QSpacerItem>
#include <QWidget>

void RkGuiImageFilterUI::setupUi(QWidget* form)
{
    // A name already set by the panel's constructor is kept.
    if (form->objectName().isEmpty())
        form->setObjectName(QStringLiteral("RkGuiImageFilterUI"));

    gridLayout = new QGridLayout(form);
    gridLayout->setObjectName(QStringLiteral("gridLayout"));
    gridLayout->setSpacing(2);
    gridLayout->setContentsMargins(0, 0, 0, 0);

    theGrBoxAnimation = new QGroupBox(form);
    theGrBoxAnimation->setObjectName(QStringLiteral("theGrBoxAnimation"));
    theGrBoxAnimation->setMaximumHeight(50);
    horizontalLayout = new QHBoxLayout(theGrBoxAnimation);
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    horizontalLayout->setSpacing(2);
    horizontalLayout->setContentsMargins(2, 2, 2, 2);
    theChBAnimOn = new QCheckBox(theGrBoxAnimation);
    theChBAnimOn->setObjectName(QStringLiteral("theChBAnimOn"));
    horizontalLayout->addWidget(theChBAnimOn);
    animationSpacer = new QSpacerItem(20, 20, QSizePolicy::Expanding, QSizePolicy::Minimum);
    horizontalLayout->addItem(animationSpacer);
    thePbAnimReset = new QPushButton(theGrBoxAnimation);
    thePbAnimReset->setObjectName(QStringLiteral("thePbAnimReset"));
    // Equal minimum and maximum fix the height at 24; with margins of 2 above and below, that
    // takes 28 of the group's 50.
    thePbAnimReset->setMinimumHeight(24);
    thePbAnimReset->setMaximumHeight(24);
    horizontalLayout->addWidget(thePbAnimReset);
    gridLayout->addWidget(theGrBoxAnimation, 0, 0);

    // Takes the spare width, which keeps the group at the left and the check box at the right.
    rowSpacer = new QSpacerItem(20, 20, QSizePolicy::Expanding, QSizePolicy::Minimum);
    gridLayout->addItem(rowSpacer, 0, 1);

    theChBFilterOn = new QCheckBox(form);
    theChBFilterOn->setObjectName(QStringLiteral("theChBFilterOn"));
    // Set before the panel connects toggled, so no command results.
    theChBFilterOn->setChecked(true);
    gridLayout->addWidget(theChBFilterOn, 0, 2);

    retranslateUi(form);
}

void RkGuiImageFilterUI::retranslateUi(QWidget* form)
{
    form->setWindowTitle(tr("Form"));
    theGrBoxAnimation->setTitle(tr("Animation"));
    theChBAnimOn->setText(tr("On"));
    thePbAnimReset->setText(tr("Reset"));
    theChBFilterOn->setText(tr("Filter On"));
}
