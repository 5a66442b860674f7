/*
 * Picks the settings profile the application starts with, and the translations for its language.
 * The profile step makes the profiles folder, registers the defaults found beside the executable
 * and then restores the first source that exists. The translation step reads the language through
 * the settings, so its result depends on what has been loaded there before.
 */
#include "mvappprofile.h"

#include "mvappmenubar.h"
#include "rkappsettings.h"
#include "rkappstatus.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QMap>
#include <QSettings>
#include <QTranslator>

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
    // A saved current.ini wins over lastsession.ini. The empty path is passed only when neither
    // exists but the default profile was registered above; with none of the three, an error naming
    // the default file is logged and nothing is restored.
    if (QFile::exists(current))
        MvAppMenuBar::restoreProfileFromFile(current);
    else if (QFile::exists(last))
        MvAppMenuBar::restoreProfileFromFile(last);
    else if (haveDefault)
        MvAppMenuBar::restoreProfileFromFile(QString());
    else
        RkAppStatus().setAndLogStatus(RkAppStatus::Error, 0,
                                      QStringLiteral("Cannot find default profile file: %1").arg(defaultFile),
                                      QStringLiteral("loadSettingsProfile"));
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
    // A language missing from the table gets first(), which in a QMap is the smallest key, here
    // English.
    const Files files = theTable.value(applicationLanguage(), theTable.first());
    const QString prefix = QStringLiteral(":/morvaleresources/");
    for (const QString& name : {files.first, files.second}) {
        // Installing a translator does not hand it over to Qt, so the application object becomes
        // its parent. Qt asks the translator installed last first, so the qtbase file is searched
        // before the qt one.
        auto* translator = new QTranslator(QCoreApplication::instance());
        translator->load(prefix + name);
        QCoreApplication::installTranslator(translator);
    }
}
