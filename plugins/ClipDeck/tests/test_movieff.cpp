/*
 * Checks the FFmpeg reader against generated videos whose frames can be computed again, so a
 * delivered frame is compared with the picture it should hold. One parameterised test covers a raw
 * file and two lossy ones, with frame count, time conversion, positioning and direct reads. A
 * separate test covers what the reader keeps and what it gives up after a failed activation, a
 * missing file and an unreadable one.
 */
#include "rkmediainfo.h"
#include "readerwaits.h"
#include "rkmovieff.h"
#include "videofiletools.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace clipdeck_movieff {

constexpr int kW = 64;
constexpr int kH = 48;
// At 25 per second this is 1.2 seconds, deliberately not whole: a count taken from whole seconds
// gives 25, one taken from the stream's duration gives 30.
constexpr int kFrames = 30;

struct FileCase
{
    const char* name;
    const char* file;
    // Arguments for the encoder that makes the file.
    QStringList options;
    double minPsnr; // 100 = exact
    qint64 frames;  // without a stream duration: whole seconds of the container x rate
};

class MovieFfFiles : public testing::TestWithParam<FileCase>
{
protected:
    QTemporaryDir dir;
};


// Positioned frames, near and far, ahead and behind, are the generator's frames.
TEST_P(MovieFfFiles, PositionedFramesMatchTheGenerator)
{
    const QString path = makeVideoFile(dir.filePath(GetParam().file), kW, kH, kFrames, 25, GetParam().options);
    ASSERT_FALSE(path.isEmpty());
    RkMovieFf movie;
    ASSERT_TRUE(movie.setMovieFile(path, true).isOk());
    RkMediaInfo* info = movie.getMovieInfo();
    EXPECT_EQ(info->getParameter(RkMediaInfo::ParamVideoFrames).toLongLong(), GetParam().frames);
    EXPECT_EQ(info->getParameter(RkMediaInfo::ParamVideoFrameSize).toSize(), QSize(kW, kH));
    EXPECT_EQ(movie.getTimeFromFrame(3), 120000);
    // A time belongs to the frame being shown: 119999 is one microsecond before frame 3 starts at
    // 120000, so the answer is rounded down to 2.
    EXPECT_EQ(movie.getFrameFromTime(119999), 2);
    // The lossy files have key frames at most 12 apart, so going from 20 back to 9 means decoding
    // again from an earlier key frame. Positions stay below 25, the smallest count a row reports.
    for (qint64 k : {2, 4, 20, 9, 0}) {
        ASSERT_EQ(positionAndWait(movie, k), k);
        RkImage current;
        ASSERT_TRUE(movie.getCurrentImageFrame(&current).isOk());
        EXPECT_GE(psnr(current, makeTestFrame(kW, kH, int(k))), GetParam().minPsnr) << k;
    }
    RkImage direct;
    // Reads frame 17 while the clip stands at 0, so the picture cannot be the current one.
    ASSERT_TRUE(movie.getImageFrame(17, &direct).isOk());
    EXPECT_GE(psnr(direct, makeTestFrame(kW, kH, 17)), GetParam().minPsnr);
}

INSTANTIATE_TEST_SUITE_P(
    Files, MovieFfFiles,
    testing::Values(FileCase{"RawRgbNut", "raw.nut", {"-c:v", "rawvideo", "-pix_fmt", "rgb24"}, 100.0, 25},
                    FileCase{"Mpeg4Mp4", "m.mp4", {"-c:v", "mpeg4", "-q:v", "2", "-g", "12"}, 30.0, kFrames},
                    FileCase{"Vp8Webm", "v.webm", {"-c:v", "libvpx", "-b:v", "2M", "-g", "12"}, 30.0, 25}),
    [](const testing::TestParamInfo<FileCase>& info) { return std::string(info.param.name); });

TEST(MovieFf, ReactivationFailsAndMissingFilesKeepThePath)
{
    QTemporaryDir dir;
    const QString path = makeVideoFile(dir.filePath("raw.nut"), kW, kH, 3, 25, {"-c:v", "rawvideo", "-pix_fmt", "rgb24"});
    RkMovieFf movie;
    ASSERT_TRUE(movie.setMovieFile(path, true).isOk());
    const QPair<int, int> ratio =
        movie.getMovieInfo()->getParameter(RkMediaInfo::ParamVideoPixelAspectRatio).value<QPair<int, int>>();
    EXPECT_EQ(ratio, qMakePair(1, 1));
    // Activating an already active clip is an error that also closes it, as the check on
    // isActive() shows.
    const RkAppStatus again = movie.activateMovie();
    EXPECT_EQ(again.getCode(), 3);
    EXPECT_EQ(again.getMessage(), "Ffmpeg error");
    EXPECT_FALSE(movie.isActive());
    EXPECT_EQ(movie.setMovieFile(dir.filePath("missing.nut"), true).getCode(), 10);
    // The path of the last good file stays, in the platform's own separators.
    EXPECT_EQ(movie.getMoviePath(), QDir::toNativeSeparators(path));

    QFile junk(dir.filePath("junk.mp4"));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write(QByteArray(4096, 'x'));
    // Closing writes the buffered bytes out before the reader opens the file. The file exists, so
    // the failure comes from its content and not from the missing-file check.
    junk.close();
    const RkAppStatus bad = movie.setMovieFile(junk.fileName(), true);
    EXPECT_TRUE(bad.isError());
    EXPECT_FALSE(movie.isActive());
}

} // namespace clipdeck_movieff
