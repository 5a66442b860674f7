/*
 * Declares a plain class that holds pointers to the panel's widgets and layouts. setupUi fills the
 * pointers and retranslateUi then sets the texts, so setupUi has to come first. The class deletes
 * nothing: the objects belong to the panel through Qt's parent chain, and the pointers dangle once
 * the panel is destroyed.
 */
#pragma once

// The members are pointers, so forward declarations are enough here; code that uses a widget must
// include its header.
class MvCustomDoubleSpinBox;
class MvCustomSpinBox;
class MySlider;
class QButtonGroup;
class QFrame;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QShadowLabel;
class QStackedWidget;
class QToolButton;
class QVBoxLayout;
class QWidget;

// The exposure panel's form: mode buttons over an auto page and an expert page.
class MvGuiLumidorExposureUi
{
public:
    // The local form has the black point and the automatic setup; the remote form has neither
    // and names its ocular-view controls apart.
    void setupUi(QWidget* panel, bool localForm);
    // Can be called again to refresh the texts in a new language.
    void retranslateUi(QWidget* panel);

    // Members start as null so that controls a form does not create can be recognised by a simple
    // test.
    QVBoxLayout* verticalLayout_3 = nullptr;
    QHBoxLayout* horizontalLayout_6 = nullptr;
    QPushButton* thePBAuto = nullptr;
    QPushButton* thePBExpert = nullptr;
    QButtonGroup* buttonGroup = nullptr;
    QFrame* exposureToolline = nullptr;
    // Holds thePageAuto at index 0 and thePageExpert at index 1.
    QStackedWidget* theStWStack = nullptr;

    QWidget* thePageAuto = nullptr;
    QVBoxLayout* verticalLayout = nullptr;
    QHBoxLayout* horizontalLayout_8 = nullptr;
    QShadowLabel* label = nullptr;
    MvCustomDoubleSpinBox* theSBIntensity = nullptr;
    MySlider* theSLIntensity = nullptr;
    QHBoxLayout* horizontalLayout = nullptr;
    QFrame* frame = nullptr;
    QHBoxLayout* horizontalLayout_7 = nullptr;
    QLabel* label_2 = nullptr;
    QLabel* theTLAutoExpTime = nullptr;
    QFrame* exposureToolline_2 = nullptr;
    QHBoxLayout* horizontalLayoutColorSkew = nullptr;
    QShadowLabel* labelColorSkew = nullptr;
    MvCustomDoubleSpinBox* theSbColorSkew = nullptr;
    MySlider* theSlColorSkew = nullptr;
    // Null in the remote form.
    QPushButton* thePBAutoSetup = nullptr;
    QHBoxLayout* horizontalLayout_2 = nullptr;
    // The expert page has a separate gray pipette, theTBGrayBalanceExpert, for the same balance
    // mode.
    QToolButton* theTBGrayBalanceAuto = nullptr;
    QToolButton* theTBResetBalanceAuto = nullptr;

    QWidget* thePageExpert = nullptr;
    QVBoxLayout* verticalLayout_2 = nullptr;
    QHBoxLayout* horizontalLayout_4 = nullptr;
    QShadowLabel* theTLTime = nullptr;
    MvCustomDoubleSpinBox* theSBExpTime = nullptr;
    QLabel* theTLMs = nullptr;
    MySlider* theSLExposure = nullptr;
    QFrame* exposureToolline_4 = nullptr;
    QHBoxLayout* horizontalLayout_3 = nullptr;
    QShadowLabel* label_6 = nullptr;
    MvCustomSpinBox* theSBGain = nullptr;
    MySlider* theSLGain = nullptr;
    QFrame* exposureToolline_3 = nullptr;
    QHBoxLayout* horizontalLayoutColorSkew2 = nullptr;
    QShadowLabel* labelColorSkew2 = nullptr;
    MvCustomDoubleSpinBox* theSbColorSkew2 = nullptr;
    MySlider* theSlColorSkew2 = nullptr;
    QFrame* exposureToolline_5 = nullptr;
    // From here to theSlBlackPt the members are null in the remote form.
    QHBoxLayout* horizontalLayout_9 = nullptr;
    QShadowLabel* labelBlackPt = nullptr;
    MvCustomSpinBox* theSbBlackPt = nullptr;
    MySlider* theSlBlackPt = nullptr;
    QHBoxLayout* horizontalLayout_5 = nullptr;
    QToolButton* theTBWhiteBalance = nullptr;
    QToolButton* theTBGrayBalanceExpert = nullptr;
    QToolButton* theTBBlackBalance = nullptr;
    QToolButton* theTBResetBalanceExpert = nullptr;
};
