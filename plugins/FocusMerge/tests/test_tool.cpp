/*
 * Drives the stacking tool as a user with a simulated camera would: activate it, press the camera
 * button, push frames, press again. A pushed frame is analysed at a reduced size, and one whose
 * contrast has changed is taken for composition by a full-size and a preview thread, which are one
 * and the same at factor 1. Stopping works off the pending frames, crops the result, asks for it
 * to be saved and restarts the tool on a placeholder. A second click within a second is ignored,
 * so the tests wait before they press stop.
 */
#include "zstacktoolenv.h"

#include "focuschart.h"
#include "guitestenv.h"
#include "mvedfcreatorthread.h"
#include "mvguizstacking.h"
#include "mvzstackingprocthread.h"
#include "testmainwindow.h"

#include <irkkernelimage.h>
#include <mvdevicesetmanager.h>
#include <mvprogressindicator.h>
#include <mvsnapshotmediasaver.h>
#include <mvtoolbase.h>
#include <rkappsettings.h>
#include <rkgseditor.h>
#include <rkimage.h>
#include <rkimagetools.h>
#include <rkkerneldata.h>
#include <rkmediainfo.h>
#include <rkproconqueue.h>
#include <rksignalcenter.h>

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QGraphicsRectItem>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QGraphicsSimpleTextItem>
#include <QMessageBox>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

using zstacktest::ZStackToolTest;

constexpr int kAutoExposure = 10;

QToolButton* cameraButton()
{
    return workspacetest::mainWindow().getCameraCtrlButton();
}

bool sameIcon(const QIcon& a, const QIcon& b)
{
    // QIcon has no equality operator, so both icons are rendered at one size and their pixels
    // compared.
    return a.pixmap(16, 16).toImage() == b.pixmap(16, 16).toImage();
}

struct Rgb
{
    int r, g, b;
    bool operator==(const Rgb& o) const { return r == o.r && g == o.g && b == o.b; }
};

// GoogleTest finds this operator through the type's namespace and prints readable colours when a
// comparison fails.
std::ostream& operator<<(std::ostream& out, const Rgb& c)
{
    return out << '(' << c.r << ", " << c.g << ", " << c.b << ')';
}

Rgb pixelOf(const RkImage& image, int x, int y)
{
    float r = 0, g = 0, b = 0;
    image.getDataAt(x, y, r, g, b, 1);
    // Channels come back as fractions of 1 and are rounded, not cut off: 242 / 255 stored as a
    // float may return as 241.99 and must still give 242.
    return {qRound(r * 255), qRound(g * 255), qRound(b * 255)};
}

// The 2048 x 1536 camera: factor 3.
class ZStackTool : public ZStackToolTest
{
protected:
    // The large chart is made once for the whole suite and shared by its tests, which only read
    // it. The released pointer is deleted in TearDownTestSuite.
    static void SetUpTestSuite() { s_chart = focustest::makeChart(2048, 1536).release(); }
    static void TearDownTestSuite()
    {
        delete s_chart;
        s_chart = nullptr;
    }
    // The zones lie at depths 0, 1 and 2, so z selects the zone in focus. Different values of z
    // give the contrast change that makes the tool take a frame.
    RkImage* frame(double z = 0) { return focustest::focusFrame(*s_chart, {0, 1, 2}, z); }

    // REC pressed and the first frame taken.
    void startRecording()
    {
        activate();
        clickCameraButton();
        ASSERT_TRUE(tool->isRecording());
        ASSERT_TRUE(pushFrame(frame()));
        ASSERT_TRUE(tool->previewThread());
    }

    static RkImage* s_chart;
};

RkImage* ZStackTool::s_chart = nullptr;

