#include "stitchtoolenv.h"

#include "guitestenv.h"
#include "mvbkgrcompositionthread.h"
#include "mvgsliveimage.h"
#include "mvlivecompmessages.h"
#include "mvlivecompplugin.h"
#include "mvtrackingreport.h"
#include "stitchtexture.h"

#include <irkkernelimage.h>
#include <mvdevicesetmanager.h>
#include <rkdevicedirector.h>
#include <rkgseditor.h>
#include <mvtoolbase.h>
#include <rkimage.h>
#include <rkkerneldata.h>
#include <rkkernelimage.h>
#include <rkmediainfo.h>
#include <rkphotodevicedriver.h>
#include <rksignalcenter.h>
#include <mvprogressindicator.h>
#include <mvsnapshotmediasaver.h>

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QDir>
#include <QMessageBox>
#include <QPainter>

#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>
#include <rkpixellocker.h>
#include <QMouseEvent>
#include <QPluginLoader>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

using stitchtest::StitchToolTest;

struct Rgb
{
    int r, g, b;
    bool operator==(const Rgb& o) const { return r == o.r && g == o.g && b == o.b; }
    bool operator!=(const Rgb& o) const { return !(*this == o); }
};

Rgb kernelPixel(int x, int y)
{
    float r = 0, g = 0, b = 0;
    RkKernelData::getInstance()->getImage()->getDataAt(x, y, r, g, b, false, 1);
    return {qRound(r * 255), qRound(g * 255), qRound(b * 255)};
}

QSize kernelSize()
{
    return RkKernelData::getInstance()->getImage()->getSize();
}

// A 2048 x 1536 camera, so f = 4 and the displayed frame is 512 x 384 (the pan below changes it).
class PanoramaTool : public StitchToolTest
{
protected:
    static void SetUpTestSuite()
    {
        useCameraSize(s_camera = QSize(2048, 1536));
        s_scene = stitchtest::makeTexture(3600, 2400, 7).release();
    }
    static void TearDownTestSuite()
    {
        delete s_scene;
        s_scene = nullptr;
    }

    RkImage* frameAt(int x, int y) { return stitchtest::cutWindow(*s_scene, QRect(QPoint(x, y), s_camera)); }

    // Activated, three still frames at the start window, REC pressed: painting.
    void startPainting(const QPoint& start = QPoint(kStartX, kStartY))
    {
        tool->tool()->slotActivate(true);
        ASSERT_TRUE(tool->liveImage());
        for (int i = 0; i < 4; ++i)
            ASSERT_TRUE(pushFrame(frameAt(start.x(), start.y())));
        ASSERT_TRUE(tool->isRecovery());
        tool->slotCameraButtonClicked();
        ASSERT_TRUE(tool->isPainting());
    }

    // Every fully painted tile within `bound` camera pixels of where the central one puts it.
    // Painting from the start, `steps` frames 40 camera pixels right each, then at rest; the last x.
    int paintRightAndRest(int steps)
    {
        startPainting();
        int x = kStartX;
        if (HasFatalFailure())
            return x;
        EXPECT_TRUE(pushFrame(frameAt(x, kStartY)));
        for (int i = 0; i < steps; ++i)
            EXPECT_TRUE(pushFrame(frameAt(x += 40, kStartY)));
        for (int i = 0; i < 4; ++i)
            EXPECT_TRUE(pushFrame(frameAt(x, kStartY)));
        return x;
    }

    void expectTilesInPlace(const RkImage& medium, int f, int bound);
    void stopWithHeldQueue(int count);

    // Stops painting and returns the medium as it stood when its save was asked for.
    std::unique_ptr<RkImage> stopAndCatchSaved(QStringList& names, bool& live)
    {
        std::unique_ptr<RkImage> saved;
        const auto connection = QObject::connect(
            RkSignalCenter::getInstance(), &RkSignalCenter::signalMediaSaveRequest,
            [&](const QString& name, bool&, RkAppStatus&, RkMediaInfo::MediaFormatQuality quality, bool startLive) {
                names << name;
                EXPECT_EQ(quality, RkMediaInfo::QualityDefault);
                live = startLive;
                saved.reset(const_cast<RkImage*>(
                    RkKernelData::getInstance()->getImage()->getImageFragment(QRect(), 1.0, false).image));
            });
        tool->slotCameraButtonClicked();
        EXPECT_TRUE(guitest::waitFor([&] { return !names.isEmpty(); }));
        QObject::disconnect(connection);
        return saved;
    }

    static constexpr int kStartX = 300;
    static constexpr int kStartY = 400;
    static RkImage* s_scene;
    static QSize s_camera;
};

RkImage* PanoramaTool::s_scene = nullptr;
QSize PanoramaTool::s_camera;

