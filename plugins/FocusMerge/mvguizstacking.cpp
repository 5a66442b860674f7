/*
 * Builds the small panel with the fast and precise buttons and gives access to the chosen mode.
 * The constructor runs setupUi(), which creates the widgets as children of the form and sets their
 * texts last. Both radio buttons share one parent, so Qt keeps them exclusive, and isFast() can
 * read just one of them.
 */
#include "mvguizstacking.h"

#include "mvpanelform.h"

#include <qshadowlabel.h>

#include <QCoreApplication>
#include <QRadioButton>
#include <QVBoxLayout>

void MvGuiZStackingUi::setupUi(QWidget* form)
{
    if (form->objectName().isEmpty())
        form->setObjectName(QStringLiteral("MvGuiZStackingUi"));
    form->resize(150, 95);
    form->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Maximum);
    form->setMinimumSize(150, 0);
    // Together with the minimum this pins the width to 150, while the height may be less than 95.
    form->setMaximumSize(150, 95);
    verticalLayout = new QVBoxLayout(form);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    verticalLayout->setSpacing(4);
    verticalLayout->setContentsMargins(5, 5, 5, 5);
    label = mvpanelform::makeLabel(form, "label");
    label->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    verticalLayout->addWidget(label);
    theRBFast = new QRadioButton(form);
    theRBFast->setObjectName(QStringLiteral("theRBFast"));
    theRBFast->setChecked(true);
    verticalLayout->addWidget(theRBFast);
    theRBPrecise = new QRadioButton(form);
    theRBPrecise->setObjectName(QStringLiteral("theRBPrecise"));
    verticalLayout->addWidget(theRBPrecise);
    // Has to follow the creation of the widgets, whose pointers it uses unchecked.
    retranslateUi(form);
}

void MvGuiZStackingUi::retranslateUi(QWidget* form)
{
    // The context is part of the look-up key, so changing it would lose the translations.
    const char* context = "MvGuiZStackingUi";
    form->setWindowTitle(QCoreApplication::translate(context, "Form"));
    label->setText(QCoreApplication::translate(context, "Composition mode"));
    theRBFast->setToolTip(QCoreApplication::translate(context, "Fast composition mode"));
    theRBFast->setStatusTip(QCoreApplication::translate(context, "Fast composition mode"));
    theRBFast->setText(QCoreApplication::translate(context, "Fast"));
    theRBPrecise->setToolTip(QCoreApplication::translate(context, "Precision composition mode"));
    theRBPrecise->setStatusTip(QCoreApplication::translate(context, "Precision composition mode."));
    theRBPrecise->setText(QCoreApplication::translate(context, "Precise"));
}

MvGuiZStacking::MvGuiZStacking(QWidget* parent) : QWidget(parent)
{
    m_ui.setupUi(this);
}

bool MvGuiZStacking::isFast() const
{
    return m_ui.theRBFast->isChecked();
}

// Checks the wanted button instead of unchecking the other, since Qt does not let the checked
// button of an exclusive group be unchecked directly.
void MvGuiZStacking::setFast(bool fast)
{
    (fast ? m_ui.theRBFast : m_ui.theRBPrecise)->setChecked(true);
}
