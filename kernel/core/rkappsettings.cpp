// Identity, common folders, the announcement timer and the mail-password key of the settings store.
#include "rkappsettings.h"

#include "rkappstatus.h"
#include "rkrwlock.h"
#include "shellfolders.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QSettings>
#include <QStandardPaths>
#include <QTimer>

QString RkAppSettings::theVendor;
QString RkAppSettings::theProgramName;
QString RkAppSettings::theProgramNameNoSpace;
QString RkAppSettings::theAlternateProgramName;
QString RkAppSettings::theProgramVersion = QStringLiteral("0.0.0.0.0");
quint32 RkAppSettings::theVersionMajor = 0;
quint32 RkAppSettings::theVersionMinor = 0;
quint32 RkAppSettings::theVersionPatch = 0;
quint32 RkAppSettings::theVersionBuild = 0;
bool RkAppSettings::theDebugMessages = false;
QString RkAppSettings::theHomePath;
QString RkAppSettings::theImagesPath;
QString RkAppSettings::theVideoPath;
QString RkAppSettings::theAppDataPath;
QString RkAppSettings::theProfilePath;
QString RkAppSettings::theSystemLanguageName;
QSettings* RkAppSettings::theProfile = nullptr;
QSettings* RkAppSettings::theDefaultProfile = nullptr;
RkRWLock* RkAppSettings::theMutex = nullptr;
bool RkAppSettings::theSignalValueSetEnabled = true;
QStringList RkAppSettings::theKeysSet;
QList<QVariant> RkAppSettings::theValuesSet;
// Exists from library load, so it lives in the thread that loads the library: the GUI thread.
QTimer RkAppSettings::theValueChangeTimer;
RkAppSettings* RkAppSettings::theSettings = nullptr;
const char RkAppSettings::kNotInitialized[] = "RkAppSettings not initialized properly. The vendor or name empty.";

namespace {

bool theInitialized = false;

const QString kPathsSource = QStringLiteral("RkAppSettings::createCommonPaths");

void logPathError(const QString& message)
{
    RkAppStatus status(RkAppStatus::Error, 0, message, kPathsSource);
    status.setPreferredDestination(RkAppStatus::DestMessageBox);
    status.logStatus();
}

// True when the folder exists or could be made.
bool ensureFolder(const QString& path)
{
    return QFileInfo(path).isDir() || QDir().mkpath(path);
}

} // namespace

bool RkAppSettings::isIdentityMissing()
{
    return theVendor.isEmpty() || theProgramName.isEmpty();
}

void RkAppSettings::initialize(const QString& vendor, const QString& programName, unsigned major, unsigned minor,
                               unsigned patch, unsigned build, const QString& alternateProgramName, bool debugMessages)
{
    if (theInitialized)
        return;
    theVersionMajor = major;
    theVersionMinor = minor;
    theVersionPatch = patch;
    theVersionBuild = build;
    theDebugMessages = debugMessages;

    QCoreApplication::setApplicationName(programName);
    QCoreApplication::setOrganizationName(vendor);
    QCoreApplication::setApplicationVersion(QStringLiteral("%1.%2.%3.%4").arg(major).arg(minor).arg(patch).arg(build));

    theVendor = QCoreApplication::organizationName();
    theProgramName = QCoreApplication::applicationName();
    theProgramNameNoSpace = theProgramName;
    theProgramNameNoSpace.replace(QLatin1Char(' '), QLatin1Char('_'));
    if (!alternateProgramName.isEmpty())
        theAlternateProgramName = alternateProgramName;
    theProgramVersion = QCoreApplication::applicationVersion();

    theInitialized = true;
    createCommonPaths();
    findSystemLanguage();
    theMutex = new RkRWLock;
}

