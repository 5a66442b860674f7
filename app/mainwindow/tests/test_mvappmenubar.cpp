/*
 * Tests the menu bar from outside: menu captions, shortcuts, which file actions a medium enables,
 * saving, naming of copies, the dialogs and the links of the service menu. The base fixture builds
 * a bar in a window on a fresh profile, and the tests then announce media, trigger actions or call
 * slots. Results are read from enabled states, settings, the recorded dialogs and the signals that
 * the bar sends. The kernel data and the signal centre are shared by the tests, so the fixtures
 * reset the former before each test and take back their connections to the latter afterwards.
 */
#include "guitestenv.h"
#include "menutestsupport.h"
#include "mvappmenubar.h"
#include "rkappsettings.h"
#include "rkkerneldata.h"
#include "rkmediainfo.h"
#include "rksignalcenter.h"
#include "scripteddialogs.h"
#include "statuscapture.h"

#include <gtest/gtest.h>

#include <QDesktopServices>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QSignalSpy>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QUrl>

namespace {

// Receives what the desktop would open.
class UrlProbe : public QObject
{
    Q_OBJECT

public slots:
    // QDesktopServices calls the handler by its name, "open", so this has to stay a slot of that
    // name taking one QUrl.
    void open(const QUrl& url) { opened << url.toString(); }

public:
    // One entry for each call, so comparing the whole list also proves that an address was opened
    // only once.
    QStringList opened;
};

// A separator appears as "-", so one comparison of lists checks captions, order and separators
// together. An expected list without "-" therefore also states that the menu has no separator.
QStringList captions(const QList<QAction*>& actions)
{
    QStringList texts;
    for (QAction* action : actions)
        texts << (action->isSeparator() ? QStringLiteral("-") : action->text());
    return texts;
}

// Passing the menu's action list selects the overload for lists, so this does not call itself.
QAction* actionNamed(QMenu* menu, const QString& caption)
{
    return actionNamed(menu->actions(), caption);
}

// Base of the fixtures that need a bar. Members are public or protected plain objects, built anew
// for each test, whereas the kernel data live on between tests.
class MenuBarTest : public ::testing::Test
{
protected:
    // The profile is renewed before the bar is built, so the bar starts from default settings and
    // not from those of the previous test. Medium and saved state are reset for the same reason,
    // as they sit in a shared object.
    void SetUp() override
    {
        guitest::freshProfile();
        QDir().mkpath(RkAppSettings::getAppDataPath() + QStringLiteral("/profiles"));
        RkKernelData::getInstance()->setMediaInfo(RkMediaInfo());
        RkKernelData::getInstance()->setSavedState(false);
        // The window becomes the parent and deletes the bar, so the fixture has no delete of its
        // own.
        bar = new MvAppMenuBar(&window);
        window.setMenuWidget(bar);
    }
    // The index counts the top entries of the bar: 0 is File, 1 View, 2 Service. Inserting a menu
    // before one of these shifts the numbers used throughout the tests.
    QMenu* menu(int index) const { return bar->actions().at(index)->menu(); }
    QAction* fileAction(const QString& caption) const { return actionNamed(menu(0), caption); }
    // Puts a medium into the kernel data and then announces it. The order matters: a receiver that
    // asks the kernel while it handles the signal finds the same medium that the signal carries.
    void announceMedia(int type, const QString& path = QString())
    {
        RkMediaInfo info;
        info.setParameter(RkMediaInfo::ParamMediaType, type);
        if (!path.isEmpty())
            info.setParameter(RkMediaInfo::ParamFilePath, path);
        RkKernelData::getInstance()->setMediaInfo(info);
        // The signal takes the flag by reference and so needs a variable; its value is not
        // examined here.
        bool cleanedUp = false;
        emit RkSignalCenter::getInstance()->signalNewMediaReady(info, cleanedUp);
    }

