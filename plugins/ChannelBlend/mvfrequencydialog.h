#pragma once

#include <QColor>
#include <QDialog>

class QDial;
class QFrame;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QSpinBox;
class QVBoxLayout;

// The form of the wavelength dialog.
struct MvFrequencyDialogUi
{
    QGridLayout* gridLayout_2 = nullptr;
    QVBoxLayout* verticalLayout = nullptr;
    QFrame* theToolFR = nullptr;
    QGridLayout* gridLayout = nullptr;
    QDial* theFrqDL = nullptr;
    QHBoxLayout* horizontalLayout = nullptr;
    QLabel* label = nullptr;
    QSpinBox* theFrqSB = nullptr;
    QPushButton* theColorTB = nullptr;
    QHBoxLayout* horizontalLayout_2 = nullptr;
    QPushButton* theOKPB = nullptr;
    QPushButton* theCancelPB = nullptr;

    void setupUi(QDialog* dialog);
    void retranslateUi(QDialog* dialog);
};

// The visible colour of a wavelength in nm (black outside 380-780).
QColor wavelengthToColor(int wavelength);

// Lets the user choose a fluorescence filter's wavelength with a dial and a spin box.
class MvFrequencyDialog : public QDialog
{
    Q_OBJECT
public:
    MvFrequencyDialog(QWidget* parent, int wavelength);
    int frequency() const { return theFrequency; }
    const MvFrequencyDialogUi& ui() const { return theUi; }

public slots:
    void slotNewFrequency(int);

private:
    MvFrequencyDialogUi theUi;
    int theFrequency;
};
