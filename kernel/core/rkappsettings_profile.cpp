// Profiles, version groups, reads and writes of the settings store.
#include "rkappsettings.h"

#include "profiledamage.h"
#include "profiledamagedcopy.h"
#include "profilefilestamp.h"
#include "rkappstatus.h"
#include "rkrwlock.h"
#include "rkstoredvariantscreen.h"

#include "qtsavefile.h"

#include <QDateTime>
#include <QFile>
#include <QMap>
#include <QSettings>
#include <QStringList>
#include <QTextCodec>
#include <QTimer>

#include <new>

namespace {

bool isEmptyText(const QVariant& value)
{
    return value.type() == QVariant::String && value.toString().isEmpty();
}

// A direct key of the profile's current group, as childKeys lists them, without building the list:
// a key holding a group path is never a direct key.
bool isDirectKey(const QSettings* profile, const QString& key)
{
    return !key.isEmpty() && !key.contains(QLatin1Char('/')) && profile->contains(key);
}

struct VersionPair
{
    quint32 major = 0;
    quint32 minor = 0;

    bool isNewerThan(const VersionPair& other) const
    {
        return major > other.major || (major == other.major && minor > other.minor);
    }
};

// "ver.<major>.<minor>" with two decimal numbers; anything else is no version group.
bool parseVersionGroup(const QString& name, VersionPair& version)
{
    const QStringList parts = name.split(QLatin1Char('.'));
    if (parts.size() != 3 || parts[0] != QLatin1String("ver"))
        return false;
    bool majorOk = false;
    bool minorOk = false;
    version.major = parts[1].toUInt(&majorOk, 10);
    version.minor = parts[2].toUInt(&minorOk, 10);
    return majorOk && minorOk;
}

// What a profile may hold: settings take kilobytes, and Qt keeps several copies of the file's
// text and values while it reads and writes one (a 200 MB value cost 1.5 GiB and seconds).
constexpr qint64 kMaxProfileBytes = 16 * 1024 * 1024;

const QByteArray kUtf8ByteOrderMark = "\xef\xbb\xbf";

// The damage found, each with its line, for the log and the user.
QString damageOf(const ProfileScreen& screen)
{
    QStringList reasons;
    for (const SetAsideLines& lines : screen.setAside)
        reasons.append(lines.reason);
    return reasons.join(QStringLiteral("; "));
}

int setAsideCount(const ProfileScreen& screen)
{
    int count = 0;
    for (const SetAsideLines& lines : screen.setAside)
        count += lines.last - lines.first + 1;
    return count;
}

// Puts the screened text in the file's place, with a copy of the file as it was when lines were
// set aside, and has Qt read it anew. Empty when done, else the refusal for the user.
QString takeScreenedText(QSettings* profile, const QByteArray& text, const ProfileScreen& screen)
{
    const QString path = profile->fileName();
    // Lines are set aside only where the user keeps them in the copy.
    const QString refusal = QStringLiteral("The settings profile %1 is damaged (%2); the settings in use stay.")
                                .arg(path, damageOf(screen));
    QString copy;
    if (!screen.setAside.isEmpty()) {
        copy = keepDamagedProfileCopy(path, text);
        if (copy.isEmpty())
            return refusal;
    }
    const QDateTime stamp = profileFileStamp(path);
    if (!saveWholeFile(path, screen.readable)) {
        // Hand-typed text that stays unescaped is read as before; nothing is lost.
        if (copy.isEmpty())
            return QString();
        QFile::remove(copy);
        return refusal;
    }
    distinguishProfileFileStamp(path, stamp);
    profile->sync();
    // Qt took the byte-order mark for UTF-8 and would write the file so from now on; the text is
    // escaped now and goes back as Qt writes it without one.
    if (text.startsWith(kUtf8ByteOrderMark))
        profile->setIniCodec(static_cast<QTextCodec*>(nullptr));
    if (!copy.isEmpty()) {
        const QString message = QStringLiteral("The settings profile %1 is damaged (%2); %3 %4 set aside and the other "
                                            "settings are in use. The file as it was is kept as %5.")
                                 .arg(path, damageOf(screen), setAsideLineNames(screen.setAside),
                                      setAsideCount(screen) == 1 ? QStringLiteral("was") : QStringLiteral("were"), copy);
        // An error, so that the default log limit lets it reach the user.
        RkAppStatus status(RkAppStatus::Error, 0, message, QStringLiteral("RkAppSettings::setProfile"));
        status.setPreferredDestination(RkAppStatus::DestLogFile | RkAppStatus::DestMessageBox);
        status.logStatus();
    }
    return QString();
}

// Empty when the profile can be read, its unreadable lines set aside, else the reason for the user.
// Qt parses every section on the first look and decodes stored values on the way; a damaged value
// (a list claiming billions of entries) makes it throw, which must not end the program, or (a
// polygon claiming millions of points) loop for minutes, so such values are looked at first.
QString refusalOf(QSettings* profile)
{
    const QString unreadable = QStringLiteral("The settings profile %1 cannot be read; the settings in use stay.")
                                   .arg(profile->fileName());
    if (profile->format() == QSettings::IniFormat || profile->format() == QSettings::NativeFormat) {
        // The bytes as Qt reads them: a carriage return ends a line there, so text mode, which
        // drops it, would join lines Qt keeps apart and hide values from the screen.
        QFile file(profile->fileName());
        if (file.open(QIODevice::ReadOnly)) {
            if (file.size() > kMaxProfileBytes)
                return QStringLiteral("The settings profile %1 holds more than %2 MB and is not read; the settings "
                                      "in use stay.")
                    .arg(profile->fileName())
                    .arg(kMaxProfileBytes / (1024 * 1024));
            const QByteArray text = file.readAll();
            file.close();
            // Qt takes a damaged file without a word, and the session would write its defaults
            // over what the user had.
            const ProfileScreen screen = screenProfile(text);
            if (!storedVariantsAreBounded(screen.readable))
                return unreadable;
            if (screen.rewritten) {
                const QString refusal = takeScreenedText(profile, text, screen);
                if (!refusal.isEmpty())
                    return refusal;
            }
        }
    }
    try {
        profile->allKeys();
    } catch (const std::bad_alloc&) {
        return unreadable;
    }
    return QString();
}

} // namespace

