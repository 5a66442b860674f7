// Objective calibrations across the camera's resolution modes: a value measured on the live image
// of one mode holds for every mode by the pixel transforms, also after the live mode changed, and
// entries of older profiles, which carry no mode, keep reading.
#include "devhubtestenv.h"

#include "irksimphotocontrol.h"
#include "rkappsettings.h"
#include "rkkerneldata.h"
#include "rkkernelimage.h"
#include "rkmediainfo.h"
#include "rkphotodevicedriver.h"
#include "rkshowncalibration.h"

#include <QFile>
#include <QSettings>
#include <QSignalSpy>
#include <QSizeF>

#include <cmath>

namespace devhubtest {
namespace {

using Driver = RkPhotoDeviceDriver;
using Flags = MvDeviceSetManager::ModifiedFlag;

const QString kSet = QStringLiteral("Bench");
const QString kObjective = QStringLiteral("10x");
// The simulated camera's modes 0, 1 and 2 cover 1, 2 and 4 sensor pixels a pixel; live starts at 2.
constexpr int kModes[] = {0, 1, 2};
constexpr double kScales[] = {1.0, 2.0, 4.0};
constexpr int kStartLiveMode = 2;

// A key of the active set's profile entry, read as an older program reads it.
QVariant storedInSet(const QString& group, const QString& key)
{
    RkAppSettings::beginGroup(MvDeviceSetManager::kKeyDeviceSets);
    RkAppSettings::beginGroup(kSet);
    RkAppSettings::beginGroup(group);
    const QVariant value = RkAppSettings::value(key);
    RkAppSettings::endGroup();
    RkAppSettings::endGroup();
    RkAppSettings::endGroup();
    return value;
}

// An entry as older programs wrote it: the micrometres per live pixel alone, or with a scale that
// an older rule of the pixel transforms gave (0: none).
void writeOlderEntry(double umPerPixel, double scale)
{
    RkAppSettings::beginGroup(MvDeviceSetManager::kKeyDeviceSets);
    RkAppSettings::beginGroup(kSet);
    RkAppSettings::beginGroup(QStringLiteral("Objectives"));
    RkAppSettings::setValue(kObjective, umPerPixel);
    RkAppSettings::endGroup();
    if (scale > 0) {
        RkAppSettings::beginGroup(QStringLiteral("CalibrationScales"));
        RkAppSettings::setValue(kObjective, scale);
        RkAppSettings::endGroup();
    }
    RkAppSettings::endGroup();
    RkAppSettings::endGroup();
}

class CalibrationScaleTest : public DevHubTest
{
protected:
    void SetUp() override
    {
        DevHubTest::SetUp();
        createDevices();
        ASSERT_NE(simCamera(), nullptr);
        ASSERT_TRUE(m_manager->createDeviceSet(kSet, simCamera()).isOk());
    }

    void activate()
    {
        ASSERT_TRUE(m_manager->activateDeviceSet(kSet).isOk());
        ASSERT_EQ(m_manager->getCameraParam(Driver::Mode).toInt(), kStartLiveMode);
    }

