// A recording as the user starts it, into a media folder on a read-only file system (a small tmpfs
// mounted read-only): the box says why it cannot start, as the picture and series boxes do.
#include "flowprogram.h"

#include "rkappsettings.h"
#include "rkkerneldata.h"
#include "rkmediainfo.h"
#include "rksignalcenter.h"
#include "scripteddialogs.h"
#include "smallfilesystem.h"
#include "statuscapture.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QToolButton>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

namespace flows {

namespace flows_recordingflows {

// A tmpfs with a media folder, mounted read-only, in the test's own mount namespace.
class ReadOnlyFileSystem
{
public:
    // Three steps must succeed before m_ready is set; a failure at one leaves it false, and the
    // test skips instead of failing. Without the environment variable nothing is mounted at all,
    // so a plain run never changes the mounts of the machine.
    ReadOnlyFileSystem()
    {
        if (!std::getenv("KESTRIX_PRIVATE_MOUNTS"))
            return;
        // mkdtemp replaces the six X in place, so m_path holds the template before the call and
        // the real folder after it.
        m_path = QDir::tempPath().toStdString() + "/kestrix-readonly-XXXXXX";
        if (!::mkdtemp(m_path.data()))
            return;
        // Mounted writable first, because the media folder still has to be made on it.
        m_mounted = ::mount("tmpfs", m_path.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, "size=1m,mode=0777") == 0;
        // The && keeps the order: mkdir needs the writable mount, and only then does the remount
        // make it read-only. A remount sets the flags anew, so MS_NOSUID and MS_NODEV are given
        // again.
        m_ready = m_mounted && ::mkdir(media().c_str(), 0777) == 0 &&
                  ::mount(nullptr, m_path.c_str(), nullptr, MS_REMOUNT | MS_RDONLY | MS_NOSUID | MS_NODEV, nullptr) == 0;
    }
    ~ReadOnlyFileSystem()
    {
        // Asks m_mounted, not m_ready: a mount whose mkdir or remount failed still has to go.
        // MNT_DETACH takes it away even while something holds a file on it, and rmdir comes after,
        // since a mount point cannot be removed.
        if (m_mounted)
            ::umount2(m_path.c_str(), MNT_DETACH);
        ::rmdir(m_path.c_str());
    }
    // A copy would unmount and remove the same folder a second time.
    ReadOnlyFileSystem(const ReadOnlyFileSystem&) = delete;
    ReadOnlyFileSystem& operator=(const ReadOnlyFileSystem&) = delete;

    bool ready() const { return m_ready; }
    // Means something only when ready() is true: with an empty m_path it gives "/media".
    std::string media() const { return m_path + "/media"; }

private:
    std::string m_path;
    bool m_mounted = false;
    // True only with the folder made and the file system read-only; m_mounted alone says that
    // there is something to unmount.
    bool m_ready = false;
};

// Keeps the four settings that the tests here change and puts them back, because the flows share
// one running program and its settings.
class RecordingFlow : public ProgramFlow
{
protected:
    void SetUp() override
    {
        ProgramFlow::SetUp();
        m_savedMediaPath = RkAppSettings::value(QStringLiteral("MediaPath"));
        m_savedFormat = RkAppSettings::value(QStringLiteral("ST_VideoFormat"));
        m_savedAutoSave = RkAppSettings::value(QStringLiteral("ST_AutoSave"));
        m_savedShowImage = RkAppSettings::value(QStringLiteral("ST_ShowImage"));
    }
    void TearDown() override
    {
        RkAppSettings::setValue(QStringLiteral("MediaPath"), m_savedMediaPath);
        RkAppSettings::setValue(QStringLiteral("ST_VideoFormat"), m_savedFormat);
        // This setting and the next are written back only if SetUp read a valid value, so no empty
        // variant is stored for them.
        if (m_savedAutoSave.isValid())
            RkAppSettings::setValue(QStringLiteral("ST_AutoSave"), m_savedAutoSave);
        if (m_savedShowImage.isValid())
            RkAppSettings::setValue(QStringLiteral("ST_ShowImage"), m_savedShowImage);
        ProgramFlow::TearDown();
        // Live view was stopped with the refused start; Still brings it back.
        if (cameraState() == 0 && recButton()->isEnabled())
            click(recButton());
        EXPECT_TRUE(waitFor([] { return cameraState() == 1; })) << "state " << cameraState();
    }

