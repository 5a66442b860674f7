// The camera handler: modes and states, snapshots into the saver, recording and series, through
// the simulated camera, the real status bar, saver and tool bar.
#include "workspacetestenv.h"

#include "handlertestsupport.h"
#include "irkexclusivedevicecontroler.h"
#include "irkkernelimage.h"
#include "irksimphotocontrol.h"
#include "kestrixmainwindowresources.h"
#include "mvcamerahandler.h"
#include "mvdevicesetmanager.h"
#include "mvguicustomstatbox.h"
#include "mvguiheaderwindow.h"
#include "mvrkgsview.h"
#include "rkappsettings.h"
#include "mvguistatusbar.h"
#include "mvprogressindicator.h"
#include "mvsnapshotmediasaver.h"
#include "mvtoolbase.h"
#include "prefstorageindividualoptions.h"
#include "rkdevicedirector.h"
#include "rkgseditor.h"
#include "rkgsobject.h"
#include "rkkernelobjectdata.h"
#include "rkphotodevice.h"
#include "rkphotodevicedriver.h"
#include "rkkerneldata.h"
#include "rkimagetools.h"
#include "rkmediainfo.h"
#include "rkshowncalibration.h"
#include "rksignalcenter.h"
#include "scenetesttypes.h"
#include "timelapsemode.h"
#include "videomode.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QDomDocument>
#include <QImage>
#include <QLabel>
#include <QMessageBox>
#include <QStackedWidget>
#include <QToolButton>
#include <QLineEdit>
#include <QLoggingCategory>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace workspacetest {
namespace {

// Captures, saves and series under a busy machine: waits end as soon as the condition holds.
bool eventually(const std::function<bool()>& condition)
{
    // The limit of 60000 ms is reached by a failing test alone. Where a test needs a plain pause
    // in which events still run, it calls waitFor itself with a condition that stays false.
    return guitest::waitFor(condition, 60000);
}

// The devices are made once per program, from this script: SimCam_1 and a grey camera.
const bool theCameraScript = qputenv("KESTRIX_SIMCAM_SCRIPT", KESTRIX_HANDLER_SIMCAM_SCRIPT);

// Holds a handler wired to a host window, a view and a header of its own, while device manager,
// saver, kernel and settings are singletons shared by the whole program. Call counts and saved
// files are therefore compared with a value taken before the step under test, and the settings a
// test depends on are written at its start.
class HandlerTest : public WorkspaceTest
{
protected:
    void SetUp() override
    {
        // The static's initialiser runs once per program, so the resources are registered by the
        // first test and not again by the later ones.
        static const bool theResources = [] {
            initKestrixMainWindowResources();
            return true;
        }();
        Q_UNUSED(theResources);
        WorkspaceTest::SetUp();
        ASSERT_TRUE(m_dir.isValid());
        media = m_dir.path() + QStringLiteral("/m");
        QDir().mkpath(media);
        // Automatic names, the temporary folder and no review time are the starting point; tests
        // that need the file dialog, refused saves or a review overwrite these values.
        guitest::setSetting(QStringLiteral("ST_AutoSave"), 1);
        guitest::setSetting(QStringLiteral("MediaPath"), media);
        guitest::setSetting(QStringLiteral("ST_RevDuration"), 0);
        // The camera has to be active before the device set is made, because the set is created
        // for the active camera.
        activateSimCam();
        devices = MvDeviceSetManager::getInstance();
        ASSERT_TRUE(devices->createDeviceSet(QStringLiteral("Bench"), devices->getActiveCamera()).isOk());
        ASSERT_TRUE(devices->activateDeviceSet(QStringLiteral("Bench")).isOk());
        // The calibration is stored under the objective's name and the same name is then chosen,
        // so captures carry lens "1,25x" and a pixel size derived from 0.5.
        devices->setMeasurementCalibration(QStringLiteral("1,25x"), 0.5);
        devices->setCurrentObjective(QStringLiteral("1,25x"));
        statusBar();
        // The saver gets the undo stack here; the later getInstance calls pass null pointers and
        // just fetch it.
        MvSnapshotMediaSaver::getInstance(&undoStack, nullptr);
        RkSignalCenter::getInstance()->emitSignalAppAboutToStart();
        host.reset(new HostWindow);
        // The order follows the constructor arguments: the view needs the host, the header needs
        // the view, and the handler needs all three. TearDown takes them apart the other way
        // round.
        gsView = new MvRkGsView(scene, host.get());
        header.reset(new MvGuiHeaderWindow(gsView, &undoStack, nullptr));
        handler.reset(new MvCameraHandler(gsView, host.get(), header.get(), &statusBar(), &undoStack));
    }
    void TearDown() override
    {
        // The handler goes first, while the header, host and view it was given still exist.
        handler.reset();
        MvProgressIndicator::getInstance()->breakProgress(false);
        // Override cursors form a stack, and a test may end in the middle of a capture, so they
        // are popped until none is left. A remaining one would make the next test believe that a
        // capture is running.
        while (QApplication::overrideCursor())
            QApplication::restoreOverrideCursor();
        // The saver outlives the test and may still be writing into the temporary folder, which is
        // removed with the fixture. Its jobs have to be done before that.
        eventually([] { return MvSnapshotMediaSaver::getInstance(nullptr, nullptr)->unwrittenJobs() == 0; });
        header.reset();
        host.reset();
        WorkspaceTest::TearDown();
    }
    // A red line on the current medium, not saved.
    scenetest::TestManipulator* annotate()
    {
        // The manipulator is the registered one, shared between tests, so it is given this test's
        // undo stack before it creates anything.
        scenetest::TestManipulator* tool = scenetest::registeredManipulator();
        tool->setStack(&undoStack);
        tool->createObject(QStringLiteral("line"), QPointF(10, 10), Qt::red);
        // Marking the state as unsaved comes after the object was made; the export tests need a
        // medium with unsaved changes.
        RkKernelData::getInstance()->setSavedState(false);
        return tool;
    }
    // Another image file is about to become the medium.
    void announceOtherImage()
    {
        // No file is written at this path: the handler just gets the signal that precedes a new
        // medium, with media type 0 and a file path.
        RkMediaInfo next;
        next.setParameter(RkMediaInfo::ParamMediaType, 0);
        next.setParameter(RkMediaInfo::ParamFilePath, media + QStringLiteral("/other.png"));
        bool cleaned = false;
        RkSignalCenter::getInstance()->emitSignalNewMediaReady(next, cleaned);
    }
    void activateBench()
    {
        // Flag 0x80 makes the handler take the device set and start live view. The camera reaches
        // state 1, live, later, so the helper waits for it before the test goes on.
        handler->slotDeviceSetModified(0x80);
        ASSERT_TRUE(eventually([] { return cameraState() == 1; }));
    }
    // Recording mode with automatic names in <tmp>/v.
    void enterRecordingMode()
    {
        // The folder is made here so that the tests of missing folders are the ones in which the
        // handler has to make it.
        QDir().mkpath(m_dir.path() + QStringLiteral("/v"));
        guitest::setSetting(QStringLiteral("MediaPath"), m_dir.path() + QStringLiteral("/v"));
        guitest::setSetting(QStringLiteral("ST_VideoFormat"), QStringLiteral("mp4"));
        activateBench();
        // The modes are 0 for still, 1 for time lapse and 2 for video. Format and folder are
        // written before the mode is entered.
        handler->setCurrentMode(2, true);
    }
    static bool logged(const QString& message)
    {
        // The message must match as a whole. Tests create their StatusCapture before the step
        // whose messages they look up here.
        for (const RkAppStatus& status : StatusCapture::captured())
            if (status.getMessage() == message)
                return true;
        return false;
    }
    // Time-lapse mode with a series of `count` shots every `interval` ms after 10 ms, each shot
    // taking `shotMs`, and review settings (false, 2) for the series to force and give back.
    void prepareSeries(int count, int interval, int shotMs)
    {
        // These two values differ from the ones a running series forces, true and 0, so a test can
        // see from the settings whether the series is running or has ended.
        guitest::setSetting(QStringLiteral("ST_ShowImage"), false);
        guitest::setSetting(QStringLiteral("ST_RevDuration"), 2);
        activateBench();
        sim()->setSnapshotOutcome(QStringLiteral("image"), shotMs);
        TimeLapseMode::writeParameter(QStringLiteral("ImageCount"), count);
        // The duration is derived to fit exactly `count` intervals: 3 shots every 100 ms give 300.
        TimeLapseMode::writeParameter(QStringLiteral("Duration"), count * interval);
        TimeLapseMode::writeParameter(QStringLiteral("Interval"), interval);
        TimeLapseMode::writeParameter(QStringLiteral("Delay"), 10);
        handler->setCurrentMode(1, true);
        // The parameters are written before the panel is activated; after this call the tests find
        // the new count and interval in the panel.
        handler->timeLapseMode()->slotToolActivated();
    }
    // Rec runs the prepared series to its end: the shots it took, -1 when it does not end.
    int runSeries()
    {
        // The camera's counter keeps running over several series, so the result is a difference.
        const int calls = sim()->callCount(QStringLiteral("snapshotPicture"));
        handler->slotLiveButtonClicked();
        // The series ends when it gives back the review settings it forced.
        const bool ended = eventually([&] { return handler->isTimeLapseRunning(); })
            && eventually([] { return !guitest::setting(QStringLiteral("ST_ShowImage")).toBool(); });
        // The last shots may still be in the saver's queue when the series itself has ended.
        eventually([] { return MvSnapshotMediaSaver::getInstance(nullptr, nullptr)->unwrittenJobs() == 0; });
        return ended ? sim()->callCount(QStringLiteral("snapshotPicture")) - calls : -1;
    }
    // Live view again after a shot that left it stopped.
    static bool startLive()
    {
        // The start is asked for again at each poll that finds the camera stopped; in other states
        // the loop just waits for the camera to get to live by itself.
        return eventually([] {
            if (cameraState() == 0)
                MvDeviceSetManager::getInstance()->startLiveVideo(true);
            return cameraState() == 1;
        });
    }
    QWidget* page() const { return header->stateStack()->currentWidget(); }
    QStringList filesIn(const QString& folder) const { return QDir(folder).entryList(QDir::Files, QDir::Name); }
    // The handler holds the camera for its mode (flag false), as after every capture.
    bool holdsControl() const { return devices->getExclusiveControler() == handler.get() && !handler->theFullControl; }
    // Full control is what the handler holds during a capture or a recording. When either ends it
    // must fall back to holdsControl, and many tests check exactly that as their last step.
    bool holdsFullControl() const { return devices->getExclusiveControler() == handler.get() && handler->theFullControl; }

