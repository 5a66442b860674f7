/*
 * Turns exposure, intensity, gain, ocular view and black point between the driver's units and the
 * positions of sliders and boxes. A user's change enters a slot, which sets the partner control
 * through setQuietly and sends the value with setParam. In the other direction
 * signalSettingsChanged runs slotUpdateWithCameraSettings, which reloads ranges before values and
 * mostly blocks the widgets' signals. The exposure slider is logarithmic, intensity and black
 * point are percentages of the camera's range, and gain is passed as it is. The ocular view is the
 * exception: its refresh works through a live signal.
 */
#include "mvguilumidorexposure.h"

#include "lumidorpaneldriver.h"
#include "lumidorpanelparts.h"
#include "mvcustomspinbox.h"
#include "mvlookhelpers.h"
#include "mvscale.h"
#include "myslider.h"
#include "qshadowlabel.h"

#include <QButtonGroup>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QToolButton>

#include <algorithm>
#include <cmath>

using namespace lumidorpanel;

// The form kind is read from the argument because m_localForm is declared, and so initialised,
// ahead of m_device. It has to be known before setupUi, which builds the form from it.
MvGuiLumidorExposure::MvGuiLumidorExposure(LumidorPanelDriver* device)
    : QWidget(nullptr), m_localForm(!device || device->panelForm() == LumidorPanelDriver::PanelForm::Local),
      m_device(device)
{
    m_ui.setupUi(this, m_localForm);
    const double factor = readScalingFactor();

    connect(m_ui.thePBAuto, &QPushButton::toggled, this, &MvGuiLumidorExposure::slotAutoButtonToggled);
    connect(m_ui.thePBExpert, &QPushButton::toggled, this, &MvGuiLumidorExposure::slotExpertButtonToggled);
    connect(m_ui.theSLIntensity, &QSlider::valueChanged, this, &MvGuiLumidorExposure::slotIntensityChanged);
    connect(m_ui.theSBIntensity, QOverload<double>::of(&QDoubleSpinBox::valueChanged), this,
            &MvGuiLumidorExposure::slotIntensityBoxChanged);
    connect(m_ui.theSLExposure, &QSlider::valueChanged, this, &MvGuiLumidorExposure::slotExposureSliderChanged);
    connect(m_ui.theSLGain, &QSlider::valueChanged, this, &MvGuiLumidorExposure::slotGainSliderChanged);
    connect(m_ui.theSBExpTime, QOverload<double>::of(&QDoubleSpinBox::valueChanged), this,
            &MvGuiLumidorExposure::slotExposureBoxChanged);
    connect(m_ui.theSBGain, QOverload<int>::of(&QSpinBox::valueChanged), this,
            &MvGuiLumidorExposure::slotGainBoxChanged);
    connect(m_ui.theTBGrayBalanceAuto, &QToolButton::toggled, this, &MvGuiLumidorExposure::slotGrayBalanceToggled);
    connect(m_ui.theTBGrayBalanceExpert, &QToolButton::toggled, this, &MvGuiLumidorExposure::slotGrayBalanceToggled);
    connect(m_ui.theTBResetBalanceAuto, &QToolButton::clicked, this,
            &MvGuiLumidorExposure::slotResetGrayBalanceClicked);
    connect(m_ui.theTBResetBalanceExpert, &QToolButton::clicked, this, &MvGuiLumidorExposure::slotResetBalanceClicked);
    connect(m_ui.theTBWhiteBalance, &QToolButton::toggled, this, &MvGuiLumidorExposure::slotWhiteBalanceToggled);
    connect(m_ui.theTBBlackBalance, &QToolButton::toggled, this, &MvGuiLumidorExposure::slotBlackBalanceToggled);
    connect(m_device.data(), &LumidorPanelDriver::signalSettingsChanged, this,
            &MvGuiLumidorExposure::slotUpdateWithCameraSettings);
    connect(m_ui.theSlColorSkew, &QSlider::valueChanged, this, &MvGuiLumidorExposure::slotColorSkewSliderChanged);
    connect(m_ui.theSbColorSkew, QOverload<double>::of(&QDoubleSpinBox::valueChanged), this,
            &MvGuiLumidorExposure::slotColorSkewSpinBoxChanged);
    connect(m_ui.theSlColorSkew2, &QSlider::valueChanged, this, &MvGuiLumidorExposure::slotColorSkewSlider2Changed);
    connect(m_ui.theSbColorSkew2, QOverload<double>::of(&QDoubleSpinBox::valueChanged), this,
            &MvGuiLumidorExposure::slotColorSkewSpinBox2Changed);
    // Only the local form has these controls, so connecting them for the remote one would use
    // widgets that don't exist there.
    if (m_localForm) {
        connect(m_ui.theSlBlackPt, &QSlider::valueChanged, this, &MvGuiLumidorExposure::slotBlackPtChanged);
        connect(m_ui.theSbBlackPt, QOverload<int>::of(&QSpinBox::valueChanged), this,
                &MvGuiLumidorExposure::slotBlackPtChanged);
        connect(m_ui.thePBAutoSetup, &QPushButton::clicked, this, &MvGuiLumidorExposure::slotAutoSetupClicked);
    }

    // Runs after the connections on purpose: the ocular view's first value reaches its other three
    // controls only through the slider's connected signal.
    slotUpdateWithCameraSettings();

    setStyleSheet(buildScaledStyleSheet(factor));
    scaleWidgetTree(this, factor, true, true);
    for (QFrame* line : {m_ui.exposureToolline, m_ui.exposureToolline_2, m_ui.exposureToolline_3,
                         m_ui.exposureToolline_4, m_ui.exposureToolline_5})
        line->setFixedWidth(int(136 * factor));
    // Each button gets a sheet of its own for its picture, which takes precedence over the panel's
    // sheet set above.
    const QPair<QToolButton*, const char*> pictures[] = {
        {m_ui.theTBGrayBalanceAuto, "pipette-grey"},  {m_ui.theTBResetBalanceAuto, "reset"},
        {m_ui.theTBWhiteBalance, "pipette-white"},    {m_ui.theTBGrayBalanceExpert, "pipette-grey"},
        {m_ui.theTBBlackBalance, "pipette-black"},    {m_ui.theTBResetBalanceExpert, "reset"}};
    for (const auto& picture : pictures)
        picture.first->setStyleSheet(toolButtonStyle(QLatin1String(picture.second), factor));
}