QString RkAppSettings::versionGroup()
{
    return QStringLiteral("ver.%1.%2").arg(theVersionMajor).arg(theVersionMinor);
}

void RkAppSettings::leaveAllGroups(QSettings* profile)
{
    while (!profile->group().isEmpty())
        profile->endGroup();
}

void RkAppSettings::enterDefaultProfileGroup()
{
    leaveAllGroups(theDefaultProfile);
    const QString path = theProfile ? theProfile->group() : versionGroup();
    if (!path.isEmpty())
        theDefaultProfile->beginGroup(path);
}

void RkAppSettings::setProfile(QSettings* profile)
{
    if (isIdentityMissing()) {
        RkAppStatus(RkAppStatus::Error, 0, QLatin1String(kNotInitialized), QStringLiteral("RkAppSettings::setProfile"))
            .logStatus();
        return;
    }
    if (profile == theProfile)
        return;
    // A profile that cannot be read is refused; the one in use stays, and the file is left as it is.
    const QString refusal = profile ? refusalOf(profile) : QString();
    if (!refusal.isEmpty()) {
        RkAppStatus(RkAppStatus::Error, 0, refusal, QStringLiteral("RkAppSettings::setProfile")).logStatus();
        if (!profile->parent())
            delete profile;
        return;
    }

    if (theProfile) {
        // Clients store their state into the old profile; those writes are not announcements.
        theSignalValueSetEnabled = false;
        emit getInstance()->signalProfileAboutToChange();
        resetToMainGroup();
        theProfile->sync();
        if (!theProfile->parent())
            delete theProfile;
        theProfile = nullptr;
    }

    if (profile) {
        leaveAllGroups(profile);
        checkAndUpdateVersion(profile);
        theProfile = profile;
        resetToMainGroup();
        theProfile->sync();
        emit getInstance()->signalProfileChanged();
    }
    theSignalValueSetEnabled = true;
}

void RkAppSettings::setDefaultProfile(QSettings* profile)
{
    if (theDefaultProfile || !profile)
        return;
    leaveAllGroups(profile);
    theDefaultProfile = profile;
}

const QSettings* RkAppSettings::getProfile()
{
    if (isIdentityMissing()) {
        RkAppStatus(RkAppStatus::Warning, 0, QLatin1String(kNotInitialized),
                    QStringLiteral("RkAppSettings::getProfile"))
            .logStatus();
    }
    RkExclusiveLocker locker(theMutex);
    return theProfile;
}

const QSettings* RkAppSettings::getDefaultProfile()
{
    return theDefaultProfile;
}

void RkAppSettings::checkAndUpdateVersion(QSettings* profile)
{
    const VersionPair running{theVersionMajor, theVersionMinor};
    VersionPair best;
    const QStringList groups = profile->childGroups();
    for (const QString& name : groups) {
        VersionPair found;
        if (!parseVersionGroup(name, found))
            continue;
        if (found.major == running.major && found.minor == running.minor)
            return;
        if (found.isNewerThan(best))
            best = found;
    }
    // A profile of a newer program is left as it is.
    if (best.isNewerThan(running))
        return;

    QMap<QString, QVariant> values;
    profile->beginGroup(QStringLiteral("ver.%1.%2").arg(best.major).arg(best.minor));
    const QStringList keys = profile->allKeys();
    for (const QString& key : keys)
        values.insert(key, profile->value(key));
    profile->endGroup();

    profile->beginGroup(versionGroup());
    for (auto it = values.constBegin(); it != values.constEnd(); ++it)
        profile->setValue(it.key(), it.value());
    profile->endGroup();

    RkAppStatus(RkAppStatus::Warning, 0,
                QStringLiteral("Settings updated from version %1.%2 to %3.%4")
                    .arg(best.major).arg(best.minor).arg(running.major).arg(running.minor),
                QStringLiteral("RkAppSettings::checkAndUpdateVersion"))
        .logStatus();
}