TEST_F(ZStackTool, ActivationShowsReducedPlaceholderWithWhiteBuddy)
{
    MvDeviceSetManager* devices = MvDeviceSetManager::getInstance();
    // Switched on first, so that the test can see activation turn it off and deactivation bring it
    // back.
    devices->setCameraParam(kAutoExposure, true);
    activate();
    EXPECT_EQ(tool->factor(), 3.0);
    const auto medium = kernelMedium();
    ASSERT_TRUE(medium);
    iRKKernelImage* image = RkKernelData::getInstance()->getImage();
    EXPECT_TRUE(image->isBuddyImage());
    // 2048 / 3 is 682.67 and appears as 683, while 1536 / 3 is exactly 512.
    EXPECT_EQ(RkKernelData::getInstance()->getMediaInfo().getParameter(RkMediaInfo::ParamSize).toSize(), QSize(683, 512));
    EXPECT_EQ(pixelOf(*medium, medium->getWidth() - 1, 10), (Rgb{242, 255, 255}));
    EXPECT_FALSE(devices->getCameraParam(kAutoExposure).toBool());
    EXPECT_TRUE(sameIcon(cameraButton()->icon(), tool->recIcon()));

    // A live frame is analysed at the reduced size.
    ASSERT_TRUE(pushFrame(frame()));
    EXPECT_EQ(RkKernelData::getInstance()->getImage()->getSize().height(), 512);

    tool->tool()->slotActivate(false);
    EXPECT_FALSE(tool->isActive());
    EXPECT_FALSE(image->isBuddyImage());
    EXPECT_TRUE(devices->getCameraParam(kAutoExposure).toBool());
    // The device manager is a shared instance, so the parameter is set back for the tests that
    // follow.
    devices->setCameraParam(kAutoExposure, false);
}

TEST_F(ZStackTool, CannotSwitchOnBeforeTheProgramStarted)
{
    // This replaces the fixture's tool, which was told that the program is starting. The new one
    // gets only the camera state, so its action is enabled but activation must still be refused.
    tool.reset(new MvGsManipZVideoRect(&workspacetest::mainWindow(), &undoStack));
    tool->slotCameraStateChanged(1);
    ASSERT_TRUE(tool->tool()->isEnabled());
    tool->tool()->slotActivate(true);
    EXPECT_FALSE(tool->isActive());
    EXPECT_FALSE(tool->tool()->isActive());
}

TEST_F(ZStackTool, SecondClickWithinASecondIsIgnoredAndPanelIsDisabled)
{
    startRecording();
    EXPECT_FALSE(tool->panel()->isEnabled());
    EXPECT_TRUE(sameIcon(cameraButton()->icon(), tool->stopIcon()));
    clickCameraButton();
    EXPECT_TRUE(tool->isRecording());
    // A taken frame moves from pending to composed while the thread works. Only the sum is
    // independent of how far the thread has got.
    EXPECT_EQ(tool->fullThread()->framesComposed() + tool->fullThread()->pendingCount(), 1);
    // The same picture again: no contrast change, nothing taken.
    ASSERT_TRUE(pushFrame(frame()));
    ASSERT_TRUE(pushFrame(frame()));
    EXPECT_EQ(tool->fullThread()->framesComposed() + tool->fullThread()->pendingCount(), 1);
    // A new focus plane is taken.
    ASSERT_TRUE(pushFrame(frame(2)));
    // The plane is pushed twice but adds one to the count, because the second copy brings no new
    // contrast change.
    ASSERT_TRUE(pushFrame(frame(2)));
    EXPECT_EQ(tool->fullThread()->framesComposed() + tool->fullThread()->pendingCount(), 2);
}

TEST_F(ZStackTool, StopMakesCroppedMediumAndAsksToSaveIt)
{
    startRecording();
    // With nothing pending, the stop has no backlog to compose.
    ASSERT_TRUE(guitest::waitFor([this] { return tool->fullThread()->pendingCount() == 0; }));
    // Without this wait the stop click would fall within a second of the start click and be
    // ignored.
    waitPastClickGuard();
    stopAndWaitForRestart();
    EXPECT_EQ(saveRequests, QStringList{QStringLiteral("ZStack_")});
    EXPECT_EQ(saveStartsLive, QList<bool>{true});
    // The tool restarted at once on a new placeholder.
    EXPECT_TRUE(tool->isActive());
    EXPECT_EQ(mediumName(), QStringLiteral("Z-Stacking"));
}