// Ten times the natural logarithm of the time in microseconds, so each step lengthens the time by
// about 10.5 percent. The 0.5 turns the cut into rounding: 1 ms is 1000 µs, 69.08 + 0.5, position
// 69. Times up to 1 µs, zero and negative ones included, give position 0, as the logarithm never
// sees less than 1.
int MvGuiLumidorExposure::exposurePosition(double milliseconds)
{
    return truncInRange(10.0 * std::log(std::max(1.0, 1000.0 * milliseconds)) + 0.5, 0, 1000);
}

// Undoes exposurePosition only roughly: 1 ms becomes position 69, which returns 0.992 ms. It reads
// the slider's maximum, so the range must have been set by a refresh first.
double MvGuiLumidorExposure::exposureFromPosition(int position) const
{
    const double min = paramMin(m_device, LumidorPanelDriver::ExpLive);
    const double max = paramMax(m_device, LumidorPanelDriver::ExpLive);
    // The last position sends the camera's maximum itself. For 1000 ms the slider ends at 138, and
    // the exponential alone would reach only about 984.6 ms.
    double micro = position >= m_ui.theSLExposure->maximum() ? std::trunc(1000.0 * max)
                                                               : std::trunc(std::exp(position / 10.0) + 0.5);
    // Rounding the lowest position can fall just below the camera's minimum, so the time is lifted
    // back to it.
    if (micro < 1000.0 * min)
        micro = std::trunc(1000.0 * min);
    return micro / 1000.0;
}

// Inverse of the scaling in the refresh. For a range of 50 to 250, position 40 gives 50 + 40 * 200
// / 100 = 130, and the refresh turns 130 back into 40.
float MvGuiLumidorExposure::linearValue(int id, double position) const
{
    const float min = float(paramMin(m_device, id));
    const float max = float(paramMax(m_device, id));
    return min + float(position) * (max - min) / 100.0f;
}

