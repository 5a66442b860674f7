#pragma once

#include "lumidorpaneldriver.h"
#include "mvguilumidorexposureui.h"
#include "rkappstatus.h"

#include <QPointer>
#include <QWidget>

class MvGsManipWBalance;
class MvToolBase;

// Automatic or expert exposure with gain, ocular view and black point, and the actions on the
// camera: balance pipettes, resets and the automatic setup. Changes never block the driver's
// signals, so the driver's refresh brings every panel into step.
class MvGuiLumidorExposure : public QWidget
{
    Q_OBJECT

public:
    explicit MvGuiLumidorExposure(LumidorPanelDriver* device);
    ~MvGuiLumidorExposure() override;

    MvGuiLumidorExposureUi& ui() { return m_ui; }
    // Installs the region picker (on) or ends the pick and unchecks the pipettes (off).
    void activateBalancePicker(bool on);
    MvGsManipWBalance* picker() const { return m_picker; }
    int balanceMode() const { return m_balanceMode; }
    bool isAutoSetupRunning() const { return m_autoSetupRunning; }

    // The exposure slider's position of a time in ms, and the time in ms a position sends.
    static int exposurePosition(double milliseconds);
    double exposureFromPosition(int position) const;

public slots:
    void slotUpdateWithCameraSettings();
    void slotAutoButtonToggled(bool checked);
    void slotExpertButtonToggled(bool checked);
    void slotIntensityChanged(int position);
    void slotExposureSliderChanged(int position);
    void slotGainSliderChanged(int position);
    void slotExposureBoxChanged(double milliseconds);
    void slotGainBoxChanged(int gain);
    void slotGrayBalanceToggled(bool on);
    void slotBalanceFinished(const QRect& rect);
    void slotWhiteBalanceToggled(bool on);
    void slotBlackBalanceToggled(bool on);
    void slotResetBalanceClicked();
    void slotResetGrayBalanceClicked();
    void slotIntensityBoxChanged(double position);
    void slotToolResetClicked();
    void slotColorSkewSliderChanged(int position);
    void slotColorSkewSpinBoxChanged(double position);
    void slotColorSkewSlider2Changed(int position);
    void slotColorSkewSpinBox2Changed(double position);
    // The black point and the automatic setup reach the local driver only: the remote form has
    // neither.
    void slotBlackPtChanged(int position);
    void slotAutoSetupClicked();
    void slotAutoSetupProgress(int progress, int remainingSeconds, RkAppStatus status);
    void slotAutoSetupComplete(int kind);

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    // The value of a linear 0..100 position of a parameter's range, in single precision.
    float linearValue(int id, double position) const;
    // Sets the ocular view to position / 10 and the three controls other than the sender.
    void setOcularView(double position, QObject* sender);
    // Unchecks the pipette buttons of the other modes with their signals live.
    void uncheckOtherPipettes(int mode);
    // Ends the running state of an automatic setup.
    void endAutoSetup();
    // Shows the black point of the camera's range.
    void showBlackPoint();

    // The driver's form, fixed when the panel is made; a panel without a driver has the local one.
    const bool m_localForm;
    MvGuiLumidorExposureUi m_ui;
    // Null once the driver is gone: the panel then shows and sends nothing.
    QPointer<LumidorPanelDriver> m_device;
    MvGsManipWBalance* m_picker = nullptr;
    int m_balanceMode = 0;
    MvToolBase* m_tool = nullptr;
    bool m_autoSetupRunning = false;
};
