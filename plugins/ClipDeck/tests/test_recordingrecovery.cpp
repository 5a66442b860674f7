// The recordings a process left hidden when it ended without closing them, as the next start and
// an opened media folder find them, and everyone else's files beside them, which stay as they are.
#include "mvrecordingrecovery.h"
#include "ownfiles.h"
#include "recordingfiles.h"
#include "statuscapture.h"
#include "videofiletools.h"

#include "backdate.h"
#include "decodedframes.h"

#include "guitestenv.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QMessageBox>
#include <QProcess>
#include <QTemporaryDir>
#include <QThreadPool>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/mount.h>
#include <unistd.h>

namespace {

// Older than the minute in which a hidden recording may still be written.
constexpr int kLongAgoSeconds = 120;
// A user other than the one the tests run as.
constexpr uid_t kOtherUser = 65534;

// A hidden recording as the program leaves it when it is killed: made exclusively and marked.
bool madeByTheProgram(const QString& path, const QByteArray& bytes, bool old = true, const char* kind = "recording")
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, 0644);
    if (fd < 0)
        return false;
    ownfiles::mark(fd, kind);
    const bool written = ::write(fd, bytes.constData(), size_t(bytes.size())) == bytes.size();
    ::close(fd);
    return written && (!old || backdate(path, kLongAgoSeconds));
}

bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && (file.close(), true) &&
           backdate(path, kLongAgoSeconds);
}

// Every file of the folder with its bytes.
QMap<QString, QByteArray> contentsOf(const QString& folder)
{
    QMap<QString, QByteArray> contents;
    for (const QString& name : QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System))
        contents.insert(name, fileBytes(folder + QLatin1Char('/') + name));
    return contents;
}

// Whether the folder's file system keeps the program's marks.
bool keepsMarks(const QString& folder)
{
    const QString probe = folder + QStringLiteral("/.markprobe");
    const int fd = ::open(QFile::encodeName(probe).constData(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, 0644);
    const bool kept = fd >= 0 && ownfiles::mark(fd, "recording");
    if (fd >= 0)
        ::close(fd);
    QFile::remove(probe);
    return kept;
}

class RecordingFilesRecovery : public testing::Test
{
protected:
    void SetUp() override
    {
        m_frames = fileBytes(makeVideoFile(m_dir.filePath("made.webm"), 64, 48, 2, 25, {"-c:v", "libvpx"}));
        ASSERT_FALSE(m_frames.isEmpty());
        QFile::remove(m_dir.filePath("made.webm"));
    }
    QString at(const QString& name) const { return QFileInfo(m_dir.filePath(name)).absoluteFilePath(); }

    QTemporaryDir m_dir;
    QByteArray m_frames;
};

} // namespace