TEST_F(PanoramaTool, ActivationStartsACompositionInRecovery)
{
    MvDeviceSetManager* devices = MvDeviceSetManager::getInstance();
    devices->setCameraParam(10, true);
    tool->tool()->slotActivate(true);
    EXPECT_EQ(tool->reductionFactor(), 4);
    EXPECT_NEAR(tool->step().width(), 460.8, 1e-9);
    EXPECT_NEAR(tool->step().height(), 326.4, 1e-9);
    EXPECT_EQ(kernelSize(), QSize(1536, 1152));
    EXPECT_EQ(kernelPixel(700, 500), (Rgb{254, 255, 255}));
    EXPECT_EQ(RkKernelData::getInstance()->getMediaInfo().getParameter(RkMediaInfo::ParamName).toString(),
              QStringLiteral("Panorama"));
    ASSERT_TRUE(tool->liveImage());
    EXPECT_EQ(tool->liveImage()->pos(), QPointF(512, 384));
    EXPECT_EQ(tool->liveImage()->zValue(), -100);
    EXPECT_TRUE(tool->isRecovery());
    EXPECT_EQ(lastHelp(), livecompmessages::recovery());
    EXPECT_EQ(devices->getExclusiveControler(), static_cast<iRkExclusiveDeviceControler*>(tool.get()));
    EXPECT_FALSE(devices->getCameraParam(RkPhotoDeviceDriver::AutoExp).toBool());

    tool->tool()->slotActivate(false);
    EXPECT_TRUE(devices->getCameraParam(RkPhotoDeviceDriver::AutoExp).toBool());
    EXPECT_EQ(tool->liveImage(), nullptr);
    EXPECT_EQ(devices->getExclusiveControler(), nullptr);
    devices->setCameraParam(10, false);
}

TEST_F(PanoramaTool, PaintingInsertsAtRestAndFitsWhilePanning)
{
    startPainting();
    // The next still report inserts at the start position.
    ASSERT_TRUE(pushFrame(frameAt(kStartX, kStartY)));
    EXPECT_FALSE(tool->isInsertPending());
    EXPECT_NE(kernelPixel(700, 500), (Rgb{254, 255, 255}));
    ASSERT_TRUE(tool->compositionThread());

    // Pan right 40 camera pixels (10 displayed) per frame: the live rectangle follows the scripted
    // position, through the fit at half a step.
    int x = kStartX;
    for (int i = 0; i < 40; ++i) {
        x += 40;
        ASSERT_TRUE(pushFrame(frameAt(x, kStartY)));
        ASSERT_TRUE(tool->isPainting()) << "frame " << i;
        EXPECT_NEAR(tool->liveImage()->pos().x(), 512 + (x - kStartX) / 4.0, 2.0) << "frame " << i;
        EXPECT_NEAR(tool->liveImage()->pos().y(), 384, 2.0) << "frame " << i;
    }
    // Beyond half a step the fit placed the frame and inserted it beside the first one.
    EXPECT_NE(kernelPixel(1024 + 100, 500), (Rgb{254, 255, 255}));
}

cv::Mat greyOf(const RkImage& image)
{
    RkPixelLocker lock(const_cast<RkImage*>(&image));
    cv::Mat grey;
    cv::cvtColor(lock.getMat(), grey, image.getChannelNum() == 4 ? cv::COLOR_RGBA2GRAY : cv::COLOR_RGB2GRAY);
    return grey;
}

// The fully painted 256 x 256 tiles of the medium, in rows.
std::vector<cv::Rect> paintedTiles(const RkImage& medium)
{
    const int t = 256;
    RkPixelLocker lock(const_cast<RkImage*>(&medium));
    const cv::Mat colour = lock.getMat();
    std::vector<cv::Rect> tiles;
    cv::Mat unpainted;
    for (int y = 0; y + t <= colour.rows; y += t) {
        for (int x = 0; x + t <= colour.cols; x += t) {
            cv::inRange(colour(cv::Rect(x, y, t, t)), cv::Scalar(254, 255, 255), cv::Scalar(254, 255, 255), unpainted);
            if (cv::countNonZero(unpainted) == 0)
                tiles.emplace_back(x, y, t, t);
        }
    }
    return tiles;
}

// The painted tile nearest to the medium's centre, located in the scene, gives the offset (an
// L-shaped pan leaves the centre itself unpainted); every other painted tile must sit within
// `bound` of where that offset puts it, matching at 0.9 or better.
void PanoramaTool::expectTilesInPlace(const RkImage& medium, int f, int bound)
{
    const cv::Mat m = greyOf(medium), scene = greyOf(*s_scene);
    const std::vector<cv::Rect> tiles = paintedTiles(medium);
    ASSERT_GT(tiles.size(), 10u);
    const cv::Point mid(m.cols / 2, m.rows / 2);
    const auto distance = [&](const cv::Rect& r) { return cv::norm(r.tl() + cv::Point(r.width / 2, r.height / 2) - mid); };
    const cv::Rect centre =
        *std::min_element(tiles.begin(), tiles.end(), [&](const cv::Rect& a, const cv::Rect& b) { return distance(a) < distance(b); });
    cv::Mat result;
    cv::matchTemplate(scene, m(centre), result, cv::TM_CCOEFF_NORMED);
    cv::Point best;
    cv::minMaxLoc(result, nullptr, nullptr, nullptr, &best);
    const cv::Point offset = best - centre.tl();
    const int r = 8 * f;
    for (const cv::Rect& tile : tiles) {
        const cv::Rect search = cv::Rect(tile.x + offset.x - r, tile.y + offset.y - r, tile.width + 2 * r, tile.height + 2 * r) &
                                cv::Rect(0, 0, scene.cols, scene.rows);
        if (search.width < tile.width || search.height < tile.height)
            continue;
        cv::matchTemplate(scene(search), m(tile), result, cv::TM_CCOEFF_NORMED);
        double score = 0;
        cv::Point at;
        cv::minMaxLoc(result, nullptr, &score, nullptr, &at);
        const cv::Point error = at + search.tl() - tile.tl() - offset;
        EXPECT_LE(std::abs(error.x), bound) << "tile " << tile.x << "," << tile.y;
        EXPECT_LE(std::abs(error.y), bound) << "tile " << tile.x << "," << tile.y;
        EXPECT_GE(score, 0.9) << "tile " << tile.x << "," << tile.y;
    }
}

