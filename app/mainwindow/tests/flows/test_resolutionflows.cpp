// A length is the same length at every resolution. The synthetic camera shows the same field at
// every mode, so one span of the picture, by fractions of its width, is one object of the field:
// calibrated once on the live frames of one mode, it measures the same micrometres on the live
// frames and on the snapshots of every other mode, in the data table, and by the calibration the
// saved file carries.
// A snapshot comes at the Capture resolution, whatever the live one. Every mode gives the picture
// of the size it states, the multi-shot one too, and a snapshot's file states that picture's
// transform: every mode pictures the whole sensor.
#include "measureflow.h"

#include "mvdevicesetmanager.h"
#include "mvguimainwindow.h"
#include "rkappstatus.h"
#include "rkimage.h"
#include "rkimagetools.h"
#include "rkmediainfo.h"
#include "rkphotodevice.h"
#include "rkphotodevicedriver.h"
#include "rksignalcenter.h"

#include <QDomDocument>
#include <QSizeF>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>
#include <QTransform>

#include <cmath>
#include <memory>

namespace flows {

namespace flows_resolutionflows {

// The object: a horizontal span of the field, in fractions of the picture.
constexpr double kObjectFrom = 0.25;
constexpr double kObjectTo = 0.75;
constexpr double kObjectRow = 0.5;
// Every reading of the object equals its size within this fraction.
constexpr double kSameLength = 0.005;
// The synthetic camera's sensor, in its own pixels.
constexpr double kSensorWidth = 4000;
constexpr double kSensorHeight = 3000;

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
    double umPerPixelY = 0;
    QTransform transform;
};

// Objects of the field in every direction, by fractions of the picture; the vertical one spans
// three quarters of its height.
struct FieldObject
{
    const char* name;
    QPointF from;
    QPointF to;
};
const FieldObject kAxisObjects[] = {
    {"horizontal", {0.1, 0.15}, {0.6, 0.15}},
    {"vertical", {0.85, 0.125}, {0.85, 0.875}},
    {"diagonal", {0.1, 0.3}, {0.6, 0.9}},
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
    const QSizeF um = info.getParameter(RkMediaInfo::ParamUmPerPix).toSizeF();
    return {image->getQSize(), um.width(), um.height(),
            info.getParameter(RkMediaInfo::ParamTransformation).value<QTransform>()};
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

    // A snapshot taken: its picture is the Capture resolution's, a multi-shot mode's too, measures
    // the object, and its file carries that size and a calibration that reads the object's size too.
    void snapshotMeasures(const char* where)
    {
        const QString path = snapshotHeldInReview();
        ASSERT_FALSE(path.isEmpty());
        const QSize capture = sizeOfMode(param(RkPhotoDeviceDriver::CaptureMode));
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

    // An object's size by its extent's share of the picture on each axis: every mode pictures the
    // same field, as tall against its width as the sensor is.
    double fieldMicrons(const Line& line) const
    {
        const QSize picture = shownSize();
        const double fieldHeight = m_fieldMicrons * kSensorHeightMicrons / kSensorWidthMicrons;
        return std::hypot(line.extent.x() / picture.width() * m_fieldMicrons,
                          line.extent.y() / picture.height() * fieldHeight);
    }

    // The objects of every direction measured on the picture shown: each label reads the object's
    // size, and the data table's newest rows read what the labels read.
    QList<Line> measureEveryDirection(const char* where)
    {
        QList<Line> lines;
        for (const FieldObject& object : kAxisObjects) {
            const Line line =
                measureLine(onPicture(object.from.x(), object.from.y()), onPicture(object.to.x(), object.to.y()));
            const double size = fieldMicrons(line);
            EXPECT_NEAR(shownMicrons(line.label), size, kSameLength * size)
                << where << ", " << object.name << " at " << shownSize().width() << " x " << shownSize().height()
                << ": label \"" << qPrintable(line.label) << "\" for " << line.extent.x() << ", " << line.extent.y()
                << " px";
            lines << line;
        }
        const QStringList rows = tableRows();
        EXPECT_GE(rows.size(), lines.size()) << where << ": too few rows in the data table";
        for (int i = 0; i < lines.size() && rows.size() >= lines.size(); ++i) {
            const QString& row = rows[rows.size() - lines.size() + i];
            EXPECT_DOUBLE_EQ(shownMicrons(row), shownMicrons(lines[i].label))
                << where << ", " << kAxisObjects[i].name << ": the table reads \"" << qPrintable(row)
                << "\", the label \"" << qPrintable(lines[i].label) << "\"";
        }
        return lines;
    }

    // A snapshot at the Capture resolution measures every direction; its file states each axis's
    // scale, as the mode's pixel is shaped, and measures the objects with its own two values.
    void snapshotMeasuresEveryDirection()
    {
        const QString path = snapshotHeldInReview();
        ASSERT_FALSE(path.isEmpty());
        const int capture = param(RkPhotoDeviceDriver::CaptureMode);
        ASSERT_EQ(shownSize(), sizeOfMode(capture)) << "the snapshot is not the Capture resolution's";
        const QList<Line> lines = measureEveryDirection("snapshot");
        const SavedPicture saved = readBack(path);
        ASSERT_GT(saved.umPerPixel, 0) << qPrintable(path);
        EXPECT_NEAR(saved.umPerPixelY / saved.umPerPixel, pixelAspectOf(capture), 1e-4 * pixelAspectOf(capture))
            << "UmPerPix " << saved.umPerPixel << " x " << saved.umPerPixelY << " of " << qPrintable(path);
        m_lastSnapshot = path;
        for (int i = 0; i < lines.size(); ++i) {
            const double size = fieldMicrons(lines[i]);
            const double inFile =
                std::hypot(lines[i].extent.x() * saved.umPerPixel, lines[i].extent.y() * saved.umPerPixelY);
            EXPECT_NEAR(inFile, size, kSameLength * size)
                << kAxisObjects[i].name << " by the file " << qPrintable(path);
        }
        backToLive();
    }

    int m_startLive = -1;
    int m_startCapture = -1;
    double m_fieldMicrons = 0;
    QString m_lastSnapshot;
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
        snapshotMeasures("snapshot at another Capture resolution");
        keepShot(QStringLiteral("resolution-snapshot-at-capture-%1").arg(other));
    }
}

TEST_F(ResolutionFlow, EveryModeGivesThePictureItStatesAndItsFileStatesThatPicturesTransform)
{
    // Live frames of every live mode are the mode's size (goLive waits for them).
    const QList<int> live = modesFor(RkPhotoDevice::ModeLive);
    ASSERT_GE(live.size(), 3);
    for (int mode : live) {
        SCOPED_TRACE(mode);
        goLive(mode);
    }
    calibrateAt(m_startLive);
    ASSERT_GT(m_fieldMicrons, 0);
    // A snapshot at every Capture resolution, the multi-shot one among them: the picture is the
    // mode's size, and its file's scale maps it onto the whole sensor on both axes.
    bool sawMultiShot = false;
    for (int mode : modesFor(RkPhotoDevice::ModeSnapshot)) {
        SCOPED_TRACE(mode);
        sawMultiShot = sawMultiShot || !live.contains(mode);
        ASSERT_TRUE(chooseResolution("captureComboBox", mode));
        ASSERT_EQ(param(RkPhotoDeviceDriver::CaptureMode), mode);
        const QSize size = sizeOfMode(mode);
        const QString path = snapshotHeldInReview();
        ASSERT_FALSE(path.isEmpty());
        EXPECT_EQ(shownSize(), size) << "a snapshot of " << shownSize().width() << " x " << shownSize().height()
                                     << " at a mode of " << size.width() << " x " << size.height();
        const SavedPicture saved = readBack(path);
        EXPECT_EQ(saved.size, size) << qPrintable(path);
        // The file states its scale to three decimals.
        EXPECT_NEAR(saved.size.width() * saved.transform.m11(), kSensorWidth, kSameLength * kSensorWidth)
            << "Transformationm11 " << saved.transform.m11() << " of " << qPrintable(path);
        EXPECT_NEAR(saved.size.height() * saved.transform.m22(), kSensorHeight, kSameLength * kSensorHeight)
            << "Transformationm22 " << saved.transform.m22() << " of " << qPrintable(path);
        EXPECT_NEAR(saved.size.width() * saved.umPerPixel, m_fieldMicrons, kSameLength * m_fieldMicrons)
            << "UmPerPix " << saved.umPerPixel << " of " << qPrintable(path);
        EXPECT_NEAR(saved.umPerPixelY / saved.umPerPixel, pixelAspectOf(mode), 1e-4 * pixelAspectOf(mode))
            << "UmPerPix " << saved.umPerPixel << " x " << saved.umPerPixelY << " of " << qPrintable(path);
        backToLive();
    }
    EXPECT_TRUE(sawMultiShot) << "no multi-shot mode among the Capture resolutions";
}

// Calibrated once on a horizontal line, one length reads the same horizontal, vertical and
// diagonal at every mode, on live frames and on snapshots of every Capture resolution, in the data
// table, by the file and on the file opened again: the 16:9 modes picture the whole 4:3 sensor, so
// their pixels are taller than wide, and the sensor's own pixels are too.
TEST_F(ResolutionFlow, LengthsOfEveryDirectionReadTheSameAtEveryModeLiveAndCaptured)
{
    const QList<int> liveModes = modesFor(RkPhotoDevice::ModeLive);
    ASSERT_GE(liveModes.size(), 3);
    calibrateAt(m_startLive);
    ASSERT_GT(m_fieldMicrons, 0);
    for (int capture : modesFor(RkPhotoDevice::ModeSnapshot)) {
        SCOPED_TRACE(capture);
        ASSERT_TRUE(chooseResolution("captureComboBox", capture));
        ASSERT_EQ(param(RkPhotoDeviceDriver::CaptureMode), capture);
        snapshotMeasuresEveryDirection();
    }
    // After a snapshot the data table reports live lines too.
    for (int mode : liveModes) {
        SCOPED_TRACE(mode);
        goLive(mode);
        measureEveryDirection("live");
    }
    keepShot(QStringLiteral("resolution-every-direction-live"));
    // The last snapshot opened again measures with the two scales its file states.
    ASSERT_FALSE(m_lastSnapshot.isEmpty());
    const QSize saved = readBack(m_lastSnapshot).size;
    bool handled = false;
    RkAppStatus status;
    RkSignalCenter::getInstance()->emitSignalMediaLoadRequest(m_lastSnapshot, true, handled, status);
    ASSERT_TRUE(handled && status.isOk()) << qPrintable(m_lastSnapshot);
    ASSERT_TRUE(waitFor([&] { return cameraState() != 1 && shownSize() == saved; })) << "the file does not show";
    measureEveryDirection("reopened");
    backToLive();
}

} // namespace flows

} // namespace flows_resolutionflows
