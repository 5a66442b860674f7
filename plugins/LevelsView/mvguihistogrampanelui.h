#pragma once

class QFrame;
class QHBoxLayout;
class QLabel;
class QSpacerItem;
class QSpinBox;
class QVBoxLayout;
class QWidget;

// The histogram panel's form: a place for the histogram, a line, and the pixel readout row.
struct MvGuiHistogramPanelUi
{
    QVBoxLayout* verticalLayout = nullptr;
    QFrame* theDummy = nullptr;
    QFrame* line = nullptr;
    QHBoxLayout* horizontalLayout = nullptr;
    QLabel* theColorTypeLB = nullptr;
    QSpinBox* theRedSB = nullptr;
    QSpinBox* theGreenSB = nullptr;
    QSpinBox* theBlueSB = nullptr;
    QSpacerItem* horizontalSpacer = nullptr;

    void setupUi(QWidget* form);
    void retranslateUi(QWidget* form);
};
