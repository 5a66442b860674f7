// The colour, effect and exposure panels on the synthetic camera: what each control sends, what
// each value shows and what the driver's refresh enables.
#include "myslider.h"
#include "mvcustomspinbox.h"
#include "panelfixture.h"
#include "qshadowlabel.h"

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>
#include <QToolButton>
#include <QWheelEvent>

#include <cmath>

namespace {

using Device = MvLumidorDevice;

TEST(MySliderTest, JumpsToAPressOffTheHandleIgnoresTheWheelAndCentresOnADoubleClick)
{
    MySlider slider;
    slider.setRange(0, 100);
    slider.setFixedSize(136, 15);
    slider.setValue(0);
    slider.show();
    QTest::mousePress(&slider, Qt::LeftButton, Qt::NoModifier, QPoint(68, 7));
    QTest::mouseRelease(&slider, Qt::LeftButton, Qt::NoModifier, QPoint(68, 7));
    EXPECT_EQ(slider.value(), 50);

    QWheelEvent wheel(QPointF(20, 7), QPointF(20, 7), QPoint(0, 120), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(&slider, &wheel);
    EXPECT_EQ(slider.value(), 50);
    EXPECT_FALSE(wheel.isAccepted());

    // A double click sets the middle first; the press it produces pages towards the click instead
    // of jumping there (-85).
    slider.setRange(-100, 100);
    slider.setPageStep(1);
    slider.setValue(80);
    QList<int> values;
    QObject::connect(&slider, &QSlider::valueChanged, [&values](int v) { values << v; });
    QMouseEvent doubleClick(QEvent::MouseButtonDblClick, QPointF(10, 7), Qt::LeftButton, Qt::LeftButton,
                            Qt::NoModifier);
    QApplication::sendEvent(&slider, &doubleClick);
    QTest::mouseRelease(&slider, Qt::LeftButton, Qt::NoModifier, QPoint(10, 7));
    EXPECT_EQ(values, (QList<int>{0, -1}));
    // The next single press jumps again.
    QTest::mousePress(&slider, Qt::LeftButton, Qt::NoModifier, QPoint(102, 7));
    EXPECT_EQ(slider.value(), 50);
}

TEST_F(PanelTest, DriverHandsOutOnePanelOfEachKindUntilItIsDestroyed)
{
    QObject* first = driver->createColorGui();
    EXPECT_EQ(driver->createColorGui(), first);
    EXPECT_NE(driver->createEffectGui(), first);
    delete driver->createEffectGui();
    delete first;
    QObject* second = driver->createColorGui();
    EXPECT_NE(second, nullptr);
    colorPanel = static_cast<MvGuiLumidorColor*>(second);
    EXPECT_EQ(color().objectName(), QStringLiteral("MvGuiLumidorColorUi"));
    EXPECT_EQ(color().size(), QSize(152, 297));
    EXPECT_EQ(effect().size(), QSize(152, 165));
    EXPECT_EQ(exposure().size(), QSize(152, 270));
}

TEST_F(PanelTest, ColourPanelLocksGammaAndContrastUnderHighDynamicRangeAndColoursOnGrey)
{
    set(Device::HighDynamic, 1);
    MvGuiLumidorColorUi& ui = color().ui();
    EXPECT_FALSE(ui.theSLGamma->isEnabled());
    EXPECT_FALSE(ui.theSBContrast->isEnabled());
    EXPECT_TRUE(ui.theSLSaturation->isEnabled());
    EXPECT_TRUE(ui.theSL_CR->isEnabled());
    set(Device::HighDynamic, 0);
    EXPECT_TRUE(ui.theSLGamma->isEnabled());

    set(Device::Grayscale, true);
    EXPECT_FALSE(ui.theSLSaturation->isEnabled());
    EXPECT_FALSE(ui.theSL_YB->isEnabled());
    EXPECT_FALSE(ui.theLabelColorBalance->isEnabled());
    set(Device::Grayscale, false);
    driver->setParamValueDirect(0, Device::CamCaps, value(Device::CamCaps).toInt() | 0x80);
    emit driver->signalSettingsChanged();
    EXPECT_FALSE(ui.theSBSaturation->isEnabled());
    EXPECT_FALSE(ui.theSL_MG->isEnabled());
}

TEST_F(PanelTest, ColourSlidersSendTheirValuesAndValuesShowTheirPositions)
{
    MvGuiLumidorColorUi& ui = color().ui();
    const struct
    {
        int position;
        double contrast;
        double saturation;
    } cases[] = {{0, -0.8, -1.0}, {50, 0.0, 0.0}, {100, 0.8, 0.4}};
    for (const auto& c : cases) {
        ui.theSLContrast->setValue(c.position == 0 ? 1 : 0);
        ui.theSLContrast->setValue(c.position);
        EXPECT_NEAR(value(Device::Contrast).toDouble(), c.contrast, 1e-9) << c.position;
        ui.theSLSaturation->setValue(c.position == 0 ? 1 : 0);
        ui.theSLSaturation->setValue(c.position);
        EXPECT_NEAR(value(Device::Sat).toDouble(), c.saturation, 1e-9) << c.position;
        EXPECT_EQ(color().saturationPosition(c.saturation), c.position);
    }
    set(Device::Contrast, 0.0);
    emit driver->signalSettingsChanged();
    EXPECT_EQ(ui.theSBContrast->value(), 50.0);

    // Gamma goes out with the driver's signals live: every panel refreshes.
    effect();
    driver->setParamValueDirect(0, Device::Sharpen, 0.6);
    ui.theSBGamma->setValue(1.0);
    ui.theSBGamma->setValue(0.5);
    EXPECT_EQ(ui.theSLGamma->value(), 50);
    EXPECT_DOUBLE_EQ(value(Device::Gamma).toDouble(), 0.5);
    EXPECT_EQ(effect().ui().theSLSharpen->value(), 60);

    ui.theSL_CR->setValue(-100);
    ui.theSL_MG->setValue(0);
    ui.theSL_YB->setValue(50);
    const QList<QVariant> balance = value(Device::RGBCorr).toList();
    ASSERT_EQ(balance.size(), 3);
    EXPECT_DOUBLE_EQ(balance[0].toDouble(), -1.0);
    EXPECT_DOUBLE_EQ(balance[1].toDouble(), 0.0);
    EXPECT_DOUBLE_EQ(balance[2].toDouble(), 0.5);
}

// Moving the colour controls says nothing on the console.
TEST_F(PanelTest, ColourEditsSayNothingOnTheConsole)
{
    MvGuiLumidorColorUi& ui = color().ui();
    static QStringList lines;
    lines.clear();
    const QtMessageHandler previous =
        qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& text) { lines << text; });
    for (int position : {10, 90, 50}) {
        ui.theSLContrast->setValue(position);
        ui.theSLSaturation->setValue(position);
        ui.theSLGamma->setValue(position);
    }
    qInstallMessageHandler(previous);
    EXPECT_TRUE(lines.isEmpty()) << qPrintable(lines.join(QLatin1Char('\n')));
    EXPECT_NEAR(value(Device::Contrast).toDouble(), 0.0, 1e-9);
}

