// kestrixapp killed with SIGKILL while it records through the video tool, as a crash ends it: the
// recording stays hidden and unfinished, and the next start gives it its name and tells the user
// once which recording was kept.
#include "appprocess.h"
#include "backdate.h"
#include "decodedframes.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>
#include <QThread>

#include <functional>
#include <ostream>

namespace {

struct KilledCase
{
    const char* format;
    int framesBeforeTheKill;
};

void PrintTo(const KilledCase& param, std::ostream* out)
{
    *out << param.format << " killed after " << param.framesBeforeTheKill << " frames";
}

const QString kKeptText = QStringLiteral("was kept as");
constexpr int kLongAgoSeconds = 120;
constexpr int kPlayableWaitMs = 60000;
constexpr int kPollMs = 50;

// The recording's hidden file in the folder, once there is one.
QString hiddenRecording(const QString& folder)
{
    const QStringList names = QDir(folder).entryList({QStringLiteral(".Video_*")}, QDir::Files | QDir::Hidden);
    return names.size() == 1 ? folder + QLatin1Char('/') + names.first() : QString();
}

bool waitUntil(const std::function<bool()>& condition)
{
    QElapsedTimer waited;
    waited.start();
    while (!condition()) {
        if (waited.elapsed() > kPlayableWaitMs)
            return false;
        QThread::msleep(kPollMs);
    }
    return true;
}


class KestrixAppKilledDuringRecording : public ::testing::TestWithParam<KilledCase>
{
};

TEST_P(KestrixAppKilledDuringRecording, TheNextStartNamesTheRecordingAndSaysSoOnce)
{
    const KilledCase& param = GetParam();
    AppProcess app;
    app.addDefaultProfile();
    app.addProbe(QStringLiteral("probe_tool_c"), QStringLiteral("c.so"));
    app.addPlugin(QStringLiteral(CLIPDECK_MODULE));
    const QString videos = app.scratchPath() + QStringLiteral("/videos");
    ASSERT_TRUE(QDir().mkpath(videos));
    app.addSyntheticCameraSession("ST_AutoSave=1\nST_VideoFormat=" + QByteArray(param.format) +
                                  "\nMediaPath=" + QFile::encodeName(videos) + "\n");
    app.setEnvironment(QStringLiteral("KESTRIX_PROBE_RECORD_FRAMES"), QString::number(param.framesBeforeTheKill));
    app.start({});
    const bool recorded = app.waitForLog(QStringLiteral("ProbeC: recording"));
    // The frames counted are those that arrived, not those in the file: an MP4 fragment is out
    // only at the next key frame, and a busy machine writes behind. The kill comes once the file
    // holds a frame that plays.
    const QString working = hiddenRecording(videos);
    const bool playable = recorded && waitUntil([&] { return !working.isEmpty() && decodedFrames(working) > 0; });
    app.process().kill();
    EXPECT_EQ(app.finish(), -1) << "the program was not killed";
    ASSERT_TRUE(recorded) << qPrintable(app.errlog());
    ASSERT_TRUE(playable) << "the recording wrote no frame that plays";
    const QStringList hidden = QDir(videos).entryList(QDir::Files | QDir::Hidden);
    ASSERT_EQ(hidden.size(), 1) << qPrintable(hidden.join(QLatin1Char(' ')));
    ASSERT_TRUE(QRegularExpression(QStringLiteral("^\\.Video_\\d{8}_\\d{6}\\.kxrec\\.") + QLatin1String(param.format) +
                                   QLatin1Char('$'))
                    .match(hidden.first())
                    .hasMatch())
        << qPrintable(hidden.first());
    // Started again after the minute in which a hidden recording may still be written.
    ASSERT_TRUE(backdate(videos + QLatin1Char('/') + hidden.first(), kLongAgoSeconds));

    app.setEnvironment(QStringLiteral("KESTRIX_PROBE_RECORD_FRAMES"), QString());
    app.start({});
    const bool told = app.terminateOnceLogged(kKeptText);
    ASSERT_EQ(app.finish(), 0) << qPrintable(app.standardError());
    ASSERT_TRUE(told) << qPrintable(app.errlog());

    const QStringList files = QDir(videos).entryList(QDir::Files | QDir::Hidden);
    ASSERT_EQ(files.size(), 1) << qPrintable(files.join(QLatin1Char(' ')));
    const QString pattern = QStringLiteral("^Video_\\d{8}_\\d{6}\\.") + QLatin1String(param.format) + QLatin1Char('$');
    EXPECT_TRUE(QRegularExpression(pattern).match(files.first()).hasMatch()) << qPrintable(files.first());
    EXPECT_GT(decodedFrames(videos + QLatin1Char('/') + files.first()), 0);
    EXPECT_EQ(app.errlog().count(kKeptText), 1) << qPrintable(app.errlog());
    EXPECT_TRUE(app.errlog().contains(QDir::toNativeSeparators(videos + QLatin1Char('/') + files.first())))
        << qPrintable(app.errlog());
}

// Each format killed early, after its first fragments are out, and later, with seconds written
// (frames as the live view delivers them: a busy machine delivers few a second, and the log is
// waited for 30 s).
INSTANTIATE_TEST_SUITE_P(Formats, KestrixAppKilledDuringRecording,
                         ::testing::Values(KilledCase{"mp4", 15}, KilledCase{"mp4", 30}, KilledCase{"wmv", 15},
                                           KilledCase{"wmv", 30}, KilledCase{"webm", 15}, KilledCase{"webm", 30}),
                         [](const ::testing::TestParamInfo<KilledCase>& info) {
                             return std::string(info.param.format) + "After" +
                                    std::to_string(info.param.framesBeforeTheKill) + "Frames";
                         });

} // namespace
