#pragma once

#include "common/utils/stopwatch.h"
#include "rkappsettings.h"
#include "rkappstatus.h"
#include "settingsnames.h"
#include "statusrecorder.h"
#include "synthcamfixture.h"
#include "testcammodule.h"

#include <QVector>

#include <memory>
#include <vector>

// The driver on the SDK's test camera ("TestCam", serial "12345" unless a test says otherwise).
// Black references run in the library's manual time, so they end in about a second; white
// references and setups keep real time, which their automatic exposure needs.
// Records the driver's shading reports and completions and every logged warning and error.
class TestCamJobTest : public SynthCamDriverTest
{
protected:
    struct Report
    {
        int progress;
        int remaining;
        RkAppStatus status;
    };

    void SetUp() override
    {
        SynthCamDriverTest::SetUp();
        ASSERT_TRUE(m_module.loaded());
        m_recorder = std::make_unique<StatusRecorder>(RkAppStatus::Warning);
        script();
    }
    void TearDown() override
    {
        SynthCamDriverTest::TearDown();
        m_recorder.reset();
        StopwatchClock::setManualTime(false);
        TESTCAM_CONTROL(m_module.file(), testcamReset)();
    }

    const char* module() const { return m_module.file(); }
    TestcamSetup setup() const
    {
        TestcamSetup value{};
        TESTCAM_CONTROL(module(), testcamGetSetup)(&value);
        return value;
    }
    // A small sensor keeps the reference files and jobs short.
    TestcamSetup smallSetup(const char* model = "TestCam", const char* serial = "12345") const
    {
        TestcamSetup value = setup();
        qstrncpy(value.model, model, sizeof value.model);
        qstrncpy(value.serial, serial, sizeof value.serial);
        value.width = 64;
        value.height = 48;
        return value;
    }
    void setLight(double scale, double blue = 1.0)
    {
        TestcamScene scene{};
        TESTCAM_CONTROL(module(), testcamGetScene)(&scene);
        scene.scale = scale;
        scene.levels[2] = 100.0 * blue;
        TESTCAM_CONTROL(module(), testcamSetScene)(&scene);
    }
    // Lists the cameras of the setup through a new driver and opens the one listed under name
    // ("TestCam_12345"); its automatic setup counts as done unless told otherwise.
    void open(const TestcamSetup& value, const QString& setName = QString(), bool setupDone = true,
              const QString& name = QStringLiteral("TestCam_12345"))
    {
        m_driver.reset();
        ASSERT_EQ(TESTCAM_CONTROL(module(), testcamSetSetup)(&value), 0);
        const QMap<QString, int> devices = driver().enumeratePhotoDevices();
        ASSERT_TRUE(devices.contains(name)) << qPrintable(QStringList(devices.keys()).join(QLatin1Char(' ')));
        m_index = devices.value(name);
        if (setupDone) {
            bool ok = false;
            const QString group =
                safeNameComponent(driver().getParamValueCopy(m_index, RkPhotoDeviceDriver::TypeName).toString(),
                                  QString(), &ok) +
                safeNameComponent(driver().getParamValueCopy(m_index, RkPhotoDeviceDriver::SerialNum).toString(),
                                  QString(), &ok);
            localcamtest::setSetting(QStringLiteral("LumidorCamera/") + group + QStringLiteral("/AutoSetupDone"), true);
        }
        QObject::connect(&driver(), &RkPhotoDeviceDriver::signalPhotoDeviceShadingStatus,
                         [this](int progress, int remaining, const RkAppStatus& status) {
                             m_reports.push_back({progress, remaining, status});
                         });
        QObject::connect(&driver(), &RkPhotoDeviceDriver::signalPhotoDeviceShadingComplete,
                         [this](int kind) { m_completions.push_back(kind); });
        ASSERT_TRUE(driver().activateDevice(m_index, true, setName));
    }
    // Waits for the final report (progress -1) and lets the events queued behind it arrive.
    bool waitForFinalReport(int timeoutMs = 30000)
    {
        const bool ended = localcamtest::waitFor(
            [this] { return !m_reports.empty() && m_reports.back().progress == -1; }, timeoutMs);
        localcamtest::processEvents(50);
        return ended;
    }
    int finalReports() const
    {
        int count = 0;
        for (const Report& report : m_reports)
            count += report.progress == -1 ? 1 : 0;
        return count;
    }

    // A key of a camera's group in "LumidorCamera".
    static QVariant cameraSetting(const QString& group, const char* key)
    {
        RkAppSettings::beginGroup(QStringLiteral("LumidorCamera"));
        RkAppSettings::beginGroup(group);
        const QVariant value = RkAppSettings::value(QLatin1String(key));
        RkAppSettings::endGroup();
        RkAppSettings::endGroup();
        return value;
    }
    // Logged statuses whose text or causes contain the text.
    static QVector<RkAppStatus> loggedWith(const QString& text)
    {
        QVector<RkAppStatus> found;
        for (const RkAppStatus& status : StatusRecorder::statuses()) {
            if (status.fullStatusMsg().contains(text))
                found.append(status);
        }
        return found;
    }
    QString appDataFile(const QString& name) const { return RkAppSettings::getAppDataPath() + QLatin1Char('/') + name; }

    localcamtest::TestCamModule m_module;
    int m_index = -1;
    std::unique_ptr<StatusRecorder> m_recorder;
    std::vector<Report> m_reports;
    std::vector<int> m_completions;
};
