// What the user drew stays with what it was drawn on: lines on live follow the live picture through
// changes of the live resolution, and an annotated image that another medium replaces (live view
// or another picture of the gallery) is kept in a copy beside it, which the user is told of.
#include "measureflow.h"
#include "mediaflow.h"

#include "mvdevicesetmanager.h"
#include "mvguimainwindow.h"
#include "mvsnapshotmediasaver.h"
#include "rkappsettings.h"
#include "rkgseditor.h"
#include "rkgsmanipulator.h"
#include "rkgsobject.h"
#include "rkkerneldata.h"
#include "rkkernelobjectdata.h"
#include "rkkernelobjectdatadescr.h"
#include "rkparamkeyframevector.h"
#include "rkmediainfo.h"
#include "rkphotodevice.h"
#include "rkphotodevicedriver.h"
#include "rkshowncalibration.h"
#include "smallfilesystem.h"

#include <QAbstractItemModel>
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QGraphicsView>
#include <QListView>
#include <QMenu>
#include <QMessageBox>
#include <QMouseEvent>
#include <QSizeF>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>
#include <QTransform>

#include <cmath>

namespace flows {

namespace flows_drawnobjectflows {

constexpr int kArrowType = 66641;
// A line keeps its place within this many pixels of the picture it is on.
constexpr double kPlaceTolerancePx = 2.0;
constexpr double kReadingTolerance = 0.005;
// A carried line's end lies within this many pixels of its place, on each axis.
constexpr double kSamePixel = 1.0;
// The modes a line goes through on its structure: a wide one, whose pixels the synthetic camera
// makes taller than wide as it pictures the whole sensor, and a 4:3 one.
const QSize kWideMode(1920, 1080);
const QSize kNarrowMode(640, 480);
// The live resolutions the line goes through: a smaller binned one, a larger one, and back.
const QList<QSize> kLiveSizes{QSize(1280, 720), QSize(3840, 2160)};
const QPointF kLineFrom(0.2, 0.3);
const QPointF kLineTo(0.7, 0.8);
constexpr int kReviewSeconds = 5;
// Room for the snapshots of the synthetic camera, and what is left once the disk is made full.
constexpr long long kDiskBytes = 64LL << 20;
constexpr long long kFullDiskFreeBytes = 4LL << 10;

MvDeviceSetManager* devices()
{
    return MvDeviceSetManager::getInstance();
}

QGraphicsView* view()
{
    return program().getGraphicsView();
}

QPoint onView(const QPointF& imagePoint)
{
    return view()->mapFromScene(RkGsEditor::getInstance()->mapToScene(imagePoint));
}

// The lines from start to end in pixels of the picture, as the kernel keeps them, oldest first;
// those kept out of sight with a snapshot too.
QList<QLineF> lineGeometries()
{
    QList<QLineF> lines;
    RkKernelData* kernel = RkKernelData::getInstance();
    const RkKernelObjectDataDescr* descriptor = kernel->getDataDescriptor(kDistanceType);
    if (!descriptor)
        return lines;
    const RkKernelData::ObjectMap objects = kernel->getObjectsOfType(kDistanceType);
    for (auto it = objects.cbegin(); it != objects.cend(); ++it) {
        if (!it.value())
            continue;
        const RkParamKeyframeVector values = it.value()->getDefaultKeyframes();
        const QPointF pos = descriptor->getValue(values, QStringLiteral("pos")).toPointF();
        const QPointF len = descriptor->getValue(values, QStringLiteral("len")).toPointF();
        lines.append(QLineF(pos, pos + len));
    }
    return lines;
}

// The newest line's start and end in pixels of the picture.
QLineF newestLineGeometry()
{
    const QList<QLineF> lines = lineGeometries();
    return lines.isEmpty() ? QLineF() : lines.last();
}

// The camera's pixel transform of a mode: its pixels onto the sensor's.
QTransform pixelTransformOf(int mode)
{
    RkPhotoDevice* camera = devices()->getActiveCamera();
    return camera ? camera->getPixelTransform(mode) : QTransform();
}

// Both ends of every line lie within a pixel of the picture, on each axis, of the sensor points
// they were drawn on; the picture's pixels go onto the sensor by the transform.
::testing::AssertionResult onTheirSensorPoints(const QList<QLineF>& lines, const QList<QLineF>& onSensor,
                                               const QTransform& pictureToSensor)
{
    if (lines.size() != onSensor.size())
        return ::testing::AssertionFailure() << lines.size() << " lines, not " << onSensor.size();
    const QTransform sensorToPicture = pictureToSensor.inverted();
    for (int i = 0; i < lines.size(); ++i) {
        const QLineF expected = sensorToPicture.map(onSensor[i]);
        for (const auto& ends : {qMakePair(lines[i].p1(), expected.p1()), qMakePair(lines[i].p2(), expected.p2())}) {
            const QPointF off = ends.first - ends.second;
            if (std::fabs(off.x()) > kSamePixel || std::fabs(off.y()) > kSamePixel)
                return ::testing::AssertionFailure()
                       << "line " << i << " lies at (" << lines[i].x1() << ", " << lines[i].y1() << ") - ("
                       << lines[i].x2() << ", " << lines[i].y2() << "), not at (" << expected.x1() << ", "
                       << expected.y1() << ") - (" << expected.x2() << ", " << expected.y2() << ")";
        }
    }
    return ::testing::AssertionSuccess();
}

// The note that tells where an annotated image was kept, when it shows.
QMessageBox* copyNote()
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        auto* box = qobject_cast<QMessageBox*>(widget);
        if (box && box->objectName() == QLatin1String("annotatedCopyNote") && box->isVisible())
            return box;
    }
    return nullptr;
}

