/*
 * Shows the camera's gamma, contrast, saturation and colour balance and sends the user's changes
 * back. Values flow in through slotUpdateWithCameraSettings(), which runs at construction and on
 * each signalSettingsChanged and writes the widgets with their signals blocked. They flow out
 * through the slider and box slots, which first bring the partner widget into line quietly and
 * then send one value. Contrast and saturation are shown as positions from 0 to 100 and converted
 * to the camera's range, while the gamma box holds the gamma itself.
 */
#include "mvguilumidorcolor.h"

#include "lumidorpaneldriver.h"
#include "lumidorpanelparts.h"
#include "mvcustomspinbox.h"
#include "mvlookhelpers.h"
#include "mvscale.h"
#include "mvtoolbase.h"
#include "myslider.h"
#include "qshadowlabel.h"

#include <QFrame>
#include <QLabel>
#include <QShowEvent>

#include <algorithm>
#include <cmath>

using namespace lumidorpanel;

namespace {

// The driver's reset group of gamma, contrast, saturation and colour balance.
constexpr int kColorResetFlags = 1;

} // namespace

MvGuiLumidorColor::MvGuiLumidorColor(LumidorPanelDriver* device)
    : QWidget(nullptr), m_device(device)
{
    m_ui.setupUi(this);
    const double factor = readScalingFactor();
    setStyleSheet(buildScaledStyleSheet(factor));
    m_ui.theSL_CR->setStyleSheet(grooveStyle(QStringLiteral("lumidorbar-c-r"), factor));
    m_ui.theSL_MG->setStyleSheet(grooveStyle(QStringLiteral("lumidorbar-m-g"), factor));
    m_ui.theSL_YB->setStyleSheet(grooveStyle(QStringLiteral("lumidorbar-y-b"), factor));
    scaleWidgetTree(this, factor, true, false);
    // Comes after scaleWidgetTree, so this width is the one that stays: 136 at factor 1, 238 at
    // 1.75.
    for (QFrame* line : {m_ui.colorToolline, m_ui.colorToolline_2, m_ui.colorToolline_3})
        line->setFixedWidth(int(136 * factor));

    connect(m_ui.theSLSaturation, &QSlider::valueChanged, this, &MvGuiLumidorColor::slotSaturationSliderChanged);
    connect(m_ui.theSBSaturation, QOverload<double>::of(&QDoubleSpinBox::valueChanged), this,
            &MvGuiLumidorColor::slotSaturationBoxChanged);
    connect(m_ui.theSLContrast, &QSlider::valueChanged, this, &MvGuiLumidorColor::slotContrastSliderChanged);
    connect(m_ui.theSBContrast, QOverload<double>::of(&QDoubleSpinBox::valueChanged), this,
            &MvGuiLumidorColor::slotContrastBoxChanged);
    connect(m_ui.theSLGamma, &QSlider::valueChanged, this, &MvGuiLumidorColor::slotGammaSliderChanged);
    connect(m_ui.theSBGamma, QOverload<double>::of(&QDoubleSpinBox::valueChanged), this,
            &MvGuiLumidorColor::slotGammaBoxChanged);
    for (QSlider* slider : {m_ui.theSL_CR, m_ui.theSL_MG, m_ui.theSL_YB})
        connect(slider, &QSlider::valueChanged, this, &MvGuiLumidorColor::slotColorAdjusted);
    connect(m_device.data(), &LumidorPanelDriver::signalSettingsChanged, this,
            &MvGuiLumidorColor::slotUpdateWithCameraSettings);

    // The curve through (0, min), (0.5, 0) and (1, max); a range whose bounds cancel has none.
    const double min = paramMin(m_device, LumidorPanelDriver::Sat);
    const double max = paramMax(m_device, LumidorPanelDriver::Sat);
    // For a range of -150 to 100, A is -100, B is -1.75 and C is 156.25: p = 0 gives -150, 0.5
    // gives 0 and 1 gives 100. The coefficients are computed once, here.
    const double a = 2.0 * (min + max);
    if (a != 0.0) {
        m_satA = a;
        m_satB = -(max + 3.0 * min) / (2.0 * a);
        m_satC = min - (max + 3.0 * min) * (max + 3.0 * min) / (4.0 * a);
    }
    // Must come after the coefficients, because it places the saturation slider through
    // saturationPosition().
    slotUpdateWithCameraSettings();
}

int MvGuiLumidorColor::saturationPosition(double value) const
{
    double d = value - m_satC;
    // A value beyond the curve's vertex would put a negative number under the root; it is treated
    // as the vertex itself. With the range -150 to 100, a value of 200 ends at position 100.
    if ((d > 0 && m_satA < 0) || (d < 0 && m_satA > 0))
        d = 0.0;
    // Solves the curve for p on the side left of the vertex; the 0.5 turns the truncation into
    // rounding. For -84 in the range -150 to 100: d is -240.25, the root 1.55, the sum with B
    // -0.2, and 20.5 becomes 20. m_satA is never 0, since the constructor assigns only a non-zero
    // value.
    return truncInRange(0.5 - 100.0 * (std::sqrt(d / m_satA) + m_satB), 0, 100);
}