QVariant RkAppSettings::value(const QString& key, const QVariant& defaultValue)
{
    RkExclusiveLocker locker(theMutex);
    if (theProfile && isDirectKey(theProfile, key)) {
        const QVariant stored = theProfile->value(key);
        return isEmptyText(stored) ? defaultValue : stored;
    }
    return valueFromDefaultProfile(key, defaultValue);
}

// Called with the lock held.
QVariant RkAppSettings::valueFromDefaultProfile(const QString& key, const QVariant& defaultValue)
{
    if (!theDefaultProfile)
        return defaultValue;
    enterDefaultProfileGroup();
    QVariant stored = theDefaultProfile->value(key, defaultValue);
    leaveAllGroups(theDefaultProfile);
    return isEmptyText(stored) ? defaultValue : stored;
}

void RkAppSettings::setValue(const QString& key, const QVariant& value)
{
    {
        RkExclusiveLocker locker(theMutex);
        if (!theProfile)
            return;
        theProfile->setValue(key, value);
    }
    if (!theSignalValueSetEnabled)
        return;
    emit getInstance()->signalValueSet(key, value);
    theKeysSet.append(key);
    theValuesSet.append(value);
    theValueChangeTimer.start(500);
}

void RkAppSettings::remove(const QString& key)
{
    RkExclusiveLocker locker(theMutex);
    if (theProfile)
        theProfile->remove(key);
}

void RkAppSettings::beginGroup(const QString& group)
{
    RkExclusiveLocker locker(theMutex);
    if (theProfile)
        theProfile->beginGroup(group);
}

void RkAppSettings::beginGroupAbsolute(const QString& group)
{
    {
        RkExclusiveLocker locker(theMutex);
        if (!theProfile)
            return;
    }
    resetToMainGroup();
    RkExclusiveLocker locker(theMutex);
    if (theProfile)
        theProfile->beginGroup(group);
}

void RkAppSettings::endGroup()
{
    bool leftAll = false;
    {
        RkExclusiveLocker locker(theMutex);
        if (!theProfile)
            return;
        theProfile->endGroup();
        leftAll = theProfile->group().isEmpty();
    }
    if (leftAll)
        resetToMainGroup();
}

void RkAppSettings::resetToMainGroup()
{
    RkExclusiveLocker locker(theMutex);
    if (!theProfile)
        return;
    leaveAllGroups(theProfile);
    theProfile->beginGroup(versionGroup());
}

QString RkAppSettings::group()
{
    RkExclusiveLocker locker(theMutex);
    if (!theProfile)
        return QString();
    const QString full = theProfile->group();
    const QString version = versionGroup();
    if (full == version)
        return QString();
    if (full.section(QLatin1Char('/'), 0, 0) == version)
        return full.mid(version.size() + 1);
    return full;
}

QStringList RkAppSettings::childGroups()
{
    RkExclusiveLocker locker(theMutex);
    QStringList names = theProfile ? theProfile->childGroups() : QStringList();
    if (theDefaultProfile) {
        enterDefaultProfileGroup();
        names += theDefaultProfile->childGroups();
        leaveAllGroups(theDefaultProfile);
    }
    names.removeDuplicates();
    return names;
}

QStringList RkAppSettings::childKeys()
{
    RkExclusiveLocker locker(theMutex);
    QStringList names = theProfile ? theProfile->childKeys() : QStringList();
    if (theDefaultProfile) {
        enterDefaultProfileGroup();
        names += theDefaultProfile->childKeys();
        leaveAllGroups(theDefaultProfile);
    }
    names.removeDuplicates();
    return names;
}

QStringList RkAppSettings::allKeys()
{
    RkExclusiveLocker locker(theMutex);
    QStringList names = theProfile ? theProfile->allKeys() : QStringList();
    // The default profile answers from its top level, where the store always leaves it.
    if (theDefaultProfile)
        names += theDefaultProfile->allKeys();
    names.removeDuplicates();
    return names;
}

void RkAppSettings::sync()
{
    if (theProfile)
        theProfile->sync();
}

void RkAppSettings::forceClientsToStoreSettings()
{
    if (!theProfile)
        return;
    theSignalValueSetEnabled = false;
    emit getInstance()->signalProfileAboutToChange();
    theProfile->sync();
    theSignalValueSetEnabled = true;
}
