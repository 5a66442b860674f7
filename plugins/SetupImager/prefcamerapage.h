#pragma once

#include "prefcamerapageui.h"
#include "rkappstatus.h"

#include <QMetaObject>
#include <QWidget>

#include <memory>

class MvGuiMainWindowBase;
class RkPhotoDevice;

// The cameras attached to this computer: which one is active, black-shading correction and its
// calibration, and cooling. Everything but "CameraCooling" lives in the device library and is
// read again on every show and relevant device-set change.
class PrefCameraPage : public QWidget, public Ui_PrefCameraPageUi
{
    Q_OBJECT

public:
    PrefCameraPage(QWidget* parent, MvGuiMainWindowBase* mainWindow);

    bool isCalibrating() const { return m_shadingConnection != nullptr; }
    // "mm:ss" of signed minutes and seconds, each at least two digits.
    static QString remainingText(int remainingSeconds);

public slots:
    void calibrateBlackShading();
    void abortCalibrateBlackShading();
    void slotCameraSelected(const QString& text);
    void slotBlackShadingToggled(bool on);
    void slotBlackShadingCalibrationHelpBttn();
    void slotDeviceSetModified(int aFlags);
    void slotCoolingToggled(bool aToggled);

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void updatePage();
    void onShadingStatus(int progress, int remainingSeconds, const RkAppStatus& status);
    // The end of a calibration: reported by the camera, or a start the library refused.
    void finishCalibration(const RkAppStatus& status);
    void setButtonSlot(void (PrefCameraPage::*slot)());
    // Closes the active camera (if any) and opens the candidate, ignoring notifications meanwhile.
    bool switchTo(RkPhotoDevice* candidate);

    bool theBusy = false;
    QWidget* theParent;
    MvGuiMainWindowBase* m_mainWindow;
    QMetaObject::Connection m_buttonConnection;
    QMetaObject::Connection m_modifiedConnection;
    std::shared_ptr<QMetaObject::Connection> m_shadingConnection;
};
