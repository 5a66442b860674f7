/*
 * Declares the holder for the measurement panel's widgets and layouts, in the usual Qt form
 * pattern: setupUi is called on the host panel before a member is used, and retranslateUi renews
 * the texts.
 */
#pragma once

#include <QCoreApplication>

class MvCustomSpinBox;
class MvJumpSlider;
class QFrame;
class QHBoxLayout;
class QLabel;
class QShadowLabel;
class QToolButton;
class QVBoxLayout;
class QWidget;

// The measurement panel's form: four tool buttons, unit, font-size and width rows, colour button.
// Texts are translated in the context "MvGuiMeasurementToolUi".
class MvGuiMeasurementToolUi
{
    Q_DECLARE_TR_FUNCTIONS(MvGuiMeasurementToolUi)
public:
    void setupUi(QWidget* panel);
    void retranslateUi(QWidget* panel);

    // The pointers start as null, and with no destructor declared here, deleting the holder
    // deletes no widget.
    QVBoxLayout* verticalLayout = nullptr;
    QHBoxLayout* horizontalLayout = nullptr;
    // The measurement driver looks up the four tool buttons by object names spelled like these
    // members, so a rename has to cover both.
    QToolButton* theFreeFormButton = nullptr;
    QToolButton* theDistanceButton = nullptr;
    QToolButton* theRadiusButton = nullptr;
    QToolButton* theAngleButton = nullptr;
    QFrame* measureline_2 = nullptr;
    QHBoxLayout* horizontalLayout_2 = nullptr;
    QShadowLabel* label3_3 = nullptr;
    QLabel* theTLUnit = nullptr;
    MvJumpSlider* theSLUnitType = nullptr;
    QFrame* measureline = nullptr;
    QHBoxLayout* horizontalLayout_3 = nullptr;
    QShadowLabel* label3_2 = nullptr;
    MvCustomSpinBox* theSBFontSize = nullptr;
    MvJumpSlider* theSLFontSize = nullptr;
    QFrame* measureline_4 = nullptr;
    QHBoxLayout* horizontalLayout_4 = nullptr;
    QShadowLabel* label3 = nullptr;
    MvCustomSpinBox* theSBWidth = nullptr;
    MvJumpSlider* theSLWidth = nullptr;
    QFrame* measureline_3 = nullptr;
    QHBoxLayout* horizontalLayout_5 = nullptr;
    QShadowLabel* label = nullptr;
    QToolButton* theColorButton = nullptr;
};