TEST_F(PanoramaTool, StopMakesTheCroppedPanoramaAndAsksToSaveIt)
{
    int x = 0;
    ASSERT_NO_FATAL_FAILURE(x = paintRightAndRest(30));
    QStringList saveRequests;
    bool startLive = false;
    const std::unique_ptr<RkImage> saved = stopAndCatchSaved(saveRequests, startLive);
    EXPECT_EQ(saveRequests, QStringList{QStringLiteral("Panorama_")});
    EXPECT_TRUE(startLive);
    // Cropped to the painted area: at most the frames' span, less than the canvas.
    ASSERT_TRUE(saved);
    EXPECT_LE(saved->getWidth(), 2048 + (x - kStartX) + 8);
    EXPECT_LE(saved->getHeight(), 1536 + 8);
    EXPECT_GE(saved->getWidth(), 2048 + (x - kStartX) - 8);
    expectTilesInPlace(*saved, 4, 8);
    // A fresh composition runs again, in recovery.
    EXPECT_TRUE(tool->liveImage());
    EXPECT_TRUE(tool->isRecovery());
}

// The program's saver writes the file; exiftool (where installed) reads its size and its XMP packet.
TEST_F(PanoramaTool, TheSaverWritesThePanoramaFile)
{
    MvSnapshotMediaSaver* saver = MvSnapshotMediaSaver::getInstance(&undoStack, nullptr);
    RkSignalCenter::getInstance()->emitSignalAppAboutToStart();
    ASSERT_NO_FATAL_FAILURE(paintRightAndRest(12));
    QStringList names;
    bool live = false;
    const std::unique_ptr<RkImage> saved = stopAndCatchSaved(names, live);
    ASSERT_TRUE(saved);
    QString file;
    ASSERT_TRUE(guitest::waitFor([&] {
        const QFileInfoList found = QDir(media.path()).entryInfoList({QStringLiteral("Panorama_*")}, QDir::Files);
        file = found.isEmpty() ? QString() : found.first().filePath();
        return !file.isEmpty() && found.first().size() > 0 && saver->unwrittenJobs() == 0;
    }, 20000));

    const QString exiftool = QStandardPaths::findExecutable(QStringLiteral("exiftool"));
    if (exiftool.isEmpty())
        GTEST_SKIP() << "exiftool is not installed (Debian package libimage-exiftool-perl)";
    QProcess process;
    process.start(exiftool, {QStringLiteral("-json"), QStringLiteral("-G1"), QStringLiteral("-ImageWidth"),
                             QStringLiteral("-ImageHeight"), QStringLiteral("-XMP:all"), file});
    ASSERT_TRUE(process.waitForFinished(60000)) << process.errorString().toStdString();
    ASSERT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    const QJsonArray files = QJsonDocument::fromJson(process.readAllStandardOutput()).array();
    ASSERT_EQ(files.size(), 1);
    const QJsonObject tags = files.first().toObject();
    int width = 0, height = 0, xmp = 0;
    for (auto tag = tags.begin(); tag != tags.end(); ++tag) {
        if (tag.key().endsWith(QLatin1String(":ImageWidth")))
            width = tag.value().toInt();
        else if (tag.key().endsWith(QLatin1String(":ImageHeight")))
            height = tag.value().toInt();
        else if (tag.key().startsWith(QLatin1String("XMP")))
            ++xmp;
    }
    EXPECT_EQ(width, saved->getWidth()) << QJsonDocument(tags).toJson().toStdString();
    EXPECT_EQ(height, saved->getHeight());
    EXPECT_GT(xmp, 0) << QJsonDocument(tags).toJson().toStdString();
}

struct PanCase
{
    const char* name;
    int step;
    // Camera pixels a tile or a paste may lie off: 2 f, twice that with steps between the reduced pixels.
    int bound;
    // Displayed pixels the live rectangle may lie off the scripted position during the pan.
    double liveBound;
};

// A 1280 x 960 camera (f = 2) panned right, down, then left and up beyond the start across a
// 6000 x 4500 scene, with rests of five frames after each leg.
class PanoramaPan : public PanoramaTool, public testing::WithParamInterface<PanCase>
{
protected:
    static void SetUpTestSuite()
    {
        useCameraSize(s_camera = QSize(1280, 960));
        s_scene = stitchtest::makeTexture(6000, 4500, 11).release();
    }
};