// Reads everything anew instead of tracking what changed. Controls are blocked while they are set,
// or the rounded slider positions would be sent to the camera as new values.
void MvGuiLumidorExposure::slotUpdateWithCameraSettings()
{
    // Exposure time and its live range.
    const double time = param(m_device, LumidorPanelDriver::Exp).toDouble();
    const double min = paramMin(m_device, LumidorPanelDriver::ExpLive);
    const double max = paramMax(m_device, LumidorPanelDriver::ExpLive);
    // Blocked before setRange, because a narrower range can already clamp the value and emit
    // valueChanged.
    m_ui.theSLExposure->blockSignals(true);
    m_ui.theSLExposure->setRange(exposurePosition(min), exposurePosition(max));
    m_ui.theSLExposure->setValue(exposurePosition(time));
    m_ui.theSLExposure->blockSignals(false);
    m_ui.theSBExpTime->blockSignals(true);
    m_ui.theSBExpTime->setRange(min, max);
    // The precision comes before the value, since the box rounds to its current decimals: 3.456 is
    // held as 3.46 here, but would be 3 with none.
    m_ui.theSBExpTime->setDecimals(time >= 0 && time < 10 ? 2 : time >= 10 && time < 100 ? 1 : 0);
    m_ui.theSBExpTime->setValue(time);
    m_ui.theSBExpTime->blockSignals(false);

    // The label follows the same steps of precision but cuts from 100 ms on: 12.34 reads "12.3 ms"
    // and 250.7 reads "250 ms".
    const int whole = truncInRange(time, -1, 1000000000);
    if (whole >= 0 && whole < 10)
        m_ui.theTLAutoExpTime->setText(QString::number(time, 'f', 2) + QStringLiteral(" ms"));
    else if (whole >= 10 && whole < 100)
        m_ui.theTLAutoExpTime->setText(QString::number(time, 'f', 1) + QStringLiteral(" ms"));
    else
        m_ui.theTLAutoExpTime->setText(QStringLiteral("%1 ms").arg(whole));

    // Target intensity.
    const float tMin = float(paramMin(m_device, LumidorPanelDriver::TargetBr));
    const float tMax = float(paramMax(m_device, LumidorPanelDriver::TargetBr));
    // An empty range gives scale 0 in place of a division by zero, and both controls then show 0.
    const float scale = tMax > tMin ? 100.0f / (tMax - tMin) : 0.0f;
    const float target = float(param(m_device, LumidorPanelDriver::TargetBr).toDouble());
    m_ui.theSLIntensity->blockSignals(true);
    m_ui.theSLIntensity->setRange(0, 100);
    // The slider takes the rounded percentage and the box the unrounded one: in a range of 50 to
    // 250, a target of 131 sets them to 41 and 40.5.
    m_ui.theSLIntensity->setValue(truncInRange((target - tMin) * scale + 0.5f, 0, 100));
    m_ui.theSLIntensity->blockSignals(false);
    m_ui.theSBIntensity->blockSignals(true);
    m_ui.theSBIntensity->setRange(0, 100);
    m_ui.theSBIntensity->setValue((target - tMin) * scale);
    m_ui.theSBIntensity->blockSignals(false);

    // Gain.
    const int gainMin = truncInRange(paramMin(m_device, LumidorPanelDriver::Gain), 0, 1000000);
    const int gainMax = truncInRange(paramMax(m_device, LumidorPanelDriver::Gain), 0, 1000000);
    const int gain = truncInRange(param(m_device, LumidorPanelDriver::Gain).toDouble(), gainMin, gainMax);
    m_ui.theSLGain->blockSignals(true);
    m_ui.theSLGain->setRange(gainMin, gainMax);
    m_ui.theSLGain->setValue(gain);
    m_ui.theSLGain->blockSignals(false);
    m_ui.theSBGain->blockSignals(true);
    m_ui.theSBGain->setRange(gainMin, gainMax);
    m_ui.theSBGain->setValue(gain);
    m_ui.theSBGain->blockSignals(false);

    // Mode and page.
    m_ui.thePBAuto->setEnabled(param(m_device, LumidorPanelDriver::HighDynamic).toInt() <= 0);
    const bool automatic = param(m_device, LumidorPanelDriver::AutoExp).toBool();
    // Only the button being checked is blocked. Should the other one emit toggled(false), its slot
    // returns at once. The page is set by hand below, as the blocked slot can't do it.
    QPushButton* mode = automatic ? m_ui.thePBAuto : m_ui.thePBExpert;
    mode->blockSignals(true);
    mode->setChecked(true);
    mode->blockSignals(false);
    m_ui.theStWStack->setCurrentIndex(automatic ? 0 : 1);

    // A monochrome camera has no grey balance and no ocular view.
    const bool mono = (param(m_device, LumidorPanelDriver::CamCaps).toInt() & 0x80) != 0 ||
                      param(m_device, LumidorPanelDriver::Grayscale).toBool();
    for (QWidget* widget : {static_cast<QWidget*>(m_ui.theTBGrayBalanceAuto),
                            static_cast<QWidget*>(m_ui.theTBGrayBalanceExpert),
                            static_cast<QWidget*>(m_ui.theSlColorSkew), static_cast<QWidget*>(m_ui.theSbColorSkew),
                            static_cast<QWidget*>(m_ui.theSlColorSkew2), static_cast<QWidget*>(m_ui.theSbColorSkew2),
                            static_cast<QWidget*>(m_ui.labelColorSkew), static_cast<QWidget*>(m_ui.labelColorSkew2)})
        widget->setEnabled(!mono);

    // The ocular view with its signals live: a changed position is sent back and shown everywhere.
    m_ui.theSlColorSkew->setValue(
        truncInRange(10.0 * param(m_device, LumidorPanelDriver::ColorSkew).toDouble(), 0, 100));

    if (m_localForm)
        showBlackPoint();
}

