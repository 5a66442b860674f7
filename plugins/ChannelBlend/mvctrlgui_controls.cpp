// The camera panel's reload from the camera and the edits of its controls.
#include "cameramappings.h"
#include "mvctrlgui.h"
#include "mvcustomspinbox.h"
#include "myslider.h"
#include "rkphotodevice.h"
#include "rkphotodevicedriver.h"

#include <QCoreApplication>
#include <QLabel>
#include <QSignalBlocker>

#include <algorithm>

using Param = RkPhotoDeviceDriver;
using namespace cameramap;

namespace {

// Sets the partner control of an edited one. Without the blocker the partner would emit
// valueChanged, and its slot would write the camera a second time, with a value that went through
// the coarser slider position. The blocker puts the earlier signal state back when the function
// ends.
template <typename Widget, typename Value>
void setQuietly(Widget* widget, Value value)
{
    const QSignalBlocker blocker(widget);
    widget->setValue(value);
}

} // namespace

// Reads the camera without a null check, as paramMax and write do; the slots that call them return
// first when there is no camera.
double MvCtrlGui::paramMin(int id) const
{
    return theCamera->getParamMinMax(id).first.toDouble();
}

double MvCtrlGui::paramMax(int id) const
{
    return theCamera->getParamMinMax(id).second.toDouble();
}

// The common end of the edit slots: the camera is set before the signal goes out, so a listener
// that reads the camera finds the new value.
void MvCtrlGui::write(int id, const QVariant& value)
{
    theCamera->setCameraParam(id, value);
    emit signalParametersChanged();
}

void MvCtrlGui::showNoiseState(int level)
{
    // The macro only marks the words for extraction; the lookup happens at each call, so a new
    // language takes effect. Its context must equal the one passed to translate, or the English
    // word is shown.
    static const char* const words[] = {QT_TRANSLATE_NOOP("MvCtrlGui", "off"), QT_TRANSLATE_NOOP("MvCtrlGui", "soft"),
                                        QT_TRANSLATE_NOOP("MvCtrlGui", "middle"),
                                        QT_TRANSLATE_NOOP("MvCtrlGui", "strong")};
    // A level outside 0 to 3 would index past the table, so the label then keeps its text.
    if (level >= 0 && level <= 3)
        theUi.theNoiseStateLB->setText(QCoreApplication::translate("MvCtrlGui", words[level]));
}

