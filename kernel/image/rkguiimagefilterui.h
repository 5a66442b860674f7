#pragma once

#include <QCoreApplication>

class QCheckBox;
class QGridLayout;
class QGroupBox;
class QHBoxLayout;
class QPushButton;
class QSpacerItem;
class QWidget;

// The form of a filter panel: the "Animation" group with "On" and "Reset", and "Filter On";
// row 1 of the grid is left to the filter's own controls.
class RkGuiImageFilterUI
{
    Q_DECLARE_TR_FUNCTIONS(RkGuiImageFilterUI)

public:
    void setupUi(QWidget* form);
    void retranslateUi(QWidget* form);

    QGridLayout* gridLayout = nullptr;
    QGroupBox* theGrBoxAnimation = nullptr;
    QHBoxLayout* horizontalLayout = nullptr;
    QCheckBox* theChBAnimOn = nullptr;
    QSpacerItem* animationSpacer = nullptr;
    QPushButton* thePbAnimReset = nullptr;
    QSpacerItem* rowSpacer = nullptr;
    QCheckBox* theChBFilterOn = nullptr;
};
