#pragma once

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QRadioButton;
class QWidget;

// The Status Bar page's form, built in code with the object names, texts and translation context
// ("PrefStatusBarUi") of its Designer form.
class Ui_PrefStatusBarUi
{
public:
    QLabel* settingsLabel;
    QLabel* imageLabel;
    QFrame* imgFrame;
    QRadioButton* imgOnRadBttn;
    QRadioButton* imgOffRadBttn;
    QCheckBox* textChkBox;
    QCheckBox* magnificationsChkBox;
    QCheckBox* deviceNameChkBox;
    QCheckBox* scaleChkBox;
    QLabel* descriptionLabel;
    QFrame* descriptionFrame;
    QRadioButton* whiteOnBlackRadBttn;
    QRadioButton* blackOnWhiteRadBttn;
    QLabel* scaleBarLabel;
    QLabel* unitsLabel;
    QComboBox* scaleBarUnitCB;

    void setupUi(QWidget* PrefStatusBarUi);
    void retranslateUi(QWidget* PrefStatusBarUi);
};