// The name the first annotated copy of a picture gets: beside it, "_copy_1" after its base name.
QString firstCopyOf(const QString& picture)
{
    const QFileInfo file(picture);
    return file.absolutePath() + QStringLiteral("/") + file.baseName() + QStringLiteral("_copy_1.")
           + file.completeSuffix();
}

// A double-click on the picture's entry in the gallery; true once it is the medium.
::testing::AssertionResult openedFromGallery(const QString& path)
{
    const ::testing::AssertionResult clicked = openInGallery(path);
    if (!clicked)
        return clicked;
    if (!waitFor([&] {
            return RkKernelData::getInstance()->getMediaInfo().getParameter(RkMediaInfo::ParamFilePath).toString()
                   == path;
        }))
        return ::testing::AssertionFailure() << qPrintable(path) << " does not open";
    return ::testing::AssertionSuccess();
}

int drawnObjects()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return RkGsEditor::getInstance()->getAllChildGsObjects().size();
}

class DrawnObjectFlow : public MeasureFlow
{
protected:
    void SetUp() override
    {
        MeasureFlow::SetUp();
        m_liveMode = devices()->getCameraParam(RkPhotoDeviceDriver::Mode).toInt();
        m_captureMode = devices()->getCameraParam(RkPhotoDeviceDriver::CaptureMode).toInt();
    }

    void TearDown() override
    {
        if (QMessageBox* note = copyNote())
            note->close();
        switchOff(QStringLiteral("Annotations"));
        switchOff(QStringLiteral("Report tool"));
        MeasureFlow::TearDown();
        if (cameraState() != 1)
            backToLive();
        if (devices()->getCameraParam(RkPhotoDeviceDriver::CaptureMode).toInt() != m_captureMode)
            devices()->setCameraParam(RkPhotoDeviceDriver::CaptureMode, m_captureMode);
        if (devices()->getCameraParam(RkPhotoDeviceDriver::Mode).toInt() != m_liveMode)
            devices()->setCameraParam(RkPhotoDeviceDriver::Mode, m_liveMode);
    }

