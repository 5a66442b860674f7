/*
 * Runs the video writer through real files in a temporary folder and checks the status it returns
 * at each stage: initialize, startRecording, writeFrame, closeWriter. Failures that a healthy
 * system would not give are forced through switches in mfTestHooks(), which all tests share, so
 * the fixture resets them after each test. Refusals are compared by message, and failed
 * initialisations also by their first cause. A finished recording is judged by decoding and
 * probing the file, once the writer that made it is gone.
 */
#include "mfobjects.h"
#include "mftesthooks.h"
#include "mvmfvideowriter.h"
#include "videofiletools.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>

#include <cerrno>
#include <cstring>

namespace clipdeck_mfvideowriter {

// The compression number is the WMV3 code read with its first character in the lowest byte:
// 0x33564D57 = 861293911. The text therefore fits only the rows that ask for WMV3.
const QString kFailureText = "SinkWriter initialization failed with size: 1280x720, fps: 30/1, bitrate: 4000000, "
                             "compression: 861293911, quality: 0.";

class MfVideoWriter : public testing::Test
{
protected:
    // Runs even when an ASSERT has ended the test body early, so a forced failure cannot leak into
    // the next test.
    void TearDown() override { mfTestHooks().reset(); }
    QTemporaryDir dir;
};


TEST_F(MfVideoWriter, CodecList)
{
    MvMFVideoWriter writer;
    // List equality goes by position, so the order of the codecs is checked as well as their
    // presence.
    const QList<QPair<QString, FourCC>> expected = {
        {"wmv", u"WMV1"_4cc}, {"wmv", u"WMV2"_4cc}, {"wmv", u"WMV3"_4cc}, {"wmv", u"WVC1"_4cc}, {"mp4", u"H264"_4cc}};
    EXPECT_EQ(writer.getCodecList(), expected);
}

// The text carries the arguments; the cause names the step reached (none when the sink writer
// itself cannot be made).
TEST_F(MfVideoWriter, InitializeFailures)
{
    struct Case
    {
        const char* file;
        bool throwing;
        const char* step;
        HRESULT code;
        QString reason;
    } const cases[] = {
        {"w.wmv", false, "AddStream", MF_E_TOPO_CODEC_NOT_FOUND, "MF error"},
        // The recording's file cannot be made: the system says why.
        {"missing/w.wmv", false, "open", mfResultFromSystemError(ENOENT), QString::fromLocal8Bit(std::strerror(ENOENT))},
        {"w.wmv", true, "SetInputMediaType", E_UNEXPECTED, "MF error"},
    };
    for (const Case& c : cases) {
        // Set on each pass, to false as well as true, so no row inherits the state of the row
        // before.
        mfTestHooks().throwOnSetInputMediaType = c.throwing;
        MvMFVideoWriter writer;
        const FourCC code = c.throwing ? u"WMV2"_4cc : u"WMV3"_4cc;
        const RkAppStatus status =
            writer.initialize(dir.filePath(c.file), QSize(1280, 720), 30, 1, 4000000, code, 0);
        ASSERT_TRUE(status.isError()) << c.file;
        // The throwing row asks for WMV2, whose number differs from the one in kFailureText, so
        // its text is not compared.
        if (!c.throwing) {
            EXPECT_EQ(status.getMessage(), kFailureText);
        }
        EXPECT_EQ(status.getSource(), "MvMFVideoWriter::initialize");
        EXPECT_EQ(status.getFirstCause().getSource(), c.step);
        EXPECT_EQ(status.getFirstCause().getCode(), c.code);
        EXPECT_EQ(status.getFirstCause().getMessage(), c.reason);
        // A failed initialize must leave the writer uninitialised, so that a recording cannot
        // start on it.
        EXPECT_EQ(writer.startRecording().getMessage(), "Video writer not initialized");
    }
    MvMFVideoWriter writer;
    EXPECT_EQ(writer.initialize(dir.filePath("a.wmv"), QSize(64, 48), 25, 1, 1, u"QQQQ"_4cc, 0).getMessage(),
              "Video codec fourcc not supported");
    // WMV1 is a listed codec, so the suffix alone is the reason for this refusal.
    EXPECT_EQ(writer.initialize(dir.filePath("a.webm"), QSize(64, 48), 25, 1, 1, u"WMV1"_4cc, 0).getMessage(),
              "Video file format not supported");
}

// Discarding only flushes: the writer stays started, and destroying it still finishes the file.
TEST_F(MfVideoWriter, DiscardThenDestructionFinishesTheFile)
{
    const QString path = dir.filePath("d.wmv");
    {
        // The inner scope destroys the writer before the file is decoded below; destruction is
        // what finishes the file here.
        MvMFVideoWriter writer;
        ASSERT_TRUE(writer.initialize(path, QSize(160, 120), 25, 1, 1000000, u"WMV2"_4cc, 0).isOk());
        ASSERT_TRUE(writer.startRecording().isOk());
        EXPECT_EQ(writer.startRecording().getMessage(), "Video writer is already started");
        for (int k = 0; k < 3; ++k) {
            RkImage frame = makeTestFrame(160, 120, k);
            // Times are in microseconds: at 25 frames per second a frame lasts 40000, so the three
            // frames start at 0, 40000 and 80000.
            ASSERT_TRUE(writer.writeFrame(&frame, k * 40000, 40000).isOk());
        }
        EXPECT_TRUE(writer.closeWriter(true).isOk());
        RkImage frame = makeTestFrame(160, 120, 3);
        EXPECT_TRUE(writer.writeFrame(&frame, 3 * 40000, 40000).isOk()); // still started
    }
    QString messages;
    EXPECT_TRUE(decodesSilently(path, &messages)) << messages.toStdString();
    EXPECT_EQ(probeVideo(path).codec, "wmv2");
}

TEST_F(MfVideoWriter, FramesItCannotReadAreRefused)
{
    MvMFVideoWriter writer;
    RkImage grey(160, 120, 1, RkImage::Depth8);
    // The grey image is unusable from the start, yet the writer's state is reported first: not
    // initialised, then not started, and only then the frame itself.
    EXPECT_EQ(writer.writeFrame(&grey, 0, 0).getMessage(), "Video writer not initialized");
    ASSERT_TRUE(writer.initialize(dir.filePath("g.wmv"), QSize(160, 120), 25, 1, 1000000, u"WMV1"_4cc, 0).isOk());
    EXPECT_EQ(writer.writeFrame(&grey, 0, 0).getMessage(), "Video writer hasn't been started");
    ASSERT_TRUE(writer.startRecording().isOk());
    EXPECT_EQ(writer.writeFrame(&grey, 0, 0).getMessage(), "Cannot write frame");
    // A quarter of the initialised area: the colours are fine, the size alone is wrong.
    RkImage small = makeTestFrame(80, 60, 0);
    EXPECT_EQ(writer.writeFrame(&small, 0, 0).getMessage(), "Cannot write frame");
    EXPECT_TRUE(writer.closeWriter(false).isOk());
}

// The H.264 test runs in a private folder and leaves no file behind, here or anywhere.
TEST_F(MfVideoWriter, H264TestLeavesNoFile)
{
    const QString previous = QDir::currentPath();
    // The current folder belongs to the whole process, so it is put back right after the call,
    // before any check. A file created by relative path would show up in dir.
    ASSERT_TRUE(QDir::setCurrent(dir.path()));
    // Starts as true, so that false afterwards proves the call wrote the answer.
    bool hardware = true;
    const RkAppStatus status = MvMFVideoWriter::isH264Supported(&hardware);
    QDir::setCurrent(previous);
    EXPECT_TRUE(status.isOk()) << status.fullStatusMsg().toStdString();
    EXPECT_FALSE(hardware);
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).isEmpty());

    mfTestHooks().softwareH264Available = false;
    const RkAppStatus missing = MvMFVideoWriter::isH264Supported();
    EXPECT_EQ(missing.getMessage(), "MFVideoFormat_H264 codec not available");
    EXPECT_EQ(missing.getSource(), "MvMFVideoWriter::isH264Supported");
    EXPECT_EQ(missing.getFirstCause().getSource(), "AddStream");
}

} // namespace clipdeck_mfvideowriter
