/*
 * Tests how settings profiles are saved, chosen, protected and deleted through the profile menu
 * and the static functions behind it. The settings in use live in profiles/current.ini; user
 * profiles are ini files of their own, with the settings under a group named after a program
 * version. A test queues its answers in ScriptedDialogs before it triggers an action, since the
 * dialogs run inside the trigger, and then compares the dialogs asked, the files on disk and the
 * messages captured. The later tests use damaged and oversized files and nearly full disks, where
 * a file has to end up either whole or unchanged.
 */
#include "guitestenv.h"
#include "kestrixmainwindowresources.h"
#include "menutestsupport.h"
#include "mvappmenubar.h"
#include "mvprofilefiles.h"
#include "rkappsettings.h"
#include "scripteddialogs.h"
#include "smallfilesystem.h"
#include "statuscapture.h"

#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMainWindow>
#include <QMenu>
#include <QSettings>
#include <QSignalSpy>

namespace {

// The group of the running program: a value set as Kept is found in a stored file as ver.2.1/Kept.
// Other group names in the tests stand for files of other program versions.
const char kRunningGroup[] = "ver.2.1";

QString profileFolder()
{
    return RkAppSettings::getProfilePath();
}

QString livePath()
{
    return RkAppSettings::getAppDataPath() + QStringLiteral("/profiles/current.ini");
}

// QFile reports the owner's rights and those of the current user as separate flags, so an exact
// comparison has to list both pairs. No group or other rights are allowed.
QFileDevice::Permissions privateMode()
{
    return QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser | QFileDevice::WriteUser;
}

// Adds to an existing file and does not replace it, so repeated calls can build up several groups.
// An empty digest or key is left out, and with both empty nothing is set. The QSettings object
// writes its values out when it is destroyed, so the file is on disk once the function returns.
void writeProfile(const QString& path, const QString& group, const QByteArray& digest, const QString& key = QString())
{
    QSettings settings(path, QSettings::IniFormat);
    if (!digest.isEmpty())
        settings.setValue(group + QStringLiteral("/protected"), digest);
    if (!key.isEmpty())
        settings.setValue(group + QLatin1Char('/') + key, 1);
}

// A file that cannot be opened gives the same empty result as an empty file.
QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Qt keeps Keccak_512 apart from Sha3_512; both give 64 bytes, but different ones, so the
// algorithm here has to be the one used for stored passwords.
QByteArray digestOf(const char* password)
{
    return QCryptographicHash::hash(QByteArray(password), QCryptographicHash::Keccak_512);
}

class ProfileTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The installed profile is let go before its folder is deleted. The user folder is then
        // made anew, so a test starts without user profiles left over from an earlier one.
        guitest::dropProfile();
        QDir(RkAppSettings::getAppDataPath() + QStringLiteral("/profiles")).removeRecursively();
        QDir().mkpath(profileFolder());
        // The working profile as the program opens it: a private current.ini.
        MvAppMenuBar::restoreProfileFromFile(QString());
        bar = new MvAppMenuBar(&window);
    }
    QMenu* userProfiles() const { return actionNamed(bar->profileMenu()->actions(), QStringLiteral("User Profiles"))->menu(); }
    QAction* profileAction(const QString& caption) const { return actionNamed(bar->profileMenu()->actions(), caption); }
    // Gives null when no profile has this caption, which the tests use to show that an entry is
    // gone.
    QAction* userAction(const QString& caption) const { return actionNamed(userProfiles()->actions(), caption); }
    QString userFile(const QString& name) const { return profileFolder() + QLatin1Char('/') + name + QStringLiteral(".ini"); }
    // Both answers are queued first, because trigger() returns only after the dialogs have run. A
    // null password stands for a cancelled password prompt, while an empty but non-null one would
    // be an accepted empty answer.
    void saveAs(const QString& name, const QString& password)
    {
        dialogs.answerText(name);
        dialogs.answerText(password, !password.isNull());
        profileAction(QStringLiteral("Save As"))->trigger();
    }

    ScriptedDialogs dialogs;
    QMainWindow window;
    MvAppMenuBar* bar = nullptr;
};

