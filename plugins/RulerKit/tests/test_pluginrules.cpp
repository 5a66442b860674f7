/*
 * Drives one plug-in and its tool through the events that switch measuring on and off: media
 * loads, camera states, device set changes, the buddy image and the preferences dialog. The
 * window, the kernel data and the device manager are shared by the whole program, so TearDown()
 * has to undo what a test leaves in them. Two calibrations exist side by side: loadMedium() gives
 * one to the medium, calibrateObjective() one to the current objective, and the rules differ in
 * which they ask. Results are read from isEnabled() and isActive(), which are separate states: an
 * activation can be remembered while the tool is disabled.
 */
#include "mvgsmanipdistance.h"
#include "mvguimeasurementtool.h"
#include "mvmeasurementtoolplugin.h"
#include "mvtoolbase.h"
#include "rulerkittestenv.h"
#include "testmainwindow.h"

#include "irksimphotocontrol.h"
#include "mvdevicesetmanager.h"
#include "rkdevicedirector.h"
#include "rkgseditor.h"
#include "rkimage.h"
#include "rkkernelimage.h"
#include "rkkerneldata.h"
#include "rkmediainfo.h"
#include "rkphotodevice.h"
#include "rkphotodevicedriver.h"
#include "rkshowncalibration.h"
#include "rksignalcenter.h"

#include <QApplication>
#include <QDialog>
#include <QFileInfo>
#include <QListWidget>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStackedLayout>
#include <QTest>
#include <QVBoxLayout>

namespace rulerkit_pluginrules {

// One plug-in per test program: its tools register the measurement types.
struct PluginWorld {
    TestMainWindow* window;
    MvMeasurementToolPlugin* plugin;
};

// Built at the first call and kept until the program ends; nothing deletes the window or the
// plug-in. Every test therefore gets the same tool, in whatever state the test before it left.
PluginWorld& world()
{
    static PluginWorld theWorld = [] {
        auto* window = new TestMainWindow();
        auto* plugin = new MvMeasurementToolPlugin();
        // The result is not looked at here; a create() that failed shows up as a null tool in
        // SetUp().
        plugin->create(QStringLiteral("Measurement"), window, &scenetest::undoStack());
        return PluginWorld{window, plugin};
    }();
    return theWorld;
}

class PluginRules : public rulerkittest::PanelTest
{
protected:
    void SetUp() override
    {
        rulerkittest::PanelTest::SetUp();
        installImage(QSize(640, 480), Qt::gray);
        plugin = world().plugin;
        tool = plugin->tool();
        // A fatal failure in SetUp() makes GoogleTest skip the test body, so the tests can use the
        // tool without checking it again.
        ASSERT_NE(tool, nullptr);
    }

    // Cleans the shared window and device manager before the base class takes its turn. The
    // enabled state is not reset, so a test that depends on it has to load its own medium first.
    void TearDown() override
    {
        tool->slotActivate(false);
        // findChildren() returns a list of its own, so deleting hints inside the loop does not
        // disturb the iteration.
        for (QMessageBox* hint : world().window->getPreferencesDialog()->findChildren<QMessageBox*>())
            delete hint;
        world().window->getPreferencesDialog()->hide();
        world().window->getPreferencesPageList()->clear();
        // An objective chosen by calibrateObjective() would otherwise still be current in the next
        // test and count as a calibration there.
        MvDeviceSetManager::getInstance()->setCurrentObjective(QString());
        rulerkittest::PanelTest::TearDown();
    }

    // Makes the objective current before storing its scale. Passing 0 takes the calibration away
    // again.
    static void calibrateObjective(double umPerPixel)
    {
        MvDeviceSetManager* devices = MvDeviceSetManager::getInstance();
        devices->setCurrentObjective(QStringLiteral("10x"));
        devices->setMeasurementCalibration(QStringLiteral("10x"), umPerPixel);
    }