TEST_P(PanoramaPan, PlacesEveryFrameWhereThePanPutIt)
{
    const int f = 2;
    QPoint at(3000, 2400);
    startPainting(at);
    // Scripted positions of the frames the composition thread took, in its order.
    QVector<QPoint> inserted;
    const auto push = [&] {
        const int before = tool->compositionThread() ? tool->compositionThread()->queuedFrames() : 0;
        const bool handled = pushFrame(frameAt(at.x(), at.y()));
        if (tool->compositionThread() && tool->compositionThread()->queuedFrames() > before)
            inserted << at;
        return handled;
    };
    ASSERT_TRUE(push());
    const QSize before = kernelSize();
    const QPoint first = at;
    const QPointF start = tool->liveImage()->pos();
    const int step = GetParam().step;
    // Left beyond the start by more than a frame and 30 % grows the composition to the left, up
    // likewise at the top; right and down stay inside it.
    const struct { QPoint direction; int distance; } legs[] = {
        {{1, 0}, 1000}, {{0, 1}, 800}, {{-1, 0}, 2900}, {{0, -1}, 2300}};
    for (const auto& leg : legs) {
        for (int moved = 0; moved < leg.distance; moved += step) {
            at += leg.direction * step;
            ASSERT_TRUE(push());
            ASSERT_TRUE(tool->isPainting()) << "at " << at.x() << "," << at.y();
            // No growth to the right or down on this path: every growth shifted the composition.
            const QPointF expected = start + QPointF(at - first) / f +
                                     QPointF(kernelSize().width() - before.width(), kernelSize().height() - before.height());
            const QPointF live = tool->liveImage()->pos();
            EXPECT_NEAR(live.x(), expected.x(), GetParam().liveBound) << "at " << at.x() << "," << at.y();
            EXPECT_NEAR(live.y(), expected.y(), GetParam().liveBound) << "at " << at.x() << "," << at.y();
        }
        for (int i = 0; i < 5; ++i)
            ASSERT_TRUE(push());
    }
    EXPECT_GT(kernelSize().width(), before.width());
    EXPECT_GT(kernelSize().height(), before.height());

    QStringList names;
    bool live = false;
    const std::unique_ptr<RkImage> saved = stopAndCatchSaved(names, live);
    ASSERT_TRUE(saved);
    // The whole pan: from the left leg's end to the right leg's, from the up leg's end to the down leg's.
    EXPECT_GE(saved->getWidth(), 1280 + 2900 - 2 * step);
    EXPECT_GE(saved->getHeight(), 960 + 2300 - 2 * step);
    expectTilesInPlace(*saved, f, GetParam().bound);
    // Every frame pasted where the pan put it, relative to the first one.
    const QVector<QPoint>& pasted = tool->pastePositions();
    ASSERT_EQ(pasted.size(), inserted.size());
    for (int i = 1; i < pasted.size(); ++i) {
        const QPoint error = (pasted[i] - pasted[0]) - (inserted[i] - inserted[0]);
        EXPECT_LE(std::abs(error.x()), GetParam().bound) << "frame " << i << " at " << inserted[i].x() << "," << inserted[i].y();
        EXPECT_LE(std::abs(error.y()), GetParam().bound) << "frame " << i << " at " << inserted[i].x() << "," << inserted[i].y();
    }
}

INSTANTIATE_TEST_SUITE_P(Stitch, PanoramaPan,
                         testing::Values(PanCase{"StepMultipleOfF", 40, 4, 2}, PanCase{"StepNotMultipleOfF", 39, 8, 4}),
                         [](const testing::TestParamInfo<PanCase>& i) { return std::string(i.param.name); });

// STOP while the composition thread holds `count` queued frames (small ones: only their number
// counts) and one more taken out of the queue, after the one inserted at rest.
void PanoramaTool::stopWithHeldQueue(int count)
{
    startPainting();
    MvBkgrCompositionThread* thread = tool->compositionThread();
    ASSERT_TRUE(thread);
    // The frame at rest passes and the next is held, however late the thread takes them: a hold
    // set only once the queue is empty could catch the frame at rest before it was painted.
    thread->holdItems(1);
    ASSERT_TRUE(pushFrame(frameAt(kStartX, kStartY)));
    for (int i = 0; i <= count; ++i)
        ASSERT_TRUE(thread->queueFrame(stitchtest::cutWindow(*s_scene, QRect(40 * i, 0, 64, 48)),
                                       QPoint(2048 + 40 * i, 1536), -1, stitchgeometry::Growth()));
    ASSERT_TRUE(guitest::waitFor([&] { return thread->queuedCount() == count; }));
    tool->slotCameraButtonClicked();
    ASSERT_TRUE(tool->finishTimer());
}

