#include "mvappprofile.h"

#include "mvappmenubar.h"
#include "mvprofilefiles.h"
#include "profiledamagedcopy.h"
#include "rkappsettings.h"
#include "rkappstatus.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QMap>
#include <QSettings>
#include <QTranslator>

namespace {

// A profile the store refused stays on disk under another name, the session starts from the
// defaults, and the user learns where the old file is.
void setAsideRefusedProfile(const QString& source, const QString& live)
{
    QFile file(source);
    const QByteArray content = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    // A copy under a name of its own: the copy of an earlier damaged profile is not replaced.
    const QString aside = file.isOpen() && file.error() == QFileDevice::NoError
                        ? keepDamagedProfileCopy(source, content)
                        : QString();
    const bool kept = !aside.isEmpty();
    // The live file itself is replaced by the empty profile below.
    if (kept && source != live)
        MvProfileFiles::removeFile(source);
    QString text;
    if (!kept && source == live) {
        // Emptying the live file would lose the only copy.
        text = QObject::tr("The settings profile %1 cannot be read or moved aside; the settings of this session "
                           "are not stored.")
                   .arg(QDir::toNativeSeparators(source));
    } else {
        // A copy of the last session in the live file's place is no one's only copy.
        if (source != live)
            MvProfileFiles::removeFile(live);
        MvAppMenuBar::restoreProfileFromFile(QString());
        text = kept ? QObject::tr("The settings profile %1 cannot be read. It was moved to %2; the program starts "
                                  "with the default settings.")
                          .arg(QDir::toNativeSeparators(source), QDir::toNativeSeparators(aside))
                    : QObject::tr("The settings profile %1 cannot be read; the program starts with the default "
                                  "settings.")
                          .arg(QDir::toNativeSeparators(source));
    }
    // An error, so that the default log limit lets it reach the user.
    RkAppStatus status(RkAppStatus::Error, 0, text, QStringLiteral("loadSettingsProfile"));
    status.setPreferredDestination(RkAppStatus::DestLogFile | RkAppStatus::DestMessageBox);
    status.logStatus();
}

} // namespace

void loadSettingsProfile()
{
    const QString profiles = QDir::fromNativeSeparators(RkAppSettings::getAppDataPath()) + QStringLiteral("/profiles");
    QDir().mkpath(profiles);

    const QString defaultFile = QCoreApplication::applicationDirPath() + QStringLiteral("/Settings/default.ini");
    const bool haveDefault = QFile::exists(defaultFile);
    if (haveDefault)
        RkAppSettings::setDefaultProfile(new QSettings(defaultFile, QSettings::IniFormat));

    const QString current = profiles + QStringLiteral("/current.ini");
    const QString last = profiles + QStringLiteral("/lastsession.ini");
    const QString source = QFile::exists(current) ? current : QFile::exists(last) ? last : QString();
    if (!source.isEmpty()) {
        MvAppMenuBar::restoreProfileFromFile(source);
        if (!RkAppSettings::getProfile())
            setAsideRefusedProfile(source, current);
    } else if (haveDefault) {
        MvAppMenuBar::restoreProfileFromFile(QString());
    } else {
        RkAppStatus().setAndLogStatus(RkAppStatus::Error, 0,
                                      QStringLiteral("Cannot find default profile file: %1").arg(defaultFile),
                                      QStringLiteral("loadSettingsProfile"));
    }
}

QString applicationLanguage()
{
    const QString language = RkAppSettings::value(QStringLiteral("GEN_Language"), QStringLiteral("auto")).toString();
    return language == QLatin1String("auto") ? RkAppSettings::getSystemLanguageName() : language;
}

void installTranslators()
{
    using Files = QPair<QString, QString>;
    static const QMap<QString, Files> theTable = {
        {QStringLiteral("English"), {QStringLiteral("qt_en.qm"), QStringLiteral("qtbase_en.qm")}},
        {QStringLiteral("French"), {QStringLiteral("qt_fr.qm"), QStringLiteral("qtbase_fr.qm")}},
        {QStringLiteral("German"), {QStringLiteral("qt_de.qm"), QStringLiteral("qtbase_de.qm")}},
        {QStringLiteral("Italian"), {QStringLiteral("qt_it.qm"), QStringLiteral("qtbase_it.qm")}},
        {QStringLiteral("Russian"), {QStringLiteral("qt_ru.qm"), QStringLiteral("qtbase_ru.qm")}},
    };
    const Files files = theTable.value(applicationLanguage(), theTable.first());
    const QString prefix = QStringLiteral(":/morvaleresources/");
    for (const QString& name : {files.first, files.second}) {
        auto* translator = new QTranslator(QCoreApplication::instance());
        translator->load(prefix + name);
        QCoreApplication::installTranslator(translator);
    }
}
