// Both readers playing, stepping and stopping: playback frames in order up to the last frame,
// Media Foundation's end-of-stream delivery, steps of one frame, stop while playing.
#include "irkvideoclip.h"
#include "rkimage.h"
#include "rkmediainfo.h"
#include "rkmovieff.h"
#include "rkmoviemf.h"
#include "videofiletools.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <memory>

namespace clipdeck_moviemotion {

constexpr int kW = 32;
constexpr int kH = 24;
// Whole seconds: without a stream duration the FFmpeg reader counts whole seconds x rate.
constexpr int kFrames = 50;

// One signalMovieFrameReady as received. The image is reduced to whether there was one, since the
// pointer is deleted on arrival.
struct Delivery
{
    qint64 frame;
    bool playing;
    bool withImage;
};

// One reader with a raw file it can open; mediaFoundation also selects the end-of-playback
// behaviour the tests expect.
struct ReaderCase
{
    const char* name;
    const char* file;
    QStringList options;
    bool mediaFoundation;
};

class MovieMotion : public testing::TestWithParam<ReaderCase>
{
protected:
    void SetUp() override
    {
        // A failure here or in opening the clip skips the test body.
        const QString path = makeVideoFile(dir.filePath(GetParam().file), kW, kH, kFrames, 25, GetParam().options);
        ASSERT_FALSE(path.isEmpty());
        if (GetParam().mediaFoundation)
            movie = std::make_unique<RkMovieMF>();
        else
            movie = std::make_unique<RkMovieFf>();
        ASSERT_TRUE(movie->setMovieFile(path, true).isOk());
        QObject::connect(movie.get(), &iRkVideoClip::signalMovieFrameReady,
                         [this](qlonglong frame, bool playing, RkImage* image) {
                             deliveries.push_back({frame, playing, image != nullptr});
                             // Deliveries without an image pass null, which delete accepts.
                             delete image; // playback frames are handed over
                         });
    }

    // Positions the clip and waits up to 5 seconds for its answer: a delivery of that frame not
    // marked as playing. Returns false when the time runs out. Earlier deliveries are forgotten
    // first, so an old answer for the same frame cannot count.
    bool positionOn(qint64 frame)
    {
        deliveries.clear();
        movie->goToFrame(frame);
        // Frames played before a stop may still be on their way.
        return QTest::qWaitFor(
            [&] {
                return std::any_of(deliveries.begin(), deliveries.end(),
                                   [frame](const Delivery& d) { return !d.playing && d.frame == frame; });
            },
            5000);
    }

    // Counts the played frames since deliveries was last cleared, leaving out positioned ones.
    int playingCount() const
    {
        int count = 0;
        for (const Delivery& d : deliveries)
            count += d.playing ? 1 : 0;
        return count;
    }

    // Declared before movie and so destroyed after it: the clip has let go of its file by the time
    // the folder is removed.
    QTemporaryDir dir;
    std::unique_ptr<iRkVideoClip> movie;
    std::vector<Delivery> deliveries;
};

TEST_P(MovieMotion, PlaysInOrderToTheLastFrame)
{
    ASSERT_TRUE(positionOn(0));
    deliveries.clear();
    ASSERT_TRUE(movie->playFwd().isOk());
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            if (deliveries.empty())
                return false;
            const Delivery& last = deliveries.back();
            // The two readers end differently. Media Foundation is done at its first delivery not
            // marked as playing; the FFmpeg reader sends none, so its end is the played frame 49.
            return GetParam().mediaFoundation ? !last.playing : last.playing && last.frame == kFrames - 1;
        },
        10000));
    // One below the first index, so that frame 0 passes the strict comparison.
    qint64 previous = -1;
    for (const Delivery& d : deliveries) {
        if (!d.playing)
            continue;
        // Strictly rising, so a repeated frame fails, while a skipped one is left to the count
        // below.
        EXPECT_GT(d.frame, previous);
        EXPECT_TRUE(d.withImage);
        previous = d.frame;
    }
    EXPECT_EQ(kFrames - 1, previous);
    // At least 48 of the 50 frames must be played: playback may drop up to two, but not the last,
    // which is checked above.
    EXPECT_GE(playingCount(), kFrames - 2);
    if (GetParam().mediaFoundation) {
        // The end of the stream arrives as a positioned delivery without image.
        EXPECT_FALSE(deliveries.back().withImage);
        EXPECT_EQ(kFrames - 1, deliveries.back().frame);
    }
}

TEST_P(MovieMotion, StepsMoveOneFrameAndStopEndsPlayback)
{
    ASSERT_TRUE(positionOn(5));
    // Cleared before each step, so the first delivery to arrive is the answer to that step.
    deliveries.clear();
    movie->stepFwd();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !deliveries.empty(); }, 5000));
    EXPECT_EQ(6, deliveries.back().frame);
    deliveries.clear();
    movie->stepBack();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !deliveries.empty(); }, 5000));
    EXPECT_EQ(5, deliveries.back().frame);

    ASSERT_TRUE(positionOn(0));
    deliveries.clear();
    movie->playFwd();
    // Two played frames prove that playback is running, so the stop really interrupts it.
    ASSERT_TRUE(QTest::qWaitFor([&] { return playingCount() >= 2; }, 5000));
    EXPECT_TRUE(movie->stop().isOk());
    if (GetParam().mediaFoundation) {
        // Stopping shows the frame after the last one played.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !deliveries.back().playing; }, 5000));
        EXPECT_FALSE(deliveries.back().withImage);
    }
    EXPECT_TRUE(positionOn(9)) << "the reader positions again after the stop";
}

// Both files hold uncompressed video, each in the container and pixel order given to its reader.
// The row names become part of the test names, where only letters, digits and underscores are
// allowed.
INSTANTIATE_TEST_SUITE_P(Readers, MovieMotion,
                         testing::Values(ReaderCase{"MediaFoundation", "raw.avi", {"-c:v", "rawvideo", "-pix_fmt", "bgr24"}, true},
                                         ReaderCase{"Ffmpeg", "raw.nut", {"-c:v", "rawvideo", "-pix_fmt", "rgb24"}, false}),
                         [](const testing::TestParamInfo<ReaderCase>& info) { return std::string(info.param.name); });

} // namespace
