// The program started from a scratch folder with this plug-in and a device set for the
// synthetic camera.
#include "appprocess.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>

namespace {

// The plug-in runs inside the real program here; the probe plug-in writes the log lines that the
// checks read.
TEST(LocalCamProgram, StartActivatesTheSyntheticCamera)
{
    AppProcess app;
    app.addDefaultProfile();
    app.addProbe(QStringLiteral("probe_tool_c"), QStringLiteral("c.so"));
    app.addDevicePlugin(QStringLiteral(LOCALCAMUNIT_MODULE));
    // The active set's name must match the key of the set below it. The camera entry joins model
    // and serial number with an underscore, and the doubled backslashes put single ones into the
    // file.
    app.addLastSession("[ver.2.1]\n"
                       "Active_device_set=Synth\n"
                       "DeviceSets\\Synth\\Camera=SynthCam_00000000\n");
    // No camera modules: the SDK offers its synthetic camera only.
    QDir().mkpath(app.scratchPath() + QStringLiteral("/cameras"));
    // Set before the start, since a process gets its environment when it is launched.
    app.setEnvironment(QStringLiteral("VEXCAM_CAMERAS_DIR"), app.scratchPath() + QStringLiteral("/cameras"));
    app.start({QStringLiteral("-nogui")});
    // Expected, not asserted, so that a missing line still lets the program be terminated and its
    // output collected.
    EXPECT_TRUE(app.waitForLog(QStringLiteral("ProbeC: signalAppAboutToStart")));
    app.terminate();
    ASSERT_EQ(app.finish(), 0) << qPrintable(app.standardError());
    const QStringList lines = logMessages(app.errlog());
    // Exactly one line: none means no camera was activated, more than one a repeated report.
    EXPECT_EQ(lines.filter(QStringLiteral("ProbeC: active camera SynthCam_00000000 SynthCam 00000000 0")).size(), 1)
        << qPrintable(app.errlog());
    EXPECT_TRUE(lines.filter(QStringLiteral("MvLumidoor device error")).isEmpty());
    EXPECT_TRUE(lines.filter(QStringLiteral("Vexcam call error")).isEmpty());
}

// The data folder ./run.sh seeds: the program starts live view on the synthetic camera.
TEST(LocalCamProgram, RunSeedStartsLiveViewOnTheSyntheticCamera)
{
    // Uses the seed file itself, so a change to it that stops live view shows up here.
    QFile seed(QStringLiteral(KESTRIX_SYNTHCAM_SEED));
    ASSERT_TRUE(seed.open(QIODevice::ReadOnly));
    AppProcess app;
    app.addDefaultProfile();
    app.addProbe(QStringLiteral("probe_tool_c"), QStringLiteral("c.so"));
    app.addDevicePlugin(QStringLiteral(LOCALCAMUNIT_MODULE));
    app.addLastSession(seed.readAll());
    QDir().mkpath(app.scratchPath() + QStringLiteral("/cameras"));
    app.setEnvironment(QStringLiteral("VEXCAM_CAMERAS_DIR"), app.scratchPath() + QStringLiteral("/cameras"));
    app.setEnvironment(QStringLiteral("KESTRIX_PROBE_LIVE_MS"), QStringLiteral("2000"));
    app.start({QStringLiteral("-nogui")});
    // This line is written after the start, so the program must not be terminated before it has
    // appeared.
    EXPECT_TRUE(app.waitForLog(QStringLiteral("ProbeC: live state")));
    app.terminate();
    ASSERT_EQ(app.finish(), 0) << qPrintable(app.standardError());
    const QStringList lines = logMessages(app.errlog());
    const QStringList live = lines.filter(QStringLiteral("ProbeC: live state"));
    ASSERT_EQ(live.size(), 1) << qPrintable(app.errlog());
    // The pattern also accepts a negative state and a rate with an exponent, so that a wrong value
    // fails its own check below with the number shown.
    const QRegularExpressionMatch match =
        QRegularExpression(QStringLiteral("live state (-?\\d+) rate ([0-9.e+-]+)")).match(live.first());
    ASSERT_TRUE(match.hasMatch()) << qPrintable(live.first());
    EXPECT_EQ(match.captured(1).toInt(), 1);
    // A rate above zero proves that frames arrived, which the live state alone doesn't.
    EXPECT_GT(match.captured(2).toDouble(), 0.0);
    EXPECT_TRUE(lines.filter(QStringLiteral("Getting image failed")).isEmpty()) << qPrintable(app.errlog());
    EXPECT_TRUE(lines.filter(QStringLiteral("MvLumidoor device error")).isEmpty()) << qPrintable(app.errlog());
}

} // namespace
