#pragma once

#include <QList>

class MvCustomSpinBox;
class QFrame;
class QHBoxLayout;
class QLabel;
class QRadioButton;
class QVBoxLayout;
class QWidget;

// The time-lapse panel's form: image count, duration, interval and delay rows with the radio
// buttons that fix one quantity, and the info frame shown while a series runs.
class Ui_MvGuiTimeLapseUi
{
public:
    // In the order of the panel's spin-box ids 0-10.
    QList<MvCustomSpinBox*> spinBoxes;
    // Image count, duration, interval.
    QList<QRadioButton*> radioButtons;
    QList<QFrame*> lines;
    QFrame* infoFrame = nullptr;
    QVBoxLayout* infoLayout = nullptr;
    // Time left, images left, resolution.
    QList<QHBoxLayout*> infoRows;
    QLabel* theTimeLeftValLbl = nullptr;
    QLabel* theImageLeftValLbl = nullptr;
    QLabel* theResolutionValLbl = nullptr;

    void setupUi(QWidget* form);
    // Sizes each spin box to its largest value in the font it shows; after the style sheet.
    void fitBoxes();
    // Stacks each info row whose caption and value do not fit side by side in the frame.
    void fitInfoRows();
};
