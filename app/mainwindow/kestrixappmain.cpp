/*
 * Runs the program from start to exit: it prepares signals, options, settings and profile, builds
 * the main window, enters the event loop and then stores the session. The window is either shown
 * by itself or hosted in a title bar strip that owns it from then on, and storing the session
 * deletes it in both cases. The start order matters, since later steps read what earlier ones set
 * up, such as the program name for the instance guard or the profile for the window. Each early
 * return skips the window.
 */
#include "kestrixappmain.h"

#include "guilookconstants.h"
#include "kestrixmainwindowresources.h"
#include "kestrixworkspaceresources.h"
#include "mvappmenubar.h"
#include "mvappoptions.h"
#include "mvappprofile.h"
#include "mvappstyle.h"
#include "mvbarcodeeventfilter.h"
#include "mvwheelfocusfilter.h"
#include "mvdialogs.h"
#include "mvguimainwindow.h"
#include "mvguititlebarstrip.h"
#include "mvquitsignals.h"
#include "mvstatuslog.h"
#include "rkappsettings.h"
#include "rkappstatus.h"
#include "rkimage.h"
#include "singleinstanceguard.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QScreen>
#include <QSettings>
#include <QStyleFactory>

#include <cstdio>

namespace {

// Only the text is translated; the tail is added as it stands after the date and time.
void logBanner(const char* text, const char* tail)
{
    const QString when = QDateTime::currentDateTime().toString(QStringLiteral("ddd, d-MM-yyyy hh:mm:ss"));
    const QString banner = QCoreApplication::translate("QObject", text) + when + QString::fromLatin1(tail);
    RkAppStatus::logMessage(banner);
    // Without a window the log writer shows every message on the console already.
    if (!isNoGuiMode())
        writeConsoleLine(banner.toUtf8());
}

// Refuses a second instance; true when the program may run.
bool mayRun(SingleInstanceGuard& guard, bool noGui)
{
    // Vendor and program name come from RkAppSettings, so initialize() must have run before this.
    const QString key = RkAppSettings::getVendor() + RkAppSettings::getProgramName();
    // Only AlreadyRunning refuses the start; any other result of the guard lets the program run.
    if (guard.tryAcquire(key) != SingleInstanceGuard::AlreadyRunning)
        return true;
    const QString text =
        RkAppSettings::getProgramName() + QCoreApplication::translate("QObject", " application is already running!!!");
    if (noGui) {
        // Nobody could close a box.
        std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
        RkAppStatus::logMessage(text);
    } else {
        // A logout's SIGTERM answers the box.
        MvDialogs::warning(nullptr, QString(), text);
    }
    return false;
}

// Returns the smallest rectangle around the usable areas of all screens, or an empty one without
// screens. Areas of 1920 x 1080 and 1280 x 1024 side by side give 3200 x 1080, including the strip
// that neither covers.
QRect unitedAvailableGeometry()
{
    QRect united;
    for (QScreen* screen : QGuiApplication::screens())
        united = united.united(screen->availableGeometry());
    return united;
}

// Moves the window into a new frameless strip and returns the strip. The caller must delete only
// the strip, because that deletes the window too.
MvGuiTitleBarStrip* hostInTitleBarStrip(MvGuiMainWindow* window, bool noGui)
{
    const QVariant stored = RkAppSettings::value(QStringLiteral("MW_rect"));
    // MW_rect holds a QRect after a run with the strip and a byte array after one without. Each
    // mode ignores the other's type and falls back to its default.
    QRect rect = stored.type() == QVariant::Rect ? stored.toRect() : QRect();
    // A stored rectangle that reaches even partly outside the screens, for example after a monitor
    // was unplugged, is replaced by the usable area of the first screen.
    if (!unitedAvailableGeometry().contains(rect) || rect.isEmpty()) {
        const QList<QScreen*> screens = QGuiApplication::screens();
        rect = screens.isEmpty() ? QRect() : screens.first()->availableGeometry();
    }
    const bool maximized = RkAppSettings::value(QStringLiteral("MW_maximized"), false).toBool();
    const Qt::WindowFlags flags = Qt::CustomizeWindowHint | Qt::FramelessWindowHint;
    window->setWindowFlags(window->windowFlags() | flags);
    auto* strip = new MvGuiTitleBarStrip(rect, maximized, nullptr);
    strip->setWindowFlags(strip->windowFlags() | flags);
    strip->setWindowTitle(RkAppSettings::getProgramName());
    // Copied before the window's own minimum is set to zero below. From then on the strip enforces
    // the limit for both.
    strip->setMinimumSize(window->minimumSize());
    strip->setMainWindow(window);
    window->setMinimumSize(0, 0);
    window->setHostingFrame(strip);
    if (!noGui)
        strip->show();
    return strip;
}

// Shows the window with its own frame. A stored value that is not a byte array is ignored, and the
// window keeps its default place.
void showPlain(MvGuiMainWindow* window, bool noGui)
{
    const QVariant stored = RkAppSettings::value(QStringLiteral("MW_rect"));
    if (stored.type() == QVariant::ByteArray)
        window->restoreGeometry(stored.toByteArray());
    if (!noGui)
        window->show();
}

void storeProfile()
{
    // The live profile goes only once the last session holds it.
    if (!MvAppMenuBar::storeProfileInFile(RkAppSettings::getAppDataPath() + QStringLiteral("/profiles/lastsession.ini"),
                                          false))
        return;
    if (const QSettings* profile = RkAppSettings::getProfile()) {
        if (!profile->fileName().isEmpty())
            QFile::remove(profile->fileName());
    }
}

void storeSession(MvGuiMainWindow* window, MvGuiTitleBarStrip* strip, bool serviceMode)
{
    if (strip) {
        // Position and state must be read before the strip is deleted.
        RkAppSettings::setValue(QStringLiteral("MW_rect"), strip->geometry());
        RkAppSettings::setValue(QStringLiteral("MW_maximized"), strip->maximizedState());
        delete strip; // deletes the hosted main window
    } else {
        RkAppSettings::setValue(QStringLiteral("MW_rect"), window->saveGeometry());
        delete window;
    }
    // The log still holds a pointer to the window just deleted, so it is cleared before anything
    // else can write a message.
    setStatusLogMainWindow(nullptr);
    // Service mode lasts for one session: a run that started in it switches it off here, whatever
    // the menu stored meanwhile. A run that started without it leaves the menu's choice for the
    // next start.
    if (serviceMode)
        RkAppSettings::setValue(QStringLiteral("ServiceMode"), false);
    // Comes last because it can remove the live profile's file, and the values above have to be
    // set before that.
    storeProfile();
}

void logSessionFinished()
{
    logBanner("------------------- Session finished: ", " -------------------");
}

} // namespace

