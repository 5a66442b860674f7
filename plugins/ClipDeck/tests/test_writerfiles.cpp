#include "mvffvideowriter.h"
#include "recordingfiles.h"
#include "fusefilesystem.h"
#include "smallfilesystem.h"
#include "videofiletools.h"
#include "writerrows.h"

#include "backdate.h"
#include "decodedframes.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <memory>

#include <sys/wait.h>
#include <unistd.h>

namespace clipdeck_writerfiles {

class WriterFiles : public testing::TestWithParam<FileRow>
{
};

// A disk with room for whole fragments of 640 x 480 but not for the frames offered.
constexpr long long kCutDiskBytes = 8LL << 20;
constexpr long long kCutDiskFree = 1LL << 20;
constexpr int kCutFrameLimit = 2000;

// A recording killed after four seconds at 25 frames a second: its file holds every frame but
// those of the fragment it was in, at most one second.
constexpr int kKilledRate = 25;
constexpr int kKilledFrames = 4 * kKilledRate;
// The frames a rewrite may lose at the tear of a killed recording: a container piece cut inside.
constexpr int kTornFrames = 2;
constexpr char kKilledFolderVariable[] = "CLIPDECK_KILLED_RECORDING_FOLDER";

// In the test's child process: records and is killed with the writer open, as a crash ends it.
[[noreturn]] void recordAndGetKilled(const FileRow& row)
{
    const QString path = QString::fromLocal8Bit(std::getenv(kKilledFolderVariable)) + QString("/v.") + row.suffix;
    std::unique_ptr<iRkVideoWriter> writer = row.make();
    if (writer->initialize(path, QSize(640, 480), kKilledRate, 1, 4000000, row.code, 0).isError() ||
        writer->startRecording().isError())
        std::exit(1);
    for (int k = 0; k < kKilledFrames; ++k) {
        RkImage frame = makeTestFrame(640, 480, k);
        if (writer->writeFrame(&frame, k * 40000, 40000).isError())
            std::exit(1);
    }
    std::raise(SIGKILL);
    std::exit(1);
}


// 25 frames of 640 x 480 at 25/1 play back as 25 frames of that codec, size and rate; the middle
// frame decodes close to the one written and the caller's images stay as they were.
TEST_P(WriterFiles, WrittenFilePlays)
{
    const FileRow& row = GetParam();
    QTemporaryDir dir;
    const QString path = dir.filePath(QString("v.") + row.suffix);
    constexpr qint64 start = 2000000; // microseconds
    {
        std::unique_ptr<iRkVideoWriter> writer = row.make();
        ASSERT_TRUE(writer->initialize(path, QSize(640, 480), 25, 1, 4000000, row.code, 0).isOk());
        ASSERT_TRUE(writer->startRecording().isOk());
        for (int k = 0; k < 25; ++k) {
            RkImage frame = makeTestFrame(640, 480, k);
            const RkImage before(frame);
            ASSERT_TRUE(writer->writeFrame(&frame, start + k * 40000, 40000).isOk()) << k;
            ASSERT_EQ(psnr(frame, before), 100.0) << "the caller's image changed";
        }
        ASSERT_TRUE(writer->closeWriter(false).isOk());
    }

    const VideoProbe probe = probeVideo(path);
    EXPECT_EQ(probe.codec, row.codec);
    EXPECT_EQ(probe.width, 640);
    EXPECT_EQ(probe.height, 480);
    EXPECT_EQ(probe.frames, 25);
    if (probe.frameRate > 0 && probe.frameRate < 1000) {
        EXPECT_DOUBLE_EQ(probe.frameRate, 25.0);
    } else {
        EXPECT_NEAR(probe.frames / probe.duration, 25.0, 1.0);
    }
    QString messages;
    EXPECT_TRUE(decodesSilently(path, &messages)) << messages.toStdString();
    EXPECT_GE(psnr(decodeFrame(path, 12), makeTestFrame(640, 480, 12)), 25.0);
    if (row.timedPackets) {
        const QList<double> times = packetTimes(path);
        ASSERT_EQ(times.size(), 25);
        for (int k = 0; k < 25; ++k)
            EXPECT_NEAR(times[k] - times[0], k * 0.04, 0.0015) << k;
        EXPECT_NEAR(times[0], start / 1e6, 0.0015);
    }
}

// On a really full disk the writer refuses the frame it cannot write with the system's reason,
// refuses to call the file finished, and what it wrote plays under the recording's name.
TEST_P(WriterFiles, FileCutByAFullDiskPlaysUpToTheCut)
{
    const FileRow& row = GetParam();
    SmallFileSystem disk(kCutDiskBytes);
    if (!disk.mounted())
        GTEST_SKIP() << disk.whyNot();
    const QString path = QString::fromStdString(disk.path()) + QString("/v.") + row.suffix;
    std::unique_ptr<iRkVideoWriter> writer = row.make();
    ASSERT_TRUE(writer->initialize(path, QSize(640, 480), 25, 1, 4000000, row.code, 0).isOk());
    ASSERT_TRUE(disk.leaveFree(kCutDiskFree));
    ASSERT_TRUE(writer->startRecording().isOk());
    RkAppStatus refused;
    for (int k = 0; k < kCutFrameLimit && refused.isOk(); ++k) {
        RkImage frame = makeTestFrame(640, 480, k);
        refused = writer->writeFrame(&frame, k * 40000, 40000);
    }
    ASSERT_TRUE(refused.isError()) << "a full disk took every frame";
    EXPECT_EQ(refused.getMessage(), QStringLiteral("Cannot write frame"));
    EXPECT_EQ(refused.getFirstCause().getMessage(), QString::fromLocal8Bit(std::strerror(ENOSPC)));
    EXPECT_TRUE(writer->closeWriter(false).isError()) << "a cut file counts as finished";
    writer.reset();

    EXPECT_FALSE(recordingfiles::isOpen(path));
    ASSERT_TRUE(QFile::exists(path));
    EXPECT_GT(probeVideo(path).frames, 0);
}

// A recording process killed while it writes leaves its hidden file, which holds what was written
// up to the fragment it was in; the next start finds it unlocked and, once it was not written to
// for a minute, gives it its name.
TEST_P(WriterFiles, KilledRecordingHoldsItsFramesAndTakesItsNameWhenRecovered)
{
    const FileRow& row = GetParam();
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The child runs this test again up to the statement: it records into the parent's folder.
    if (!GTEST_FLAG_GET(internal_run_death_test).empty())
        recordAndGetKilled(row);
    QTemporaryDir dir;
    qputenv(kKilledFolderVariable, QFile::encodeName(dir.path()));
    EXPECT_EXIT(recordAndGetKilled(row), testing::KilledBySignal(SIGKILL), "");
    const QString path = dir.filePath(QString("v.") + row.suffix);
    const QString working = workingFileOf(path);
    ASSERT_TRUE(QFile::exists(working));
    EXPECT_FALSE(QFile::exists(path));
    const int kept = probeVideo(working).frames;
    EXPECT_GE(kept, kKilledFrames - kKilledRate) << "frames held in memory were lost";

    const recordingfiles::Recovered tooSoon = recordingfiles::recover(dir.path());
    EXPECT_TRUE(tooSoon.later);
    EXPECT_TRUE(tooSoon.kept.isEmpty());
    EXPECT_TRUE(QFile::exists(working)) << "a file written a moment ago was taken";
    ASSERT_TRUE(backdate(working, 120));
    EXPECT_EQ(recordingfiles::recover(dir.path()).kept, QStringList{QFileInfo(path).absoluteFilePath()});
    EXPECT_FALSE(QFile::exists(working));
    // Rewritten whole: it states its length, as ffprobe reads it, and keeps every whole frame.
    const DecodedFile recovered = decodeFile(path, true);
    EXPECT_GE(recovered.frames, kept - kTornFrames);
    EXPECT_EQ(recovered.failures, 0);
    EXPECT_NEAR(recovered.duration, recovered.frames / double(kKilledRate), 1.5 / kKilledRate)
        << "the recovered recording states no length";
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QFileInfo(path).fileName()});
    EXPECT_TRUE(recordingfiles::recover(dir.path()).kept.isEmpty());
}

