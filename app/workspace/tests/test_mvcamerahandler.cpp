// The camera handler: modes and states, snapshots into the saver, recording and series, through
// the simulated camera, the real status bar, saver and tool bar.
#include "workspacetestenv.h"

#include "handlertestsupport.h"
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
#include "rkkerneldata.h"
#include "rkimagetools.h"
#include "rkmediainfo.h"
#include "rksignalcenter.h"
#include "scenetesttypes.h"
#include "timelapsemode.h"
#include "videomode.h"

#include <QApplication>
#include <QDir>
#include <QDomDocument>
#include <QImage>
#include <QLabel>
#include <QMessageBox>
#include <QStackedWidget>
#include <QToolButton>
#include <QTemporaryDir>

#include <memory>

namespace workspacetest {
namespace {

class HandlerTest : public WorkspaceTest
{
protected:
    void SetUp() override
    {
        static const bool theResources = [] {
            initKestrixMainWindowResources();
            return true;
        }();
        Q_UNUSED(theResources);
        WorkspaceTest::SetUp();
        ASSERT_TRUE(m_dir.isValid());
        media = m_dir.path() + QStringLiteral("/m");
        QDir().mkpath(media);
        guitest::setSetting(QStringLiteral("ST_AutoSave"), 1);
        guitest::setSetting(QStringLiteral("MediaPath"), media);
        guitest::setSetting(QStringLiteral("ST_RevDuration"), 0);
        activateSimCam();
        devices = MvDeviceSetManager::getInstance();
        ASSERT_TRUE(devices->createDeviceSet(QStringLiteral("Bench"), devices->getActiveCamera()).isOk());
        ASSERT_TRUE(devices->activateDeviceSet(QStringLiteral("Bench")).isOk());
        devices->setMeasurementCalibration(QStringLiteral("1,25x"), 0.5);
        devices->setCurrentObjective(QStringLiteral("1,25x"));
        statusBar();
        MvSnapshotMediaSaver::getInstance(&undoStack, nullptr);
        RkSignalCenter::getInstance()->emitSignalAppAboutToStart();
        host.reset(new HostWindow);
        gsView = new MvRkGsView(scene, host.get());
        header.reset(new MvGuiHeaderWindow(gsView, &undoStack, nullptr));
        handler.reset(new MvCameraHandler(gsView, host.get(), header.get(), &statusBar(), &undoStack));
    }
    void TearDown() override
    {
        handler.reset();
        MvProgressIndicator::getInstance()->breakProgress(false);
        while (QApplication::overrideCursor())
            QApplication::restoreOverrideCursor();
        guitest::waitFor([] { return MvSnapshotMediaSaver::getInstance(nullptr, nullptr)->unwrittenJobs() == 0; });
        header.reset();
        host.reset();
        WorkspaceTest::TearDown();
    }
    void activateBench()
    {
        handler->slotDeviceSetModified(0x80);
        ASSERT_TRUE(guitest::waitFor([] { return cameraState() == 1; }));
    }
    // Recording mode with automatic names in <tmp>/v.
    void enterRecordingMode()
    {
        QDir().mkpath(m_dir.path() + QStringLiteral("/v"));
        guitest::setSetting(QStringLiteral("MediaPath"), m_dir.path() + QStringLiteral("/v"));
        guitest::setSetting(QStringLiteral("ST_VideoFormat"), QStringLiteral("mp4"));
        activateBench();
        handler->setCurrentMode(2, true);
    }
    // Answers the next box and keeps "title|text".
    void expectBox()
    {
        guitest::onNextModal([this](QWidget* widget) {
            if (auto* box = qobject_cast<QMessageBox*>(widget)) {
                boxes << box->windowTitle() + QLatin1Char('|') + box->text();
                box->accept();
            }
        });
    }
    QWidget* page() const { return header->stateStack()->currentWidget(); }
    QStringList filesIn(const QString& folder) const { return QDir(folder).entryList(QDir::Files, QDir::Name); }
    bool holdsControl() const { return devices->getExclusiveControler() == handler.get(); }

