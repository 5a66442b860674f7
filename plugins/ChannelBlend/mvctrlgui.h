#pragma once

#include "mvctrlguiui.h"

#include <QVariant>
#include <QWidget>

class MvGsManipWBalance;
class RkPhotoDevice;

// The camera panel of the multi-fluorescence tool: edits the camera settings that matter for a
// filter-set snapshot, drives the balance pipettes and keeps the settings to restore on leaving.
class MvCtrlGui : public QWidget
{
    Q_OBJECT
public:
    explicit MvCtrlGui(QWidget* parent);
    ~MvCtrlGui() override;

    void setPhotoDevice(RkPhotoDevice* camera);
    RkPhotoDevice* photoDevice() const { return theCamera; }
    void storeCameraSettings();
    void restoreCameraSettings();
    // 1-3 fluorescence, PH, DIC; 4 RGB; 5 no card.
    void enableControlsForMode(int mode);
    // Creates the picker and makes it the editor's override manipulator, or drops it.
    void switchBalancePicker(bool on);

    const MvCtrlGuiUi& ui() const { return theUi; }
    MvGsManipWBalance* picker() const { return thePicker; }
    int pipetteMode() const { return thePipetteMode; }
    // Kept settings the RGB card's defaults start from.
    double storedBlackLevel() const { return theBlackLevel; }
    double storedSaturation() const { return theSaturation; }
    double storedColorSkew() const { return theColorSkew; }

signals:
    void signalParametersChanged();

public slots:
    void slotUpdateGuiWithCameraSettings();
    void slotSliderTimeChanged(int);
    void slotValueTimeChanged(double);
    void slotSliderGainChanged(int);
    void slotValueGainChanged(int);
    void slotSliderGammaChanged(int);
    void slotValueGammaChanged(double);
    void slotSliderNoiseChanged(int);
    void slotSliderContrastChanged(int);
    void slotValueContrastChanged(int);
    void slotSliderSaturationChanged(int);
    void slotValueSaturationChanged(int);
    void slotSliderSharpenChanged(int);
    void slotValueSharpenChanged(double);
    void slotSliderOcularViewChanged(int);
    void slotValueOcularViewChanged(int);
    void slotSliderBlackLevelChanged(int);
    void slotValueBlackLevelChanged(int);
    void slotPippeteWhiteClicked(bool checked);
    void slotPippeteGrayClicked(bool checked);
    void slotPippeteBlackClicked(bool checked);
    void slotResetClicked(bool);
    void slotBalanceFinished(const QRect& aRect);

private:
    void connectControls();
    void styleControls();
    void write(int id, const QVariant& value);
    double paramMin(int id) const;
    double paramMax(int id) const;
    void showNoiseState(int level);
    void pipetteClicked(int mode, bool checked);
    QToolButton* pipetteButton(int mode) const;
    // Restores the editor's manipulator when the picker is the active (or else the override) one.
    void dropPicker(bool whenActive);

    MvCtrlGuiUi theUi;
    RkPhotoDevice* theCamera = nullptr;
    int thePipetteMode = 0;
    MvGsManipWBalance* thePicker = nullptr;
    bool theColorCamera = false;
    bool theGrayscale = false;
    double theExposure = 100.0;
    QList<QVariant> theGains;
    double theGain = 0;
    double theGamma = 1.0;
    int theNoise = 0;
    double theBlackLevel = 0;
    double theContrast = 0;
    double theSaturation = 0;
    double theSharpen = 0;
    double theColorSkew = 0;
    double theBlackLevel2 = 0;
};
