/*
 * Links the sharpening, dynamic and noise controls to the driver's parameters in both directions.
 * A user's change runs from a widget signal through a slot to setParam, without touching the other
 * widgets. The way back is signalSettingsChanged, on which slotUpdateWithCameraSettings reads the
 * parameters and sets the widgets with their signals blocked, so that showing a value doesn't send
 * it again.
 */
#include "mvguilumidoreffect.h"

#include "lumidorpaneldriver.h"
#include "lumidorpanelparts.h"
#include "mvcustomspinbox.h"
#include "mvlookhelpers.h"
#include "mvscale.h"
#include "myslider.h"

#include <QFrame>
#include <QLabel>

using namespace lumidorpanel;

MvGuiLumidorEffect::MvGuiLumidorEffect(LumidorPanelDriver* device)
    : QWidget(nullptr), m_device(device)
{
    m_ui.setupUi(this);
    const double factor = readScalingFactor();
    setStyleSheet(buildScaledStyleSheet(factor));
    scaleWidgetTree(this, factor, true, false);
    // The separators get their width after the tree is scaled, cut to whole pixels: a factor of
    // 1.25 gives 170.
    for (QFrame* line : {m_ui.effectToolline, m_ui.effectToolline_2})
        line->setFixedWidth(int(136 * factor));

    connect(m_ui.theSLSharpen, &QSlider::valueChanged, this, &MvGuiLumidorEffect::slotSharpenSliderChanged);
    connect(m_ui.theSBSharpen, QOverload<double>::of(&QDoubleSpinBox::valueChanged), this,
            &MvGuiLumidorEffect::slotSharpenSpinboxChanged);
    connect(m_ui.theSLDynamic, &QSlider::valueChanged, this, &MvGuiLumidorEffect::slotDynamicSliderChanged);
    connect(m_ui.theSLNoiseRed, &QSlider::valueChanged, this, &MvGuiLumidorEffect::slotNoiseSliderChanged);
    connect(m_device.data(), &LumidorPanelDriver::signalSettingsChanged, this,
            &MvGuiLumidorEffect::slotUpdateWithCameraSettings);
    // Shows the current values now, as the signal only reports later changes.
    slotUpdateWithCameraSettings();
}

// The slider clamps to its range but the text doesn't follow: level 5 puts the slider at 3 and
// keeps the previous word. Blocking covers setRange too, which can move the value and emit.
void MvGuiLumidorEffect::showLevel(QSlider* slider, QLabel* state, int level)
{
    // The order is the level number, so 2 reads "middle". The macro only marks the words for
    // translation; tr looks them up when shown.
    static const char* const texts[] = {QT_TRANSLATE_NOOP("MvGuiLumidorEffect", "off"),
                                        QT_TRANSLATE_NOOP("MvGuiLumidorEffect", "soft"),
                                        QT_TRANSLATE_NOOP("MvGuiLumidorEffect", "middle"),
                                        QT_TRANSLATE_NOOP("MvGuiLumidorEffect", "strong")};
    slider->blockSignals(true);
    slider->setRange(0, 3);
    slider->setValue(level);
    if (level >= 0 && level <= 3)
        state->setText(tr(texts[level]));
    slider->blockSignals(false);
}

void MvGuiLumidorEffect::slotUpdateWithCameraSettings()
{
    const double sharpen = param(m_device, LumidorPanelDriver::Sharpen).toDouble();
    m_ui.theSLSharpen->blockSignals(true);
    m_ui.theSBSharpen->blockSignals(true);
    // The fraction is cut, not rounded: with a maximum of 100, 0.5 gives 50 and 0.456 gives 45.
    m_ui.theSLSharpen->setValue(int(m_ui.theSLSharpen->maximum() * sharpen));
    m_ui.theSBSharpen->setValue(sharpen);
    m_ui.theSLSharpen->blockSignals(false);
    m_ui.theSBSharpen->blockSignals(false);

    showLevel(m_ui.theSLDynamic, m_ui.theLBDynamicState, param(m_device, LumidorPanelDriver::HighDynamic).toInt());
    showLevel(m_ui.theSLNoiseRed, m_ui.theLBNoiseState, param(m_device, LumidorPanelDriver::NoiseReduction).toInt());
}

void MvGuiLumidorEffect::slotSharpenSliderChanged(int position)
{
    // The cast keeps this from being an integer division: 37 of 100 sends 0.37 instead of 0.
    setParam(m_device, LumidorPanelDriver::Sharpen, double(position) / m_ui.theSLSharpen->maximum());
}

void MvGuiLumidorEffect::slotDynamicSliderChanged(int level)
{
    setParam(m_device, LumidorPanelDriver::HighDynamic, level);
}

void MvGuiLumidorEffect::slotNoiseSliderChanged(int level)
{
    setParam(m_device, LumidorPanelDriver::NoiseReduction, level);
}

void MvGuiLumidorEffect::slotSharpenSpinboxChanged(double sharpen)
{
    setParam(m_device, LumidorPanelDriver::Sharpen, sharpen);
}