TEST_F(ZStackTool, StopCropsTheResultAtLeftAndTop)
{
    startRecording();
    ASSERT_TRUE(guitest::waitFor([this] { return tool->fullThread()->pendingCount() == 0; }));
    waitPastClickGuard();
    QSize saved;
    QString name;
    // The size and name must be read inside the signal, because the tool restarts right after it
    // and a placeholder replaces the result. The connection is removed again because the lambda
    // refers to local variables.
    const auto connection = QObject::connect(
        RkSignalCenter::getInstance(), &RkSignalCenter::signalMediaSaveRequest,
        [&](const QString&, bool&, RkAppStatus&, RkMediaInfo::MediaFormatQuality, bool) {
            saved = RkKernelData::getInstance()->getImage()->getSize();
            name = mediumName();
        });
    stopAndWaitForRestart();
    QObject::disconnect(connection);
    EXPECT_EQ(name, QStringLiteral("ZStack"));
    EXPECT_EQ(saved, QSize(2043, 1531));
    // Five pixels go at the left and top only: 2048 - 5 = 2043 and 1536 - 5 = 1531, so the right
    // and bottom edges stay where they were.
    EXPECT_EQ(MvGsManipZVideoRect::cropRect(QSize(2048, 1536)), QRect(5, 5, 2043, 1531));
}

TEST_F(ZStackTool, StopWithoutTakenFrameRestartsWithoutMedium)
{
    activate();
    clickCameraButton();
    ASSERT_TRUE(tool->isRecording());
    // No frame is pushed before the stop, so there is no stack to offer, yet the tool must still
    // return to its placeholder with the panel usable.
    waitPastClickGuard();
    stopAndWaitForRestart();
    EXPECT_TRUE(saveRequests.isEmpty());
    EXPECT_TRUE(tool->isActive());
    EXPECT_EQ(mediumName(), QStringLiteral("Z-Stacking"));
    EXPECT_TRUE(tool->panel()->isEnabled());
}

TEST_F(ZStackTool, LowMemoryWarnsAndLosesTheFrame)
{
    activate();
    clickCameraButton();
    QString title, text;
    // Registered before the push, since the message box opens while the push is being waited for
    // and has to be accepted from within its own modal loop.
    guitest::onNextModal([&](QWidget* w) {
        auto* box = qobject_cast<QMessageBox*>(w);
        ASSERT_TRUE(box);
        title = box->windowTitle();
        text = box->text();
        box->accept();
    });
    RkImage::setUseMemPool(true, 8 * 1024 * 1024);
    const bool handled = pushFrame(frame());
    // The pool is switched off before the first ASSERT can leave the test, so the small limit
    // cannot reach later tests.
    RkImage::setUseMemPool(false, 0);
    ASSERT_TRUE(handled);
    EXPECT_EQ(title, QStringLiteral("Low memory"));
    EXPECT_EQ(text, QStringLiteral("Too much image memory used. Cannot use more layers."));
    // The frame is neither composed nor pending, but recording goes on after the warning.
    EXPECT_EQ(tool->fullThread()->framesComposed() + tool->fullThread()->pendingCount(), 0);
    EXPECT_TRUE(tool->isRecording());
}