TEST_F(ProfileTest, WorkingProfileIsPrivateAndUnprotected)
{
    ASSERT_NE(RkAppSettings::getProfile(), nullptr);
    EXPECT_EQ(RkAppSettings::getProfile()->fileName(), livePath());
    EXPECT_EQ(QFile::permissions(livePath()), privateMode());
    EXPECT_TRUE(guitest::setting(QStringLiteral("protected")).toByteArray().isEmpty());
    // Opening the working profile during SetUp must not have put a question to the user.
    EXPECT_TRUE(dialogs.asked.isEmpty());
    EXPECT_EQ(bar->profileMenu()->title(), QLatin1String("User Profile: Last Session"));
    EXPECT_TRUE(profileAction(QStringLiteral("Last Session"))->isChecked());
    // Delete is for a chosen user profile, and none has been chosen yet.
    EXPECT_FALSE(profileAction(QStringLiteral("Delete"))->isEnabled());
}

TEST_F(ProfileTest, MenuShowsLocksAndFlattensVersionFolders)
{
    writeProfile(userFile(QStringLiteral("locked")), QLatin1String(kRunningGroup), digestOf("x"));
    writeProfile(userFile(QStringLiteral("open")), QLatin1String(kRunningGroup), QByteArray(), QStringLiteral("k"));
    // A profile in a version folder is moved up into the profile folder, with the folder's name
    // minus its dots as a prefix: 2.0.1/a.ini becomes 201_a.ini and is listed as 201_a.
    QDir().mkpath(profileFolder() + QStringLiteral("/2.0.1"));
    writeProfile(profileFolder() + QStringLiteral("/2.0.1/a.ini"), QStringLiteral("ver.2.0"), QByteArray(),
                 QStringLiteral("k"));
    bar->createProfileMenu();

    EXPECT_TRUE(QFile::exists(profileFolder() + QStringLiteral("/201_a.ini")));
    EXPECT_FALSE(QFile::exists(profileFolder() + QStringLiteral("/2.0.1/a.ini")));
    // Both sides are rendered at 20 pixels, which turns the vector pictures into images that can
    // be compared.
    const QImage lock = QIcon(QStringLiteral(":/morvaleresources/Lock-red.svg")).pixmap(20).toImage();
    const QImage unlock = QIcon(QStringLiteral(":/morvaleresources/Unlock-blue.svg")).pixmap(20).toImage();
    EXPECT_EQ(userAction(QStringLiteral("locked"))->icon().pixmap(20).toImage(), lock);
    EXPECT_EQ(userAction(QStringLiteral("open"))->icon().pixmap(20).toImage(), unlock);
    EXPECT_EQ(userAction(QStringLiteral("201_a"))->icon().pixmap(20).toImage(), unlock);
    EXPECT_TRUE(userProfiles()->property("profile").toBool());
}

// Kept outside the test because a Qt message handler is a plain function pointer and cannot
// capture a local list.
QStringList theConsoleLines;

void collectConsole(QtMsgType, const QMessageLogContext&, const QString& text)
{
    theConsoleLines << text;
}

// Listing the profiles is no event worth a console line; only moving old version folders is.
TEST_F(ProfileTest, ListingProfilesPrintsNothing)
{
    initKestrixMainWindowResources(); // the lock icons
    writeProfile(userFile(QStringLiteral("open")), QLatin1String(kRunningGroup), QByteArray(), QStringLiteral("k"));
    // Emptied just before the handler goes in, so that only lines from createProfileMenu() count.
    theConsoleLines.clear();
    const QtMessageHandler previous = qInstallMessageHandler(collectConsole);
    bar->createProfileMenu();
    // Put back before the checks, so that later Qt messages go where they went before.
    qInstallMessageHandler(previous);
    EXPECT_TRUE(theConsoleLines.isEmpty()) << theConsoleLines.join('\n').toStdString();
    EXPECT_NE(userAction(QStringLiteral("open")), nullptr);
}

// One file layout with the verdict expected for it. The deciding group is the name reported back,
// and it is empty when no group counts as a version.
struct ProtectionCase
{
    const char* name;
    QStringList groups;
    bool protectedResult;
    const char* decidingGroup;
};