    QMainWindow window;
    MvAppMenuBar* bar = nullptr;
    // Answers the dialogs that the bar would open and keeps a line for each in "asked", its parts
    // joined by "|".
    ScriptedDialogs dialogs;
};

TEST_F(MenuBarTest, MenusInOrderWithFileActionsOffAndViewKeysOnTheWindow)
{
    // Alt with the underlined letter opens a menu.
    EXPECT_EQ(captions(bar->actions()), QStringList({QStringLiteral("&File"), QStringLiteral("&View"),
                                                     QStringLiteral("&Service"),
                                                     QStringLiteral("User Profile: Last Session")}));
    EXPECT_EQ(captions(menu(0)->actions()),
              QStringList({QStringLiteral("Preferences"), QStringLiteral("Save"), QStringLiteral("Save As"),
                           QStringLiteral("Send Image"), QStringLiteral("Print"), QStringLiteral("Quit")}));
    // No medium has been announced yet, so the four actions that need one must be off.
    for (const char* caption : {"Save", "Save As", "Send Image", "Print"})
        EXPECT_FALSE(fileAction(QLatin1String(caption))->isEnabled()) << caption;
    EXPECT_EQ(captions(menu(2)->actions()),
              QStringList({QStringLiteral("Help"), QStringLiteral("Update Check"), QStringLiteral("Website"),
                           QStringLiteral("Log File"), QStringLiteral("About"), QStringLiteral("Service Mode")}));
    // The two keys belong to actions of the window itself, so they do not depend on the bar being
    // visible. The size is asserted because at(1) on a shorter list would end the whole program
    // instead of this test.
    const QList<QAction*> own = window.actions();
    ASSERT_EQ(own.size(), 2);
    EXPECT_EQ(own.at(0)->shortcut(), QKeySequence(Qt::Key_F11));
    EXPECT_EQ(own.at(1)->shortcut(), QKeySequence(Qt::Key_G));
    EXPECT_TRUE(own.at(1)->isCheckable());
    // Triggering the checkable action must both emit the signal once and leave the action checked.
    QSignalSpy grid(bar, &MvAppMenuBar::gridModeTriggered);
    own.at(1)->trigger();
    EXPECT_EQ(grid.count(), 1);
    EXPECT_TRUE(own.at(1)->isChecked());
}

// One medium type and what it allows. Save As and Print share a field because they follow the same
// rule; Save is stricter, being on for an image but not for a video.
struct MediaRuleCase
{
    const char* name;
    int type;
    bool save;
    bool saveAsAndPrint;
};

// WithParamInterface is used instead of TestWithParam because MenuBarTest already derives from
// Test, and a second Test base would make the class ambiguous.
class MediaRuleTest : public MenuBarTest, public ::testing::WithParamInterface<MediaRuleCase>
{
};

TEST_P(MediaRuleTest, NewMediumSwitchesFileActions)
{
    // No path is given, so the states below follow from the type alone.
    announceMedia(GetParam().type);
    EXPECT_EQ(fileAction(QStringLiteral("Save"))->isEnabled(), GetParam().save);
    EXPECT_EQ(fileAction(QStringLiteral("Save As"))->isEnabled(), GetParam().saveAsAndPrint);
    EXPECT_EQ(fileAction(QStringLiteral("Print"))->isEnabled(), GetParam().saveAsAndPrint);
    EXPECT_FALSE(fileAction(QStringLiteral("Send Image"))->isEnabled());
    // A later sequence turns everything off again.
    announceMedia(30);
    // This tells something new for the image and the video, where Save As was on a moment ago; in
    // the other cases it was off already.
    EXPECT_FALSE(fileAction(QStringLiteral("Save As"))->isEnabled());
}

// Sequences occupy the types 30 to 49, so both ends are tried together with the neighbours 50 and
// 51. The lambda supplies the readable part of the test names, which may hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Types, MediaRuleTest,
                         ::testing::Values(MediaRuleCase{"Image", 0, true, true}, MediaRuleCase{"Video", 50, false, true},
                                           MediaRuleCase{"SequenceFirst", 30, false, false},
                                           MediaRuleCase{"SequenceLast", 49, false, false},
                                           MediaRuleCase{"LiveStream", 51, false, false}),
                         [](const ::testing::TestParamInfo<MediaRuleCase>& info) { return std::string(info.param.name); });

