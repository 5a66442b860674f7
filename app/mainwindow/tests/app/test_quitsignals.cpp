// kestrixapp ended by SIGTERM, as a session end or a service stop ends it: whatever is open, it
// asks nothing, finishes what it writes, stores the session and ends, within a bound.
#include "appprocess.h"
#include "decodedframes.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QMessageBox>
#include <QRegularExpression>

namespace {

const QString kEndBanner = QStringLiteral("------------------- Session finished: ");

QString profilesFolder(const AppProcess& app)
{
    return app.dataFolder() + QStringLiteral("/profiles/");
}

// A finished session: its end banner logged, its profile stored as the last session, the working
// profile gone.
void expectStoredSession(const AppProcess& app)
{
    EXPECT_TRUE(app.errlog().contains(kEndBanner)) << qPrintable(app.errlog());
    EXPECT_TRUE(QFile::exists(profilesFolder(app) + QStringLiteral("lastsession.ini")));
    EXPECT_FALSE(QFile::exists(profilesFolder(app) + QStringLiteral("current.ini")));
}

// A refused last session (one larger than any profile the store reads) opens its box before the
// window exists; SIGTERM answers the box and the session ends there, stored.
TEST(KestrixAppQuitSignal, SigtermAnswersTheRefusedProfileBoxAndEndsTheSession)
{
    AppProcess app;
    app.addDefaultProfile();
    app.addProbe(QStringLiteral("probe_tool_c"), QStringLiteral("c.so"));
    app.addLastSession(oversizedProfile());
    app.start({});
    ASSERT_TRUE(app.terminateOnceLogged(QStringLiteral("cannot be read. It was moved to"))) << qPrintable(app.errlog());
    ASSERT_EQ(app.finish(), 0) << qPrintable(app.standardError());
    expectStoredSession(app);
    EXPECT_TRUE(QFile::exists(profilesFolder(app) + QStringLiteral("lastsession.ini.damaged")));
    // Nothing more started after the signal: no window, no plug-ins.
    EXPECT_FALSE(app.errlog().contains(QStringLiteral("ProbeC: create"))) << qPrintable(app.errlog());
}

// A video recording of the synthetic camera through the video tool, ended by SIGTERM: either
// straight away or while the question of the user's own close waits for an answer. Nothing is
// asked (the open question is answered), the file is finished under its final name and plays,
// and the session is stored.
struct RecordingCase
{
    const char* name;
    bool userClosedFirst;
};

class KestrixAppQuitDuringRecording : public ::testing::TestWithParam<RecordingCase>
{
};

TEST_P(KestrixAppQuitDuringRecording, SigtermFinishesTheVideoWithoutAQuestion)
{
    AppProcess app;
    app.addDefaultProfile();
    app.addProbe(QStringLiteral("probe_tool_c"), QStringLiteral("c.so"));
    app.addPlugin(QStringLiteral(CLIPDECK_MODULE));
    const QString videos = app.scratchPath() + QStringLiteral("/videos");
    ASSERT_TRUE(QDir().mkpath(videos));
    app.addSyntheticCameraSession("ST_AutoSave=1\nST_VideoFormat=mp4\nMediaPath=" + QFile::encodeName(videos) + "\n");
    app.setEnvironment(QStringLiteral("KESTRIX_PROBE_RECORD_FRAMES"), QStringLiteral("10"));
    if (GetParam().userClosedFirst)
        app.setEnvironment(QStringLiteral("KESTRIX_PROBE_CLOSE_WHILE_RECORDING"), QStringLiteral("1"));
    app.start({});
    ASSERT_TRUE(app.terminateOnceLogged(GetParam().userClosedFirst
                                            ? QStringLiteral("ProbeC: question Recording is in progress.")
                                            : QStringLiteral("ProbeC: recording")))
        << qPrintable(app.errlog());
    ASSERT_EQ(app.finish(), 0) << qPrintable(app.standardError());

    const QStringList files = QDir(videos).entryList(QDir::Files | QDir::Hidden);
    ASSERT_EQ(files.size(), 1) << qPrintable(files.join(QLatin1Char(' ')));
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^Video_\\d{8}_\\d{6}\\.mp4$")).match(files.first()).hasMatch())
        << qPrintable(files.first());
    EXPECT_GT(decodedFrames(videos + QLatin1Char('/') + files.first()), 0);
    expectStoredSession(app);
}

INSTANTIATE_TEST_SUITE_P(Video, KestrixAppQuitDuringRecording,
                         ::testing::Values(RecordingCase{"Recording", false},
                                           RecordingCase{"UserQuestionOpen", true}),
                         [](const ::testing::TestParamInfo<RecordingCase>& info) {
                             return std::string(info.param.name);
                         });

// Pictures the saver still has when SIGTERM comes (the probe raises it right after queuing them)
// are all on disk, whole, and nothing else is.
TEST(KestrixAppQuitSignal, SigtermLetsTheSaverWriteEveryQueuedPicture)
{
    constexpr int kShots = 8;
    AppProcess app;
    app.addDefaultProfile();
    app.addProbe(QStringLiteral("probe_tool_c"), QStringLiteral("c.so"));
    const QString shots = app.scratchPath() + QStringLiteral("/shots");
    app.addLastSession("[ver.2.1]\nST_AutoSave=1\nST_ImgFormat=png\nMediaPath=" + QFile::encodeName(shots) + "\n");
    app.setEnvironment(QStringLiteral("KESTRIX_PROBE_SAVE_SHOTS"), QString::number(kShots));
    ASSERT_EQ(app.run({QStringLiteral("-nogui")}), 0) << qPrintable(app.standardError());

    const QStringList files = QDir(shots).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    ASSERT_EQ(files.size(), kShots) << qPrintable(files.join(QLatin1Char(' '))) << qPrintable(app.errlog());
    // The probe's picture: 1600 x 1200 in one colour.
    const QSize size(1600, 1200);
    const QRgb colour = qRgb(64, 128, 192);
    const QRegularExpression named(QStringLiteral("^Shot\\d_\\d{8}_\\d{9}\\.png$"));
    for (const QString& name : files) {
        EXPECT_TRUE(named.match(name).hasMatch()) << qPrintable(name);
        const QImage picture(shots + QLatin1Char('/') + name);
        EXPECT_EQ(picture.size(), size) << qPrintable(name);
        EXPECT_EQ(picture.pixel(size.width() - 1, size.height() - 1), colour) << qPrintable(name);
    }
    expectStoredSession(app);
}

// SIGTERM once the session runs, with the probe's close behaviour; the exit status.
int terminateWithTheCloseRoutine(AppProcess& app, const QString& atClose, const QStringList& arguments)
{
    app.addDefaultProfile();
    app.addProbe(QStringLiteral("probe_tool_c"), QStringLiteral("c.so"));
    app.setEnvironment(QStringLiteral("KESTRIX_PROBE_AT_CLOSE"), atClose);
    app.start(arguments);
    EXPECT_TRUE(app.terminateOnceLogged(QStringLiteral("ProbeC: signalAppAboutToStart")));
    return app.finish();
}

// Nobody is there to answer after SIGTERM: a question that opens in the close routine is closed
// unanswered (no button) and the session ends stored.
TEST(KestrixAppQuitSignal, AQuestionOfTheCloseRoutineIsClosedUnansweredAndTheSessionEnds)
{
    AppProcess app;
    ASSERT_EQ(terminateWithTheCloseRoutine(app, QStringLiteral("ask"), {}), 0) << qPrintable(app.standardError());
    EXPECT_TRUE(app.errlog().contains(QStringLiteral("ProbeC: answer at close %1").arg(int(QMessageBox::NoButton))))
        << qPrintable(app.errlog());
    expectStoredSession(app);
}

// A close routine that never returns: the end after SIGTERM is cut at its bound, and the working
// profile stays for the next start to take over.
TEST(KestrixAppQuitSignal, AnEndThatHangsIsCutAtItsBound)
{
    AppProcess app;
    EXPECT_EQ(terminateWithTheCloseRoutine(app, QStringLiteral("hang"), {QStringLiteral("-nogui")}), 1)
        << qPrintable(app.standardError());
    EXPECT_TRUE(app.standardError().contains(QStringLiteral("did not end within")))
        << qPrintable(app.standardError());
    EXPECT_TRUE(QFile::exists(profilesFolder(app) + QStringLiteral("current.ini")));
}

} // namespace
