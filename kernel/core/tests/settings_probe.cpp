// Runs one settings-store scenario in a fresh process (initialize works once per process) and
// prints what it observed, one tab-separated record per line, for the settings tests to check.
#include "rkappsettings.h"
#include "rkappstatus.h"

#include <QCoreApplication>
#include <QSettings>
#include <QTemporaryDir>

#include <cstdio>

namespace {

// Flushed after each record, so what was observed so far reaches the reading test even if a later
// call ends the process.
void print(const QString& kind, const QStringList& fields)
{
    const QString line = kind + QLatin1Char('\t') + fields.join(QLatin1Char('\t'));
    std::printf("%s\n", qPrintable(line));
    std::fflush(stdout);
}

// Installed as the log callback in main, so statuses raised inside a settings call are printed
// between the records of the scenario itself. The field order is category, code, destination,
// source, message.
void printStatus(RkAppStatus status)
{
    print(QStringLiteral("status"), {QString::number(status.getCategory()), QString::number(status.getCode()),
                                     QString::number(status.getPreferredDestination()), status.getSource(),
                                     status.getMessage()});
}

// Replaces Qt's own message output, which puts debug text into the same ordered stream as the
// statuses. The message type is dropped: warnings are printed as "debug" too.
void printDebug(QtMsgType, const QMessageLogContext&, const QString& text)
{
    print(QStringLiteral("debug"), {text});
}

// Shared by both scenarios and called after initialize, so their identity records have the same
// kinds and order and can be compared.
void printIdentity()
{
    print(QStringLiteral("version"), {RkAppSettings::getProgramVersion()});
    print(QStringLiteral("nospace"), {RkAppSettings::getProgramNameNoSpace()});
    print(QStringLiteral("appdata"), {RkAppSettings::getAppDataPath()});
    print(QStringLiteral("profilepath"), {RkAppSettings::getProfilePath()});
    print(QStringLiteral("home"), {RkAppSettings::getUserHomePath()});
    print(QStringLiteral("debugflag"), {RkAppSettings::isDebugMessages() ? QStringLiteral("1") : QStringLiteral("0")});
}

// Every call before initialize, then an initialize without alternate name.
int runUninitialized()
{
    print(QStringLiteral("version"), {RkAppSettings::getProgramVersion()});
    QTemporaryDir dir;
    auto* profile = new QSettings(dir.filePath(QStringLiteral("p.ini")), QSettings::IniFormat);
    // A step record precedes the call it names, so a test can assign the status and debug records
    // that follow to that call.
    print(QStringLiteral("step"), {QStringLiteral("setProfile")});
    RkAppSettings::setProfile(profile);
    print(QStringLiteral("step"), {QStringLiteral("getProfile")});
    print(QStringLiteral("profile"), {RkAppSettings::getProfile() ? QStringLiteral("set") : QStringLiteral("null")});
    print(QStringLiteral("step"), {QStringLiteral("getInstance")});
    print(QStringLiteral("instance"), {RkAppSettings::getInstance() ? QStringLiteral("set") : QStringLiteral("null")});
    // The profile has no parent, so the probe deletes it here, while its temporary folder still
    // exists.
    delete profile;

    print(QStringLiteral("step"), {QStringLiteral("initialize")});
    // The program name holds a space, which gives the "nospace" record something to show. The last
    // argument is true here and false in runInitialize, so the two runs differ in that as well.
    RkAppSettings::initialize(QStringLiteral("Veltrona"), QStringLiteral("My Prog"), 1, 0, 2, 3, QString(), true);
    printIdentity();
    print(QStringLiteral("instance"), {RkAppSettings::getInstance() ? QStringLiteral("set") : QStringLiteral("null")});
    return 0;
}

// Uses the same arguments as SettingsEnvironment::SetUp, so the output describes a store set up
// like the one the tests share.
int runInitialize()
{
    RkAppSettings::initialize(QStringLiteral("Veltrona"), QStringLiteral("KESTRIX"), 2, 1, 0, 724,
                              QStringLiteral("LUMIDOR KESTRIX"), false);
    printIdentity();
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // The hooks go in before the scenario is chosen, so that reports from its very first settings
    // call are captured.
    RkAppStatus::theLogLimit.store(0);
    RkAppStatus::theLogCB.store(&printStatus);
    qInstallMessageHandler(&printDebug);

    // Without an argument the scenario is empty, matches neither name and ends at the usage text
    // with exit code 2, which runProbe reports as a failure.
    const QString scenario = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    if (scenario == QLatin1String("uninitialized"))
        return runUninitialized();
    if (scenario == QLatin1String("initialize"))
        return runInitialize();
    std::fprintf(stderr, "usage: settings_probe uninitialized|initialize\n");
    return 2;
}
