/*
 * Builds the menu bar and handles its entries: some are passed on as signals, while help, web
 * pages, the log file and service mode are dealt with here. Web addresses come from the settings
 * and are checked before they go to the desktop, and a failure ends in a log entry or a warning
 * box. New media decides which of the save and print entries can be used. Shortcuts that must work
 * while the bar is hidden are also registered with the main window.
 */
#include "mvappmenubar.h"

#include "mvdialogs.h"
#include "mvlookhelpers.h"
#include "rkappsettings.h"
#include "rkappstatus.h"
#include "rkmediainfo.h"
#include "rkserviceapilog.h"
#include "rksignalcenter.h"

#include <QAction>
#include <QActionGroup>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QUrl>

namespace {

// The key is compared with the page keys that addPreferencesActions receives and is never shown.
// The caption is the menu text, translated in the QObject context.
struct PreferencesPage
{
    const char* key;
    const char* caption;
};

// The pages in menu order; only those a plug-in offers are shown.
const PreferencesPage kPreferencesPages[] = {
    {"General", QT_TRANSLATE_NOOP("QObject", "General")},
    {"Camera", QT_TRANSLATE_NOOP("QObject", "Local camera")},
    {"Storage Options", QT_TRANSLATE_NOOP("QObject", "Storage Options")},
    {"Device Configuration", QT_TRANSLATE_NOOP("QObject", "Device Configuration")},
    {"Status Bar", QT_TRANSLATE_NOOP("QObject", "Status Bar")},
    {"Elements of Style", QT_TRANSLATE_NOOP("QObject", "Elements of Style")},
    {"Additional Services", QT_TRANSLATE_NOOP("QObject", "Additional Services")},
};

// The page row that Ctrl+O opens: with every page offered, Storage Options.
constexpr int kStoragePageRow = 2;

// The setting is a percentage: 125 gives 1.25, and a missing value gives 1.0.
double scalingFactor()
{
    return RkAppSettings::value(QStringLiteral("ScalingFactor"), 100).toInt() / 100.0;
}

// Accepts only absolute http and https addresses that name a host. A host written without a scheme
// counts as relative and is refused, as are file addresses.
bool isWebAddress(const QString& text)
{
    const QUrl url(text, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    return url.isValid() && !url.isRelative() && (scheme == QLatin1String("http") || scheme == QLatin1String("https")) &&
           !url.host().isEmpty();
}

} // namespace

int myStyle::pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const
{
    // Only the small icon size follows the scaling: a factor of 1.25 gives 25 pixels. Everything
    // else is left to the proxied style.
    if (metric == QStyle::PM_SmallIconSize)
        return int(m_factor * 20);
    return QProxyStyle::pixelMetric(metric, option, widget);
}

MvAppMenuBar::MvAppMenuBar(QWidget* mainWindow) : QMenuBar(mainWindow), m_mainWindow(mainWindow)
{
    // Comes first because it creates the menus, the profile menu among them.
    buildMenus();
    createProfileMenu();
    setStyleSheet(buildScaledStyleSheet(scalingFactor()));
    // A direct connection runs the slot inside the sender's call, which the reference argument
    // needs: a queued call could not carry it.
    connect(RkSignalCenter::getInstance(), &RkSignalCenter::signalNewMediaReady, this,
            &MvAppMenuBar::slotNewMediaReady, Qt::DirectConnection);
}

MvAppMenuBar::~MvAppMenuBar()
{
    // The style outlives the profile menu, which uses it until the bar's children go.
    delete m_profileMenu;
    delete m_profileStyle;
}

void MvAppMenuBar::buildMenus()
{
    // QObject::tr looks a text up in the QObject context, while plain tr() uses the context of
    // this class. Changing one into the other loses the existing translation.
    QMenu* file = addMenu(QObject::tr("&File"));
    m_preferencesMenu = file->addMenu(QObject::tr("Preferences"));
    // On macOS Qt would recognize the caption and move the entry to the application menu; NoRole
    // keeps it in the File menu.
    m_preferencesMenu->menuAction()->setMenuRole(QAction::NoRole);
    m_saveAction = file->addAction(QObject::tr("Save"), this, &MvAppMenuBar::slotSaveImgCopy);
    m_saveAsAction = file->addAction(QObject::tr("Save As"), this, &MvAppMenuBar::slotSaveFileAs);
    m_sendAction = file->addAction(QObject::tr("Send Image"), this, &MvAppMenuBar::sendImgTriggered);
    m_printAction = file->addAction(QObject::tr("Print"), this, &MvAppMenuBar::printImgTriggered);
    file->addAction(QObject::tr("Quit"), this, &MvAppMenuBar::quitTriggered);
    // Nothing is loaded yet, so these start disabled; slotNewMediaReady decides about saving and
    // printing.
    for (QAction* action : {m_saveAction, m_saveAsAction, m_sendAction, m_printAction})
        action->setEnabled(false);

    QMenu* view = addMenu(QObject::tr("&View"));
    QAction* presentation =
        view->addAction(QObject::tr("Presentation Mode"), this, &MvAppMenuBar::presentationModeTriggered);
    presentation->setShortcut(QKeySequence(Qt::Key_F11));
    QAction* grid = view->addAction(QObject::tr("Grid"), this, &MvAppMenuBar::gridModeTriggered);
    grid->setShortcut(QKeySequence(Qt::Key_G));
    grid->setCheckable(true);
    // The title bar that hosts this bar hides in presentation mode; the keys must still work.
    if (m_mainWindow)
        m_mainWindow->addActions({presentation, grid});

    QMenu* service = addMenu(QObject::tr("&Service"));
    QAction* help = service->addAction(QObject::tr("Help"), this, &MvAppMenuBar::slotHelp);
    help->setShortcut(QKeySequence(Qt::Key_F1));
    service->addAction(QObject::tr("Update Check"), this, &MvAppMenuBar::slotUpdateCheck);
    service->addAction(QObject::tr("Website"), this, &MvAppMenuBar::slotWebsite);
    service->addAction(QObject::tr("Log File"), this, &MvAppMenuBar::slotLogFile);
    service->addAction(QObject::tr("About"), this, &MvAppMenuBar::slotAboutDlg);
    QAction* serviceMode = service->addAction(QObject::tr("Service Mode"), this, &MvAppMenuBar::slotServiceMode);
    serviceMode->setCheckable(true);
    // The check mark starts from the stored setting, not from a state kept in the bar.
    serviceMode->setChecked(RkAppSettings::value(QStringLiteral("ServiceMode"), false).toBool());

    m_profileMenu = addMenu(tr("UserProfile"));
}

// Adds the offered pages in the order of the table, not in that of the list passed in. Keys that
// the table does not know are ignored.
void MvAppMenuBar::addPreferencesActions(const QStringList& pageKeys)
{
    int index = 0;
    for (const PreferencesPage& page : kPreferencesPages) {
        if (!pageKeys.contains(QLatin1String(page.key)))
            continue;
        // Counts only the pages shown, so the signal carries the row among the offered pages.
        // Without Camera, Storage Options is row 1 and Device Configuration row 2. The lambda
        // needs its own copy, because index moves on.
        const int shown = index++;
        QAction* action = m_preferencesMenu->addAction(QObject::tr(page.caption), this,
                                                       [this, shown] { emit prefActionsTriggered(shown); });
        if (shown != kStoragePageRow)
            continue;
        // The menu shows the key; the window holds it, so that it also works while the bar is hidden.
        action->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
        if (m_mainWindow)
            m_mainWindow->addAction(action);
    }
}

// Type 0 is an image and enables all three entries. Type 50 allows Save As and Print but not Save,
// and any other type disables all three.
void MvAppMenuBar::slotNewMediaReady(const RkMediaInfo& info, bool&)
{
    const int type = info.getParameter(RkMediaInfo::ParamMediaType).toInt();
    const bool image = type == 0;
    m_saveAction->setEnabled(image);
    m_saveAsAction->setEnabled(image || type == 50);
    m_printAction->setEnabled(image || type == 50);
}

// Opens the address stored under the key. A missing setting gives an empty text, which fails the
// check and is logged as an error without a box. The slot name serves only to mark the origin in
// the log.
void MvAppMenuBar::openWebLink(const QString& key, const char* slot)
{
    const QString address = RkAppSettings::value(key, QVariant()).toString();
    if (!isWebAddress(address)) {
        RkAppStatus status;
        status.setAndLogStatus(RkAppStatus::Error, 0, tr("Invalid web address in %1: %2").arg(key, address),
                               QStringLiteral("MvAppMenuBar::") + QLatin1String(slot));
        return;
    }
    openWithDesktop(QUrl(address, QUrl::StrictMode));
}

void MvAppMenuBar::openWithDesktop(const QUrl& url)
{
    // A local file is checked first, so that a log not yet written gets its own message and not
    // the one about a missing viewer.
    if (url.isLocalFile() && !QFileInfo::exists(url.toLocalFile())) {
        MvDialogs::warning(nullptr, tr("Warning"),
                           tr("The file %1 does not exist yet.").arg(QDir::toNativeSeparators(url.toLocalFile())));
        return;
    }
    // The desktop only reports whether it could start a program; on failure the message depends on
    // whether a viewer or a browser was needed.
    if (QDesktopServices::openUrl(url))
        return;
    const QString shown = url.isLocalFile() ? QDir::toNativeSeparators(url.toLocalFile()) : url.toString();
    MvDialogs::warning(nullptr, tr("Warning"),
                       (url.isLocalFile() ? tr("No viewer could be started to show %1.")
                                          : tr("No web browser could be started to open %1."))
                           .arg(shown));
}

void MvAppMenuBar::slotHelp()
{
    openWebLink(QStringLiteral("help_url"), "slotHelp");
}

void MvAppMenuBar::slotUpdateCheck()
{
    openWebLink(QStringLiteral("update_url"), "slotUpdateCheck");
}

void MvAppMenuBar::slotWebsite()
{
    openWebLink(QStringLiteral("web_path"), "slotWebsite");
}

void MvAppMenuBar::slotLogFile()
{
    // fromLocalFile keeps characters such as # in a folder name as part of the path; parsed as an
    // address, they would cut it short.
    openWithDesktop(QUrl::fromLocalFile(RkAppSettings::getAppDataPath() + QStringLiteral("/errlog.txt")));
}

QString MvAppMenuBar::serviceModeText()
{
    // The division below is in whole numbers, so a size limit between two megabytes is shown
    // rounded down.
    constexpr qint64 kBytesPerMegabyte = 1024 * 1024;
    // The log of a service-mode run stays in the data folder: say where, and how large it grows.
    // One pass of arg(), so that a folder name with a marker in it is shown as it is.
    const QFileInfo log(RkServiceApiLog::filePath());
    return tr("To activate/deactivate service mode, restart the application!") + QStringLiteral("\n\n")
           + tr("In service mode the camera's API log is written to %1 in the folder\n%2\nAt %3 MB it is "
                "renamed %4 and a new %1 begins.")
                 .arg(log.fileName(), QDir::toNativeSeparators(log.absolutePath()),
                      QString::number(RkServiceApiLog::kSizeLimit / kBytesPerMegabyte),
                      QFileInfo(RkServiceApiLog::olderFilePath()).fileName());
}

void MvAppMenuBar::slotServiceMode()
{
    const bool serviceMode = RkAppSettings::value(QStringLiteral("ServiceMode"), false).toBool();
    // The box explains that a restart is needed; the setting is switched only after it has been
    // closed.
    MvDialogs::information(nullptr, QObject::tr("Information"), serviceModeText(), QMessageBox::Ok);
    // Writes the opposite of the value read above. The running session keeps its mode, because
    // kestrixAppMain reads the setting once at the start.
    RkAppSettings::setValue(QStringLiteral("ServiceMode"), !serviceMode);
}