// The pages are offered in a mixed order to show that the menu keeps an order of its own. The
// entry "camera" in lower case matches no known page and gets no action.
TEST_F(MenuBarTest, PreferencesListsOfferedPagesAndEmitsShownRow)
{
    bar->addPreferencesActions({QStringLiteral("Additional Services"), QStringLiteral("General"),
                                QStringLiteral("Storage Options"), QStringLiteral("Device Configuration"),
                                QStringLiteral("Status Bar"), QStringLiteral("Elements of Style"),
                                QStringLiteral("camera")});
    EXPECT_EQ(captions(bar->preferencesMenu()->actions()),
              QStringList({QStringLiteral("General"), QStringLiteral("Storage Options"),
                           QStringLiteral("Device Configuration"), QStringLiteral("Status Bar"),
                           QStringLiteral("Elements of Style"), QStringLiteral("Additional Services")}));
    QSignalSpy pages(bar, &MvAppMenuBar::prefActionsTriggered);
    // The emitted number is the row among the entries shown. Device Configuration is at row 2 here
    // because the camera page is missing; with that page present it would stand one row lower.
    bar->preferencesMenu()->actions().at(2)->trigger();
    ASSERT_EQ(pages.count(), 1);
    EXPECT_EQ(pages.at(0).at(0).toInt(), 2);
}

// The page offered as "Camera" appears under the caption "Local camera" and moves the storage page
// from row 1 to row 2.
TEST_F(MenuBarTest, AllSevenPagesShowLocalCameraSecond)
{
    bar->addPreferencesActions({QStringLiteral("Camera"), QStringLiteral("General"), QStringLiteral("Storage Options"),
                                QStringLiteral("Device Configuration"), QStringLiteral("Status Bar"),
                                QStringLiteral("Elements of Style"), QStringLiteral("Additional Services")});
    EXPECT_EQ(captions(bar->preferencesMenu()->actions()).mid(0, 3),
              QStringList({QStringLiteral("General"), QStringLiteral("Local camera"), QStringLiteral("Storage Options")}));
    // The storage page's entry shows Ctrl+O, and the window holds the key for the hidden bar.
    QAction* storage = bar->preferencesMenu()->actions().at(2);
    EXPECT_EQ(storage->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_O));
    // The action must be the very same object in menu and window, since the shortcut works through
    // whichever widget holding the action is visible.
    EXPECT_TRUE(window.actions().contains(storage));
}

// A source name, the files lying beside it and the name expected for the copy. The source itself
// need not exist: "CopyOfCopy" runs in an empty folder.
struct CopyNameCase
{
    const char* name;
    const char* source;
    QStringList present;
    const char* expected;
};

class CopyNameTest : public ::testing::TestWithParam<CopyNameCase>
{
};

// Each case gets its own temporary folder, so the files of one case cannot raise the number found
// in another. The files stay empty, as only their names count.
TEST_P(CopyNameTest, NextFreeCopyNumber)
{
    QTemporaryDir dir;
    for (const QString& file : GetParam().present) {
        QFile touch(dir.path() + QLatin1Char('/') + file);
        ASSERT_TRUE(touch.open(QIODevice::WriteOnly));
    }
    // The result is a full path in the folder of the source, not a bare file name.
    EXPECT_EQ(makeCopyFileName(QFileInfo(dir.path() + QLatin1Char('/') + QLatin1String(GetParam().source))),
              dir.path() + QLatin1Char('/') + QLatin1String(GetParam().expected));
}

// The new number is one above the highest found in the source's own name and in matching files:
// copies 2 and 7 give 8, while source 5 beside copy 2 gives 6. For "a.ome.tif" the whole "ome.tif"
// counts as suffix, so the number goes before it. If no number follows "_copy_", as in "a_copy_x",
// only "_1" is appended. In "b__" the two underscores stay and "_copy_1" adds a third.
INSTANTIATE_TEST_SUITE_P(
    Names, CopyNameTest,
    ::testing::Values(
        CopyNameCase{"FirstCopy", "img.tif", {QStringLiteral("img.tif")}, "img_copy_1.tif"},
        CopyNameCase{"CopyOfCopy", "img_copy_3.tif", {}, "img_copy_4.tif"},
        CopyNameCase{"HighestPresentWins", "img.tif",
                     {QStringLiteral("img_copy_2.tif"), QStringLiteral("img_copy_7.tif"), QStringLiteral("img_copy_7.png")},
                     "img_copy_8.tif"},
        CopyNameCase{"LowerNumbersIgnored", "img_copy_5.tif", {QStringLiteral("img_copy_2.tif")}, "img_copy_6.tif"},
        CopyNameCase{"CompleteSuffixKept", "a.ome.tif", {}, "a_copy_1.ome.tif"},
        CopyNameCase{"NonNumericAfterCopy", "a_copy_x.png", {QStringLiteral("a_copy_x.png")}, "a_copy_x_1.png"},
        CopyNameCase{"EmptyPartsKept", "b__.jpg", {}, "b___copy_1.jpg"}),
    [](const ::testing::TestParamInfo<CopyNameCase>& info) { return std::string(info.param.name); });

