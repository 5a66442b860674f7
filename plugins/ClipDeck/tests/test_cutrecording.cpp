// A recording cut short by a kill, rewritten whole: it states its length and keeps every frame
// before the tear; and a finished mp4 states its length in its header.
#include "cutrecording.h"
#include "decodedframes.h"
#include "smallfilesystem.h"
#include "videofiletools.h"
#include "writerrows.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <thread>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

extern "C" {
#include <libavformat/avformat.h>
}

namespace {

constexpr int kRate = 25;
constexpr int kWidth = 640;
constexpr int kHeight = 480;
constexpr int kBitRate = 4000000;
// The recording is killed once its folder holds this much, about two seconds of it: inside a
// fragment, a cluster or a packet as the write happens to stand.
constexpr long long kKillAtBytes = 1LL << 20;
// A child that never reaches that size stops by itself, and the test fails.
constexpr int kMostFrames = 3000;
constexpr char kFolderVariable[] = "CLIPDECK_CUT_RECORDING_FOLDER";

// The bytes of the files in a folder.
long long folderBytes(const char* folder)
{
    long long total = 0;
    DIR* dir = ::opendir(folder);
    if (!dir)
        return 0;
    while (const dirent* entry = ::readdir(dir)) {
        struct stat info {};
        if (::fstatat(::dirfd(dir), entry->d_name, &info, 0) == 0 && S_ISREG(info.st_mode))
            total += info.st_size;
    }
    ::closedir(dir);
    return total;
}

// In the test's child process: records until a thread of its own kills the process with SIGKILL
// once the file has grown far enough, while the writer goes on writing.
[[noreturn]] void recordUntilKilled(const FileRow& row)
{
    const QByteArray folder = qgetenv(kFolderVariable);
    std::unique_ptr<iRkVideoWriter> writer = row.make();
    const QString path = QFile::decodeName(folder) + QString("/v.") + row.suffix;
    if (writer->initialize(path, QSize(kWidth, kHeight), kRate, 1, kBitRate, row.code, 0).isError() ||
        writer->startRecording().isError())
        std::exit(1);
    std::thread killer([&folder] {
        while (folderBytes(folder.constData()) < kKillAtBytes)
            std::this_thread::yield();
        ::kill(::getpid(), SIGKILL);
    });
    killer.detach();
    for (int k = 0; k < kMostFrames; ++k) {
        RkImage frame = makeTestFrame(kWidth, kHeight, k);
        if (writer->writeFrame(&frame, k * 40000, 40000).isError())
            std::exit(1);
    }
    std::exit(1);
}

// The one file in the folder: the writer's, whatever it named it.
QString onlyFile(const QString& folder)
{
    const QStringList names = QDir(folder).entryList(QDir::Files | QDir::Hidden);
    return names.size() == 1 ? QDir(folder).filePath(names.front()) : QString();
}

// The first bytes of the file in a new file of that name, which keeps the suffix.
QString copyCut(const QString& file, qint64 bytes, const QString& folder, int number)
{
    QFile from(file);
    const QString name = QDir(folder).filePath(QString("cut%1.").arg(number) + QFileInfo(file).suffix());
    QFile to(name);
    if (!from.open(QIODevice::ReadOnly) || !to.open(QIODevice::WriteOnly) || to.write(from.read(bytes)) != bytes)
        return QString();
    return name;
}

// Where the file is cut besides its end: inside each of the last packets, and inside the last
// pieces of the container's own between packets (a box, a block or cluster header, a page header).
QList<qint64> tearPlaces(const QString& file)
{
    constexpr int kLastOfEach = 4;
    QList<qint64> inPackets;
    QList<qint64> between;
    AVFormatContext* format = nullptr;
    if (avformat_open_input(&format, QFile::encodeName(file).constData(), nullptr, nullptr) < 0)
        return {};
    AVPacket* packet = av_packet_alloc();
    qint64 end = -1;
    while (packet && av_read_frame(format, packet) >= 0) {
        if (packet->pos >= 0) {
            inPackets << packet->pos + packet->size / 2;
            if (end >= 0 && packet->pos > end)
                between << (end + packet->pos) / 2;
            end = packet->pos + packet->size;
        }
        av_packet_unref(packet);
    }
    av_packet_free(&packet);
    avformat_close_input(&format);
    return inPackets.mid(std::max(0, int(inPackets.size()) - kLastOfEach)) +
           between.mid(std::max(0, int(between.size()) - kLastOfEach));
}

// The cut file rewritten into a new file beside it; empty when the rewrite failed (and why).
QString rewritten(const QString& cut, int* error)
{
    const QString name = cut + QString(".whole.") + QFileInfo(cut).suffix();
    const int fd = ::open(QFile::encodeName(name).constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    *error = fd < 0 ? errno : rewriteWhole(cut, fd);
    if (fd >= 0)
        ::close(fd);
    return *error == 0 ? name : QString();
}

// A recording of that many frames, finished; empty when the writer failed.
QString record(const FileRow& row, const QString& folder, int frames)
{
    const QString path = QDir(folder).filePath(QString("v.") + row.suffix);
    std::unique_ptr<iRkVideoWriter> writer = row.make();
    if (writer->initialize(path, QSize(kWidth, kHeight), kRate, 1, kBitRate, row.code, 0).isError() ||
        writer->startRecording().isError())
        return QString();
    for (int k = 0; k < frames; ++k) {
        RkImage frame = makeTestFrame(kWidth, kHeight, k);
        if (writer->writeFrame(&frame, k * 40000, 40000).isError())
            return QString();
    }
    return writer->closeWriter(false).isOk() ? path : QString();
}

uint64_t big(const QByteArray& bytes, qint64 at, int count)
{
    uint64_t value = 0;
    for (int i = 0; i < count; ++i)
        value = value << 8 | uint8_t(bytes[int(at) + i]);
    return value;
}

// What an mp4's header says without reading its fragments: the durations of the movie header and
// of each track header in seconds, and whether fragments follow.
struct Mp4Header
{
    double movie = -1;
    QList<double> tracks;
    bool fragmented = false;
};

Mp4Header readMp4Header(const QString& path)
{
    QFile file(path);
    Mp4Header header;
    if (!file.open(QIODevice::ReadOnly))
        return header;
    const QByteArray bytes = file.readAll();
    uint64_t timeScale = 0;
    // The boxes in [from, to); the movie and track boxes are entered.
    std::function<void(qint64, qint64)> walk = [&](qint64 from, qint64 to) {
        for (qint64 at = from; at + 8 <= to;) {
            const auto size = qint64(big(bytes, at, 4));
            const QByteArray type = bytes.mid(int(at) + 4, 4);
            if (size < 8 || at + size > to)
                return;
            const int version = at + 8 < to ? uint8_t(bytes[int(at) + 8]) : 0;
            const int width = version == 1 ? 8 : 4;
            if (type == "moov" || type == "trak")
                walk(at + 8, at + size);
            else if (type == "moof")
                header.fragmented = true;
            else if (type == "mvhd") {
                timeScale = big(bytes, at + (version == 1 ? 28 : 20), 4);
                header.movie = double(big(bytes, at + (version == 1 ? 32 : 24), width)) / double(timeScale);
            } else if (type == "tkhd" && timeScale > 0)
                header.tracks << double(big(bytes, at + (version == 1 ? 36 : 28), width)) / double(timeScale);
            at += size;
        }
    };
    walk(0, bytes.size());
    return header;
}

class CutRecording : public testing::TestWithParam<FileRow>
{
};

class FinishedMp4 : public testing::TestWithParam<FileRow>
{
};

std::vector<FileRow> mp4Rows()
{
    std::vector<FileRow> rows;
    for (const FileRow& row : writerRows()) {
        if (std::strcmp(row.suffix, "mp4") == 0)
            rows.push_back(row);
    }
    return rows;
}

} // namespace

// A recording killed mid-write, and that file cut at more places besides (inside a packet, a
// box, a cluster or a page header): each rewritten whole states its duration, the length of its
// frames, and every frame of it decodes: all that decode from the cut file, but for the one torn.
TEST_P(CutRecording, KilledRecordingRewrittenWholeStatesItsLengthAndKeepsItsFrames)
{
    const FileRow& row = GetParam();
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The child runs this test again up to the statement: it records into the parent's folder.
    if (!GTEST_FLAG_GET(internal_run_death_test).empty())
        recordUntilKilled(row);
    QTemporaryDir recording;
    QTemporaryDir work;
    qputenv(kFolderVariable, QFile::encodeName(recording.path()));
    EXPECT_EXIT(recordUntilKilled(row), testing::KilledBySignal(SIGKILL), "");
    // The cut files are broken, as the decoders would say at length.
    av_log_set_level(AV_LOG_FATAL);
    const QString killed = onlyFile(recording.path());
    ASSERT_FALSE(killed.isEmpty()) << "the recording left no file of its own";

    const qint64 size = QFileInfo(killed).size();
    const QList<qint64> cuts = QList<qint64>{size} + tearPlaces(killed);
    for (int i = 0; i < cuts.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "cut at " << cuts[i] << " of " << size);
        const QString cut = copyCut(killed, std::min(cuts[i], size), work.path(), i);
        ASSERT_FALSE(cut.isEmpty());
        const DecodedFile before = decodeFile(cut, true);
        int error = 0;
        const QString whole = rewritten(cut, &error);
        ASSERT_EQ(error, 0) << std::strerror(error);
        const DecodedFile after = decodeFile(whole, true);
        ASSERT_TRUE(after.opened);
        EXPECT_EQ(after.failures, 0);
        EXPECT_GE(after.frames, before.frames - 1) << "frames before the tear were lost";
        EXPECT_NEAR(after.duration, double(after.frames) / kRate, 1.5 / kRate) << after.frames << " frames";
        if (i == 0) {
            EXPECT_GE(after.frames, kRate) << "the recording held more";
            const int last = after.frames - 1;
            EXPECT_GE(psnr(decodeFrame(whole, last), makeTestFrame(kWidth, kHeight, last)), 25.0);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Rows, CutRecording, testing::ValuesIn(writerRows()),
                         [](const testing::TestParamInfo<FileRow>& info) { return std::string(info.param.name); });

// A finished mp4 says how long it is in its movie and track headers, which players and file
// managers read without going through its fragments; it stays fragmented, to play when cut.
TEST_P(FinishedMp4, StatesItsDurationInItsHeader)
{
    QTemporaryDir dir;
    constexpr int frames = 2 * kRate;
    const QString path = record(GetParam(), dir.path(), frames);
    ASSERT_FALSE(path.isEmpty());
    const Mp4Header header = readMp4Header(path);
    EXPECT_TRUE(header.fragmented);
    EXPECT_NEAR(header.movie, double(frames) / kRate, 1.0 / kRate);
    ASSERT_EQ(header.tracks.size(), 1);
    EXPECT_NEAR(header.tracks.front(), double(frames) / kRate, 1.0 / kRate);
    const DecodedFile probe = decodeFile(path, true);
    EXPECT_EQ(probe.frames, frames);
    EXPECT_NEAR(probe.duration, double(frames) / kRate, 1.0 / kRate);
}

INSTANTIATE_TEST_SUITE_P(Rows, FinishedMp4, testing::ValuesIn(mp4Rows()),
                         [](const testing::TestParamInfo<FileRow>& info) { return std::string(info.param.name); });

// A rewrite that a really full disk stops answers the system's reason: the caller never names
// what it wrote, wherever the write failed (the packets, the index, the header mended at the end).
TEST_P(CutRecording, RewriteOntoAFullDiskAnswersWhy)
{
    QTemporaryDir dir;
    const QString recorded = record(GetParam(), dir.path(), 3 * kRate);
    ASSERT_FALSE(recorded.isEmpty());
    SmallFileSystem disk;
    if (!disk.mounted())
        GTEST_SKIP() << disk.whyNot();
    const std::string folder = disk.folder("rewrites");
    ASSERT_FALSE(folder.empty());
    int swept = 0;
    for (const long long free : SmallFileSystem::kSweptFreeBytes) {
        if (free >= QFileInfo(recorded).size())
            continue;
        SCOPED_TRACE(testing::Message() << free << " bytes free");
        ASSERT_TRUE(disk.leaveFree(free));
        const std::string out = folder + "/whole" + std::to_string(free);
        const int fd = ::open(out.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        ASSERT_GE(fd, 0);
        EXPECT_EQ(rewriteWhole(recorded, fd), ENOSPC);
        ::close(fd);
        ::unlink(out.c_str());
        ++swept;
    }
    EXPECT_GT(swept, 0);
}

// A file that cannot be rewritten answers why, with nothing to name: no whole packet (a header
// alone), no container the suffix names, no file.
TEST(CutRecordingFiles, AFileThatCannotBeRewrittenAnswersWhy)
{
    QTemporaryDir dir;
    const QString made = makeVideoFile(dir.filePath("made.webm"), 64, 48, 2, kRate, {"-c:v", "libvpx"});
    ASSERT_FALSE(made.isEmpty());
    QFile file(made);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    struct Case
    {
        const char* name;
        QByteArray bytes;
        int error;
    };
    const Case cases[] = {
        {"header.webm", bytes.left(64), 0},
        {"empty.webm", QByteArray(), 0},
        {"video.txt", bytes, ENOTSUP},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QFile cut(dir.filePath(c.name));
        ASSERT_TRUE(cut.open(QIODevice::WriteOnly));
        cut.write(c.bytes);
        cut.close();
        int error = 0;
        EXPECT_TRUE(rewritten(cut.fileName(), &error).isEmpty());
        if (c.error != 0)
            EXPECT_EQ(error, c.error) << std::strerror(error);
        else
            EXPECT_NE(error, 0);
    }
    int error = 0;
    EXPECT_TRUE(rewritten(dir.filePath("gone.webm"), &error).isEmpty());
    EXPECT_EQ(error, ENOENT);
}