    // The Annotations tool on, an arrow dragged over the picture, its drawing ended.
    void drawArrow()
    {
        QToolButton* tool = toolButton(QStringLiteral("Annotations"));
        ASSERT_NE(tool, nullptr);
        ASSERT_TRUE(waitFor([&] { return tool->isEnabled(); })) << "Annotations stays greyed out";
        if (!tool->isChecked())
            click(tool);
        auto* arrow = program().findChild<QToolButton*>(QStringLiteral("theArrowButton"));
        ASSERT_TRUE(arrow && waitFor([&] { return arrow->isVisible(); })) << "no arrow button";
        if (!arrow->isChecked())
            QTest::mouseClick(arrow, Qt::LeftButton);
        const int before = drawnObjects();
        QWidget* viewport = view()->viewport();
        const QPoint from = onView(onPicture(0.4, 0.4));
        const QPoint to = onView(onPicture(0.6, 0.3));
        QTest::mousePress(viewport, Qt::LeftButton, Qt::NoModifier, from);
        QMouseEvent move(QEvent::MouseMove, to, viewport->mapToGlobal(to), Qt::NoButton, Qt::LeftButton,
                         Qt::NoModifier);
        QApplication::sendEvent(viewport, &move);
        QTest::mouseRelease(viewport, Qt::LeftButton, Qt::NoModifier, to);
        QApplication::processEvents();
        QTest::mouseClick(arrow, Qt::LeftButton);
        ASSERT_GT(drawnObjects(), before) << "no arrow drawn";
        ASSERT_NE(RkKernelData::getInstance()->getObject(kArrowType, 1), nullptr);
    }

    // The annotated picture is kept in its first copy, and the note names that copy.
    void expectKeptAndTold(const QString& picture)
    {
        const QString copy = firstCopyOf(picture);
        EXPECT_TRUE(waitFor([&] { return QFileInfo::exists(copy); })) << "no copy " << qPrintable(copy);
        EXPECT_TRUE(waitFor([] { return copyNote() != nullptr; })) << "the user is not told of " << qPrintable(copy);
        if (QMessageBox* note = copyNote()) {
            EXPECT_EQ(note->icon(), QMessageBox::Information) << qPrintable(note->text());
            EXPECT_TRUE(note->text().contains(QFileInfo(copy).fileName())) << qPrintable(note->text());
        }
    }

    int m_liveMode = -1;
    int m_captureMode = -1;
};


TEST_F(DrawnObjectFlow, LinesOnLiveKeepTheirPlaceOnThePictureThroughChangesOfTheLiveResolution)
{
    calibrate();
    // The data window opens once a picture was taken.
    ASSERT_FALSE(snapshotHeldInReview().isEmpty());
    backToLive();
    // The line goes on live frames, not on the capture still shown while live view restarts.
    ASSERT_TRUE(liveViewMoves());
    const QSize startSize = shownSize();
    const Line drawn = measureLine(onPicture(kLineFrom.x(), kLineFrom.y()), onPicture(kLineTo.x(), kLineTo.y()));
    ASSERT_GE(shownMicrons(drawn.label), 0) << "the line shows no length";
    // Where it lies as parts of the picture's width, the measure of both directions of a mode.
    const QLineF start = newestLineGeometry();
    const double startWidth = startSize.width();
    // The data window lists the line too.
    QTableWidget* table = showDataTable();
    ASSERT_TRUE(table && waitFor([&] { return table->isVisible() && table->rowCount() == 1; }));

    QList<QSize> sizes = kLiveSizes;
    sizes << startSize;
    for (const QSize& size : sizes) {
        ASSERT_TRUE(chooseLiveSize(size));
        const double scale = size.width() / startWidth;
        const QLineF expected(start.p1() * scale, start.p2() * scale);
        QLineF now;
        const bool followed = waitFor([&] {
            now = newestLineGeometry();
            return QLineF(now.p1(), expected.p1()).length() <= kPlaceTolerancePx
                   && QLineF(now.p2(), expected.p2()).length() <= kPlaceTolerancePx;
        });
        keepShot(QStringLiteral("drawn-line-live-%1x%2").arg(size.width()).arg(size.height()));
        EXPECT_TRUE(followed) << "at " << size.width() << " x " << size.height() << " the line lies at ("
                              << now.x1() << ", " << now.y1() << ") - (" << now.x2() << ", " << now.y2()
                              << "), not at (" << expected.x1() << ", " << expected.y1() << ") - ("
                              << expected.x2() << ", " << expected.y2() << ")";
        // Its label reads what the line now covers, with the calibration of the frames shown.
        const Line line = newestDistance();
        const QSizeF perPixel = RkShownCalibration::umPerPixel();
        const double um = std::hypot(line.extent.x() * perPixel.width(), line.extent.y() * perPixel.height());
        EXPECT_NEAR(shownMicrons(line.label), um, kReadingTolerance * um + 0.01)
            << "label \"" << qPrintable(line.label) << "\" for " << line.pixels << " px at " << size.width() << " x "
            << size.height();
        const QTableWidgetItem* row = table->item(0, 0);
        ASSERT_NE(row, nullptr);
        EXPECT_NEAR(shownMicrons(row->text()), um, kReadingTolerance * um + 0.01)
            << "the data window lists \"" << qPrintable(row->text()) << "\" for the line at " << size.width() << " x "
            << size.height();
    }
}