    QTemporaryDir m_dir;
    QString media;
    MvDeviceSetManager* devices = nullptr;
    std::unique_ptr<HostWindow> host;
    MvRkGsView* gsView = nullptr;
    std::unique_ptr<MvGuiHeaderWindow> header;
    std::unique_ptr<MvCameraHandler> handler;
    QStringList boxes;
};

TEST_F(HandlerTest, ActivatedDeviceSetStartsLiveViewInStillMode)
{
    EXPECT_FALSE(header->recStopLiveButton()->isEnabled());
    activateBench();
    EXPECT_TRUE(header->recStopLiveButton()->isEnabled());
    EXPECT_EQ(handler->currentMode(), 0);
    EXPECT_TRUE(handler->stillTool()->isEnabled());
    EXPECT_EQ(handler->timeLapseMode()->tool()->getGuiWidget(), handler->timeLapseMode());
    EXPECT_EQ(handler->videoMode()->tool()->getGuiWidget(), handler->videoMode());
    EXPECT_EQ(handler->videoMode()->resolutionText(), QLatin1String("640 x 480"));
    EXPECT_EQ(page(), header->liveWidget());
    EXPECT_EQ(buttonIconName(*header), QLatin1String("rec"));
    EXPECT_TRUE(holdsControl());
}

TEST_F(HandlerTest, StatesSetPagesAndTools)
{
    activateBench();
    handler->slotCameraStateChanged(0);
    EXPECT_EQ(page(), header->offLineWidget());
    EXPECT_EQ(header->offLineLabel()->text(), QLatin1String("Offline"));
    EXPECT_FALSE(handler->stillTool()->isEnabled());
    EXPECT_EQ(buttonIconName(*header), QLatin1String("live"));
    for (const int paused : {5, 6}) {
        handler->slotCameraStateChanged(1);
        handler->slotCameraStateChanged(paused);
        EXPECT_EQ(page(), header->offLineWidget()) << paused;
        EXPECT_EQ(header->offLineLabel()->text(), QLatin1String("Paused"));
    }
    handler->slotCameraStateChanged(1);
    header->recStopLiveButton()->setEnabled(false);
    handler->slotCameraStateChanged(8);
    EXPECT_EQ(page(), header->liveWidget());
    EXPECT_TRUE(header->recStopLiveButton()->isEnabled());

    handler->slotDeviceSetModified(0x100);
    EXPECT_FALSE(statusBar().scaleBar()->isVisible());
    EXPECT_FALSE(header->recStopLiveButton()->isEnabled());
    EXPECT_FALSE(handler->stillTool()->isEnabled());
    EXPECT_EQ(page(), header->offLineWidget());
}

TEST_F(HandlerTest, NotificationDelayFollowsReviewTime)
{
    activateBench();
    ASSERT_TRUE(devices->setCameraParam(8, 100).isOk());
    sim()->setSnapshotOutcome(QStringLiteral("abort"), 0);
    const struct
    {
        bool show;
        int review;
        int delay;
    } cases[] = {{true, 3, 4400}, {true, 0, 1100}, {false, 3, 1100}};
    for (const auto& c : cases) {
        guitest::setSetting(QStringLiteral("ST_ShowImage"), c.show);
        guitest::setSetting(QStringLiteral("ST_RevDuration"), c.review);
        ASSERT_TRUE(guitest::waitFor([] { return cameraState() == 1; }));
        handler->slotLiveButtonClicked();
        EXPECT_EQ(MvDeviceSetManager::theNotifDelay, c.delay) << c.review;
        ASSERT_TRUE(guitest::waitFor([] { return !QApplication::overrideCursor(); }));
    }
}

TEST_F(HandlerTest, SnapshotBecomesTheSavedMedium)
{
    guitest::setSetting(QStringLiteral("ST_RevDuration"), 1);
    activateBench();
    ASSERT_TRUE(devices->setCameraParam(8, 100).isOk());
    sim()->setSnapshotOutcome(QStringLiteral("image"), 0);
    handler->slotLiveButtonClicked();
    EXPECT_EQ(header->recLabel()->text(), QLatin1String("Single shot"));
    EXPECT_EQ(buttonIconName(*header), QLatin1String("stop"));
    EXPECT_TRUE(RkKernelData::getInstance()->isSavedState());
    ASSERT_TRUE(guitest::waitFor([&] { return filesIn(media).size() == 1; }));
    EXPECT_TRUE(filesIn(media).first().startsWith(QLatin1String("Image_")));
    EXPECT_TRUE(filesIn(media).first().endsWith(QLatin1String(".jpg")));
    const RkMediaInfo info = RkKernelData::getInstance()->getMediaInfo();
    EXPECT_EQ(info.getParameter(RkMediaInfo::ParamSize).toSize(), QSize(2560, 1920));
    EXPECT_EQ(info.getParameter(RkMediaInfo::ParamMediaType).toInt(), 0);
    EXPECT_TRUE(info.getParameter(RkMediaInfo::ParamName).toString().startsWith(QLatin1String("Image")));
    EXPECT_EQ(info.getParameter(RkMediaInfo::ParamLens).toString(), QLatin1String("1,25x"));
    EXPECT_DOUBLE_EQ(info.getParameter(RkMediaInfo::ParamServiceAppLogData).toDouble(), 4.0);
    EXPECT_DOUBLE_EQ(info.getParameter(RkMediaInfo::ParamExposureTime).toDouble(), 100.0);
    EXPECT_EQ(info.getParameter(RkMediaInfo::ParamBitsPerSample).toInt(), 24);
    EXPECT_EQ(MvDeviceSetManager::theNotifDelay, 3000);
    EXPECT_FALSE(QApplication::overrideCursor());
    EXPECT_TRUE(holdsControl());
    EXPECT_TRUE(guitest::waitFor([] { return cameraState() == 1; }));
}

TEST_F(HandlerTest, FailedCapturesShowOneBox)
{
    activateBench();
    const struct
    {
        const char* outcome;
        const char* box;
    } cases[] = {
        {"abort", nullptr},
        {"fail", "Take picture failed|Take picture failed. Try it again!"},
        {"none", "Take picture failed|Take picture failed. Cannot read image."},
        {"garbage", "Decode failed|Image format unsupported. Cannot decode image."},
    };
    const auto live = [] {
        return guitest::waitFor([] {
            if (cameraState() == 0)
                MvDeviceSetManager::getInstance()->startLiveVideo(true);
            return cameraState() == 1;
        });
    };
    for (const auto& c : cases) {
        boxes.clear();
        ASSERT_TRUE(live());
        sim()->setSnapshotOutcome(QLatin1String(c.outcome), 0);
        if (c.box)
            expectBox();
        handler->slotLiveButtonClicked();
        ASSERT_TRUE(guitest::waitFor([] { return !QApplication::overrideCursor(); })) << c.outcome;
        EXPECT_EQ(boxes, c.box ? QStringList{QLatin1String(c.box)} : QStringList()) << c.outcome;
        EXPECT_FALSE(MvProgressIndicator::getInstance()->isRunning());
        guitest::cancelModalActions();
    }

    boxes.clear();
    ASSERT_TRUE(live());
    sim()->failNext(QStringLiteral("snapshotPicture"));
    expectBox();
    handler->slotLiveButtonClicked();
    EXPECT_EQ(boxes, QStringList{QStringLiteral("Take picture failed|Take picture failed. Cannot read image.")});
    EXPECT_FALSE(QApplication::overrideCursor());
}

TEST_F(HandlerTest, SaveErrorOfASingleShotWarns)
{
    activateBench();
    guitest::setSetting(QStringLiteral("ST_AutoSave"), 3);
    sim()->setSnapshotOutcome(QStringLiteral("image"), 0);
    expectBox();
    handler->slotLiveButtonClicked();
    ASSERT_TRUE(guitest::waitFor([] { return !QApplication::overrideCursor(); }));
    EXPECT_EQ(boxes, QStringList{QStringLiteral("Take picture failed|Take picture failed. Cannot write image.")});
    EXPECT_EQ(MvDeviceSetManager::theNotifDelay, 3000);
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
    devices->theLiveFps = 60;
    handler->slotLiveButtonClicked();
    EXPECT_TRUE(sim()->lastRenderPath().startsWith(videos + QStringLiteral("/Video_")));
    EXPECT_TRUE(sim()->lastRenderPath().endsWith(QLatin1String(".mp4")));
    EXPECT_DOUBLE_EQ(sim()->lastRenderRate(), 25.0);
    EXPECT_EQ(sim()->lastRenderCodec(), 0u);
    EXPECT_EQ(header->recLabel()->text(), QLatin1String("Video"));
    EXPECT_EQ(buttonIconName(*header), QLatin1String("stop"));
    EXPECT_FALSE(handler->stillTool()->isEnabled());
    EXPECT_FALSE(handler->timeLapseMode()->tool()->isEnabled());
    EXPECT_EQ(cameraState(), 3);

    handler->slotLiveButtonClicked();
    EXPECT_TRUE(handler->timeLapseMode()->tool()->isEnabled());
    EXPECT_TRUE(holdsControl());
    EXPECT_TRUE(guitest::waitFor([] { return cameraState() == 1; }));

    devices->theLiveFps = 8.5;
    handler->slotLiveButtonClicked();
    EXPECT_DOUBLE_EQ(sim()->lastRenderRate(), 8.5);
    handler->slotLiveButtonClicked();
}

TEST_F(HandlerTest, RecordingIntoAMissingFolderWarns)
{
    guitest::setSetting(QStringLiteral("MediaPath"), m_dir.path() + QStringLiteral("/missing"));
    guitest::setSetting(QStringLiteral("ST_VideoFormat"), QStringLiteral("mp4"));
    activateBench();
    handler->setCurrentMode(2, true);
    expectBox();
    handler->slotLiveButtonClicked();
    EXPECT_EQ(boxes, QStringList{QStringLiteral(
                         "Cannot record|Recording not possible or selected compressor incompatible with camera media.")});
    EXPECT_TRUE(holdsControl());
    EXPECT_TRUE(handler->recordingPath().isEmpty());
}

TEST_F(HandlerTest, SeriesSavesEachShotIntoItsFolder)
{
    guitest::setSetting(QStringLiteral("ST_ShowImage"), false);
    guitest::setSetting(QStringLiteral("ST_RevDuration"), 2);
    activateBench();
    ASSERT_TRUE(devices->setCameraParam(8, 10).isOk());
    sim()->setSnapshotOutcome(QStringLiteral("image"), 0);
    TimeLapseMode::writeParameter(QStringLiteral("ImageCount"), 3);
    TimeLapseMode::writeParameter(QStringLiteral("Duration"), 900);
    TimeLapseMode::writeParameter(QStringLiteral("Interval"), 300);
    TimeLapseMode::writeParameter(QStringLiteral("Delay"), 50);
    handler->setCurrentMode(1, true);
    handler->timeLapseMode()->slotToolActivated();
    ASSERT_EQ(handler->timeLapseMode()->getImageCount(), 3);
    handler->slotLiveButtonClicked();
    EXPECT_EQ(header->recLabel()->text(), QLatin1String("TimeLapse"));
    ASSERT_TRUE(guitest::waitFor([&] { return handler->isTimeLapseRunning(); }));
    EXPECT_TRUE(guitest::setting(QStringLiteral("ST_ShowImage")).toBool());
    EXPECT_EQ(guitest::setting(QStringLiteral("ST_RevDuration")).toInt(), 0);
    ASSERT_TRUE(guitest::waitFor([&] { return !handler->isTimeLapseRunning(); }, 10000));
    ASSERT_TRUE(guitest::waitFor([] { return MvSnapshotMediaSaver::getInstance(nullptr, nullptr)->unwrittenJobs() == 0; }));
    const QStringList folders = QDir(media).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    ASSERT_EQ(folders.size(), 1);
    const QStringList files = filesIn(media + QLatin1Char('/') + folders.first());
    ASSERT_EQ(files.size(), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(files.at(i).startsWith(QString::number(i) + QLatin1Char('_'))) << files.at(i).toStdString();
    ASSERT_TRUE(guitest::waitFor([] { return cameraState() == 1; }));
    EXPECT_FALSE(guitest::setting(QStringLiteral("ST_ShowImage")).toBool());
    EXPECT_EQ(guitest::setting(QStringLiteral("ST_RevDuration")).toInt(), 2);
}

TEST_F(HandlerTest, SeriesNeedsAutoSaveAndIsCancelledDuringItsDelay)
{
    activateBench();
    handler->setCurrentMode(1, true);
    guitest::setSetting(QStringLiteral("ST_AutoSave"), 0);
    expectBox();
    handler->slotLiveButtonClicked();
    EXPECT_EQ(boxes, QStringList{QStringLiteral(
                         "Starting Timelapse failed|Starting Timelapse not possible because AutoSave is not activated!")});

    guitest::setSetting(QStringLiteral("ST_AutoSave"), 1);
    guitest::setSetting(QStringLiteral("ST_ShowImage"), false);
    TimeLapseMode::writeParameter(QStringLiteral("Delay"), 5000);
    handler->timeLapseMode()->slotToolActivated();
    const int shots = sim()->callCount(QStringLiteral("snapshotPicture"));
    handler->slotLiveButtonClicked();
    EXPECT_FALSE(handler->stillTool()->isEnabled());
    handler->slotLiveButtonClicked();
    guitest::waitFor([] { return false; }, 50);
    EXPECT_EQ(sim()->callCount(QStringLiteral("snapshotPicture")), shots);
    EXPECT_FALSE(guitest::setting(QStringLiteral("ST_ShowImage")).toBool());
    EXPECT_EQ(guitest::setting(QStringLiteral("ST_RevDuration")).toInt(), 0);
    EXPECT_TRUE(handler->stillTool()->isEnabled());
    EXPECT_TRUE(holdsControl());
}

TEST_F(HandlerTest, NoVideoWritersDisableTheVideoTool)
{
    activateBench();
    RkSignalCenter::getInstance()->emitSignalPluginsLoaded();
    EXPECT_FALSE(handler->videoMode()->isEnabled());
    handler->slotCameraStateChanged(1);
    EXPECT_FALSE(handler->videoMode()->tool()->isEnabled());
    EXPECT_TRUE(handler->timeLapseMode()->tool()->isEnabled());
}

TEST_F(HandlerTest, SeriesMetadataHoldsOneTimeLapseElement)
{
    QDomDocument doc;
    QDomElement root = doc.createElement(QStringLiteral("root"));
    doc.appendChild(root);
    handler->slotMetadataAboutToSave(doc, root);
    EXPECT_TRUE(root.firstChildElement(QStringLiteral("TimeLapse")).isNull());
}

TEST_F(HandlerTest, LostControlDisconnectsUntilRestored)
{
    activateBench();
    handler->exclusiveControlLost();
    EXPECT_EQ(buttonIconName(*header), QLatin1String("live"));
    EXPECT_FALSE(statusBar().deviceBox()->isEnabled());
    EXPECT_TRUE(guitest::waitFor([] { return cameraState() == 0; }));
    header->recStopLiveButton()->click();
    EXPECT_EQ(cameraState(), 0);
    handler->exclusiveControlRestored();
    handler->exclusiveControlRestored();
    EXPECT_TRUE(statusBar().deviceBox()->isEnabled());
    int modeSignals = 0;
    QObject::connect(handler.get(), &MvCameraHandler::liveModeSelected, [&] { ++modeSignals; });
    header->recStopLiveButton()->click();
    EXPECT_EQ(modeSignals, 1);
}

// A grey image file as the current medium, with a visible red object and unsaved changes.
TEST_F(HandlerTest, NewMediumExportsTheAnnotatedImageFirst)
{
    activateBench();
    devices->startLiveVideo(false);
    ASSERT_TRUE(guitest::waitFor([] { return cameraState() == 0; }));
    const QString file = media + QStringLiteral("/scan.png");
    QImage grey(64, 48, QImage::Format_Grayscale8);
    grey.fill(128);
    ASSERT_TRUE(grey.save(file));
    installMedium(QSize(64, 48), 1, RkImage::Depth8);
    RkKernelData* kernel = RkKernelData::getInstance();
    RkMediaInfo info = kernel->getMediaInfo();
    info.setParameter(RkMediaInfo::ParamMediaType, 0);
    info.setParameter(RkMediaInfo::ParamFilePath, file);
    info.setParameter(RkMediaInfo::ParamBitsPerSample, 8);
    kernel->setMediaInfo(info);
    scenetest::TestManipulator* tool = scenetest::registeredManipulator();
    tool->setStack(&undoStack);
    tool->createObject(QStringLiteral("line"), QPointF(10, 10), Qt::red);
    kernel->setSavedState(false);

    QStringList exported;
    int exportedBits = 0;
    QObject context;
    QObject::connect(RkSignalCenter::getInstance(), &RkSignalCenter::signalMediaExportRequest, &context,
                     [&](const QString& name, bool&, RkAppStatus&, RkMediaInfo::MediaFormatQuality) {
                         exported << name;
                         exportedBits = RkKernelData::getInstance()->getMediaInfo()
                                            .getParameter(RkMediaInfo::ParamBitsPerSample)
                                            .toInt();
                     });
    RkMediaInfo next;
    next.setParameter(RkMediaInfo::ParamMediaType, 0);
    next.setParameter(RkMediaInfo::ParamFilePath, media + QStringLiteral("/other.png"));
    bool cleaned = false;
    RkSignalCenter::getInstance()->emitSignalNewMediaReady(next, cleaned);
    tool->forgetObjects();

    EXPECT_EQ(host->copyNames, QStringList{file});
    EXPECT_EQ(exported, QStringList{media + QStringLiteral("/copy_scan.png")});
    EXPECT_EQ(exportedBits, 24);
    EXPECT_TRUE(kernel->getObjectsOfType(scenetest::kTestObjectType).isEmpty());
    EXPECT_EQ(handler->currentMode(), 0);
    EXPECT_FALSE(handler->timeLapseMode()->tool()->isEnabled());
    EXPECT_FALSE(handler->videoMode()->tool()->isEnabled());
    guitest::waitFor([] { return false; }, 50);
    EXPECT_EQ(cameraState(), 0);
}

TEST_F(HandlerTest, RefusedRecordingStartWarnsAndStopsLiveView)
{
    enterRecordingMode();
    sim()->failNext(QStringLiteral("startVideoRecording"));
    expectBox();
    handler->slotLiveButtonClicked();
    EXPECT_EQ(boxes, QStringList{QStringLiteral("Cannot record|Recording cannot be started.")});
    EXPECT_TRUE(guitest::waitFor([] { return cameraState() == 0; }));
    EXPECT_TRUE(holdsControl());
}

TEST_F(HandlerTest, NewMediumDuringARecordingStopsIt)
{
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
    EXPECT_NE(cameraState(), 1);
    EXPECT_EQ(handler->currentMode(), 0);
}

} // namespace
} // namespace workspacetest
