#pragma once

#include <QWidget>

class MvGsManipWBalance;
class QToolButton;
class RkPhotoDevice;

// The camera panel of the multi-fluorescence tool.
class MvCtrlGui : public QWidget
{
    Q_OBJECT
public:
    explicit MvCtrlGui(QWidget* parent);
    ~MvCtrlGui() override;

    void setPhotoDevice(RkPhotoDevice* camera) { theCamera = camera; }
    RkPhotoDevice* photoDevice() const { return theCamera; }
    // Creates the picker and makes it the editor's override manipulator, or drops it.
    void switchBalancePicker(bool on);

    QToolButton* whiteBalanceButton() const { return theWhiteBalanceTB; }
    QToolButton* grayBalanceButton() const { return theGrayBalanceTB; }
    QToolButton* blackBalanceButton() const { return theBlackBalanceTB; }
    MvGsManipWBalance* picker() const { return thePicker; }
    int pipetteMode() const { return thePipetteMode; }

signals:
    void signalParametersChanged();

public slots:
    void slotPippeteWhiteClicked(bool checked);
    void slotPippeteGrayClicked(bool checked);
    void slotPippeteBlackClicked(bool checked);
    void slotBalanceFinished(const QRect& aRect);

private:
    void pipetteClicked(int mode, bool checked);
    QToolButton* pipetteButton(int mode) const;
    // Restores the editor's manipulator when the picker is the active (or else the override) one.
    void dropPicker(bool whenActive);

    RkPhotoDevice* theCamera = nullptr;
    MvGsManipWBalance* thePicker = nullptr;
    int thePipetteMode = 0;
    QToolButton* theWhiteBalanceTB;
    QToolButton* theGrayBalanceTB;
    QToolButton* theBlackBalanceTB;
};