class ProtectionTest : public ProfileTest, public ::testing::WithParamInterface<ProtectionCase>
{
};

// Each listed group holds a digest only when its name ends in "*".
TEST_P(ProtectionTest, RunningGroupElseNewestDecides)
{
    const QString file = userFile(QStringLiteral("p"));
    // All groups go into the same file, one call after the other. The extra key k gives a group
    // without a digest something to hold, as an ini file would not list an empty group.
    for (QString group : GetParam().groups) {
        const bool locked = group.endsWith(QLatin1Char('*'));
        group.remove(QLatin1Char('*'));
        writeProfile(file, group, locked ? digestOf("pw") : QByteArray(), QStringLiteral("k"));
    }
    // Filled in by isProfileProtected() with the group it judged by.
    QString group;
    EXPECT_EQ(MvAppMenuBar::isProfileProtected(file, group), GetParam().protectedResult);
    EXPECT_EQ(group, QLatin1String(GetParam().decidingGroup));
}

// In RunningGroupBeatsNewer the digest in ver.3.0 does not count, because ver.2.1 is present and
// has none. Without the running group the highest version decides, so ver.2.0 beats ver.1.9. The
// part before the first dot is not looked at, so old.2.5 counts as a version, while Other has no
// number and is passed over.
INSTANTIATE_TEST_SUITE_P(
    Groups, ProtectionTest,
    ::testing::Values(ProtectionCase{"NoVersionGroup", {QStringLiteral("Other*")}, false, ""},
                      ProtectionCase{"RunningGroupBeatsNewer", {QStringLiteral("ver.3.0*"), QStringLiteral("ver.2.1")}, false,
                                     "ver.2.1"},
                      ProtectionCase{"NewestWithoutRunning", {QStringLiteral("ver.1.9"), QStringLiteral("ver.2.0*")}, true,
                                     "ver.2.0"},
                      ProtectionCase{"FirstPartUnchecked", {QStringLiteral("old.2.5*")}, true, "old.2.5"}),
    [](const ::testing::TestParamInfo<ProtectionCase>& info) { return std::string(info.param.name); });

TEST_F(ProfileTest, ChoosingLiveProfileDoesNothing)
{
    // The live file is already in use, so choosing it must neither ask about overwriting nor
    // announce a new profile.
    QSignalSpy changed(RkAppSettings::getInstance(), &RkAppSettings::signalProfileChanged);
    MvAppMenuBar::restoreProfileFromFile(livePath());
    EXPECT_TRUE(dialogs.asked.isEmpty());
    EXPECT_EQ(changed.count(), 0);
}

TEST_F(ProfileTest, DefaultAsksEachTimeAndEmptiesLiveProfile)
{
    guitest::setSetting(QStringLiteral("Kept"), 5);
    // Cancelling must leave the settings as they are, which the value 5 shows.
    dialogs.answerBox(QMessageBox::Cancel);
    profileAction(QStringLiteral("Default"))->trigger();
    EXPECT_EQ(guitest::setting(QStringLiteral("Kept")).toInt(), 5);

    dialogs.answerBox(QMessageBox::Ok);
    profileAction(QStringLiteral("Default"))->trigger();
    EXPECT_FALSE(guitest::setting(QStringLiteral("Kept")).isValid());
    EXPECT_EQ(bar->profileMenu()->title(), QLatin1String("User Profile: Default"));

    dialogs.answerBox(QMessageBox::Ok);
    profileAction(QStringLiteral("Default"))->trigger();
    // Three triggers give three questions: the third is asked although Default is already the
    // chosen profile.
    ASSERT_EQ(dialogs.boxes.size(), 3);
    const MvBoxRequest& question = dialogs.boxes.at(2);
    EXPECT_EQ(question.title, QLatin1String("Overwriting settings"));
    EXPECT_EQ(question.text, QLatin1String("Current settings wil be overwritten by values from the chosen profile!\nIf "
                                           "you want to preserve them, then press 'Cancel'\nand store in a new profile."));
    EXPECT_EQ(question.buttonTexts.value(QMessageBox::Ok), QLatin1String("Overwrite"));
    // With Cancel as the default, pressing Enter without reading keeps the settings.
    EXPECT_EQ(question.defaultButton, QMessageBox::Cancel);
    // Emptying the live file must not loosen its permissions.
    EXPECT_EQ(QFile::permissions(livePath()), privateMode());
}