// The folder a recording writes into is renamed, or renamed and replaced by a new folder of the
// same name, while it records: the recording goes on into its file and ends named in the folder
// it was written in, where that folder is now, and says so; the new folder gets nothing.
TEST_P(WriterFiles, ARecordingEndsNamedInItsFolderWhereverItWent)
{
    const FileRow& row = GetParam();
    for (const bool replaced : {false, true}) {
        QTemporaryDir dir;
        const QString media = dir.filePath(QStringLiteral("media"));
        const QString moved = dir.filePath(QStringLiteral("media_renamed"));
        ASSERT_TRUE(QDir().mkpath(media));
        const QString path = media + QStringLiteral("/Video_20261231_035557.") + row.suffix;
        std::unique_ptr<iRkVideoWriter> writer = row.make();
        ASSERT_TRUE(writer->initialize(path, QSize(640, 480), 25, 1, 4000000, row.code, 0).isOk());
        ASSERT_TRUE(writer->startRecording().isOk());
        constexpr int kFramesEachSide = 10;
        for (int k = 0; k < 2 * kFramesEachSide; ++k) {
            if (k == kFramesEachSide) {
                ASSERT_TRUE(QDir().rename(media, moved));
                if (replaced) {
                    ASSERT_TRUE(QDir().mkpath(media));
                }
            }
            RkImage frame = makeTestFrame(640, 480, k);
            ASSERT_TRUE(writer->writeFrame(&frame, k * 40000, 40000).isOk()) << k;
        }
        const RkAppStatus closed = writer->closeWriter(false);
        writer.reset();
        const QString named = moved + QStringLiteral("/Video_20261231_035557.") + row.suffix;
        EXPECT_TRUE(closed.isOk()) << closed.fullStatusMsg().toStdString();
        EXPECT_TRUE(closed.getMessage().contains(QDir::toNativeSeparators(named))) << closed.getMessage().toStdString();
        EXPECT_EQ(QDir(moved).entryList(QDir::Files | QDir::Hidden), QStringList{QFileInfo(named).fileName()});
        EXPECT_EQ(probeVideo(named).frames, 2 * kFramesEachSide);
        if (replaced) {
            EXPECT_TRUE(QDir(media).entryList(QDir::Files | QDir::Hidden).isEmpty());
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Rows, WriterFiles, testing::ValuesIn(writerRows()),
                         [](const testing::TestParamInfo<FileRow>& info) { return std::string(info.param.name); });

class WriterFilesOnExfat : public testing::TestWithParam<FileRow>
{
};

// On an SD card's file system (exFAT through exfat-fuse: no links, no marks, RENAME_NOREPLACE
// refused) a recording killed while it writes is named at the next start, and a recording of that
// name made after it takes a number instead of its place.
TEST_P(WriterFilesOnExfat, AKilledRecordingIsNamedAtTheNextStart)
{
    const FileRow& row = GetParam();
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    if (!GTEST_FLAG_GET(internal_run_death_test).empty())
        recordAndGetKilled(row);
    FuseFileSystem card;
    if (!card.mounted())
        GTEST_SKIP() << card.whyNot();
    const QString folder = QString::fromStdString(card.folder("DCIM"));
    ASSERT_FALSE(folder.isEmpty());
    qputenv(kKilledFolderVariable, QFile::encodeName(folder));
    EXPECT_EXIT(recordAndGetKilled(row), testing::KilledBySignal(SIGKILL), "");
    const QString path = folder + QString("/v.") + row.suffix;
    const QString working = workingFileOf(path);
    ASSERT_TRUE(QFile::exists(working));
    const int kept = probeVideo(working).frames;
    EXPECT_GT(kept, 0);
    ASSERT_TRUE(backdate(working, 120));

    const recordingfiles::Recovered found = recordingfiles::recover(folder);
    EXPECT_TRUE(found.unnamed.isEmpty()) << found.unnamed.join(' ').toStdString();
    EXPECT_EQ(found.kept, QStringList{QFileInfo(path).absoluteFilePath()});
    EXPECT_FALSE(QFile::exists(working));
    EXPECT_EQ(probeVideo(path).frames, kept);

    const QByteArray recovered = fileBytes(path);
    std::unique_ptr<iRkVideoWriter> writer = row.make();
    ASSERT_TRUE(writer->initialize(path, QSize(640, 480), 25, 1, 4000000, row.code, 0).isOk());
    ASSERT_TRUE(writer->startRecording().isOk());
    for (int k = 0; k < kKilledRate; ++k) {
        RkImage frame = makeTestFrame(640, 480, k);
        ASSERT_TRUE(writer->writeFrame(&frame, k * 40000, 40000).isOk());
    }
    const RkAppStatus closed = writer->closeWriter(false);
    EXPECT_TRUE(closed.isOk()) << closed.fullStatusMsg().toStdString();
    writer.reset();
    EXPECT_EQ(fileBytes(path), recovered) << "a recording replaced the one before it";
    EXPECT_EQ(probeVideo(folder + QString("/v_1.") + row.suffix).frames, kKilledRate);
}

INSTANTIATE_TEST_SUITE_P(Rows, WriterFilesOnExfat,
                         testing::Values(writerRows()[0], writerRows()[5], writerRows()[8]),
                         [](const testing::TestParamInfo<FileRow>& info) { return std::string(info.param.name); });

// The spare writer that takes over from one whose start failed writes the same hidden file: the
// failed one, going, leaves it alone, and the finished recording takes its name.
TEST(RecordingFiles, AFailedWriterLeavesTheFileOfTheWriterThatTookOver)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("v.mp4"));
    const recordingfiles::Reservation reserved = recordingfiles::open(path);
    ASSERT_EQ(reserved.error, 0);
    EXPECT_EQ(recordingfiles::open(path).working, reserved.working);
    EXPECT_EQ(reserved.name, QFileInfo(path).absoluteFilePath());
    EXPECT_EQ(QFileInfo(reserved.working).fileName(), QFileInfo(workingFileOf(path)).fileName());
    EXPECT_TRUE(QFile::exists(workingFileOf(path))) << "the name is not reserved";
    EXPECT_EQ(recordingfiles::close(path, recordingfiles::Ending::Discarded), 0);
    EXPECT_TRUE(QFile::exists(workingFileOf(path)));
    EXPECT_TRUE(recordingfiles::isOpen(path));
    EXPECT_FALSE(QFile::exists(path));
    QString given;
    EXPECT_EQ(recordingfiles::close(path, recordingfiles::Ending::Finished, &given), 0);
    EXPECT_EQ(given, QFileInfo(path).absoluteFilePath());
    EXPECT_TRUE(QFile::exists(path));
    EXPECT_FALSE(QFile::exists(workingFileOf(path)));
    EXPECT_FALSE(recordingfiles::isOpen(path));
}