void MvCtrlGui::slotUpdateGuiWithCameraSettings()
{
    if (!theCamera)
        return;
    MvCtrlGuiUi& ui = theUi;
    // The blockers last until the method returns. They must cover setRange as well as setValue: a
    // narrower range clamps the old value and emits valueChanged, and the slot would then write
    // that clamped value to the camera during a mere reload.
    const QSignalBlocker blockers[] = {
        QSignalBlocker(ui.theTimeSL), QSignalBlocker(ui.theTimeSB), QSignalBlocker(ui.theGainSL),
        QSignalBlocker(ui.theGainSB), QSignalBlocker(ui.theGammaSL), QSignalBlocker(ui.theGammaSB),
        QSignalBlocker(ui.theNoiseSL), QSignalBlocker(ui.theContrastSL), QSignalBlocker(ui.theContrastSB),
        QSignalBlocker(ui.theSaturationSL), QSignalBlocker(ui.theSaturationSB), QSignalBlocker(ui.theSharpenSL),
        QSignalBlocker(ui.theSharpenSB), QSignalBlocker(ui.theOcularViewSL), QSignalBlocker(ui.theOcularViewSB),
        QSignalBlocker(ui.theBlackPtSL), QSignalBlocker(ui.theBlackPtSB)};

    const double t = theCamera->getCameraParam(Param::Exp).toDouble();
    // The limits come from ExpLive but the value from Exp. An exposure above the live maximum is
    // shown clamped to it, while the camera keeps its own value because the signals are blocked.
    ui.theTimeSL->setRange(exposurePosition(paramMin(Param::ExpLive)), exposurePosition(paramMax(Param::ExpLive)));
    ui.theTimeSL->setValue(exposurePosition(t));
    ui.theTimeSB->setRange(paramMin(Param::ExpLive), paramMax(Param::ExpLive));
    // The decimals must be set before the value, since the box rounds a value to the decimals it
    // has at that moment.
    ui.theTimeSB->setDecimals(exposureDecimals(t));
    ui.theTimeSB->setValue(t);

    // Slider and box hold whole numbers, so a gain of 150.7 is shown as 150; the camera is not
    // changed by that.
    const int gain = int(theCamera->getCameraParam(Param::Gain).toDouble());
    ui.theGainSL->setRange(int(paramMin(Param::Gain)), int(paramMax(Param::Gain)));
    ui.theGainSB->setRange(int(paramMin(Param::Gain)), int(paramMax(Param::Gain)));
    ui.theGainSL->setValue(gain);
    ui.theGainSB->setValue(gain);

    const double gamma = theCamera->getCameraParam(Param::Gamma).toDouble();
    ui.theGammaSL->setRange(0, 100);
    ui.theGammaSL->setValue(gammaPosition(gamma));
    ui.theGammaSB->setRange(paramMin(Param::Gamma), paramMax(Param::Gamma));
    ui.theGammaSB->setValue(gamma);

    const int noise = theCamera->getCameraParam(Param::NoiseReduction).toInt();
    ui.theNoiseSL->setRange(0, 3);
    ui.theNoiseSL->setValue(noise);
    showNoiseState(noise);

    // The camera's own limits go into the conversion, while slider and box keep the 0 to 100 range
    // from setupUi. Saturation works the same way.
    const int contrast = contrastPosition(theCamera->getCameraParam(Param::Contrast).toDouble(),
                                          paramMin(Param::Contrast), paramMax(Param::Contrast));
    ui.theContrastSB->setValue(contrast);
    ui.theContrastSL->setValue(contrast);

    const int saturation = saturationPosition(theCamera->getCameraParam(Param::Sat).toDouble(), paramMin(Param::Sat),
                                              paramMax(Param::Sat));
    ui.theSaturationSB->setValue(saturation);
    ui.theSaturationSL->setValue(saturation);

    const double sharpen = theCamera->getCameraParam(Param::Sharpen).toDouble();
    ui.theSharpenSB->setValue(sharpen);
    // Adding 0.5 rounds to the nearest step. 100 * 0.29 is slightly below 29 in floating point,
    // and plain truncation would give 28.
    ui.theSharpenSL->setValue(int(100 * sharpen + 0.5));

    // The controls count tenths: a skew of 2.5 is shown as 25, and the edit slots divide by 10.0
    // to get back.
    const int skew = int(10 * theCamera->getCameraParam(Param::ColorSkew).toDouble());
    ui.theOcularViewSB->setValue(skew);
    ui.theOcularViewSL->setValue(skew);

    // A camera without a black level has no limits to convert with, so the row keeps its last
    // values.
    if (theCamera->hasParam(Param::BlackLevel)) {
        const int p = blackLevelPosition(theCamera->getCameraParam(Param::BlackLevel).toDouble(),
                                         paramMin(Param::BlackLevel), paramMax(Param::BlackLevel));
        ui.theBlackPtSL->setValue(p);
        ui.theBlackPtSB->setRange(0, 100);
        ui.theBlackPtSB->setValue(p);
    }
}

void MvCtrlGui::slotSliderTimeChanged(int position)
{
    if (!theCamera)
        return;
    const double t = exposureOfPosition(position, theUi.theTimeSL->maximum(), paramMin(Param::ExpLive),
                                        paramMax(Param::ExpLive));
    {
        // One blocker spans both calls, because setDecimals can round the old value and emit
        // valueChanged by itself.
        const QSignalBlocker blocker(theUi.theTimeSB);
        theUi.theTimeSB->setDecimals(exposureDecimalsOfWholeMs(t));
        theUi.theTimeSB->setValue(t);
    }
    // The camera gets t as calculated, not the box's copy, which is rounded to the decimals shown.
    write(Param::Exp, t);
}

void MvCtrlGui::slotValueTimeChanged(double t)
{
    if (!theCamera)
        return;
    setQuietly(theUi.theTimeSL, exposurePosition(t));
    write(Param::Exp, t);
}

void MvCtrlGui::slotSliderGainChanged(int p)
{
    if (!theCamera)
        return;
    setQuietly(theUi.theGainSB, p);
    write(Param::Gain, double(p));
}

void MvCtrlGui::slotValueGainChanged(int p)
{
    if (!theCamera)
        return;
    setQuietly(theUi.theGainSL, p);
    write(Param::Gain, double(p));
}

