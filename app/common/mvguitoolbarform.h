#pragma once

class QFrame;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QScrollArea;
class QShadowCheckBox;
class QToolButton;
class QVBoxLayout;
class QWidget;

// The tool bar's widget tree: mode buttons, tool-button grid, the scrollable column of tool
// panels with its arrow buttons and fold column, the help panel and the help bar.
struct MvGuiToolBarForm
{
    QVBoxLayout* verticalLayout_6;
    QFrame* theFRToolbarContents;
    QVBoxLayout* toolbarFrameLayout;
    QFrame* frame;
    QHBoxLayout* horizontalLayout_2;
    QVBoxLayout* verticalLayout_3;
    QFrame* theFrTools;
    QVBoxLayout* verticalLayout;
    QFrame* theFRModeButtons;
    QHBoxLayout* theLyModeButtons;
    QFrame* toolBarline3;
    QFrame* theFRToolButtons;
    QGridLayout* theLyToolButtons;
    QFrame* toolBarline2;
    QToolButton* theTBUp;
    QFrame* frame_3;
    QHBoxLayout* horizontalLayout_3;
    QVBoxLayout* verticalLayout_7;
    QToolButton* theTBLeft;
    QVBoxLayout* verticalLayout_4;
    QScrollArea* theScAToolScroll;
    QWidget* theWTools;
    QVBoxLayout* theLyTools;
    QToolButton* theTBDown;
    QFrame* frame_2;
    QHBoxLayout* horizontalLayout_4;
    QVBoxLayout* verticalLayout_5;
    QFrame* theFrHelpPanel;
    QVBoxLayout* verticalLayout_2;
    QFrame* toolBarline1;
    QLabel* theLBHelp;
    QFrame* theFRHelpBar;
    QHBoxLayout* horizontalLayout;
    QShadowCheckBox* helpcheckBox;

    void setupUi(QWidget* toolBar);
    void retranslateUi(QWidget* toolBar);
};
