// kestrixapp killed with SIGKILL while it records through the video tool, as a crash ends it: the
// recording stays hidden and unfinished, and the next start gives it its name and tells the user
// once which recording was kept.
#include "appprocess.h"
#include "decodedframes.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>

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
    app.process().kill();
    EXPECT_EQ(app.finish(), -1) << "the program was not killed";
    ASSERT_TRUE(recorded) << qPrintable(app.errlog());
    const QStringList hidden = QDir(videos).entryList(QDir::Files | QDir::Hidden);
    ASSERT_EQ(hidden.size(), 1) << qPrintable(hidden.join(QLatin1Char(' ')));
    ASSERT_TRUE(hidden.first().startsWith(QLatin1Char('.'))) << qPrintable(hidden.first());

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