// Returns 2 without a display, 0 when another instance runs or the session ends during the start,
// and otherwise the result of the event loop.
int kestrixAppMain(int argc, char* argv[])
{
    // Before anything can open a box or read a profile: a session end then waits in the pipe.
    catchQuitSignals();
    const MvAppOptions options = MvAppOptions::parse(argc, argv);
    // Asked before QApplication is created, which would abort the program if it found no display.
    if (lacksDisplay(options)) {
        std::fputs(noDisplayAdvice().toLocal8Bit().constData(), stderr);
        return 2;
    }

    QApplication app(argc, argv);
    initKestrixMainWindowResources();
    initKestrixWorkspaceResources();
    QApplication::setWindowIcon(buildApplicationIcon());
    // There is no window to pass yet; the call is repeated with the window once it is built.
    installQuitSignalHandlers(nullptr);
    app.installEventFilter(MvBarcodeEventFilter::getInstance());
    app.installEventFilter(new MvWheelFocusFilter(&app));
    app.setStyle(new MvAppStyle(QStyleFactory::create(app.style()->objectName())));

    RkAppStatus::theLogCB = &writeStatusLog;
    RkAppStatus::theLogLimit = 3;
    // Must precede the first banner, since logBanner asks for this mode before it writes to the
    // console.
    setNoGuiMode(options.noGui);
    if (options.warnings)
        RkAppStatus::theLogLimit = 1;

    RkAppSettings::initialize(QStringLiteral("Veltrona"), QStringLiteral("KESTRIX"), 2, 1, 0, 724,
                              QStringLiteral("LUMIDOR KESTRIX"), false);

    // Lives until this function returns, so it is held for the whole run, including the storing of
    // the session.
    SingleInstanceGuard guard;
    if (!mayRun(guard, options.noGui))
        return 0;

    // Written only after the guard has let the program run, so a refused start leaves no session
    // banner in the log.
    logBanner("\n\n******************* Session started: ", " *******************");
    loadSettingsProfile();
    // A session end during the start (behind the box of a refused profile) ends it before the window.
    if (quitSignalReceived()) {
        removeQuitSignalHandlers();
        storeProfile();
        logSessionFinished();
        return 0;
    }
    const bool useGpu = RkAppSettings::value(QStringLiteral("UseGPU"), false).toBool();
    // Type 3 needs both the setting and CUDA support; otherwise type 1 is used.
    RkImage::setImplementationType(useGpu && RkImage::isCudaSupported() ? 3 : 1);
    RkImage::setUseMemPool(true, 200000000);
    // The menus translate their texts once, while they are built, so the translators have to be in
    // place before the window is created.
    installTranslators();

    auto* window = new MvGuiMainWindow(nullptr, nullptr, Qt::Window);
    setStatusLogMainWindow(window);
    window->setFont(GuiLookConstants::getInstance()->getMainFont());
    window->setWindowTitle(RkAppSettings::getProgramName());
    // Read once and kept, because the Service menu can change the setting while the program runs;
    // storeSession needs the mode this run started with.
    const bool serviceMode = RkAppSettings::value(QStringLiteral("ServiceMode"), false).toBool();

    MvGuiTitleBarStrip* strip = nullptr;
    if (options.noTitleBar)
        showPlain(window, options.noGui);
    else
        strip = hostInTitleBarStrip(window, options.noGui);
    if (serviceMode) {
        window->setWindowTitle(window->windowTitle() + QCoreApplication::translate("MvGuiTitleBarStrip", " - Service Mode"));
        if (strip)
            strip->showServiceMode();
    }
    installQuitSignalHandlers(window);

    const int result = app.exec();

    // The handlers were given the window, so they go before storeSession deletes it.
    removeQuitSignalHandlers();
    storeSession(window, strip, serviceMode);
    logSessionFinished();
    return result;
}