    QTemporaryDir m_dir;
    QString media;
    MvDeviceSetManager* devices = nullptr;
    std::unique_ptr<HostWindow> host;
    MvRkGsView* gsView = nullptr;
    std::unique_ptr<MvGuiHeaderWindow> header;
    std::unique_ptr<MvCameraHandler> handler;
    // It installs itself as the dialog seam when the fixture is constructed, so already the boxes
    // of SetUp would be answered and recorded instead of blocking the test.
    RecordingPrompts prompts;
    // An alias, so clearing it empties the recorder's own list. It has to be declared after
    // `prompts`, because members are initialised in the order of their declaration.
    QStringList& boxes = prompts.boxes;
};

TEST_F(HandlerTest, ActivatedDeviceSetStartsLiveViewInStillMode)
{
    // The handler exists but no device set was activated yet, which is why the button is off.
    EXPECT_FALSE(header->recStopLiveButton()->isEnabled());
    activateBench();
    EXPECT_TRUE(header->recStopLiveButton()->isEnabled());
    EXPECT_EQ(handler->currentMode(), 0);
    EXPECT_TRUE(handler->stillTool()->isEnabled());
    EXPECT_EQ(handler->timeLapseMode()->tool()->getGuiWidget(), handler->timeLapseMode());
    EXPECT_EQ(handler->videoMode()->tool()->getGuiWidget(), handler->videoMode());
    EXPECT_EQ(handler->videoMode()->resolutionText(), QLatin1String("640 x 480"));
    EXPECT_EQ(page(), header->liveWidget());
    // The button shows what a press would do: "rec" while live view runs, "stop" during a capture
    // or recording, and "live" while the camera stands still.
    EXPECT_EQ(buttonIconName(*header), QLatin1String("rec"));
    EXPECT_TRUE(holdsControl());
}

TEST_F(HandlerTest, StatesSetPagesAndTools)
{
    activateBench();
    // The slot is called directly, so the handler sees a state that the simulated camera itself is
    // not in. This makes the states testable in any order without waiting.
    handler->slotCameraStateChanged(0);
    EXPECT_EQ(page(), header->offLineWidget());
    EXPECT_EQ(header->offLineLabel()->text(), QLatin1String("Offline"));
    EXPECT_FALSE(handler->stillTool()->isEnabled());
    EXPECT_EQ(buttonIconName(*header), QLatin1String("live"));
    for (const int paused : {5, 6}) {
        // Going through state 1 brings the live page back, so each paused state has to switch the
        // page itself and cannot pass on the result of the one before.
        handler->slotCameraStateChanged(1);
        handler->slotCameraStateChanged(paused);
        EXPECT_EQ(page(), header->offLineWidget()) << paused;
        EXPECT_EQ(header->offLineLabel()->text(), QLatin1String("Paused"));
    }
    handler->slotCameraStateChanged(1);
    // The button is disabled by hand first; otherwise it would still be enabled from state 1 and
    // the check below would prove nothing about state 8.
    header->recStopLiveButton()->setEnabled(false);
    handler->slotCameraStateChanged(8);
    EXPECT_EQ(page(), header->liveWidget());
    EXPECT_TRUE(header->recStopLiveButton()->isEnabled());

    // Flags other than 0x80 and 0x100 change nothing.
    handler->slotDeviceSetModified(0x04 | 0x08 | 0x10);
    EXPECT_EQ(page(), header->liveWidget());
    EXPECT_TRUE(header->recStopLiveButton()->isEnabled());

    // Flag 0x100 is the opposite of 0x80: scale bar, button and all three tools go off and the
    // offline page is shown, although the camera state did not change.
    handler->slotDeviceSetModified(0x100);
    EXPECT_FALSE(statusBar().scaleBar()->isVisible());
    EXPECT_FALSE(statusBar().scaleValue()->isVisible());
    EXPECT_FALSE(header->recStopLiveButton()->isEnabled());
    EXPECT_FALSE(handler->stillTool()->isEnabled());
    EXPECT_FALSE(handler->timeLapseMode()->tool()->isEnabled());
    EXPECT_FALSE(handler->videoMode()->tool()->isEnabled());
    EXPECT_EQ(page(), header->offLineWidget());
}

TEST_F(HandlerTest, NotificationDelayFollowsReviewTime)
{
    activateBench();
    ASSERT_TRUE(devices->setCameraParam(RkPhotoDeviceDriver::Exp, 100).isOk());
    // An aborted capture shows no box and saves no file, so the loop can press the button again as
    // soon as live view is back.
    sim()->setSnapshotOutcome(QStringLiteral("abort"), 0);
    const struct
    {
        bool show;
        int review;
        // The review time counts only while images are shown: 3 seconds raise the delay from 1100
        // to 4400, but with ST_ShowImage off the same 3 seconds leave it at 1100.
        int delay;
    } cases[] = {{true, 3, 4400}, {true, 0, 1100}, {false, 3, 1100}};
    for (const auto& c : cases) {
        guitest::setSetting(QStringLiteral("ST_ShowImage"), c.show);
        guitest::setSetting(QStringLiteral("ST_RevDuration"), c.review);
        ASSERT_TRUE(eventually([] { return cameraState() == 1; }));
        handler->slotLiveButtonClicked();
        // The delay is read directly after the press. Once a capture is done the value is 3000, as
        // the snapshot tests expect.
        EXPECT_EQ(MvDeviceSetManager::theNotifDelay, c.delay) << c.review;
        // The cursor is taken back at the end of the capture, so its absence is the sign that the
        // next case may start.
        ASSERT_TRUE(eventually([] { return !QApplication::overrideCursor(); }));
    }
}

TEST_F(HandlerTest, BaseNameOutsideTheAllowedCharactersNamesTheMediumImage)
{
    // With a review time of 1 the captured image stays the medium long enough for its name to be
    // read below.
    guitest::setSetting(QStringLiteral("ST_RevDuration"), 1);
    // The slash and dots would lead out of the media folder if the key were used as it is; the
    // name falls back to "Image" and the file to "Image_...".
    guitest::setSetting(QStringLiteral("ST_ActiveImageKey"), QStringLiteral("../x"));
    activateBench();
    sim()->setSnapshotOutcome(QStringLiteral("image"), 0);
    StatusCapture log;
    handler->slotLiveButtonClicked();
    ASSERT_TRUE(eventually([&] { return filesIn(media).size() == 1; }));
    EXPECT_TRUE(filesIn(media).first().startsWith(QLatin1String("Image_")));
    const RkMediaInfo info = RkKernelData::getInstance()->getMediaInfo();
    EXPECT_TRUE(info.getParameter(RkMediaInfo::ParamName).toString().startsWith(QLatin1String("Image")));
    bool warned = false;
    // One single message has to match in text, category, code and source. The |= keeps an earlier
    // hit when later messages differ.
    for (const RkAppStatus& status : StatusCapture::captured())
        warned |= status.getMessage() == QLatin1String("Invalid base name in ST_ActiveImageKey: ../x")
                  && status.getCategory() == RkAppStatus::Warning && status.getCode() == 0
                  && status.getSource() == QLatin1String("MvCameraHandler::slotTransferComplete");
    EXPECT_TRUE(warned);
    EXPECT_TRUE(eventually([] { return cameraState() == 1; }));
}

TEST_F(HandlerTest, OpeningAFileWhileLiveEndsLiveViewAndShowsTheFile)
{
    activateBench();
    // One frame is delivered by hand, so that the medium really is a live frame before the file is
    // opened over it.
    sim()->stepFrames(1);
    ASSERT_TRUE(eventually([] { return RkShownCalibration::showsLiveFrames(); }));

    const QString path = m_dir.path() + QStringLiteral("/slide.png");
    QImage picture(64, 48, QImage::Format_RGB888);
    picture.fill(Qt::darkGreen);
    ASSERT_TRUE(picture.save(path));
    RkImageTools::getInstance();
    bool handled = false;
    RkAppStatus status;
    // The request runs through its receivers before emit returns, and they answer through the last
    // two arguments. `handled` can therefore be checked at once, while the camera's stop has to be
    // waited for.
    emit RkSignalCenter::getInstance()->signalMediaLoadRequest(path, true, handled, status);
    EXPECT_TRUE(handled);
    EXPECT_TRUE(eventually([] { return cameraState() == 0; }));
    EXPECT_EQ(RkKernelData::getInstance()->getMediaInfo().getParameter(RkMediaInfo::ParamFilePath).toString(), path);
    EXPECT_FALSE(RkShownCalibration::showsLiveFrames());
    // The size of the file and not the camera's 640 x 480: the opened picture has replaced the
    // last live frame.
    EXPECT_EQ(RkKernelData::getInstance()->getCurrentImageSize(), QSize(64, 48));
}

TEST_F(HandlerTest, SnapshotBecomesTheSavedMedium)
{
    guitest::setSetting(QStringLiteral("ST_RevDuration"), 1);
    activateBench();
    ASSERT_TRUE(devices->setCameraParam(RkPhotoDeviceDriver::Exp, 100).isOk());
    sim()->setSnapshotOutcome(QStringLiteral("image"), 0);
    // The line edit exists only for an editable combo box, so it is checked before it is used.
    ASSERT_NE(statusBar().userTextBox()->lineEdit(), nullptr);
    statusBar().userTextBox()->lineEdit()->setText(QStringLiteral("sample 7"));
    handler->slotLiveButtonClicked();
    // These five checks look at the state between press and transfer: the press returns at once,
    // and the capture is still running with the handler in full control.
    EXPECT_EQ(header->recLabel()->text(), QLatin1String("Single shot"));
    EXPECT_EQ(buttonIconName(*header), QLatin1String("stop"));
    EXPECT_TRUE(RkKernelData::getInstance()->isSavedState());
    EXPECT_TRUE(MvProgressIndicator::getInstance()->isRunning());
    EXPECT_TRUE(holdsFullControl());
    // The saver writes beside the target first; the picture is there once it has its own name.
    ASSERT_TRUE(eventually(
        [&] { return filesIn(media).size() == 1 && filesIn(media).first().endsWith(QLatin1String(".jpg")); }));
    EXPECT_TRUE(filesIn(media).first().startsWith(QLatin1String("Image_")));
    const RkMediaInfo info = RkKernelData::getInstance()->getMediaInfo();
    // The capture is four times the live image of 640 x 480 in each direction, which is also why
    // 0.5 µm per live pixel becomes 0.125 below.
    EXPECT_EQ(info.getParameter(RkMediaInfo::ParamSize).toSize(), QSize(2560, 1920));
    EXPECT_EQ(info.getParameter(RkMediaInfo::ParamMediaType).toInt(), 0);
    EXPECT_TRUE(info.getParameter(RkMediaInfo::ParamName).toString().startsWith(QLatin1String("Image")));
    EXPECT_EQ(info.getParameter(RkMediaInfo::ParamLens).toString(), QLatin1String("1,25x"));
    // 0.5 µm per pixel of the live image, whose pixel covers four of the full-frame capture's.
    EXPECT_EQ(info.getParameter(RkMediaInfo::ParamUmPerPix).toSizeF(), QSizeF(0.125, 0.125));
    EXPECT_EQ(info.getParameter(RkMediaInfo::ParamDescription).toString(), QLatin1String("sample 7"));
    EXPECT_DOUBLE_EQ(info.getParameter(RkMediaInfo::ParamServiceAppLogData).toDouble(), 4.0);
    EXPECT_DOUBLE_EQ(info.getParameter(RkMediaInfo::ParamExposureTime).toDouble(), 100.0);
    // Three channels of 8 bits each.
    EXPECT_EQ(info.getParameter(RkMediaInfo::ParamBitsPerSample).toInt(), 24);
    // After the transfer the delay is back at 3000, whatever the exposure and review time had made
    // of it.
    EXPECT_EQ(MvDeviceSetManager::theNotifDelay, 3000);
    EXPECT_FALSE(QApplication::overrideCursor());
    EXPECT_TRUE(holdsControl());
    EXPECT_TRUE(host->getLiveFpsLabel()->text().isEmpty());
    // Live view returns only after the review time of one second, so it is the last thing waited
    // for.
    EXPECT_TRUE(eventually([] { return cameraState() == 1; }));
}

TEST_F(HandlerTest, FailedCapturesShowOneBox)
{
    activateBench();
    const struct
    {
        const char* outcome;
        // Null stands for no box at all: an abort is not reported to the user, while the three
        // real failures each have their own text.
        const char* box;
    } cases[] = {
        {"abort", nullptr},
        {"fail", "Take picture failed|Take picture failed. Try it again!"},
        {"none", "Take picture failed|Take picture failed. Cannot read image."},
        {"garbage", "Decode failed|Image format unsupported. Cannot decode image."},
    };
    for (const auto& c : cases) {
        boxes.clear();
        // A failed capture can leave the camera stopped, and the button would then start live view
        // instead of taking a picture.
        ASSERT_TRUE(startLive());
        sim()->setSnapshotOutcome(QLatin1String(c.outcome), 0);
        handler->slotLiveButtonClicked();
        ASSERT_TRUE(eventually([] { return !QApplication::overrideCursor(); })) << c.outcome;
        // The whole list is compared, so a second box for the same failure would be noticed as
        // well.
        EXPECT_EQ(boxes, c.box ? QStringList{QLatin1String(c.box)} : QStringList()) << c.outcome;
        EXPECT_FALSE(MvProgressIndicator::getInstance()->isRunning());
        guitest::cancelModalActions();
    }

    boxes.clear();
    ASSERT_TRUE(startLive());
    // Here the call itself is refused, not the picture that follows. No transfer will come, so
    // box, log entry and cursor are right as soon as the press returns, without a wait.
    sim()->failNext(QStringLiteral("snapshotPicture"));
    StatusCapture log;
    handler->slotLiveButtonClicked();
    EXPECT_EQ(boxes, QStringList{QStringLiteral("Take picture failed|Take picture failed. Cannot read image.")});
    // The box has the same text as for the outcome "none"; the log entry is what tells the two
    // cases apart.
    EXPECT_TRUE(logged(QStringLiteral("snapshot failed, kernelfunction snapshotPicture() returning false")));
    EXPECT_FALSE(QApplication::overrideCursor());
}

TEST_F(HandlerTest, SaveErrorOfASingleShotWarns)
{
    activateBench();
    // The capture succeeds and only the saving is refused, because this setting asks for a name
    // that the test does not provide.
    guitest::setSetting(QStringLiteral("ST_AutoSave"), 3);
    sim()->setSnapshotOutcome(QStringLiteral("image"), 0);
    handler->slotLiveButtonClicked();
    ASSERT_TRUE(eventually([] { return !QApplication::overrideCursor(); }));
    EXPECT_EQ(boxes, QStringList{QStringLiteral("Take picture failed|Take picture failed. Cannot write image.")});
    EXPECT_EQ(MvDeviceSetManager::theNotifDelay, 3000);
    // The error path must end the capture like a good one, with the delay reset and full control
    // given back.
    EXPECT_TRUE(holdsControl());
}

TEST_F(HandlerTest, RecordingNamesTheFileAndStops)
{
    const QString videos = m_dir.path() + QStringLiteral("/v");
    QDir().mkpath(videos);
    guitest::setSetting(QStringLiteral("MediaPath"), videos);
    guitest::setSetting(QStringLiteral("ST_VideoFormat"), QStringLiteral("mp4"));
    guitest::setSetting(QStringLiteral("ST_ShowImage"), false);
    activateBench();
    handler->setCurrentMode(2, true);
    // Recordings are limited to 25 frames per second: a live rate of 60 is written as 25, while
    // the 8.5 set further down is taken as it is.
    devices->theLiveFps = 60;
    StatusCapture log;
    handler->slotLiveButtonClicked();
    EXPECT_FALSE(logged(QStringLiteral("Video recording successful"))) << "nothing is recorded yet";
    // The panel's clock runs from 0.
    EXPECT_TRUE(eventually([&] { return handler->videoMode()->timeText() != QLatin1String("00:00:00:000"); }));
    EXPECT_TRUE(sim()->lastRenderPath().startsWith(videos + QStringLiteral("/Video_")));
    EXPECT_TRUE(sim()->lastRenderPath().endsWith(QLatin1String(".mp4")));
    EXPECT_DOUBLE_EQ(sim()->lastRenderRate(), 25.0);
    EXPECT_EQ(sim()->lastRenderCodec(), 0u);
    EXPECT_EQ(header->recLabel()->text(), QLatin1String("Video"));
    EXPECT_EQ(buttonIconName(*header), QLatin1String("stop"));
    EXPECT_FALSE(handler->stillTool()->isEnabled());
    EXPECT_FALSE(handler->timeLapseMode()->tool()->isEnabled());
    // State 3 is the camera recording; the tests use it as the proof that a recording really
    // began.
    EXPECT_EQ(cameraState(), 3);

    // The second press stops. The success message is written during the press, but live view comes
    // back later and needs the wait.
    handler->slotLiveButtonClicked();
    EXPECT_TRUE(logged(QStringLiteral("Video recording successful")));
    EXPECT_TRUE(handler->timeLapseMode()->tool()->isEnabled());
    EXPECT_TRUE(holdsControl());
    EXPECT_TRUE(eventually([] { return cameraState() == 1; }));
    // The stop shows the live icon, then live view runs again and its state shows the rec icon.
    EXPECT_EQ(buttonIconName(*header), QLatin1String("rec"));

    devices->theLiveFps = 8.5;
    handler->slotLiveButtonClicked();
    EXPECT_DOUBLE_EQ(sim()->lastRenderRate(), 8.5);
    // The second recording is stopped too, so that the handler is not destroyed while the camera
    // is still recording.
    handler->slotLiveButtonClicked();
}

// The camera ends a recording whose file it cannot write (and tells the user why): the handler
// stops it as the button would, and the next recording can start.
TEST_F(HandlerTest, RecordingEndedByTheCameraIsStoppedAsByTheButton)
{
    // With images shown, the stop would go on to load the video; switched off, live view comes
    // back, which the test waits for.
    guitest::setSetting(QStringLiteral("ST_ShowImage"), false);
    enterRecordingMode();
    StatusCapture log;
    handler->slotLiveButtonClicked();
    ASSERT_EQ(cameraState(), 3);
    ASSERT_FALSE(handler->recordingPath().isEmpty());

    // The state changes in the camera without a press, as when it gives up the file. The handler
    // learns of it through its state slot and clears the recording's path.
    sim()->setState(RkPhotoDeviceDriver::StateLive);
    EXPECT_TRUE(eventually([&] { return handler->recordingPath().isEmpty(); }));
    EXPECT_TRUE(eventually([] { return cameraState() == 1; }));
    // The message belongs to a stop whose file was finished, so it must not appear here.
    EXPECT_FALSE(logged(QStringLiteral("Video recording successful")));
    EXPECT_TRUE(handler->timeLapseMode()->tool()->isEnabled());
    EXPECT_TRUE(holdsControl());
    EXPECT_EQ(buttonIconName(*header), QLatin1String("rec"));
    const QString stoppedAt = handler->videoMode()->timeText();
    // A pause of 100 ms is enough to change a text with milliseconds if the clock were still
    // running.
    QTest::qWait(100);
    EXPECT_EQ(handler->videoMode()->timeText(), stoppedAt) << "the recording's clock runs on";

    // A path, clock or control left over from the ended recording would keep this second one from
    // starting.
    handler->slotLiveButtonClicked();
    EXPECT_EQ(cameraState(), 3);
    handler->slotLiveButtonClicked();
    EXPECT_TRUE(eventually([] { return cameraState() == 1; }));
}

// The camera tells the user why the file could not be finished; the stop goes on as by the button.
TEST_F(HandlerTest, RecordingWhoseFileCannotBeFinishedIsNotCalledSuccessful)
{
    guitest::setSetting(QStringLiteral("ST_ShowImage"), false);
    enterRecordingMode();
    StatusCapture log;
    handler->slotLiveButtonClicked();
    ASSERT_EQ(cameraState(), 3);

    // The failure is set after the recording has begun, so the start is normal and just the
    // closing of the file goes wrong.
    sim()->failNext(QStringLiteral("closeRecording"));
    handler->slotLiveButtonClicked();
    EXPECT_FALSE(logged(QStringLiteral("Video recording successful")));
    // The path is cleared even though the file failed; otherwise the handler would still count as
    // recording and the next press would be a stop.
    EXPECT_TRUE(handler->recordingPath().isEmpty());
    EXPECT_TRUE(handler->timeLapseMode()->tool()->isEnabled());
    EXPECT_TRUE(holdsControl());
    EXPECT_TRUE(eventually([] { return cameraState() == 1; }));
}

TEST_F(HandlerTest, RecordingIntoAMissingFolderMakesIt)
{
    // Two levels are missing, "missing" and "videos", so making just the last folder would not be
    // enough.
    const QString videos = m_dir.path() + QStringLiteral("/missing/videos");
    guitest::setSetting(QStringLiteral("MediaPath"), videos);
    guitest::setSetting(QStringLiteral("ST_VideoFormat"), QStringLiteral("mp4"));
    activateBench();
    handler->setCurrentMode(2, true);
    handler->slotLiveButtonClicked();
    // The folder has to be there when the press returns, since the camera opens its file in it
    // right away.
    EXPECT_TRUE(QFileInfo(videos).isDir());
    EXPECT_TRUE(sim()->lastRenderPath().startsWith(videos + QStringLiteral("/Video_")));
    handler->slotLiveButtonClicked();
}

TEST_F(HandlerTest, RecordingIntoAFolderThatCannotBeMadeNamesItAndTheReason)
{
    // A plain file where a folder of the path should be.
    QFile blocker(m_dir.path() + QStringLiteral("/file"));
    // Opening for writing creates the empty file. No folder can be made below a plain file, so the
    // path fails for any user, also one with full rights.
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const QString videos = blocker.fileName() + QStringLiteral("/videos");
    guitest::setSetting(QStringLiteral("MediaPath"), videos);
    guitest::setSetting(QStringLiteral("ST_VideoFormat"), QStringLiteral("mp4"));
    activateBench();
    handler->setCurrentMode(2, true);
    StatusCapture log;
    handler->slotLiveButtonClicked();
    ASSERT_EQ(boxes.size(), 1);
    // Just the start of the text is compared, up to the colon, because the reason behind it comes
    // from the system and may differ between machines.
    EXPECT_TRUE(boxes.front().startsWith(QStringLiteral("Cannot record|Cannot create the folder ")
                                         + QDir::toNativeSeparators(videos) + QStringLiteral(": ")))
        << boxes.front().toStdString();
    ASSERT_FALSE(StatusCapture::captured().isEmpty());
    // section with start 1 takes all after the first bar, so "Cannot record|Cannot create ..."
    // gives the box text without its title. The last log entry must say the same.
    EXPECT_EQ(StatusCapture::captured().back().getMessage(), boxes.front().section(QLatin1Char('|'), 1));
    EXPECT_TRUE(holdsControl());
    // No recording began, so no path may remain and the full control taken for it is given back.
    EXPECT_TRUE(handler->recordingPath().isEmpty());
}

TEST_F(HandlerTest, SeriesSavesEachShotIntoItsFolder)
{
    guitest::setSetting(QStringLiteral("ST_ShowImage"), false);
    guitest::setSetting(QStringLiteral("ST_RevDuration"), 2);
    activateBench();
    ASSERT_TRUE(devices->setCameraParam(RkPhotoDeviceDriver::Exp, 10).isOk());
    sim()->setSnapshotOutcome(QStringLiteral("image"), 0);
    // Three shots at 300 ms fill the duration of 900; these numbers have to fit each other when
    // one is changed.
    TimeLapseMode::writeParameter(QStringLiteral("ImageCount"), 3);
    TimeLapseMode::writeParameter(QStringLiteral("Duration"), 900);
    TimeLapseMode::writeParameter(QStringLiteral("Interval"), 300);
    TimeLapseMode::writeParameter(QStringLiteral("Delay"), 50);
    handler->setCurrentMode(1, true);
    handler->timeLapseMode()->slotToolActivated();
    // Checks that the panel took over the written count, as the rest of the test relies on it.
    ASSERT_EQ(handler->timeLapseMode()->getImageCount(), 3);
    // The first shot is refused: the next tick tries again, so the series still makes three.
    sim()->failNext(QStringLiteral("snapshotPicture"));
    handler->slotLiveButtonClicked();
    EXPECT_EQ(header->recLabel()->text(), QLatin1String("TimeLapse"));
    ASSERT_TRUE(eventually([&] { return handler->isTimeLapseRunning(); }));
    // During a series each image is shown and the review time is 0. The user's own values, false
    // and 2, must be back at the end.
    EXPECT_TRUE(guitest::setting(QStringLiteral("ST_ShowImage")).toBool());
    EXPECT_EQ(guitest::setting(QStringLiteral("ST_RevDuration")).toInt(), 0);
    ASSERT_TRUE(eventually([&] { return !handler->isTimeLapseRunning(); }));
    // The end of the series does not mean that its files are written, so the saver's queue is
    // waited for before the folder is read.
    ASSERT_TRUE(eventually([] { return MvSnapshotMediaSaver::getInstance(nullptr, nullptr)->unwrittenJobs() == 0; }));
    // Without NoDotAndDotDot the list would also hold "." and "..".
    const QStringList folders = QDir(media).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    ASSERT_EQ(folders.size(), 1);
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d{8}_\\d{9}$")).match(folders.first()).hasMatch())
        << folders.first().toStdString();
    const QStringList files = filesIn(media + QLatin1Char('/') + folders.first());
    ASSERT_EQ(files.size(), 3);
    // The names begin with the number of the shot: 0_, 1_ and 2_. The list is sorted by name,
    // which equals the order of shots up to ten files; with more, "10_" would come before "2_".
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(files.at(i).startsWith(QString::number(i) + QLatin1Char('_'))) << files.at(i).toStdString();
    ASSERT_TRUE(eventually([] { return cameraState() == 1; }));
    EXPECT_FALSE(guitest::setting(QStringLiteral("ST_ShowImage")).toBool());
    EXPECT_EQ(guitest::setting(QStringLiteral("ST_RevDuration")).toInt(), 2);
}

// A series whose saves are refused tells the user once, without waiting for an answer, and stops.
TEST_F(HandlerTest, SeriesWhoseShotsCannotBeSavedStopsWithOneMessage)
{
    // Ten shots are planned so that a series which did not stop would show itself by further
    // calls.
    prepareSeries(10, 100, 0);
    // A naming setting without a name: every save request of the series is refused.
    guitest::setSetting(QStringLiteral("ST_AutoSave"), 3);
    StatusCapture log;
    const int calls = sim()->callCount(QStringLiteral("snapshotPicture"));
    handler->slotLiveButtonClicked();
    // The wait for the end below looks at a review time of 2, which also holds before the series
    // starts; a first shot has to be seen before that.
    ASSERT_TRUE(eventually([&] { return sim()->callCount(QStringLiteral("snapshotPicture")) > calls; }));
    // Ended: the review time it held at 0 is given back and live view runs.
    ASSERT_TRUE(eventually([] { return guitest::setting(QStringLiteral("ST_RevDuration")).toInt() == 2 && cameraState() == 1; }));
    // The dialog seam recorded nothing, so the message did not go through a box that waits for an
    // answer. It is looked for among the open windows instead.
    EXPECT_EQ(boxes, QStringList());
    QStringList shown;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        auto* box = qobject_cast<QMessageBox*>(widget);
        if (box && box->isVisible()) {
            shown << box->windowTitle() + QLatin1Char('|') + box->text();
            // The box is closed here because nobody else would answer it, and it would stay open
            // for the following tests.
            box->close();
        }
    }
    EXPECT_EQ(shown, QStringList{QStringLiteral("Take picture failed|Take picture failed. Cannot write image.\n"
                                                "Image format not supported\nThe time-lapse series has been stopped.")});
    // One of the ten planned shots was taken: the first refused save ends the series.
    EXPECT_EQ(sim()->callCount(QStringLiteral("snapshotPicture")) - calls, 1);
    int refusals = 0;
    for (const RkAppStatus& status : StatusCapture::captured())
        refusals += status.getMessage() == QLatin1String("Image format not supported") ? 1 : 0;
    EXPECT_EQ(refusals, 1);
}