    // Every mode reads the micrometres one sensor pixel covers times its scale, whichever the
    // live mode is; mode -1 and a count of live pixels read the live mode's.
    void expectEveryLiveMode(double perSensorPixel)
    {
        for (int live : kModes) {
            ASSERT_TRUE(m_manager->setCameraParam(Driver::Mode, live).isOk());
            for (int mode : kModes)
                EXPECT_DOUBLE_EQ(m_manager->getMeasurementCalibration(kObjective, mode), perSensorPixel * kScales[mode])
                    << "mode " << mode << " with live mode " << live;
            EXPECT_DOUBLE_EQ(m_manager->getMeasurementCalibration(kObjective, -1), perSensorPixel * kScales[live])
                << "live mode " << live;
            EXPECT_DOUBLE_EQ(m_manager->getUmForPixels(100), 100 * perSensorPixel * kScales[live])
                << "live mode " << live;
        }
    }
};

TEST_F(CalibrationScaleTest, CalibrationHoldsAcrossChangesOfTheLiveMode)
{
    activate();
    ASSERT_TRUE(m_manager->setMeasurementCalibration(kObjective, 0.5).isOk());
    ASSERT_TRUE(m_manager->setCurrentObjective(kObjective).isOk());
    expectEveryLiveMode(0.5 / kScales[kStartLiveMode]);
    // Older programs read the per-pixel value of the image measured on, as before.
    EXPECT_DOUBLE_EQ(storedInSet(QStringLiteral("Objectives"), kObjective).toDouble(), 0.5);

    // Measured again on the full-frame live image.
    ASSERT_TRUE(m_manager->setCameraParam(Driver::Mode, 0).isOk());
    ASSERT_TRUE(m_manager->setMeasurementCalibration(kObjective, 0.2).isOk());
    EXPECT_DOUBLE_EQ(storedInSet(QStringLiteral("Objectives"), kObjective).toDouble(), 0.2);
    expectEveryLiveMode(0.2);
    // Marked uncalibrated, it reads 0 in every mode.
    ASSERT_TRUE(m_manager->setMeasurementCalibration(kObjective, 0).isOk());
    for (int mode : {-1, 0, 2})
        EXPECT_DOUBLE_EQ(m_manager->getMeasurementCalibration(kObjective, mode), 0.0) << mode;

    // The set's copy under a new name keeps its calibrations with their modes.
    ASSERT_TRUE(m_manager->setCameraParam(Driver::Mode, 0).isOk());
    ASSERT_TRUE(m_manager->setMeasurementCalibration(kObjective, 0.2).isOk());
    ASSERT_TRUE(m_manager->renameDeviceSet(kSet, QStringLiteral("Lab")).isOk());
    ASSERT_TRUE(m_manager->setCameraParam(Driver::Mode, 1).isOk());
    EXPECT_DOUBLE_EQ(m_manager->getMeasurementCalibration(kObjective, -1), 0.4);
}

TEST_F(CalibrationScaleTest, LiveFramesShownTakeTheNewLiveModesCalibration)
{
    // A manager of its own, with the sink it starts with: frames go to the kernel image.
    RkKernelData* kernel = RkKernelData::getInstance();
    kernel->setImage(new RKKernelImage(40, 30, 3, RkImage::Depth8));
    MvDeviceSetManager::release();
    m_manager = MvDeviceSetManager::getInstance();
    activate();
    ASSERT_TRUE(m_manager->setMeasurementCalibration(kObjective, 0.5).isOk());
    ASSERT_TRUE(m_manager->setCurrentObjective(kObjective).isOk());
    ASSERT_TRUE(m_manager->startLiveVideo(true).isOk());
    EXPECT_EQ(sim()->stepFrames(1), 1);
    ASSERT_TRUE(waitFor([&] { return RkShownCalibration::showsLiveFrames(); }));
    EXPECT_DOUBLE_EQ(RkShownCalibration::umForPixels(100, 0).width(), 50.0);

    QSignalSpy modified(m_manager, &MvDeviceSetManager::signalDeviceSetModified);
    ASSERT_TRUE(m_manager->setCameraParam(Driver::Mode, 1).isOk());
    EXPECT_DOUBLE_EQ(RkShownCalibration::umForPixels(100, 0).width(), 25.0);
    ASSERT_EQ(modified.size(), 1);
    EXPECT_EQ(modified.first().at(0).toInt(), int(Flags::CalibrationChanged));
    // Another parameter leaves the calibration alone.
    modified.clear();
    ASSERT_TRUE(m_manager->setCameraParam(Driver::CaptureMode, 0).isOk());
    EXPECT_TRUE(modified.isEmpty());

    m_manager->startLiveVideo(false);
    kernel->setImage(new RKKernelImage);
    kernel->setMediaInfo(RkMediaInfo());
}

// An older entry is per pixel of the live image it was measured on, a mode it does not name, or
// names by a scale that no mode has now; the older program read it on the live image of the moment. The live mode the camera is in when the
// entry is first met is taken as that mode and kept with it from then on.
TEST_F(CalibrationScaleTest, EntriesOfOlderProfilesKeepTheLiveModeTheyAreFirstMetAt)
{
    enum Meeting { ActivatingTheSet, LoadingTheProfile, LeavingTheLiveMode };
    // A scale that no mode of the camera has was recorded under another rule of the transforms.
    constexpr double kNoModesScale = 8.0;
    const struct
    {
        const char* name;
        Meeting meeting;
        int liveModeWhenMet;
        double recordedScale;
    } cases[] = {
        {"activating the set", ActivatingTheSet, kStartLiveMode, 0},
        {"loading the profile", LoadingTheProfile, 1, 0},
        {"leaving the live mode", LeavingTheLiveMode, kStartLiveMode, 0},
        {"activating the set, a scale no mode has", ActivatingTheSet, kStartLiveMode, kNoModesScale},
        {"leaving the live mode, a scale no mode has", LeavingTheLiveMode, kStartLiveMode, kNoModesScale},
    };
    constexpr double kOlder = 0.8;
    activate();
    ASSERT_TRUE(m_manager->setCurrentObjective(kObjective).isOk());
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.name);
        ASSERT_TRUE(m_manager->setCameraParam(Driver::Mode, entry.liveModeWhenMet).isOk());
        m_manager->deleteMeasurementCalibration(kObjective);
        writeOlderEntry(kOlder, entry.recordedScale);
        switch (entry.meeting) {
        case ActivatingTheSet:
            ASSERT_TRUE(m_manager->activateDeviceSet(kSet).isOk());
            break;
        case LoadingTheProfile:
            RkAppSettings::setProfile(new QSettings(profilePath(), QSettings::IniFormat));
            break;
        case LeavingTheLiveMode:
            ASSERT_TRUE(m_manager->setCameraParam(Driver::Mode, 0).isOk());
            break;
        }
        ASSERT_EQ(m_manager->getActiveDeviceSetName(), kSet);
        expectEveryLiveMode(kOlder / kScales[entry.liveModeWhenMet]);
        EXPECT_DOUBLE_EQ(storedInSet(QStringLiteral("Objectives"), kObjective).toDouble(), kOlder);
    }
}

