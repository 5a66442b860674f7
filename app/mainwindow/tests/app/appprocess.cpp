#include "appprocess.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QThread>

#include <csignal>

namespace {

void copyFile(const QString& from, const QString& to)
{
    QDir().mkpath(QFileInfo(to).absolutePath());
    QFile::remove(to);
    if (!QFile::copy(from, to))
        qFatal("cannot copy %s", qPrintable(from));
    QFile(to).setPermissions(QFile(from).permissions());
}

} // namespace

AppProcess::AppProcess(const QString& dataHomeName)
    : m_dataHome(m_scratch.path() + QLatin1Char('/') + dataHomeName),
      m_runtime(m_scratch.path() + QStringLiteral("/runtime")),
      m_environment(QProcessEnvironment::systemEnvironment())
{
    copyFile(QStringLiteral(KESTRIX_APP_BIN), m_scratch.path() + QStringLiteral("/app/kestrixapp"));
    QDir().mkpath(m_dataHome);
    QDir().mkpath(m_runtime);
    QFile(m_runtime).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    m_environment.insert(QStringLiteral("XDG_DATA_HOME"), m_dataHome);
    m_environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_runtime);
    m_environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
}

void AppProcess::addDefaultProfile()
{
    copyFile(QStringLiteral(KESTRIX_DEFAULT_INI), m_scratch.path() + QStringLiteral("/app/Settings/default.ini"));
}

void AppProcess::addProbe(const QString& probe, const QString& as)
{
    copyFile(QStringLiteral(KESTRIX_PROBE_DIR "/") + probe + QStringLiteral(".so"),
             m_scratch.path() + QStringLiteral("/app/Plugins/") + as);
}

void AppProcess::addPluginFile(const QString& name, const QByteArray& content)
{
    QDir().mkpath(m_scratch.path() + QStringLiteral("/app/Plugins"));
    QFile file(m_scratch.path() + QStringLiteral("/app/Plugins/") + name);
    file.open(QIODevice::WriteOnly);
    file.write(content);
}

void AppProcess::addSimCam()
{
    copyFile(QStringLiteral(KESTRIX_SIMCAM), m_scratch.path() + QStringLiteral("/app/DevicePlugins/SimCamUnit.so"));
}

void AppProcess::addDevicePlugin(const QString& path)
{
    addModule(QStringLiteral("DevicePlugins"), path);
}

void AppProcess::addPlugin(const QString& path)
{
    addModule(QStringLiteral("Plugins"), path);
}

void AppProcess::addModule(const QString& folder, const QString& path)
{
    copyFile(path, m_scratch.path() + QStringLiteral("/app/") + folder + QLatin1Char('/') + QFileInfo(path).fileName());
}

void AppProcess::addLastSession(const QByteArray& content)
{
    const QString folder = dataFolder() + QStringLiteral("/profiles");
    QDir().mkpath(folder);
    QFile file(folder + QStringLiteral("/lastsession.ini"));
    if (!file.open(QIODevice::WriteOnly))
        qFatal("cannot write %s", qPrintable(file.fileName()));
    file.write(content);
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

void AppProcess::addSyntheticCameraSession(const QByteArray& settings)
{
    addDevicePlugin(QStringLiteral(KESTRIX_LOCALCAMUNIT));
    QFile seed(QStringLiteral(KESTRIX_SYNTHCAM_SEED));
    if (!seed.open(QIODevice::ReadOnly))
        qFatal("cannot read %s", qPrintable(seed.fileName()));
    addLastSession(seed.readAll() + settings);
    const QString cameras = m_scratch.path() + QStringLiteral("/cameras");
    QDir().mkpath(cameras);
    m_environment.insert(QStringLiteral("VEXCAM_CAMERAS_DIR"), cameras);
}

void AppProcess::setRuntimeDir(const QString& folder)
{
    m_runtime = folder;
    m_environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), folder);
}

void AppProcess::setEnvironment(const QString& name, const QString& value)
{
    if (value.isNull())
        m_environment.remove(name);
    else
        m_environment.insert(name, value);
}

void AppProcess::start(const QStringList& arguments)
{
    m_process.setProcessEnvironment(m_environment);
    m_process.setWorkingDirectory(m_scratch.path());
    m_process.start(m_scratch.path() + QStringLiteral("/app/kestrixapp"), arguments);
    m_process.waitForStarted();
}

bool AppProcess::waitForLog(const QString& text)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < 30000) {
        if (errlog().contains(text))
            return true;
        if (m_process.state() == QProcess::NotRunning)
            return errlog().contains(text);
        QThread::msleep(50);
    }
    return false;
}

void AppProcess::terminate()
{
    ::kill(pid_t(m_process.processId()), SIGTERM);
}

bool AppProcess::terminateOnceLogged(const QString& text)
{
    const bool logged = waitForLog(text);
    terminate();
    return logged;
}

int AppProcess::finish()
{
    const bool ended = m_process.waitForFinished(60000);
    m_stdout = QString::fromUtf8(m_process.readAllStandardOutput());
    m_stderr = QString::fromUtf8(m_process.readAllStandardError());
    if (!ended) {
        m_process.kill();
        m_process.waitForFinished();
        return -1;
    }
    return m_process.exitStatus() == QProcess::NormalExit ? m_process.exitCode() : -1;
}

int AppProcess::run(const QStringList& arguments)
{
    start(arguments);
    return finish();
}

QString AppProcess::dataFolder() const
{
    return m_dataHome + QStringLiteral("/Veltrona/LUMIDOR KESTRIX");
}

QString AppProcess::errlog() const
{
    QFile file(dataFolder() + QStringLiteral("/errlog.txt"));
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(file.readAll());
}

QStringList logMessages(const QString& log)
{
    static const QRegularExpression theStamp(QStringLiteral("^\\d\\d:\\d\\d:\\d\\d:\\d\\d\\d "));
    QStringList messages;
    for (QString line : log.split(QLatin1Char('\n'))) {
        line.remove(theStamp);
        messages << line;
    }
    return messages;
}

QByteArray oversizedProfile()
{
    const int kBeyondTheBound = 16 * 1024 * 1024;
    return "[ver.2.1]\nHuge=" + QByteArray(kBeyondTheBound, 'x') + '\n';
}