// The image tools as the file commands meet them: export extensions and an export that works or not.
class FileCommandTest : public MenuBarTest
{
protected:
    // Overriding hides the base version, which therefore has to be called first; without it there
    // would be no bar.
    void SetUp() override
    {
        MenuBarTest::SetUp();
        RkSignalCenter* centre = RkSignalCenter::getInstance();
        // The connections are kept because the signal centre outlives the fixture. The export
        // lambda captures "this" and would otherwise run on a destroyed object in a later test.
        connections << QObject::connect(centre, &RkSignalCenter::signalGetExportExtensions,
                                        [](QMap<QString, QStringList>& map) {
                                            map.insert(QStringLiteral("Images"),
                                                       {QStringLiteral("tif"), QStringLiteral("jpg")});
                                            map.insert(QStringLiteral("Video"), {QStringLiteral("mp4")});
                                        });
        connections << QObject::connect(centre, &RkSignalCenter::signalMediaExportRequest,
                                        [this](const QString& name, bool& handled, RkAppStatus& status,
                                               RkMediaInfo::MediaFormatQuality) {
                                            // The name is recorded before the outcome is decided,
                                            // so failed exports are listed too.
                                            exported << name;
                                            // Reports that someone took the request. The status is
                                            // written only for a failure; left as it came, it
                                            // stands for success.
                                            handled = true;
                                            if (failExport)
                                                status = RkAppStatus(RkAppStatus::Error, 0, "Cannot write", "test");
                                        });
        media = dir.path() + QStringLiteral("/m.tif");
        QFile file(media);
        // The medium's file really exists, though empty, so the commands have a file on disk to
        // work with.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    // Ends the connections before the members they use are destroyed.
    void TearDown() override
    {
        for (const QMetaObject::Connection& connection : connections)
            QObject::disconnect(connection);
    }

    QTemporaryDir dir;
    QString media;
    QList<QMetaObject::Connection> connections;
    QStringList exported;
    // Read at the moment of the export, so a test may set it at any time before it calls a slot.
    bool failExport = false;
};

// What the user types, which filter is chosen in the dialog, and the file name that must reach the
// export.
struct RepairCase
{
    const char* name;
    const char* typed;
    const char* filter;
    const char* expected;
};

class SaveAsRepairTest : public FileCommandTest, public ::testing::WithParamInterface<RepairCase>
{
};

TEST_P(SaveAsRepairTest, KnownSuffixKeptElseFilterAppended)
{
    announceMedia(0, media);
    const QString typed = dir.path() + QLatin1Char('/') + QLatin1String(GetParam().typed);
    // The answer has to be in place before the slot runs, because the slot asks for the name and
    // exports within the same call.
    dialogs.answerSaveFileName(typed, QLatin1String(GetParam().filter));
    bar->slotSaveFileAs();
    // Comparing with a list of one also rules out a second export.
    EXPECT_EQ(exported, QStringList(dir.path() + QLatin1Char('/') + QLatin1String(GetParam().expected)));
    EXPECT_TRUE(RkKernelData::getInstance()->isSavedState());
    // The folder of the chosen file is remembered in the profile, not the file name.
    EXPECT_EQ(guitest::setting(QStringLiteral("LastSavePath")).toString(), dir.path());
}

// "x.TIF" is kept although the filter says jpg, so known suffixes are compared without regard to
// case. "mp4" is known only for videos, so on an image it counts as part of the name and the
// filter's suffix follows: "x.mp4.tif".
INSTANTIATE_TEST_SUITE_P(Names, SaveAsRepairTest,
                         ::testing::Values(RepairCase{"UpperCaseKnown", "x.TIF", "*.jpg", "x.TIF"},
                                           RepairCase{"NoSuffix", "x", "*.jpg", "x.jpg"},
                                           RepairCase{"VideoSuffixOnImage", "x.mp4", "*.tif", "x.mp4.tif"}),
                         [](const ::testing::TestParamInfo<RepairCase>& info) { return std::string(info.param.name); });

TEST_F(FileCommandTest, SaveAsOffersVideoExtensionsFirstForVideo)
{
    // Both settings are written after the bar was built, so the slot must read them when it runs.
    guitest::setSetting(QStringLiteral("ST_VideoFormat"), QStringLiteral("mp4"));
    guitest::setSetting(QStringLiteral("MediaPath"), dir.path());
    announceMedia(50, media);
    bar->slotSaveFileAs();
    // The parts are the kind of dialog, title, start folder, list of filters and preselected
    // filter. Each extension forms a filter of its own, and for a video mp4 comes before the image
    // types.
    EXPECT_EQ(dialogs.asked, QStringList(QStringLiteral("save|Save|%1|*.mp4;;*.tif;;*.jpg|*.mp4").arg(dir.path())));
    // No answer was prepared, which acts like a cancelled dialog: nothing may be exported.
    EXPECT_TRUE(exported.isEmpty());
}

TEST_F(FileCommandTest, FailedExportsLeaveMediumUnsavedAndAreLogged)
{
    // Must exist before the slots run, since it collects the status messages reported from then
    // on.
    StatusCapture log;
    failExport = true;
    announceMedia(0, media);
    dialogs.answerSaveFileName(dir.path() + QStringLiteral("/y.tif"));
    bar->slotSaveFileAs();
    // Save is tried after the failed Save As. It still exports, because the failure left the
    // medium unsaved, and it goes to the medium's own file.
    bar->slotSaveImgCopy();
    EXPECT_EQ(exported, QStringList({dir.path() + QStringLiteral("/y.tif"), media}));
    EXPECT_FALSE(RkKernelData::getInstance()->isSavedState());
    // One message for each failed export. The assertion also guards the access to the second entry
    // below.
    ASSERT_EQ(StatusCapture::captured().size(), 2);
    EXPECT_EQ(StatusCapture::captured().at(1).getMessage(), QLatin1String("Cannot write"));
}

TEST_F(FileCommandTest, SaveWritesOwnFileOnceUntilChangedAgain)
{
    announceMedia(0, media);
    bar->slotSaveImgCopy();
    // The first call marked the medium as saved, so this one has nothing to do and must not export
    // again.
    bar->slotSaveImgCopy();
    EXPECT_EQ(exported, QStringList(media));
    EXPECT_TRUE(RkKernelData::getInstance()->isSavedState());
}

TEST_F(MenuBarTest, AboutBoxNamesProgramVersionAndSystem)
{
    // The dialog is only created, never shown, so the test does not block. The caller owns it,
    // hence the scoped pointer.
    QScopedPointer<QDialog> about(MvAppMenuBar::createAboutDialog());
    EXPECT_EQ(about->windowTitle(), QString(QStringLiteral("About") + QChar(0x00AE)));
    QStringList texts;
    for (QLabel* label : about->findChildren<QLabel*>())
        texts << label->text();
    EXPECT_TRUE(texts.contains(QStringLiteral("KESTRIX") + QChar(0x00AE))) << texts.join(QLatin1Char('|')).toStdString();
    // The version is spelled out, so this text has to change together with the program's version.
    // The system's name is asked for at run time and fits any machine.
    EXPECT_TRUE(texts.contains(QStringLiteral("Version: 2.1.0.724 ") + QSysInfo::prettyProductName() +
                               QStringLiteral(" (64 bit)")));
}

TEST_F(MenuBarTest, LicencesPageFillsMarkersOrSaysFileIsMissing)
{
    QTemporaryDir dir;
    const QString html = dir.path() + QStringLiteral("/licenses.html");
    QFile file(html);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("<p>Qt %1 in %2</p>");
    // Closing writes the buffered text to disk; the dialog would otherwise read an empty file.
    file.close();
    QScopedPointer<QDialog> page(MvAppMenuBar::createLicensesDialog(html));
    EXPECT_EQ(page->windowTitle(), QLatin1String("Licenses"));
    // The first marker becomes the version of Qt in use and the second the folder that holds the
    // page. The paragraph tags vanish because the text is read as plain text.
    EXPECT_EQ(page->findChild<QTextEdit*>()->toPlainText(),
              QStringLiteral("Qt %1 in %2").arg(QLatin1String(qVersion()), dir.path()));
    // A missing file still yields a dialog, with the message in the place of the page.
    QScopedPointer<QDialog> missing(MvAppMenuBar::createLicensesDialog(dir.path() + QStringLiteral("/none.html")));
    EXPECT_EQ(missing->findChild<QTextEdit*>()->toPlainText(),
              QLatin1String("Error: License file not found in installation location."));
}

// Qt's warnings while the page is made: a marker the page lacks makes QString::arg warn.
QStringList theWarnings;
// qInstallMessageHandler takes a plain function without captured data, so the list it fills has to
// live outside the test.
void keepWarning(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type == QtWarningMsg)
        theWarnings << message;
}

