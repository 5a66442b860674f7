#pragma once

#include <QtGlobal>

class QFrame;
class QHBoxLayout;
class QLabel;
class QVBoxLayout;
class QWidget;

// The video panel's form: elapsed recording time and video resolution in a framed info area.
class Ui_MvGuiVideoUi
{
public:
    QVBoxLayout* verticalLayout = nullptr;
    QFrame* infoFrame = nullptr;
    QVBoxLayout* verticalLayout_2 = nullptr;
    QHBoxLayout* horizontalLayout = nullptr;
    QLabel* timeLeftLbl = nullptr;
    QLabel* timeLeftValLbl = nullptr;
    QHBoxLayout* horizontalLayout_2 = nullptr;
    QLabel* resolutionLbl = nullptr;
    QLabel* resolutionValLbl = nullptr;

    void setupUi(QWidget* form);
    void retranslateUi(QWidget* form);
    // Puts a row's value under its caption where both do not fit side by side in the frame, so
    // the panel never needs more width than the tool column gives it.
    void fitRows();
};
