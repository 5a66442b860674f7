/*
 * Runs PreferencesDialog against a settings profile, the device set manager and a header window,
 * and checks what each way of closing it leaves behind. Showing the dialog writes a copy of the
 * profile to tempFilePath(). Accepting deletes that copy, while rejecting puts it back over the
 * profile and emits signalProfileChanged. The tests therefore set a value, show, change the value,
 * close, and then read the profile and look for the copy. Other tests cover camera control, the
 * header's page and button, and whether the dialog grows to fit its contents.
 */
#include "handlertestsupport.h"
#include "mvguiheaderwindow.h"
#include "mvrkgsview.h"
#include "mvdevicesetmanager.h"
#include "mvprofilefiles.h"
#include "preferencesdialog.h"
#include "prefstorageindividualoptions.h"
#include "rkappsettings.h"
#include "workspacetestenv.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QApplication>
#include <QCloseEvent>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QListWidget>
#include <QSettings>
#include <QSignalSpy>
#include <QStackedLayout>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

using workspacetest::HostWindow;

// On Unix, Qt reports the current user's rights under both the Owner and the User flags, so a file
// of mode 0600 yields these four. The tests compare for equality, so one extra group or other bit
// fails them.
QFileDevice::Permissions privateMode()
{
    return QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser | QFileDevice::WriteUser;
}

// Members are destroyed in reverse order, so host, declared first, outlives the view and the
// windows built on it.
class PreferencesTest : public workspacetest::WorkspaceTest
{
protected:
    void SetUp() override
    {
        WorkspaceTest::SetUp();
        // A copy left by an earlier run would satisfy the exists() checks without the dialog
        // having written anything.
        QFile::remove(PreferencesDialog::tempFilePath());
        gsView = new MvRkGsView(scene, &host);
        headerWindow.reset(new MvGuiHeaderWindow(gsView, &undoStack, nullptr));
        dialog.reset(new PreferencesDialog(&host, headerWindow.get()));
        // List rows and stacked pages are added in pairs so that row n belongs to page n. The
        // first widget added becomes current, which is why tests can expect index 0 before any
        // selection.
        for (const char* page : {"General", "Camera"}) {
            dialog->pageList()->addItem(QLatin1String(page));
            dialog->pageStack()->addWidget(new QWidget);
        }
    }
    void TearDown() override
    {
        // reject() is refused while user actions are prevented, so a test that stopped halfway
        // through would otherwise leave the dialog open here.
        dialog->setPreventUserActions(false);
        if (dialog->isVisible())
            dialog->reject();
        // The dialog was given a raw pointer to the header window, so it has to go first.
        dialog.reset();
        headerWindow.reset();
        MvDeviceSetManager::getInstance()->startLiveVideo(false);
        WorkspaceTest::TearDown();
    }
    bool holdsControl() const { return MvDeviceSetManager::getInstance()->getExclusiveControler() == dialog.get(); }

    HostWindow host;
    MvRkGsView* gsView = nullptr;
    std::unique_ptr<MvGuiHeaderWindow> headerWindow;
    std::unique_ptr<PreferencesDialog> dialog;
};

// Cancel puts the stored copy back by replacing the profile file; Qt's settings cache must read it
// again even when size and time stamp match, as they do when both fall in one clock tick.
TEST(ProfileFiles, ReplacementFromTheSameClockTickIsReadAgain)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("profile.ini"));
    const QString copy = file + QStringLiteral(".restore");
    // The temporary QSettings writes its file when it is destroyed at the end of the statement.
    // Values 2 and 1 are both one digit, so the two files have the same size.
    QSettings(file, QSettings::IniFormat).setValue(QStringLiteral("Kept"), 2);
    QSettings(copy, QSettings::IniFormat).setValue(QStringLiteral("Kept"), 1);
    {
        // Setting a file time needs an open file, and the inner block closes it again before it is
        // moved over the profile.
        QFile stamped(copy);
        ASSERT_TRUE(stamped.open(QIODevice::ReadWrite));
        ASSERT_TRUE(stamped.setFileTime(QFileInfo(file).lastModified(), QFileDevice::FileModificationTime));
    }
    ASSERT_TRUE(MvProfileFiles::replaceFile(copy, file));
    // QSettings objects on one path share cached contents within a process, so a cache that was
    // not refreshed would still answer 2 here.
    EXPECT_EQ(QSettings(file, QSettings::IniFormat).value(QStringLiteral("Kept")).toInt(), 1);
}

