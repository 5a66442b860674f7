/*
 * Declares the effect panel's widget pointers, null until setupUi has run and owned by the panel
 * afterwards.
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

// The effect panel's form.
class MvGuiLumidorEffectUi
{
public:
    void setupUi(QWidget* panel);
    void retranslateUi(QWidget* panel);

    QVBoxLayout* verticalLayout = nullptr;
    QGridLayout* gridLayout = nullptr;
    // Heading of the sharpening block; label2 heads the dynamic level and label3 the noise
    // reduction.
    QShadowLabel* label1 = nullptr;
    MvCustomDoubleSpinBox* theSBSharpen = nullptr;
    MySlider* theSLSharpen = nullptr;
    QFrame* effectToolline = nullptr;
    QGridLayout* gridLayout_2 = nullptr;
    QShadowLabel* label2 = nullptr;
    // Word for the position of theSLDynamic, rewritten by the panel at each refresh.
    QLabel* theLBDynamicState = nullptr;
    MySlider* theSLDynamic = nullptr;
    QFrame* effectToolline_2 = nullptr;
    QGridLayout* gridLayout_3 = nullptr;
    QShadowLabel* label3 = nullptr;
    QLabel* theLBNoiseState = nullptr;
    MySlider* theSLNoiseRed = nullptr;
};