TEST_F(HandlerTest, SeriesNeedsAutoSaveAndIsCancelledDuringItsDelay)
{
    activateBench();
    handler->setCurrentMode(1, true);
    // Without automatic saving a series would have no names for its files, so the press ends in
    // the box and nothing is started.
    guitest::setSetting(QStringLiteral("ST_AutoSave"), 0);
    handler->slotLiveButtonClicked();
    EXPECT_EQ(boxes, QStringList{QStringLiteral(
                         "Starting Timelapse failed|Starting Timelapse not possible because AutoSave is not activated!")});

    guitest::setSetting(QStringLiteral("ST_AutoSave"), 1);
    guitest::setSetting(QStringLiteral("ST_ShowImage"), false);
    // Five seconds give the second press plenty of time to fall into the delay, before any shot.
    TimeLapseMode::writeParameter(QStringLiteral("Delay"), 5000);
    handler->timeLapseMode()->slotToolActivated();
    const int shots = sim()->callCount(QStringLiteral("snapshotPicture"));
    handler->slotLiveButtonClicked();
    // The tool is disabled already during the delay, so the user cannot change the mode while the
    // series waits to begin.
    EXPECT_FALSE(handler->stillTool()->isEnabled());
    handler->slotLiveButtonClicked();
    // A condition that stays false makes this a plain pause of 50 ms in which events are handled.
    guitest::waitFor([] { return false; }, 50);
    EXPECT_EQ(sim()->callCount(QStringLiteral("snapshotPicture")), shots);
    EXPECT_FALSE(guitest::setting(QStringLiteral("ST_ShowImage")).toBool());
    // The 0 comes from SetUp and is the user's value here, so the ST_ShowImage check before it is
    // the one that shows the settings were given back.
    EXPECT_EQ(guitest::setting(QStringLiteral("ST_RevDuration")).toInt(), 0);
    EXPECT_TRUE(handler->stillTool()->isEnabled());
    EXPECT_TRUE(holdsControl());
}

