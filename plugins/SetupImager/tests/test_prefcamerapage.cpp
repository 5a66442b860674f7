#include "guitestenv.h"
#include "irksimphotocontrol.h"
#include "mvdevicesetmanager.h"
#include "pagetestenv.h"
#include "prefcamerapage.h"
#include "rkappsettings.h"
#include "rkdevicedirector.h"
#include "rkphotodevice.h"
#include "rkphotodevicedriver.h"
#include "setupimager.h"
#include "statuscapture.h"
#include "testmainwindow.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QTranslator>

#include <memory>

namespace {

// "A_Remote" is not local (CamCaps 0x40); "C_Local" can be cooled; shading reports 75, 5 and 6000
// remaining seconds.
const bool theScript = [] {
    const QString path = guitest::tempPath() + QStringLiteral("/simcam.json");
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(R"({"manual": true, "cameras": [{"name": "A_Remote", "caps": 321}, {"name": "B_Local"},
                  {"name": "C_Local", "cooling": true}], "shading": {"remaining": [75, 5, 6000]}})");
    return qputenv("KESTRIX_SIMCAM_SCRIPT", path.toLocal8Bit());
}();

RkPhotoDevice* camera(const char* name)
{
    return RkDeviceDirector::getInstance()->getPhotoDevice(QLatin1String(name));
}

iRkSimPhotoControl* control(const char* name)
{
    return qobject_cast<iRkSimPhotoControl*>(camera(name)->getDriver());
}

class CameraPageTest : public pagetest::PageTest
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(theScript);
        pagetest::createSimulatedCamerasOnly(QStringLiteral(SIMCAM_ONLY_DIR));
        pagetest::PageTest::SetUp();
        dialog.setProperty("preventUserActions", false);
        page = new PrefCameraPage(&dialog, nullptr);
    }
    void TearDown() override
    {
        delete page;
        dialog.hide();
        pagetest::PageTest::TearDown();
    }
    void activate(const char* name) { ASSERT_TRUE(MvDeviceSetManager::getInstance()->setActiveCamera(camera(name)).isOk()); }
    QString active() const
    {
        RkPhotoDevice* device = MvDeviceSetManager::getInstance()->getActiveCamera();
        return device ? device->getName() : QString();
    }
    QStringList listed() const
    {
        QStringList names;
        for (int row = 0; row < page->cameraComboBox->count(); ++row)
            names << page->cameraComboBox->itemText(row);
        return names;
    }
    void runCalibration()
    {
        page->blackShadingCalibrationBttn->click();
        ASSERT_TRUE(guitest::waitFor([this] { return !page->isCalibrating(); }));
    }

    QDialog dialog;
    PrefCameraPage* page = nullptr;
};

TEST_F(CameraPageTest, ShowOpensTheFirstLocalCameraAndListsLocalOnes)
{
    activate("A_Remote");
    dialog.show();
    EXPECT_EQ(active(), "B_Local");
    EXPECT_EQ(listed(), (QStringList{"B_Local", "C_Local"}));
    EXPECT_EQ(page->cameraComboBox->currentText(), "B_Local");
    EXPECT_TRUE(MvDeviceSetManager::getInstance()->getCameraParam(RkPhotoDeviceDriver::CamState).toInt() & 1);
    // No calibration yet: the date placeholder, the frame disabled, "Off", the button usable.
    EXPECT_EQ(page->lastCalibDate->text(), "00:00:000");
    EXPECT_FALSE(page->blackShadingFrame->isEnabled());
    EXPECT_TRUE(page->blackShadingOffRadBttn->isChecked());
    EXPECT_TRUE(page->blackShadingCalibrationBttn->isEnabled());
    EXPECT_FALSE(page->coolingChxBox->isEnabled());
}

TEST_F(CameraPageTest, ChoosingACameraActivatesIt)
{
    activate("B_Local");
    dialog.show();
    pagetest::chooseText(page->cameraComboBox, "C_Local");
    EXPECT_EQ(active(), "C_Local");
    EXPECT_EQ(page->cameraComboBox->currentText(), "C_Local");
}