void MvCtrlGui::slotSliderGammaChanged(int p)
{
    if (!theCamera)
        return;
    const double gamma = gammaOfPosition(p);
    setQuietly(theUi.theGammaSB, gamma);
    write(Param::Gamma, gamma);
}

void MvCtrlGui::slotValueGammaChanged(double gamma)
{
    if (!theCamera)
        return;
    // The slider only moves to the position that fits the typed gamma; the camera receives the
    // typed number itself, unlike the slider's slot, which writes gammaOfPosition(p).
    setQuietly(theUi.theGammaSL, gammaPosition(gamma));
    write(Param::Gamma, gamma);
}

void MvCtrlGui::slotSliderNoiseChanged(int p)
{
    if (!theCamera)
        return;
    // The clamp keeps the level valid for both the word table and the camera: -1 becomes 0 and 5
    // becomes 3.
    const int level = std::clamp(p, 0, 3);
    showNoiseState(level);
    write(Param::NoiseReduction, level);
}

void MvCtrlGui::slotSliderContrastChanged(int p)
{
    if (!theCamera)
        return;
    setQuietly(theUi.theContrastSB, p);
    // Both contrast slots use this same conversion, so slider and box write equal values for equal
    // positions; a change here belongs in the other slot too.
    write(Param::Contrast, contrastOfPosition(p, paramMin(Param::Contrast), paramMax(Param::Contrast)));
}

void MvCtrlGui::slotValueContrastChanged(int p)
{
    if (!theCamera)
        return;
    setQuietly(theUi.theContrastSL, p);
    write(Param::Contrast, contrastOfPosition(p, paramMin(Param::Contrast), paramMax(Param::Contrast)));
}

void MvCtrlGui::slotSliderSaturationChanged(int p)
{
    if (!theCamera)
        return;
    setQuietly(theUi.theSaturationSB, p);
    write(Param::Sat, saturationOfPosition(p, paramMin(Param::Sat), paramMax(Param::Sat)));
}

void MvCtrlGui::slotValueSaturationChanged(int p)
{
    if (!theCamera)
        return;
    setQuietly(theUi.theSaturationSL, p);
    write(Param::Sat, saturationOfPosition(p, paramMin(Param::Sat), paramMax(Param::Sat)));
}

void MvCtrlGui::slotSliderSharpenChanged(int p)
{
    if (!theCamera)
        return;
    // The cast prevents integer division, which would give 0 for each position below the maximum.
    // With the maximum of 100 from setupUi, position 37 gives 0.37.
    const double h = double(p) / theUi.theSharpenSL->maximum();
    setQuietly(theUi.theSharpenSB, h);
    write(Param::Sharpen, h);
}

void MvCtrlGui::slotValueSharpenChanged(double h)
{
    if (!theCamera)
        return;
    setQuietly(theUi.theSharpenSL, int(h * theUi.theSharpenSL->maximum()));
    write(Param::Sharpen, h);
}

void MvCtrlGui::slotSliderOcularViewChanged(int p)
{
    if (!theCamera)
        return;
    setQuietly(theUi.theOcularViewSB, p);
    // Dividing by 10.0 keeps the tenths: 25 becomes 2.5, where an integer division would give 2.
    write(Param::ColorSkew, p / 10.0);
}

void MvCtrlGui::slotValueOcularViewChanged(int p)
{
    if (!theCamera)
        return;
    setQuietly(theUi.theOcularViewSL, p);
    write(Param::ColorSkew, p / 10.0);
}

void MvCtrlGui::slotSliderBlackLevelChanged(int p)
{
    if (!theCamera)
        return;
    setQuietly(theUi.theBlackPtSB, p);
    // p is a position on the 0 to 100 scale, not a camera value; the limits are asked for on each
    // edit, so they fit the camera that is set now.
    write(Param::BlackLevel, blackLevelOfPosition(p, paramMin(Param::BlackLevel), paramMax(Param::BlackLevel)));
}

void MvCtrlGui::slotValueBlackLevelChanged(int p)
{
    if (!theCamera)
        return;
    setQuietly(theUi.theBlackPtSL, p);
    write(Param::BlackLevel, blackLevelOfPosition(p, paramMin(Param::BlackLevel), paramMax(Param::BlackLevel)));
}