TEST_F(PreferencesTest, CancelRestoresChangedSettingAndNotifiesClients)
{
    guitest::setSetting(QStringLiteral("Kept"), 1);
    dialog->show();
    ASSERT_TRUE(QFile::exists(PreferencesDialog::tempFilePath()));
    EXPECT_EQ(QFile::permissions(PreferencesDialog::tempFilePath()), privateMode());
    guitest::setSetting(QStringLiteral("Kept"), 2);
    // The spy starts after the setting was changed, so the count of 1 belongs to reject() alone.
    QSignalSpy changed(RkAppSettings::getInstance(), &RkAppSettings::signalProfileChanged);
    dialog->reject();
    EXPECT_EQ(guitest::setting(QStringLiteral("Kept")).toInt(), 1);
    EXPECT_EQ(changed.count(), 1);
    EXPECT_FALSE(QFile::exists(PreferencesDialog::tempFilePath()));
    EXPECT_FALSE(dialog->isVisible());
}

TEST_F(PreferencesTest, OkKeepsSettingAndRemovesCopy)
{
    guitest::setSetting(QStringLiteral("Kept"), 1);
    dialog->show();
    // From here the copy holds 1 and the profile 2, so the value read after accept() tells which
    // of them won.
    guitest::setSetting(QStringLiteral("Kept"), 2);
    dialog->accept();
    EXPECT_EQ(guitest::setting(QStringLiteral("Kept")).toInt(), 2);
    EXPECT_FALSE(QFile::exists(PreferencesDialog::tempFilePath()));
    EXPECT_EQ(dialog->result(), int(QDialog::Accepted));
}

TEST_F(PreferencesTest, PreventedUserActionsAreRefused)
{
    dialog->show();
    // Setting the property by name goes through Qt's meta-object, which is a different route from
    // the direct setter used in TearDown().
    dialog->setProperty("preventUserActions", true);
    // The list selection does move to row 1, but the page must not follow it.
    dialog->pageList()->setCurrentRow(1);
    EXPECT_EQ(dialog->pageStack()->currentIndex(), 0);
    dialog->accept();
    dialog->reject();
    // close() returns false when the close event is ignored, so this covers the window's close
    // button as well as the two dialog slots.
    EXPECT_FALSE(dialog->close());
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_TRUE(QFile::exists(PreferencesDialog::tempFilePath()));

    dialog->setProperty("preventUserActions", false);
    dialog->slotSetCurrentIndex(1);
    EXPECT_EQ(dialog->pageStack()->currentIndex(), 1);
    EXPECT_TRUE(dialog->close());
    EXPECT_FALSE(QFile::exists(PreferencesDialog::tempFilePath()));
}

TEST_F(PreferencesTest, FirstOkWithIndividualNamingOpensOptionsOnce)
{
    guitest::setSetting(QStringLiteral("ST_AutoSave"), 2);
    guitest::setSetting(QStringLiteral("ST_IndividualSet"), false);
    // The first pass starts with ST_IndividualSet false and expects the options dialog. That pass
    // leaves the flag true, so the second expects none.
    for (bool expected : {true, false}) {
        bool opened = false;
        // The options dialog is modal and would block accept(), so the handler notes which widget
        // appeared and rejects it to let accept() return.
        guitest::onNextModal([&opened](QWidget* modal) {
            opened = modal == PrefStorageIndividualOptions::getInstance();
            static_cast<QDialog*>(modal)->reject();
        });
        dialog->show();
        dialog->accept();
        // On the second pass no modal is expected, so the handler may still be waiting. It refers
        // to the local opened and must not outlive this iteration.
        guitest::cancelModalActions();
        EXPECT_EQ(opened, expected);
        // The flag is expected to be true even though the options dialog was rejected, so being
        // asked once is enough.
        EXPECT_TRUE(guitest::setting(QStringLiteral("ST_IndividualSet")).toBool());
    }
}

TEST_F(PreferencesTest, CancelRestartsLiveViewThatHadRun)
{
    activateSimCam();
    MvDeviceSetManager* devices = MvDeviceSetManager::getInstance();
    ASSERT_TRUE(devices->startLiveVideo(true).isOk());
    // Bit 0 of the camera state means live. The start is asynchronous, so the test waits for the
    // bit.
    ASSERT_TRUE(guitest::waitFor([] { return cameraState() & 1; }));
    dialog->show();
    EXPECT_TRUE(holdsControl());
    // A client that stops the camera when it re-reads its settings.
    const QMetaObject::Connection stopper = QObject::connect(
        RkAppSettings::getInstance(), &RkAppSettings::signalProfileChanged, [devices] { devices->startLiveVideo(false); });
    // The stopper runs directly inside the signal's emission. Live view can therefore be running
    // afterwards only if the dialog restarts it after notifying its clients.
    dialog->reject();
    QObject::disconnect(stopper);
    EXPECT_TRUE(guitest::waitFor([] { return cameraState() & 1; }));
    EXPECT_FALSE(holdsControl());
}