TEST_F(HandlerTest, NoVideoWritersDisableTheVideoTool)
{
    activateBench();
    // Nobody in this test answers the request for video extensions, so the handler finds no writer
    // once the plugins count as loaded.
    RkSignalCenter::getInstance()->emitSignalPluginsLoaded();
    EXPECT_FALSE(handler->videoMode()->isEnabled());
    // State 1 normally enables all the tools. The video tool has to stay off in spite of it, while
    // the time-lapse tool comes on.
    handler->slotCameraStateChanged(1);
    EXPECT_FALSE(handler->videoMode()->tool()->isEnabled());
    EXPECT_TRUE(handler->timeLapseMode()->tool()->isEnabled());
}

TEST_F(HandlerTest, SeriesMetadataHoldsOneTimeLapseElement)
{
    QDomDocument doc;
    QDomElement root = doc.createElement(QStringLiteral("root"));
    doc.appendChild(root);
    // No series is running, so the slot leaves the document as it is. The case with a series is
    // part of SeriesEndsOnANewFileMedium.
    handler->slotMetadataAboutToSave(doc, root);
    EXPECT_TRUE(root.firstChildElement(QStringLiteral("TimeLapse")).isNull());
}

TEST_F(HandlerTest, LostControlDisconnectsUntilRestored)
{
    activateBench();
    handler->exclusiveControlLost();
    EXPECT_EQ(buttonIconName(*header), QLatin1String("live"));
    EXPECT_FALSE(statusBar().deviceBox()->isEnabled());
    EXPECT_TRUE(eventually([] { return cameraState() == 0; }));
    // The click goes through the real button, because the connection is what is tested: as long as
    // control is lost, a press must not reach the handler and the camera stays stopped.
    header->recStopLiveButton()->click();
    EXPECT_EQ(cameraState(), 0);
    handler->exclusiveControlRestored();
    // The second call is on purpose. If restoring connected the button each time, one click would
    // arrive twice and modeSignals would be 2.
    handler->exclusiveControlRestored();
    EXPECT_TRUE(statusBar().deviceBox()->isEnabled());
    int modeSignals = 0;
    QObject::connect(handler.get(), &MvCameraHandler::liveModeSelected, [&] { ++modeSignals; });
    header->recStopLiveButton()->click();
    EXPECT_EQ(modeSignals, 1);
}

