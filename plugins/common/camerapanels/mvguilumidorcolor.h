#pragma once

#include "lumidorpaneldriver.h"
#include "mvguilumidorcolorui.h"

#include <QPointer>
#include <QWidget>

class MvToolBase;

// The camera's contrast, saturation, gamma and colour balance. Contrast, saturation and balance
// changes reach the driver with its signals blocked; a gamma change refreshes every panel. The
// reset button of the tool entry showing the panel puts the four back to the camera's defaults.
class MvGuiLumidorColor : public QWidget
{
    Q_OBJECT

public:
    explicit MvGuiLumidorColor(LumidorPanelDriver* device);

    QSize sizeHint() const override { return size(); }
    MvGuiLumidorColorUi& ui() { return m_ui; }

    // The slider positions of a value and the values of a position.
    int saturationPosition(double value) const;
    double saturationValue(int position) const;
    static int gammaPosition(double gamma);
    static double gammaValue(int position);

public slots:
    void slotUpdateWithCameraSettings();
    void slotContrastSliderChanged(int position);
    void slotContrastBoxChanged(double position);
    void slotSaturationSliderChanged(int position);
    void slotSaturationBoxChanged(double position);
    void slotGammaSliderChanged(int position);
    void slotGammaBoxChanged(double gamma);
    void slotColorAdjusted();
    void slotToolResetClicked();

protected:
    void showEvent(QShowEvent* event) override;

private:
    double contrastValue(double position) const;

    MvGuiLumidorColorUi m_ui;
    // Null once the driver is gone: the panel then shows and sends nothing.
    QPointer<LumidorPanelDriver> m_device;
    // The tool entry whose reset button is connected.
    QPointer<MvToolBase> m_tool;
    // The saturation curve A (p + B)^2 + C over p from 0 to 1.
    double m_satA = 1.0;
    double m_satB = 0.0;
    double m_satC = 0.0;
};