TEST_F(PanoramaTool, StopWaitsForTheQueuedFramesWithProgressEverySecond)
{
    stopWithHeldQueue(20);
    MvProgressIndicator* progress = MvProgressIndicator::getInstance();
    EXPECT_EQ(tool->finishTimer()->interval(), 1000);
    EXPECT_EQ(progress->getProgressValue(), 0.0);
    // Five frames through at a time: the next tick shows a quarter more of the way to 50.
    for (int quarter = 1; quarter <= 3; ++quarter) {
        tool->compositionThread()->holdItems(5);
        EXPECT_TRUE(guitest::waitFor([&] { return progress->getProgressValue() == 12.5 * quarter; }))
            << quarter << ": " << progress->getProgressValue() << " left " << tool->compositionThread()->queuedCount();
    }
    QStringList names;
    const auto connection = QObject::connect(RkSignalCenter::getInstance(), &RkSignalCenter::signalMediaSaveRequest,
                                             [&](const QString& name) { names << name; });
    tool->compositionThread()->holdItems(-1);
    EXPECT_TRUE(guitest::waitFor([&] { return !names.isEmpty(); }));
    QObject::disconnect(connection);
    EXPECT_EQ(names, QStringList{QStringLiteral("Panorama_")});
    EXPECT_EQ(tool->finishTimer(), nullptr);
}

TEST_F(PanoramaTool, CancelDuringTheWaitDropsTheQueuedFramesAndStartsAfresh)
{
    stopWithHeldQueue(20);
    bool saved = false;
    const auto connection = QObject::connect(RkSignalCenter::getInstance(), &RkSignalCenter::signalMediaSaveRequest,
                                             [&] { saved = true; });
    emit MvProgressIndicator::getInstance()->signalCancelClicked();
    QObject::disconnect(connection);
    EXPECT_FALSE(saved);
    EXPECT_EQ(tool->finishTimer(), nullptr);
    EXPECT_EQ(MvProgressIndicator::getInstance()->getProgressValue(), 100.0);
    // A fresh composition: nothing queued, nothing painted, in recovery.
    ASSERT_TRUE(tool->compositionThread());
    EXPECT_EQ(tool->compositionThread()->queuedFrames(), 0);
    EXPECT_TRUE(tool->liveImage());
    EXPECT_TRUE(tool->isRecovery());
    EXPECT_EQ(kernelSize(), QSize(1536, 1152));
    EXPECT_EQ(kernelPixel(700, 500), (Rgb{254, 255, 255}));
    EXPECT_TRUE(QDir(media.path()).entryList(QDir::Files).isEmpty());
}

TEST_F(PanoramaTool, StillViewAfterMovingInRecoveryIsFittedAndPaintingResumes)
{
    startPainting();
    ASSERT_TRUE(pushFrame(frameAt(kStartX, kStartY)));
    const QPointF placed = tool->liveImage()->pos();
    // 80 camera pixels right (20 displayed) without a rest, then tracking is lost on a plain view.
    ASSERT_TRUE(pushFrame(frameAt(kStartX + 40, kStartY)));
    ASSERT_TRUE(pushFrame(frameAt(kStartX + 80, kStartY)));
    auto* plain = new RkImage(2048, 1536, 3, RkImage::Depth8);
    plain->fillColor(0, 200, 0);
    ASSERT_TRUE(pushFrame(plain));
    ASSERT_TRUE(tool->isRecovery());
    EXPECT_NEAR(tool->liveImage()->pos().x(), placed.x() + 20, 1.0);
    // Texture again, a move, then rest at (60, -12) camera pixels from the start: the fit places
    // the live rectangle there, 15 and -3 displayed pixels from the first frame.
    ASSERT_TRUE(pushFrame(frameAt(kStartX + 80, kStartY)));
    ASSERT_TRUE(pushFrame(frameAt(kStartX + 40, kStartY)));
    for (int i = 0; i < 4; ++i)
        ASSERT_TRUE(pushFrame(frameAt(kStartX + 60, kStartY - 12)));
    EXPECT_TRUE(tool->isPainting());
    EXPECT_EQ(lastHelp(), livecompmessages::painting());
    EXPECT_NEAR(tool->liveImage()->pos().x(), placed.x() + 15, 1.0);
    EXPECT_NEAR(tool->liveImage()->pos().y(), placed.y() - 3, 1.0);
}

TEST_F(PanoramaTool, LowMemoryStopsTheInsertAndLeavesNoMode)
{
    startPainting();
    QString title, text;
    guitest::onNextModal([&](QWidget* w) {
        if (auto* box = qobject_cast<QMessageBox*>(w)) {
            title = box->windowTitle();
            text = box->text();
        }
        w->close();
    });
    // A pool so small that the frames in flight fill it beyond 60 %.
    RkImage::setUseMemPool(true, 20ull * 1024 * 1024);
    const bool pushed = pushFrame(frameAt(kStartX, kStartY));
    RkImage::setUseMemPool(false, 0);
    ASSERT_TRUE(pushed);
    EXPECT_EQ(title, QStringLiteral("Low memory"));
    EXPECT_EQ(text, QStringLiteral("Too much image memory used. Cannot continue safely."));
    EXPECT_FALSE(tool->isPainting());
    EXPECT_FALSE(tool->isRecovery());
    EXPECT_EQ(kernelPixel(700, 500), (Rgb{254, 255, 255}));
}

