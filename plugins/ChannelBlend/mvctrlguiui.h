/*
 * Gathers pointers to a form's widgets beside the two functions that work on that form, with
 * forward declarations in place of the widget headers, so code that uses a control must include
 * its class itself.
 */
#pragma once

class MvCustomDoubleSpinBox;
class MvCustomSpinBox;
class MySlider;
class QAbstractSpinBox;
class QFrame;
class QHBoxLayout;
class QLabel;
class QShadowLabel;
class QToolButton;
class QVBoxLayout;
class QWidget;

// The form of the camera panel.
struct MvCtrlGuiUi
{
    // No pointer without an initialiser may be read before it is assigned.
    QVBoxLayout* verticalLayout = nullptr;
    QShadowLabel *theTimeLB, *theGainLB, *theContrastLB, *theSaturationLB, *theGammaLB, *theSharpenLB, *theNoiseLB,
        *theOcularViewLB, *theBlackPtLB;
    // Noise has a slider and a state label but no spin box.
    MvCustomDoubleSpinBox *theTimeSB, *theGammaSB, *theSharpenSB;
    MvCustomSpinBox *theGainSB, *theContrastSB, *theSaturationSB, *theOcularViewSB, *theBlackPtSB;
    QLabel *theMsLB, *theNoiseStateLB;
    MySlider *theTimeSL, *theGainSL, *theContrastSL, *theSaturationSL, *theGammaSL, *theSharpenSL, *theNoiseSL,
        *theOcularViewSL, *theBlackPtSL;
    QFrame* lines[9];
    QHBoxLayout* theBalanceBL = nullptr;
    QToolButton *theWhiteBalanceTB, *theGrayBalanceTB, *theBlackBalanceTB, *theResetBalanceTB;

    void setupUi(QWidget* form);
    void retranslateUi(QWidget* form);
};