TEST_F(ProfileTest, SaveAsWithPasswordProtectsCopyOnlyAndDeleteNeedsIt)
{
    guitest::setSetting(QStringLiteral("Kept"), 7);
    saveAs(QStringLiteral("p1"), QStringLiteral("abc"));
    const QString file = userFile(QStringLiteral("p1"));
    // Opened only after saveAs() has returned, so it reads the finished file.
    QSettings stored(file, QSettings::IniFormat);
    EXPECT_EQ(stored.value(QStringLiteral("ver.2.1/protected")).toByteArray(), digestOf("abc"));
    EXPECT_EQ(stored.value(QStringLiteral("ver.2.1/protected")).toByteArray().size(), 64);
    EXPECT_EQ(stored.value(QStringLiteral("ver.2.1/Kept")).toInt(), 7);
    // The digest goes into the copy alone; the live profile stays unprotected.
    EXPECT_TRUE(guitest::setting(QStringLiteral("protected")).toByteArray().isEmpty());
    EXPECT_EQ(QFile::permissions(file), privateMode());
    // The name is typed in clear, while the password is readable only during editing.
    EXPECT_EQ(dialogs.echoModes, QList<QLineEdit::EchoMode>({QLineEdit::Normal, QLineEdit::PasswordEchoOnEdit}));
    ASSERT_NE(userAction(QStringLiteral("p1")), nullptr);
    // Saving a copy does not switch to it.
    EXPECT_TRUE(profileAction(QStringLiteral("Last Session"))->isChecked());

    // Loading it asks no password; the live copy is unprotected.
    dialogs.answerBox(QMessageBox::Ok);
    userAction(QStringLiteral("p1"))->trigger();
    EXPECT_EQ(bar->profileMenu()->title(), QLatin1String("User Profile: p1"));
    EXPECT_TRUE(guitest::setting(QStringLiteral("protected")).toByteArray().isEmpty());
    QAction* remove = profileAction(QStringLiteral("Delete"));
    EXPECT_TRUE(remove->isEnabled());

    // Three ways to fail: a wrong password, an accepted but empty one, and the right one in a
    // cancelled dialog. The last shows that the text counts only when the dialog was accepted.
    for (const QPair<QString, bool>& wrong : {qMakePair(QStringLiteral("abd"), true), qMakePair(QString(), true),
                                              qMakePair(QStringLiteral("abc"), false)}) {
        // Cleared in each round, so that the comparison sees just the prompt and the warning of
        // this attempt.
        dialogs.asked.clear();
        dialogs.answerText(wrong.first, wrong.second);
        remove->trigger();
        EXPECT_EQ(dialogs.asked, QStringList({QStringLiteral("text|Password for protected profile?|Password:"),
                                              QStringLiteral("box|Warning|Couldn't delete profile because of wrong password!")}));
        EXPECT_TRUE(QFile::exists(file));
        EXPECT_TRUE(remove->isEnabled());
    }
    dialogs.answerText(QStringLiteral("abc"));
    remove->trigger();
    EXPECT_FALSE(QFile::exists(file));
    // The chosen profile no longer exists, so there is nothing left to delete.
    EXPECT_FALSE(remove->isEnabled());
    EXPECT_EQ(userAction(QStringLiteral("p1")), nullptr);
}

TEST_F(ProfileTest, SaveAsOntoProtectedNameRefusesWithoutPassword)
{
    writeProfile(userFile(QStringLiteral("safe")), QLatin1String(kRunningGroup), digestOf("pw"));
    // Only a name is queued, as the refusal comes right after it, before a password for the new
    // profile is asked for.
    dialogs.answerText(QStringLiteral("safe"));
    profileAction(QStringLiteral("Save As"))->trigger();
    EXPECT_EQ(dialogs.asked, QStringList({QStringLiteral("text|Profile name settings|New profile name:"),
                                          QStringLiteral("box|Warning|Couldn't overwrite protected profile!")}));
    // An unchanged digest shows that the protected file was not written over.
    EXPECT_EQ(QSettings(userFile(QStringLiteral("safe")), QSettings::IniFormat).value(QStringLiteral("ver.2.1/protected")).toByteArray(),
              digestOf("pw"));
}