// What the next start finds in a media folder: the program's own hidden recordings that no process
// holds take their names (a taken name gets a number, never the other file's place), an empty one
// goes, one without a playable frame is kept under a name that says so, and one written to a moment
// ago, those still held (by this process or another), and every hidden file of someone else's stay
// byte for byte: the user's hidden videos, another system's "._" files, a hidden file of the
// program's old form, and one of its own form that carries no mark where marks are kept.
TEST_F(RecordingFilesRecovery, NamesOnlyTheProgramsOwnUnheldRecordingsAndKeepsEveryOtherFile)
{
    ASSERT_TRUE(madeByTheProgram(at(".Video_1.kxrec.webm"), m_frames));
    ASSERT_TRUE(madeByTheProgram(at(".Video_2.kxrec.webm"), m_frames));
    ASSERT_TRUE(writeFile(at("Video_2.webm"), "the user's own"));
    ASSERT_TRUE(madeByTheProgram(at(".Video_3.kxrec.webm"), QByteArray()));
    ASSERT_TRUE(madeByTheProgram(at(".Video_4.kxrec.webm"), m_frames));
    ASSERT_TRUE(madeByTheProgram(at(".Video_6.kxrec.webm"), "\x1a\x45\xdf\xa3 a header, no frame"));
    ASSERT_TRUE(madeByTheProgram(at(".Video_7.kxrec.webm"), m_frames, false));
    // A rewrite that a recovery cut short left beside its cut file, which is still there.
    ASSERT_TRUE(madeByTheProgram(at(".Video_10.webm.kxwhole"), m_frames.left(100), true, "recording rewrite"));
    const QString recording = at("Video_5.webm");
    const recordingfiles::Reservation reserved = recordingfiles::open(recording);
    ASSERT_EQ(reserved.error, 0);
    {
        QFile file(reserved.working);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(m_frames);
    }
    ASSERT_TRUE(backdate(workingFileOf(recording), kLongAgoSeconds));
    // Another process records Video_4: its lock is held on its own open file.
    const int other = ::open(QFile::encodeName(at(".Video_4.kxrec.webm")).constData(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(other, 0);
    ASSERT_EQ(::flock(other, LOCK_EX | LOCK_NB), 0);
    // Everyone else's hidden files.
    const QByteArray mp4 = fileBytes(makeVideoFile(at("made.mp4"), 64, 48, 2, 25, {"-c:v", "mpeg4"}));
    ASSERT_FALSE(mp4.isEmpty());
    QFile::remove(at("made.mp4"));
    ASSERT_TRUE(writeFile(at(".cache.mp4"), mp4));
    ASSERT_TRUE(writeFile(at("._clip.mp4"), QByteArray(4096, '\x05')));
    ASSERT_TRUE(writeFile(at(".Video_20261231_035557.mp4"), "junk"));
    ASSERT_TRUE(writeFile(at(".private.webm"), m_frames));
    ASSERT_TRUE(writeFile(at(".Video_9.webm"), m_frames));
    ASSERT_TRUE(writeFile(at(".notes.txt"), "not a recording"));
    const bool marks = keepsMarks(m_dir.path());
    if (marks) {
        ASSERT_TRUE(writeFile(at(".Video_8.kxrec.webm"), m_frames));
        ASSERT_TRUE(writeFile(at(".Video_11.webm.kxwhole"), m_frames));
    }
    const QMap<QString, QByteArray> before = contentsOf(m_dir.path());

    recordingfiles::Recovered found = recordingfiles::recover(m_dir.path());
    found.kept.sort();
    EXPECT_EQ(found.kept, QStringList({at("Video_1.webm"), at("Video_2_1.webm")}));
    EXPECT_EQ(found.unplayable, QStringList{at("Video_6_unplayable.webm")});
    EXPECT_TRUE(found.unnamed.isEmpty()) << found.unnamed.join(' ').toStdString();
    EXPECT_TRUE(found.later) << "the recording written a moment ago is not looked at again";

    const QMap<QString, QByteArray> after = contentsOf(m_dir.path());
    QStringList expected({".Video_4.kxrec.webm", ".Video_5.kxrec.webm", ".Video_7.kxrec.webm", ".cache.mp4",
                          "._clip.mp4", ".Video_20261231_035557.mp4", ".private.webm", ".Video_9.webm",
                          ".notes.txt", "Video_2.webm"});
    if (marks)
        expected << ".Video_8.kxrec.webm" << ".Video_11.webm.kxwhole";
    for (const QString& name : expected)
        EXPECT_EQ(after.value(name), before.value(name)) << name.toStdString() << " changed or went";
    // The recordings kept are rewritten whole: their frames, and the length they state.
    for (const char* name : {"Video_1.webm", "Video_2_1.webm"}) {
        const DecodedFile kept = decodeFile(at(name), true);
        EXPECT_EQ(kept.frames, 2) << name;
        EXPECT_EQ(kept.failures, 0) << name;
        EXPECT_GT(kept.duration, 0) << name << " states no length";
    }
    EXPECT_FALSE(after.contains(".Video_10.webm.kxwhole")) << "a rewrite cut short was left";
    EXPECT_EQ(after.value("Video_6_unplayable.webm"), before.value(".Video_6.kxrec.webm"));
    EXPECT_EQ(after.size(), expected.size() + 3) << QStringList(after.keys()).join(' ').toStdString();
    ::close(other);
    EXPECT_EQ(recordingfiles::close(recording, recordingfiles::Ending::Finished), 0);
}

// Another program (ffmpeg) writes a hidden video of the recordings' old name form while the folder
// is looked through: it is neither removed nor renamed, and ffmpeg ends it whole.
TEST_F(RecordingFilesRecovery, AnotherProgramsVideoBeingWrittenIsLeftAlone)
{
    const QString hidden = at(".Video_20261231_035557.mp4");
    QProcess ffmpeg;
    ffmpeg.start(QStringLiteral("ffmpeg"), {"-v", "error", "-nostdin", "-re", "-f", "lavfi", "-i",
                                            "testsrc=size=64x48:rate=25", "-t", "2", "-c:v", "mpeg4", "-y", hidden});
    ASSERT_TRUE(ffmpeg.waitForStarted());
    ASSERT_TRUE(guitest::waitFor([&] { return QFileInfo(hidden).size() > 0; })) << "ffmpeg wrote nothing";
    const recordingfiles::Recovered found = recordingfiles::recover(m_dir.path());
    EXPECT_TRUE(found.kept.isEmpty() && found.unplayable.isEmpty());
    EXPECT_TRUE(QFile::exists(hidden)) << "another program's file was removed while it wrote it";
    ASSERT_TRUE(ffmpeg.waitForFinished(60000));
    EXPECT_EQ(ffmpeg.exitCode(), 0) << ffmpeg.readAllStandardError().toStdString();
    EXPECT_EQ(probeVideo(hidden).frames, 50);
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{".Video_20261231_035557.mp4"});
}

// Run as root in a shared folder: the files of another user, even of the program's own form and
// mark, are neither removed nor renamed.
TEST_F(RecordingFilesRecovery, AnotherUsersFilesAreNeverTouched)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root to give files to another user";
    for (const auto& file : {qMakePair(QStringLiteral(".Video_1.kxrec.webm"), m_frames),
                             qMakePair(QStringLiteral(".Video_2.kxrec.webm"), QByteArray()),
                             qMakePair(QStringLiteral(".Video_3.kxrec.webm"), QByteArray("no frame"))}) {
        ASSERT_TRUE(madeByTheProgram(at(file.first), file.second));
        ASSERT_EQ(::chown(QFile::encodeName(at(file.first)).constData(), kOtherUser, kOtherUser), 0)
            << std::strerror(errno);
    }
    const QMap<QString, QByteArray> before = contentsOf(m_dir.path());
    const recordingfiles::Recovered found = recordingfiles::recover(m_dir.path());
    EXPECT_TRUE(found.kept.isEmpty() && found.unplayable.isEmpty());
    EXPECT_EQ(contentsOf(m_dir.path()), before);
}