namespace {

// Recordings of one, two and three frames, told apart by their bytes.
QByteArray webmOf(const QTemporaryDir& dir, int frames)
{
    return fileBytes(makeVideoFile(dir.filePath(QString("made%1.webm").arg(frames)), 64, 48, frames, 25,
                                   {"-c:v", "libvpx"}));
}

// Writes bytes into a reserved recording's file, as its writer would.
bool writeRecording(const recordingfiles::Reservation& reserved, const QByteArray& bytes)
{
    QFile file(reserved.working);
    return reserved.error == 0 && file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

} // namespace

// No recording, whole or cut, replaces a file: a name the user's file has is passed over when the
// recording starts, and a name a file took while it recorded is passed over when it ends.
TEST(RecordingFiles, NoRecordingReplacesAFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Video_20261231_035557.webm"));
    const QByteArray users = webmOf(dir, 1);
    const QByteArray whole = webmOf(dir, 2);
    const QByteArray cut = webmOf(dir, 3);
    ASSERT_FALSE(users.isEmpty() || whole.isEmpty() || cut.isEmpty());
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(users);
    }
    auto numbered = [&](int number) {
        return QFileInfo(dir.filePath(QString("Video_20261231_035557_%1.webm").arg(number))).absoluteFilePath();
    };

    recordingfiles::Reservation reserved = recordingfiles::open(path);
    EXPECT_EQ(reserved.name, numbered(1));
    ASSERT_TRUE(writeRecording(reserved, whole));
    QString given;
    EXPECT_EQ(recordingfiles::close(path, recordingfiles::Ending::Finished, &given), 0);
    EXPECT_EQ(given, numbered(1));
    EXPECT_EQ(fileBytes(path), users) << "a whole recording replaced the user's file";
    EXPECT_EQ(fileBytes(numbered(1)), whole);

