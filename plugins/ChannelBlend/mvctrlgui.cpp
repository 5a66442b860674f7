/*
 * Runs the camera panel around its edit slots: it styles and wires the controls, keeps a copy of
 * the camera's settings to write back later, enables controls by mode and drives the balance
 * pipettes. A click on a pipette sets thePipetteMode and puts a picker into the editor; when the
 * picker reports a rectangle, the mode decides which camera parameter receives it. thePicker and
 * thePipetteMode are shared by these steps, and the order in which they are cleared matters
 * because the editor can call back while it drops the picker.
 */
#include "mvctrlgui.h"

#include "mvcustomspinbox.h"
#include "mvgsmanipwbalance.h"
#include "mvlookhelpers.h"
#include "mvmfkernel.h"
#include "mvprogressindicator.h"
#include "mvscale.h"
#include "myslider.h"
#include "qshadowlabel.h"
#include "rkgseditor.h"
#include "rkphotodevice.h"
#include "rkphotodevicedriver.h"

#include <QApplication>
#include <QFrame>
#include <QSignalBlocker>
#include <QToolButton>

using Param = RkPhotoDeviceDriver;

MvCtrlGui::MvCtrlGui(QWidget* parent)
    : QWidget(parent)
{
    theUi.setupUi(this);
    styleControls();
    connectControls();
    // No card is shown yet, so the panel starts in the mode that switches its controls off.
    enableControlsForMode(5);
}

MvCtrlGui::~MvCtrlGui()
{
    if (thePicker)
        thePicker->deleteLater();
}

void MvCtrlGui::styleControls()
{
    const double scale = readScalingFactor();
    const QString scaleText = MvMFKernel::scaleText();
    scaleWidgetTree(this, scale, true, true);
    setStyleSheet(buildScaledStyleSheet(scale));
    for (QFrame* line : theUi.lines)
        line->setFixedWidth(int(140 * scale));
    const QString sliderStyle = QString("QSlider::groove:horizontal { image: url(:/morvaleresources/lumidorbar-%1.png); }\n"
                                        "QSlider::handle:horizontal { image: url(:/morvaleresources/slider-%1.png); }")
                                    .arg(scaleText);
    for (MySlider* slider : {theUi.theTimeSL, theUi.theGainSL, theUi.theContrastSL, theUi.theSaturationSL,
                             theUi.theGammaSL, theUi.theSharpenSL, theUi.theNoiseSL, theUi.theOcularViewSL})
        slider->setStyleSheet(sliderStyle);
    const struct
    {
        QToolButton* button;
        const char* stem;
    } buttons[] = {{theUi.theWhiteBalanceTB, "pipette-white"},
                   {theUi.theGrayBalanceTB, "pipette-grey"},
                   {theUi.theBlackBalanceTB, "pipette-black"},
                   {theUi.theResetBalanceTB, "reset"}};
    for (const auto& entry : buttons) {
        // The single arg call fills the lowest marker, %1, and leaves %2 and %3 for the state and
        // the scale. For the reset button the text becomes ":/morvaleresources/reset-%2-%3.png",
        // and base.arg("hover", scaleText) completes it below.
        const QString base = QString(":/morvaleresources/%1-%2-%3.png").arg(entry.stem);
        entry.button->setStyleSheet(
            QString("QToolButton { border: 0px; font: 12px \"Segoe UI\"; color: rgb(229, 229, 229); "
                    "background-image: url(%1); }\n"
                    "QToolButton:checked { image: url(%2); }\n"
                    "QToolButton:disabled { image: url(%3); }\n"
                    "QToolButton:hover { background-image: url(%4); }")
                .arg(base.arg("normal", scaleText), base.arg("active", scaleText), base.arg("disabled", scaleText),
                     base.arg("hover", scaleText)));
    }
}