void RkAppSettings::createCommonPaths()
{
    theHomePath = QDir::homePath();
    theAppDataPath = theHomePath;

    const QStringList pictures = QStandardPaths::standardLocations(QStandardPaths::PicturesLocation);
    if (pictures.isEmpty())
        logPathError(tr("Could not find the standard path for image saving!"));
    else
        theImagesPath = pictures.first();

    const QStringList movies = QStandardPaths::standardLocations(QStandardPaths::MoviesLocation);
    if (movies.isEmpty())
        logPathError(tr("Could not find the standard location for video saving!"));
    else
        theVideoPath = movies.first();

    const QString common = commonAppDataFolder();
    if (common.isEmpty()) {
        theProfilePath.clear();
    } else {
        QString path = common + QLatin1Char('/') + theVendor;
        bool made = ensureFolder(path);
        if (made) {
            path += QLatin1Char('/') + (theAlternateProgramName.isEmpty() ? theProgramName : theAlternateProgramName);
            made = ensureFolder(path);
        }
        if (!made) {
            logPathError(tr("Permission to save settings missing"));
            return;
        }
        theAppDataPath = path;
        theProfilePath = path + QStringLiteral("/profiles/User");

        QFile probe(theAppDataPath + QStringLiteral("/test.file"));
        if (probe.open(QIODevice::ReadWrite)) {
            probe.close();
            probe.remove();
        } else {
            logPathError(tr("No write access to store settings!"));
        }
    }

    const QString lastSession = theAppDataPath + QStringLiteral("/profiles/lastsession.ini");
    if (QFileInfo::exists(lastSession)) {
        const QFileDevice::Permissions needed =
            QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser | QFileDevice::WriteUser;
        const bool permitted = (QFileInfo(lastSession).permissions() & needed) == needed;
        QFile file(lastSession);
        const bool opened = file.open(QIODevice::ReadWrite);
        if (!opened || !permitted)
            logPathError(tr("No change access to store settings!"));
    }
}

void RkAppSettings::findSystemLanguage()
{
    theSystemLanguageName = QLocale::languageToString(QLocale::system().language());
}

RkAppSettings* RkAppSettings::getInstance()
{
    if (isIdentityMissing()) {
        const QString text = QStringLiteral("RkAppSettings::getInstance ") + QLatin1String(kNotInitialized);
        qDebug().noquote() << text;
        RkAppStatus::logMessage(text);
        return theSettings;
    }
    if (!theSettings) {
        theSettings = new RkAppSettings;
        theValueChangeTimer.setSingleShot(true);
        connect(&theValueChangeTimer, &QTimer::timeout, theSettings, &RkAppSettings::slotValueChangedTimeElapsed);
    }
    return theSettings;
}

void RkAppSettings::slotValueChangedTimeElapsed()
{
    emit signalValuesModified(theKeysSet, theValuesSet);
    theKeysSet.clear();
    theValuesSet.clear();
}

const QString RkAppSettings::getAesKey()
{
    // Composed at each call so the whole key stands nowhere in the binary.
    const QString builtIn = QStringLiteral("vX%1T8%2q%3e")
                                .arg(QStringLiteral("R4x"), 9, QLatin1Char('k'))
                                .arg(QStringLiteral("mP"), -7, QLatin1Char('3'))
                                .arg(QStringLiteral("Zb2"), 10, QLatin1Char('j'));
    const QString key = QStringLiteral("EmailPasswordKey");

    QVariant stored;
    {
        RkExclusiveLocker locker(theMutex);
        bool found = false;
        // A second handle on the same file sees the profile's unsaved writes and leaves the
        // store's own group position alone.
        if (theProfile && !theProfile->fileName().isEmpty()) {
            QSettings mainGroup(theProfile->fileName(), theProfile->format());
            mainGroup.beginGroup(versionGroup());
            if (mainGroup.childKeys().contains(key)) {
                stored = mainGroup.value(key);
                found = true;
            }
        }
        if (!found && theDefaultProfile) {
            leaveAllGroups(theDefaultProfile);
            theDefaultProfile->beginGroup(versionGroup());
            stored = theDefaultProfile->value(key);
            leaveAllGroups(theDefaultProfile);
        }
    }

    const QString text = stored.toString();
    if (text.isEmpty())
        return builtIn;
    bool latin1 = text.size() == 32;
    for (const QChar c : text)
        latin1 = latin1 && c.unicode() <= 0xFF;
    if (!latin1) {
        RkAppStatus(RkAppStatus::Warning, 0,
                    QStringLiteral("The setting EmailPasswordKey is not a text of 32 Latin-1 characters; "
                                   "the built-in key is used."),
                    QStringLiteral("RkAppSettings::getAesKey"))
            .logStatus();
        return builtIn;
    }
    return text;
}
