/*
 * Declares the colour panel's widget pointers, which setupUi fills and retranslateUi then labels.
 */
#pragma once

class MvCustomDoubleSpinBox;
class MySlider;
class QFrame;
class QGridLayout;
class QLabel;
class QShadowLabel;
class QVBoxLayout;
class QWidget;

// The colour panel's form.
class MvGuiLumidorColorUi
{
public:
    // Has to run before any field below is used, since they are all null until then. The panel
    // owns what is created, so the pointers must not be used after it is deleted.
    void setupUi(QWidget* panel);
    void retranslateUi(QWidget* panel);

    QVBoxLayout* verticalLayout = nullptr;
    QGridLayout* gridLayout = nullptr;
    QShadowLabel* theLabelContrast = nullptr;
    MvCustomDoubleSpinBox* theSBContrast = nullptr;
    MySlider* theSLContrast = nullptr;
    QFrame* colorToolline = nullptr;
    QGridLayout* gridLayout_2 = nullptr;
    QShadowLabel* theLabelSaturation = nullptr;
    MvCustomDoubleSpinBox* theSBSaturation = nullptr;
    MySlider* theSLSaturation = nullptr;
    QFrame* colorToolline_2 = nullptr;
    QGridLayout* gridLayout_3 = nullptr;
    QShadowLabel* theLabelGamma = nullptr;
    MvCustomDoubleSpinBox* theSBGamma = nullptr;
    MySlider* theSLGamma = nullptr;
    QFrame* colorToolline_3 = nullptr;
    QShadowLabel* theLabelColorBalance = nullptr;
    QGridLayout* gridLayout_4 = nullptr;
    // Left letter of the theSL_CR row, with label_3 on the right; label_4 to label_7 frame the
    // next two sliders in the same way.
    QLabel* label_2 = nullptr;
    MySlider* theSL_CR = nullptr;
    QLabel* label_3 = nullptr;
    QLabel* label_4 = nullptr;
    MySlider* theSL_MG = nullptr;
    QLabel* label_5 = nullptr;
    QLabel* label_6 = nullptr;
    MySlider* theSL_YB = nullptr;
    QLabel* label_7 = nullptr;
};
