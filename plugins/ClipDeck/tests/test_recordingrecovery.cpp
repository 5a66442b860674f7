// The recordings a process left hidden when it ended without closing them, as the next start and
// an opened media folder find them.
#include "mvrecordingrecovery.h"
#include "recordingfiles.h"
#include "statuscapture.h"
#include "videofiletools.h"

#include "guitestenv.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QTemporaryDir>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

// What the next start finds in a media folder: hidden recordings no process holds take their
// names (a taken name gets a number, never the other file's place), one without a playable frame
// goes, and those still held (by this process or another) and other hidden files stay as they are.
TEST(RecordingFiles, RecoveryNamesEveryUnheldRecordingAndLeavesTheRest)
{
    QTemporaryDir dir;
    QFile video(makeVideoFile(dir.filePath("made.webm"), 64, 48, 2, 25, {"-c:v", "libvpx"}));
    ASSERT_TRUE(video.open(QIODevice::ReadOnly));
    const QByteArray frames = video.readAll();
    video.close();
    video.remove();
    auto write = [&](const QString& name, const QByteArray& bytes) {
        QFile file(dir.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    };
    write(".Video_1.webm", frames);
    write(".Video_2.webm", frames);
    write("Video_2.webm", "the user's own");
    write(".Video_3.webm", QByteArray());
    write(".Video_4.webm", frames);
    write(".notes.txt", "not a recording");
    const QString recording = dir.filePath("Video_5.webm");
    write(QFileInfo(recordingfiles::open(recording)).fileName(), frames);
    // Another process records Video_4: its lock is held on its own open file.
    const int other = ::open(QFile::encodeName(dir.filePath(".Video_4.webm")).constData(), O_RDWR | O_CLOEXEC);
    ASSERT_GE(other, 0);
    ASSERT_EQ(::flock(other, LOCK_EX | LOCK_NB), 0);

    QStringList kept = recordingfiles::recover(dir.path());
    kept.sort();
    EXPECT_EQ(kept, QStringList({QFileInfo(dir.filePath("Video_1.webm")).absoluteFilePath(),
                                 QFileInfo(dir.filePath("Video_2_1.webm")).absoluteFilePath()}));
    QStringList left = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden);
    left.sort();
    EXPECT_EQ(left, QStringList({".Video_4.webm", ".Video_5.webm", ".notes.txt", "Video_1.webm", "Video_2.webm",
                                 "Video_2_1.webm"}));
    QFile users(dir.filePath("Video_2.webm"));
    ASSERT_TRUE(users.open(QIODevice::ReadOnly));
    EXPECT_EQ(users.readAll(), QByteArray("the user's own"));
    ::close(other);
    EXPECT_EQ(recordingfiles::close(recording, recordingfiles::Ending::Finished), 0);
}

// A media folder opened in the program (the gallery's folder tree sets it) is looked through at
// once: its unheld recording takes its name, and the user is told once which was kept.
TEST(RecordingRecovery, AnOpenedMediaFolderNamesItsUnheldRecordingAndSaysSoOnce)
{
    guitest::freshProfile();
    QTemporaryDir dir;
    const QString made = makeVideoFile(dir.filePath(".Video_1.webm"), 64, 48, 2, 25, {"-c:v", "libvpx"});
    ASSERT_FALSE(made.isEmpty());
    const QString path = QFileInfo(dir.filePath("Video_1.webm")).absoluteFilePath();
    StatusCapture log;
    QObject owner;
    new MvRecordingRecovery(nullptr, &owner);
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
    const QString told = MvRecordingRecovery::keptText({path});
    EXPECT_EQ(box()->text(), told);
    int logged = 0;
    for (const RkAppStatus& status : StatusCapture::captured())
        logged += status.getMessage() == told ? 1 : 0;
    EXPECT_EQ(logged, 1);
    box()->close();
}