// Without a BlackLevel parameter the controls are disabled and no level is read. Otherwise slider
// and box get the same rounded percentage: level 64 in a range of 0 to 255 gives 25.1 + 0.5, so
// 25.
void MvGuiLumidorExposure::showBlackPoint()
{
    m_ui.theSlBlackPt->setRange(0, 100);
    const bool black = hasParam(m_device, LumidorPanelDriver::BlackLevel);
    for (QWidget* widget : {static_cast<QWidget*>(m_ui.theSlBlackPt), static_cast<QWidget*>(m_ui.theSbBlackPt),
                            static_cast<QWidget*>(m_ui.labelBlackPt)})
        widget->setEnabled(black);
    if (black) {
        const float bMin = float(paramMin(m_device, LumidorPanelDriver::BlackLevel));
        const float bMax = float(paramMax(m_device, LumidorPanelDriver::BlackLevel));
        const float bScale = bMax > bMin ? 100.0f / (bMax - bMin) : 0.0f;
        const float level = float(param(m_device, LumidorPanelDriver::BlackLevel).toDouble());
        const int position = truncInRange((level - bMin) * bScale + 0.5f, 0, 100);
        m_ui.theSlBlackPt->blockSignals(true);
        m_ui.theSlBlackPt->setRange(0, 100);
        m_ui.theSlBlackPt->setValue(position);
        m_ui.theSlBlackPt->blockSignals(false);
        m_ui.theSbBlackPt->blockSignals(true);
        m_ui.theSbBlackPt->setRange(0, 100);
        m_ui.theSbBlackPt->setValue(position);
        m_ui.theSbBlackPt->blockSignals(false);
    }
}

void MvGuiLumidorExposure::slotAutoButtonToggled(bool checked)
{
    // Switching modes can toggle both buttons, and only the checked one may act. Without this,
    // unchecking Auto would write AutoExp as true again.
    if (!checked)
        return;
    m_ui.theStWStack->setCurrentIndex(0);
    setParam(m_device, LumidorPanelDriver::AutoExp, true);
}