// A tool that took the camera (flag false) and then makes its own medium keeps the camera: the
// handler's request for its Still mode waits for the tool to give the camera back.
TEST_F(HandlerTest, ToolMakingItsOwnMediumKeepsTheCamera)
{
    struct Tool : iRkExclusiveDeviceControler {
        void exclusiveControlLost() override { ++lost; }
        int lost = 0;
    } tool;
    activateBench();
    ASSERT_TRUE(holdsControl());
    // The tool asks without full control, the same kind of hold the handler has for its mode, and
    // gets the camera from it.
    ASSERT_TRUE(devices->requestExclusiveControl(&tool, false));
    RkMediaInfo canvas;
    canvas.setParameter(RkMediaInfo::ParamMediaType, 0);
    bool cleaned = false;
    RkSignalCenter::getInstance()->emitSignalNewMediaReady(canvas, cleaned);
    // The handler does change to its still mode, but the controller remains the tool, which was
    // not even told of a loss.
    EXPECT_EQ(handler->currentMode(), 0);
    EXPECT_EQ(devices->getExclusiveControler(), &tool);
    EXPECT_EQ(tool.lost, 0);
    // The handler makes no new request here: the one that was waiting is served when the tool lets
    // go.
    devices->releaseExclusiveControl(&tool);
    EXPECT_TRUE(holdsControl());
}

// Burn-in: objects from z 3000 up stay out of the image; afterwards listed objects are hidden by
// one undoable change each, the others removed, and nothing is selected when the medium comes.
TEST_F(HandlerTest, SnapshotBurnsInObjectsBelowTheTopLayer)
{
    // PNG keeps the colours exactly, which the pixel comparison below needs; JPEG would blur a
    // thin line.
    guitest::setSetting(QStringLiteral("ST_ImgFormat"), QStringLiteral("png"));
    activateBench();
    sim()->setSnapshotOutcome(QStringLiteral("image"), 0);
    scenetest::TestManipulator* tool = scenetest::registeredManipulator();
    tool->setStack(&undoStack);
    RkKernelData* kernel = RkKernelData::getInstance();
    for (const bool listed : {false, true}) {
        SCOPED_TRACE(listed ? "listed" : "unlisted");
        ASSERT_TRUE(startLive());
        // Flag 0x200 decides whether the objects count as listed; the tool's other flags stay
        // untouched in both cases.
        tool->flags = listed ? (tool->flags | 0x200) : (tool->flags & ~0x200);
        RkGsObject* low = tool->createObject(QStringLiteral("low"), QPointF(10, 10), Qt::red);
        RkGsObject* high = tool->createObject(QStringLiteral("high"), QPointF(10, 30), Qt::blue);
        high->setZValue(RkGsObject::LayerHigh);
        // Both objects are selected before the press, so that an empty selection at the new medium
        // is the handler's doing.
        editor->setCurrentObject(low, false);
        editor->addToSelection({high});
        // The -1 stands for a signal that never came, so that case cannot be mistaken for an empty
        // selection.
        int selectedAtNewMedium = -1;
        // The connection ends with this object at the end of each round; otherwise the second
        // round would write through a reference to a variable of the first.
        QObject context;
        QObject::connect(RkSignalCenter::getInstance(), &RkSignalCenter::signalNewMediaReady, &context,
                         [&] { selectedAtNewMedium = RkGsEditor::getInstance()->getSelectedObjects().size(); });
        const int commands = undoStack.count();
        const QStringList before = filesIn(media);
        handler->slotLiveButtonClicked();
        // The objects are locked from the press until the picture is there, so they cannot be
        // moved while it is being taken.
        EXPECT_TRUE(low->isLocked());
        EXPECT_TRUE(high->isLocked());
        ASSERT_TRUE(eventually([&] { return filesIn(media).size() == before.size() + 1; }));
        ASSERT_TRUE(eventually(
            [] { return MvSnapshotMediaSaver::getInstance(nullptr, nullptr)->unwrittenJobs() == 0; }));
        EXPECT_EQ(selectedAtNewMedium, 0);

        // The file's name is not known in advance. The new file is the one that was not in the
        // folder before the press.
        QString written;
        for (const QString& name : filesIn(media))
            if (!before.contains(name))
                written = media + QLatin1Char('/') + name;
        const QImage image(written);
        ASSERT_FALSE(image.isNull());
        // The live view's pixels are four of the capture's: the line from (10, 10) runs from (40, 40)
        // to (120, 40). No pixel of the test pattern is a pure red or blue.
        const auto holds = [&](int top, Qt::GlobalColor colour) {
            const QColor wanted(colour);
            // The search covers 10 rows on either side of the line and stays 10 columns away from
            // its ends, so neither line width nor end caps matter. The tolerance of 30 per channel
            // allows for softened edges.
            for (int y = top - 10; y <= top + 10; ++y)
                for (int x = 50; x <= 110; ++x) {
                    const QColor pixel = image.pixelColor(x, y);
                    if (std::abs(pixel.red() - wanted.red()) < 30 && std::abs(pixel.green() - wanted.green()) < 30
                        && std::abs(pixel.blue() - wanted.blue()) < 30)
                        return true;
                }
            return false;
        };
        EXPECT_TRUE(holds(40, Qt::red));
        // The upper object sat at y = 30, which is row 120 of the capture.
        EXPECT_FALSE(holds(120, Qt::blue));

        const int stored = kernel->getObjectsOfType(scenetest::kTestObjectType).size();
        if (listed) {
            // Among the editor's own hide-all and show-all steps.
            int changes = 0;
            for (int i = commands; i < undoStack.count(); ++i)
                changes += undoStack.text(i) == QLatin1String("Change object") ? 1 : 0;
            // One undoable change for each of the two objects; the other texts on the stack are
            // passed over.
            EXPECT_EQ(changes, 2);
            EXPECT_EQ(stored, 2);
            for (const auto* object : kernel->getObjectsOfType(scenetest::kTestObjectType))
                EXPECT_TRUE(object->getKeyframesAt(kernel->getCurrentFrame())[4].getValue().toBool());
        } else {
            // Unlisted objects are gone from the kernel altogether, not just hidden.
            EXPECT_EQ(stored, 0);
        }
        // The counts above are absolute, 2 or 0, so the second round must begin without objects
        // from the first.
        RkImageTools::getInstance()->makeCleanState();
        tool->forgetObjects();
        editor->slotDeleteAllGsItems();
    }
}

TEST_F(HandlerTest, RejectedIndividualOptionsEndTheCapture)
{
    // With this setting the options dialog decides about each save, provided that its check box is
    // set.
    guitest::setSetting(QStringLiteral("ST_AutoSave"), 2);
    activateBench();
    sim()->setSnapshotOutcome(QStringLiteral("image"), 0);
    PrefStorageIndividualOptions* options = PrefStorageIndividualOptions::getInstance();
    auto* showDialog = options->findChild<QCheckBox*>(QStringLiteral("theShowDialogCB"));
    ASSERT_NE(showDialog, nullptr);
    showDialog->setChecked(true);
    bool asked = false;
    const int calls = sim()->callCount(QStringLiteral("snapshotPicture"));
    // The action has to be prepared before the press, since the dialog blocks the capture until it
    // is answered. The code inside runs from the dialog's own event loop.
    guitest::onNextModal([&](QWidget* modal) {
        asked = modal == options;
        // A press while the capture is still being handled starts no second one, also from a
        // camera whose live view runs on.
        sim()->setState(1);
        handler->slotLiveButtonClicked();
        static_cast<QDialog*>(modal)->done(QDialog::Rejected);
    });
    // The size of the live medium; after the rejection it must still be this one, because the
    // captured picture never becomes the medium.
    const QSize shown = RkKernelData::getInstance()->getMediaInfo().getParameter(RkMediaInfo::ParamSize).toSize();
    handler->slotLiveButtonClicked();
    ASSERT_TRUE(eventually([] { return !QApplication::overrideCursor(); }));
    // The options object is a singleton, so the box would stay checked for the tests after this
    // one. It is reset before the checks.
    showDialog->setChecked(false);
    EXPECT_TRUE(asked);
    EXPECT_TRUE(boxes.isEmpty());
    EXPECT_FALSE(MvProgressIndicator::getInstance()->isRunning());
    EXPECT_TRUE(holdsControl());
    EXPECT_TRUE(host->getLiveFpsLabel()->text().isEmpty());
    EXPECT_TRUE(eventually([] { return cameraState() == 1; }));
    EXPECT_EQ(RkKernelData::getInstance()->getMediaInfo().getParameter(RkMediaInfo::ParamSize).toSize(), shown);
    EXPECT_TRUE(filesIn(media).isEmpty());
    // One call for the outer press and none for the press made inside the dialog.
    EXPECT_EQ(sim()->callCount(QStringLiteral("snapshotPicture")), calls + 1);
}