TEST_F(PanelTest, EffectPanelSendsSharpeningAndLevelsAndShowsTheLevelTexts)
{
    MvGuiLumidorEffectUi& ui = effect().ui();
    ui.theSLSharpen->setValue(37);
    EXPECT_DOUBLE_EQ(value(Device::Sharpen).toDouble(), 0.37);
    EXPECT_DOUBLE_EQ(ui.theSBSharpen->value(), 0.37);
    ui.theSBSharpen->setValue(0.25);
    EXPECT_EQ(ui.theSLSharpen->value(), 25);

    color();
    exposure();
    ui.theSLDynamic->setValue(2);
    EXPECT_EQ(value(Device::HighDynamic).toInt(), 2);
    EXPECT_EQ(ui.theLBDynamicState->text(), QStringLiteral("middle"));
    EXPECT_FALSE(color().ui().theSLGamma->isEnabled());
    EXPECT_FALSE(color().ui().theSLContrast->isEnabled());
    EXPECT_FALSE(exposure().ui().thePBAuto->isEnabled());

    const char* const texts[] = {"off", "soft", "middle", "strong"};
    for (int level : {3, 0, 1, 2}) {
        ui.theSLNoiseRed->setValue(level);
        EXPECT_EQ(value(Device::NoiseReduction).toInt(), level);
        EXPECT_EQ(ui.theLBNoiseState->text(), QLatin1String(texts[level]));
    }
    driver->setParamValueDirect(0, Device::NoiseReduction, 4);
    emit driver->signalSettingsChanged();
    EXPECT_EQ(ui.theLBNoiseState->text(), QStringLiteral("middle"));
    EXPECT_EQ(ui.theSLNoiseRed->value(), 3);
}

