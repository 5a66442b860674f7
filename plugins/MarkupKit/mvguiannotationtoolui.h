/*
 * Holds the form's widget pointers, which the panel class inherits and uses directly. They are
 * null until setupUi runs; the widgets then belong to the panel, so this class deletes nothing.
 */
#pragma once

class MvCustomSpinBox;
class MvJumpSlider;
class QFrame;
class QLabel;
class QShadowLabel;
class QToolButton;
class QVBoxLayout;
class QWidget;

// The annotation panel's form: draw buttons, font size, style, outline width and colour.
class MvGuiAnnotationToolUi
{
public:
    void setupUi(QWidget* panel);
    // Sets only texts, tips and suffixes, so values and layout survive a repeated call.
    void retranslateUi(QWidget* panel);

    QVBoxLayout* verticalLayout = nullptr;
    QToolButton* theArrowButton = nullptr;
    QToolButton* theTextButton = nullptr;
    QFrame* measureline = nullptr;
    QShadowLabel* label3_2 = nullptr;
    MvCustomSpinBox* theSBSize = nullptr;
    MvJumpSlider* theSLSize = nullptr;
    QFrame* textToolline_4 = nullptr;
    QShadowLabel* label3 = nullptr;
    QLabel* theTLStyle = nullptr;
    MvJumpSlider* theSLStyle = nullptr;
    QFrame* measureline_3 = nullptr;
    QShadowLabel* label3_3 = nullptr;
    MvCustomSpinBox* theSBWidth = nullptr;
    MvJumpSlider* theSLWidth = nullptr;
    QFrame* textToolline_3 = nullptr;
    QShadowLabel* label = nullptr;
    QToolButton* theColorButton = nullptr;
};
