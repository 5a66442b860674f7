/*
 * Checks the names, version and folders that RkAppSettings holds after start-up, and what it
 * reports when start-up goes wrong. The first tests ask the instance of the running test program,
 * which is already initialized. Since a second initialize() changes nothing, the other starting
 * conditions go through runProbe(), which takes a mode and a data folder and returns tab-separated
 * lines. records() and single() pick those lines apart by their first field.
 */
#include "rkappsettings.h"
#include "settingstestenv.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

using namespace settingstest;

namespace {

// The probe's records of one kind, each as its fields.
QList<QStringList> records(const QStringList& lines, const QString& kind)
{
    QList<QStringList> found;
    for (const QString& line : lines) {
        // Empty parts are kept, so a status without a source still has five fields. A blank line
        // gives one empty field, so takeFirst() has something to take.
        QStringList fields = line.split(QLatin1Char('\t'));
        // takeFirst() also removes the kind, which leaves just the values in the record.
        if (fields.takeFirst() == kind)
            found.append(fields);
    }
    return found;
}

// Returns the first record of the kind, even if later ones differ. The text <missing> tells an
// absent record from one whose value is empty, as the profile path is expected to be when the data
// folder cannot be made.
QString single(const QStringList& lines, const QString& kind)
{
    const QList<QStringList> found = records(lines, kind);
    return found.isEmpty() ? QStringLiteral("<missing>") : found.first().join(QLatin1Char('\t'));
}

// Status fields: category, code, destination, source, message.
QStringList statusLine(int category, int destination, const QString& source, const QString& message)
{
    // The code is fixed at 0, so a status with another code does not match.
    return {QString::number(category), QStringLiteral("0"), QString::number(destination), source, message};
}

TEST(RkAppSettingsIdentity, InitializedProgram)
{
    EXPECT_EQ(RkAppSettings::getVendor(), "Veltrona");
    EXPECT_EQ(RkAppSettings::getProgramName(), "KESTRIX");
    EXPECT_EQ(RkAppSettings::getProgramNameNoSpace(), "KESTRIX");
    EXPECT_EQ(RkAppSettings::getProgramVersion(), "2.1.0.724");
    EXPECT_EQ(RkAppSettings::getUserHomePath(), QDir::homePath());
    EXPECT_FALSE(RkAppSettings::isDebugMessages());
    EXPECT_FALSE(RkAppSettings::getSystemLanguageName().isEmpty());

    // The last folder name is not the one getProgramName() returns: an alternate name, where
    // given, names the folder.
    const QString appData = dataHome() + QStringLiteral("/Veltrona/LUMIDOR KESTRIX");
    EXPECT_EQ(RkAppSettings::getAppDataPath(), appData);
    EXPECT_TRUE(QFileInfo(dataHome() + QStringLiteral("/Veltrona")).isDir());
    EXPECT_TRUE(QFileInfo(appData).isDir());
    EXPECT_EQ(RkAppSettings::getProfilePath(), appData + QStringLiteral("/profiles/User"));
    // The write test leaves nothing behind.
    EXPECT_FALSE(QFile::exists(appData + QStringLiteral("/test.file")));
    EXPECT_NE(RkAppSettings::getInstance(), nullptr);
}

TEST(RkAppSettingsIdentity, SecondInitializeChangesNothing)
{
    // Each argument differs from the value in use, the debug flag included, so one that got
    // through would show in the checks below.
    RkAppSettings::initialize(QStringLiteral("Other"), QStringLiteral("Other Program"), 3, 4, 5, 6,
                              QStringLiteral("ALT"), true);
    EXPECT_EQ(RkAppSettings::getVendor(), "Veltrona");
    EXPECT_EQ(RkAppSettings::getProgramName(), "KESTRIX");
    EXPECT_EQ(RkAppSettings::getProgramVersion(), "2.1.0.724");
    EXPECT_EQ(RkAppSettings::getAppDataPath(), dataHome() + QStringLiteral("/Veltrona/LUMIDOR KESTRIX"));
    EXPECT_FALSE(RkAppSettings::isDebugMessages());
}

TEST(RkAppSettingsIdentity, CallsBeforeInitialize)
{
    QTemporaryDir xdg;
    ASSERT_TRUE(xdg.isValid());
    const QStringList lines = runProbe(QStringLiteral("uninitialized"), xdg.path());
    ASSERT_FALSE(lines.isEmpty());
    EXPECT_EQ(lines.first(), "version\t0.0.0.0.0");

    const QString text = QStringLiteral("RkAppSettings not initialized properly. The vendor or name empty.");
    // setProfile and getProfile pass their name as the source of the status. getInstance leaves
    // the source empty and puts its name in front of the text, so both forms are needed below.
    const QString full = QStringLiteral("RkAppSettings::getInstance ") + text;
    // Between the steps: what each call logged.
    const QStringList expected = {
        QStringLiteral("version\t0.0.0.0.0"),
        QStringLiteral("step\tsetProfile"),
        QStringLiteral("status\t3\t0\t0\tRkAppSettings::setProfile\t") + text,
        QStringLiteral("step\tgetProfile"),
        QStringLiteral("status\t2\t0\t0\tRkAppSettings::getProfile\t") + text,
        QStringLiteral("profile\tnull"),
        QStringLiteral("step\tgetInstance"),
        QStringLiteral("debug\t") + full,
        QStringLiteral("status\t0\t0\t0\t\t") + full,
        QStringLiteral("instance\tnull"),
        QStringLiteral("step\tinitialize"),
    };
    // Further lines follow the initialize step, so just the head of the output is compared, and it
    // has to be long enough for that.
    ASSERT_GE(lines.size(), expected.size());
    EXPECT_EQ(lines.mid(0, expected.size()), expected);

    // Without an alternate name the program name names the folder; blanks become underscores.
    EXPECT_EQ(single(lines, QStringLiteral("version")), "0.0.0.0.0");
    // The probe reports the version before and after initialize. single() gives the earlier
    // record, last() the later one; the instance record below works the same way, going from null
    // to set.
    EXPECT_EQ(records(lines, QStringLiteral("version")).last(), QStringList({"1.0.2.3"}));
    EXPECT_EQ(single(lines, QStringLiteral("nospace")), "My_Prog");
    EXPECT_EQ(single(lines, QStringLiteral("appdata")), xdg.path() + QStringLiteral("/Veltrona/My Prog"));
    EXPECT_EQ(single(lines, QStringLiteral("debugflag")), "1");
    EXPECT_EQ(records(lines, QStringLiteral("instance")).last(), QStringList({"set"}));
}

TEST(RkAppSettingsIdentity, DataFolderThatCannotBeMade)
{
    // A folder below a regular file cannot be made, not even by root.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QFile blocker(dir.filePath(QStringLiteral("plainfile")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();

    // The data folder would lie below plainfile, so creating it fails at the first step.
    const QStringList lines = runProbe(QStringLiteral("initialize"), blocker.fileName() + QStringLiteral("/data"));
    const QList<QStringList> statuses = records(lines, QStringLiteral("status"));
    EXPECT_TRUE(statuses.contains(statusLine(3, 4, QStringLiteral("RkAppSettings::createCommonPaths"),
                                             QStringLiteral("Permission to save settings missing"))))
        << lines.join(QLatin1Char('\n')).toStdString();
    // Start-up goes on with the home folder and no profile path.
    EXPECT_EQ(single(lines, QStringLiteral("appdata")), single(lines, QStringLiteral("home")));
    EXPECT_EQ(single(lines, QStringLiteral("profilepath")), "");
    EXPECT_EQ(single(lines, QStringLiteral("version")), "2.1.0.724");
}

TEST(RkAppSettingsIdentity, LastSessionWithoutWriteAccess)
{
    QTemporaryDir xdg;
    ASSERT_TRUE(xdg.isValid());
    const QString profiles = xdg.path() + QStringLiteral("/Veltrona/LUMIDOR KESTRIX/profiles");
    ASSERT_TRUE(QDir().mkpath(profiles));
    QFile lastSession(profiles + QStringLiteral("/lastsession.ini"));
    // Opening for writing creates the empty file, which has to exist before its write permission
    // is taken away.
    ASSERT_TRUE(lastSession.open(QIODevice::WriteOnly));
    lastSession.close();
    ASSERT_TRUE(lastSession.setPermissions(QFileDevice::ReadOwner | QFileDevice::ReadUser));

    const QStringList lines = runProbe(QStringLiteral("initialize"), xdg.path());
    const QList<QStringList> statuses = records(lines, QStringLiteral("status"));
    EXPECT_TRUE(statuses.contains(statusLine(3, 4, QStringLiteral("RkAppSettings::createCommonPaths"),
                                             QStringLiteral("No change access to store settings!"))))
        << lines.join(QLatin1Char('\n')).toStdString();
    // Unlike a data folder that cannot be made, a read-only session file does not move the path to
    // the home folder.
    EXPECT_EQ(single(lines, QStringLiteral("appdata")), xdg.path() + QStringLiteral("/Veltrona/LUMIDOR KESTRIX"));

    // With the rights in place nothing is reported.
    ASSERT_TRUE(lastSession.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser
                                           | QFileDevice::WriteUser));
    // The same data folder serves both runs, and the check covers statuses from every source, not
    // just createCommonPaths.
    EXPECT_TRUE(records(runProbe(QStringLiteral("initialize"), xdg.path()), QStringLiteral("status")).isEmpty());
}

} // namespace