    // An enabled, active tool on a live stream without any calibration.
    void activateOnLiveStream()
    {
        loadMedium(51, QVariant());
        // ASSERT_TRUE leaves only this helper: on a failure the calling test goes on, but without
        // the activation.
        ASSERT_TRUE(tool->isEnabled());
        tool->slotActivate(true);
    }

    // Stores the media info first and emits afterwards, so that whoever handles the signal finds
    // the new medium. An invalid umPerPixel leaves the parameter out altogether, which is how the
    // tests describe an uncalibrated medium.
    static void loadMedium(int type, const QVariant& umPerPixel, int fileFormat = 0)
    {
        RkMediaInfo info;
        info.setParameter(RkMediaInfo::ParamMediaType, type);
        info.setParameter(RkMediaInfo::ParamFileFormat, fileFormat);
        if (umPerPixel.isValid())
            info.setParameter(RkMediaInfo::ParamUmPerPix, umPerPixel);
        RkKernelData::getInstance()->setMediaInfo(info);
        // Callers read the tool's state right after this, so the handlers have to run inside the
        // emit, as direct connections do. A queued connection would make the tests see the old
        // state.
        emit RkSignalCenter::getInstance()->signalMediaLoaded();
    }

    MvMeasurementToolPlugin* plugin = nullptr;
    MvToolBase* tool = nullptr;
};

// The name becomes part of the test's name, so it has to be unique in its suite and made of
// letters, digits or underscores.
struct MediaCase {
    const char* name;
    int type;
    QVariant umPerPixel;
    int fileFormat;
    bool enabled;
};

// GoogleTest prints a failing parameter with this operator and would fall back to the raw bytes of
// the struct without it.
std::ostream& operator<<(std::ostream& os, const MediaCase& c) { return os << c.name; }

class PluginMedia : public PluginRules, public ::testing::WithParamInterface<MediaCase> {};

TEST_P(PluginMedia, MediumDecidesEnabling)
{
    const MediaCase& c = GetParam();
    loadMedium(c.type, c.umPerPixel, c.fileFormat);
    EXPECT_EQ(tool->isEnabled(), c.enabled);
}

// Type 0 needs a scale and type 51 does without one. Types 50, 33 and 100 come with a scale and
// are still refused, so a calibration alone does not enable the tool.
INSTANTIATE_TEST_SUITE_P(
    Plugin, PluginMedia,
    ::testing::Values(MediaCase{"UncalibratedStill", 0, QVariant(), 0, false},
                      MediaCase{"CalibratedStill", 0, QSizeF(1, 1), 0, true},
                      MediaCase{"LiveStreamWithoutCalibration", 51, QVariant(), 0, true},
                      MediaCase{"VideoFile", 50, QSizeF(1, 1), 50, false},
                      MediaCase{"TimeSequence", 33, QSizeF(1, 1), 0, false},
                      MediaCase{"NoMedium", 100, QSizeF(1, 1), 0, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PluginRules, CreateBuildsDisabledToolWithManipulatorsInOrder)
{
    EXPECT_NE(plugin->panel(), nullptr);
    QList<int> types;
    for (RkGsManipulator* manipulator : plugin->manipulators())
        types << manipulator->getObjectType();
    // The order counts beyond this test: others here take manipulators().first() for the distance
    // measurement.
    EXPECT_EQ(types, QList<int>({66653, 66655, 66755, 66658, 66659, 66656, 66651}));
}

TEST_F(PluginRules, RecordingDeactivatesAndReenableRestores)
{
    loadMedium(0, QSizeF(1, 1));
    tool->slotActivate(true);
    ASSERT_TRUE(tool->isActive());
    // State 2 takes the tool away but its activation is remembered: the calibrated load below
    // brings back both, without another slotActivate(true).
    emit MvDeviceSetManager::getInstance()->signalCameraStatePermanentlyChanged(2);
    EXPECT_FALSE(tool->isActive());
    EXPECT_FALSE(tool->isEnabled());
    loadMedium(0, QSizeF(1, 1));
    EXPECT_TRUE(tool->isEnabled());
    EXPECT_TRUE(tool->isActive());
}

TEST_F(PluginRules, EndOfARecordingGivesTheToolBack)
{
    loadMedium(0, QSizeF(1, 1));
    tool->slotActivate(true);
    emit MvDeviceSetManager::getInstance()->signalCameraStatePermanentlyChanged(3);
    EXPECT_FALSE(tool->isEnabled());
    // State 1 alone gives back the tool that state 3 took, and its activation too; no medium is
    // loaded in between.
    emit MvDeviceSetManager::getInstance()->signalCameraStatePermanentlyChanged(1);
    EXPECT_TRUE(tool->isEnabled());
    EXPECT_TRUE(tool->isActive());
}

// Live frames shown over an uncalibrated still (the one before a recording, or the start's empty
// medium) are measurable, as a live stream is.
TEST_F(PluginRules, LiveFramesOverAnUncalibratedStillKeepTheToolUsable)
{
    loadMedium(0, QVariant());
    ASSERT_FALSE(tool->isEnabled());
    // The live scale is set while the tool is disabled, then the same uncalibrated still is loaded
    // again so that the media check runs with live frames present.
    RkShownCalibration::setLiveUmPerPixel(QSizeF(0.5, 0.5));
    loadMedium(0, QVariant());
    const bool enabledOverStill = tool->isEnabled();
    // PluginMedia shows type 100 refused even with a scale of its own; while live frames are shown
    // it is accepted without one.
    loadMedium(100, QVariant());
    const bool enabledOverNone = tool->isEnabled();
    // The live scale is global and would enable the tool in later tests, so it ends before the
    // results are checked.
    RkShownCalibration::endLiveFrames();
    EXPECT_TRUE(enabledOverStill);
    EXPECT_TRUE(enabledOverNone);
}

TEST_F(PluginRules, OtherDeviceFlagsChangeNothing)
{
    loadMedium(0, QVariant());
    emit MvDeviceSetManager::getInstance()->signalDeviceSetModified(0x200);
    EXPECT_FALSE(tool->isEnabled());
    // A handler that blocks the tool's signals has to release them on every way out, also when it
    // finds nothing to do; otherwise the tool would stay silent from then on.
    EXPECT_FALSE(tool->signalsBlocked());
}

TEST_F(PluginRules, DisablingPanelEndsMeasurementOverride)
{
    loadMedium(0, QSizeF(1, 1));
    // The normal manipulator is set first and the measurement laid over it, so the test can tell
    // that just the override goes when the panel is disabled.
    editor->setManipulator(manipulator);
    editor->setOverrideManipulator(plugin->manipulators().first());
    ASSERT_EQ(editor->getOverrideManipulator(), plugin->manipulators().first());
    plugin->panel()->setEnabled(false);
    EXPECT_NE(editor->getOverrideManipulator(), plugin->manipulators().first());
    // The panel belongs to the shared plug-in and would stay disabled for the tests that follow.
    plugin->panel()->setEnabled(true);
}

TEST_F(PluginRules, ActivationWithoutCalibrationOpensDeviceConfiguration)
{
    QListWidget* pages = world().window->getPreferencesPageList();
    pages->addItem(QStringLiteral("General"));
    pages->addItem(QStringLiteral("Devices"));
    // The page is found by its what's-this text, not by its label or place: row 1 carries the text
    // under the label Devices, and row 1 has to become current.
    pages->item(1)->setWhatsThis(QStringLiteral("Device Configuration"));
    activateOnLiveStream();
    EXPECT_TRUE(world().window->getPreferencesDialog()->isVisible());
    EXPECT_EQ(pages->currentRow(), 1);
    // The activation is taken back within the same call, so the tool must not be left active or
    // expanded behind the preferences.
    EXPECT_FALSE(tool->isActive());
    EXPECT_FALSE(tool->isExpanded());
}

TEST_F(PluginRules, ActivationWithoutCalibrationSaysWhyAndShowsTheCalibration)
{
    QListWidget* pages = world().window->getPreferencesPageList();
    pages->addItem(QStringLiteral("Devices"));
    pages->item(0)->setWhatsThis(QStringLiteral("Device Configuration"));
    // A device page higher than the dialog, its calibration button at the bottom.
    auto* page = new QWidget;
    auto* scroll = new QScrollArea(page);
    (new QVBoxLayout(page))->addWidget(scroll);
    auto* content = new QWidget;
    // A scroll area does not shrink its widget below the minimum size. With 2000 pixels of content
    // in a dialog 300 high, the button at 1950 starts far outside the view.
    content->setMinimumSize(200, 2000);
    auto* calibrate = new QPushButton(QStringLiteral("Calibrate"), content);
    // The button is looked up by this object name, so it has to match the name the plug-in
    // searches for.
    calibrate->setObjectName(QStringLiteral("calibrateNowBttn"));
    calibrate->move(10, 1950);
    scroll->setWidget(content);
    QStackedLayout* stack = world().window->getPreferencesPageStack();
    stack->addWidget(page);
    stack->setCurrentWidget(page);
    world().window->getPreferencesDialog()->resize(500, 300);

    activateOnLiveStream();
    auto* hint = world().window->getPreferencesDialog()->findChild<QMessageBox*>(
        QStringLiteral("measurementCalibrationHint"));
    ASSERT_NE(hint, nullptr);
    EXPECT_TRUE(hint->isVisible());
    EXPECT_TRUE(hint->isModal());
    EXPECT_TRUE(hint->text().contains(QStringLiteral("calibration")));
    // visibleRegion() is clipped by the scroll area, so it reaches the button's full height only
    // once the button is scrolled completely into view. The scroll bar condition rules out a
    // layout that shows the button without scrolling. Layout and scrolling may need several rounds
    // of the event loop, hence the wait.
    EXPECT_TRUE(waitFor([&] {
        return calibrate->visibleRegion().boundingRect().height() == calibrate->height()
            && scroll->verticalScrollBar()->value() > 0;
    }));
    EXPECT_FALSE(tool->isActive());

    hint->close();
    // removeWidget() takes the page out of the layout without deleting it, and the window outlives
    // the test. Deleting the page also deletes the scroll area, its content and the button.
    stack->removeWidget(page);
    delete page;
}

// The hint holds the keyboard: Return answers it and leaves the Calibrate button behind it alone.
TEST_F(PluginRules, ReturnAnswersTheCalibrationHintNotTheCalibrationBehindIt)
{
    QListWidget* pages = world().window->getPreferencesPageList();
    pages->addItem(QStringLiteral("Devices"));
    pages->item(0)->setWhatsThis(QStringLiteral("Device Configuration"));
    auto* page = new QWidget;
    auto* calibrate = new QPushButton(QStringLiteral("Calibrate"), page);
    calibrate->setObjectName(QStringLiteral("calibrateNowBttn"));
    QStackedLayout* stack = world().window->getPreferencesPageStack();
    stack->addWidget(page);
    stack->setCurrentWidget(page);
    const QSignalSpy pressed(calibrate, &QPushButton::clicked);

    activateOnLiveStream();
    // Held by a QPointer because the hint may delete itself once answered; the pointer then turns
    // null instead of dangling.
    QPointer<QMessageBox> hint = world().window->getPreferencesDialog()->findChild<QMessageBox*>(
        QStringLiteral("measurementCalibrationHint"));
    ASSERT_TRUE(hint);
    EXPECT_EQ(hint->defaultButton(), hint->button(QMessageBox::Ok));
    // Before the hint is the active window, the focus widget could still belong to the dialog
    // behind it, and the key would test the wrong window.
    ASSERT_TRUE(waitFor([&] { return QApplication::activeWindow() == hint; })) << "the hint has no keyboard";
    QWidget* focus = QApplication::focusWidget();
    QTest::keyClick(focus ? focus : hint.data(), Qt::Key_Return);
    // A deleted hint and a hidden one both count as answered.
    EXPECT_TRUE(waitFor([&] { return !hint || !hint->isVisible(); })) << "Return did not answer the hint";
    EXPECT_EQ(pressed.count(), 0) << "Return pressed Calibrate";
    EXPECT_TRUE(world().window->getPreferencesDialog()->isVisible());
    // Calibrate is the dialog's own focus widget, so it is the button Return would have reached if
    // the hint had not held the keyboard.
    EXPECT_EQ(world().window->getPreferencesDialog()->focusWidget(), calibrate);

    stack->removeWidget(page);
    delete page;
}

// The tool opens only when both conditions hold: a calibration exists and the dialog was accepted.
struct PreferencesEnd {
    const char* name;
    bool calibrated;
    QDialog::DialogCode answer;
    bool toolOpens;
};

std::ostream& operator<<(std::ostream& os, const PreferencesEnd& c) { return os << c.name; }

class PluginPreferencesEnd : public PluginRules, public ::testing::WithParamInterface<PreferencesEnd> {};

// The user went to the preferences to calibrate: Ok with a calibration opens the measurement.
TEST_P(PluginPreferencesEnd, OkAfterCalibratingOpensTheTool)
{
    QListWidget* pages = world().window->getPreferencesPageList();
    pages->addItem(QStringLiteral("Devices"));
    pages->item(0)->setWhatsThis(QStringLiteral("Device Configuration"));
    activateOnLiveStream();
    ASSERT_FALSE(tool->isActive());
    if (GetParam().calibrated)
        calibrateObjective(0.5);
    auto* preferences = qobject_cast<QDialog*>(world().window->getPreferencesDialog());
    ASSERT_NE(preferences, nullptr);
    // done() closes the dialog and reports the answer through finished(), just as its buttons
    // would, so no button has to be found and clicked.
    preferences->done(GetParam().answer);
    EXPECT_EQ(tool->isActive(), GetParam().toolOpens);
    if (GetParam().toolOpens) {
        // Activation is there at once, but the panel may expand later, so this is polled.
        EXPECT_TRUE(waitFor([&] { return tool->isExpanded(); })) << "the panel does not open";
    }

    // Preferences opened and closed later, for anything else, leave the tool as it is.
    tool->slotActivate(false);
    // In the calibrated cases the calibration still stands, so a reaction left over from the first
    // closing would switch the tool on here. Waiting for the preferences has to end with their
    // first closing, whatever the answer was.
    preferences->show();
    preferences->done(QDialog::Accepted);
    EXPECT_FALSE(tool->isActive());
}

// Each condition fails once on its own: Ok without a calibration, and a calibration followed by
// Cancel.
INSTANTIATE_TEST_SUITE_P(PluginRules, PluginPreferencesEnd,
                         ::testing::Values(PreferencesEnd{"OkCalibrated", true, QDialog::Accepted, true},
                                           PreferencesEnd{"OkUncalibrated", false, QDialog::Accepted, false},
                                           PreferencesEnd{"CancelCalibrated", true, QDialog::Rejected, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PluginRules, ActivationWithoutCalibrationOrDevicePageKeepsToolOn)
{
    // Here the text is the item's label and the what's-this text is not set, so no page matches.
    // The preferences still open, but the activation is not taken back.
    world().window->getPreferencesPageList()->addItem(QStringLiteral("Device Configuration"));
    activateOnLiveStream();
    EXPECT_TRUE(world().window->getPreferencesDialog()->isVisible());
    EXPECT_TRUE(tool->isActive());
}

TEST_F(PluginRules, ObjectiveCalibrationServesActivationButNotTheMediaCheck)
{
    calibrateObjective(0.5);
    loadMedium(0, QVariant());
    // The media check asks the medium alone: the objective's 0.5 does not enable the tool over an
    // uncalibrated still, although isMeasurementCalibrated() is true at the same moment.
    EXPECT_FALSE(tool->isEnabled());
    EXPECT_TRUE(plugin->isMeasurementCalibrated());
    activateOnLiveStream();
    EXPECT_TRUE(tool->isActive());
    // On the live stream the objective's calibration is enough, so the activation goes through
    // without a detour to the preferences.
    EXPECT_FALSE(world().window->getPreferencesDialog()->isVisible());
}

TEST_F(PluginRules, GoingLiveNeedsObjectiveCalibration)
{
    loadMedium(0, QSizeF(1, 1));
    tool->slotActivate(true);
    ASSERT_TRUE(tool->isActive());
    // State 4 does not ask for a calibration: the tool stays active although the objective has
    // none yet.
    emit MvDeviceSetManager::getInstance()->signalCameraStateChanged(4);
    EXPECT_TRUE(tool->isActive());
    calibrateObjective(0.5);
    emit MvDeviceSetManager::getInstance()->signalCameraStateChanged(1);
    EXPECT_TRUE(tool->isActive());
    // A scale of 0 counts as no calibration. The medium's own scale of 1 is still in place but
    // does not help, because state 1 asks the objective.
    calibrateObjective(0);
    emit MvDeviceSetManager::getInstance()->signalCameraStateChanged(1);
    EXPECT_FALSE(tool->isActive());
}

TEST_F(PluginRules, SetActivatedWithoutCameraActsOnLiveStreamOnly)
{
    loadMedium(0, QSizeF(1, 1));
    // Without an active camera the same signal has two outcomes: a calibrated still keeps the
    // tool, a live stream loses it.
    emit MvDeviceSetManager::getInstance()->signalDeviceSetModified(MvDeviceSetManager::SetActivated);
    EXPECT_TRUE(tool->isEnabled());
    activateOnLiveStream();
    emit MvDeviceSetManager::getInstance()->signalDeviceSetModified(MvDeviceSetManager::SetActivated);
    EXPECT_FALSE(tool->isEnabled());
    EXPECT_FALSE(tool->signalsBlocked());
}

TEST_F(PluginRules, SetActivatedWithCameraEnablesAndRestoresActivationWhenCalibrated)
{
    RkDeviceDirector* director = RkDeviceDirector::getInstance();
    // The director takes a folder, not a file, and has to know it before it creates the devices.
    director->setPluginFolder(QFileInfo(QStringLiteral(KESTRIX_SIMCAM)).absolutePath());
    director->createPhotoDevices();
    RkPhotoDevice* camera = director->getPhotoDevice(QStringLiteral("SimCam_1"));
    ASSERT_NE(camera, nullptr);
    qobject_cast<iRkSimPhotoControl*>(camera->getDriver())->setManualFrames(true);
    MvDeviceSetManager* devices = MvDeviceSetManager::getInstance();
    ASSERT_TRUE(devices->setActiveCamera(camera).isOk());

    loadMedium(0, QSizeF(1, 1));
    tool->slotActivate(true);
    // Disables the tool while it is active, so an activation is pending when the signal comes.
    loadMedium(0, QVariant());
    ASSERT_FALSE(tool->isEnabled());
    // With an active camera the signal enables the tool even over this uncalibrated still, but the
    // pending activation is dropped because the objective has no calibration.
    emit devices->signalDeviceSetModified(MvDeviceSetManager::SetActivated);
    EXPECT_TRUE(tool->isEnabled());
    EXPECT_FALSE(tool->isActive()) << "no calibration: deactivated";

    tool->slotActivate(true);
    // Brings the tool back to disabled with a pending activation, the starting point for the
    // calibrated run.
    tool->setEnabled(false, false);
    calibrateObjective(0.5);
    // Two flags arrive together, so SetActivated has to be tested as a bit; comparing the whole
    // value would miss it.
    emit devices->signalDeviceSetModified(MvDeviceSetManager::SetActivated | MvDeviceSetManager::SetRemoved);
    EXPECT_TRUE(tool->isEnabled());
    EXPECT_TRUE(tool->isActive());
    EXPECT_FALSE(tool->signalsBlocked());
    // The manager goes first, since the director's camera is still set as its active one.
    MvDeviceSetManager::release();
    RkDeviceDirector::release();
}

TEST_F(PluginRules, LiveStreamRefreshesEveryLabelOtherMediaDoNot)
{
    loadMedium(0, QSizeF(1, 1));
    RkGsManipulator* distance = plugin->manipulators().first();
    distance->activate();
    rulerkittest::sendMouse(distance, QEvent::GraphicsSceneMousePress, QPointF(10, 10));
    // The drag covers 30 by 40 pixels, so its length is 50 pixels: 50.000 at one micrometre per
    // pixel and 100.00 at two.
    rulerkittest::sendMouse(distance, QEvent::GraphicsSceneMouseMove, QPointF(40, 50));
    rulerkittest::sendMouse(distance, QEvent::GraphicsSceneMouseRelease, QPointF(40, 50));
    distance->deactivate();
    ASSERT_EQ(editor->getAllChildGsObjects().size(), 1);
    const RkGsObject* item = editor->getAllChildGsObjects().first();
    // The blank after the number makes the prefix cover all its digits, while the unit behind it
    // is left open.
    ASSERT_TRUE(item->getDisplayValue().startsWith("50.000 ")) << qPrintable(item->getDisplayValue());
    loadMedium(0, QSizeF(2, 2));
    EXPECT_TRUE(item->getDisplayValue().startsWith("50.000 ")) << "a still keeps its labels";
    // Same scale as the still before it; only the media type differs, and that alone makes the
    // label follow.
    loadMedium(51, QSizeF(2, 2));
    EXPECT_TRUE(item->getDisplayValue().startsWith("100.00 ")) << qPrintable(item->getDisplayValue());
}

// The last two fields differ just for the calibrated still. The uncalibrated one was disabled by
// its medium, not by the buddy image, so removing the buddy must not enable it.
struct BuddyCase {
    const char* name;
    QVariant umPerPixel;
    bool enabledWithBuddy;
    bool enabledAfter;
};

std::ostream& operator<<(std::ostream& os, const BuddyCase& c) { return os << c.name; }

class PluginBuddy : public PluginRules, public ::testing::WithParamInterface<BuddyCase> {};

TEST_P(PluginBuddy, BuddyImageDisablesAndOnlyOwnDisablingIsUndone)
{
    const BuddyCase& c = GetParam();
    RKKernelImage* image = installImage(QSize(640, 480), Qt::gray);
    loadMedium(0, c.umPerPixel);
    RkImage buddy(320, 480, 3, RkImage::Depth8);
    buddy.fillColor(10, 20, 30);
    ASSERT_TRUE(image->setBuddyImage(&buddy, iRKKernelImage::BuddyLeft, false));
    editor->setScale(0.5);
    EXPECT_EQ(tool->isEnabled(), c.enabledWithBuddy);
    // Loading a calibrated still normally enables the tool, so this checks that the media handler
    // does not override the buddy rule.
    loadMedium(0, c.umPerPixel);
    EXPECT_EQ(tool->isEnabled(), c.enabledWithBuddy) << "the media handler leaves a buddy-disabled tool alone";
    ASSERT_TRUE(image->setBuddyImage(nullptr, iRKKernelImage::BuddyLeft, false));
    editor->setScale(1.0);
    EXPECT_EQ(tool->isEnabled(), c.enabledAfter);
}

INSTANTIATE_TEST_SUITE_P(Plugin, PluginBuddy,
                         ::testing::Values(BuddyCase{"CalibratedStill", QSizeF(1, 1), false, true},
                                           BuddyCase{"UncalibratedStill", QVariant(), false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
