#include "mvappmenubar.h"

#include "mvdialogs.h"
#include "mvprofilefiles.h"
#include "rkappsettings.h"
#include "rkappstatus.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QSettings>

using MvProfileFiles::installQuietly;
using MvProfileFiles::logError;

namespace {

QString livePath()
{
    return RkAppSettings::getAppDataPath() + QStringLiteral("/profiles/current.ini");
}

QString lastSessionPath()
{
    return RkAppSettings::getAppDataPath() + QStringLiteral("/profiles/lastsession.ini");
}

// The live profile never stays protected.
void clearLiveProtection()
{
    RkAppSettings::setValue(QStringLiteral("protected"), QByteArray());
}

class WaitCursor
{
public:
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
};

} // namespace

bool MvAppMenuBar::parseVersionGroup(const QString& text, int& major, int& minor)
{
    const QStringList parts = text.split(QLatin1Char('.'));
    if (parts.size() <= 2)
        return false;
    bool majorOk = false;
    bool minorOk = false;
    major = parts.at(1).toInt(&majorOk, 10);
    minor = parts.at(2).toInt(&minorOk, 10);
    return majorOk && minorOk;
}

bool MvAppMenuBar::isProfileProtected(const QString& file, QString& group)
{
    group.clear();
    int runningMajor = 0;
    int runningMinor = 0;
    if (!parseVersionGroup(QStringLiteral("ver.") + RkAppSettings::getProgramVersion(), runningMajor, runningMinor))
        return false;
    const QString running = QStringLiteral("ver.%1.%2").arg(runningMajor).arg(runningMinor);

    QSettings settings(file, QSettings::IniFormat);
    int bestMajor = 0;
    int bestMinor = 0;
    for (const QString& candidate : settings.childGroups()) {
        if (candidate == running) {
            group = candidate;
            break;
        }
        int major = 0;
        int minor = 0;
        if (!parseVersionGroup(candidate, major, minor))
            continue;
        if (major > bestMajor || (major == bestMajor && minor > bestMinor)) {
            bestMajor = major;
            bestMinor = minor;
            group = candidate;
        }
    }
    if (group.isEmpty())
        return false;
    return !settings.value(group + QStringLiteral("/protected"), QByteArray()).toByteArray().isEmpty();
}

void MvAppMenuBar::restoreProfileFromFile(const QString& source)
{
    const char* kSource = "MvAppMenuBar::restoreProfileFromFile";
    if (!source.isEmpty() && !QFileInfo::exists(source)) {
        logError(tr("Cannot find file."), kSource);
        return;
    }
    QString live = livePath();
    QSettings* old = MvProfileFiles::workingProfile();
    if (old) {
        live = old->fileName();
        if (live == source)
            return;
        MvBoxRequest question;
        question.icon = QMessageBox::Warning;
        question.title = QObject::tr("Overwriting settings");
        question.text = tr("Current settings wil be overwritten by values from the chosen profile!\nIf you want to "
                           "preserve them, then press 'Cancel'\nand store in a new profile.");
        question.buttons = QMessageBox::Ok | QMessageBox::Cancel;
        question.buttonTexts.insert(QMessageBox::Ok, tr("Overwrite"));
        question.buttonTexts.insert(QMessageBox::Cancel, tr("Cancel"));
        question.defaultButton = QMessageBox::Cancel;
        if (MvDialogs::box(question) != QMessageBox::Ok)
            return;
    }

    WaitCursor wait;
    if (old) {
        // Kept by the application while uninstalled; its state is about to be overwritten.
        old->setParent(qApp);
        installQuietly(nullptr);
    }

    // The copy replaces the live file whole, so a failed copy leaves it as it was.
    bool made = true;
    if (live != source)
        made = source.isEmpty() ? MvProfileFiles::createPrivateFile(live) : MvProfileFiles::copyPrivateFile(source, live);
    if (!made) {
        logError(tr("Cannot create profile file: %1").arg(live), kSource);
        if (old) {
            old->setParent(nullptr);
            installQuietly(old);
            return;
        }
    }
    const bool hadProfile = old != nullptr;
    delete old;
    RkAppSettings::setProfile(new QSettings(live, QSettings::IniFormat));
    // A chosen profile the store refuses leaves the session on the defaults, not without a profile,
    // where nothing set from then on would be kept. The start sets a refused profile aside itself.
    if (hadProfile && !RkAppSettings::getProfile() && MvProfileFiles::createPrivateFile(live)) {
        RkAppSettings::setProfile(new QSettings(live, QSettings::IniFormat));
        RkAppStatus status(RkAppStatus::Error, 0,
                           tr("The settings profile %1 cannot be read; the program goes on with the default settings.")
                               .arg(QDir::toNativeSeparators(source)),
                           QLatin1String(kSource));
        status.setPreferredDestination(RkAppStatus::DestLogFile | RkAppStatus::DestMessageBox);
        status.logStatus();
    }
    clearLiveProtection();
}

