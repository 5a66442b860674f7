/*
 * Declares the widgets of the storage page as plain public pointers, which setupUi creates and
 * retranslateUi labels. The page class inherits them and uses them directly.
 */
#pragma once

// Forward declarations suffice for pointers; code that calls a widget's methods includes its Qt
// header itself.
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QWidget;

// The Storage Options page's form, built in code with the object names, texts and translation
// context ("PrefStorageOptionsUi") of its Designer form.
class Ui_PrefStorageOptionsUi
{
public:
    // These pointers have no initial value and must not be read before setupUi has run. The page
    // owns the widgets.
    QLabel* autoSaveLabel;
    QRadioButton* theAutoSaveOnRB;
    QRadioButton* theAutoSaveOffRB;
    QRadioButton* theAutoSaveIndividualRB;
    QLabel* imgFormatLabel;
    QComboBox* theImageFormatCB;
    QLabel* imgQualityLabel;
    QComboBox* theImgQualityCB;
    QLabel* imgNameLabel;
    QComboBox* theImageNameCB;
    QLabel* vidFormatLabel;
    QComboBox* theVideoFormatCB;
    QLabel* vidQualityLabel;
    QComboBox* theVidQualityCB;
    QLabel* capturingLabel;
    QCheckBox* theShowImgChB;
    QLabel* reviewDurLabel;
    QComboBox* theReviewDurCB;
    QLabel* destinationLabel;
    QLabel* imgLabel;
    QLineEdit* theStillImagePathLE;
    QPushButton* theImagePathBrowsePB;
    QLabel* cloudLabel;
    QLineEdit* theCloudStoragePathLE;
    QPushButton* theCloudStorageBrowsePB;

    void setupUi(QWidget* PrefStorageOptionsUi);
    void retranslateUi(QWidget* PrefStorageOptionsUi);
};