// A camera whose modes picture the whole 400 x 300 sensor of 10.5 x 12 um pixels, as binned
// modes do, and state their pixel sizes: mode 1 is 200 x 100, its pixels 21 x 36 um.
struct ShapedMode
{
    int id;
    QSize size;
    double scale;
    QSizeF pixelSize;
};
const ShapedMode kShapedModes[] = {
    {0, QSize(400, 300), 1.0, QSizeF(10.5, 12.0)},
    {1, QSize(200, 100), 2.0, QSizeF(21.0, 36.0)},
    {2, QSize(100, 75), 4.0, QSizeF(42.0, 48.0)},
};
constexpr int kShapedLiveMode = 1;
// The objective shrinks the sensor's micrometres by this much onto the sample.
constexpr double kMagnification = 10.0;

class ShapedPixelTest : public DevHubTest
{
protected:
    void SetUp() override
    {
        DevHubTest::SetUp();
        const QString script = tempPath() + QStringLiteral("/shaped.json");
        QFile file(script);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        QStringList modes;
        for (const ShapedMode& mode : kShapedModes)
            modes << QStringLiteral(R"({"id": %1, "size": [%2, %3], "kinds": 15, "scale": %4, "pixelSize": [%5, %6]})")
                         .arg(mode.id)
                         .arg(mode.size.width())
                         .arg(mode.size.height())
                         .arg(mode.scale)
                         .arg(mode.pixelSize.width())
                         .arg(mode.pixelSize.height());
        file.write(QStringLiteral(R"({"manual": true, "cameras": [{"name": "SimCam_1", "size": [400, 300],
                                     "modes": [%1], "liveMode": %2, "snapshotMode": 0}]})")
                       .arg(modes.join(QStringLiteral(", ")))
                       .arg(kShapedLiveMode)
                       .toUtf8());
        file.close();
        qputenv("KESTRIX_SIMCAM_SCRIPT", script.toLocal8Bit());
        createDevices();
        ASSERT_NE(simCamera(), nullptr);
        ASSERT_TRUE(m_manager->createDeviceSet(kSet, simCamera()).isOk());
        ASSERT_TRUE(m_manager->activateDeviceSet(kSet).isOk());
        ASSERT_EQ(m_manager->getCameraParam(Driver::Mode).toInt(), kShapedLiveMode);
        ASSERT_TRUE(m_manager->setCurrentObjective(kObjective).isOk());
    }

    // A line of the live picture, in pixels, and its length on the sample.
    static double sampleMicrons(const QPointF& line)
    {
        const QSizeF pixel = kShapedModes[kShapedLiveMode].pixelSize / kMagnification;
        return std::hypot(line.x() * pixel.width(), line.y() * pixel.height());
    }
};

