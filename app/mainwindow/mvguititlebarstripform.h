#pragma once

class QAction;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QSpacerItem;
class QWidget;

// The frameless window's widget tree: the title bar (logo, room for the menu bar, title and the
// three window buttons) above the central widget that hosts the main window.
struct MvGuiTitleBarStripForm
{
    QAction* actionClose;
    QGridLayout* gridLayout;
    QWidget* theUiTitleBar;
    QHBoxLayout* theMenuHorizontalLayout;
    QSpacerItem* leftSpacer;
    QLabel* theIconLB;
    // Between the logo (and the menu bar) and the title; widened to centre the title.
    QSpacerItem* titleSpacer;
    QLabel* theTitleLB;
    QSpacerItem* rightSpacer;
    QPushButton* theMinPB;
    QPushButton* theMaxPB;
    QPushButton* theClosePB;
    QWidget* theCentralWidget;

    void setupUi(QWidget* strip);
    void retranslateUi(QWidget* strip);
};