// A vertical and a diagonal line drawn on live at a wide mode lie on the same sensor rows and
// columns at a 4:3 mode, back at the wide one, and on a snapshot of a 4:3 Capture mode.
TEST_F(DrawnObjectFlow, LinesOnLiveStayOnTheirStructureAcrossModesOfAnotherShapeAndOntoASnapshot)
{
    calibrate();
    ASSERT_FALSE(snapshotHeldInReview().isEmpty());
    backToLive();
    ASSERT_TRUE(chooseLiveSize(kWideMode));
    const int wide = modeOfSize(kWideMode);
    const int narrow = modeOfSize(kNarrowMode);
    ASSERT_GE(narrow, 0);
    const int before = lineGeometries().size();
    measureLine(onPicture(0.5, 0.125), onPicture(0.5, 0.875));
    measureLine(onPicture(0.2, 0.3), onPicture(0.7, 0.8));
    const QList<QLineF> drawn = lineGeometries().mid(before);
    ASSERT_EQ(drawn.size(), 2) << "the two lines are not drawn";
    QList<QLineF> onSensor;
    for (const QLineF& line : drawn)
        onSensor.append(pixelTransformOf(wide).map(line));

    for (const QSize& size : {kNarrowMode, kWideMode}) {
        ASSERT_TRUE(chooseLiveSize(size));
        const QTransform transform = pixelTransformOf(modeOfSize(size));
        ::testing::AssertionResult placed = ::testing::AssertionFailure();
        waitFor([&] { return bool(placed = onTheirSensorPoints(lineGeometries().mid(before), onSensor, transform)); });
        keepShot(QStringLiteral("structure-live-%1x%2").arg(size.width()).arg(size.height()));
        EXPECT_TRUE(placed) << "live at " << size.width() << " x " << size.height();
    }

    // The lines kept with a snapshot of the 4:3 Capture mode.
    ASSERT_TRUE(chooseResolution("captureComboBox", narrow));
    ASSERT_FALSE(snapshotHeldInReview().isEmpty());
    ASSERT_EQ(shownSize(), kNarrowMode);
    keepShot(QStringLiteral("structure-snapshot"));
    EXPECT_TRUE(onTheirSensorPoints(lineGeometries().mid(before), onSensor, pixelTransformOf(narrow)))
        << "on the snapshot";
    backToLive();
}

TEST_F(DrawnObjectFlow, AnAnnotatedCaptureIsKeptInACopyWhenLiveViewReplacesIt)
{
    const QString still = snapshotHeldInReview();
    ASSERT_FALSE(still.isEmpty());
    ASSERT_NO_FATAL_FAILURE(drawArrow());
    keepShot(QStringLiteral("drawn-arrow-on-capture"));
    backToLive();
    ASSERT_TRUE(liveViewMoves());
    expectKeptAndTold(still);
    keepShot(QStringLiteral("drawn-capture-kept-live"));
    EXPECT_EQ(drawnObjects(), 0) << "the capture's annotations over the live view";
}