TEST_F(ProfileTest, SaveAsReplacesUnprotectedProfile)
{
    writeProfile(userFile(QStringLiteral("plain")), QLatin1String(kRunningGroup), QByteArray(), QStringLiteral("Old"));
    guitest::setSetting(QStringLiteral("New"), 3);
    // The null password cancels the second prompt, and the profile is still saved, without
    // protection.
    saveAs(QStringLiteral("plain"), QString());
    QSettings stored(userFile(QStringLiteral("plain")), QSettings::IniFormat);
    // The old key is gone, so the file was replaced as a whole and not merged with the new
    // settings.
    EXPECT_FALSE(stored.contains(QStringLiteral("ver.2.1/Old")));
    EXPECT_EQ(stored.value(QStringLiteral("ver.2.1/New")).toInt(), 3);
    EXPECT_TRUE(stored.value(QStringLiteral("ver.2.1/protected")).toByteArray().isEmpty());
}

class ProfileNameTest : public ProfileTest, public ::testing::WithParamInterface<const char*>
{
};

TEST_P(ProfileNameTest, InvalidNameWritesNothing)
{
    // A name like ../x could put a file outside the profile folder, so the application data folder
    // is listed before and after as well.
    const QStringList before = QDir(RkAppSettings::getAppDataPath()).entryList(QDir::AllEntries | QDir::Hidden);
    dialogs.answerText(QString::fromUtf8(GetParam()));
    profileAction(QStringLiteral("Save As"))->trigger();
    EXPECT_EQ(dialogs.asked.value(1), QLatin1String("box|Warning|Invalid profile name!"));
    // The name prompt and the warning, but no password prompt: the name is checked first.
    EXPECT_EQ(dialogs.asked.size(), 2);
    EXPECT_TRUE(QDir(profileFolder()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).isEmpty());
    EXPECT_EQ(QDir(RkAppSettings::getAppDataPath()).entryList(QDir::AllEntries | QDir::Hidden), before);
}

// In the same order as the values below, because the index pairs them. The tested names contain
// characters that gtest does not accept in a test name.
const char* const kNameCases[] = {"ParentFolder", "Slash", "Hidden", "DotDot", "Backslash", "Tab"};

INSTANTIATE_TEST_SUITE_P(Names, ProfileNameTest,
                         ::testing::Values("../x", "a/b", ".p", "..", "a\\b", "t\tx"),
                         [](const ::testing::TestParamInfo<const char*>& info) { return std::string(kNameCases[info.index]); });

TEST_F(ProfileTest, StoredLastSessionIsPrivateAndKeepsLiveProfileInstalled)
{
    const QString last = RkAppSettings::getAppDataPath() + QStringLiteral("/profiles/lastsession.ini");
    guitest::setSetting(QStringLiteral("Kept"), 9);
    // Storing a copy is no change of profile, so this signal must stay silent and the live file
    // must remain installed.
    QSignalSpy changed(RkAppSettings::getInstance(), &RkAppSettings::signalProfileChanged);
    MvAppMenuBar::storeProfileInFile(last, false);
    EXPECT_EQ(QFile::permissions(last), privateMode());
    EXPECT_EQ(QSettings(last, QSettings::IniFormat).value(QStringLiteral("ver.2.1/Kept")).toInt(), 9);
    EXPECT_EQ(RkAppSettings::getProfile()->fileName(), livePath());
    EXPECT_EQ(changed.count(), 0);
    EXPECT_TRUE(dialogs.asked.isEmpty());
}