TEST_F(CameraPageTest, NotificationsUpdateOnlyForTheirBits)
{
    activate("B_Local");
    dialog.show();
    page->cameraComboBox->clear();
    emit MvDeviceSetManager::getInstance()->signalDeviceSetModified(0x40);
    emit MvDeviceSetManager::getInstance()->signalDeviceSetModified(0x80);
    EXPECT_EQ(page->cameraComboBox->count(), 0);
    emit MvDeviceSetManager::getInstance()->signalDeviceSetModified(0x04);
    EXPECT_EQ(page->cameraComboBox->count(), 2);

    // Hidden, the page does not listen.
    dialog.hide();
    page->cameraComboBox->clear();
    emit MvDeviceSetManager::getInstance()->signalDeviceSetModified(0x04);
    EXPECT_EQ(page->cameraComboBox->count(), 0);
}

TEST(CameraPageRemaining, MinutesAndSecondsWithTwoDigitsAtLeast)
{
    EXPECT_EQ(PrefCameraPage::remainingText(75), "01:15");
    EXPECT_EQ(PrefCameraPage::remainingText(5), "00:05");
    EXPECT_EQ(PrefCameraPage::remainingText(6000), "100:00");
    EXPECT_EQ(PrefCameraPage::remainingText(0), "00:00");
}

TEST_F(CameraPageTest, CalibrationLocksTheDialogUntilItsEndReport)
{
    activate("B_Local");
    dialog.show();
    QStringList remaining;
    page->blackShadingCalibrationBttn->click();
    // Connected after the page's handler, so it sees the label that handler set.
    QMetaObject::Connection watch =
        QObject::connect(camera("B_Local"), &RkPhotoDevice::signalPhotoDeviceShadingStatus, page,
                         [&](int, int, RkAppStatus) { remaining << page->labelRemainingTime->text(); });
    EXPECT_TRUE(page->isCalibrating());
    EXPECT_EQ(page->blackShadingCalibrationBttn->text(), "Abort");
    EXPECT_FALSE(page->cameraComboBox->isEnabled());
    EXPECT_TRUE(dialog.property("preventUserActions").toBool());
    ASSERT_NE(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);

    ASSERT_TRUE(guitest::waitFor([this] { return !page->isCalibrating(); }));
    QObject::disconnect(watch);
    EXPECT_EQ(remaining, (QStringList{"01:15", "00:05", "100:00", "00:00"}));
    EXPECT_EQ(page->blackShadingCalibrationBttn->text(), "Calibrate Black Shading");
    EXPECT_TRUE(page->cameraComboBox->isEnabled());
    EXPECT_FALSE(dialog.property("preventUserActions").toBool());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_TRUE(MvDeviceSetManager::getInstance()->getCameraParam(RkPhotoDeviceDriver::CamState).toInt() & 1);
    const QDateTime date = camera("B_Local")->getCameraParam(RkPhotoDeviceDriver::BlackShadingTime).toDateTime();
    ASSERT_TRUE(date.isValid());
    EXPECT_EQ(page->lastCalibDate->text(), date.toString(Qt::TextDate));
    EXPECT_TRUE(page->blackShadingFrame->isEnabled());

    page->blackShadingOnRadBttn->click();
    EXPECT_TRUE(camera("B_Local")->getCameraParam(RkPhotoDeviceDriver::BlackShadingOn).toBool());
    page->blackShadingOffRadBttn->click();
    EXPECT_FALSE(camera("B_Local")->getCameraParam(RkPhotoDeviceDriver::BlackShadingOn).toBool());
}

TEST_F(CameraPageTest, AbortedCalibrationEndsWithItsMessage)
{
    activate("B_Local");
    dialog.show();
    page->blackShadingCalibrationBttn->click();
    ASSERT_TRUE(page->isCalibrating());
    // The camera goes away during the calibration: its one final report carries an error.
    QStringList boxes = pagetest::boxesDuring([] { control("B_Local")->removeCamera("B_Local"); });
    EXPECT_EQ(boxes, QStringList{"Error / The camera was removed"});
    EXPECT_FALSE(page->isCalibrating());
    EXPECT_FALSE(dialog.property("preventUserActions").toBool());
    EXPECT_TRUE(control("C_Local")->addCamera("B_Local"));
}

TEST_F(CameraPageTest, RefusedStartEndsAtOnce)
{
    activate("B_Local");
    dialog.show();
    control("B_Local")->setState(4);
    const QStringList boxes = pagetest::boxesDuring([this] { page->blackShadingCalibrationBttn->click(); });
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes.first().startsWith("Error / "));
    EXPECT_FALSE(page->isCalibrating());
    EXPECT_FALSE(dialog.property("preventUserActions").toBool());
    EXPECT_TRUE(page->cameraComboBox->isEnabled());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    control("B_Local")->setState(0);
}