    for (const recordingfiles::Ending ending : {recordingfiles::Ending::Finished, recordingfiles::Ending::Cut}) {
        reserved = recordingfiles::open(path);
        // Another program (or the clock gone back) makes a file of the reserved name meanwhile.
        QFile other(reserved.name);
        ASSERT_TRUE(other.open(QIODevice::WriteOnly));
        other.write("another program's");
        other.close();
        ASSERT_TRUE(writeRecording(reserved, cut));
        given.clear();
        EXPECT_EQ(recordingfiles::close(path, ending, &given), 0);
        EXPECT_EQ(fileBytes(reserved.name), QByteArray("another program's"));
        EXPECT_FALSE(given.isEmpty());
        EXPECT_NE(given, reserved.name);
        EXPECT_EQ(fileBytes(given), cut);
    }
    EXPECT_EQ(fileBytes(path), users);
}

// Eight recordings started in one second (Rec pressed again as soon as it takes a click) leave
// eight files, each with its own frames.
TEST(RecordingFiles, EightRecordingsInOneSecondGiveEightFiles)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Video_20261231_035557.webm"));
    constexpr int kRecordings = 8;
    QStringList named;
    for (int recording = 0; recording < kRecordings; ++recording) {
        MvFfVideoWriter writer;
        ASSERT_TRUE(writer.initialize(path, QSize(64, 48), 25, 1, 1000000, u"VP80"_4cc, 0).isOk());
        ASSERT_TRUE(writer.startRecording().isOk());
        for (int k = 0; k <= recording; ++k) {
            RkImage frame = makeTestFrame(64, 48, k);
            ASSERT_TRUE(writer.writeFrame(&frame, k * 40000, 40000).isOk());
        }
        const RkAppStatus closed = writer.closeWriter(false);
        ASSERT_TRUE(closed.isOk()) << closed.fullStatusMsg().toStdString();
    }
    QStringList files = QDir(dir.path()).entryList({QStringLiteral("Video_*")}, QDir::Files | QDir::Hidden);
    ASSERT_EQ(files.size(), kRecordings) << files.join(' ').toStdString();
    for (int recording = 0; recording < kRecordings; ++recording) {
        const QString name = recording == 0 ? QStringLiteral("Video_20261231_035557.webm")
                                            : QString("Video_20261231_035557_%1.webm").arg(recording);
        EXPECT_EQ(probeVideo(dir.filePath(name)).frames, recording + 1) << name.toStdString();
    }
}