TEST_F(ProfileTest, StoringWithoutAProfileKeepsTheTarget)
{
    const QString last = RkAppSettings::getAppDataPath() + QStringLiteral("/profiles/lastsession.ini");
    writeProfile(last, QLatin1String(kRunningGroup), QByteArray(), QStringLiteral("Kept"));
    // The bytes are taken before the store, so that even a rewrite with equal settings but another
    // layout would be noticed.
    const QByteArray before = fileBytes(last);
    // With no profile installed there is nothing to store, and the earlier file must not be
    // replaced by an empty one.
    guitest::dropProfile();
    StatusCapture log;
    EXPECT_FALSE(MvAppMenuBar::storeProfileInFile(last, false));
    EXPECT_EQ(fileBytes(last), before);
    ASSERT_EQ(StatusCapture::captured().size(), 1);
    EXPECT_EQ(StatusCapture::captured().first().getMessage(), QLatin1String("No current profile!"));
}

// A really full disk while the profile is stored, at every free space from a page to a megabyte:
// the store fails and keeps the previous profile byte for byte, or the stored copy is whole.
TEST_F(ProfileTest, FailedStoreKeepsThePreviousProfileWhole)
{
    SmallFileSystem disk;
    // Skipped, not failed, where the small file system cannot be set up.
    if (!disk.mounted())
        GTEST_SKIP() << disk.whyNot();
    const QString folder = QString::fromStdString(disk.folder("profiles"));
    ASSERT_FALSE(folder.isEmpty());
    const QString last = folder + QStringLiteral("/lastsession.ini");
    // A value of 204800 characters makes the live file too large for the smallest free sizes but
    // small enough for the largest, so the sweep meets both failure and success.
    constexpr int kLargeValueChars = 200 * 1024;
    guitest::setSetting(QStringLiteral("Large"), QString(kLargeValueChars, QLatin1Char('v')));
    // Brings the large value to disk, since the comparisons below read the live file directly.
    MvProfileFiles::workingProfile()->sync();
    ASSERT_GT(fileBytes(livePath()).size(), kLargeValueChars);
    for (const long long freeBytes : SmallFileSystem::kSweptFreeBytes) {
        SCOPED_TRACE(freeBytes);
        // Room is made first, so that the previous profile can be written whole, and only
        // afterwards is the space cut down to the size of this round.
        ASSERT_TRUE(disk.leaveFree(SmallFileSystem::kDefaultSize / 2));
        QFile::remove(last);
        writeProfile(last, QLatin1String(kRunningGroup), QByteArray(), QStringLiteral("Kept"));
        const QByteArray before = fileBytes(last);
        ASSERT_TRUE(disk.leaveFree(freeBytes));
        // Either result is acceptable at a given size. What counts is that the return value agrees
        // with the file: true with a whole new copy, false with the old bytes.
        if (MvAppMenuBar::storeProfileInFile(last, false))
            EXPECT_EQ(fileBytes(last), fileBytes(livePath())) << "reported stored, but not whole";
        else
            EXPECT_EQ(fileBytes(last), before);
        // Hidden files are listed too, so a temporary file left behind by a failed store would
        // show up.
        EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("lastsession.ini")});
    }
}

TEST_F(ProfileTest, MissingSourceIsLoggedAndChangesNothing)
{
    StatusCapture log;
    // The missing file is noticed before the overwrite question, so no dialog appears and the live
    // profile stays installed.
    MvAppMenuBar::restoreProfileFromFile(profileFolder() + QStringLiteral("/none.ini"));
    ASSERT_EQ(StatusCapture::captured().size(), 1);
    EXPECT_EQ(StatusCapture::captured().first().getMessage(), QLatin1String("Cannot find file."));
    EXPECT_EQ(RkAppSettings::getProfile()->fileName(), livePath());
    EXPECT_TRUE(dialogs.asked.isEmpty());
}

// What the settings store said while the capture ran.
QStringList storeMessages()
{
    QStringList messages;
    for (const RkAppStatus& status : StatusCapture::captured()) {
        // Other parts of the program report through the same capture, so messages are picked by
        // their source.
        if (status.getSource() == QLatin1String("RkAppSettings::setProfile"))
            messages.append(status.getMessage());
    }
    return messages;
}