// A grey camera (one channel, monochrome flag 0x80 in its capabilities) keeps 8 bits per sample
// while every annotation is grey, although the captured image was widened to three channels.
TEST_F(HandlerTest, GreyCameraWithGreyAnnotationsKeepsEightBits)
{
    RkPhotoDevice* grey = RkDeviceDirector::getInstance()->getPhotoDevice(QStringLiteral("SimGrey"));
    // The grey camera comes from the script named in the environment variable at the top. Devices
    // are made only once, so the variable must be set before the first of them.
    ASSERT_NE(grey, nullptr) << "the test program's camera script was not read";
    ASSERT_TRUE(devices->setActiveCamera(grey).isOk());
    ASSERT_TRUE(devices->createDeviceSet(QStringLiteral("Grey"), grey).isOk());
    ASSERT_TRUE(devices->activateDeviceSet(QStringLiteral("Grey")).isOk());
    // The outcome is set on this camera's own driver, reached through its simulation interface.
    qobject_cast<iRkSimPhotoControl*>(grey->getDriver())->setSnapshotOutcome(QStringLiteral("image"), 0);
    scenetest::TestManipulator* tool = scenetest::registeredManipulator();
    tool->setStack(&undoStack);
    const struct
    {
        Qt::GlobalColor annotation;
        int bits;
    } cases[] = {{Qt::darkGray, 8}, {Qt::red, 24}};
    // Dark grey has equal red, green and blue, so 8 bits are enough; a single red object makes it
    // 24.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bits);
        ASSERT_TRUE(startLive());
        tool->createObject(QStringLiteral("mark"), QPointF(10, 10), c.annotation);
        // Counted anew in each round, because the files of the first one stay in the folder.
        const int before = filesIn(media).size();
        handler->slotLiveButtonClicked();
        ASSERT_TRUE(eventually([&] { return filesIn(media).size() == before + 1; }));
        RkKernelData* kernel = RkKernelData::getInstance();
        EXPECT_EQ(kernel->getMediaInfo().getParameter(RkMediaInfo::ParamBitsPerSample).toInt(), c.bits);
        ASSERT_NE(kernel->getImage(), nullptr);
        // The image has three channels in both cases, so the number of bits cannot simply be read
        // off the channels.
        EXPECT_EQ(kernel->getImage()->getChannelNum(), 3);
        RkImageTools::getInstance()->makeCleanState();
        tool->forgetObjects();
        editor->slotDeleteAllGsItems();
    }
}

TEST_F(HandlerTest, SeriesEndsOnANewFileMedium)
{
    // Fifty shots at 200 ms last about ten seconds, long enough for the series to be still running
    // during all the steps below.
    prepareSeries(50, 200, 0);
    handler->slotLiveButtonClicked();
    ASSERT_TRUE(eventually([&] { return handler->isTimeLapseRunning(); }));

    // Each saved packet gets one TimeLapse element with the interval, replacing an older one.
    QDomDocument doc;
    QDomElement root = doc.createElement(QStringLiteral("root"));
    doc.appendChild(root);
    // An element from an earlier save is put in first, so that adding without replacing would give
    // two.
    root.appendChild(doc.createElement(QStringLiteral("TimeLapse")));
    handler->slotMetadataAboutToSave(doc, root);
    EXPECT_EQ(root.elementsByTagName(QStringLiteral("TimeLapse")).size(), 1);
    // The element called "delay" holds the interval of 200, not the start delay of 10 that
    // prepareSeries sets.
    EXPECT_EQ(root.firstChildElement(QStringLiteral("TimeLapse")).firstChildElement(QStringLiteral("delay")).text(),
              QLatin1String("200"));

    // During a series camera states only enable the button.
    QWidget* const shownPage = page();
    header->recStopLiveButton()->setEnabled(false);
    handler->slotCameraStateChanged(0);
    // Outside a series state 0 would show the offline page. Here the page has to remain, as the
    // camera stops and starts around each shot.
    EXPECT_TRUE(header->recStopLiveButton()->isEnabled());
    EXPECT_EQ(page(), shownPage);

    RkMediaInfo next;
    next.setParameter(RkMediaInfo::ParamMediaType, 0);
    next.setParameter(RkMediaInfo::ParamFilePath, media + QStringLiteral("/other.png"));
    bool cleaned = false;
    RkSignalCenter::getInstance()->emitSignalNewMediaReady(next, cleaned);
    // The signal is handled before the emit returns, so the series is over and its settings are
    // back without any wait.
    EXPECT_FALSE(handler->isTimeLapseRunning());
    EXPECT_EQ(handler->currentMode(), 0);
    EXPECT_FALSE(guitest::setting(QStringLiteral("ST_ShowImage")).toBool());
    EXPECT_EQ(guitest::setting(QStringLiteral("ST_RevDuration")).toInt(), 2);
    const int shots = sim()->callCount(QStringLiteral("snapshotPicture"));
    // The tick already scheduled finds the series ended and takes no shot.
    guitest::waitFor([] { return false; }, 400);
    EXPECT_EQ(sim()->callCount(QStringLiteral("snapshotPicture")), shots);
    EXPECT_FALSE(handler->isTimeLapseRunning());
}

// Ticks come every 100 ms, shots take 250 ms: ticks during a shot take none, so the series makes
// exactly its three shots.
TEST_F(HandlerTest, ShotSlowerThanTheIntervalSkipsTicks)
{
    prepareSeries(3, 100, 250);
    ASSERT_EQ(handler->timeLapseMode()->getInterval(), 100);
    static int ticks = 0;
    // Both variables are static because the message handler is a plain function pointer: a lambda
    // that captures cannot be passed for it.
    static QtMessageHandler previous = nullptr;
    ticks = 0;
    // The ticks are counted in the series' trace.
    QLoggingCategory::setFilterRules(QStringLiteral("kestrix.timelapse.debug=true"));
    previous = qInstallMessageHandler([](QtMsgType type, const QMessageLogContext& context, const QString& text) {
        // The own trace lines are counted and swallowed, the others go on to the handler that was
        // installed before, so that real messages are not lost.
        if (text.startsWith(QLatin1String("MvCameraHandler::slotTimelapseShot")))
            ++ticks;
        else if (previous)
            previous(type, context, text);
    });
    const int shots = runSeries();
    // Handler and filter rules belong to the whole program and are put back before the checks.
    qInstallMessageHandler(previous);
    QLoggingCategory::setFilterRules(QString());
    EXPECT_EQ(shots, 3);
    // One tick per shot, the last one that ends the series, and at least one skipped.
    EXPECT_GE(ticks, 3 + 1 + 1);
}

// A series says nothing on the console of its ticks and frames.
TEST_F(HandlerTest, SeriesTicksAndFramesSayNothingOnTheConsole)
{
    prepareSeries(3, 100, 0);
    // Static for the same reason as above, and emptied because a static keeps its content when the
    // test is repeated.
    static QStringList lines;
    lines.clear();
    const QtMessageHandler previous =
        qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& text) { lines << text; });
    const int shots = runSeries();
    qInstallMessageHandler(previous);
    // The number of shots shows that the series really ran; without it, a series that never
    // started would pass as a silent one.
    EXPECT_EQ(shots, 3);
    EXPECT_TRUE(lines.filter(QStringLiteral("slotTimelapseShot")).isEmpty()) << qPrintable(lines.join('\n'));
    EXPECT_TRUE(lines.filter(QStringLiteral("TimelapseCounter")).isEmpty()) << qPrintable(lines.join('\n'));
}

TEST_F(HandlerTest, HighBitRateShowsTheHint)
{
    const struct
    {
        unsigned rate;
        // The limit itself is still allowed: 20000000 gives no hint and one more gives it.
        int hints;
    } cases[] = {{20000001u, 1}, {20000000u, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rate);
        host->clearHelpTexts();
        // The rate has to be set before the mode is entered, because entering is what brings the
        // hint.
        guitest::setSetting(QStringLiteral("ST_VidBitrate"), c.rate);
        enterRecordingMode();
        ASSERT_EQ(host->helpTexts().size(), c.hints);
        if (c.hints) {
            EXPECT_EQ(host->helpTexts().first().first,
                      QLatin1String("High video quality is activated. Video frame rate may decrease if not enough "
                                    "hardware resources!"));
            EXPECT_EQ(host->helpTexts().first().second, 10);
        }
        // Back to still mode, so that the next round enters the recording mode again and does not
        // find it already chosen.
        handler->setCurrentMode(0, true);
    }
}