TEST_F(DrawnObjectFlow, AnAnnotatedCaptureIsKeptInACopyWhenItsReviewEnds)
{
    // A review long enough to draw on the captured picture; its end brings live view back.
    const QVariant review = RkAppSettings::value(QStringLiteral("ST_RevDuration"));
    RkAppSettings::setValue(QStringLiteral("ST_RevDuration"), kReviewSeconds);
    const QString still = takeSnapshot();
    RkAppSettings::setValue(QStringLiteral("ST_RevDuration"), review.isValid() ? review : QVariant(3));
    ASSERT_FALSE(still.isEmpty());
    ASSERT_EQ(cameraState() & 1, 0) << "no review of the snapshot";
    ASSERT_NO_FATAL_FAILURE(drawArrow());
    ASSERT_EQ(cameraState() & 1, 0) << "the review ended before the arrow was drawn";
    EXPECT_TRUE(waitFor([] { return cameraState() == 1; })) << "the review does not end";
    expectKeptAndTold(still);
    EXPECT_EQ(drawnObjects(), 0) << "the capture's annotations over the live view";
}

TEST_F(DrawnObjectFlow, AnAnnotatedCaptureThatNoCopyCanBeWrittenForOnAFullDiskIsSaidSo)
{
    SmallFileSystem disk(kDiskBytes);
    if (!disk.mounted())
        GTEST_SKIP() << disk.whyNot();
    const QString media = QString::fromStdString(disk.path()) + QStringLiteral("/media");
    ASSERT_TRUE(QDir().mkpath(media));
    const QVariant mediaPath = RkAppSettings::value(QStringLiteral("MediaPath"));
    const QVariant review = RkAppSettings::value(QStringLiteral("ST_RevDuration"));
    RkAppSettings::setValue(QStringLiteral("MediaPath"), media);
    RkAppSettings::setValue(QStringLiteral("ST_RevDuration"), 0);
    const QStringList before = filesIn(media, QStringLiteral("Image_*"));
    click(recButton());
    MvSnapshotMediaSaver* saver = MvSnapshotMediaSaver::getInstance(nullptr, nullptr);
    QString still;
    const bool saved = waitFor([&] {
        const QStringList now = filesIn(media, QStringLiteral("Image_*"));
        still = now.size() > before.size() ? now.last() : QString();
        return !still.isEmpty() && saver->unwrittenJobs() == 0
               && RkKernelData::getInstance()->getMediaInfo().getParameter(RkMediaInfo::ParamFilePath).toString()
                      == still;
    });
    RkAppSettings::setValue(QStringLiteral("MediaPath"), mediaPath);
    RkAppSettings::setValue(QStringLiteral("ST_RevDuration"), review.isValid() ? review : QVariant(3));
    ASSERT_TRUE(saved) << "no snapshot in " << qPrintable(media);
    ASSERT_TRUE(waitFor([] { return (cameraState() & 1) == 0; })) << "no review of the snapshot";

    ASSERT_NO_FATAL_FAILURE(drawArrow());
    ASSERT_TRUE(disk.leaveFree(kFullDiskFreeBytes));
    backToLive();
    ASSERT_TRUE(liveViewMoves());
    const QString copy = firstCopyOf(still);
    EXPECT_TRUE(waitFor([] { return copyNote() != nullptr; })) << "nothing says that no copy was written";
    keepShot(QStringLiteral("drawn-capture-full-disk"));
    if (QMessageBox* note = copyNote()) {
        EXPECT_EQ(note->icon(), QMessageBox::Warning) << qPrintable(note->text());
        EXPECT_TRUE(note->text().contains(QFileInfo(copy).fileName())) << qPrintable(note->text());
        EXPECT_TRUE(note->text().contains(QStringLiteral("could not"))) << qPrintable(note->text());
    }
    EXPECT_FALSE(QFileInfo::exists(copy)) << "a copy on a full disk";
}

TEST_F(DrawnObjectFlow, AnAnnotatedGalleryPictureIsKeptInACopyWhenAnotherPictureReplacesIt)
{
    const QString first = takeSnapshot();
    ASSERT_TRUE(waitFor([] { return cameraState() == 1; }));
    const QString second = takeSnapshot();
    ASSERT_FALSE(first.isEmpty() || second.isEmpty());
    ASSERT_TRUE(waitFor([] { return cameraState() == 1; }));
    ASSERT_TRUE(openedFromGallery(first));
    ASSERT_NO_FATAL_FAILURE(drawArrow());
    ASSERT_TRUE(openedFromGallery(second));
    expectKeptAndTold(first);
    keepShot(QStringLiteral("drawn-gallery-picture-kept"));
}

} // namespace flows

} // namespace flows_drawnobjectflows