void MvCtrlGui::connectControls()
{
    // qOverload picks the numeric signal by its argument type, which is needed wherever Qt also
    // declares a text overload of valueChanged.
    const auto ints = qOverload<int>(&QSpinBox::valueChanged);
    const auto doubles = qOverload<double>(&QDoubleSpinBox::valueChanged);
    connect(theUi.theTimeSL, &QSlider::valueChanged, this, &MvCtrlGui::slotSliderTimeChanged);
    connect(theUi.theTimeSB, doubles, this, &MvCtrlGui::slotValueTimeChanged);
    connect(theUi.theGainSL, &QSlider::valueChanged, this, &MvCtrlGui::slotSliderGainChanged);
    connect(theUi.theGainSB, ints, this, &MvCtrlGui::slotValueGainChanged);
    connect(theUi.theGammaSL, &QSlider::valueChanged, this, &MvCtrlGui::slotSliderGammaChanged);
    connect(theUi.theGammaSB, doubles, this, &MvCtrlGui::slotValueGammaChanged);
    connect(theUi.theNoiseSL, &QSlider::valueChanged, this, &MvCtrlGui::slotSliderNoiseChanged);
    connect(theUi.theContrastSL, &QSlider::valueChanged, this, &MvCtrlGui::slotSliderContrastChanged);
    connect(theUi.theContrastSB, ints, this, &MvCtrlGui::slotValueContrastChanged);
    connect(theUi.theSaturationSL, &QSlider::valueChanged, this, &MvCtrlGui::slotSliderSaturationChanged);
    connect(theUi.theSaturationSB, ints, this, &MvCtrlGui::slotValueSaturationChanged);
    connect(theUi.theSharpenSL, &QSlider::valueChanged, this, &MvCtrlGui::slotSliderSharpenChanged);
    connect(theUi.theSharpenSB, doubles, this, &MvCtrlGui::slotValueSharpenChanged);
    connect(theUi.theOcularViewSL, &QSlider::valueChanged, this, &MvCtrlGui::slotSliderOcularViewChanged);
    connect(theUi.theOcularViewSB, ints, this, &MvCtrlGui::slotValueOcularViewChanged);
    connect(theUi.theBlackPtSL, &QSlider::valueChanged, this, &MvCtrlGui::slotSliderBlackLevelChanged);
    connect(theUi.theBlackPtSB, ints, this, &MvCtrlGui::slotValueBlackLevelChanged);
    // The pipettes use clicked, not toggled, so unchecking a button from code does not start or
    // stop a picker.
    connect(theUi.theWhiteBalanceTB, &QToolButton::clicked, this, &MvCtrlGui::slotPippeteWhiteClicked);
    connect(theUi.theGrayBalanceTB, &QToolButton::clicked, this, &MvCtrlGui::slotPippeteGrayClicked);
    connect(theUi.theBlackBalanceTB, &QToolButton::clicked, this, &MvCtrlGui::slotPippeteBlackClicked);
    connect(theUi.theResetBalanceTB, &QToolButton::clicked, this, &MvCtrlGui::slotResetClicked);
}

void MvCtrlGui::setPhotoDevice(RkPhotoDevice* camera)
{
    theCamera = camera;
    if (!camera)
        return;
    // Setting the same camera twice must not connect twice, or each settings change would reload
    // the panel twice. UniqueConnection needs a real slot of a QObject, which the string form
    // provides.
    connect(camera, SIGNAL(signalSettingsChanged()), this, SLOT(slotUpdateGuiWithCameraSettings()),
            Qt::UniqueConnection);
    slotUpdateGuiWithCameraSettings();
}

// Takes the snapshot that restoreCameraSettings writes back and that the stored getters hand out.
// It overwrites the previous snapshot, so it has to run before the tool changes the camera.
// Without a camera the old values stay.
void MvCtrlGui::storeCameraSettings()
{
    if (!theCamera)
        return;
    // A clear bit 0x80 counts as a colour camera: capabilities of 0x7F give true, 0x80 gives
    // false.
    theColorCamera = !(theCamera->getCameraParam(Param::CamCaps).toInt() & 0x80);
    theGrayscale = theCamera->getCameraParam(Param::Grayscale).toBool();
    theExposure = theCamera->getCameraParam(Param::Exp).toDouble();
    theGains = theCamera->getCameraParam(Param::RGBGain).toList();
    theGain = theCamera->getCameraParam(Param::Gain).toDouble();
    theGamma = theCamera->getCameraParam(Param::Gamma).toDouble();
    theNoise = theCamera->getCameraParam(Param::NoiseReduction).toInt();
    theBlackLevel = theCamera->getCameraParam(Param::BlackLevel).toDouble();
    theContrast = theCamera->getCameraParam(Param::Contrast).toDouble();
    theSaturation = theCamera->getCameraParam(Param::Sat).toDouble();
    theSharpen = theCamera->getCameraParam(Param::Sharpen).toDouble();
    theColorSkew = theCamera->getCameraParam(Param::ColorSkew).toDouble();
    theBlackLevel2 = theCamera->getCameraParam(Param::BlackLevel).toDouble();
}

