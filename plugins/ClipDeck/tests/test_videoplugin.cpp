// The plug-in's identity, record suffixes and writer choice. Suffixes and the H.264 test are
// process-wide and run once, so each scenario runs in a fresh process of its own.
#include "irkvideowriter.h"
#include "mftesthooks.h"
#include "mvffvideowriter.h"
#include "mvmfvideowriter.h"
#include "mvvideohplugin.h"
#include "rksignalcenter.h"
#include "statuscapture.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QUndoStack>

#include <cstdio>
#include <memory>
#include <unistd.h>

namespace clipdeck_videoplugin {

using Writers = QList<std::shared_ptr<iRkVideoWriter>>;

// "F" for the FFmpeg writer, "M" for Media Foundation's, "?" for others.
QString kinds(const Writers& writers)
{
    QString text;
    // A null entry also gives "?", since dynamic_cast of a null pointer is null. The letters keep
    // the list's order, so "MFF" checks kind and position at once.
    for (const auto& writer : writers)
        text += dynamic_cast<MvFfVideoWriter*>(writer.get()) ? "F" : dynamic_cast<MvMFVideoWriter*>(writer.get()) ? "M" : "?";
    return text;
}

// The list comes in by value and the signal's receivers change this local copy, so they must have
// run by the time the emit returns; the caller's own list stays as it was.
Writers request(const QString& path, Writers writers = {})
{
    RkSignalCenter::getInstance()->emitSignalVideoWriterRequest(path, writers);
    return writers;
}

// More than a getter: an mp4 request gets no writer until suffixes have been queried once, so
// tests that want mp4 writers must come through here first.
QStringList query(QStringList list = {})
{
    RkSignalCenter::getInstance()->emitSignalGetVideoRecordExtensions(list);
    return list;
}

QStringList loggedTexts()
{
    QStringList texts;
    for (const RkAppStatus& status : StatusCapture::captured())
        texts << status.getMessage();
    return texts;
}

// Runs in the child: every mismatch goes to stderr and makes the exit code 1.
int failures = 0;
// Stands in for EXPECT_EQ, whose failures would be lost in the child because the parent sees just
// the exit code. Both values must deduce the same T, hence the QString(...) and int(...) wrappers
// at the calls.
template <typename T>
void check(const T& expected, const T& actual, const char* what)
{
    if (expected == actual)
        return;
    ++failures;
    std::fprintf(stderr, "%s differs\n", what);
}

void createPlugin(MvVideoHPlugin& plugin, QUndoStack& stack)
{
    check(true, plugin.create("VideoHandler", nullptr, &stack), "create");
}

// A created plug-in after the first suffix query, logging from here on.
struct Recording
{
    // The query comes before the capture so that nothing it logs is counted; the texts compared
    // later stem from the writer requests.
    Recording()
    {
        createPlugin(plugin, stack);
        query();
        capture = std::make_unique<StatusCapture>();
    }

    MvVideoHPlugin plugin;
    QUndoStack stack;
    // Held by pointer so that capturing starts inside the constructor body; a plain member would
    // be built before the query.
    std::unique_ptr<StatusCapture> capture;
};

// Compares the whole list, so a second run of the test, or any other logged line, fails as well.
void expectOneH264Test(const char* what)
{
    check(QStringList{"Testing H264 encoding support on Media Foundation",
                      "Media Foundation supports H264 encoding. Hardware acceleration not used."},
          loggedTexts(), what);
}

class VideoPlugin : public testing::Test
{
protected:
    // The threadsafe style starts the test binary anew and runs this test up to its EXPECT_EXIT,
    // whereas a plain fork would inherit process-wide state from the parent.
    void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
};

// The order of steps matters: both early requests must precede the first query. Suffixes already
// listed keep their place and missing ones follow; the comparison is case-sensitive, so "WMV"
// still gains "wmv" and the list grows to four.
TEST_F(VideoPlugin, IdentityAndSuffixQueries)
{
    // std::_Exit ends the child without destructors or exit handlers, so the failure count alone
    // decides the code. The empty pattern accepts any stderr output.
    EXPECT_EXIT(
        {
            MvVideoHPlugin plugin;
            QUndoStack stack;
            check(QStringList{"VideoHandler"}, plugin.keys(), "keys");
            check(200, plugin.loadOrder(), "load order");
            check(false, plugin.create("Other", nullptr, &stack), "foreign key");
            check(QString(), kinds(request("early.mp4")), "mp4 before a query");
            createPlugin(plugin, stack);
            check(QString(), kinds(request("early.mp4")), "mp4 before a query, created");
            check(QStringList{"wmv", "webm", "mp4"}, query(), "empty list");
            check(QStringList{"webm", "wmv", "mp4"}, query({"webm"}), "list with webm");
            check(QStringList{"WMV", "wmv", "webm", "mp4"}, query({"WMV"}), "list with WMV");
            check(3, int(MvVideoHPlugin::recordExtensions().size()), "mp4 appended once");
            std::_Exit(failures ? 1 : 0);
        },
        testing::ExitedWithCode(0), "");
}

// An upper-case suffix counts too: A.MP4 puts M and F ahead of the F already held, giving "MFF",
// while b.mp4 starts from an empty list and gives "MF".
TEST_F(VideoPlugin, WritersFollowTheSuffixAndTheH264TestRunsOnce)
{
    EXPECT_EXIT(
        {
            const Recording recording;
            check(QString("F"), kinds(request("a.webm")), "webm");
            check(QString("M"), kinds(request("a.wmv")), "wmv");
            check(QString(), kinds(request("a.avi")), "avi");
            check(QString(), kinds(request("noSuffix")), "no suffix");
            Writers held{std::make_shared<MvFfVideoWriter>()};
            check(QString("MFF"), kinds(request("A.MP4", held)), "mp4 in front of what was there");
            check(QString("MF"), kinds(request("b.mp4")), "second mp4");
            expectOneH264Test("log");
            check(false, QDir::current().exists("wmf_temp.mp4"), "no test file left");
            std::_Exit(failures ? 1 : 0);
        },
        testing::ExitedWithCode(0), "");
}

TEST_F(VideoPlugin, BeforeWindows10OnlyTheFfmpegWriterServesMp4)
{
    // Hooks are set before the plug-in exists and change just this child. The encoder test still
    // logs success here, so the missing "M" comes from the Windows version.
    EXPECT_EXIT(
        {
            mfTestHooks().windowsVersion = 0x00B0;
            const Recording recording;
            check(QString("F"), kinds(request("a.mp4")), "mp4");
            check(QString("F"), kinds(request("b.mp4")), "second mp4");
            check(false, MvMFVideoWriter::theHardwareAcceleration.load(), "hardware flag");
            expectOneH264Test("log");
            std::_Exit(failures ? 1 : 0);
        },
        testing::ExitedWithCode(0), "");
}

TEST_F(VideoPlugin, WithoutASoftwareH264EncoderTheFailureIsLoggedOnce)
{
    // Two requests still leave two lines, so a failed test is remembered and not tried again for
    // b.mp4.
    EXPECT_EXIT(
        {
            mfTestHooks().softwareH264Available = false;
            const Recording recording;
            check(QString("F"), kinds(request("a.mp4")), "mp4");
            check(QString("F"), kinds(request("b.mp4")), "second mp4");
            const QStringList texts = loggedTexts();
            check(2, int(texts.size()), "two lines");
            check(1, int(texts.count("MFVideoFormat_H264 codec not available")), "failure once");
            std::_Exit(failures ? 1 : 0);
        },
        testing::ExitedWithCode(0), "");
}

} // namespace