// Two processes that start a recording of one name in one second (two instances on one media
// folder) write two files: each its own, both whole.
TEST(RecordingFiles, TwoProcessesRecordingOneNameWriteTwoWholeFiles)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Video_20261231_035557.webm"));
    const QByteArray mine = webmOf(dir, 2);
    const QByteArray theirs = webmOf(dir, 3);
    ASSERT_FALSE(mine.isEmpty() || theirs.isEmpty());
    int reservedPipe[2];
    int goPipe[2];
    ASSERT_EQ(::pipe(reservedPipe), 0);
    ASSERT_EQ(::pipe(goPipe), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The other instance: reserves, writes, and ends its recording when told.
        const recordingfiles::Reservation reserved = recordingfiles::open(path);
        const bool written = writeRecording(reserved, theirs);
        char byte = written ? 1 : 0;
        if (::write(reservedPipe[1], &byte, 1) != 1 || ::read(goPipe[0], &byte, 1) != 1)
            ::_exit(2);
        ::_exit(written && recordingfiles::close(path, recordingfiles::Ending::Finished) == 0 ? 0 : 1);
    }
    char byte = 0;
    ASSERT_EQ(::read(reservedPipe[0], &byte, 1), 1);
    EXPECT_EQ(byte, 1);
    const recordingfiles::Reservation reserved = recordingfiles::open(path);
    EXPECT_TRUE(writeRecording(reserved, mine));
    EXPECT_EQ(::write(goPipe[1], &byte, 1), 1);
    int status = -1;
    EXPECT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    QString given;
    EXPECT_EQ(recordingfiles::close(path, recordingfiles::Ending::Finished, &given), 0);
    for (int fd : {reservedPipe[0], reservedPipe[1], goPipe[0], goPipe[1]})
        ::close(fd);
    EXPECT_EQ(fileBytes(path), theirs);
    EXPECT_EQ(given, QFileInfo(dir.filePath(QStringLiteral("Video_20261231_035557_1.webm"))).absoluteFilePath());
    EXPECT_EQ(fileBytes(given), mine);
}