    QVariant m_savedMediaPath;
    QVariant m_savedFormat;
    QVariant m_savedAutoSave;
    QVariant m_savedShowImage;
};

// The user's own files under the recording names of the coming seconds, each holding its name.
QStringList usersRecordingNames(const QString& folder, const QString& suffix, int seconds)
{
    // The time is read once, so the names run without a gap however long the writing takes.
    // Started at 10:15:30 with 120 seconds, they end in 101530 to 101729.
    const QDateTime now = QDateTime::currentDateTime();
    QStringList users;
    for (int second = 0; second < seconds; ++second) {
        const QString name = QStringLiteral("Video_") +
                             now.addSecs(second).toString(QStringLiteral("yyyyMMdd_hhmmss")) + QLatin1Char('.') + suffix;
        QFile file(QDir(folder).filePath(name));
        // A failed open or a short write gives an empty list, which the callers notice by
        // comparing its size with the seconds they asked for.
        if (!file.open(QIODevice::WriteOnly) || file.write(name.toUtf8()) != name.toUtf8().size())
            return QStringList();
        users << name;
    }
    return users;
}

::testing::AssertionResult keptByteForByte(const QString& folder, const QStringList& users)
{
    // Each file was written with its own name as content, so nothing else has to be remembered to
    // check it. A file that is gone fails here as well.
    for (const QString& name : users) {
        QFile file(QDir(folder).filePath(name));
        if (!file.open(QIODevice::ReadOnly) || file.readAll() != name.toUtf8())
            return ::testing::AssertionFailure() << qPrintable(name) << " was replaced";
    }
    return ::testing::AssertionSuccess();
}

TEST_F(RecordingFlow, RecordingIntoAReadOnlyFolderSaysWhyItCannotStart)
{
    ReadOnlyFileSystem disk;
    if (!disk.ready())
        GTEST_SKIP() << "needs root and a mount namespace of its own (a PRIVATE_MOUNTS test run as root)";
    const QString media = QString::fromStdString(disk.media());
    RkAppSettings::setValue(QStringLiteral("MediaPath"), media);
    RkAppSettings::setValue(QStringLiteral("ST_VideoFormat"), QStringLiteral("mp4"));

    // Stands before the first click, so that the box is met by the script and does not wait for a
    // user.
    ScriptedDialogs modal;
    click(toolButton(QStringLiteral("Video")));
    ASSERT_TRUE(waitFor([] { return cameraState() == 1 && recButton()->isEnabled(); }));
    click(recButton());
    ASSERT_TRUE(waitFor([&] { return !modal.asked.isEmpty(); })) << "no box: state " << cameraState();
    // The reason is the system's own text for EROFS, so it follows the locale; in the C locale the
    // message ends in "/media: Read-only file system".
    const QString expected = QStringLiteral("box|Cannot record|Recording cannot be started.\n") +
                             QDir::toNativeSeparators(media) + QStringLiteral(": ") +
                             QString::fromLocal8Bit(std::strerror(EROFS));
    // All boxes are joined before the comparison, so a second box fails the test too.
    EXPECT_EQ(modal.asked.join(QStringLiteral("\n---\n")).toStdString(), expected.toStdString());
    EXPECT_EQ(SmallFileSystem::entriesOf(media.toStdString()), std::vector<std::string>{});
}

// Eight recordings, Rec pressed again as soon as it takes a click, within a few seconds: eight
// files, each said once to be recorded, and the user's own Video_ files of those seconds (brought
// from another computer, or left before the clock went back) stay byte for byte.
TEST_F(RecordingFlow, EightQuickRecordingsGiveEightFilesAndReplaceNone)
{
    QTemporaryDir media;
    RkAppSettings::setValue(QStringLiteral("MediaPath"), media.path());
    RkAppSettings::setValue(QStringLiteral("ST_VideoFormat"), QStringLiteral("webm"));
    RkAppSettings::setValue(QStringLiteral("ST_AutoSave"), 1);
    // The user's files under the names of the coming seconds.
    constexpr int kUsersSeconds = 120;
    const QStringList users = usersRecordingNames(media.path(), QStringLiteral("webm"), kUsersSeconds);
    ASSERT_EQ(users.size(), kUsersSeconds);
    StatusCapture log;
    click(toolButton(QStringLiteral("Video")));
    constexpr int kRecordings = 8;
    for (int recording = 0; recording < kRecordings; ++recording) {
        // The stop of the round before may still be running. A click on a disabled button does
        // nothing, so without this wait a recording would be missing.
        ASSERT_TRUE(waitFor([] { return cameraState() == 1 && recButton()->isEnabled(); })) << cameraState();
        click(recButton());
        // The same button starts and stops, so the second click has to wait until the recording
        // bit is set and the button is enabled again.
        ASSERT_TRUE(waitFor([] { return (cameraState() & 2) != 0 && recButton()->isEnabled(); }))
            << "no recording: state " << cameraState();
        click(recButton());
    }
    ASSERT_TRUE(waitFor([] { return cameraState() == 1; })) << cameraState();
    // Hidden files are listed too, so a leftover under a dot name counts as made. The folder
    // should hold 120 + 8 = 128 files.
    const QStringList files = QDir(media.path()).entryList(QDir::Files | QDir::Hidden);
    QStringList made;
    for (const QString& file : files) {
        if (!users.contains(file))
            made << file;
    }
    EXPECT_EQ(made.size(), kRecordings) << qPrintable(files.join(' '));
    EXPECT_TRUE(keptByteForByte(media.path(), users));
    int said = 0;
    // Counts only the exact text; a recording announced twice would give 9.
    for (const RkAppStatus& status : StatusCapture::captured())
        said += status.getMessage() == QLatin1String("Video recording successful") ? 1 : 0;
    EXPECT_EQ(said, kRecordings);
    click(toolButton(QStringLiteral("Still")));
}

// A recording that was given a numbered name, because the user's file has the asked one, is the
// medium the program shows when it ends: never the user's file.
TEST_F(RecordingFlow, ARecordingGivenANumberedNameIsTheOneShown)
{
    QTemporaryDir media;
    RkAppSettings::setValue(QStringLiteral("MediaPath"), media.path());
    RkAppSettings::setValue(QStringLiteral("ST_VideoFormat"), QStringLiteral("mp4"));
    RkAppSettings::setValue(QStringLiteral("ST_ShowImage"), true);
    constexpr int kUsersSeconds = 120;
    constexpr int kShownWhileRecording = 10;
    const QStringList users = usersRecordingNames(media.path(), QStringLiteral("mp4"), kUsersSeconds);
    ASSERT_EQ(users.size(), kUsersSeconds);
    QStringList asked;
    // Only listens: the two reference arguments stay untouched, so the request goes unanswered
    // from here.
    const QMetaObject::Connection opened = QObject::connect(
        RkSignalCenter::getInstance(), &RkSignalCenter::signalMediaLoadRequest,
        [&asked](const QString& name, bool, bool&, RkAppStatus&) { asked << name; });
    StatusCapture log;
    click(toolButton(QStringLiteral("Video")));
    ASSERT_TRUE(waitFor([] { return cameraState() == 1 && recButton()->isEnabled(); })) << cameraState();
    click(recButton());
    ASSERT_TRUE(waitFor([] { return (cameraState() & 2) != 0 && recButton()->isEnabled(); }))
        << "no recording: state " << cameraState();
    // A recording of some frames, as a user's is.
    const int shown = framesShown();
    // Counts from the frames already shown: with 37 at the start it waits for 47.
    ASSERT_TRUE(waitFor([shown] { return framesShown() >= shown + kShownWhileRecording; }));
    click(recButton());
    ASSERT_TRUE(waitFor([&] { return !asked.isEmpty(); })) << "nothing shown: state " << cameraState();
    // The lambda refers to the local list, so the connection must end before the list does.
    QObject::disconnect(opened);

    QStringList made;
    for (const QString& file : QDir(media.path()).entryList(QDir::Files | QDir::Hidden)) {
        if (!users.contains(file))
            made << file;
    }
    // Stops the test on an empty list, because made.first() is used below.
    ASSERT_EQ(made.size(), 1) << qPrintable(made.join(' '));
    // With the user's file at 101530.mp4, the recording of that second becomes 101530_1.mp4.
    EXPECT_TRUE(made.first().endsWith(QLatin1String("_1.mp4"))) << qPrintable(made.first());
    const QString recording = QDir::toNativeSeparators(media.filePath(made.first()));
    // One request with exactly this path; a second one would add a "|" and another path.
    EXPECT_EQ(asked.join(QLatin1Char('|')).toStdString(), recording.toStdString());
    // Polled, since the request can be heard before the media info is filled in.
    EXPECT_TRUE(waitFor([&] {
        return RkKernelData::getInstance()->getMediaInfo().getParameter(RkMediaInfo::ParamFilePath).toString() ==
               recording;
    })) << qPrintable(RkKernelData::getInstance()->getMediaInfo().getParameter(RkMediaInfo::ParamFilePath).toString());
    EXPECT_TRUE(keptByteForByte(media.path(), users));
    bool logged = false;
    for (const RkAppStatus& status : StatusCapture::captured())
        logged = logged || status.getMessage().contains(recording);
    EXPECT_TRUE(logged) << "the log does not name " << qPrintable(recording);
    // Rec over the shown recording brings live view back.
    ASSERT_TRUE(waitFor([] { return recButton()->isEnabled(); }));
    click(recButton());
    ASSERT_TRUE(waitFor([] { return cameraState() == 1; })) << "state " << cameraState();
    click(toolButton(QStringLiteral("Still")));
}

} // namespace flows_recordingflows

} // namespace flows