TEST_F(PanoramaTool, MalformedFramesAreFreedAndTrackingResumes)
{
    tool->tool()->slotActivate(true);
    ASSERT_TRUE(pushFrame(stitchtest::cutWindow(*s_scene, QRect(0, 0, 1024, 1536))));
    auto* grey16 = new RkImage(2048, 1536, 1, RkImage::Depth16);
    grey16->fillColor(100, 100, 100);
    ASSERT_TRUE(pushFrame(grey16));
    // Nothing left once reduced by 4: no report.
    EXPECT_TRUE(pushFrame(stitchtest::cutWindow(*s_scene, QRect(0, 0, 3, 3)), false));
    for (int i = 0; i < 4; ++i)
        ASSERT_TRUE(pushFrame(frameAt(kStartX, kStartY)));
    EXPECT_EQ(tool->trackingState(), 1);
}

TEST_F(PanoramaTool, AnotherMediumEndsTheTool)
{
    tool->tool()->slotActivate(true);
    ASSERT_TRUE(tool->liveImage());
    installMedium(QSize(300, 200), 3, RkImage::Depth8);
    EXPECT_EQ(tool->liveImage(), nullptr);
    EXPECT_FALSE(tool->tool()->isEnabled());
}

TEST_F(PanoramaTool, LostControlEndsTheTool)
{
    tool->tool()->slotActivate(true);
    ASSERT_TRUE(tool->liveImage());
    tool->exclusiveControlLost();
    EXPECT_EQ(tool->liveImage(), nullptr);
    EXPECT_FALSE(tool->tool()->isEnabled());
    tool->exclusiveControlRestored();
    tool->slotCameraStateChanged(1);
    EXPECT_TRUE(tool->tool()->isEnabled());
}

// The program's end releases the devices before the window's tools go (the test's environment
// frees with a poisoned heap, so a look into the released manager fails here).
TEST_F(PanoramaTool, GoesAfterTheDevicesWereReleased)
{
    ASSERT_TRUE(tool->tool()->isEnabled());
    RkSignalCenter::getInstance()->emitSignalAppAboutToClose();
    MvDeviceSetManager::getInstance()->startLiveVideo(false);
    MvDeviceSetManager::release();
    tool.reset();
    RkDeviceDirector::release();
}

// The program ends with the tool active: the scene editor outlives it and must keep no live
// image that still points at the tool.
TEST_F(PanoramaTool, GoingWhileActiveTakesItsLiveImageFromTheEditor)
{
    tool->tool()->slotActivate(true);
    ASSERT_TRUE(tool->liveImage());
    RkSignalCenter::getInstance()->emitSignalAppAboutToClose();
    MvDeviceSetManager::getInstance()->startLiveVideo(false);
    MvDeviceSetManager::release();
    tool.reset();
    RkDeviceDirector::release();
    for (const QGraphicsItem* item : RkGsEditor::getInstance()->childItems())
        EXPECT_NE(item->type(), MvGsLiveImage::kItemType);
}