void MvGuiLumidorExposure::slotExpertButtonToggled(bool checked)
{
    if (!checked)
        return;
    m_ui.theStWStack->setCurrentIndex(1);
    setParam(m_device, LumidorPanelDriver::AutoExp, false);
}

// The box is set quietly so that its own slot doesn't send the target a second time.
void MvGuiLumidorExposure::slotIntensityChanged(int position)
{
    setQuietly(m_ui.theSBIntensity, double(position));
    setParam(m_device, LumidorPanelDriver::TargetBr, double(linearValue(LumidorPanelDriver::TargetBr, position)));
}

void MvGuiLumidorExposure::slotIntensityBoxChanged(double position)
{
    // The slider holds whole positions only, so 40.5 puts it at 40, while the driver is sent the
    // value for 40.5.
    setQuietly(m_ui.theSLIntensity, truncInRange(position, 0, 100));
    setParam(m_device, LumidorPanelDriver::TargetBr, double(linearValue(LumidorPanelDriver::TargetBr, position)));
}

void MvGuiLumidorExposure::slotExposureSliderChanged(int position)
{
    const double time = exposureFromPosition(position);
    setQuietly(m_ui.theSBExpTime, time);
    setParam(m_device, LumidorPanelDriver::Exp, time);
}

// Sends the time as entered, not the coarser one of the slider position. The slider only follows,
// so typing 1 ms sends 1 ms although position 69 alone stands for 0.992.
void MvGuiLumidorExposure::slotExposureBoxChanged(double milliseconds)
{
    setQuietly(m_ui.theSLExposure, exposurePosition(milliseconds));
    setParam(m_device, LumidorPanelDriver::Exp, milliseconds);
}

void MvGuiLumidorExposure::slotGainSliderChanged(int position)
{
    setQuietly(m_ui.theSBGain, position);
    setParam(m_device, LumidorPanelDriver::Gain, position);
}

void MvGuiLumidorExposure::slotGainBoxChanged(int gain)
{
    setQuietly(m_ui.theSLGain, gain);
    setParam(m_device, LumidorPanelDriver::Gain, gain);
}

// One parameter sits behind two sliders and two boxes. A box at 42.5 sends 4.25, sets the other
// box to 42.5 and both sliders to 42; the sender is skipped because it already holds the position.
void MvGuiLumidorExposure::setOcularView(double position, QObject* sender)
{
    setParam(m_device, LumidorPanelDriver::ColorSkew, position / 10.0);
    const int whole = truncInRange(position, 0, 100);
    for (MySlider* slider : {m_ui.theSlColorSkew, m_ui.theSlColorSkew2}) {
        if (slider != sender)
            setQuietly(slider, whole);
    }
    for (MvCustomDoubleSpinBox* box : {m_ui.theSbColorSkew, m_ui.theSbColorSkew2}) {
        if (box != sender)
            setQuietly(box, position);
    }
}

// Each of these four slots must name its own control as the sender. With a wrong one, the control
// named would be skipped and keep its old position.
void MvGuiLumidorExposure::slotColorSkewSliderChanged(int position)
{
    setOcularView(position, m_ui.theSlColorSkew);
}

void MvGuiLumidorExposure::slotColorSkewSpinBoxChanged(double position)
{
    setOcularView(position, m_ui.theSbColorSkew);
}

void MvGuiLumidorExposure::slotColorSkewSlider2Changed(int position)
{
    setOcularView(position, m_ui.theSlColorSkew2);
}

void MvGuiLumidorExposure::slotColorSkewSpinBox2Changed(double position)
{
    setOcularView(position, m_ui.theSbColorSkew2);
}

// Slider and box share this slot, so both are set; for the one that emitted, the value is already
// there. Position 25 in a range of 0 to 255 sends 63.75.
void MvGuiLumidorExposure::slotBlackPtChanged(int position)
{
    setQuietly(m_ui.theSlBlackPt, position);
    setQuietly(m_ui.theSbBlackPt, position);
    setParam(m_device, LumidorPanelDriver::BlackLevel, double(linearValue(LumidorPanelDriver::BlackLevel, position)));
}
