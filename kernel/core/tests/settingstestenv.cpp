/*
 * Sets up the process-wide settings store once for the whole test program and offers helpers that
 * write, read and probe settings files. The registered environment creates the temporary folder,
 * points XDG_DATA_HOME into it, initializes the store and installs the default profile. The path
 * and profile helpers build on that folder, so they work only between SetUp and TearDown.
 */
#include "settingstestenv.h"

#include "rkappsettings.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

namespace settingstest {

namespace {

// Null outside SetUp and TearDown, and tempPath() dereferences it unchecked, so do not call the
// helpers from static initializers.
QTemporaryDir* theTempDir = nullptr;

class SettingsEnvironment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        theTempDir = new QTemporaryDir;
        ASSERT_TRUE(theTempDir->isValid());
        // Read by the first initialize, so it must be set before.
        qputenv("XDG_DATA_HOME", dataHome().toLocal8Bit());
        RkAppSettings::initialize(QStringLiteral("Veltrona"), QStringLiteral("KESTRIX"), 2, 1, 0, 724,
                                  QStringLiteral("LUMIDOR KESTRIX"), false);
        // The "ver.2.1" groups match the 2 and 1 passed to initialize; "ver.2.0/Old" lies outside
        // them, as an entry of another version.
        RkAppSettings::setDefaultProfile(makeProfile(QStringLiteral("default"), {
            {QStringLiteral("ver.2.1/DefaultOnly"), QStringLiteral("fromDefault")},
            {QStringLiteral("ver.2.1/Both"), QStringLiteral("defaultBoth")},
            {QStringLiteral("ver.2.1/EmptyInDefault"), QString(QLatin1String(""))},
            {QStringLiteral("ver.2.1/Tools/ToolKey"), QStringLiteral("toolDefault")},
            {QStringLiteral("ver.2.1/Tools/Shared"), QStringLiteral("defaultShared")},
            {QStringLiteral("ver.2.0/Old"), QStringLiteral("old")},
        }));
    }

    void TearDown() override
    {
        RkAppSettings::setProfile(nullptr);
        delete theTempDir;
        theTempDir = nullptr;
    }
};

// Registered during static initialization, before the tests run. GoogleTest takes ownership of the
// environment, so it must not be deleted here.
const auto* const theEnvironment = ::testing::AddGlobalTestEnvironment(new SettingsEnvironment);

} // namespace

QString tempPath()
{
    return theTempDir->path();
}

QString dataHome()
{
    return tempPath() + QStringLiteral("/data");
}

QSettings* makeProfile(const QString& name, const QMap<QString, QVariant>& content)
{
    const QString path = tempPath() + QLatin1Char('/') + name + QStringLiteral(".ini");
    // Without this, keys from an earlier profile of the same name would survive next to the new
    // content.
    QFile::remove(path);
    {
        // The inner scope destroys the writer, which saves its changes to disk before the returned
        // profile opens the file. The caller owns that profile.
        QSettings writer(path, QSettings::IniFormat);
        for (auto it = content.constBegin(); it != content.constEnd(); ++it)
            writer.setValue(it.key(), it.value());
    }
    return new QSettings(path, QSettings::IniFormat);
}

QString fileText(const QString& path)
{
    QFile file(path);
    // A file that cannot be opened gives a null string and no test failure.
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(file.readAll());
}

QStringList runProbe(const QString& scenario, const QString& xdgDataHome)
{
    QProcess probe;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Set for the child process only; this process keeps its own XDG_DATA_HOME.
    environment.insert(QStringLiteral("XDG_DATA_HOME"), xdgDataHome);
    probe.setProcessEnvironment(environment);
    probe.start(QStringLiteral(SETTINGS_PROBE), {scenario});
    // Waits up to 30 seconds. A failure is recorded without stopping the test, so callers must
    // cope with an empty list.
    if (!probe.waitForFinished(30000) || probe.exitCode() != 0) {
        ADD_FAILURE() << "probe failed: " << probe.readAllStandardError().toStdString();
        return {};
    }
    return QString::fromUtf8(probe.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

} // namespace settingstest
