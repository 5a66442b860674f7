#include "mfguids.h"
#include "mfsourcereader.h"
#include "mftesthooks.h"
#include "rkmediainfo.h"
#include "rkmovieframeevent.h"
#include "rkmoviemf.h"
#include "rkplayerthread.h"
#include "videofiletools.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QTest>
#include <QTemporaryDir>

namespace {

constexpr int kW = 64;
constexpr int kH = 48;
constexpr int kFrames = 30;

class MovieMF : public testing::Test
{
protected:
    void SetUp() override { ASSERT_FALSE(makeVideoFile(dir.filePath("raw.avi"), kW, kH, kFrames, 25).isEmpty()); }
    void TearDown() override { mfTestHooks().reset(); }

    // Positions on frame k and returns the frame that arrives, or -1 when none does.
    qint64 positionAndWait(RkMovieMF& movie, qint64 k)
    {
        qint64 arrived = -1;
        const QMetaObject::Connection connection = QObject::connect(
            &movie, &iRkVideoClip::signalMovieFrameReady, [&](qlonglong frame, bool playing, RkImage* image) {
                EXPECT_FALSE(playing);
                EXPECT_EQ(image, nullptr);
                arrived = frame;
            });
        EXPECT_TRUE(movie.goToFrame(k).isOk());
        const bool arrivedInTime = QTest::qWaitFor([&] { return arrived >= 0; }, 5000);
        Q_UNUSED(arrivedInTime)
        QObject::disconnect(connection);
        return arrived;
    }

    QTemporaryDir dir;
};

// Receives the player's frame events directly.
class FrameSink : public QObject
{
public:
    QList<qint64> times;

protected:
    void customEvent(QEvent* event) override
    {
        if (auto* frame = dynamic_cast<RkMovieFrameEvent*>(event))
            times << frame->frame().frame;
    }
};

} // namespace

TEST_F(MovieMF, OpensDescribesAndDeliversPositionedFrames)
{
    RkMovieMF movie;
    ASSERT_TRUE(movie.setMovieFile(dir.filePath("raw.avi"), true).isOk());
    ASSERT_TRUE(movie.isActive());
    RkMediaInfo* info = movie.getMovieInfo();
    EXPECT_EQ(info->getParameter(RkMediaInfo::ParamVideoFrames).toLongLong(), kFrames);
    EXPECT_DOUBLE_EQ(info->getParameter(RkMediaInfo::ParamVideoFrameRate).toDouble(), 25.0);
    EXPECT_EQ(info->getParameter(RkMediaInfo::ParamVideoFrameSize).toSize(), QSize(kW, kH));
    EXPECT_EQ(info->getParameter(RkMediaInfo::ParamTimeFormat).toInt(), 1);
    EXPECT_EQ(movie.getTimeFromFrame(3), 120000);
    EXPECT_EQ(movie.getFrameFromTime(120000), 3);

    for (qint64 k : {7, 2, 29, 28}) {
        ASSERT_EQ(positionAndWait(movie, k), k);
        RkImage current;
        ASSERT_TRUE(movie.getCurrentImageFrame(&current).isOk());
        EXPECT_EQ(psnr(current, makeTestFrame(kW, kH, int(k))), 100.0) << k;
    }
    RkImage direct;
    ASSERT_TRUE(movie.getImageFrame(11, &direct).isOk());
    EXPECT_EQ(psnr(direct, makeTestFrame(kW, kH, 11)), 100.0);

    // A missing file keeps the previous path.
    const QString before = movie.getMoviePath();
    EXPECT_EQ(movie.setMovieFile(dir.filePath("missing.avi"), true).getCode(), 10);
    EXPECT_EQ(movie.getMoviePath(), before);
}

// Every uncompressed output subtype gives the colours of the packed RGB row.
TEST_F(MovieMF, EachOutputSubtypeGivesTheSameColours)
{
    const QList<GUID> subtypes = {MFVideoFormat_RGB32, MFVideoFormat_ARGB32, MFVideoFormat_AYUV, MFVideoFormat_UYVY,
                                  MFVideoFormat_YV12,  MFVideoFormat_I420,   MFVideoFormat_IYUV, MFVideoFormat_NV12};
    for (const GUID& subtype : subtypes) {
        mfTestHooks().restrictSubtypes({subtype});
        RkMovieMF movie;
        ASSERT_TRUE(movie.setMovieFile(dir.filePath("raw.avi"), true).isOk());
        ASSERT_EQ(positionAndWait(movie, 5), 5);
        RkImage current;
        movie.getCurrentImageFrame(&current);
        EXPECT_GE(psnr(current, makeTestFrame(kW, kH, 5)), 30.0) << subtype.Data1;
    }
}

