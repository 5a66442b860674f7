// Both movie readers on the containers and awkward files they meet: positioned frames equal the
// generator's, frames in flight and removed files cost nothing, a measured frame time wins.
#include "irkvideoclip.h"
#include "readerwaits.h"
#include "rkimage.h"
#include "rkmediainfo.h"
#include "rkmovieff.h"
#include "rkmoviemf.h"
#include "videofiletools.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <memory>
#include <ostream>
#include <tuple>

namespace clipdeck_readerfiles {

constexpr int kFrames = 30;

struct FileCase
{
    const char* name;
    const char* file;
    int width;
    int height;
    QStringList options;
    double minPsnr; // 100 = exact
};

const QStringList kRawRgb = {"-c:v", "rawvideo", "-pix_fmt", "rgb24"};

const FileCase kFiles[] = {
    {"Mp4", "v.mp4", 64, 48, {"-c:v", "mpeg4", "-q:v", "2", "-g", "12"}, 30},
    {"Webm", "v.webm", 64, 48, {"-c:v", "libvpx", "-b:v", "2M", "-g", "12"}, 30},
    {"Mkv", "v.mkv", 64, 48, {"-c:v", "libx264", "-crf", "10", "-g", "12", "-pix_fmt", "yuv420p"}, 30},
    {"Avi", "v.avi", 64, 48, {"-c:v", "mpeg4", "-q:v", "2", "-g", "12"}, 30},
    {"Mov", "v.mov", 64, 48, kRawRgb, 100},
    {"Wmv", "v.wmv", 64, 48, {"-c:v", "wmv2", "-q:v", "2", "-g", "12"}, 30},
    {"Ogv", "v.ogv", 64, 48, {"-c:v", "libtheora", "-q:v", "10", "-g", "12", "-pix_fmt", "yuv420p"}, 30},
    {"Ivf", "v.ivf", 64, 48, {"-c:v", "libvpx-vp9", "-b:v", "2M", "-g", "12", "-pix_fmt", "yuv420p"}, 30},
    // The video behind an audio stream.
    {"AudioFirst", "a.nut", 64, 48,
     {"-f", "lavfi", "-t", "2", "-i", "sine=sample_rate=8000", "-map", "1:a", "-map", "0:v", "-c:a", "pcm_s16le",
      "-c:v", "rawvideo", "-pix_fmt", "rgb24"},
     100},
    // Odd sizes, packed and with half-size chroma planes.
    {"OddRgb", "odd.nut", 33, 17, kRawRgb, 100},
    {"OddYuv420", "odd420.nut", 33, 17, {"-c:v", "rawvideo", "-pix_fmt", "yuv420p"}, 30},
};

void PrintTo(const FileCase& c, std::ostream* os)
{
    *os << c.name;
}

enum class Reader
{
    MediaFoundation,
    Ffmpeg
};

std::unique_ptr<iRkVideoClip> makeReader(Reader reader)
{
    if (reader == Reader::MediaFoundation)
        return std::make_unique<RkMovieMF>();
    return std::make_unique<RkMovieFf>();
}

const char* readerName(Reader reader)
{
    return reader == Reader::MediaFoundation ? "MediaFoundation" : "Ffmpeg";
}

class ReaderFiles : public testing::TestWithParam<std::tuple<Reader, FileCase>>
{
protected:
    QTemporaryDir dir;
};


// Positioned frames, ahead and behind, near and far, and a single-frame read are the generator's.
TEST_P(ReaderFiles, PositionedFramesMatchTheGenerator)
{
    const FileCase& c = std::get<1>(GetParam());
    const QString path = makeVideoFile(dir.filePath(c.file), c.width, c.height, kFrames, 25, c.options);
    ASSERT_FALSE(path.isEmpty());
    const std::unique_ptr<iRkVideoClip> movie = makeReader(std::get<0>(GetParam()));
    ASSERT_TRUE(movie->setMovieFile(path, true).isOk());
    EXPECT_EQ(movie->getMovieInfo()->getParameter(RkMediaInfo::ParamVideoFrameSize).toSize(), QSize(c.width, c.height));
    for (qint64 k : {2, 9, 20, 3, 0}) {
        ASSERT_EQ(positionAndWait(*movie, k), k);
        RkImage current;
        ASSERT_TRUE(movie->getCurrentImageFrame(&current).isOk());
        EXPECT_GE(psnr(current, makeTestFrame(c.width, c.height, int(k))), c.minPsnr) << k;
    }
    RkImage direct;
    ASSERT_TRUE(movie->getImageFrame(17, &direct).isOk());
    EXPECT_GE(psnr(direct, makeTestFrame(c.width, c.height, 17)), c.minPsnr);
}

INSTANTIATE_TEST_SUITE_P(
    Files, ReaderFiles, testing::Combine(testing::Values(Reader::MediaFoundation, Reader::Ffmpeg), testing::ValuesIn(kFiles)),
    [](const testing::TestParamInfo<std::tuple<Reader, FileCase>>& info) {
        return std::string(readerName(std::get<0>(info.param))) + std::get<1>(info.param).name;
    });

class ReaderLifetime : public testing::TestWithParam<Reader>
{
};

// A file removed while it plays and a reader deleted with frames still posted: no crash, and
// the frames in flight go with the reader (the leak checks of the sanitizer build see the rest).
TEST_P(ReaderLifetime, RemovedFileAndFramesInFlight)
{
    QTemporaryDir dir;
    const QString path = makeVideoFile(dir.filePath("v.nut"), 64, 48, kFrames, 25, kRawRgb);
    ASSERT_FALSE(path.isEmpty());
    std::unique_ptr<iRkVideoClip> movie = makeReader(GetParam());
    ASSERT_TRUE(movie->setMovieFile(path, true).isOk());
    int played = 0;
    QObject::connect(movie.get(), &iRkVideoClip::signalMovieFrameReady, [&](qlonglong, bool playing, RkImage* image) {
        played += playing ? 1 : 0;
        delete image;
    });
    ASSERT_EQ(positionAndWait(*movie, 0), 0);
    ASSERT_TRUE(movie->playFwd().isOk());
    ASSERT_TRUE(QTest::qWaitFor([&] { return played >= 2; }, 5000));
    ASSERT_TRUE(QFile::remove(path));
    ASSERT_TRUE(QTest::qWaitFor([&] { return played >= 6; }, 5000));
    // The player goes on posting while nothing takes its events.
    QThread::msleep(200);
    movie.reset();
    QCoreApplication::processEvents();
}

INSTANTIATE_TEST_SUITE_P(Readers, ReaderLifetime, testing::Values(Reader::MediaFoundation, Reader::Ffmpeg),
                         [](const testing::TestParamInfo<Reader>& info) { return std::string(readerName(info.param)); });

// A stream that says 25 frames a second but whose first two frames lie further apart: a distance
// more than 10 ms off the nominal 40 ms becomes the frame duration, with a whole number of frames
// a second and the count from the container's whole seconds (1 here); a nearer one changes nothing.
TEST(MovieFfPace, MeasuredFrameTimeReplacesTheNominalOneBeyondTenMilliseconds)
{
    const struct
    {
        int firstGap;
        qint64 duration;
        double rate;
        qint64 frames;
    } cases[] = {{55000, 55000, 18.0, 1000000 / 55000}, {33367, 40000, 25.0, 25}};
    for (const auto& c : cases) {
        QTemporaryDir dir;
        // Frame 0 at 0, frame 1 at the gap, then 40 ms apart: under 2 s in all.
        const QString timing = QString("settb=1/1000000,setpts='if(eq(N\\,0)\\,0\\,(N-1)*40000+%1)'").arg(c.firstGap);
        const QString path =
            makeVideoFile(dir.filePath("pace.nut"), 64, 48, 50, 25,
                          {"-vf", timing, "-fps_mode", "passthrough", "-enc_time_base", "1:1000000", "-c:v", "rawvideo",
                           "-pix_fmt", "rgb24"});
        ASSERT_FALSE(path.isEmpty());
        RkMovieFf movie;
        ASSERT_TRUE(movie.setMovieFile(path, true).isOk());
        EXPECT_EQ(movie.getTimeFromFrame(1), c.duration) << c.firstGap;
        RkMediaInfo* info = movie.getMovieInfo();
        EXPECT_EQ(info->getParameter(RkMediaInfo::ParamVideoFrameRate).toDouble(), c.rate) << c.firstGap;
        EXPECT_EQ(info->getParameter(RkMediaInfo::ParamVideoFrames).toLongLong(), c.frames) << c.firstGap;
    }
}

// A decoder pixel format outside the FFmpeg reader's map: it opens and delivers nothing.
TEST(MovieFfPace, UnmappedPixelFormatOpensAndDeliversNothing)
{
    QTemporaryDir dir;
    const QString path = makeVideoFile(dir.filePath("bgr.nut"), 64, 48, 5, 25);
    ASSERT_FALSE(path.isEmpty());
    RkMovieFf movie;
    ASSERT_TRUE(movie.setMovieFile(path, true).isOk());
    EXPECT_EQ(movie.getMovieInfo()->getParameter(RkMediaInfo::ParamPixelFormat).toInt(), 0);
    EXPECT_EQ(positionAndWait(movie, 2), -1);
}

} // namespace clipdeck_readerfiles
