/*
 * Checks the Media Foundation reader, mostly through RkMovieMF and once through a bare
 * RkPlayerThread. Each test opens a generated file, positions the clip, waits for the delivery and
 * compares the current image with the generator's frame. Switches in mfTestHooks() choose the
 * sample format and memory layout, remove the frame rate or block a read; they have to be set
 * before the step they affect and are reset after each test.
 */
#include "mfguids.h"
#include "mfsourcereader.h"
#include "mftesthooks.h"
#include "readerwaits.h"
#include "rkmediainfo.h"
#include "rkmovieframeevent.h"
#include "rkmovieff.h"
#include "rkmoviemf.h"
#include "rkplayerthread.h"
#include "statuscapture.h"
#include "videofiletools.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QTest>
#include <QTemporaryDir>

namespace clipdeck_moviemf {

constexpr int kW = 64;
constexpr int kH = 48;
constexpr int kFrames = 30;

class MovieMF : public testing::Test
{
protected:
    // A failed ASSERT here skips the test body, so no test runs without its file.
    void SetUp() override { ASSERT_FALSE(makeVideoFile(dir.filePath("raw.avi"), kW, kH, kFrames, 25).isEmpty()); }
    void TearDown() override { mfTestHooks().reset(); }

    QTemporaryDir dir;
};

// Receives the player's frame events directly.
class FrameSink : public QObject
{
public:
    // Keeps the number each event carries as its frame. For a bare player that is a time in
    // microseconds, not a frame index.
    QList<qint64> times;

protected:
    // Qt calls this for events of user-defined types, from the event loop of the sink's thread.
    // The tests must therefore keep processing events, as qWaitFor does.
    void customEvent(QEvent* event) override
    {
        if (auto* frame = dynamic_cast<RkMovieFrameEvent*>(event))
            times << frame->frame().frame;
    }
};


TEST_F(MovieMF, OpensDescribesAndDeliversPositionedFrames)
{
    RkMovieMF movie;
    ASSERT_TRUE(movie.setMovieFile(dir.filePath("raw.avi"), true).isOk());
    ASSERT_TRUE(movie.isActive());
    RkMediaInfo* info = movie.getMovieInfo();
    // All 30 frames are counted here, although the clip lasts 1.2 seconds.
    EXPECT_EQ(info->getParameter(RkMediaInfo::ParamVideoFrames).toLongLong(), kFrames);
    EXPECT_DOUBLE_EQ(info->getParameter(RkMediaInfo::ParamVideoFrameRate).toDouble(), 25.0);
    EXPECT_EQ(info->getParameter(RkMediaInfo::ParamVideoFrameSize).toSize(), QSize(kW, kH));
    EXPECT_EQ(info->getParameter(RkMediaInfo::ParamTimeFormat).toInt(), 1);
    EXPECT_EQ(movie.getTimeFromFrame(3), 120000);
    EXPECT_EQ(movie.getFrameFromTime(120000), 3);

    // A jump ahead, one back, the last frame, then one step back from the end.
    for (qint64 k : {7, 2, 29, 28}) {
        ASSERT_EQ(positionAndWait(movie, k), k);
        RkImage current;
        ASSERT_TRUE(movie.getCurrentImageFrame(&current).isOk());
        // 100 stands for an exact match, which uncompressed video must reach.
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

// Every uncompressed output subtype gives the packed RGB row's colours within 3 levels, each on a
// file that its chroma resolution holds whole: planar rows on half-size chroma planes, the grey
// row on grey.
TEST_F(MovieMF, EachOutputSubtypeGivesTheRgbRowsColours)
{
    // The order matters: the rows below pick their file by its index in this list.
    const QStringList files = {makeVideoFile(dir.filePath("colour.avi"), kW, kH, 8, 25),
                               makeVideoFile(dir.filePath("colour420.avi"), kW, kH, 8, 25,
                                             {"-c:v", "rawvideo", "-pix_fmt", "yuv420p"}),
                               makeVideoFile(dir.filePath("grey.avi"), kW, kH, 8, 25, {"-c:v", "rawvideo", "-pix_fmt", "gray"})};
    ASSERT_FALSE(files.contains(QString()));
    // Opens the file with a single subtype on offer, so the reader has to take that one, and
    // returns frame 5. The restriction is set before opening. A failure to open or position
    // returns a null image.
    const auto frameThrough = [&](const GUID& subtype, const QString& file) {
        mfTestHooks().restrictSubtypes({subtype});
        RkMovieMF movie;
        RkImage current;
        if (movie.setMovieFile(file, true).isOk() && positionAndWait(movie, 5) == 5)
            movie.getCurrentImageFrame(&current);
        return current;
    };
    // The RGB24 result for each file is the reference for the other subtypes, so colour lost in
    // making the file itself does not count against them.
    QList<RkImage> packed;
    for (const QString& file : files)
        packed << frameThrough(MFVideoFormat_RGB24, file);
    ASSERT_EQ(psnr(packed[0], makeTestFrame(kW, kH, 5)), 100.0);
    // Halved chroma planes lose some colour, so this file only has to come close to the generator.
    // The grey file has no colours to compare and only has to give an image.
    ASSERT_GE(psnr(packed[1], makeTestFrame(kW, kH, 5)), 30.0);
    ASSERT_FALSE(packed[2].isNull());
    const struct
    {
        GUID subtype;
        const char* name;
        // Index into files and packed.
        int file;
    } rows[] = {{MFVideoFormat_RGB32, "RGB32", 0}, {MFVideoFormat_ARGB32, "ARGB32", 0}, {MFVideoFormat_AYUV, "AYUV", 0},
                {MFVideoFormat_UYVY, "UYVY", 0},   {MFVideoFormat_YV12, "YV12", 1},     {MFVideoFormat_I420, "I420", 1},
                {MFVideoFormat_IYUV, "IYUV", 1},   {MFVideoFormat_NV12, "NV12", 1},     {MFVideoFormat_RGB8, "RGB8", 2}};
    for (const auto& row : rows)
        EXPECT_LE(maxDifference(frameThrough(row.subtype, files[row.file]), packed[row.file]), 3) << row.name;
}

// Rows of a width that is no multiple of 4 stay in place at a wider pitch, without the 2D view
// and bottom-up.
TEST_F(MovieMF, NarrowRowsKeepTheirPlaceAtAnyPitch)
{
    ASSERT_FALSE(makeVideoFile(dir.filePath("narrow.avi"), 10, 8, 4, 25).isEmpty());
    const struct
    {
        bool no2D;
        bool bottomUp;
    } cases[] = {{false, false}, {true, false}, {false, true}};
    for (const auto& c : cases) {
        // Ten pixels of 3 bytes take 30, so 6 extra bytes bring the pitch to 36. That is neither
        // the bare row nor 32, the row rounded up to a multiple of 4, so a reader that computes
        // the pitch itself would slant the picture.
        mfTestHooks().extraPitch = 36 - 10 * 3;
        mfTestHooks().no2DBuffer = c.no2D;
        mfTestHooks().bottomUpBuffers = c.bottomUp;
        RkMovieMF movie;
        ASSERT_TRUE(movie.setMovieFile(dir.filePath("narrow.avi"), true).isOk());
        ASSERT_EQ(positionAndWait(movie, 2), 2);
        RkImage current;
        movie.getCurrentImageFrame(&current);
        // Misplaced rows would show as a lower value, since the frames are otherwise exact.
        EXPECT_EQ(psnr(current, makeTestFrame(10, 8, 2)), 100.0) << c.no2D << c.bottomUp;
    }
}

TEST_F(MovieMF, BottomUpSamplesAndAspectRatio)
{
    mfTestHooks().bottomUpBuffers = true;
    {
        // The inner scope closes this clip before the switches are reset for the second half.
        RkMovieMF movie;
        ASSERT_TRUE(movie.setMovieFile(dir.filePath("raw.avi"), true).isOk());
        ASSERT_EQ(positionAndWait(movie, 4), 4);
        RkImage current;
        movie.getCurrentImageFrame(&current);
        EXPECT_EQ(psnr(current, makeTestFrame(kW, kH, 4)), 100.0);
    }
    mfTestHooks().reset();
    // A 64 by 48 picture shown at 8:3 is 48 x 8 / 3 = 128 wide, so each pixel counts double in
    // width.
    ASSERT_FALSE(makeVideoFile(dir.filePath("wide.mp4"), kW, kH, 3, 25,
                               {"-c:v", "mpeg4", "-q:v", "2", "-aspect", "8:3"})
                     .isEmpty());
    RkMovieMF movie;
    ASSERT_TRUE(movie.setMovieFile(dir.filePath("wide.mp4"), true).isOk());
    // The frame size stays as coded, 64 by 48, while the size for display and the delivered image
    // are stretched to 128 by 48.
    EXPECT_EQ(movie.getMovieInfo()->getParameter(RkMediaInfo::ParamVideoFrameSize).toSize(), QSize(kW, kH));
    EXPECT_EQ(movie.getMovieInfo()->getParameter(RkMediaInfo::ParamSize).toSize(), QSize(2 * kW, kH));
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
    // Starts with pixels, so the null check shows that a failed call empties the caller's image.
    RkImage image(4, 4, 3, RkImage::Depth8);
    EXPECT_EQ(closed.getCurrentImageFrame(&image).getCode(), 15);
    EXPECT_TRUE(image.isNull());

    // Open files without a frame rate: both readers answer -1 and log code 13.
    // Opened, not activated: activation measures the first two samples' distance.
    mfTestHooks().noFrameRate = true;
    RkMovieMF mf;
    ASSERT_TRUE(mf.setMovieFile(dir.filePath("raw.avi"), false).isOk());
    RkMovieFf ff; // never opened: no frame duration either
    // The casts give both elements the common base type, without which the list has no single type
    // to deduce.
    for (iRkVideoClip* movie : {static_cast<iRkVideoClip*>(&mf), static_cast<iRkVideoClip*>(&ff)}) {
        // Made anew for each reader, so the two entries expected below are this reader's own: one
        // for each conversion.
        const StatusCapture capture;
        EXPECT_EQ(movie->getFrameFromTime(1000), -1);
        EXPECT_EQ(movie->getTimeFromFrame(1), -1);
        ASSERT_EQ(StatusCapture::captured().size(), 2);
        for (const RkAppStatus& logged : StatusCapture::captured())
            EXPECT_EQ(logged.getCode(), 13);
    }
}

// A thread blocked in a read does not stop within its limit; released, it ends on its own.
TEST_F(MovieMF, BlockedPlayerIsGivenUpAndEndsLater)
{
    // Sets up by hand what the player needs: a source reader, RGB24 chosen as its output, and the
    // complete type the reader made of that choice.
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
    // The test gives up its own references at once. The player holds its own, which keep the
    // reader alive until the player is deleted.
    reader->Release();
    type->Release();
    current->Release();

    // A wake sent right after the start is not lost.
    player->start();
    player->positionOn(0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return sink.times.size() == 1; }, 5000));
    EXPECT_EQ(sink.times[0], 500); // (time + 0.5 ms) in microseconds

    // Switched on only after the first frame has arrived, so that the next read is the one that
    // hangs.
    mfTestHooks().blockReads = true;
    // Media Foundation counts time in units of 100 ns: 400000 of them are 40 ms, one frame at 25
    // per second, so this asks for frame 2.
    player->positionOn(2 * 400000);
    // Waits until the thread is at work on the request; stopping it earlier could find it idle,
    // and it would end normally.
    ASSERT_TRUE(QTest::qWaitFor([&] { return player->isBusy(); }, 5000));
    const RkAppStatus status = player->stopThread();
    EXPECT_EQ(status.getMessage(), "The thread doesn't stop");
    EXPECT_TRUE(player->isRunning());
    mfTestHooks().releaseBlockedReads();
    // No second stop is requested: the earlier one still holds once the read returns. The thread
    // has to be finished before the delete, because destroying a running QThread aborts the
    // program.
    EXPECT_TRUE(player->wait(5000));
    delete player; // its references to the reader go with it
}

} // namespace clipdeck_moviemf