TEST_F(PreferencesTest, NeverWrittenProfileIsEmptiedByCancel)
{
    dialog->show();
    guitest::setSetting(QStringLiteral("Added"), 1);
    dialog->reject();
    // An invalid variant means the key is absent, which is stricter than reading a default of 0.
    // Restoring has to remove added keys, not just reset known ones.
    EXPECT_FALSE(guitest::setting(QStringLiteral("Added")).isValid());
}

TEST_F(PreferencesTest, HeaderFollowsCameraWhileShown)
{
    activateSimCam();
    MvDeviceSetManager* devices = MvDeviceSetManager::getInstance();
    dialog->show();
    // Nothing in this test starts live video, so the live state must come from showing the dialog.
    ASSERT_TRUE(guitest::waitFor([] { return cameraState() & 1; }));
    EXPECT_EQ(headerWindow->stateStack()->currentWidget(), headerWindow->liveWidget());
    devices->startLiveVideo(false);
    ASSERT_TRUE(guitest::waitFor([] { return cameraState() == 0; }));
    EXPECT_EQ(headerWindow->stateStack()->currentWidget(), headerWindow->offLineWidget());
}

TEST_F(PreferencesTest, OpensOnlyWhenCameraControlIsGranted)
{
    MvDeviceSetManager* devices = MvDeviceSetManager::getInstance();
    {
        // A second controller holds the camera, so the request is refused. The dialog must then
        // stay hidden and also leave no copy of the profile.
        iRkExclusiveDeviceControler other;
        ASSERT_TRUE(devices->requestExclusiveControl(&other, true));
        dialog->requestAndShow();
        EXPECT_FALSE(dialog->isVisible());
        EXPECT_FALSE(QFile::exists(PreferencesDialog::tempFilePath()));
        // Released before other leaves scope, both to free control for the next request and so
        // that the manager is not left with a destroyed controller.
        devices->releaseExclusiveControl(&other);
    }
    dialog->requestAndShow();
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_TRUE(holdsControl());
}

// Page names and pages wider than the designed widths are shown whole, not cut or elided.
TEST_F(PreferencesTest, LongPageNamesAndWidePagesAreShownWhole)
{
    dialog->pageList()->addItem(QStringLiteral("Device Configuration of a long name"));
    auto* wide = new QWidget;
    auto* row = new QHBoxLayout(wide);
    auto* label = new QLabel(QStringLiteral("Video format with a label wider than the designed page"));
    row->addWidget(label);
    row->addWidget(new QComboBox);
    dialog->pageStack()->addWidget(wide);
    dialog->requestAndShow();
    ASSERT_TRUE(dialog->isVisible());
    QListWidget* list = dialog->pageList();
    // The viewport excludes the frame and any scroll bar, so this is the width the names really
    // get.
    EXPECT_GE(list->viewport()->width(), list->sizeHintForColumn(0)) << "the longest name is elided";
    dialog->pageStack()->setCurrentWidget(wide);
    // Lets the layout of the newly selected page run; before that the label's width would be out
    // of date.
    QApplication::processEvents();
    EXPECT_GE(label->width(), label->sizeHint().width()) << "the label is cut";
}

// The pages give their items a height only: the list still fits their names.
TEST_F(PreferencesTest, PageNamesWithAHeightOnlyAreShownWhole)
{
    auto* item = new QListWidgetItem(QStringLiteral("Device Configuration of a long name"));
    // The delegate returns an item's own size hint unchanged, so this row reports a width of -1
    // and its text would not count in sizeHintForColumn().
    item->setData(Qt::SizeHintRole, QSize(-1, 25));
    dialog->pageList()->addItem(item);
    dialog->pageStack()->addWidget(new QWidget);
    dialog->requestAndShow();
    ASSERT_TRUE(dialog->isVisible());
    QListWidget* list = dialog->pageList();
    // What the list's delegate needs for the same name on an item without a size of its own.
    list->addItem(item->text());
    // The row just appended has the same text but no hint, so the delegate measures the text
    // itself.
    const int needed = list->sizeHintForIndex(list->model()->index(list->count() - 1, 0)).width();
    EXPECT_GE(list->viewport()->width(), needed) << "the name is cut";
}

