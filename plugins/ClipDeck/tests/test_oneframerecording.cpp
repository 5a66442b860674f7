#include "irkvideowriter.h"
#include "readerwaits.h"
#include "rkmediainfo.h"
#include "rkmovieff.h"
#include "rkmoviemf.h"
#include "videofiletools.h"
#include "writerrows.h"

#include <gtest/gtest.h>

#include <QStringList>
#include <QTemporaryDir>

#include <memory>
#include <tuple>

namespace clipdeck_oneframerecording {

constexpr int kW = 640;
constexpr int kH = 480;
// A camera's usual rate, and a fast camera's, whose frame is shorter than a millisecond.
constexpr int kRates[] = {25, 2000};

class OneFrameRecording : public testing::TestWithParam<std::tuple<FileRow, int>> {
};

// The reader the bar opens a suffix with first, and the other one when that refuses the file.
std::unique_ptr<iRkVideoClip> openAsTheBarDoes(const QString& path, const char* suffix)
{
    static const QStringList ffmpegFirst{"mpg", "mp4", "ogv", "mkv", "ivf", "webm"};
    for (bool second : {false, true}) {
        std::unique_ptr<iRkVideoClip> clip;
        if (ffmpegFirst.contains(QString(suffix)) != second)
            clip = std::make_unique<RkMovieFf>();
        else
            clip = std::make_unique<RkMovieMF>();
        if (clip->setMovieFile(path, true).isOk())
            return clip;
    }
    return nullptr;
}

// A recording of a single frame is a whole video: its file states a duration, and it opens as the
// finished recording is shown, its frame shown from the start and from the end.
TEST_P(OneFrameRecording, OpensWithItsFrameShown)
{
    const FileRow& row = std::get<0>(GetParam());
    const int rate = std::get<1>(GetParam());
    const qint64 frameUs = 1000000 / rate;
    QTemporaryDir dir;
    const QString path = dir.filePath(QString("v.") + row.suffix);
    {
        std::unique_ptr<iRkVideoWriter> writer = row.make();
        ASSERT_TRUE(writer->initialize(path, QSize(kW, kH), rate, 1, 4000000, row.code, 0).isOk());
        ASSERT_TRUE(writer->startRecording().isOk());
        RkImage frame = makeTestFrame(kW, kH, 0);
        ASSERT_TRUE(writer->writeFrame(&frame, 0, frameUs).isOk());
        ASSERT_TRUE(writer->closeWriter(false).isOk());
    }
    const VideoProbe probe = probeVideo(path);
    EXPECT_EQ(probe.frames, 1);
    EXPECT_GT(probe.duration, 0.0);

    std::unique_ptr<iRkVideoClip> movie = openAsTheBarDoes(path, row.suffix);
    ASSERT_TRUE(movie);
    EXPECT_GT(movie->getTimeFromFrame(1), 0);
    EXPECT_EQ(movie->getFrameFromTime(0), 0);
    EXPECT_EQ(positionAndWait(*movie, 0), 0);
    RkImage current;
    ASSERT_TRUE(movie->getCurrentImageFrame(&current).isOk());
    EXPECT_GE(psnr(current, makeTestFrame(kW, kH, 0)), 25.0);
    EXPECT_TRUE(movie->goToEnd().isOk());
    EXPECT_TRUE(movie->goToStart().isOk());
    EXPECT_EQ(positionAndWait(*movie, 0), 0);
    EXPECT_TRUE(movie->deactivateMovie().isOk());
}

INSTANTIATE_TEST_SUITE_P(Rows, OneFrameRecording,
    testing::Combine(testing::ValuesIn(writerRows()), testing::ValuesIn(kRates)),
    [](const testing::TestParamInfo<std::tuple<FileRow, int>>& info) {
        return std::string(std::get<0>(info.param).name) + "At" + std::to_string(std::get<1>(info.param));
    });

} // namespace clipdeck_oneframerecording