// Calibrated on a line of any direction, every mode reads each axis of its pixel as the camera
// states it; the live frames shown do too; the stored value stays the width's per live pixel.
TEST_F(ShapedPixelTest, ALineOfAnyDirectionCalibratesEachAxisOfEveryMode)
{
    const struct
    {
        const char* name;
        QPointF line;
    } lines[] = {{"horizontal", {120, 0}}, {"vertical", {0, 50}}, {"diagonal", {30, -40}}};
    for (const auto& entry : lines) {
        SCOPED_TRACE(entry.name);
        const double perPixel = m_manager->umPerPixelForLine(entry.line, sampleMicrons(entry.line));
        ASSERT_TRUE(m_manager->setMeasurementCalibration(kObjective, perPixel).isOk());
        EXPECT_NEAR(storedInSet(QStringLiteral("Objectives"), kObjective).toDouble(),
                    kShapedModes[kShapedLiveMode].pixelSize.width() / kMagnification, 1e-9);
        for (const ShapedMode& mode : kShapedModes) {
            const QSizeF um = m_manager->getUmPerPixel(kObjective, mode.id);
            EXPECT_NEAR(um.width(), mode.pixelSize.width() / kMagnification, 1e-9) << "mode " << mode.id;
            EXPECT_NEAR(um.height(), mode.pixelSize.height() / kMagnification, 1e-9) << "mode " << mode.id;
        }
    }
    EXPECT_DOUBLE_EQ(m_manager->umPerPixelForLine(QPointF(0.5, 0), 1.0), 0.0);
}

TEST_F(ShapedPixelTest, LiveFramesShownAndAnOlderSingleValueMeasureEachAxis)
{
    // An entry as older programs wrote it: micrometres per live pixel, nothing else.
    writeOlderEntry(2.1, 0);
    ASSERT_TRUE(m_manager->activateDeviceSet(kSet).isOk());
    EXPECT_DOUBLE_EQ(m_manager->getMeasurementCalibration(kObjective, -1), 2.1);
    EXPECT_NEAR(m_manager->getUmPerPixel(kObjective, -1).height(), 3.6, 1e-9);

    RkKernelData* kernel = RkKernelData::getInstance();
    kernel->setImage(new RKKernelImage(40, 30, 3, RkImage::Depth8));
    MvDeviceSetManager::release();
    m_manager = MvDeviceSetManager::getInstance();
    ASSERT_TRUE(m_manager->activateDeviceSet(kSet).isOk());
    ASSERT_TRUE(m_manager->startLiveVideo(true).isOk());
    EXPECT_EQ(sim()->stepFrames(1), 1);
    ASSERT_TRUE(waitFor([&] { return RkShownCalibration::showsLiveFrames(); }));
    EXPECT_NEAR(RkShownCalibration::umPerPixel().width(), 2.1, 1e-9);
    EXPECT_NEAR(RkShownCalibration::umPerPixel().height(), 3.6, 1e-9);
    // Another live mode: its own pixel shape.
    ASSERT_TRUE(m_manager->setCameraParam(Driver::Mode, 0).isOk());
    EXPECT_NEAR(RkShownCalibration::umPerPixel().width(), 1.05, 1e-9);
    EXPECT_NEAR(RkShownCalibration::umPerPixel().height(), 1.2, 1e-9);
    m_manager->startLiveVideo(false);
    kernel->setImage(new RKKernelImage);
    kernel->setMediaInfo(RkMediaInfo());
}

} // namespace
} // namespace devhubtest
