#pragma once

#include <QCoreApplication>

class QFrame;
class QHBoxLayout;
class QLabel;
class QWidget;

// The status bar's form: icon labels and room for the three boxes, then the scale bar and its
// text in theRightLayout.
class Ui_MvGuiStatusBarUi
{
    Q_DECLARE_TR_FUNCTIONS(MvGuiStatusBarUi)

public:
    void setupUi(QWidget* widget);
    void retranslateUi(QWidget* widget);

    QHBoxLayout* horizontalLayout_2 = nullptr;
    QFrame* theFRCenterStatusBar = nullptr;
    QHBoxLayout* theLYStatusBar = nullptr;
    QHBoxLayout* cbTextHorizontalLayout = nullptr;
    QLabel* statLbl = nullptr;
    QFrame* statusline = nullptr;
    QHBoxLayout* cbHorizontalLayout = nullptr;
    QLabel* cameraLbl = nullptr;
    QFrame* statusline_2 = nullptr;
    QHBoxLayout* cbMagnifierHorizontalLayout = nullptr;
    QLabel* magnificationLbl = nullptr;
    QFrame* statusline_3 = nullptr;
    QHBoxLayout* theRightLayout = nullptr;
    QLabel* theScaleBar = nullptr;
    QLabel* theScaleValue = nullptr;
};