TEST_F(MovieMF, BottomUpSamplesAndAspectRatio)
{
    mfTestHooks().bottomUpBuffers = true;
    {
        RkMovieMF movie;
        ASSERT_TRUE(movie.setMovieFile(dir.filePath("raw.avi"), true).isOk());
        ASSERT_EQ(positionAndWait(movie, 4), 4);
        RkImage current;
        movie.getCurrentImageFrame(&current);
        EXPECT_EQ(psnr(current, makeTestFrame(kW, kH, 4)), 100.0);
    }
    mfTestHooks().reset();
    ASSERT_FALSE(makeVideoFile(dir.filePath("wide.mp4"), kW, kH, 3, 25,
                               {"-c:v", "mpeg4", "-q:v", "2", "-aspect", "8:3"})
                     .isEmpty());
    RkMovieMF movie;
    ASSERT_TRUE(movie.setMovieFile(dir.filePath("wide.mp4"), true).isOk());
    EXPECT_EQ(movie.getMovieInfo()->getParameter(RkMediaInfo::ParamVideoFrameSize).toSize(), QSize(kW, kH));
    ASSERT_EQ(positionAndWait(movie, 1), 1);
    RkImage current;
    movie.getCurrentImageFrame(&current);
    EXPECT_EQ(current.getQSize(), QSize(2 * kW, kH));
}

TEST_F(MovieMF, WithoutFrameRateConversionsAnswerMinusOne)
{
    RkMovieMF closed;
    EXPECT_EQ(closed.getFrameFromTime(1000), -1);
    EXPECT_EQ(closed.getTimeFromFrame(1), -1);
    EXPECT_EQ(closed.playFwd().getCode(), 13);
    RkImage image(4, 4, 3, RkImage::Depth8);
    EXPECT_EQ(closed.getCurrentImageFrame(&image).getCode(), 15);
    EXPECT_TRUE(image.isNull());
}

// A thread blocked in a read does not stop within its limit; released, it ends on its own.
TEST_F(MovieMF, BlockedPlayerIsGivenUpAndEndsLater)
{
    IMFSourceReader* reader = nullptr;
    ASSERT_EQ(MFCreateSourceReaderFromURL(dir.filePath("raw.avi"), nullptr, &reader), S_OK);
    IMFMediaType* type = nullptr;
    MFCreateMediaType(&type);
    type->SetGUID(MF_MT_MAJOR_TYPE, MFMediaType_Video);
    type->SetGUID(MF_MT_SUBTYPE, MFVideoFormat_RGB24);
    ASSERT_EQ(reader->SetCurrentMediaType(MF_SOURCE_READER_FIRST_VIDEO_STREAM, nullptr, type), S_OK);
    IMFMediaType* current = nullptr;
    reader->GetCurrentMediaType(MF_SOURCE_READER_FIRST_VIDEO_STREAM, &current);
    FrameSink sink;
    auto* player = new RkPlayerThread(&sink, reader, current, int(RkMediaInfo::PixelFormatRGB2), false, {1, 1});
    reader->Release();
    type->Release();
    current->Release();

    // A wake sent right after the start is not lost.
    player->start();
    player->positionOn(0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return sink.times.size() == 1; }, 5000));
    EXPECT_EQ(sink.times[0], 500); // (time + 0.5 ms) in microseconds

    mfTestHooks().blockReads = true;
    player->positionOn(2 * 400000);
    ASSERT_TRUE(QTest::qWaitFor([&] { return player->isBusy(); }, 5000));
    const RkAppStatus status = player->stopThread();
    EXPECT_EQ(status.getMessage(), "The thread doesn't stop");
    EXPECT_TRUE(player->isRunning());
    mfTestHooks().releaseBlockedReads();
    EXPECT_TRUE(player->wait(5000));
    delete player; // its references to the reader go with it
}