void MvCtrlGui::restoreCameraSettings()
{
    if (!theCamera)
        return;
    // The grayscale switch is written back only to a camera that counted as colour when the
    // snapshot was taken.
    if (theColorCamera)
        theCamera->setCameraParam(Param::Grayscale, theGrayscale);
    theCamera->setCameraParam(Param::Exp, theExposure);
    theCamera->setCameraParam(Param::RGBGain, theGains);
    theCamera->setCameraParam(Param::Gain, theGain);
    theCamera->setCameraParam(Param::Gamma, theGamma);
    theCamera->setCameraParam(Param::NoiseReduction, theNoise);
    theCamera->setCameraParam(Param::BlackLevel, theBlackLevel);
    theCamera->setCameraParam(Param::Contrast, theContrast);
    theCamera->setCameraParam(Param::Sat, theSaturation);
    theCamera->setCameraParam(Param::Sharpen, theSharpen);
    theCamera->setCameraParam(Param::ColorSkew, theColorSkew);
    theCamera->setCameraParam(Param::BlackLevel, theBlackLevel2);
}

// Modes 1 to 4 enable the main group, and mode 4 alone adds saturation, ocular view and the gray
// pipette. Mode 2, for example, leaves the exposure editable but the saturation not. A mode
// outside 1 to 5 changes nothing.
void MvCtrlGui::enableControlsForMode(int mode)
{
    if (mode < 1 || mode > 5)
        return;
    const bool main = mode != 5;
    const bool colour = mode == 4;
    for (QWidget* widget : std::initializer_list<QWidget*>{
             theUi.theTimeLB, theUi.theTimeSB, theUi.theTimeSL, theUi.theMsLB, theUi.theGainLB, theUi.theGainSB,
             theUi.theGainSL, theUi.theContrastLB, theUi.theContrastSB, theUi.theContrastSL, theUi.theGammaLB,
             theUi.theGammaSB, theUi.theGammaSL, theUi.theSharpenLB, theUi.theSharpenSB, theUi.theSharpenSL,
             theUi.theNoiseLB, theUi.theNoiseStateLB, theUi.theNoiseSL, theUi.theWhiteBalanceTB,
             theUi.theBlackBalanceTB, theUi.theResetBalanceTB})
        widget->setEnabled(main);
    for (QWidget* widget : std::initializer_list<QWidget*>{
             theUi.theSaturationLB, theUi.theSaturationSB, theUi.theSaturationSL, theUi.theOcularViewLB,
             theUi.theOcularViewSB, theUi.theOcularViewSL, theUi.theGrayBalanceTB})
        widget->setEnabled(colour);
    if (!theCamera)
        return;
    const bool blackPoint = mode == 5 ? false : theCamera->hasParam(Param::BlackLevel);
    // Mode 5 disables the black point row for any camera. In the other modes the row is enabled
    // only if the camera has a black level; otherwise its widgets keep the state they had.
    if (mode == 5 || blackPoint)
        for (QWidget* widget : std::initializer_list<QWidget*>{theUi.theBlackPtLB, theUi.theBlackPtSB, theUi.theBlackPtSL})
            widget->setEnabled(blackPoint);
}

void MvCtrlGui::slotResetClicked(bool)
{
    if (!theCamera)
        return;
    // Without a checked pipette the reset sends 0x1C, which is the union of the three narrower
    // values: 0x18 | 0x08 | 0x04. A checked pipette limits the reset to its own value.
    int flags = 0x1C;
    if (theUi.theWhiteBalanceTB->isChecked())
        flags = 0x18;
    else if (theUi.theGrayBalanceTB->isChecked())
        flags = 0x08;
    else if (theUi.theBlackBalanceTB->isChecked())
        flags = 0x04;
    theCamera->resetDeviceSettings(flags);
    emit signalParametersChanged();
    // The reset changes the camera without passing through the controls, so they have to be read
    // again.
    slotUpdateGuiWithCameraSettings();
}

