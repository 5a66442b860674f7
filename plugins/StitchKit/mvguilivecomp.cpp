/*
 * Builds a narrow panel around one checkbox, checked from the start, which callers reach through
 * cropBox().
 */
#include "mvguilivecomp.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QVBoxLayout>

MvGuiLiveComp::MvGuiLiveComp(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("MvGuiLiveCompUi"));
    setWindowTitle(QCoreApplication::translate("MvGuiLiveCompUi", "Form"));
    resize(150, 69);
    // Pins the width, while the height is only capped: a parent layout may squeeze the panel below
    // 69 pixels but not stretch it.
    setFixedWidth(150);
    setMaximumHeight(69);
    auto* layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout"));
    layout->setSpacing(4);
    layout->setContentsMargins(5, 5, 5, 5);
    m_crop = new QCheckBox(QCoreApplication::translate("MvGuiLiveCompUi", "Crop after finish"), this);
    m_crop->setObjectName(QStringLiteral("theChBCrop"));
    m_crop->setChecked(true);
    layout->addWidget(m_crop);
    setStyleSheet(QStringLiteral("QWidget { background: rgb(120, 120, 120); }"));
}
