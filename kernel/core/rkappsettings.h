#pragma once

#include "nucleon_export.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>

class QSettings;
class QTimer;
class RkRWLock;

// The one settings store of the application: program identity, common folders, and two INI
// profiles (the user profile, read and written, over a read-only default profile). Every key lives
// below the version group "ver.<major>.<minor>"; group paths given to the store never include it.
// Static only; the one instance exists to carry the signals.
class NUCLEON_EXPORT RkAppSettings : public QObject
{
    Q_OBJECT

public:
    static void initialize(const QString& vendor, const QString& programName, unsigned major, unsigned minor,
                           unsigned patch, unsigned build, const QString& alternateProgramName, bool debugMessages);
    // Null, with a log line, while vendor or program name is empty.
    static RkAppSettings* getInstance();

    // Installs the user profile; the store owns profiles that have no QObject parent. A profile Qt
    // cannot read is refused with an error status, and the one in use stays.
    static void setProfile(QSettings* profile);
    // Only the first profile is kept.
    static void setDefaultProfile(QSettings* profile);
    static const QSettings* getProfile();
    static const QSettings* getDefaultProfile();

    // A direct key of the user profile's current group, else the default profile under the same
    // full group path; an empty text reads as the caller's default.
    static QVariant value(const QString& key, const QVariant& defaultValue = QVariant());
    // Writes into the current group and announces the write.
    static void setValue(const QString& key, const QVariant& value);
    static void remove(const QString& key);

    static void beginGroup(const QString& group);
    // Enters the group below the version group, wherever the store stands.
    static void beginGroupAbsolute(const QString& group);
    // Leaving the last group re-enters the version group.
    static void endGroup();
    static void resetToMainGroup();
    static QString group();
    static QStringList childGroups();
    static QStringList childKeys();
    static QStringList allKeys();
    static void sync();
    // Asks every client to write its state into the profile, without announcements.
    static void forceClientsToStoreSettings();

    static const QString& getVendor() { return theVendor; }
    static const QString& getProgramName() { return theProgramName; }
    static const QString& getProgramNameNoSpace() { return theProgramNameNoSpace; }
    static const QString& getProgramVersion() { return theProgramVersion; }
    static const QString& getUserHomePath() { return theHomePath; }
    static const QString& getUserImagesPath() { return theImagesPath; }
    static const QString& getUserVideosPath() { return theVideoPath; }
    static const QString& getAppDataPath() { return theAppDataPath; }
    static const QString& getProfilePath() { return theProfilePath; }
    static const QString& getSystemLanguageName() { return theSystemLanguageName; }
    static bool isDebugMessages() { return theDebugMessages; }

    // The 32-character key of the stored e-mail password: the setting "EmailPasswordKey" of the
    // main group when it holds 32 Latin-1 characters, else the built-in key.
    static const QString getAesKey();

signals:
    void signalProfileAboutToChange();
    void signalProfileChanged();
    void signalValueSet(const QString& key, const QVariant& value);
    void signalValuesModified(const QStringList& keys, const QList<QVariant>& values);

private slots:
    void slotValueChangedTimeElapsed();

private:
    RkAppSettings() = default;

    static void createCommonPaths();
    static void findSystemLanguage();
    static void checkAndUpdateVersion(QSettings* profile);
    static QVariant valueFromDefaultProfile(const QString& key, const QVariant& defaultValue);
    static QString versionGroup();
    static bool isIdentityMissing();
    // Moves the default profile to the user profile's full group path (or the version group).
    static void enterDefaultProfileGroup();
    static void leaveAllGroups(QSettings* profile);

    static const char kNotInitialized[];

    static QString theVendor;
    static QString theProgramName;
    static QString theProgramNameNoSpace;
    static QString theAlternateProgramName;
    static QString theProgramVersion;
    static quint32 theVersionMajor;
    static quint32 theVersionMinor;
    static quint32 theVersionPatch;
    static quint32 theVersionBuild;
    static bool theDebugMessages;
    static QString theHomePath;
    static QString theImagesPath;
    static QString theVideoPath;
    static QString theAppDataPath;
    static QString theProfilePath;
    static QString theSystemLanguageName;
    static QSettings* theProfile;
    static QSettings* theDefaultProfile;
    static RkRWLock* theMutex;
    static bool theSignalValueSetEnabled;
    static QStringList theKeysSet;
    static QList<QVariant> theValuesSet;
    static QTimer theValueChangeTimer;
    static RkAppSettings* theSettings;
};