// A recording the folder no longer lets be named (its file system gone read-only) is said once,
// with where it is and why; it stays as it was.
TEST_F(RecordingFilesRecovery, ARecordingThatCannotBeNamedIsSaidOnceWithWhereItIs)
{
    if (!qEnvironmentVariableIsSet("KESTRIX_PRIVATE_MOUNTS"))
        GTEST_SKIP() << "needs root and a mount namespace of its own (a PRIVATE_MOUNTS test run as root)";
    // The folder seen through a mount of its own that is then made read-only.
    QTemporaryDir view;
    const QByteArray viewPath = QFile::encodeName(view.path());
    ASSERT_EQ(::mount(QFile::encodeName(m_dir.path()).constData(), viewPath.constData(), nullptr, MS_BIND, nullptr), 0)
        << std::strerror(errno);
    const QString hidden = view.path() + QStringLiteral("/.Video_1.kxrec.webm");
    ASSERT_TRUE(madeByTheProgram(hidden, m_frames));
    ASSERT_EQ(::mount(nullptr, viewPath.constData(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr), 0)
        << std::strerror(errno);
    const recordingfiles::Recovered found = recordingfiles::recover(view.path());
    const recordingfiles::Recovered again = recordingfiles::recover(view.path());
    ::umount2(viewPath.constData(), MNT_DETACH);
    EXPECT_TRUE(found.kept.isEmpty());
    ASSERT_EQ(found.unnamed.size(), 1);
    EXPECT_TRUE(found.unnamed.first().contains(QDir::toNativeSeparators(QFileInfo(hidden).absoluteFilePath())))
        << found.unnamed.first().toStdString();
    EXPECT_TRUE(found.unnamed.first().contains(QString::fromLocal8Bit(std::strerror(EROFS))));
    EXPECT_TRUE(again.unnamed.isEmpty()) << "said again";
    EXPECT_EQ(fileBytes(m_dir.filePath(".Video_1.kxrec.webm")), m_frames);
}

// A media folder opened in the program (the gallery's folder tree sets it) is looked through at
// once: its unheld recording takes its name, and the user is told once which was kept. A folder
// that a snapshot or a Save As went to is not looked through.
TEST(RecordingRecovery, AnOpenedMediaFolderNamesItsUnheldRecordingAndSaysSoOnce)
{
    guitest::freshProfile();
    QTemporaryDir dir;
    QTemporaryDir savedTo;
    const QByteArray frames = fileBytes(makeVideoFile(dir.filePath("made.webm"), 64, 48, 2, 25, {"-c:v", "libvpx"}));
    QFile::remove(dir.filePath("made.webm"));
    const QString made = dir.filePath(".Video_1.kxrec.webm");
    ASSERT_TRUE(madeByTheProgram(made, frames));
    const QString elsewhere = savedTo.filePath(".Video_2.kxrec.webm");
    ASSERT_TRUE(madeByTheProgram(elsewhere, frames));
    const QString path = QFileInfo(dir.filePath("Video_1.webm")).absoluteFilePath();
    StatusCapture log;
    QObject owner;
    new MvRecordingRecovery(nullptr, &owner);
    guitest::setSetting(QStringLiteral("LastSavePath"), savedTo.path());
    QThreadPool::globalInstance()->waitForDone();
    guitest::setSetting(QStringLiteral("MediaPath"), dir.path());

    auto box = [] {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (widget->objectName() == QLatin1String("recordingsKept") && widget->isVisible())
                return qobject_cast<QMessageBox*>(widget);
        }
        return static_cast<QMessageBox*>(nullptr);
    };
    ASSERT_TRUE(guitest::waitFor([&] { return box() != nullptr; })) << "nobody was told";
    EXPECT_TRUE(QFile::exists(path));
    EXPECT_FALSE(QFile::exists(made));
    EXPECT_EQ(fileBytes(elsewhere), frames) << "a Save As folder was looked through";
    const QString told = MvRecordingRecovery::keptText({path});
    EXPECT_EQ(box()->text(), told);
    int logged = 0;
    for (const RkAppStatus& status : StatusCapture::captured())
        logged += status.getMessage() == told ? 1 : 0;
    EXPECT_EQ(logged, 1);
    box()->close();
}
