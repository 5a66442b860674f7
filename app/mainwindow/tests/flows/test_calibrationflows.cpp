// A calibration holds across live resolutions: calibrated on the live image of one mode, then the
// live mode changed to a binned one in Preferences, a line measures what it measured before on the
// live frame and on a snapshot at the capture mode.
#include "measureflow.h"

#include "mvdevicesetmanager.h"
#include "mvguimainwindow.h"
#include "rkphotodevice.h"
#include "rkphotodevicedriver.h"

#include <QComboBox>

#include <cmath>

namespace flows {

namespace flows_calibrationflows {

// Sensor pixels per pixel of a live mode that is neither binned nor skipped.
constexpr double kFullScale = 1.0;
constexpr double kScaleTolerance = 1e-6;
// The line of the measurement, in fractions of the picture.
const QPointF kLineFrom(0.2, 0.3);
const QPointF kLineTo(0.7, 0.8);

MvDeviceSetManager* devices()
{
    return MvDeviceSetManager::getInstance();
}

int modeParam(int id)
{
    return devices()->getCameraParam(id).toInt();
}

// How many sensor pixels one pixel of the mode covers.
double scaleOf(int mode)
{
    RkPhotoDevice* camera = devices()->getActiveCamera();
    return camera ? std::fabs(camera->getPixelTransform(mode).m11()) : 0.0;
}

class CalibrationFlow : public MeasureFlow
{
protected:
    void SetUp() override
    {
        MeasureFlow::SetUp();
        m_startLiveMode = modeParam(RkPhotoDeviceDriver::Mode);
    }

    void TearDown() override
    {
        MeasureFlow::TearDown();
        if (modeParam(RkPhotoDeviceDriver::Mode) != m_startLiveMode)
            devices()->setCameraParam(RkPhotoDeviceDriver::Mode, m_startLiveMode);
    }

    // Preferences' live resolution set to the first full-scale entry of the list, or to its last
    // (largest) binned one, and its frames shown: the mode, -1 when the list holds none.
    int chooseLiveMode(bool binned)
    {
        QWidget* preferences = openDeviceConfiguration();
        EXPECT_NE(preferences, nullptr) << "no live resolution in Device Configuration";
        if (!preferences)
            return -1;
        auto* live = preferences->findChild<QComboBox*>(QStringLiteral("liveComboBox"));
        int row = -1;
        for (int i = 0; i < live->count(); ++i) {
            const double scale = scaleOf(live->itemData(i).toInt());
            if (binned ? scale > kFullScale + kScaleTolerance
                       : row < 0 && std::fabs(scale - kFullScale) < kScaleTolerance)
                row = i;
        }
        EXPECT_GE(row, 0) << "no " << (binned ? "binned" : "full-scale") << " live resolution";
        const int mode = row >= 0 ? live->itemData(row).toInt() : -1;
        if (row >= 0 && row != live->currentIndex())
            pickFromList(live, row);
        closePreferencesWithOk();
        if (mode < 0)
            return -1;
        EXPECT_EQ(modeParam(RkPhotoDeviceDriver::Mode), mode) << qPrintable(live->itemText(row));
        const QSize size = sizeOfMode(mode);
        EXPECT_TRUE(waitFor([&] { return cameraState() == 1 && shownSize() == size; }))
            << "no live frames of " << size.width() << " x " << size.height();
        EXPECT_TRUE(liveViewMoves());
        return mode;
    }

    // Calibrated on the live frames of a full-scale mode, then switched to a binned live mode:
    // the micrometres one sensor pixel covers, by the calibration itself.
    double calibrateThenBin()
    {
        const int calibratedAt = chooseLiveMode(false);
        if (calibratedAt < 0)
            return 0;
        // A calibration of another mode would not be measured here.
        const QString objective = devices()->getCurrentObjective();
        if (devices()->getMeasurementCalibration(objective, -1) > 0)
            devices()->deleteMeasurementCalibration(objective);
        calibrate();
        const double perSensorPixel = m_umPerPixel / scaleOf(calibratedAt);
        m_binnedMode = chooseLiveMode(true);
        return m_binnedMode >= 0 ? perSensorPixel : 0;
    }

    // The line's label reads its extent in pixels by the calibration of the picture's mode, each
    // axis by its own.
    void expectMeasured(const Line& line, double umPerPixel, int mode)
    {
        EXPECT_NEAR(line.pixels, m_drawnPixels, 3.0);
        const double um = micronsOf(line, umPerPixel, mode);
        EXPECT_NEAR(shownMicrons(line.label), um, 0.002 * um + 0.01)
            << "label \"" << qPrintable(line.label) << "\" for " << line.pixels << " px at " << umPerPixel
            << " um/px";
    }

    int m_startLiveMode = -1;
    int m_binnedMode = -1;
};


TEST_F(CalibrationFlow, LiveFrameOfAnotherLiveModeMeasuresWithTheCalibration)
{
    const double perSensorPixel = calibrateThenBin();
    ASSERT_GT(perSensorPixel, 0);

    const Line line = measureLine(onPicture(kLineFrom.x(), kLineFrom.y()), onPicture(kLineTo.x(), kLineTo.y()));
    keepShot(QStringLiteral("measurement-live-after-live-mode-change"));
    EXPECT_TRUE(liveViewMoves());
    expectMeasured(line, perSensorPixel * scaleOf(m_binnedMode), m_binnedMode);
}

TEST_F(CalibrationFlow, SnapshotAfterAChangeOfTheLiveModeMeasuresWithTheCalibration)
{
    const double perSensorPixel = calibrateThenBin();
    ASSERT_GT(perSensorPixel, 0);
    const int captureMode = modeParam(RkPhotoDeviceDriver::CaptureMode);
    ASSERT_FALSE(snapshotHeldInReview().isEmpty());
    ASSERT_EQ(shownSize(), sizeOfMode(captureMode)) << "the picture is not the capture mode's";

    const Line line = measureLine(onPicture(kLineFrom.x(), kLineFrom.y()), onPicture(kLineTo.x(), kLineTo.y()));
    keepShot(QStringLiteral("measurement-captured-after-live-mode-change"));
    expectMeasured(line, perSensorPixel * scaleOf(captureMode), captureMode);
    backToLive();
}

} // namespace flows

} // namespace flows_calibrationflows