TEST_F(PanelTest, ExposureTimeShowsItsDecimalsAndTheSliderFollowsTheLogarithm)
{
    MvGuiLumidorExposureUi& ui = exposure().ui();
    const struct
    {
        double ms;
        const char* text;
        int decimals;
    } cases[] = {{5.0, "5.00 ms", 2}, {25.5, "25.5 ms", 1}, {150.0, "150 ms", 0}};
    for (const auto& c : cases) {
        set(Device::Exp, c.ms);
        EXPECT_EQ(ui.theTLAutoExpTime->text(), QLatin1String(c.text));
        EXPECT_EQ(ui.theSBExpTime->decimals(), c.decimals) << c.ms;
    }
    EXPECT_EQ(MvGuiLumidorExposure::exposurePosition(10.0), 92);
    ui.theSLExposure->setValue(92);
    EXPECT_NEAR(value(Device::Exp).toDouble(), 9.897, 1e-12);
    const double max = driver->getParamMinMax(0, Device::ExpLive).second.toDouble();
    const double min = driver->getParamMinMax(0, Device::ExpLive).first.toDouble();
    ASSERT_GT(max, 10.0);
    EXPECT_EQ(exposure().exposureFromPosition(ui.theSLExposure->maximum()), max);
    EXPECT_EQ(exposure().exposureFromPosition(0), std::trunc(1000 * min) / 1000);

    ui.theSLIntensity->setValue(50);
    EXPECT_DOUBLE_EQ(value(Device::TargetBr).toDouble(), 0.5);
}

TEST_F(PanelTest, OcularViewShowsOneValueInAllFourControls)
{
    MvGuiLumidorExposureUi& ui = exposure().ui();
    ui.theSbColorSkew2->setValue(37);
    EXPECT_NEAR(value(Device::ColorSkew).toDouble(), 3.7, 1e-12);
    EXPECT_EQ(ui.theSlColorSkew->value(), 37);
    EXPECT_EQ(ui.theSbColorSkew->value(), 37.0);
    EXPECT_EQ(ui.theSlColorSkew2->value(), 37);

    set(Device::ColorSkew, 3.55);
    EXPECT_EQ(ui.theSlColorSkew->value(), 35);
    EXPECT_NEAR(value(Device::ColorSkew).toDouble(), 3.5, 1e-12);
    EXPECT_EQ(ui.theSbColorSkew->value(), 35.0);
    EXPECT_EQ(ui.theSlColorSkew2->value(), 35);
    EXPECT_EQ(ui.theSbColorSkew2->value(), 35.0);
}

TEST_F(PanelTest, ExposurePanelEnablesByDynamicRangeAndMonochrome)
{
    MvGuiLumidorExposureUi& ui = exposure().ui();
    // Automatic exposure on while the dynamic range is on, as the table holds it.
    set(Device::HighDynamic, 1);
    driver->setParamValueDirect(0, Device::AutoExp, true);
    emit driver->signalSettingsChanged();
    EXPECT_FALSE(ui.thePBAuto->isEnabled());
    EXPECT_TRUE(ui.thePBAuto->isChecked());
    EXPECT_EQ(ui.theStWStack->currentIndex(), 0);
    set(Device::HighDynamic, 0);
    EXPECT_TRUE(ui.thePBAuto->isEnabled());
    ui.thePBExpert->click();
    EXPECT_FALSE(value(Device::AutoExp).toBool());
    EXPECT_EQ(ui.theStWStack->currentIndex(), 1);

    set(Device::Grayscale, true);
    for (QWidget* off : {static_cast<QWidget*>(ui.theTBGrayBalanceAuto), static_cast<QWidget*>(ui.theTBGrayBalanceExpert),
                         static_cast<QWidget*>(ui.theSlColorSkew), static_cast<QWidget*>(ui.theSbColorSkew2),
                         static_cast<QWidget*>(ui.labelColorSkew2)})
        EXPECT_FALSE(off->isEnabled()) << off->objectName().toStdString();
    EXPECT_TRUE(ui.theTBWhiteBalance->isEnabled());
    EXPECT_TRUE(ui.theTBBlackBalance->isEnabled());
    EXPECT_TRUE(ui.theSlBlackPt->isEnabled());
}

TEST_F(PanelTest, BlackPointControlsNeedTheBlackLevelParameter)
{
    ASSERT_TRUE(exposure().ui().theSbBlackPt->isEnabled());
    driver->dropParam(0, Device::BlackLevel);
    ASSERT_FALSE(driver->hasParam(0, Device::BlackLevel));
    ASSERT_TRUE(driver->hasParam(0, Device::Exp));
    emit driver->signalSettingsChanged();
    MvGuiLumidorExposureUi& ui = exposure().ui();
    for (QWidget* off : {static_cast<QWidget*>(ui.theSlBlackPt), static_cast<QWidget*>(ui.theSbBlackPt),
                         static_cast<QWidget*>(ui.labelBlackPt)})
        EXPECT_FALSE(off->isEnabled()) << off->objectName().toStdString();
    EXPECT_TRUE(ui.theSLExposure->isEnabled());
}

TEST_F(PanelTest, PanelsOutliveTheirDriverWithoutSendingAnything)
{
    MvGuiLumidorExposureUi& ui = exposure().ui();
    color();
    driver.reset();
    ui.theSLGain->setValue(3);
    ui.theTBResetBalanceExpert->click();
    colorPanel->ui().theSLContrast->setValue(20);
    colorPanel->slotUpdateWithCameraSettings();
    SUCCEED();
}

} // namespace
