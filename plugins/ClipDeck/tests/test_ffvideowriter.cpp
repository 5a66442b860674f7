/*
 * Checks MvFfVideoWriter through its public calls: the codec table, the sequence initialize,
 * startRecording, writeFrame, closeWriter, and the messages given when a call fails or comes out
 * of order. Tables of rows feed the parameterised tests, and the others set up their own writer.
 * Files go into temporary directories, and where content matters they are read back with
 * probeVideo or decodesSilently once the writer is closed or destroyed.
 */
#include "mftesthooks.h"
#include "mvffvideowriter.h"
#include "videofiletools.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <QTemporaryFile>

#include <cstdio>
#include <unistd.h>

namespace clipdeck_ffvideowriter {

struct WriterRow
{
    const char* name;
    FourCC code;
    const char* suffix;
    const char* codec; // as ffprobe names it
};

// Holds the same seven suffix and code pairs as the list expected in CodecListAndLookup, so a new
// format belongs in both.
const WriterRow kRows[] = {
    {"Fmp4Mp4", u"FMP4"_4cc, "mp4", "mpeg4"}, {"X264Mp4", u"X264"_4cc, "mp4", "h264"},
    {"TheoOgv", u"THEO"_4cc, "ogv", "theora"}, {"Vp80Ivf", u"VP80"_4cc, "ivf", "vp8"},
    {"Vp90Ivf", u"VP90"_4cc, "ivf", "vp9"},   {"Vp80Webm", u"VP80"_4cc, "webm", "vp8"},
    {"Vp90Webm", u"VP90"_4cc, "webm", "vp9"},
};

std::string rowName(const testing::TestParamInfo<WriterRow>& info)
{
    // GoogleTest builds the test name from this, so each row needs a unique name of letters and
    // digits.
    return info.param.name;
}

class FfWriterRows : public testing::TestWithParam<WriterRow>
{
protected:
    // GoogleTest makes a new fixture for each row, so every row writes into a directory of its
    // own.
    QTemporaryDir dir;
    QString path() const { return dir.filePath(QString("v.") + GetParam().suffix); }
};


TEST(FfVideoWriter, CodecListAndLookup)
{
    MvFfVideoWriter writer;
    const QList<QPair<QString, FourCC>> expected = {
        {"mp4", u"FMP4"_4cc}, {"mp4", u"X264"_4cc},  {"ogv", u"THEO"_4cc}, {"ivf", u"VP80"_4cc},
        {"ivf", u"VP90"_4cc}, {"webm", u"VP80"_4cc}, {"webm", u"VP90"_4cc}};
    // The comparison covers the order of the entries as well.
    EXPECT_EQ(writer.getCodecList(), expected);
    // The suffix matches in either case, but the pair has to exist: VP80 is listed for ivf and
    // webm, not for mp4.
    EXPECT_TRUE(writer.findCodec("MP4", u"X264"_4cc));
    EXPECT_FALSE(writer.findCodec("mp4", u"VP80"_4cc));
    EXPECT_FALSE(writer.findCodec("mkv", u"VP80"_4cc));
}

// Quality 4 asks every encoder for intra-only coding; the file still opens.
TEST_P(FfWriterRows, QualityFourIsIntraOnly)
{
    MvFfVideoWriter writer;
    ASSERT_TRUE(writer.initialize(path(), QSize(320, 240), 25, 1, 1000000, GetParam().code, 4).isOk());
    EXPECT_EQ(writer.encoderGopSize(), 0);
    // Closing a writer that was initialised but not started is no error.
    EXPECT_TRUE(writer.closeWriter(false).isOk());
}

INSTANTIATE_TEST_SUITE_P(Rows, FfWriterRows, testing::ValuesIn(kRows), rowName);

// Quality 1 caps Theora, VP8 and VP9 at 1280 wide; larger frames are resized to fit.
TEST(FfVideoWriter, QualityOneScalesTo1280)
{
    for (const char* suffix : {"ogv", "ivf", "webm"}) {
        QTemporaryDir dir;
        const QString path = dir.filePath(QString("q1.") + suffix);
        const FourCC code = QString(suffix) == "ogv" ? u"THEO"_4cc : u"VP80"_4cc;
        MvFfVideoWriter writer;
        ASSERT_TRUE(writer.initialize(path, QSize(2048, 1536), 25, 1, 4000000, code, 1).isOk()) << suffix;
        // The width sets the scale: 1280 / 2048 = 0.625, and 1536 * 0.625 = 960, so the aspect
        // ratio is kept.
        EXPECT_EQ(writer.encoderSize(), QSize(1280, 960));
        ASSERT_TRUE(writer.startRecording().isOk());
        // The frame keeps the full input size; the writer does the resizing.
        RkImage frame = makeTestFrame(2048, 1536, 0);
        ASSERT_TRUE(writer.writeFrame(&frame, 0, 40000).isOk());
        ASSERT_TRUE(writer.closeWriter(false).isOk());
        const VideoProbe probe = probeVideo(path);
        EXPECT_EQ(QSize(probe.width, probe.height), QSize(1280, 960)) << suffix;
        EXPECT_EQ(probe.frames, 1);
    }
}

struct InitFailure
{
    const char* name;
    FourCC code;
    const char* file;
    const char* text;
};

class FfWriterInitFailures : public testing::TestWithParam<InitFailure>
{
};

TEST_P(FfWriterInitFailures, FailsWithText)
{
    QTemporaryDir dir;
    MvFfVideoWriter writer;
    const RkAppStatus status =
        writer.initialize(dir.filePath(GetParam().file), QSize(64, 48), 25, 1, 1000000, GetParam().code, 0);
    EXPECT_TRUE(status.isError());
    EXPECT_EQ(status.getMessage(), GetParam().text);
    EXPECT_EQ(status.getSource(), "MvFfVideoWriter::initialize");
    // A refused initialize leaves no file behind, and the writer still counts as not initialised,
    // so starting it fails too.
    EXPECT_FALSE(QFile::exists(dir.filePath(GetParam().file)));
    EXPECT_TRUE(writer.startRecording().isError());
}

// Each case has one thing wrong: an unknown code with a good suffix, then a good code with an
// unknown or absent suffix.
INSTANTIATE_TEST_SUITE_P(
    Cases, FfWriterInitFailures,
    testing::Values(InitFailure{"UnknownFourcc", u"QQQQ"_4cc, "a.mp4", "Video codec fourcc not supported"},
                    InitFailure{"UnknownSuffix", u"VP80"_4cc, "a.mkv", "Video file format not supported"},
                    InitFailure{"NoSuffix", u"VP80"_4cc, "a", "Video file format not supported"}),
    [](const testing::TestParamInfo<InitFailure>& info) { return std::string(info.param.name); });

TEST(FfVideoWriter, Mpeg4InWebmFailsWhenTheHeaderIsWritten)
{
    QTemporaryDir dir;
    MvFfVideoWriter writer;
    // The code and the suffix are each known, so initialize accepts them; the mismatch shows only
    // when the container header is written.
    ASSERT_TRUE(writer.initialize(dir.filePath("a.webm"), QSize(64, 48), 25, 1, 1000000, u"FMP4"_4cc, 0).isOk());
    const RkAppStatus status = writer.startRecording();
    EXPECT_EQ(status.getMessage(), "Cannot start video writer");
    EXPECT_EQ(status.getSource(), "MvFfVideoWriter::startRecording");
    EXPECT_EQ(status.getFirstCause().getSource(), "avformat_write_header");
    // FFmpeg reports errors as negative codes, and the first cause carries that code on.
    EXPECT_LT(status.getFirstCause().getCode(), 0);
    EXPECT_TRUE(writer.closeWriter(false).isOk());
}

TEST(FfVideoWriter, WithoutSoftwareH264EncoderX264FailsAtLookup)
{
    QTemporaryDir dir;
    mfTestHooks().softwareH264Available = false;
    MvFfVideoWriter writer;
    const RkAppStatus status =
        writer.initialize(dir.filePath("a.mp4"), QSize(64, 48), 25, 1, 1000000, u"X264"_4cc, 0);
    // The hook is shared by the whole process, so it is restored before any check and later tests
    // find the encoder again.
    mfTestHooks().softwareH264Available = true;
    EXPECT_EQ(status.getMessage(), "ffmpeg initialization failed");
    EXPECT_EQ(status.getFirstCause().getSource(), "avcodec_find_encoder");
    EXPECT_EQ(status.getFirstCause().getCode(), -1);
}

// The encoder's notes on its settings, printed at opening and closing, stay off the console.
TEST(FfVideoWriter, EncoderNotesStayOffTheConsole)
{
    QTemporaryDir dir;
    QTemporaryFile captured;
    ASSERT_TRUE(captured.open());
    // Empties the buffer first, so that earlier output does not end up in the captured file.
    std::fflush(stderr);
    const int saved = ::dup(STDERR_FILENO);
    ::dup2(captured.handle(), STDERR_FILENO);
    // Declared outside the block, so the writer is destroyed, and its closing notes captured,
    // while stderr is still redirected.
    RkAppStatus status;
    {
        MvFfVideoWriter writer;
        status = writer.initialize(dir.filePath("a.mp4"), QSize(64, 48), 25, 1, 1000000, u"X264"_4cc, 0);
    }
    std::fflush(stderr);
    ::dup2(saved, STDERR_FILENO);
    ::close(saved);
    // Checked only with stderr back in place: a failure returns from the test here, and its
    // message must reach the console.
    ASSERT_TRUE(status.isOk()) << qPrintable(status.fullStatusMsg());
    // The duplicated descriptor shares its file position with captured, so reading has to start
    // again from the beginning.
    captured.seek(0);
    EXPECT_EQ(captured.readAll(), QByteArray());
}

TEST(FfVideoWriter, StateErrors)
{
    QTemporaryDir dir;
    MvFfVideoWriter writer;
    RkImage frame = makeTestFrame(64, 48, 0);
    // The calls below walk one writer through its states, so each expected message depends on the
    // calls before it.
    EXPECT_TRUE(writer.closeWriter(false).isOk()); // never initialized: nothing to do
    EXPECT_EQ(writer.startRecording().getMessage(), "Video writer not initialized");
    EXPECT_EQ(writer.writeFrame(&frame, 0, 0).getMessage(), "Video writer not initialized");
    ASSERT_TRUE(writer.initialize(dir.filePath("a.ivf"), QSize(64, 48), 25, 1, 1000000, u"VP80"_4cc, 0).isOk());
    EXPECT_EQ(writer.writeFrame(&frame, 0, 0).getMessage(), "Video writer hasn't been started");
    ASSERT_TRUE(writer.startRecording().isOk());
    EXPECT_EQ(writer.startRecording().getMessage(), "Video writer is already started");
    // A null image is refused without ending the recording: the write further down still succeeds.
    EXPECT_EQ(writer.writeFrame(nullptr, 0, 0).getMessage(), "Cannot allocate frame");
    const RkAppStatus restart = writer.restartStream(QSize(64, 48), 25, 1, 1000000, u"VP80"_4cc, 0);
    EXPECT_TRUE(restart.isWarning());
    EXPECT_EQ(restart.getMessage(), "Not implemented");
    // Discarding closes the file without draining or a trailer; the writer is new again.
    EXPECT_TRUE(writer.writeFrame(&frame, 0, 0).isOk());
    EXPECT_TRUE(writer.closeWriter(true).isOk());
    // The message is the one for a writer never initialised, not the one for a writer not started.
    EXPECT_EQ(writer.writeFrame(&frame, 0, 0).getMessage(), "Video writer not initialized");
}

// A started writer that is destroyed still gets its trailer.
TEST(FfVideoWriter, DestructorFinishesTheFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("d.webm");
    {
        MvFfVideoWriter writer;
        ASSERT_TRUE(writer.initialize(path, QSize(160, 120), 25, 1, 1000000, u"VP90"_4cc, 0).isOk());
        ASSERT_TRUE(writer.startRecording().isOk());
        for (int k = 0; k < 3; ++k) {
            RkImage frame = makeTestFrame(160, 120, k);
            // All three frames carry time 0 and duration 0, and still each must end up as a frame
            // of its own in the file.
            ASSERT_TRUE(writer.writeFrame(&frame, 0, 0).isOk());
        }
    }
    EXPECT_EQ(probeVideo(path).frames, 3);
    QString messages;
    EXPECT_TRUE(decodesSilently(path, &messages)) << messages.toStdString();
}

} // namespace clipdeck_ffvideowriter