TEST_F(ZStackTool, OverlayCountsPreviewResults)
{
    startRecording();
    ASSERT_TRUE(pushFrame(frame(2)));
    ASSERT_TRUE(pushFrame(frame(2)));
    // The first frame came from startRecording and the second from the new focus plane. The text
    // is set once the preview results arrive, hence the wait.
    ASSERT_TRUE(guitest::waitFor([this] { return tool->overlayText() && tool->overlayText()->text() == QLatin1String("2"); }));
    EXPECT_FALSE(tool->overlayBar()->isVisible());
    const QRectF bounds = RkGsEditor::getInstance()->boundingRect();
    // The box sits at half the scene's width and 20 units above its bottom edge.
    EXPECT_DOUBLE_EQ(tool->overlayBox()->pos().x(), bounds.width() * 0.5);
    EXPECT_DOUBLE_EQ(tool->overlayBox()->pos().y(), bounds.height() - 20);
    EXPECT_DOUBLE_EQ(tool->overlayBox()->opacity(), 0.6);
    tool->tool()->slotActivate(false);
    EXPECT_FALSE(tool->overlayBox());
    EXPECT_FALSE(tool->overlayText());
}

TEST_F(ZStackTool, AnotherImageEndsTheActivationButLiveStreamDoesNot)
{
    activate();
    RkMediaInfo live;
    live.setParameter(RkMediaInfo::ParamMediaType, 51);
    bool cleaned = false;
    // The flag is passed by reference, so a tool that reacted to the live stream could set it. It
    // must stay false.
    emit RkSignalCenter::getInstance()->signalNewMediaReady(live, cleaned);
    EXPECT_TRUE(tool->isActive());
    EXPECT_FALSE(cleaned);
    // An ordinary picture ends the activation and also disables the action, so the tool cannot
    // simply be switched on again.
    installMedium(QSize(320, 240), 3, RkImage::Depth8);
    EXPECT_FALSE(tool->isActive());
    EXPECT_FALSE(tool->tool()->isActive());
    EXPECT_FALSE(tool->tool()->isEnabled());
}

TEST_F(ZStackTool, MalformedFramesAreFreedAndAnalysisGoesOn)
{
    startRecording();
    ASSERT_TRUE(pushFrame(new RkImage(1024, 1536, 3, RkImage::Depth8)));
    ASSERT_TRUE(pushFrame(new RkImage(2048, 1536, 1, RkImage::Depth16)));
    // Nothing is left of 2 x 2 at factor 3, so this push expects the handled count to stay put.
    // The two odd frames before it are counted as handled.
    EXPECT_TRUE(pushFrame(new RkImage(2, 2, 3, RkImage::Depth8), false));
    ASSERT_TRUE(pushFrame(frame(1)));
    EXPECT_TRUE(tool->isRecording());
}

// Precise composition at full resolution is slow enough that frames are still pending at STOP.
TEST_F(ZStackTool, StopWithPendingFramesShowsProgressAndCancelRestarts)
{
    activate();
    // The mode has to be chosen before recording starts, because the panel is disabled from then
    // on. The cast is needed to change a button that the panel exposes as const.
    const_cast<QRadioButton*>(tool->panel()->ui().theRBPrecise)->setChecked(true);
    clickCameraButton();
    ASSERT_TRUE(pushFrame(frame()));
    waitPastClickGuard();
    // Each value differs from the one before it, so every step brings a contrast change and the
    // backlog grows faster than precise composition clears it.
    for (double z : {2.0, 0.0, 2.0})
        for (int i = 0; i < 2; ++i)
            ASSERT_TRUE(pushFrame(frame(z)));
    // Without a backlog, the stop could finish before the progress display and the cancel are
    // tested.
    ASSERT_GT(tool->fullThread()->pendingCount(), 0);
    clickCameraButton();
    ASSERT_TRUE(tool->finalizeTimer());
    EXPECT_FALSE(cameraButton()->isEnabled());
    MvProgressIndicator* progress = MvProgressIndicator::getInstance();
    ASSERT_TRUE(guitest::waitFor([&] { return progress->isRunning() && progress->getProgressValue() >= 10; }));
    EXPECT_LT(progress->getProgressValue(), 80);
    emit progress->signalCancelClicked();
    // No wait stands between the signal and these checks, so the cancel must have taken full
    // effect by the time emit returns.
    EXPECT_TRUE(tool->isActive());
    EXPECT_FALSE(tool->finalizeTimer());
    EXPECT_TRUE(cameraButton()->isEnabled());
    EXPECT_TRUE(saveRequests.isEmpty());
    EXPECT_EQ(mediumName(), QStringLiteral("Z-Stacking"));
}

