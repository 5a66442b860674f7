// The main window with the simulated camera's set: start routine, shortcuts, presentation and
// grid mode, profile parts, individual names, printing, status output and closing.
#include "apptestenv.h"
#include "guitestenv.h"
#include "mvappmenubar.h"
#include "mvdevicesetmanager.h"
#include "mvgridmode.h"
#include "mvguicustomstatbox.h"
#include "mvguimainwindow.h"
#include "mvguistatusbar.h"
#include "mvguitoolbar.h"
#include "mvguitoolbarform.h"
#include "qshadowcheckbox.h"
#include "mvprogressindicator.h"
#include "mvstatusevents.h"
#include "mvtoolbase.h"
#include "prefstorageindividualoptions.h"
#include "rkappsettings.h"
#include "rkdevicedirector.h"
#include "rkphotodevice.h"
#include "rkphotodevicedriver.h"
#include "preferencesdialog.h"
#include "irksimphotocontrol.h"
#include "rksignalcenter.h"
#include "statuscapture.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QDockWidget>
#include <QLabel>
#include <QMenu>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>

#include <thread>

namespace apptest {

namespace {

// Tests the main window inside the test process, with the simulated camera standing in for real
// hardware. Key presses, slots and signals go in; the window's state, the captured status messages
// and the recorded dialog requests are then compared. sim() fetches the camera's driver through
// the device director, or null when the device is missing, and lets a test force a camera state
// directly. Tests that leave the window running put that state back to 1, since a recording state
// changes how keys and closing behave. The two tests at the end close the window and then destroy
// it.
iRkSimPhotoControl* sim()
{
    RkPhotoDevice* device = RkDeviceDirector::getInstance()->getPhotoDevice(QStringLiteral("SimCam_1"));
    return device ? qobject_cast<iRkSimPhotoControl*>(device->getDriver()) : nullptr;
}

// Keeps the order of the messages and drops everything else, so a comparison with a list checks
// both the wording and the sequence.
QStringList loggedMessages(const QList<RkAppStatus>& statuses)
{
    QStringList messages;
    for (const RkAppStatus& status : statuses)
        messages << status.getMessage();
    return messages;
}

// The start routine reads it: garbage that fits no dock arrangement.
const bool thePresets = [] {
    // Runs while the program's static objects are initialised, before main and so before a window
    // can exist. The bool only gives the initialiser something to set.
    presetSetting(QStringLiteral("Dock_layout"), QByteArray("no dock state"));
    return true;
}();

} // namespace

// Checks the record taken while the window started, not its present state, because later actions
// may have changed the camera or the medium.
TEST_F(MainWindowTest, StartRoutineRanOnceWithEmptyMediumAndLiveSimCam)
{
    const StartRecord& start = startRecord();
    EXPECT_EQ(start.appAboutToStart, 1);
    EXPECT_EQ(start.pluginsLoaded, 1);
    EXPECT_EQ(start.mediumSize, QSize(640, 480));
    EXPECT_EQ(start.mediumName, QStringLiteral("Empty"));
    EXPECT_TRUE(start.savedAtStart);
    // Looks at the lowest bit alone, so states 1, 3 and 5 would all pass; which of them holds at
    // this moment is left open.
    EXPECT_EQ(start.cameraStateAtStart & 1, 1);
    EXPECT_EQ(MvDeviceSetManager::getInstance()->getActiveDeviceSetName(), QStringLiteral("SimCam"));
    // No Plugins folder beside the tests: an empty Preferences menu.
    EXPECT_TRUE(window.appMenuBar()->preferencesMenu()->actions().isEmpty());
}

TEST_F(MainWindowTest, F5PausesAndResumesLiveViewButNotWhileRecording)
{
    ASSERT_EQ(cameraState(), 1);
    QTest::keyClick(&window, Qt::Key_F5);
    // Pausing turns 1 into 5, which leaves the lowest bit set, and the second press brings back
    // exactly 1.
    EXPECT_EQ(cameraState(), 5);
    QTest::keyClick(&window, Qt::Key_F5);
    EXPECT_EQ(cameraState(), 1);

    // From here the camera counts as recording. F5 must leave the state at 3, and Ctrl+O must not
    // open the preferences.
    sim()->setState(3);
    QTest::keyClick(&window, Qt::Key_F5);
    EXPECT_EQ(cameraState(), 3);
    QTest::keyClick(&window, Qt::Key_O, Qt::ControlModifier);
    EXPECT_FALSE(window.preferencesDialog()->isVisible());
    // Restores live view; a state left at 3 would make a later close ask about the recording.
    sim()->setState(1);
}

TEST_F(MainWindowTest, ClosingDuringRecordingAsksAndNoKeepsTheRecording)
{
    sim()->setState(3);
    // Taken before the close attempt, so the later comparison shows that answering No sent no
    // further stop to the camera, however many came earlier.
    const int breaks = sim()->callCount(QStringLiteral("breakSnapshot"));
    // The answer has to be prepared before close(), which asks the question and needs the reply
    // before it can return.
    dialogs().answerBox(QMessageBox::No);
    // close() returns false when the window turned the close event down, which is what the answer
    // No has to lead to.
    EXPECT_FALSE(window.close());
    ASSERT_EQ(dialogs().boxes.size(), 1);
    const MvBoxRequest& box = dialogs().boxes.first();
    EXPECT_EQ(box.title, QStringLiteral("Quit Application"));
    EXPECT_EQ(box.text, QStringLiteral("Recording is in progress. Are you sure you want to quit the application?\n"
                                       "The recording will be stopped and kept."));
    EXPECT_EQ(box.buttons, QMessageBox::Yes | QMessageBox::No);
    // Enter confirms quitting while Escape keeps the recording going, so dismissing the box never
    // ends it.
    EXPECT_EQ(box.defaultButton, QMessageBox::Yes);
    EXPECT_EQ(box.escapeButton, QMessageBox::No);
    EXPECT_EQ(cameraState(), 3);
    EXPECT_EQ(sim()->callCount(QStringLiteral("breakSnapshot")), breaks);
    EXPECT_TRUE(window.isVisible());
    sim()->setState(1);
}

TEST_F(MainWindowTest, PresentationModeHidesAndEscapeRestores)
{
    // Both signals write into one list, so their order relative to each other can be checked and
    // not just their number.
    QList<QPair<QString, bool>> events;
    QObject::connect(&window, &MvGuiMainWindowBase::signalPresentationModeChanged, &window,
                     [&](bool on) { events << qMakePair(QStringLiteral("presentation"), on); });
    const auto media = QObject::connect(RkSignalCenter::getInstance(), &RkSignalCenter::signalMediaLoaded,
                                        [&] { events << qMakePair(QStringLiteral("media"), true); });
    QWidget side;
    window.setSidePanel(&side);
    side.show();

    // Escape outside presentation mode must do nothing, not even announce a change. The list being
    // empty here also gives the later comparison a clean start.
    QTest::keyClick(&window, Qt::Key_Escape);
    EXPECT_TRUE(events.isEmpty());

    QTest::keyClick(&window, Qt::Key_F11);
    EXPECT_TRUE(window.isPresentationMode());
    // isHidden() asks whether a widget was hidden itself, so the check does not depend on its
    // parent being on screen. The casts give the mixed widget types one common type to loop over.
    for (QWidget* widget : {static_cast<QWidget*>(window.getGalleryDock()), static_cast<QWidget*>(window.getToolbarDock()),
                            static_cast<QWidget*>(window.getHeaderDock()), static_cast<QWidget*>(window.appMenuBar()),
                            static_cast<QWidget*>(window.statusBarWidget()), &side})
        EXPECT_TRUE(widget->isHidden()) << qPrintable(widget->objectName());
    QTest::keyClick(&window, Qt::Key_Escape);
    EXPECT_FALSE(window.isPresentationMode());
    EXPECT_FALSE(window.getToolbarDock()->isHidden());
    EXPECT_FALSE(window.statusBarWidget()->isHidden());
    EXPECT_FALSE(side.isHidden());
    // The flag is false on entering and true on leaving. Each change is followed by a media
    // signal, so the two key presses give four entries in this order.
    const QList<QPair<QString, bool>> expected = {{QStringLiteral("presentation"), false}, {QStringLiteral("media"), true},
                                                  {QStringLiteral("presentation"), true}, {QStringLiteral("media"), true}};
    EXPECT_EQ(events, expected);
    // The panel is a local of this test, so the window has to let go of it before it is destroyed.
    window.setSidePanel(nullptr);
    QObject::disconnect(media);
}

TEST_F(MainWindowTest, GridKeyTogglesTheOverlayAndLogs)
{
    // Created before the first key press so that both messages are caught. The final comparison
    // allows exactly these two.
    StatusCapture capture;
    QTest::keyClick(&window, Qt::Key_G);
    EXPECT_NE(window.gridItem(), nullptr);
    QTest::keyClick(&window, Qt::Key_G);
    EXPECT_EQ(window.gridItem(), nullptr);
    EXPECT_EQ(loggedMessages(StatusCapture::captured()),
              QStringList({QStringLiteral("Entered grid mode"), QStringLiteral("Entered normal mode from grid mode")}));
}

TEST_F(MainWindowTest, ActiveToolListActivatesLastNamedFirstAndEmptyListChangesNothing)
{
    MvToolBase first(&window, QStringLiteral("tool"), QStringLiteral("T1"), QStringLiteral("T1"), false);
    MvToolBase second(&window, QStringLiteral("tool"), QStringLiteral("T2"), QStringLiteral("T2"), false);
    first.setEnabled(true);
    second.setEnabled(true);
    QStringList order;
    // Switching off is reported through the same signal, so only activations are noted.
    QObject::connect(&first, &MvToolBase::toolActivated, [&](bool on) { if (on) order << QStringLiteral("T1"); });
    QObject::connect(&second, &MvToolBase::toolActivated, [&](bool on) { if (on) order << QStringLiteral("T2"); });

    RkAppSettings::beginGroup(MvToolBase::kKeyTools);
    // An empty list of active tools is stored first, to show that a profile naming none activates
    // none.
    RkAppSettings::setValue(QStringLiteral("active"), QStringList());
    RkAppSettings::endGroup();
    window.slotSettingsProfileChanged();
    EXPECT_TRUE(order.isEmpty());

    RkAppSettings::beginGroup(MvToolBase::kKeyTools);
    RkAppSettings::setValue(QStringLiteral("active"), QStringList({QStringLiteral("T1"), QStringLiteral("T2")}));
    RkAppSettings::endGroup();
    window.slotSettingsProfileChanged();
    // The list names T1 before T2 but is worked through from the end, so the first-named tool is
    // activated last.
    EXPECT_EQ(order, QStringList({QStringLiteral("T2"), QStringLiteral("T1")}));

    window.slotSettingsProfileAboutToChange();
    RkAppSettings::beginGroup(MvToolBase::kKeyTools);
    EXPECT_EQ(RkAppSettings::value(QStringLiteral("collapsed")).toString(), QString());
    RkAppSettings::endGroup();
}

// The preset layout does not decode to a dock state, so each dock must stand where the window
// places it by default: toolbar right, header top, gallery left.
TEST_F(MainWindowTest, UnfittingDockLayoutKeptTheDefaultArrangement)
{
    // Preset before the start routine read it.
    EXPECT_EQ(window.dockWidgetArea(window.getToolbarDock()), Qt::RightDockWidgetArea);
    EXPECT_EQ(window.dockWidgetArea(window.getHeaderDock()), Qt::TopDockWidgetArea);
    EXPECT_EQ(window.dockWidgetArea(window.getGalleryDock()), Qt::LeftDockWidgetArea);
}

// A file name handed to the window and how its status bar box should answer it.
struct NameCase
{
    const char* name;
    QString given;
    // True when the box should show the name built by PrefStorageIndividualOptions in place of the
    // text that was given.
    bool expectBuilt;
};

// Takes the parameter through WithParamInterface because MainWindowTest is already a test fixture;
// TestWithParam would bring in a second testing::Test base.
class IndividualName : public MainWindowTest, public ::testing::WithParamInterface<NameCase>
{
};

TEST_P(IndividualName, SelectsOrAddsTheEntry)
{
    MvGuiCustomStatBox* box = window.statusBarWidget()->userTextBox();
    box->addItem(QStringLiteral("listed"));
    const int count = box->count();
    window.slotNewIndividualFileName(GetParam().given);
    // An empty name adds nothing and selects the entry at index 1. The checks below do not apply
    // to it, so the case ends here.
    if (GetParam().given.isEmpty()) {
        EXPECT_EQ(box->currentIndex(), 1);
        EXPECT_EQ(box->count(), count);
        return;
    }
    const QString expected = GetParam().expectBuilt ? PrefStorageIndividualOptions::getInstance()->buildFileName()
                                                    : GetParam().given;
    EXPECT_EQ(box->currentText(), expected);
    // findText returns the first match, so its being the current entry also shows that no equal
    // entry stands before it.
    EXPECT_EQ(box->findText(expected, Qt::MatchExactly | Qt::MatchCaseSensitive), box->currentIndex());
    const int afterFirst = box->count();
    // The same name a second time has to find the entry the first call selected or added, so the
    // count stays as it was.
    window.slotNewIndividualFileName(GetParam().given);
    EXPECT_EQ(box->count(), afterFirst);
    if (GetParam().given == QLatin1String("listed")) {
        EXPECT_EQ(afterFirst, count);
    }
}

// A name of five dashes is not used as text but replaced by a built one. The other two non-empty
// names are taken as given, one already in the box and one new.
INSTANTIATE_TEST_SUITE_P(Names, IndividualName,
                         ::testing::Values(NameCase{"Listed", QStringLiteral("listed"), false},
                                           NameCase{"New", QStringLiteral("fresh name"), false},
                                           NameCase{"Empty", QString(), false},
                                           NameCase{"Dashes", QStringLiteral("-----"), true}),
                         [](const ::testing::TestParamInfo<NameCase>& info) { return std::string(info.param.name); });

TEST_F(MainWindowTest, PrintDrawsTheImageIntoThePdfAndCancelDoesNothing)
{
    QTemporaryDir folder;
    const QString pdf = folder.path() + QStringLiteral("/print.pdf");
    StatusCapture capture;
    // An empty path plays the part of a cancelled print dialog: no file and no status message may
    // result.
    dialogs().answerPrint(QString());
    window.slotPrintImg();
    EXPECT_FALSE(QFile::exists(pdf));
    EXPECT_TRUE(StatusCapture::captured().isEmpty());

    dialogs().answerPrint(pdf);
    window.slotPrintImg();
    EXPECT_GT(QFileInfo(pdf).size(), 0);
    // The capture has been running since before the cancelled attempt, so this single message also
    // confirms that the first call reported nothing.
    EXPECT_EQ(loggedMessages(StatusCapture::captured()), QStringList{QStringLiteral("Print image successful")});
}

TEST_F(MainWindowTest, FullCameraControlDisablesPreferences)
{
    MvDeviceSetManager* devices = MvDeviceSetManager::getInstance();
    // The signal is emitted by hand with no device, which tests the window's reaction alone.
    // Granting disables the menu and the second emission gives it back.
    emit devices->signalFullCameraControlGranted(nullptr, true);
    EXPECT_FALSE(window.appMenuBar()->preferencesMenu()->isEnabled());
    emit devices->signalFullCameraControlGranted(nullptr, false);
    EXPECT_TRUE(window.appMenuBar()->preferencesMenu()->isEnabled());
}

TEST_F(MainWindowTest, HelpTextsAndBoxesFromOtherThreadsArriveAsEvents)
{
    const MvGuiToolBarForm& toolBar = window.findChild<MvGuiToolBar*>()->form();
    // Help is switched on first, so that the text sent by the worker has a place to show up.
    toolBar.helpcheckBox->setChecked(true);
    // Joining here also proves that neither call waits for the GUI thread: that thread stands in
    // join() and handles no events, so a waiting call would hang the test.
    std::thread([this] {
        window.displayHelpText(QStringLiteral("from a worker"), 30);
        RkAppStatus status(RkAppStatus::Warning, 0, QStringLiteral("careful"), QStringLiteral("worker"));
        showStatusDialog(&window, status);
    }).join();
    // Nothing may be shown yet, because the worker only posted its requests. The status object has
    // left the worker's stack by now, so its text must have travelled with the event.
    EXPECT_TRUE(dialogs().boxes.isEmpty());
    // Delivers the events waiting for this window without running an event loop, which makes the
    // moment of display exact.
    QCoreApplication::sendPostedEvents(&window);
    ASSERT_EQ(dialogs().boxes.size(), 1);
    EXPECT_EQ(dialogs().boxes.first().title, QStringLiteral("Warning!"));
    EXPECT_EQ(dialogs().boxes.first().text, QStringLiteral("careful"));
    EXPECT_TRUE(toolBar.theLBHelp->text().contains(QStringLiteral("from a worker")));
}

// Last: the window shuts down here.
TEST_F(MainWindowTest, YesDuringRecordingStopsItAndShutsDownWithProgress)
{
    MvProgressIndicator* progress = MvProgressIndicator::getInstance();
    QList<double> seen;
    // If the closing signal never came, -1 would remain, and -1 & 2 is 2, so the check after the
    // close would fail instead of passing unnoticed.
    int stateAtClose = -1;
    // Takes both readings at the moment the shutdown is announced, because afterwards the progress
    // has moved on and the devices are gone.
    const auto connection = QObject::connect(RkSignalCenter::getInstance(), &RkSignalCenter::signalAppAboutToClose, [&] {
        seen << progress->getProgressValue();
        stateAtClose = cameraState();
    });
    sim()->setState(3);
    dialogs().answerBox(QMessageBox::Yes);
    EXPECT_TRUE(window.close());
    // The recording stopped before the shutdown began.
    EXPECT_EQ(stateAtClose & 2, 0);
    seen << progress->getProgressValue();
    QObject::disconnect(connection);
    // One value comes from the signal and one from after the close, so a size of 2 means that the
    // shutdown was announced exactly once. The progress has to run from 0 to 100 between them.
    ASSERT_EQ(seen.size(), 2);
    EXPECT_EQ(seen.first(), 0.0);
    EXPECT_EQ(seen.last(), 100.0);
    // The devices were released, and nothing after made them again.
    EXPECT_EQ(MvDeviceSetManager::existingInstance(), nullptr);
}

// After the shutdown: the window and its tools go once the devices were released, as at the
// program's end, and must not bring a new device-set manager to life.
TEST(MainWindowEnd, GoesWithoutMakingTheReleasedDevicesAgain)
{
    MvGuiMainWindow& window = mainWindow();
    // Lets this test also run by itself: if no earlier test closed the window, it is closed here,
    // so that the devices are released before the window is destroyed.
    if (window.isVisible()) {
        ASSERT_TRUE(window.close());
    }
    // Must hold before the window goes, or the same check afterwards could not tell a manager left
    // over from one newly made.
    ASSERT_EQ(MvDeviceSetManager::existingInstance(), nullptr);
    endMainWindow();
    EXPECT_EQ(MvDeviceSetManager::existingInstance(), nullptr);
}

} // namespace apptest
