// A length is the same length at every resolution. The synthetic camera shows the same field at
// every mode, so one span of the picture, by fractions of its width, is one object of the field:
// calibrated once on the live frames of one mode, it measures the same micrometres on the live
// frames and on the snapshots of every other mode, in the data table, and by the calibration the
// saved file carries.
// A snapshot comes at the Capture resolution, whatever the live one.
#include "measureflow.h"

#include "mvdevicesetmanager.h"
#include "mvguimainwindow.h"
#include "rkappstatus.h"
#include "rkimage.h"
#include "rkimagetools.h"
#include "rkmediainfo.h"
#include "rkphotodevice.h"
#include "rkphotodevicedriver.h"

#include <QDomDocument>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

#include <memory>

namespace flows {

namespace flows_resolutionflows {

// The object: a horizontal span of the field, in fractions of the picture.
constexpr double kObjectFrom = 0.25;
constexpr double kObjectTo = 0.75;
constexpr double kObjectRow = 0.5;
// Every reading of the object equals its size within this fraction.
constexpr double kSameLength = 0.005;

MvDeviceSetManager* devices()
{
    return MvDeviceSetManager::getInstance();
}

int param(int id)
{
    return devices()->getCameraParam(id).toInt();
}

// The modes offered for live view or for snapshots, in the camera's order.
QList<int> modesFor(int kind)
{
    QList<int> modes;
    for (const QPair<QSize, int>& size : devices()->getResolutionSizes(kind))
        modes.append(size.second);
    return modes;
}

struct SavedPicture
{
    QSize size;
    double umPerPixel = 0;
};

// The picture file as a viewer reads it back: its size and the calibration it carries.
SavedPicture readBack(const QString& path)
{
    RkMediaInfo info;
    QDomDocument packet;
    RkAppStatus status;
    const std::unique_ptr<RkImage> image(RkImageTools::getInstance()->loadImageFile(path, info, packet, status));
    if (!image)
        return {};
    return {image->getQSize(), info.getParameter(RkMediaInfo::ParamUmPerPix).toSizeF().width()};
}

// The first column of the data table's rows as the Report tool shows them, the tool left again.
QStringList tableRows()
{
    QStringList rows;
    if (QTableWidget* table = showDataTable()) {
        if (waitFor([&] { return table->isVisible() && table->rowCount() >= 1; })) {
            for (int row = 0; row < table->rowCount(); ++row)
                rows << (table->item(row, 0) ? table->item(row, 0)->text() : QString());
        }
        QTest::mouseClick(dataTableButton(), Qt::LeftButton);
    }
    switchOff(QStringLiteral("Report tool"));
    return rows;
}

class ResolutionFlow : public MeasureFlow
{
protected:
    void SetUp() override
    {
        MeasureFlow::SetUp();
        m_startLive = param(RkPhotoDeviceDriver::Mode);
        m_startCapture = param(RkPhotoDeviceDriver::CaptureMode);
    }

    void TearDown() override
    {
        MeasureFlow::TearDown();
        if (param(RkPhotoDeviceDriver::CaptureMode) != m_startCapture)
            devices()->setCameraParam(RkPhotoDeviceDriver::CaptureMode, m_startCapture);
        if (param(RkPhotoDeviceDriver::Mode) != m_startLive)
            devices()->setCameraParam(RkPhotoDeviceDriver::Mode, m_startLive);
    }

    // Live view at the mode, chosen in Preferences, and its frames shown.
    void goLive(int mode)
    {
        ASSERT_TRUE(chooseResolution("liveComboBox", mode)) << "no live resolution " << mode;
        ASSERT_EQ(param(RkPhotoDeviceDriver::Mode), mode);
        const QSize size = sizeOfMode(mode);
        ASSERT_TRUE(waitFor([&] { return cameraState() == 1 && shownSize() == size; }))
            << "no live frames of " << size.width() << " x " << size.height() << " but " << shownSize().width()
            << " x " << shownSize().height();
        ASSERT_TRUE(liveViewMoves());
    }

    // Calibrated afresh on the live frames of the mode: the width of the field in micrometres.
    void calibrateAt(int mode)
    {
        goLive(mode);
        const QString objective = devices()->getCurrentObjective();
        if (devices()->getMeasurementCalibration(objective, -1) > 0)
            devices()->deleteMeasurementCalibration(objective);
        calibrate();
        m_fieldMicrons = m_umPerPixel * shownSize().width();
    }

    // The object's size by the field: its share of the picture's width.
    double objectMicrons(const Line& line) const { return line.pixels / shownSize().width() * m_fieldMicrons; }