// Recording names asked with the file dialog: the writers' extensions are the filter, the
// selected filter completes the name.
TEST_F(HandlerTest, AskedRecordingNameTakesTheSelectedExtension)
{
    QObject writers;
    // This connection plays the part of the video writers and answers the request for extensions.
    // It ends with `writers`, so other tests run without a writer.
    QObject::connect(RkSignalCenter::getInstance(), &RkSignalCenter::signalGetVideoRecordExtensions, &writers,
                     [](QStringList& list) { list << QStringLiteral("mp4") << QStringLiteral("avi"); });
    guitest::setSetting(QStringLiteral("ST_ShowImage"), false);
    enterRecordingMode();
    // Without automatic names the press asks for a name. The setting is changed after the mode was
    // entered, and is read at the press.
    guitest::setSetting(QStringLiteral("ST_AutoSave"), 0);
    const QString folder = m_dir.path() + QStringLiteral("/v");
    const struct
    {
        const char* answer;
        const char* filter;
        const char* path;
    } cases[] = {{"clip", "*.mp4", "/clip.mp4"}, {"clip.xyz", "*.mp4", "//clip.mp4"}, {"take.avi", "*.mp4", "/take.avi"}};
    // A name without extension gets the filter's; "xyz" is no writer's extension and is replaced
    // by it; "avi" is one of the writers' and stays, although the mp4 filter is selected.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        ASSERT_TRUE(eventually([] { return cameraState() == 1; }));
        prompts.nextAnswer = folder + QLatin1Char('/') + QLatin1String(c.answer);
        prompts.nextFilter = QLatin1String(c.filter);
        handler->slotLiveButtonClicked();
        EXPECT_EQ(prompts.askedFilters.last(), QLatin1String("*.mp4;;*.avi"));
        EXPECT_EQ(sim()->lastRenderPath(), folder + QLatin1String(c.path));
        EXPECT_EQ(cameraState(), 3);
        // The folder of the answer is remembered as the one the dialog offers next time.
        EXPECT_EQ(guitest::setting(QStringLiteral("LastSavePath")).toString(), folder);
        // Stops the recording, so that the next round finds live view again.
        handler->slotLiveButtonClicked();
    }
    EXPECT_EQ(prompts.askedFolders.first(), folder);

    // Cancelled: live view is started again at once, the medium counts as saved, nothing is
    // recorded.
    ASSERT_TRUE(eventually([] { return cameraState() == 1; }));
    // An empty answer is how a cancelled dialog reports itself.
    prompts.nextAnswer.clear();
    const int renders = sim()->callCount(QStringLiteral("setRenderFile"));
    // Live view is running before and after, so the state alone would not show the restart; the
    // number of calls does.
    const int lives = sim()->callCount(QStringLiteral("setLiveVideo"));
    handler->slotLiveButtonClicked();
    EXPECT_EQ(sim()->callCount(QStringLiteral("setRenderFile")), renders);
    EXPECT_TRUE(RkKernelData::getInstance()->isSavedState());
    EXPECT_TRUE(holdsControl());
    EXPECT_EQ(buttonIconName(*header), QLatin1String("rec"));
    EXPECT_TRUE(eventually([&] { return sim()->callCount(QStringLiteral("setLiveVideo")) > lives; }));
    EXPECT_EQ(cameraState(), 1);
}

// Without a video writer no name can be asked: the press ends there and gives back the full
// control it took.
TEST_F(HandlerTest, NoWriterToNameARecordingHandsControlBack)
{
    enterRecordingMode();
    guitest::setSetting(QStringLiteral("ST_AutoSave"), 0);
    const int renders = sim()->callCount(QStringLiteral("setRenderFile"));
    handler->slotLiveButtonClicked();
    // The recorder saw no filter, so the dialog was not opened at all. No one answers the request
    // for extensions in this test.
    EXPECT_TRUE(prompts.askedFilters.isEmpty());
    EXPECT_EQ(sim()->callCount(QStringLiteral("setRenderFile")), renders);
    EXPECT_TRUE(holdsControl());
    EXPECT_NE(cameraState(), 3);
}

TEST_F(HandlerTest, StoppedRecordingIsLoadedWhenImagesAreShown)
{
    guitest::setSetting(QStringLiteral("ST_ShowImage"), true);
    enterRecordingMode();
    handler->slotLiveButtonClicked();
    ASSERT_EQ(cameraState(), 3);
    // Read before the stop, as the file to be loaded is the one the camera is writing now.
    const QString path = sim()->lastRenderPath();
    QStringList loads;
    QObject context;
    QObject::connect(RkSignalCenter::getInstance(), &RkSignalCenter::signalMediaLoadRequest, &context,
                     [&](const QString& name, bool activate, bool&, RkAppStatus&) {
                         // The slot only records. It leaves `handled` as it is, so the request
                         // counts as unanswered by the test.
                         loads << name + (activate ? QStringLiteral(" activated") : QString());
                     });
    handler->slotLiveButtonClicked();
    // Exactly one request, for the recorded file, and with activation.
    EXPECT_EQ(loads, QStringList{path + QStringLiteral(" activated")});
    EXPECT_TRUE(handler->timeLapseMode()->tool()->isEnabled());
    // Unlike with ST_ShowImage off, live view does not resume here, since the video is to take its
    // place; the button therefore offers "live".
    EXPECT_EQ(buttonIconName(*header), QLatin1String("live"));
    EXPECT_TRUE(holdsControl());
    EXPECT_TRUE(handler->recordingPath().isEmpty());
}

// A camera unplugged while its capture runs: the transfer never comes, so the capture ends as
// aborted, and a series stops at its next tick instead of ticking on without a camera.
TEST_F(HandlerTest, CameraRemovedMidCaptureEndsIt)
{
    activateBench();
    // First a single shot, then a series, each with a camera of its own name, because the first
    // camera is gone after its round.
    for (const int mode : {0, 1}) {
        SCOPED_TRACE(mode);
        const QString name = QStringLiteral("SimCam_gone%1").arg(mode);
        ASSERT_TRUE(sim()->addCamera(name));
        RkPhotoDevice* camera = RkDeviceDirector::getInstance()->getPhotoDevice(name);
        ASSERT_NE(camera, nullptr);
        ASSERT_TRUE(devices->setActiveCamera(camera).isOk());
        ASSERT_TRUE(devices->createDeviceSet(name, camera).isOk());
        ASSERT_TRUE(devices->activateDeviceSet(name).isOk());
        ASSERT_TRUE(eventually([] { return cameraState() == 1; }));
        // The picture would arrive only after a minute, so the removal falls into the running
        // capture.
        sim()->setSnapshotOutcome(QStringLiteral("image"), 60000);
        guitest::setSetting(QStringLiteral("ST_ShowImage"), false);
        TimeLapseMode::writeParameter(QStringLiteral("ImageCount"), 5);
        TimeLapseMode::writeParameter(QStringLiteral("Interval"), 100);
        TimeLapseMode::writeParameter(QStringLiteral("Delay"), 10);
        handler->setCurrentMode(mode, true);
        if (mode == 1)
            handler->timeLapseMode()->slotToolActivated();
        const int calls = sim()->callCount(QStringLiteral("snapshotPicture"));
        handler->slotLiveButtonClicked();
        ASSERT_TRUE(eventually([&] { return sim()->callCount(QStringLiteral("snapshotPicture")) == calls + 1; }));
        // The cursor proves that the capture is under way; without this check the later absence of
        // the cursor would say nothing.
        ASSERT_TRUE(QApplication::overrideCursor());

        ASSERT_TRUE(sim()->removeCamera(name));
        // The removal is handled before removeCamera returns: cursor and progress are already
        // gone, and no box is shown for it.
        EXPECT_EQ(devices->getActiveCamera(), nullptr);
        EXPECT_FALSE(QApplication::overrideCursor());
        EXPECT_FALSE(MvProgressIndicator::getInstance()->isRunning());
        EXPECT_TRUE(boxes.isEmpty());
        EXPECT_TRUE(eventually([&] { return !handler->isTimeLapseRunning(); }));
        // The series ends at its next tick, which puts its review settings back.
        EXPECT_TRUE(eventually([] { return !guitest::setting(QStringLiteral("ST_ShowImage")).toBool(); }));
        EXPECT_FALSE(devices->getExclusiveControler() == handler.get() && handler->theFullControl);
        // A press without a camera must not take a picture, which the unchanged count shows.
        handler->slotLiveButtonClicked();
        EXPECT_EQ(sim()->callCount(QStringLiteral("snapshotPicture")), calls + 1);
    }
}

TEST_F(HandlerTest, StartLiveIfStoppedAndClosing)
{
    activateBench();
    int selected = 0;
    QObject::connect(handler.get(), &MvCameraHandler::liveModeSelected, [&] { ++selected; });
    const int lives = sim()->callCount(QStringLiteral("setLiveVideo"));
    // Live view is running, so the call must do nothing: no request to the camera and no signal.
    handler->startLiveIfStopped();
    EXPECT_EQ(sim()->callCount(QStringLiteral("setLiveVideo")), lives);
    EXPECT_EQ(selected, 0);

    devices->startLiveVideo(false);
    ASSERT_TRUE(eventually([] { return cameraState() == 0; }));
    // With the state marked as saved, no unsaved change stands in the way when live view starts
    // again.
    RkKernelData::getInstance()->setSavedState(true);
    handler->startLiveIfStopped();
    EXPECT_TRUE(eventually([] { return cameraState() == 1; }));
    // Starting live view clears the old image's objects through the host, once, and announces the
    // mode once.
    EXPECT_EQ(host->clearCalls, 1);
    EXPECT_EQ(selected, 1);

    // Called directly: the signal would also end the saver's thread for the whole program.
    handler->slotAppAboutToClose();
    EXPECT_TRUE(eventually([] { return cameraState() == 0; }));
    // The destructor gives the camera back. TearDown resets the pointer again, which does nothing
    // when it is empty.
    handler.reset();
    EXPECT_EQ(devices->getExclusiveControler(), nullptr);
}

// The button pressed while a series runs, before its first shot arrived, ends it at the next tick.
TEST_F(HandlerTest, ButtonDuringTheFirstShotEndsTheSeries)
{
    // A shot of 300 ms spans several ticks of 100 ms, so the second press safely falls into the
    // first shot.
    prepareSeries(5, 100, 300);
    const int calls = sim()->callCount(QStringLiteral("snapshotPicture"));
    handler->slotLiveButtonClicked();
    ASSERT_TRUE(eventually([&] { return sim()->callCount(QStringLiteral("snapshotPicture")) == calls + 1; }));
    handler->slotLiveButtonClicked();
    // The series is over for the outside at once, but its settings return only with the next tick,
    // hence the wait below.
    EXPECT_FALSE(handler->isTimeLapseRunning());
    EXPECT_TRUE(holdsControl());
    ASSERT_TRUE(eventually([] { return guitest::setting(QStringLiteral("ST_RevDuration")).toInt() == 2; }));
    EXPECT_FALSE(guitest::setting(QStringLiteral("ST_ShowImage")).toBool());
    EXPECT_TRUE(handler->stillTool()->isEnabled());
    ASSERT_TRUE(eventually([] { return !QApplication::overrideCursor(); }));
    // Checked after the running shot has ended, when a further one could have begun.
    EXPECT_EQ(sim()->callCount(QStringLiteral("snapshotPicture")), calls + 1);
}

