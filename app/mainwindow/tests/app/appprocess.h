#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <functional>

// kestrixapp run as a user runs it, from a scratch copy whose folder holds the Settings,
// Plugins and DevicePlugins a test chooses, with its own XDG_DATA_HOME and XDG_RUNTIME_DIR.
class AppProcess
{
public:
    // dataHomeName: the data folder's name inside the scratch folder.
    explicit AppProcess(const QString& dataHomeName = QStringLiteral("data"));

    void addDefaultProfile();
    // Copies a probe of the build (file name without ".so") as Plugins/<as>.
    void addProbe(const QString& probe, const QString& as);
    void addPluginFile(const QString& name, const QByteArray& content);
    void addSimCam();
    // Copies a device plug-in of the build as DevicePlugins/<its file name>.
    void addDevicePlugin(const QString& path);
    // Copies a tool plug-in of the build as Plugins/<its file name>.
    void addPlugin(const QString& path);
    // Writes the last session's profile, which the start loads.
    void addLastSession(const QByteArray& content);
    // The synthetic camera as ./run.sh offers it: the camera plug-in, the run's seed as the last
    // session followed by `settings` (lines of its section), and an empty camera-module folder, so
    // that the SDK offers its synthetic camera only.
    void addSyntheticCameraSession(const QByteArray& settings);
    void setRuntimeDir(const QString& folder);
    void setEnvironment(const QString& name, const QString& value);

    // Starts the program; QT_QPA_PLATFORM stays offscreen unless the test changed it.
    void start(const QStringList& arguments);
    // Waits for the log to hold the text (polling, up to 30 s).
    bool waitForLog(const QString& text);
    void terminate();
    // Waits for the log to hold the text, then sends SIGTERM either way; false when it never came.
    bool terminateOnceLogged(const QString& text);
    // Waits for the end (up to 60 s); the exit code, or -1 on a crash or hang.
    int finish();
    int run(const QStringList& arguments);

    QString dataFolder() const;
    QString errlog() const;
    QString standardOutput() const { return m_stdout; }
    QString standardError() const { return m_stderr; }
    QString scratchPath() const { return m_scratch.path(); }
    QString runtimeDir() const { return m_runtime; }
    QProcess& process() { return m_process; }

private:
    void addModule(const QString& folder, const QString& path);

    QTemporaryDir m_scratch;
    QString m_dataHome;
    QString m_runtime;
    QProcessEnvironment m_environment;
    QProcess m_process;
    QString m_stdout;
    QString m_stderr;
};

// The lines of the log without their "hh:mm:ss:zzz " stamps.
QStringList logMessages(const QString& log);

// A profile the settings store refuses whole: larger than any profile it reads.
QByteArray oversizedProfile();