// A user profile edited by hand, chosen from the menu: its Latin-1 line is set aside and named, its
// UTF-8 reads as typed, the rest is taken, and choosing it again keeps one copy of it.
TEST_F(ProfileTest, ChosenHandEditedProfileLosesOnlyTheLineThatCannotBeRead)
{
    const QByteArray edited = "[ver.2.1]\nBefore=1\nSB_Text=Gr\xfc\xdf Gott\nName=J\xc3\xbcrgen\nAfter=2\n";
    const QString path = userFile(QStringLiteral("edited"));
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(edited);
    }
    // The menu was built in SetUp, before this file existed, so it has to be built again to offer
    // the entry.
    bar->createProfileMenu();
    // The kept copy lies beside the live file, not beside the user's profile, because the content
    // is read from the live file's place after the choice.
    const QString copy = livePath() + QStringLiteral(".damaged");
    const QString told = QStringLiteral("The settings profile %1 is damaged (byte 0xfc in line 3); line 3 was set "
                                        "aside and the other settings are in use. The file as it was is kept as %2.")
                             .arg(livePath(), copy);
    for (int choice = 0; choice < 2; ++choice) {
        StatusCapture log;
        dialogs.answerBox(QMessageBox::Ok);
        userAction(QStringLiteral("edited"))->trigger();
        EXPECT_EQ(guitest::setting(QStringLiteral("Before")).toInt(), 1);
        EXPECT_EQ(guitest::setting(QStringLiteral("After")).toInt(), 2);
        EXPECT_EQ(guitest::setting(QStringLiteral("Name")).toString(), QStringLiteral("Jürgen"));
        EXPECT_FALSE(guitest::setting(QStringLiteral("SB_Text")).isValid());
        // Exactly one message from the store in each round, the second included.
        EXPECT_EQ(storeMessages(), QStringList{told});
        EXPECT_EQ(fileBytes(copy), edited);
        // Back to the defaults, so that the next choice installs the profile anew.
        dialogs.answerBox(QMessageBox::Ok);
        profileAction(QStringLiteral("Default"))->trigger();
    }
    // The second round finds a copy with the same bytes and must not add a numbered one.
    EXPECT_FALSE(QFile::exists(copy + QStringLiteral(".2")));
    EXPECT_EQ(fileBytes(path), edited) << "the user's own profile file was changed";
}