// The page the program shows, beside it as it is installed: this test runs beside the build tree's
// copy. It names no folder of the tree the program was built or run in.
TEST_F(MenuBarTest, ProgramsLicencesPageNamesNoFolderOfItsTree)
{
    // cleanPath resolves the "..": "/b/bin/.." becomes "/b". Without that the search below would
    // look for a spelling that the page hardly contains and would pass for the wrong reason.
    const QString tree = QDir::cleanPath(QCoreApplication::applicationDirPath() + QStringLiteral("/.."));
    // If the page were missing, the dialog would show its error text, and the check for the folder
    // would say nothing about the real page.
    ASSERT_TRUE(QFile::exists(tree + QStringLiteral("/licenses/licenses.html")));
    theWarnings.clear();
    // The handler is in place only while the page is made, and the previous one returns right
    // afterwards, so later messages go their usual way.
    const QtMessageHandler previous = qInstallMessageHandler(keepWarning);
    QScopedPointer<QDialog> page(MvAppMenuBar::createLicensesDialog());
    qInstallMessageHandler(previous);
    const QString text = page->findChild<QTextEdit*>()->toPlainText();
    EXPECT_TRUE(text.contains(QLatin1String(qVersion()))) << text.toStdString();
    EXPECT_FALSE(text.contains(tree)) << text.toStdString();
    // A remaining percent sign would be a marker that got no value; the warnings checked next
    // cover the opposite case, a value without a marker.
    EXPECT_FALSE(text.contains(QLatin1Char('%'))) << text.toStdString();
    EXPECT_TRUE(theWarnings.isEmpty()) << theWarnings.join(QLatin1Char('\n')).toStdString();
}

