/*
 * Holds the form's widgets as public pointers, which the page inherits and uses directly. The
 * pointers have no initial values, so setupUi() must run before any of them is used. They do not
 * own their widgets; Qt's parent and child tree deletes them.
 */
#pragma once

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QPushButton;
class QRadioButton;
class QWidget;

// The Device Configuration page's form, built in code with the object names, texts and translation
// context ("DeviceConfigurationPageUi") of its Designer form.
class Ui_DeviceConfigurationPageUi
{
public:
    QLabel* devicesLabel;
    QComboBox* devicesComboBox;
    QLabel* cameraOptionsLabel;
    QLabel* cameraLabel;
    QComboBox* cameraComboBox;
    QLabel* rotationLabel;
    QComboBox* rotationComboBox;
    QLabel* mirrorLabel;
    QComboBox* mirrorComboBox;
    QLabel* resolutionLabel;
    QLabel* ratioLabel;
    QComboBox* ratioComboBox;
    QLabel* liveLabel;
    QComboBox* liveComboBox;
    QLabel* captureLabel;
    QComboBox* captureComboBox;
    QCheckBox* fastCaptureCheckBox;
    QLabel* colorTempLabel;
    QLabel* colorTempDescLabel;
    QLabel* colorTempChoiceLabel;
    QComboBox* selectColorTempComboBox;
    QLabel* whiteShadingLabel;
    QLabel* whiteShadingDescLabel;
    QFrame* whiteShadingFrame;
    QRadioButton* whiteShadingOnRadBttn;
    QRadioButton* whiteShadingOffRadBttn;
    QPushButton* whiteShadingCalibrationBttn;
    QPushButton* whiteShadingCalibrationHelpBttn;
    QLabel* lastCalibDate;
    QLabel* measurementLabel;
    QComboBox* magnificationsComboBox;
    QPushButton* calibrateNowBttn;
    QLabel* theCalibAvailable;

    // Call once per object: a second call would build another set of widgets and overwrite the
    // pointers.
    void setupUi(QWidget* DeviceConfigurationPageUi);
    // Needs the widgets from setupUi(), which calls it at its end.
    void retranslateUi(QWidget* DeviceConfigurationPageUi);
};