// A recording cut before it wrote a frame that plays leaves nothing, neither under its name nor
// hidden: empty, or a container header alone.
TEST(RecordingFiles, ACutRecordingWithoutAPlayableFrameIsRemoved)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("v.webm"));
    for (const QByteArray& bytes : {QByteArray(), QByteArray("\x1a\x45\xdf\xa3")}) {
        ASSERT_TRUE(writeRecording(recordingfiles::open(path), bytes));
        EXPECT_EQ(recordingfiles::close(path, recordingfiles::Ending::Cut), 0);
        EXPECT_EQ(SmallFileSystem::entriesOf(dir.path().toStdString()), std::vector<std::string>{});
    }
}

// A recording whose every name was taken while it recorded is not named over any of them: the
// writer says it could not finish, where the recording stays and why, and the file is whole there.
TEST(RecordingFiles, ARecordingThatCannotBeNamedSaysWhereItIs)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Video_20261231_035557.webm"));
    constexpr int kFrames = 3;
    MvFfVideoWriter writer;
    ASSERT_TRUE(writer.initialize(path, QSize(64, 48), 25, 1, 1000000, u"VP80"_4cc, 0).isOk());
    ASSERT_TRUE(writer.startRecording().isOk());
    for (int k = 0; k < kFrames; ++k) {
        RkImage frame = makeTestFrame(64, 48, k);
        ASSERT_TRUE(writer.writeFrame(&frame, k * 40000, 40000).isOk());
    }
    // Another program takes the name and every numbered one meanwhile.
    constexpr int kNames = 100;
    for (int number = 0; number < kNames; ++number) {
        QFile taken(number == 0 ? path : dir.filePath(QString("Video_20261231_035557_%1.webm").arg(number)));
        ASSERT_TRUE(taken.open(QIODevice::WriteOnly));
        taken.write("taken");
    }
    const RkAppStatus closed = writer.closeWriter(false);
    ASSERT_TRUE(closed.isError());
    const QString where = QDir::toNativeSeparators(workingFileOf(path));
    EXPECT_TRUE(closed.getFirstCause().getMessage().contains(where)) << closed.fullStatusMsg().toStdString();
    EXPECT_TRUE(closed.getFirstCause().getMessage().contains(QString::fromLocal8Bit(std::strerror(EEXIST))));
    EXPECT_EQ(fileBytes(path), QByteArray("taken"));
    EXPECT_EQ(probeVideo(workingFileOf(path)).frames, kFrames);
}

} // namespace clipdeck_writerfiles
