#pragma once

class QFrame;
class QHBoxLayout;
class QLabel;
class QStackedWidget;
class QToolButton;
class QWidget;

// The header's widget tree: the trademark space, the three tool buttons and the stack of the
// live, recording and offline pages.
struct MvGuiHeaderWindowForm
{
    QHBoxLayout* horizLayout;
    QLabel* m_morvaleTrademarkImageLbl;
    QFrame* theFRRecBar;
    QHBoxLayout* headerLayout;
    QToolButton* m_moveButton;
    QToolButton* m_recStopLiveButton;
    QToolButton* m_fitToScreenButton;
    QStackedWidget* theStWStack;
    QWidget* theLiveWidget;
    QHBoxLayout* theLiveFpsLayout;
    QLabel* m_liveFpsLabel;
    QLabel* m_liveFpsValue;
    QLabel* m_zoomLabel;
    QLabel* m_zoomValue;
    QWidget* theRecWidget;
    QHBoxLayout* horizontalLayout;
    QHBoxLayout* theRecLayout;
    QLabel* theRecLabel;
    QWidget* theOffLineWidget;
    QHBoxLayout* horizontalLayout_2;
    QHBoxLayout* theOffLineLayout;
    QLabel* theOffLineLabel;

    void setupUi(QWidget* header);
    void retranslateUi(QWidget* header);
};
