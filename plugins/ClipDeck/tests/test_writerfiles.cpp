#include "mvffvideowriter.h"
#include "mvmfvideowriter.h"
#include "recordingfiles.h"
#include "smallfilesystem.h"
#include "videofiletools.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>

namespace clipdeck_writerfiles {

struct FileRow
{
    const char* name;
    std::function<std::unique_ptr<iRkVideoWriter>()> make;
    FourCC code;
    const char* suffix;
    const char* codec; // as ffprobe names it
    bool timedPackets; // packet times follow the timestamps written
};

std::unique_ptr<iRkVideoWriter> ffWriter()
{
    return std::make_unique<MvFfVideoWriter>();
}

std::unique_ptr<iRkVideoWriter> mfWriter()
{
    return std::make_unique<MvMFVideoWriter>();
}

const FileRow kRows[] = {
    {"FfFmp4Mp4", ffWriter, u"FMP4"_4cc, "mp4", "mpeg4", false},
    {"FfX264Mp4", ffWriter, u"X264"_4cc, "mp4", "h264", false},
    {"FfTheoOgv", ffWriter, u"THEO"_4cc, "ogv", "theora", false},
    {"FfVp80Ivf", ffWriter, u"VP80"_4cc, "ivf", "vp8", false},
    {"FfVp90Ivf", ffWriter, u"VP90"_4cc, "ivf", "vp9", false},
    {"FfVp80Webm", ffWriter, u"VP80"_4cc, "webm", "vp8", false},
    {"FfVp90Webm", ffWriter, u"VP90"_4cc, "webm", "vp9", false},
    {"MfWmv1Wmv", mfWriter, u"WMV1"_4cc, "wmv", "wmv1", true},
    {"MfWmv2Wmv", mfWriter, u"WMV2"_4cc, "wmv", "wmv2", true},
    {"MfH264Mp4", mfWriter, u"H264"_4cc, "mp4", "h264", true},
};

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
// up to the fragment it was in; the next start finds it unlocked and gives it its name.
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
    const QString working = dir.filePath(QString(".v.") + row.suffix);
    ASSERT_TRUE(QFile::exists(working));
    EXPECT_FALSE(QFile::exists(path));
    const int kept = probeVideo(working).frames;
    EXPECT_GE(kept, kKilledFrames - kKilledRate) << "frames held in memory were lost";

    EXPECT_EQ(recordingfiles::recover(dir.path()), QStringList{QFileInfo(path).absoluteFilePath()});
    EXPECT_FALSE(QFile::exists(working));
    EXPECT_EQ(probeVideo(path).frames, kept);
    EXPECT_TRUE(recordingfiles::recover(dir.path()).isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Rows, WriterFiles, testing::ValuesIn(kRows),
                         [](const testing::TestParamInfo<FileRow>& info) { return std::string(info.param.name); });

// The spare writer that takes over from one whose start failed writes the same hidden file: the
// failed one, going, leaves it alone, and the finished recording takes its name.
TEST(RecordingFiles, AFailedWriterLeavesTheFileOfTheWriterThatTookOver)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("v.mp4"));
    const QString working = recordingfiles::open(path);
    EXPECT_EQ(recordingfiles::open(path), working);
    EXPECT_NE(working, path);
    QFile file(working);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    EXPECT_EQ(recordingfiles::close(path, recordingfiles::Ending::Discarded), 0);
    EXPECT_TRUE(QFile::exists(working));
    EXPECT_TRUE(recordingfiles::isOpen(path));
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_EQ(recordingfiles::close(path, recordingfiles::Ending::Finished), 0);
    EXPECT_TRUE(QFile::exists(path));
    EXPECT_FALSE(QFile::exists(working));
    EXPECT_FALSE(recordingfiles::isOpen(path));
}

// A recording cut short keeps what it wrote under its name, but never over a file the user has
// under that name; a whole one replaces it.
TEST(RecordingFiles, OnlyAWholeRecordingReplacesAnOlderFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("v.webm"));
    // Recordings of one, two and three frames, told apart by their bytes.
    auto video = [&](int frames) {
        QFile file(makeVideoFile(dir.filePath(QString("made%1.webm").arg(frames)), 64, 48, frames, 25,
                                 {"-c:v", "libvpx"}));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    const QByteArray cut = video(1);
    const QByteArray secondCut = video(2);
    const QByteArray whole = video(3);
    ASSERT_FALSE(cut.isEmpty() || secondCut.isEmpty() || whole.isEmpty());
    auto record = [&](const QByteArray& bytes) {
        QFile file(recordingfiles::open(path));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return file.fileName();
    };
    auto contents = [&] {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };

    record(cut);
    EXPECT_EQ(recordingfiles::close(path, recordingfiles::Ending::Cut), 0) << "no file had the name";
    EXPECT_EQ(contents(), cut);

    const QString working = record(secondCut);
    EXPECT_EQ(recordingfiles::close(path, recordingfiles::Ending::Cut), EEXIST);
    EXPECT_EQ(contents(), cut);
    EXPECT_TRUE(QFile::exists(working));

    record(whole);
    EXPECT_EQ(recordingfiles::close(path, recordingfiles::Ending::Finished), 0);
    EXPECT_EQ(contents(), whole);
    EXPECT_FALSE(QFile::exists(working));
}

// A recording cut before it wrote a frame that plays leaves nothing, neither under its name nor
// hidden: empty, or a container header alone.
TEST(RecordingFiles, ACutRecordingWithoutAPlayableFrameIsRemoved)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("v.webm"));
    for (const QByteArray& bytes : {QByteArray(), QByteArray("\x1a\x45\xdf\xa3")}) {
        QFile file(recordingfiles::open(path));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        file.close();
        EXPECT_EQ(recordingfiles::close(path, recordingfiles::Ending::Cut), 0);
        EXPECT_EQ(SmallFileSystem::entriesOf(dir.path().toStdString()), std::vector<std::string>{});
    }
}

} // namespace clipdeck_writerfiles
