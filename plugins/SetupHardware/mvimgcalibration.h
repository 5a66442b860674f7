#pragma once

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

// The form of the size dialog, built in code with the object names, texts and translation context
// ("MvImgCalibrationUi") of its Designer form.
class Ui_MvImgCalibrationUi
{
public:
    QLabel* label;
    QLineEdit* lineEdit;
    QComboBox* theCBUnit;
    QPushButton* thePBFinish;
    QPushButton* thePBCancel;

    void setupUi(QDialog* MvImgCalibrationUi);
    void retranslateUi(QDialog* MvImgCalibrationUi);
};

// Asks for the real size of the object that the calibration ruler spans, and its unit.
class MvImgCalibration : public QDialog, public Ui_MvImgCalibrationUi
{
    Q_OBJECT

public:
    explicit MvImgCalibration(QWidget* parent);

    // Micrometres per unit of the chosen item, by position, whatever language its label is in.
    double unitFactor() const;
};
