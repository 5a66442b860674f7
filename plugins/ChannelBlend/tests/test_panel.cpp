// The camera panel against the simulated camera: reload, edits, reset and the settings snapshot.
#include "camerapanelfixture.h"

#include "irksimphotocontrol.h"
#include "mvcamerasettings.h"
#include "mvctrlgui.h"
#include "mvcustomspinbox.h"
#include "myslider.h"
#include "rkphotodevice.h"
#include "rkphotodevicedriver.h"

#include "mvgsmanipwbalance.h"

#include <QGraphicsSceneHoverEvent>
#include <QApplication>
#include <QGraphicsSimpleTextItem>
#include <QLabel>
#include <QTest>
#include <QSignalSpy>
#include <QToolButton>
#include <QWheelEvent>

namespace devhubtest {
namespace {

using Param = RkPhotoDeviceDriver;

// Mode 4 enables the rows that the tests edit. The record is cleared last, so writes caused by the
// setup itself do not show up in a test's expectations.
class PanelTest : public CameraPanelTest
{
protected:
    void SetUp() override
    {
        CameraPanelTest::SetUp();
        panel->enableControlsForMode(4);
        sim()->clearRecord();
    }

    const MvCtrlGuiUi& ui() const { return panel->ui(); }
};

// The exposure is set on the camera and not in the spin box, so the value reaches the panel
// through the camera's change signal. The longer the time, the fewer decimals are shown: two for
// 9.5, one for 50, none for 150.
TEST_F(PanelTest, ExposureDecimalsFollowTheTime)
{
    const double times[] = {9.5, 50.0, 150.0};
    const int decimals[] = {2, 1, 0};
    for (int i = 0; i < 3; ++i) {
        camera->setCameraParam(Param::Exp, times[i]);
        EXPECT_EQ(decimals[i], ui().theTimeSB->decimals()) << times[i];
        EXPECT_DOUBLE_EQ(times[i], ui().theTimeSB->value());
    }
}

TEST_F(PanelTest, SharpenTypedTruncatesReloadRounds)
{
    // The camera's change signal would reload at once; the typed position is checked first.
    QObject::disconnect(camera, SIGNAL(signalSettingsChanged()), panel.get(), nullptr);
    QSignalSpy changed(panel.get(), &MvCtrlGui::signalParametersChanged);
    // In binary floating point 0.29 * 100 is slightly below 29. The typed value is cut off to
    // position 28, while the reload from the camera rounds to 29, so the two paths can differ by
    // one step.
    ui().theSharpenSB->setValue(0.29);
    EXPECT_EQ(28, ui().theSharpenSL->value());
    EXPECT_EQ(1, changed.count());
    panel->slotUpdateGuiWithCameraSettings();
    EXPECT_EQ(29, ui().theSharpenSL->value());
}

// Position 0 comes last because a Qt slider reports only changes: after 3, going back to 0 is sure
// to be one, whatever the slider's position was at the start.
TEST_F(PanelTest, NoisePositionsShowWordsAndWriteLevels)
{
    const char* words[] = {"off", "soft", "middle", "strong"};
    for (int level : {1, 2, 3, 0}) {
        ui().theNoiseSL->setValue(level);
        EXPECT_EQ(QString(words[level]), ui().theNoiseStateLB->text());
        EXPECT_EQ(qMakePair(int(Param::NoiseReduction), QVariant(level)), sim()->paramWrites().last());
    }
}

// The flags depend on which pipette is checked at the moment of the click: 0x1C with none, 0x08
// with the grey one, 0x18 with the white one. The grey pipette is released before the white one is
// checked, so the cases do not mix.
TEST_F(PanelTest, ResetFlagsFollowTheCheckedPipette)
{
    ui().theResetBalanceTB->click();
    ui().theGrayBalanceTB->setChecked(true);
    ui().theResetBalanceTB->click();
    ui().theGrayBalanceTB->setChecked(false);
    ui().theWhiteBalanceTB->setChecked(true);
    ui().theResetBalanceTB->click();
    EXPECT_EQ(QList<int>({0x1C, 0x08, 0x18}), sim()->resetFlags());
}

// A reload moves the sliders, and those movements must not be taken for edits, or the panel would
// write rounded values back to the camera. The spy is created before the two camera changes, so it
// covers the reloads they trigger as well as the explicit one.
TEST_F(PanelTest, ReloadWritesNothing)
{
    QSignalSpy changed(panel.get(), &MvCtrlGui::signalParametersChanged);
    camera->setCameraParam(Param::Gamma, 0.5);
    camera->setCameraParam(Param::Sat, 0.0);
    sim()->clearRecord();
    panel->slotUpdateGuiWithCameraSettings();
    EXPECT_TRUE(sim()->paramWrites().isEmpty());
    EXPECT_EQ(0, changed.count());
    EXPECT_EQ(50, ui().theSaturationSL->value());
    EXPECT_LE(std::abs(ui().theGammaSL->value() - 50), 1);
}

// The controls use their own units: gamma position 100 stands for 2.0 and an ocular value of 35
// for 3.5. The black level has to be written as a float variant, so its type is checked and not
// just its value. A typed gain also moves the gain slider.
TEST_F(PanelTest, EditsWriteMappedValues)
{
    ui().theGammaSL->setValue(100);
    EXPECT_NEAR(2.0, sim()->paramWrites().last().second.toDouble(), 1e-9);
    ui().theOcularViewSB->setValue(35);
    EXPECT_EQ(qMakePair(int(Param::ColorSkew), QVariant(3.5)), sim()->paramWrites().last());
    ui().theBlackPtSL->setValue(25);
    EXPECT_EQ(int(Param::BlackLevel), sim()->paramWrites().last().first);
    EXPECT_EQ(QMetaType::Float, int(sim()->paramWrites().last().second.userType()));
    ui().theGainSB->setValue(3);
    EXPECT_EQ(qMakePair(int(Param::Gain), QVariant(3.0)), sim()->paramWrites().last());
    EXPECT_EQ(3, ui().theGainSL->value());
}

// Only two settings differ from the stored state, but a restore writes the complete set in a fixed
// order, starting with greyscale. The black level is written twice, once in its place and again as
// the very last step, which makes twelve writes for eleven settings.
TEST_F(PanelTest, SnapshotRestoresEverySettingBlackLevelLast)
{
    camera->setCameraParam(Param::Exp, 33.0);
    camera->setCameraParam(Param::Sharpen, 0.4);
    panel->storeCameraSettings();
    camera->setCameraParam(Param::Exp, 80.0);
    camera->setCameraParam(Param::Sharpen, 0.9);
    sim()->clearRecord();
    panel->restoreCameraSettings();
    const QList<QPair<int, QVariant>> writes = sim()->paramWrites();
    QList<int> ids;
    for (const auto& write : writes)
        ids.append(write.first);
    EXPECT_EQ(QList<int>({Param::Grayscale, Param::Exp, Param::RGBGain, Param::Gain, Param::Gamma,
                          Param::NoiseReduction, Param::BlackLevel, Param::Contrast, Param::Sat, Param::Sharpen,
                          Param::ColorSkew, Param::BlackLevel}),
              ids);
    EXPECT_DOUBLE_EQ(33.0, camera->getCameraParam(Param::Exp).toDouble());
    EXPECT_DOUBLE_EQ(0.4, camera->getCameraParam(Param::Sharpen).toDouble());
}

// A panel with no camera must accept the same actions without effect. The controls are enabled
// first because click() does nothing on a disabled button. The fixture's simulated camera is
// watched to show that nothing reaches it by another route.
TEST_F(PanelTest, WithoutCameraNothingIsReadOrWritten)
{
    MvCtrlGui unbound(nullptr);
    QSignalSpy changed(&unbound, &MvCtrlGui::signalParametersChanged);
    unbound.enableControlsForMode(4);
    unbound.ui().theGainSL->setValue(5);
    unbound.ui().theNoiseSL->setValue(2);
    unbound.ui().theResetBalanceTB->click();
    unbound.storeCameraSettings();
    unbound.restoreCameraSettings();
    EXPECT_EQ(0, changed.count());
    EXPECT_TRUE(sim()->paramWrites().isEmpty());
    EXPECT_TRUE(sim()->resetFlags().isEmpty());
}

// The modes are applied one after another to the same panel, so the test also shows that a row
// disabled by one mode is enabled again by the next that needs it.
TEST_F(PanelTest, ModesEnableRows)
{
    panel->enableControlsForMode(1);
    EXPECT_TRUE(ui().theTimeSL->isEnabled());
    EXPECT_FALSE(ui().theSaturationSL->isEnabled());
    EXPECT_FALSE(ui().theGrayBalanceTB->isEnabled());
    EXPECT_TRUE(ui().theBlackPtSL->isEnabled());
    panel->enableControlsForMode(5);
    EXPECT_FALSE(ui().theTimeSL->isEnabled());
    EXPECT_FALSE(ui().theBlackPtSL->isEnabled());
    panel->enableControlsForMode(4);
    EXPECT_TRUE(ui().theSaturationSL->isEnabled());
    EXPECT_TRUE(ui().theGrayBalanceTB->isEnabled());
}

// Texts 0 to 2 are the labels and 3 to 5 their values. On a grey image the first pair shows the
// luminance, so the other two labels and values are hidden; in colour all six are in use.
TEST_F(PanelTest, PickerOnGreyImagesShowsOneLuminanceRow)
{
    for (bool grey : {true, false}) {
        camera->setCameraParam(Param::Grayscale, grey);
        MvGsManipWBalance picker(camera, nullptr, nullptr);
        picker.activate();
        QGraphicsSceneHoverEvent enter(QEvent::GraphicsSceneHoverEnter);
        enter.setPos(QPointF(100, 100));
        picker.hoverEnterEvent(&enter);
        EXPECT_EQ(grey ? "L" : "R", picker.rowText(0)->text());
        for (int hidden : {1, 2, 4, 5})
            EXPECT_EQ(!grey, picker.rowText(hidden)->isVisible()) << hidden;
    }
}

// A card writes in a different order from the panel's restore: the RGB gains come late, the black
// level is written once at the end, and greyscale is not part of it.
TEST_F(PanelTest, CardSettingsApplyInOrderAndSkipZeroExposure)
{
    MvCameraSettings record;
    record.exposure = 33;
    record.gain = 4;
    record.gamma = 1.2;
    record.apply(camera);
    QList<int> ids;
    for (const auto& write : sim()->paramWrites())
        ids.append(write.first);
    EXPECT_EQ(QList<int>({Param::Exp, Param::Gain, Param::Gamma, Param::NoiseReduction, Param::Contrast, Param::Sat,
                          Param::Sharpen, Param::ColorSkew, Param::RGBGain, Param::BlackLevel}),
              ids);
    EXPECT_EQ(QVariant(4), sim()->paramWrites().at(1).second);
    MvCameraSettings taken;
    taken.take(camera);
    EXPECT_EQ("33 4 1.2", taken.toText().section(' ', 0, 2));

    sim()->clearRecord();
    // An exposure of 0.0009 already counts as zero, and then the whole record is skipped, not just
    // the exposure.
    record.exposure = 0.0009;
    record.apply(camera);
    EXPECT_TRUE(sim()->paramWrites().isEmpty());
    taken.contrast = 0.5;
    // Taking settings without a camera does not clear the whole record: the first four numbers
    // read 0, but the contrast set just before is kept.
    taken.take(nullptr);
    EXPECT_EQ("0 0 0 0 0.5", taken.toText().section(' ', 0, 4));
}

// On a 200 px wide slider a click at x = 180 jumps to 90. The double click at the same spot must
// end at 50 instead, so centring has the last word over the presses it consists of. For the wheel
// only a change is checked, not its direction or size.
TEST_F(PanelTest, SliderDoubleClickCentresWithoutJumpAndTheWheelMovesIt)
{
    MySlider slider(nullptr, MySlider::WheelMoves | MySlider::CentreAfterPress);
    slider.setRange(0, 100);
    slider.resize(200, 15);
    slider.setValue(10);
    QTest::mouseDClick(&slider, Qt::LeftButton, Qt::NoModifier, QPoint(180, 7));
    EXPECT_EQ(50, slider.value());
    QTest::mouseClick(&slider, Qt::LeftButton, Qt::NoModifier, QPoint(180, 7));
    EXPECT_EQ(90, slider.value());
    QWheelEvent wheel(QPointF(20, 7), QPointF(20, 7), QPoint(0, 120), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(&slider, &wheel);
    EXPECT_NE(90, slider.value());
    EXPECT_TRUE(wheel.isAccepted());
}

} // namespace
} // namespace devhubtest