double MvGuiLumidorColor::saturationValue(int position) const
{
    const double q = std::min(std::max(position, 0), 100) / 100.0;
    const double value = m_satA * (q + m_satB) * (q + m_satB) + m_satC;
    // The curve's ends can miss the range by a rounding step, which the driver would refuse.
    const double min = paramMin(m_device, LumidorPanelDriver::Sat);
    const double max = paramMax(m_device, LumidorPanelDriver::Sat);
    return min < max ? std::min(std::max(value, min), max) : value;
}

int MvGuiLumidorColor::gammaPosition(double gamma)
{
    // Inverse of gammaValue(), cut to a whole position: gamma 1 gives 76.3 and so 76. At or below
    // 0.125 the logarithm is infinite or NaN, which truncInRange turns into 0; that covers the
    // gamma of 0 read without a driver.
    return truncInRange(100.0 * std::log((gamma - 0.125) / 0.075) / std::log(25.0), 0, 100);
}

double MvGuiLumidorColor::gammaValue(int position)
{
    // Exponential, so low gammas get more of the slider's travel: position 0 gives 0.2, 50 gives
    // 0.5 and 100 gives 2.
    return 0.075 * std::pow(25.0, position / 100.0) + 0.125;
}

double MvGuiLumidorColor::contrastValue(double position) const
{
    const double min = paramMin(m_device, LumidorPanelDriver::Contrast);
    const double max = paramMax(m_device, LumidorPanelDriver::Contrast);
    return min + position * (max - min) / 100.0;
}

void MvGuiLumidorColor::slotUpdateWithCameraSettings()
{
    const bool hdr = param(m_device, LumidorPanelDriver::HighDynamic).toInt() > 0;

    for (QWidget* widget : {static_cast<QWidget*>(m_ui.theLabelGamma), static_cast<QWidget*>(m_ui.theSLGamma),
                            static_cast<QWidget*>(m_ui.theSBGamma)})
        widget->setEnabled(!hdr);
    const double gamma = param(m_device, LumidorPanelDriver::Gamma).toDouble();
    // The block, here and for the widgets below, keeps a refresh from being sent back to the
    // camera as a user's change. It includes setRange, which can change the value too, and the
    // range comes first so that the new value is not cut to the old one.
    m_ui.theSLGamma->blockSignals(true);
    m_ui.theSLGamma->setRange(0, 100);
    m_ui.theSLGamma->setValue(gammaPosition(gamma));
    m_ui.theSLGamma->blockSignals(false);
    m_ui.theSBGamma->blockSignals(true);
    m_ui.theSBGamma->setRange(paramMin(m_device, LumidorPanelDriver::Gamma),
                              paramMax(m_device, LumidorPanelDriver::Gamma));
    m_ui.theSBGamma->setValue(gamma);
    m_ui.theSBGamma->blockSignals(false);

    for (QWidget* widget : {static_cast<QWidget*>(m_ui.theLabelContrast), static_cast<QWidget*>(m_ui.theSLContrast),
                            static_cast<QWidget*>(m_ui.theSBContrast)})
        widget->setEnabled(!hdr);
    const double cMin = paramMin(m_device, LumidorPanelDriver::Contrast);
    const double cMax = paramMax(m_device, LumidorPanelDriver::Contrast);
    // An equal or missing range would divide by zero. With a range of 0 to 200, a contrast of 55
    // gives 27.5: the box receives that, the slider 27.
    const double contrast = cMax > cMin
        ? (param(m_device, LumidorPanelDriver::Contrast).toDouble() - cMin) * 100.0 / (cMax - cMin)
        : 0.0;
    m_ui.theSLContrast->blockSignals(true);
    m_ui.theSLContrast->setRange(0, 100);
    m_ui.theSLContrast->setValue(truncInRange(contrast, 0, 100));
    m_ui.theSLContrast->blockSignals(false);
    m_ui.theSBContrast->blockSignals(true);
    m_ui.theSBContrast->setRange(0, 100);
    m_ui.theSBContrast->setValue(contrast);
    m_ui.theSBContrast->blockSignals(false);

    const bool mono = (param(m_device, LumidorPanelDriver::CamCaps).toInt() & 0x80) != 0 ||
                      param(m_device, LumidorPanelDriver::Grayscale).toBool();
    const int saturation = saturationPosition(param(m_device, LumidorPanelDriver::Sat).toDouble());
    m_ui.theSLSaturation->blockSignals(true);
    m_ui.theSLSaturation->setRange(0, 100);
    m_ui.theSLSaturation->setValue(saturation);
    m_ui.theSLSaturation->blockSignals(false);
    m_ui.theSBSaturation->blockSignals(true);
    m_ui.theSBSaturation->setRange(0, 100);
    m_ui.theSBSaturation->setValue(saturation);
    m_ui.theSBSaturation->blockSignals(false);
    for (QWidget* widget : {static_cast<QWidget*>(m_ui.theSLSaturation), static_cast<QWidget*>(m_ui.theSBSaturation),
                            static_cast<QWidget*>(m_ui.theLabelSaturation)})
        widget->setEnabled(!mono);

    // A list shorter than three leaves the missing sliders at 0.
    const QList<QVariant> balance = param(m_device, LumidorPanelDriver::RGBCorr).toList();
    const QList<MySlider*> sliders{m_ui.theSL_CR, m_ui.theSL_MG, m_ui.theSL_YB};
    for (int i = 0; i < sliders.size(); ++i) {
        MySlider* slider = sliders[i];
        slider->blockSignals(true);
        slider->setRange(-100, 100);
        slider->setValue(i < balance.size() ? truncInRange(balance[i].toDouble() * 100.0, -100, 100) : 0);
        slider->blockSignals(false);
        slider->setEnabled(!mono);
    }
    m_ui.theLabelColorBalance->setEnabled(!mono);
}