TEST_F(HandlerTest, RecordingModeKeepsTheLiveResolutionForLater)
{
    activateBench();
    // The resolution before the change is noted, and a different one is picked: 1 when it is 0,
    // otherwise 0.
    const int live = devices->getCameraParam(RkPhotoDeviceDriver::Mode).toInt();
    handler->setCurrentMode(2, true);
    const int other = live == 0 ? 1 : 0;
    ASSERT_TRUE(devices->setCameraParam(RkPhotoDeviceDriver::Mode, other).isOk());
    // Leaving the recording mode puts back the live resolution, so the one chosen for recording
    // does not stay in still mode.
    handler->setCurrentMode(0, true);
    EXPECT_EQ(devices->getCameraParam(RkPhotoDeviceDriver::Mode).toInt(), live);
}

// A grey image file as the current medium, with a visible red object and unsaved changes.
TEST_F(HandlerTest, NewMediumExportsTheAnnotatedImageFirst)
{
    activateBench();
    // Live view is stopped first, since its frames would otherwise replace the image installed
    // below.
    devices->startLiveVideo(false);
    ASSERT_TRUE(eventually([] { return cameraState() == 0; }));
    const QString file = media + QStringLiteral("/scan.png");
    QImage grey(64, 48, QImage::Format_Grayscale8);
    grey.fill(128);
    ASSERT_TRUE(grey.save(file));
    installMedium(QSize(64, 48), 1, RkImage::Depth8);
    RkKernelData* kernel = RkKernelData::getInstance();
    RkMediaInfo info = kernel->getMediaInfo();
    // The kernel's information is changed in a copy and set as a whole: the installed image
    // becomes an 8-bit picture that belongs to the file.
    info.setParameter(RkMediaInfo::ParamMediaType, 0);
    info.setParameter(RkMediaInfo::ParamFilePath, file);
    info.setParameter(RkMediaInfo::ParamBitsPerSample, 8);
    kernel->setMediaInfo(info);
    scenetest::TestManipulator* tool = annotate();

    QStringList exported;
    int exportedBits = 0;
    QObject context;
    QObject::connect(RkSignalCenter::getInstance(), &RkSignalCenter::signalMediaExportRequest, &context,
                     [&](const QString& name, bool&, RkAppStatus&, RkMediaInfo::MediaFormatQuality) {
                         exported << name;
                         // The bits are read inside the slot, at the moment of the export, because
                         // afterwards the information may already be that of the next medium.
                         exportedBits = RkKernelData::getInstance()->getMediaInfo()
                                            .getParameter(RkMediaInfo::ParamBitsPerSample)
                                            .toInt();
                     });
    announceOtherImage();
    tool->forgetObjects();

    EXPECT_EQ(host->copyNames, QStringList{file});
    // The name is the one HostWindow makes by putting "copy_" before the file's name, so the
    // user's own file is not overwritten.
    EXPECT_EQ(exported, QStringList{media + QStringLiteral("/copy_scan.png")});
    // The image is grey with 8 bits, but the red line needs colour, so the copy is written with
    // 24.
    EXPECT_EQ(exportedBits, 24);
    EXPECT_TRUE(kernel->getObjectsOfType(scenetest::kTestObjectType).isEmpty());
    EXPECT_EQ(handler->currentMode(), 0);
    EXPECT_FALSE(handler->timeLapseMode()->tool()->isEnabled());
    EXPECT_FALSE(handler->videoMode()->tool()->isEnabled());
    guitest::waitFor([] { return false; }, 50);
    // After a pause the camera is still stopped: live view must not start over the image that is
    // about to come.
    EXPECT_EQ(cameraState(), 0);
}

// Live frames shown over an annotated image file: a new medium writes no copy of a live frame.
TEST_F(HandlerTest, NewMediumExportsNothingWhenLiveFramesReplacedTheAnnotatedImage)
{
    activateBench();
    const QString file = media + QStringLiteral("/scan.png");
    QImage grey(64, 48, QImage::Format_Grayscale8);
    grey.fill(128);
    ASSERT_TRUE(grey.save(file));
    RkKernelData* kernel = RkKernelData::getInstance();
    RkMediaInfo info = kernel->getMediaInfo();
    info.setParameter(RkMediaInfo::ParamMediaType, 0);
    info.setParameter(RkMediaInfo::ParamFilePath, file);
    kernel->setMediaInfo(info);
    // The file is still named in the medium's information, but this frame replaces its picture.
    // Otherwise the case is the same as in the test before.
    sim()->stepFrames(1);
    ASSERT_TRUE(eventually([] { return RkShownCalibration::showsLiveFrames(); }));
    scenetest::TestManipulator* tool = annotate();

    QStringList exported;
    QObject context;
    QObject::connect(RkSignalCenter::getInstance(), &RkSignalCenter::signalMediaExportRequest, &context,
                     [&](const QString& name, bool&, RkAppStatus&, RkMediaInfo::MediaFormatQuality) {
                         exported << name;
                     });
    announceOtherImage();
    tool->forgetObjects();

    // The host was not even asked for a name, and the folder below holds nothing but the original
    // file.
    EXPECT_TRUE(host->copyNames.isEmpty());
    EXPECT_TRUE(exported.isEmpty());
    EXPECT_EQ(QDir(media).entryList(QDir::Files), QStringList{QStringLiteral("scan.png")});
}

TEST_F(HandlerTest, RefusedRecordingStartWarnsAndStopsLiveView)
{
    enterRecordingMode();
    // Only the start of the recording is refused; the file's name was already accepted by then.
    sim()->failNext(QStringLiteral("startVideoRecording"));
    StatusCapture log;
    handler->slotLiveButtonClicked();
    EXPECT_EQ(boxes, QStringList{QStringLiteral("Cannot record|Recording cannot be started.")});
    EXPECT_TRUE(logged(QStringLiteral("Recording cannot be started, kernel function startVideoRecording() returning false")));
    // The camera ends in state 0, so the failed start does not leave live view running.
    EXPECT_TRUE(eventually([] { return cameraState() == 0; }));
    EXPECT_TRUE(holdsControl());
}

TEST_F(HandlerTest, NewMediumDuringARecordingStopsIt)
{
    // With images shown, a stop by the button would load the video. Here the other medium is
    // already on its way, so `loads` must stay 0.
    guitest::setSetting(QStringLiteral("ST_ShowImage"), true);
    enterRecordingMode();
    handler->slotLiveButtonClicked();
    ASSERT_EQ(cameraState(), 3);
    int loads = 0;
    QObject context;
    QObject::connect(RkSignalCenter::getInstance(), &RkSignalCenter::signalMediaLoadRequest, &context,
                     [&] { ++loads; });
    RkMediaInfo next;
    next.setParameter(RkMediaInfo::ParamMediaType, 0);
    next.setParameter(RkMediaInfo::ParamFilePath, media + QStringLiteral("/other.png"));
    bool cleaned = false;
    RkSignalCenter::getInstance()->emitSignalNewMediaReady(next, cleaned);
    EXPECT_EQ(loads, 0);
    EXPECT_NE(cameraState(), 3);
    guitest::waitFor([] { return false; }, 50);
    // Neither recording nor live after the pause, as a restarted live view would cover the new
    // medium.
    EXPECT_NE(cameraState(), 1);
    EXPECT_EQ(handler->currentMode(), 0);
}

} // namespace
} // namespace workspacetest

namespace workspacetest {
namespace {

// The modes whose tools are active.
QStringList activeModes(MvCameraHandler& handler)
{
    // The list is collected from the tools themselves and not from currentMode(), so two active
    // tools would show up as two names.
    QStringList active;
    if (handler.stillTool()->isActive())
        active << QStringLiteral("Still");
    if (handler.timeLapseMode()->tool()->isActive())
        active << QStringLiteral("Time lapse");
    if (handler.videoMode()->tool()->isActive())
        active << QStringLiteral("Video");
    return active;
}

// A recording that fails to start leaves the modes to be chosen as before: exactly one active.
TEST_F(HandlerTest, ModesAfterAFailedRecordingStayOneAtATime)
{
    QFile blocker(m_dir.path() + QStringLiteral("/file"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const QStringList failures{QStringLiteral("folder"), QStringLiteral("startVideoRecording")};
    for (const QString& failure : failures) {
        SCOPED_TRACE(failure.toStdString());
        // Entering the mode also sets the media folder to <tmp>/v. The failing folder must
        // therefore be set after it, and the second round starts with a usable one.
        enterRecordingMode();
        if (failure == QLatin1String("folder"))
            guitest::setSetting(QStringLiteral("MediaPath"), blocker.fileName() + QStringLiteral("/videos"));
        else
            sim()->failNext(failure);
        handler->slotLiveButtonClicked();
        ASSERT_FALSE(boxes.isEmpty());
        boxes.clear();
        // After the failure the recording mode is still the chosen one, and the only one.
        EXPECT_EQ(activeModes(*handler), QStringList{QStringLiteral("Video")});
        for (MvToolBase* tool : {handler->timeLapseMode()->tool(), handler->stillTool(), handler->videoMode()->tool()}) {
            // A tool with a button is clicked as by the user; one without a button is activated
            // through its slot.
            tool->getToolButton() ? tool->getToolButton()->click() : tool->slotActivate(true);
            EXPECT_EQ(activeModes(*handler).size(), 1) << activeModes(*handler).join(QLatin1Char(',')).toStdString();
            EXPECT_TRUE(tool->isActive());
        }
        // The next round enters the recording mode anew from still mode.
        handler->setCurrentMode(0, true);
    }
}

} // namespace
} // namespace workspacetest