// Maps modes 1 to 3 to their buttons. Mode 0, no pipette, gives null, which callers use as the
// test for nothing to uncheck.
QToolButton* MvCtrlGui::pipetteButton(int mode) const
{
    switch (mode) {
    case 1:
        return theUi.theWhiteBalanceTB;
    case 2:
        return theUi.theGrayBalanceTB;
    case 3:
        return theUi.theBlackBalanceTB;
    default:
        return nullptr;
    }
}

void MvCtrlGui::pipetteClicked(int mode, bool checked)
{
    if (checked) {
        // setChecked emits no clicked, so the other pipettes' slots stay quiet.
        for (int other = 1; other <= 3; ++other)
            if (other != mode)
                pipetteButton(other)->setChecked(false);
    }
    // The mode is stored after this call because switching off resets it to 0. Going from white to
    // gray keeps the running picker and only changes the mode from 1 to 2. After an uncheck the
    // mode still names the button, so test thePicker, not the mode, to learn whether a picker
    // runs.
    switchBalancePicker(checked);
    thePipetteMode = mode;
}

void MvCtrlGui::slotPippeteWhiteClicked(bool checked)
{
    pipetteClicked(1, checked);
}

void MvCtrlGui::slotPippeteGrayClicked(bool checked)
{
    pipetteClicked(2, checked);
}

void MvCtrlGui::slotPippeteBlackClicked(bool checked)
{
    pipetteClicked(3, checked);
}

// Needs a non-null thePicker, which both callers check first.
void MvCtrlGui::dropPicker(bool whenActive)
{
    MvGsManipWBalance* picker = thePicker;
    thePicker = nullptr;
    // From here on a late result of this picker can no longer reach slotBalanceFinished.
    disconnect(picker, nullptr, this, nullptr);
    RkGsEditor* editor = RkGsEditor::getInstance();
    const RkGsManipulator* current = whenActive ? editor->getActiveManipulator() : editor->getOverrideManipulator();
    // If another manipulator has taken the place meanwhile, the editor is left alone, so that one
    // is not removed by mistake.
    if (current == picker)
        editor->restoreOverrideManipulator();
    // slotBalanceFinished gets here from the picker's own signal, so an immediate delete would
    // destroy the sender while its code is still running.
    picker->deleteLater();
}

void MvCtrlGui::switchBalancePicker(bool on)
{
    if (on) {
        if (thePicker)
            return;
        thePicker = new MvGsManipWBalance(theCamera, nullptr, nullptr);
        connect(thePicker, &MvGsManipWBalance::signalWBFinished, this, &MvCtrlGui::slotBalanceFinished);
        RkGsEditor::getInstance()->setOverrideManipulator(thePicker);
        return;
    }
    // The picker is forgotten before the editor deactivates it, so its call back here finds none.
    if (thePicker)
        dropPicker(true);
    if (QToolButton* button = pipetteButton(thePipetteMode)) {
        const QSignalBlocker blocker(button);
        button->setChecked(false);
    }
    thePipetteMode = 0;
}

void MvCtrlGui::slotBalanceFinished(const QRect& aRect)
{
    if (!thePicker)
        return;
    // The mode is copied first: dropping the picker can make the editor call
    // switchBalancePicker(false), which sets the member to 0.
    const int mode = thePipetteMode;
    dropPicker(false);
    thePipetteMode = 0;
    if (!theCamera)
        return;
    // The cursor is changed only after the camera check, so no early return can leave the wait
    // cursor on; the restore below must stay paired with it.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    MvProgressIndicator::getInstance()->startProgress(0u, false);
    // Indexed by pipette mode: a rectangle picked in mode 2 goes to WBRoi. Entry 0 is never
    // written, since pipetteButton(0) is null.
    static const int params[4] = {0, Param::WhitePtRoi, Param::WBRoi, Param::BlackPtRoi};
    if (QToolButton* button = pipetteButton(mode)) {
        button->setChecked(false);
        theCamera->setCameraParam(params[mode], QVariant(aRect));
    }
    MvProgressIndicator::getInstance()->breakProgress(true);
    QApplication::restoreOverrideCursor();
    emit signalParametersChanged();
    slotUpdateGuiWithCameraSettings();
}