// The 640 x 480 camera: factor 1, one thread composes the full frames.
class ZStackSmallCamera : public ZStackToolTest
{
protected:
    QString camera() const override { return QStringLiteral("SimCam_3"); }
};

TEST_F(ZStackSmallCamera, FactorOneMakesASingleThread)
{
    activate();
    EXPECT_EQ(tool->factor(), 1.0);
    clickCameraButton();
    const auto chart = focustest::makeChart(640, 480);
    ASSERT_TRUE(pushFrame(new RkImage(*chart)));
    ASSERT_TRUE(tool->previewThread());
    // At factor 1 the preview would have the size of the full frames, so both accessors return the
    // same thread.
    EXPECT_EQ(tool->fullThread(), tool->previewThread());
    EXPECT_EQ(tool->previewThread()->windowSize(), 5);
}

} // namespace

namespace {

// With the program's saver and auto-save on, the stack lands as a "ZStack_" file of the medium's
// size, and another program reads its size and XMP packet.
TEST_F(ZStackTool, SaverWritesTheStackFile)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    guitest::setSetting(QStringLiteral("ST_AutoSave"), 1);
    guitest::setSetting(QStringLiteral("MediaPath"), dir.path());
    // Both settings are stored before the saver is fetched and before the start signal is sent.
    MvSnapshotMediaSaver* saver = MvSnapshotMediaSaver::getInstance(&undoStack, nullptr);
    RkSignalCenter::getInstance()->emitSignalAppAboutToStart();
    startRecording();
    ASSERT_TRUE(guitest::waitFor([this] { return tool->fullThread()->pendingCount() == 0; }));
    waitPastClickGuard();
    stopAndWaitForRestart();
    QStringList files;
    ASSERT_TRUE(guitest::waitFor([&] {
        files.clear();
        QDirIterator it(dir.path(), {QStringLiteral("ZStack_*")}, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext())
            files << it.next();
        // A file may show up in the folder before it is completely written, so the saver must also
        // have no job left. The list is rebuilt on each poll.
        return !files.isEmpty() && saver->unwrittenJobs() == 0;
    }, 30000));
    const QString path = files.first();
    EXPECT_GT(QFileInfo(path).size(), 0);

    const QString exiftool = QStandardPaths::findExecutable(QStringLiteral("exiftool"));
    // The checks on the written file have already run, so a machine without the program skips only
    // the look at its metadata.
    if (exiftool.isEmpty())
        GTEST_SKIP() << "exiftool is not installed (Debian package libimage-exiftool-perl)";
    QProcess process;
    process.start(exiftool, {QStringLiteral("-json"), QStringLiteral("-ImageWidth"), QStringLiteral("-ImageHeight"),
                             QStringLiteral("-XMP:all"), path});
    ASSERT_TRUE(process.waitForFinished(60000));
    const QJsonArray found = QJsonDocument::fromJson(process.readAllStandardOutput()).array();
    // With -json the program prints an array holding one object per file.
    ASSERT_EQ(found.size(), 1);
    const QJsonObject tags = found.first().toObject();
    EXPECT_EQ(tags.value(QStringLiteral("ImageWidth")).toInt(), 2043);
    EXPECT_EQ(tags.value(QStringLiteral("ImageHeight")).toInt(), 1531);
    // The object holds SourceFile, ImageWidth and ImageHeight in any case, so a fourth entry is
    // the first sign of an XMP tag.
    EXPECT_GT(tags.size(), 3) << "no XMP tags: " << QJsonDocument(tags).toJson().toStdString();
}

} // namespace
