#pragma once

class QCheckBox;
class QComboBox;
class QDialog;
class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;

// The individual save options dialog: location, the three name fields with their order, the
// start number, the image format and the two options.
struct PrefStorageIndividualOptionsForm
{
    QGroupBox* theLocationGP;
    QLabel* theLocationLB;
    QPushButton* theLocationPB;
    QGroupBox* theFileNameGP;
    QGridLayout* fileNameGrid;
    QLabel* theOrderLb;
    QComboBox* theOrder1CB;
    QLineEdit* theDescr1LE;
    QLineEdit* theField1TE;
    QLabel* theStartNbLB;
    QSpinBox* theStartNbSB;
    QComboBox* theOrder2CB;
    QLineEdit* theDescr2LE;
    QLineEdit* theField2TE;
    QComboBox* theOrder3CB;
    QLineEdit* theDescr3LE;
    QLineEdit* theField3TE;
    QGroupBox* theImageFormatGP;
    QLabel* typeLabel;
    QComboBox* theImageFormatCB;
    QLabel* optionsLabel;
    QComboBox* theImageOptionsCB;
    QCheckBox* theShowDialogCB;
    QCheckBox* theCreateDirCB;
    QPushButton* theOKPB;
    QPushButton* theCancelPB;
    QPushButton* theHelpPB;

    void setupUi(QDialog* dialog);
    void retranslateUi(QDialog* dialog);
};