// A long wrapped text gets the lines it needs at the page's width.
TEST_F(PreferencesTest, WrappedPageTextIsShownToItsEnd)
{
    auto* page = new QWidget;
    auto* column = new QVBoxLayout(page);
    // Twelve repeats of a 53-character sentence give 636 characters, enough to need several lines.
    auto* text = new QLabel(QString(QStringLiteral("A gain setting higher than one also increases noise. ")).repeated(12));
    text->setWordWrap(true);
    column->addWidget(text);
    dialog->pageList()->addItem(QStringLiteral("Wrapped"));
    dialog->pageStack()->addWidget(page);
    dialog->pageStack()->setCurrentWidget(page);
    dialog->requestAndShow();
    ASSERT_TRUE(dialog->isVisible());
    QApplication::processEvents();
    // The height a wrapped label needs depends on its width, so it is computed from the width the
    // label was actually given.
    EXPECT_GE(text->height(), text->heightForWidth(text->width())) << "the text stops mid-sentence";
}

TEST_F(PreferencesTest, StaleCopyIsReplacedPrivately)
{
    guitest::setSetting(QStringLiteral("Kept"), 4);
    {
        QFile stale(PreferencesDialog::tempFilePath());
        ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
        stale.write("[garbage");
        // Opens the stale file to others and to group writing. If the dialog merely overwrote its
        // contents, these rights would survive and the comparison below would fail.
        stale.setPermissions(stale.permissions() | QFileDevice::ReadOther | QFileDevice::WriteGroup);
    }
    dialog->show();
    EXPECT_EQ(QFile::permissions(PreferencesDialog::tempFilePath()), privateMode());
    // Reading the copy directly shows the group that the settings helpers leave out: the value set
    // as Kept is stored under ver.2.1.
    EXPECT_EQ(QSettings(PreferencesDialog::tempFilePath(), QSettings::IniFormat).value(QStringLiteral("ver.2.1/Kept")).toInt(), 4);
}

TEST_F(PreferencesTest, FailedRestoreKeepsWorkingProfileAndCopy)
{
    // Declared first so that it is already capturing when reject() reports its failure.
    StatusCapture log;
    guitest::setSetting(QStringLiteral("Kept"), 1);
    dialog->show();
    guitest::setSetting(QStringLiteral("Kept"), 2);
    const QString file = RkAppSettings::getProfile()->fileName();
    // A folder where the restored copy would go fails the copy even for root.
    ASSERT_TRUE(QDir().mkpath(file + QStringLiteral(".restore")));
    dialog->reject();
    QDir(file + QStringLiteral(".restore")).removeRecursively();

    EXPECT_EQ(guitest::setting(QStringLiteral("Kept")).toInt(), 2);
    EXPECT_EQ(RkAppSettings::getProfile()->fileName(), file);
    // The copy holds the only record of the old value 1, so a failed restore must not delete it.
    EXPECT_TRUE(QFile::exists(PreferencesDialog::tempFilePath()));
    QStringList messages;
    for (const RkAppStatus& status : StatusCapture::captured())
        messages << status.getMessage();
    EXPECT_TRUE(messages.contains(QStringLiteral("Cannot restore profile file: ") + file)) << messages.join(QLatin1Char('|')).toStdString();
}

// One row of the table: a camera state, the key of the header page expected after it, and the icon
// name expected on the button.
struct StateCase
{
    const char* name;
    int state;
    const char* page;
    const char* icon;
};

class CameraStateTest : public PreferencesTest, public ::testing::WithParamInterface<StateCase>
{
};

TEST_P(CameraStateTest, HeaderFollowsLiveBitAndOffState)
{
    // Starts from the recording page with the stop icon, a combination the live and off states
    // both change, so an untouched header can be told from an updated one.
    headerWindow->stateStack()->setCurrentWidget(headerWindow->recWidget());
    headerWindow->recStopLiveButton()->setIcon(headerWindow->stopIcon());
    dialog->slotCameraStateChanged(GetParam().state);
    const QMap<QString, QWidget*> pages{{QStringLiteral("live"), headerWindow->liveWidget()},
                                        {QStringLiteral("offline"), headerWindow->offLineWidget()},
                                        {QStringLiteral("rec"), headerWindow->recWidget()}};
    EXPECT_EQ(headerWindow->stateStack()->currentWidget(), pages.value(QLatin1String(GetParam().page)));
    EXPECT_EQ(workspacetest::buttonIconName(*headerWindow), QLatin1String(GetParam().icon));
}

// State 5 is 4 + 1, so its live bit is set and it gives the same result as 1. State 0 goes
// offline. State 2 is neither zero nor live, so the header keeps the page and icon it started
// with. The lambda makes the case name part of the test name.
INSTANTIATE_TEST_SUITE_P(States, CameraStateTest,
                         ::testing::Values(StateCase{"Live", 1, "live", "rec"}, StateCase{"LiveRecording", 5, "live", "rec"},
                                           StateCase{"Off", 0, "offline", "live"}, StateCase{"Other", 2, "rec", "stop"}),
                         [](const ::testing::TestParamInfo<StateCase>& info) { return std::string(info.param.name); });

} // namespace
