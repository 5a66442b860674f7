// Preferences pages from page plug-ins: this test program reruns itself from a scratch folder
// whose Plugins holds the page probes, so the main window loads them as the program does.
#include "apptestenv.h"
#include "mvappmenubar.h"
#include "mvguimainwindow.h"
#include "preferencesdialog.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QMenu>
#include <QProcess>
#include <QSignalSpy>
#include <QStackedLayout>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace apptest {

namespace {

// Each name is both the suffix of a probe file and the base name of its copy: "camera" takes
// probe_page_camera.so to Plugins/camera.so. The order is that of the titles the first test
// expects, but the rerun gets only files in a folder, so the program has to produce the order
// itself.
const QStringList kAllPages = {QStringLiteral("general"), QStringLiteral("camera"), QStringLiteral("storage"),
                               QStringLiteral("device"), QStringLiteral("statusbar"), QStringLiteral("style"),
                               QStringLiteral("services")};

// Tells the two runs of a test apart by the variable rerunWithPages sets for its child. Without it
// the child would start a child of its own, and so on.
bool inScratch()
{
    return qEnvironmentVariableIsSet("KESTRIX_SCRATCH_RUN");
}

// Runs this test again from a scratch copy with the named page probes and expects it to pass.
void rerunWithPages(const QStringList& pages)
{
    // Lives until the child has ended or an assertion returns early; its destructor then removes
    // the copies.
    QTemporaryDir scratch;
    const QString app = scratch.path() + QStringLiteral("/app");
    QDir().mkpath(app + QStringLiteral("/Plugins"));
    QDir().mkpath(app + QStringLiteral("/DevicePlugins"));
    const QString self = app + QStringLiteral("/tests");
    // A real copy makes the scratch folder the child's own application folder; a link would be
    // resolved back to the build folder.
    ASSERT_TRUE(QFile::copy(QCoreApplication::applicationFilePath(), self));
    QFile(self).setPermissions(QFile(QCoreApplication::applicationFilePath()).permissions());
    ASSERT_TRUE(QFile::copy(QStringLiteral(KESTRIX_SIMCAM), app + QStringLiteral("/DevicePlugins/SimCamUnit.so")));
    for (const QString& page : pages)
        ASSERT_TRUE(QFile::copy(QStringLiteral(KESTRIX_PROBE_DIR "/probe_page_") + page + QStringLiteral(".so"),
                                app + QStringLiteral("/Plugins/") + page + QStringLiteral(".so")));
    // The copy holds the same tests, so the running test's own suite and name form the filter that
    // selects just it in the child.
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("KESTRIX_SCRATCH_RUN"), QStringLiteral("1"));
    process.setProcessEnvironment(environment);
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(self, {QStringLiteral("--gtest_filter=%1.%2").arg(QLatin1String(test->test_suite_name()),
                                                                   QLatin1String(test->name()))});
    // Also false when the child can't be started, so the exit code below belongs to a process that
    // ran to its end.
    ASSERT_TRUE(process.waitForFinished(120000));
    const QString output = QString::fromUtf8(process.readAll());
    EXPECT_EQ(process.exitCode(), 0) << qPrintable(output);
    // Exit code 0 alone would also come from a filter that matches no test.
    EXPECT_TRUE(output.contains(QStringLiteral("[  PASSED  ] 1 test"))) << qPrintable(output);
}

QStringList listTexts(QListWidget* list)
{
    QStringList texts;
    for (int row = 0; row < list->count(); ++row)
        texts << list->item(row)->text();
    return texts;
}

} // namespace

TEST(PluginPages, AllSevenListInOrderAndCtrlOOpensStorageOptions)
{
    if (!inScratch())
        return rerunWithPages(kAllPages);
    MvGuiMainWindow& window = mainWindow();
    EXPECT_EQ(listTexts(window.getPreferencesPageList()),
              QStringList({QStringLiteral("General"), QStringLiteral("Camera"), QStringLiteral("Storage Options"),
                           QStringLiteral("Device Configuration"), QStringLiteral("Status Bar"),
                           QStringLiteral("Elements of Style"), QStringLiteral("Additional Services")}));
    EXPECT_EQ(window.getPreferencesPageStack()->count(), 7);
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    // The dialog asks for camera control and shows itself modally: the check runs once it is up.
    bool checked = false;
    // Queued before the key press, because the press may not return while the modal dialog runs
    // its own event loop; the timer fires inside that loop.
    QTimer::singleShot(0, [&] {
        EXPECT_TRUE(QTest::qWaitFor([&] { return window.preferencesDialog()->isVisible(); }, 5000));
        EXPECT_EQ(window.getPreferencesPageList()->currentRow(), 2);
        EXPECT_EQ(window.getPreferencesPageStack()->currentWidget()->objectName(), QStringLiteral("Storage Options"));
        checked = true;
        // Closes the dialog and so lets the key press below return.
        window.preferencesDialog()->reject();
    });
    QTest::keyClick(&window, Qt::Key_O, Qt::ControlModifier);
    EXPECT_TRUE(QTest::qWaitFor([&] { return checked; }, 10000));
}

TEST(PluginPages, WithoutCameraSixEntriesAndDeviceConfigurationEmitsTwo)
{
    if (!inScratch()) {
        QStringList pages = kAllPages;
        pages.removeAll(QStringLiteral("camera"));
        return rerunWithPages(pages);
    }
    MvGuiMainWindow& window = mainWindow();
    const QList<QAction*> actions = window.appMenuBar()->preferencesMenu()->actions();
    ASSERT_EQ(actions.size(), 6);
    // Only the index is checked here, not the dialog.
    QObject::disconnect(window.appMenuBar(), &MvAppMenuBar::prefActionsTriggered, nullptr, nullptr);
    // Made after the disconnect, which drops every receiver of the signal and would cut the spy
    // off as well.
    QSignalSpy triggered(window.appMenuBar(), &MvAppMenuBar::prefActionsTriggered);
    for (QAction* action : actions) {
        if (action->text() == QLatin1String("Device Configuration"))
            action->trigger();
    }
    ASSERT_EQ(triggered.size(), 1);
    // Without the camera page the order is General 0, Storage Options 1, Device Configuration 2.
    // With it the entry would be 3, so the index counts the pages present.
    EXPECT_EQ(triggered.first().first().toInt(), 2);
}

} // namespace apptest