// Each trigger flips the stored setting and shows the same notice, whether the mode goes on or
// off.
TEST_F(MenuBarTest, ServiceModeTwiceRestoresSetting)
{
    QAction* serviceMode = actionNamed(menu(2), QStringLiteral("Service Mode"));
    serviceMode->trigger();
    EXPECT_TRUE(guitest::setting(QStringLiteral("ServiceMode")).toBool());
    serviceMode->trigger();
    EXPECT_FALSE(guitest::setting(QStringLiteral("ServiceMode")).toBool());
    // value(0) yields an empty string if no dialog was opened, so the test fails with a message
    // instead of crashing.
    EXPECT_TRUE(dialogs.asked.value(0).startsWith(
        QLatin1String("box|Information|To activate/deactivate service mode, restart the application!\n\n")))
        << dialogs.asked.value(0).toStdString();
    EXPECT_EQ(dialogs.asked.size(), 2);
    EXPECT_EQ(dialogs.asked.value(1), dialogs.asked.value(0));
}

TEST_F(MenuBarTest, ServiceModeTextSaysWhereTheApiLogIsAndHowLargeItGrows)
{
    actionNamed(menu(2), QStringLiteral("Service Mode"))->trigger();
    // The notice shows the folder in the system's own spelling, so the expected text needs the
    // same conversion.
    const QString data = QDir::toNativeSeparators(RkAppSettings::getAppDataPath());
    ASSERT_FALSE(data.isEmpty());
    EXPECT_EQ(dialogs.asked.value(0),
              QStringLiteral("box|Information|To activate/deactivate service mode, restart the application!\n\n"
                             "In service mode the camera's API log is written to Vexcam.log in the folder\n%1\n"
                             "At 100 MB it is renamed Vexcam.log.1 and a new Vexcam.log begins.")
                  .arg(data));
}

// A stored help address and whether the Help action may open it.
struct LinkCase
{
    const char* name;
    const char* value;
    bool opens;
};