void MvGuiLumidorColor::slotContrastSliderChanged(int position)
{
    qCDebug(cameraPanelTrace) << "contrast min max: " << paramMin(m_device, LumidorPanelDriver::Contrast)
                              << paramMax(m_device, LumidorPanelDriver::Contrast);
    setQuietly(m_ui.theSBContrast, double(position));
    setParamQuietly(m_device, LumidorPanelDriver::Contrast, contrastValue(position));
}

void MvGuiLumidorColor::slotContrastBoxChanged(double position)
{
    // Quiet, because the slider holds whole positions only: for 27.5 it would otherwise answer
    // with 27, send that contrast and set the box back.
    setQuietly(m_ui.theSLContrast, truncInRange(position, 0, 100));
    setParamQuietly(m_device, LumidorPanelDriver::Contrast, contrastValue(position));
}

void MvGuiLumidorColor::slotSaturationSliderChanged(int position)
{
    setQuietly(m_ui.theSBSaturation, double(position));
    setParamQuietly(m_device, LumidorPanelDriver::Sat, saturationValue(position));
}

void MvGuiLumidorColor::slotSaturationBoxChanged(double position)
{
    // Unlike contrast, saturation is sent for the whole position: 27.5 in the box sends the value
    // of 27.
    const int p = truncInRange(position, 0, 100);
    setQuietly(m_ui.theSLSaturation, p);
    setParamQuietly(m_device, LumidorPanelDriver::Sat, saturationValue(p));
}

void MvGuiLumidorColor::slotGammaSliderChanged(int position)
{
    const double gamma = gammaValue(position);
    // The box rounds to its decimals; if it signalled, it would send the rounded gamma before the
    // exact one below.
    setQuietly(m_ui.theSBGamma, gamma);
    setParam(m_device, LumidorPanelDriver::Gamma, gamma);
}

void MvGuiLumidorColor::slotGammaBoxChanged(double gamma)
{
    setQuietly(m_ui.theSLGamma, gammaPosition(gamma));
    setParam(m_device, LumidorPanelDriver::Gamma, gamma);
}

void MvGuiLumidorColor::slotColorAdjusted()
{
    // The three balances are one parameter, so moving one slider sends all of them, in the order
    // in which the refresh reads them: 25 becomes 0.25.
    const QList<QVariant> balance{m_ui.theSL_CR->value() / 100.0, m_ui.theSL_MG->value() / 100.0,
                                  m_ui.theSL_YB->value() / 100.0};
    setParamQuietly(m_device, LumidorPanelDriver::RGBCorr, balance);
}

void MvGuiLumidorColor::slotToolResetClicked()
{
    // The driver's signal after the reset refreshes this panel and the others.
    if (m_device)
        m_device->resetDeviceSettings(m_device->resetDevice(), kColorResetFlags);
}

void MvGuiLumidorColor::showEvent(QShowEvent* event)
{
    // The entry is known only once it holds the panel; it may change when the panel moves.
    MvToolBase* tool = toolShowing(this);
    // The panel can be shown many times; connecting the same entry again would run the reset twice
    // per click. m_tool is null if the old entry has been destroyed, and then there is nothing to
    // disconnect.
    if (tool && tool != m_tool) {
        if (m_tool)
            disconnect(m_tool, &MvToolBase::resetButtonClicked, this, &MvGuiLumidorColor::slotToolResetClicked);
        m_tool = tool;
        connect(tool, &MvToolBase::resetButtonClicked, this, &MvGuiLumidorColor::slotToolResetClicked);
    }
    QWidget::showEvent(event);
}
