/*
 * Puts a camera server tool into the main window and ties its handler's life to the tool's state.
 * create() builds the tool and panel for a matching key, and device signals then decide when the
 * tool is enabled. Activating it makes a handler that must acquire the camera; deactivating it
 * deletes the handler. Activations before the application starts wait for slotAppAboutToStart(),
 * and release() takes everything down.
 */
#include "mvliverelay.h"

#include "liverelayresources.h"
#include "mvcameraserverhandler.h"
#include "mvdevicesetmanager.h"
#include "mvguimainwindowbase.h"
#include "mvguiserver.h"
#include "mvscale.h"
#include "mvsvgtoolicon.h"
#include "mvtoolbase.h"
#include "rkappstatus.h"
#include "rksignalcenter.h"

#include <QCoreApplication>
#include <QFile>

#include <cmath>

namespace {

const int kCamCapsId = 3;
const int kRemoteCameraBit = 0x40;

} // namespace

MvLiveRelay::MvLiveRelay() = default;

MvLiveRelay::~MvLiveRelay()
{
    // Past the application's end the handler's widgets and pictures, and the kernel's list of
    // entries, are gone with it.
    if (QCoreApplication::instance())
        release();
}

// Runs at closing and again from the destructor, so the pointers are cleared: a second pass
// deletes nothing, and device signals in between find no tool. The handler goes first because it
// was given the panel and the tool.
void MvLiveRelay::release()
{
    delete myHandler;
    myHandler = nullptr;
    // The entry takes the panel with it.
    delete myTool;
    myTool = nullptr;
    myPanel = nullptr;
}

QStringList MvLiveRelay::keys() const
{
    return {QStringLiteral("CameraServer")};
}

QString MvLiveRelay::buildStyleSheet(double scale)
{
    QFile file(QStringLiteral(":/cameraserver/server-dark.qss"));
    file.open(QIODevice::ReadOnly);
    // Rounds to whole pixels: at scale 1.5 the sizes 12, 15 and 20 become 18, 23 (from 22.5) and
    // 30.
    const auto px = [scale](int size) { return QString::number(std::lround(size * scale)); };
    return QString::fromUtf8(file.readAll()).arg(px(12), buildScaleSuffix(scale), px(15), px(20));
}

bool MvLiveRelay::create(const QString& key, MvGuiMainWindowBase* mainWindow, QUndoStack*)
{
    if (key != QLatin1String("CameraServer"))
        return false;
    initLiveRelayResources();
    // Installed before the first tr() below, so that the tool's title can already be translated.
    myTranslator.install();
    myMainWindow = mainWindow;
    const double scale = readScalingFactor();
    myTool = new MvToolBase(mainWindow, buildSvgToolIcon(scale, QStringLiteral("server"), 32), tr("Camera server"),
                            QStringLiteral("server"), false);
    connect(myTool, &MvToolBase::toolActivated, this, &MvLiveRelay::slotToolActivated);
    MvDeviceSetManager* devices = MvDeviceSetManager::getInstance();
    connect(devices, &MvDeviceSetManager::signalDeviceSetModified, this, &MvLiveRelay::slotDeviceSetModified);
    connect(devices, &MvDeviceSetManager::signalCameraStateChanged, this, &MvLiveRelay::slotCameraStateChanged);
    connect(RkSignalCenter::getInstance(), &RkSignalCenter::signalAppAboutToStart, this,
            &MvLiveRelay::slotAppAboutToStart);
    // The server stops, and the settings are written, while the program still runs.
    connect(RkSignalCenter::getInstance(), &RkSignalCenter::signalAppAboutToClose, this, &MvLiveRelay::release);
    myPanel = new MvGuiServer(mainWindow);
    myPanel->setStyleSheet(buildStyleSheet(scale));
    scaleWidgetTree(myPanel, scale, true, true);
    myTool->setGuiWidget(myPanel);
    myTool->setEnabled(false, false);
    return true;
}

bool MvLiveRelay::remoteCamera()
{
    // A missing value converts to 0 and counts as not remote; 0x45, for example, has the bit set
    // and counts as remote.
    return MvDeviceSetManager::getInstance()->getCameraParam(kCamCapsId).toInt() & kRemoteCameraBit;
}

void MvLiveRelay::slotCameraStateChanged(int aFlags)
{
    // An active tool holds the camera itself, so a changed camera state must not disable it.
    if (!myTool || myTool->isActive())
        return;
    // The lowest bit must be set and the second clear: flags 5 give 1 and can enable the tool,
    // flags 7 give 3 and disable it.
    myTool->setEnabled((aFlags & 3) == 1 && !remoteCamera(), false);
}

void MvLiveRelay::slotDeviceSetModified(int aFlags)
{
    if (!myTool)
        return;
    if (aFlags & MvDeviceSetManager::SetRemoved)
        myTool->setEnabled(false, true);
    else if ((aFlags & MvDeviceSetManager::SetActivated) && !remoteCamera())
        myTool->setEnabled(true, false);
}

bool MvLiveRelay::createHandler()
{
    if (!myHandler)
        myHandler = new MvCameraServerHandler(myPanel, myMainWindow, myTool);
    // A handler is kept only if it got the camera, so callers can test myHandler alone.
    if (myHandler->acquireCamera())
        return true;
    delete myHandler;
    myHandler = nullptr;
    return false;
}

void MvLiveRelay::slotToolActivated(bool anActivated)
{
    if (!myAppStarted)
        return;
    if (anActivated) {
        createHandler();
        return;
    }
    delete myHandler;
    myHandler = nullptr;
}

void MvLiveRelay::slotAppAboutToStart()
{
    // Set before the rest, because slotToolActivated() ignores activations until then.
    myAppStarted = true;
    bool startServer = false;
    for (const QString& argument : QCoreApplication::arguments())
        startServer = startServer || argument.compare(QLatin1String("-startserver"), Qt::CaseInsensitive) == 0;
    // An activation that came before the start was ignored, so its handler is made now.
    if (myTool->isActive())
        createHandler();
    if (!startServer)
        return;
    if (!myTool->isActive())
        myTool->slotActivate(true);
    if (myHandler && !myHandler->setServerRunning(true)) {
        RkAppStatus status(RkAppStatus::Error, 0, tr("Server couldn't be started"),
                           QStringLiteral("MvLiveRelay::slotAppAboutToStart"));
        status.setPreferredDestination(RkAppStatus::DestMessageBox);
        status.logStatus();
    }
}