TEST_F(CameraPageTest, RecordingRefusesTheCalibrationWithOneWarning)
{
    activate("B_Local");
    dialog.show();
    control("B_Local")->setState(3);
    StatusCapture statuses;
    page->blackShadingCalibrationBttn->click();
    ASSERT_EQ(StatusCapture::captured().size(), 1);
    const RkAppStatus& warning = StatusCapture::captured().first();
    EXPECT_TRUE(warning.isWarning());
    EXPECT_EQ(warning.getCode(), 0);
    EXPECT_EQ(warning.getMessage(), "Shading calibration cannot be done during recording");
    EXPECT_EQ(warning.getSource(), "PrefCameraPage::calibrateBlackShading");
    EXPECT_FALSE(page->isCalibrating());
    EXPECT_TRUE(page->cameraComboBox->isEnabled());
    EXPECT_FALSE(dialog.property("preventUserActions").toBool());
    control("B_Local")->setState(0);
}

TEST_F(CameraPageTest, CoolingFollowsTheStoredValue)
{
    activate("C_Local");
    dialog.show();
    ASSERT_TRUE(page->coolingChxBox->isEnabled());
    EXPECT_TRUE(page->coolingChxBox->isChecked());
    page->coolingChxBox->click();
    EXPECT_EQ(RkAppSettings::value("CameraCooling").toInt(), 0);
    page->coolingChxBox->click();
    EXPECT_EQ(RkAppSettings::value("CameraCooling").toInt(), 5);
    RkAppSettings::setValue("CameraCooling", 3);
    dialog.hide();
    dialog.show();
    EXPECT_FALSE(page->coolingChxBox->isChecked());
}

TEST_F(CameraPageTest, ShippedDefaultProfileTurnsCoolingOn)
{
    RkAppSettings::setDefaultProfile(new QSettings(SHIPPED_DEFAULT_PROFILE, QSettings::IniFormat));
    EXPECT_EQ(RkAppSettings::value("CameraCooling", 0).toInt(), 5);
    activate("C_Local");
    dialog.show();
    EXPECT_TRUE(page->coolingChxBox->isChecked());
}

TEST_F(CameraPageTest, HelpBoxShowsTheCataloguesText)
{
    activate("B_Local");
    dialog.show();
    EXPECT_EQ(pagetest::boxesDuring([this] { page->blackShadingCalibrationHelpBttn->click(); }),
              QStringList{"Blackshading Info / Blackshading-Help-Text"});
    QTranslator english;
    ASSERT_TRUE(english.load(QStringLiteral(":/morvaleresources/English.qm")));
    QCoreApplication::installTranslator(&english);
    const QStringList boxes = pagetest::boxesDuring([this] { page->blackShadingCalibrationHelpBttn->click(); });
    QCoreApplication::removeTranslator(&english);
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes.first().contains("30 minutes"));
}

TEST(SetupImagerPlugin, OffersTheCameraKeyAsLocalCamera)
{
    guitest::freshProfile();
    pagetest::PageWindow window;
    SetupImager plugin;
    EXPECT_EQ(plugin.keys(), QStringList{"Camera"});
    EXPECT_EQ(plugin.loadOrder(), 140);
    EXPECT_FALSE(plugin.create("Local camera", window.window(), nullptr));
    ASSERT_TRUE(plugin.create("Camera", window.window(), nullptr));
    EXPECT_EQ(window.list()->item(0)->text(), "Local camera");
    EXPECT_EQ(window.list()->item(0)->whatsThis(), "Local camera");
}

// Destructive: runs last and removes the local cameras.
TEST_F(CameraPageTest, ZzWithoutLocalCameraTheShadingControlsAreDisabled)
{
    activate("A_Remote");
    for (const char* name : {"B_Local", "C_Local"})
        control("A_Remote")->removeCamera(QLatin1String(name));
    dialog.show();
    EXPECT_EQ(page->cameraComboBox->count(), 0);
    EXPECT_EQ(page->lastCalibDate->text(), "00:00:000");
    EXPECT_FALSE(page->blackShadingFrame->isEnabled());
    EXPECT_FALSE(page->blackShadingCalibrationBttn->isEnabled());
    EXPECT_FALSE(page->blackShadingCalibrationHelpBttn->isEnabled());
}

} // namespace