TEST_F(PanoramaTool, DraggingStopsAtTheCompositionEdgesAndEntersManualMode)
{
    tool->tool()->slotActivate(true);
    ASSERT_TRUE(pushFrame(frameAt(kStartX, kStartY)));
    MvGsLiveImage* live = tool->liveImage();
    ASSERT_TRUE(live);
    const auto mouse = [](QEvent::Type type, const QPoint& screen) {
        return QMouseEvent(type, QPointF(), QPointF(), QPointF(screen), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    };
    QMouseEvent press = mouse(QEvent::MouseButtonPress, QPoint(1000, 1000));
    live->manipMousePressEvent(&press);
    EXPECT_TRUE(live->isPressed());
    EXPECT_TRUE(tool->isDragging());
    EXPECT_EQ(lastHelp(), livecompmessages::manual());
    QMouseEvent left = mouse(QEvent::MouseMove, QPoint(300, 1000));
    live->manipMouseMoveEvent(&left);
    EXPECT_EQ(live->pos().x(), 0);
    QMouseEvent right = mouse(QEvent::MouseMove, QPoint(3000, 1000));
    live->manipMouseMoveEvent(&right);
    EXPECT_EQ(live->pos().x(), 1536 - 512);
    QMouseEvent release = mouse(QEvent::MouseButtonRelease, QPoint(3000, 1000));
    live->manipMouseReleaseEvent(&release);
    EXPECT_FALSE(live->isPressed());
    // No fit was found: back to recovery with its text.
    EXPECT_TRUE(tool->isRecovery());
    EXPECT_EQ(lastHelp(), livecompmessages::recovery());
}

// The live rectangle painted into an image at a view zoom, the item's origin at (0, 0).
QImage paintLive(MvGsLiveImage* live, double zoom)
{
    QImage target(600, 500, QImage::Format_ARGB32);
    target.fill(Qt::black);
    QPainter painter(&target);
    painter.setTransform(QTransform::fromScale(zoom, zoom));
    live->paint(&painter, nullptr, nullptr);
    return target;
}

TEST_F(PanoramaTool, LiveRectangleOutlineDotAndCrosses)
{
    tool->tool()->slotActivate(true);
    auto* uniform = new RkImage(2048, 1536, 3, RkImage::Depth8);
    uniform->fillColor(0, 200, 0);
    ASSERT_TRUE(pushFrame(uniform));
    MvGsLiveImage* live = tool->liveImage();
    // Lost at once on a plain frame: no template, so no crosses.
    EXPECT_TRUE(tool->blueRect().isEmpty());
    QImage shown = paintLive(live, 1.0);
    EXPECT_EQ(shown.pixelColor(0, 100), QColor(Qt::red));
    // Half transparent in recovery.
    EXPECT_EQ(shown.pixelColor(256, 192).green(), 100);

    const QMouseEvent press(QEvent::MouseButtonPress, QPointF(), QPointF(), QPointF(500, 500), Qt::LeftButton,
                            Qt::LeftButton, Qt::NoModifier);
    live->manipMousePressEvent(const_cast<QMouseEvent*>(&press));
    shown = paintLive(live, 1.0);
    EXPECT_NE(shown.pixelColor(0, 100), QColor(Qt::red));
    const QMouseEvent release(QEvent::MouseButtonRelease, QPointF(), QPointF(), QPointF(500, 500), Qt::LeftButton,
                              Qt::NoButton, Qt::NoModifier);
    live->manipMouseReleaseEvent(const_cast<QMouseEvent*>(&release));

    // Painting: the dot keeps 8 screen pixels of radius, 10 from the corner, at any zoom.
    tool->setMode(true);
    shown = paintLive(live, 0.5);
    const QColor dot = shown.pixelColor(10, 10);
    EXPECT_GT(dot.red(), 40);
    EXPECT_LT(dot.green(), 150);
    EXPECT_EQ(shown.pixelColor(10, 20), shown.pixelColor(100, 100));
}

TEST_F(PanoramaTool, ScaledIconsComeFromTheProgramPictures)
{
    EXPECT_EQ(MvGsManipVideoRect::scaledIconPath(QStringLiteral("rec")), QStringLiteral(":/morvaleresources/rec.png"));
    guitest::setSetting(QStringLiteral("ScalingFactor"), 150);
    EXPECT_EQ(MvGsManipVideoRect::scaledIconPath(QStringLiteral("rec")), QStringLiteral(":/morvaleresources/rec-150.png"));
    EXPECT_EQ(MvGsManipVideoRect::scaledIconPath(QStringLiteral("stop")), QStringLiteral(":/morvaleresources/stop-150.png"));
    guitest::setSetting(QStringLiteral("ScalingFactor"), 120);
    EXPECT_EQ(MvGsManipVideoRect::scaledIconPath(QStringLiteral("stop")), QStringLiteral(":/morvaleresources/stop.png"));
}

// Reports as the tracking thread sends them, with a displayed frame and the camera frame.
class PlacementTest : public PanoramaTool
{
protected:
    void SetUp() override
    {
        PanoramaTool::SetUp();
        tool->tool()->slotActivate(true);
        ASSERT_TRUE(tool->isRecovery());
        tool->setStepForTest(QSizeF(576, 408));
        tool->slotCameraButtonClicked();
        ASSERT_TRUE(tool->isPainting());
    }

    void report(int state, const QPointF& previous, const QPointF& current)
    {
        auto* r = new MvTrackingReport;
        r->state = state;
        r->previous = QRectF(previous, QSizeF(100, 100));
        r->current = QRectF(current, QSizeF(100, 100));
        r->reference = r->previous;
        r->frame = stitchtest::cutWindow(*s_scene, QRect(0, 0, 512, 384));
        MvTrackingEvent event(r);
        event.theTransferData = new TransferData(frameAt(kStartX, kStartY));
        QCoreApplication::sendEvent(tool.get(), &event);
    }

    int queued() const { return tool->compositionThread() ? tool->compositionThread()->queuedCount() : -1; }
};

TEST_F(PlacementTest, SmallMovesFollowTheTemplateAndInsertAtRest)
{
    const QPointF start = tool->liveImage()->pos();
    report(2, QPointF(200, 200), QPointF(207, 203));
    EXPECT_EQ(tool->liveImage()->pos(), start - QPointF(7, 3));
    EXPECT_TRUE(tool->isInsertPending());
    report(1, QPointF(207, 203), QPointF(207, 203));
    EXPECT_FALSE(tool->isInsertPending());
    ASSERT_TRUE(tool->compositionThread());
    EXPECT_EQ(tool->compositionThread()->canvasSize(), QSize(6144, 4608));
    EXPECT_NE(kernelPixel(int(start.x()) + 100, int(start.y()) + 100), (Rgb{254, 255, 255}));
}

TEST_F(PlacementTest, LostReportSwitchesToRecovery)
{
    report(4, QPointF(0, 0), QPointF(0, 0));
    EXPECT_TRUE(tool->isRecovery());
    EXPECT_FALSE(tool->isPainting());
    EXPECT_EQ(lastHelp(), livecompmessages::recovery());
}

struct GrowCase
{
    const char* name;
    double x;
    int width;
    double liveX;
};

class PlacementGrowth : public PlacementTest, public testing::WithParamInterface<GrowCase>
{
};

TEST_P(PlacementGrowth, GrowsLeftOnlyBeyondThirtyPercentOut)
{
    tool->liveImage()->setPos(GetParam().x, 384);
    report(1, QPointF(200, 200), QPointF(200, 200));
    EXPECT_EQ(kernelSize().width(), GetParam().width);
    EXPECT_EQ(tool->liveImage()->pos().x(), GetParam().liveX);
}

// The displayed frame is 512 wide here, so the limit is -153.6.
INSTANTIATE_TEST_SUITE_P(Stitch, PlacementGrowth,
                         testing::Values(GrowCase{"InsideTheLimit", -150, 1536, -150},
                                         GrowCase{"BeyondTheLimit", -154, 1536 + 576, -154 + 576}),
                         [](const testing::TestParamInfo<GrowCase>& i) { return std::string(i.param.name); });

TEST_F(PlacementTest, TooBigACompositionWarnsAndStopsGrowing)
{
    // 3000 x 2600 displayed at f = 4 may not grow right by 576 (16 x 2600 x 3576 x 3 > 360000000).
    auto* big = new RKKernelImage(3000, 2600, 3, RkImage::Depth8);
    big->initialize(QColor(254, 255, 255), false);
    RkKernelData::getInstance()->setImage(big);
    big->enableConnections(true, 0);
    tool->liveImage()->setPos(3000 - 300, 400);
    QString title, text;
    guitest::onNextModal([&](QWidget* w) {
        if (auto* box = qobject_cast<QMessageBox*>(w)) {
            title = box->windowTitle();
            text = box->text();
        }
        w->close();
    });
    report(1, QPointF(200, 200), QPointF(200, 200));
    EXPECT_EQ(title, QStringLiteral("Big image"));
    EXPECT_EQ(text, QStringLiteral("Too big image would be created. Cannot extend the background."));
    EXPECT_FALSE(tool->mayGrow());
    EXPECT_EQ(kernelSize(), QSize(3000, 2600));

    // From now on positions are clamped to the composition plus half a frame, which ends painting.
    tool->setMode(true);
    report(2, QPointF(200, 200), QPointF(100, 200));
    EXPECT_EQ(tool->liveImage()->pos().x(), 3000 + 256 - 512);
    EXPECT_TRUE(tool->isRecovery());
}

TEST(StitchPlugin, ModuleAnswersAsThePluginInterface)
{
    QPluginLoader loader(QStringLiteral(STITCHKIT_MODULE));
    EXPECT_EQ(loader.metaData().value(QStringLiteral("IID")).toString(), "MvLiveCompPlugin");
    EXPECT_EQ(loader.metaData().value(QStringLiteral("className")).toString(), "MvLiveCompPlugin");
    QObject* instance = loader.instance();
    ASSERT_NE(instance, nullptr) << loader.errorString().toStdString();
    auto* plugin = qobject_cast<RkPluginInterface*>(instance);
    ASSERT_NE(plugin, nullptr);
    EXPECT_EQ(plugin->keys(), QStringList{QStringLiteral("Live Panorama")});
    EXPECT_EQ(plugin->loadOrder(), 100);
}

TEST_F(PanoramaTool, EnglishRewordsTheMessagesAndAMissingLanguageKeepsThem)
{
    guitest::setSetting(QStringLiteral("GEN_Language"), QStringLiteral("Klingon"));
    MvLiveCompPlugin missing;
    EXPECT_TRUE(missing.create(QStringLiteral("Live Panorama"), &window(), &undoStack));
    EXPECT_NE(missing.manipulator(), nullptr);
    EXPECT_TRUE(missing.currentLanguage().isEmpty());
    EXPECT_EQ(livecompmessages::memory(), QStringLiteral("Too much image memory used. Cannot continue safely."));
    delete missing.manipulator();

    guitest::setSetting(QStringLiteral("GEN_Language"), QStringLiteral("English"));
    {
        MvLiveCompPlugin english;
        EXPECT_TRUE(english.create(QStringLiteral("Live Panorama"), &window(), &undoStack));
        EXPECT_EQ(english.currentLanguage(), QStringLiteral("English"));
        EXPECT_EQ(livecompmessages::memoryTitle(), QStringLiteral("Warning low memory!"));
        EXPECT_EQ(livecompmessages::recovery(),
                  QStringLiteral("Recovery mode.\nMove the stage to fit the live view to underlying composition. "
                                 "Alternatively press \"REC\" to start painting from the current position."));
        EXPECT_EQ(livecompmessages::manual(), QStringLiteral("Drag the live view rectangle and drop to the area where it "
                                                             "matches the existing composition to resume painting mode."));
        delete english.manipulator();
    }
    // The translation leaves with the plug-in.
    EXPECT_EQ(livecompmessages::memoryTitle(), QStringLiteral("Low memory"));
}

TEST(StitchPlugin, KeysAndCaseSensitiveCreate)
{
    MvLiveCompPlugin plugin;
    EXPECT_EQ(plugin.keys(), QStringList{QStringLiteral("Live Panorama")});
    EXPECT_EQ(plugin.loadOrder(), 100);
    EXPECT_FALSE(plugin.create(QStringLiteral("live panorama"), nullptr, nullptr));
    EXPECT_EQ(plugin.manipulator(), nullptr);
}

} // namespace