class WebLinkTest : public MenuBarTest, public ::testing::WithParamInterface<LinkCase>
{
protected:
    void SetUp() override
    {
        MenuBarTest::SetUp();
        // "file" and "javascript" are caught as well, so an address that is opened against the
        // rule shows up in the probe and does not reach the desktop.
        for (const char* scheme : {"http", "https", "file", "javascript"})
            QDesktopServices::setUrlHandler(QLatin1String(scheme), &probe, "open");
    }
    // The handlers apply to the whole process, and the test without a browser relies on there
    // being none.
    void TearDown() override
    {
        for (const char* scheme : {"http", "https", "file", "javascript"})
            QDesktopServices::unsetUrlHandler(QLatin1String(scheme));
    }
    UrlProbe probe;
};

TEST_P(WebLinkTest, OnlyWebAddressesOpen)
{
    StatusCapture log;
    // Set after the bar was built: the address is read when Help is triggered.
    guitest::setSetting(QStringLiteral("help_url"), QLatin1String(GetParam().value));
    actionNamed(menu(2), QStringLiteral("Help"))->trigger();
    if (GetParam().opens) {
        EXPECT_EQ(probe.opened, QStringList(QLatin1String(GetParam().value)));
        EXPECT_TRUE(StatusCapture::captured().isEmpty());
    } else {
        EXPECT_TRUE(probe.opened.isEmpty());
        // A refused address must leave exactly one error, so that the user's click does not pass
        // without a trace.
        ASSERT_EQ(StatusCapture::captured().size(), 1);
        const RkAppStatus& status = StatusCapture::captured().first();
        EXPECT_EQ(status.getCategory(), RkAppStatus::Error);
        EXPECT_EQ(status.getMessage(), QStringLiteral("Invalid web address in help_url: ") + QLatin1String(GetParam().value));
    }
}

INSTANTIATE_TEST_SUITE_P(Addresses, WebLinkTest,
                         ::testing::Values(LinkCase{"Https", "https://example.org/help", true},
                                           LinkCase{"LocalFile", "file:///etc/passwd", false},
                                           LinkCase{"Script", "javascript:x", false}, LinkCase{"Empty", "", false},
                                           LinkCase{"NoHost", "http://", false}),
                         [](const ::testing::TestParamInfo<LinkCase>& info) { return std::string(info.param.name); });

QString logFilePath()
{
    return RkAppSettings::getAppDataPath() + QStringLiteral("/errlog.txt");
}

// ASSERT_TRUE returns from the function it stands in, which must therefore return void; a failure
// ends this helper but not the calling test.
void writeLogFile()
{
    QDir().mkpath(RkAppSettings::getAppDataPath());
    QFile log(logFilePath());
    ASSERT_TRUE(log.open(QIODevice::WriteOnly));
    log.write("line\n");
}

// Uses the fixture for its URL handlers only; being a TEST_F, it must not call GetParam. The log
// goes out as a "file" address, which Help would refuse.
TEST_F(WebLinkTest, LogFileOpensAsLocalFile)
{
    writeLogFile();
    actionNamed(menu(2), QStringLiteral("Log File"))->trigger();
    EXPECT_EQ(probe.opened,
              QStringList(QUrl::fromLocalFile(RkAppSettings::getAppDataPath() + QStringLiteral("/errlog.txt")).toString()));
}

// No URL handler is registered and the headless platform starts no program, as on a desktop without a browser.
TEST_F(MenuBarTest, WithoutBrowserOrViewerTheUserIsTold)
{
    guitest::setSetting(QStringLiteral("help_url"), QStringLiteral("https://example.org/help"));
    actionNamed(menu(2), QStringLiteral("Help"))->trigger();
    writeLogFile();
    actionNamed(menu(2), QStringLiteral("Log File"))->trigger();
    // The same action is triggered twice, first with the file and then without it, to tell a
    // missing viewer from a missing log.
    QFile::remove(logFilePath());
    actionNamed(menu(2), QStringLiteral("Log File"))->trigger();
    const QString log = QDir::toNativeSeparators(logFilePath());
    // The extra parentheses keep the commas inside the braces from being taken as separators of
    // the macro's arguments.
    EXPECT_EQ(dialogs.asked,
              (QStringList{QStringLiteral("box|Warning|No web browser could be started to open https://example.org/help."),
                           QStringLiteral("box|Warning|No viewer could be started to show %1.").arg(log),
                           QStringLiteral("box|Warning|The file %1 does not exist yet.").arg(log)}));
}

} // namespace

#include "test_mvappmenubar.moc"