// A hand-edited profile on a disk too full for the copy of it or for the screened file: a line is
// set aside only with a whole copy kept and the rest in the file's place; else the profile is
// refused, the one in use stays, and the file is left as it was with nothing half written beside it.
TEST_F(ProfileTest, FullDiskSetsNoLineAsideWithoutAWholeCopy)
{
    SmallFileSystem disk;
    if (!disk.mounted())
        GTEST_SKIP() << disk.whyNot();
    const QString folder = QString::fromStdString(disk.folder("profiles"));
    ASSERT_FALSE(folder.isEmpty());
    const QString path = folder + QStringLiteral("/edited.ini");
    const QString copy = path + QStringLiteral(".damaged");
    constexpr int kLargeValueChars = 200 * 1024;
    const QByteArray edited =
        "[ver.2.1]\nLarge=" + QByteArray(kLargeValueChars, 'v') + "\nSB_Text=Gr\xfc\xdf Gott\nAfter=2\n";
    // Only the beginning is common to both outcomes; the end of the message tells which of them
    // happened.
    const QString told =
        QStringLiteral("The settings profile %1 is damaged (byte 0xfc in line 3); ").arg(path);
    bool taken = false;
    bool refused = false;
    for (const long long freeBytes : SmallFileSystem::kSweptFreeBytes) {
        SCOPED_TRACE(freeBytes);
        // The damaged file is written with plenty of room and without a copy from the last round;
        // the disk is filled up only afterwards.
        ASSERT_TRUE(disk.leaveFree(SmallFileSystem::kDefaultSize / 2));
        QFile::remove(path);
        QFile::remove(copy);
        {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            ASSERT_EQ(file.write(edited), edited.size());
        }
        ASSERT_TRUE(disk.leaveFree(freeBytes));
        // Fetched anew in each round, as an accepted candidate leads to another working profile
        // being installed at the end of its round.
        const QSettings* inUse = RkAppSettings::getProfile();
        StatusCapture log;
        // Whether the store took the candidate shows in getProfile() returning this very pointer.
        // After the call the pointer is only compared and not followed, so the test does not
        // depend on a refused candidate still existing.
        auto* candidate = new QSettings(path, QSettings::IniFormat);
        RkAppSettings::setProfile(candidate);

        const QStringList fromStore = storeMessages();
        ASSERT_EQ(fromStore.size(), 1);
        EXPECT_TRUE(fromStore.first().startsWith(told)) << qPrintable(fromStore.first());
        if (RkAppSettings::getProfile() == candidate) {
            taken = true;
            EXPECT_EQ(fileBytes(copy), edited) << "a line was set aside without a whole copy";
            // After stands behind the damaged line and Large before it, so both together show that
            // only that line was lost.
            EXPECT_EQ(guitest::setting(QStringLiteral("After")).toInt(), 2);
            EXPECT_EQ(guitest::setting(QStringLiteral("Large")).toString().size(), kLargeValueChars);
            EXPECT_FALSE(fileBytes(path).contains("SB_Text"));
            // Sorted by name, so that the list has a fixed order to compare with.
            EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name),
                      (QStringList{QStringLiteral("edited.ini"), QStringLiteral("edited.ini.damaged")}));
            // Back to the working profile for the next round.
            RkAppSettings::setProfile(new QSettings(livePath(), QSettings::IniFormat));
        } else {
            refused = true;
            EXPECT_EQ(RkAppSettings::getProfile(), inUse);
            EXPECT_TRUE(fromStore.first().endsWith(QStringLiteral("the settings in use stay.")));
            EXPECT_EQ(fileBytes(path), edited);
            // A partly written copy or temporary file would appear here, as hidden files are
            // listed as well.
            EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("edited.ini")});
        }
    }
    // The sweep reached both ends: too full for the copy, and room for both files.
    EXPECT_TRUE(taken);
    EXPECT_TRUE(refused);
}

// A chosen profile that the store refuses whole (larger than any profile it reads) leaves the
// session on the defaults with a working profile that keeps what is set, and says so.
TEST_F(ProfileTest, ChosenProfileRefusedWholeLeavesTheSessionOnTheDefaults)
{
    const QString path = userFile(QStringLiteral("huge"));
    constexpr int kBeyondTheBound = 16 * 1024 * 1024;
    // The value alone is 16777216 bytes; header, key and line ends add 16 more, which puts the
    // file just above 16 MiB.
    const QByteArray huge = "[ver.2.1]\nHuge=" + QByteArray(kBeyondTheBound, 'x') + '\n';
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(huge), huge.size());
    }
    // Set before the choice, so that its absence afterwards shows the session is on the defaults
    // and not on the earlier settings.
    guitest::setSetting(QStringLiteral("Before"), 1);
    bar->createProfileMenu();
    StatusCapture log;
    dialogs.answerBox(QMessageBox::Ok);
    userAction(QStringLiteral("huge"))->trigger();

    ASSERT_NE(RkAppSettings::getProfile(), nullptr);
    EXPECT_EQ(RkAppSettings::getProfile()->fileName(), livePath());
    EXPECT_FALSE(guitest::setting(QStringLiteral("Before")).isValid());
    // The working profile has to be usable and not just installed: a value set now must reach the
    // live file after a sync.
    guitest::setSetting(QStringLiteral("After"), 2);
    MvProfileFiles::workingProfile()->sync();
    EXPECT_TRUE(fileBytes(livePath()).contains("After=2"));
    QStringList told;
    // Takes messages from every source, unlike storeMessages(), and the check asks only that the
    // expected one is among them. That message names the user's file and not the live one.
    for (const RkAppStatus& status : StatusCapture::captured())
        told.append(status.getMessage());
    EXPECT_TRUE(told.contains(
        QStringLiteral("The settings profile %1 cannot be read; the program goes on with the default settings.").arg(path)))
        << qPrintable(told.join(QLatin1Char('\n')));
    EXPECT_EQ(QFileInfo(path).size(), huge.size()) << "the user's own profile file was changed";
}

} // namespace