bool MvAppMenuBar::storeProfileInFile(const QString& target, bool askPassword)
{
    const char* kSource = "MvAppMenuBar::storeProfileInFile";
    QString group;
    if (isProfileProtected(target, group)) {
        MvDialogs::information(nullptr, QObject::tr("Warning"), tr("Couldn't overwrite protected profile!"));
        return false;
    }
    // Nothing to store leaves the target as it is.
    QSettings* profile = MvProfileFiles::workingProfile();
    if (!profile) {
        logError(tr("No current profile!"), kSource);
        return false;
    }
    if (askPassword) {
        bool ok = false;
        const QString password = MvDialogs::getText(nullptr, tr("Password for profile?"), tr("Password:"),
                                                    QLineEdit::PasswordEchoOnEdit, QString(), &ok);
        if (ok && !password.isEmpty() && RkAppSettings::getProfile())
            RkAppSettings::setValue(QStringLiteral("protected"), MvProfileFiles::passwordDigest(password));
    }

    const bool parentSet = !profile->parent();
    if (parentSet)
        profile->setParent(qApp);
    RkAppSettings::setProfile(nullptr);
    // The copy replaces the target whole; a live profile never written to disk stores as no file.
    const bool stored = QFileInfo::exists(profile->fileName())
                      ? MvProfileFiles::copyPrivateFile(profile->fileName(), target)
                      : MvProfileFiles::removeFile(target);
    if (!stored)
        logError(tr("Cannot create profile file: %1").arg(target), kSource);
    if (parentSet)
        profile->setParent(nullptr);
    installQuietly(profile);
    clearLiveProtection();
    return stored;
}

void MvAppMenuBar::createProfileMenu()
{
    m_profileMenu->clear();
    delete m_profileGroup;
    m_profileGroup = new QActionGroup(this);
    m_profileGroup->setExclusive(true);

    if (!m_lastSessionAction) {
        m_lastSessionAction = new QAction(QObject::tr("Last Session"), this);
        m_lastSessionAction->setCheckable(true);
        connect(m_lastSessionAction, &QAction::triggered, this, [this] {
            chooseProfile(lastSessionPath(), QStringLiteral("lastsession"));
        });
        m_deleteAction = new QAction(tr("Delete"), this);
        connect(m_deleteAction, &QAction::triggered, this, &MvAppMenuBar::deleteProfile);
    }
    QAction* defaultAction = m_profileMenu->addAction(QObject::tr("Default"));
    defaultAction->setCheckable(true);
    m_profileGroup->addAction(defaultAction);
    connect(defaultAction, &QAction::triggered, this, [this] { chooseProfile(QString(), QStringLiteral("default")); });
    m_profileMenu->addAction(m_lastSessionAction);
    m_profileGroup->addAction(m_lastSessionAction);
    m_profileMenu->addSeparator();

    const double factor = RkAppSettings::value(QStringLiteral("ScalingFactor"), 100).toInt() / 100.0;
    if (!m_profileStyle)
        m_profileStyle = new myStyle(factor);
    QMenu* users = m_profileMenu->addMenu(tr("User Profiles"));
    users->setProperty("profile", true);
    users->setStyle(m_profileStyle);

    const QString folder = RkAppSettings::getProfilePath();
    QDir profiles(folder);
    if (!profiles.exists())
        QDir().mkpath(folder);
    // Profiles of older versions lay in sub-folders named after the version.
    for (const QString& sub : profiles.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        qDebug() << "subfolder: " + sub;
        QString prefix = sub;
        prefix.remove(QLatin1Char('.'));
        for (const QString& file : QDir(folder + QLatin1Char('/') + sub).entryList({QStringLiteral("*.ini")}, QDir::Files)) {
            qDebug() << "  profile: " + file;
            QFile::rename(folder + QLatin1Char('/') + sub + QLatin1Char('/') + file,
                          folder + QLatin1Char('/') + prefix + QLatin1Char('_') + file);
        }
    }
    const QStringList files = profiles.entryList({QStringLiteral("*.ini")}, QDir::Files, QDir::Unsorted);
    for (const QString& file : files) {
        const QString path = folder + QLatin1Char('/') + file;
        QAction* action = users->addAction(QFileInfo(file).completeBaseName());
        action->setProperty("profile", true);
        action->setCheckable(true);
        m_profileGroup->addAction(action);
        QString group;
        action->setIcon(QIcon(isProfileProtected(path, group) ? QStringLiteral(":/morvaleresources/Lock-red.svg")
                                                              : QStringLiteral(":/morvaleresources/Unlock-blue.svg")));
        connect(action, &QAction::triggered, this, [this, path, file] {
            chooseProfile(path, file);
            m_deleteAction->setEnabled(true);
            m_deleteAction->setData(file);
        });
    }

    m_profileMenu->addSeparator();
    m_profileMenu->addAction(tr("Save As"), this, &MvAppMenuBar::saveProfileAs);
    m_profileMenu->addAction(m_deleteAction);
    updateProfileMenuTitle(livePath());
    m_lastSessionAction->setChecked(true);
    m_deleteAction->setEnabled(false);
}

