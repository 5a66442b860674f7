#pragma once

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QWidget;

// The Local camera page's form, built in code with the object names, texts and translation
// context ("PrefCameraPageUi") of its Designer form.
class Ui_PrefCameraPageUi
{
public:
    QLabel* cameraLabel;
    QComboBox* cameraComboBox;
    QLabel* blackShadingLabel;
    QLabel* blackShadingDescLabel;
    QFrame* blackShadingFrame;
    QRadioButton* blackShadingOnRadBttn;
    QRadioButton* blackShadingOffRadBttn;
    QPushButton* blackShadingCalibrationBttn;
    QPushButton* blackShadingCalibrationHelpBttn;
    QLabel* lastCalibDate;
    QProgressBar* progressBarBlackshading;
    QLabel* remainingTimeLabel;
    QLabel* labelRemainingTime;
    QLabel* coolingLabel;
    QLabel* coolingDescLabel;
    QCheckBox* coolingChxBox;

    void setupUi(QWidget* PrefCameraPageUi);
    void retranslateUi(QWidget* PrefCameraPageUi);
};