    // The object measured on the picture shown: its label reads the object's size.
    Line measureObject(const char* where)
    {
        const Line line = measureLine(onPicture(kObjectFrom, kObjectRow), onPicture(kObjectTo, kObjectRow));
        const double size = objectMicrons(line);
        EXPECT_NEAR(shownMicrons(line.label), size, kSameLength * size)
            << where << " at " << shownSize().width() << " x " << shownSize().height() << ": label \""
            << qPrintable(line.label) << "\" for " << line.pixels << " px";
        return line;
    }

    // A snapshot taken: its picture is the Capture resolution's, measures the object, and its file
    // carries that size and a calibration that reads the object's size too. A multi-shot mode's
    // picture has the height its shots' merge gives, its width is the mode's.
    void snapshotMeasures(const char* where, bool multiShot = false)
    {
        const QString path = snapshotHeldInReview();
        ASSERT_FALSE(path.isEmpty());
        const QSize capture = sizeOfMode(param(RkPhotoDeviceDriver::CaptureMode));
        if (multiShot)
            EXPECT_EQ(shownSize().width(), capture.width()) << where << ": the snapshot is not the Capture resolution's";
        else
            EXPECT_EQ(shownSize(), capture) << where << ": the snapshot is not the Capture resolution's";
        const Line line = measureObject(where);
        // The data table reads every line on the picture, the live one kept with it too, as the
        // object's size.
        const QStringList rows = tableRows();
        EXPECT_FALSE(rows.isEmpty()) << where << ": no rows in the data table";
        const double size = objectMicrons(line);
        for (const QString& row : rows)
            EXPECT_NEAR(shownMicrons(row), size, kSameLength * size) << where << ": the table reads \"" << qPrintable(row)
                                                                   << "\"";
        const SavedPicture saved = readBack(path);
        EXPECT_EQ(saved.size, shownSize()) << qPrintable(path);
        EXPECT_NEAR(line.pixels * saved.umPerPixel, size, kSameLength * size)
            << where << ": UmPerPix " << saved.umPerPixel << " of " << qPrintable(path);
        backToLive();
    }

    int m_startLive = -1;
    int m_startCapture = -1;
    double m_fieldMicrons = 0;
};


TEST_F(ResolutionFlow, OneObjectMeasuresTheSameAtEveryLiveModeOnLiveAndOnSnapshots)
{
    const QList<int> modes = modesFor(RkPhotoDevice::ModeLive);
    ASSERT_GE(modes.size(), 3) << "the synthetic camera offers too few live modes";
    const int calibratedAt = m_startLive;
    calibrateAt(calibratedAt);
    ASSERT_GT(m_fieldMicrons, 0);
    // Every other live mode in turn, binned, larger and smaller, then the calibrated one again.
    QList<int> visits;
    for (int mode : modes) {
        if (mode != calibratedAt)
            visits.append(mode);
    }
    visits.append(calibratedAt);
    for (int mode : visits) {
        SCOPED_TRACE(mode);
        goLive(mode);
        measureObject("live");
        keepShot(QStringLiteral("resolution-live-%1").arg(mode));
        snapshotMeasures("snapshot");
    }
}

TEST_F(ResolutionFlow, SnapshotComesAtTheCaptureResolutionAfterAChangeOfTheLiveOne)
{
    const QList<int> modes = modesFor(RkPhotoDevice::ModeLive);
    ASSERT_GE(modes.size(), 3);
    calibrateAt(m_startLive);
    const int capture = param(RkPhotoDeviceDriver::CaptureMode);
    // Live view at every other mode: the snapshot is still the Capture resolution's, then live view
    // comes back at its own.
    for (int mode : modes) {
        if (mode == capture)
            continue;
        SCOPED_TRACE(mode);
        goLive(mode);
        snapshotMeasures("snapshot");
        EXPECT_TRUE(waitFor([&] { return shownSize() == sizeOfMode(mode); })) << "live view does not come back";
    }
    // Every other Capture resolution leaves live view as it is and takes the next snapshot; the one
    // not offered for live view is the multi-shot mode.
    const int live = param(RkPhotoDeviceDriver::Mode);
    for (int other : modesFor(RkPhotoDevice::ModeSnapshot)) {
        if (other == capture)
            continue;
        SCOPED_TRACE(other);
        ASSERT_TRUE(chooseResolution("captureComboBox", other));
        ASSERT_EQ(param(RkPhotoDeviceDriver::CaptureMode), other);
        EXPECT_TRUE(liveViewMoves());
        EXPECT_EQ(shownSize(), sizeOfMode(live)) << "the Capture resolution changed the live one";
        snapshotMeasures("snapshot at another Capture resolution", !modes.contains(other));
        keepShot(QStringLiteral("resolution-snapshot-at-capture-%1").arg(other));
    }
}

} // namespace flows

} // namespace flows_resolutionflows