void MvAppMenuBar::chooseProfile(const QString& source, const QString& titleFile)
{
    restoreProfileFromFile(source);
    updateProfileMenuTitle(titleFile);
}

void MvAppMenuBar::updateProfileMenuTitle(const QString& file)
{
    QString name = QFileInfo(file).completeBaseName();
    if (name == QLatin1String("current") || name == QLatin1String("lastsession"))
        name = QObject::tr("Last Session");
    else if (name == QLatin1String("default"))
        name = QObject::tr("Default");
    m_profileMenu->setTitle(tr("User Profile: ") + name);
}

void MvAppMenuBar::saveProfileAs()
{
    bool ok = false;
    const QString name = MvDialogs::getText(nullptr, tr("Profile name settings"), tr("New profile name:"),
                                            QLineEdit::Normal, QString(), &ok);
    if (!ok || name.isEmpty())
        return;
    // The name becomes a file name inside the profile folder and nothing else.
    if (!MvProfileFiles::isValidProfileName(name)) {
        MvDialogs::information(nullptr, QObject::tr("Warning"), tr("Invalid profile name!"));
        return;
    }
    storeProfileInFile(RkAppSettings::getProfilePath() + QLatin1Char('/') + name + QStringLiteral(".ini"), true);
    createProfileMenu();
}

void MvAppMenuBar::deleteProfile()
{
    const QString name = m_deleteAction->data().toString();
    const QString file = RkAppSettings::getProfilePath() + QLatin1Char('/') + name;
    QString group;
    if (isProfileProtected(file, group)) {
        const QByteArray stored =
            QSettings(file, QSettings::IniFormat).value(group + QStringLiteral("/protected")).toByteArray();
        bool ok = false;
        const QString password = MvDialogs::getText(nullptr, tr("Password for protected profile?"), tr("Password:"),
                                                    QLineEdit::PasswordEchoOnEdit, QString(), &ok);
        if (!ok || password.isEmpty() || MvProfileFiles::passwordDigest(password) != stored) {
            MvDialogs::information(nullptr, QObject::tr("Warning"),
                                   tr("Couldn't delete profile because of wrong password!"));
            return;
        }
    }
    m_lastSessionAction->trigger();
    if (QFile::remove(file))
        createProfileMenu();
    else
        MvDialogs::information(nullptr, QObject::tr("Warning"), tr("Couldn't delete profile!"));
    m_deleteAction->setEnabled(false);
    m_deleteAction->setData(QVariant());
}
