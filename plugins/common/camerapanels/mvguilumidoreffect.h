#pragma once

#include "lumidorpaneldriver.h"
#include "mvguilumidoreffectui.h"

#include <QPointer>
#include <QWidget>

class QLabel;
class QSlider;

// Sharpening, the high-dynamic-range level and the noise reduction. It never blocks the driver's
// signals, so the driver's refresh brings every panel, this one included, into step.
class MvGuiLumidorEffect : public QWidget
{
    Q_OBJECT

public:
    explicit MvGuiLumidorEffect(LumidorPanelDriver* device);

    QSize sizeHint() const override { return size(); }
    MvGuiLumidorEffectUi& ui() { return m_ui; }

public slots:
    void slotUpdateWithCameraSettings();
    void slotSharpenSliderChanged(int position);
    void slotDynamicSliderChanged(int level);
    void slotNoiseSliderChanged(int level);
    void slotSharpenSpinboxChanged(double sharpen);

private:
    // A level slider and its state text; a level outside 0..3 leaves the text.
    void showLevel(QSlider* slider, QLabel* state, int level);

    MvGuiLumidorEffectUi m_ui;
    // Null once the driver is gone: the panel then shows and sends nothing.
    QPointer<LumidorPanelDriver> m_device;
};
