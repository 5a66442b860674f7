#include "toolprobe.h"

#include "mvdevicesetmanager.h"
#include "mvguimainwindowbase.h"
#include "rkappstatus.h"
#include "rkmediainfo.h"
#include "rkphotodevice.h"
#include "rkphotodevicedriver.h"
#include "rksignalcenter.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QTimer>

QStringList ToolProbe::keys() const
{
    return {QStringLiteral(PROBE_KEY)};
}

int ToolProbe::loadOrder() const
{
    return PROBE_ORDER;
}

void ToolProbe::report(const QString& text) const
{
    RkAppStatus::logMessage(QStringLiteral(PROBE_KEY ": ") + text);
}

bool ToolProbe::create(const QString& key, MvGuiMainWindowBase* mainWindow, QUndoStack*)
{
    report(QStringLiteral("create ") + key);
    // Lets a test put any text into the log.
    const QString say = qEnvironmentVariable("KESTRIX_PROBE_SAY");
    if (!say.isEmpty())
        report(say);
    RkSignalCenter* center = RkSignalCenter::getInstance();
    connect(center, &RkSignalCenter::signalPluginsLoaded, this, [this] { report(QStringLiteral("signalPluginsLoaded")); });
    connect(center, &RkSignalCenter::signalNewMediaReady, this, &ToolProbe::onNewMedia, Qt::DirectConnection);
    QPointer<MvGuiMainWindowBase> window(mainWindow);
    connect(center, &RkSignalCenter::signalAppAboutToStart, this, [this, window] {
        report(QStringLiteral("signalAppAboutToStart visible=%1").arg(int(window && window->window()->isVisible())));
        // The camera the start activated: name, type, serial and live mode.
        if (const RkPhotoDevice* camera = MvDeviceSetManager::getInstance()->getActiveCamera())
            report(QStringLiteral("active camera %1 %2 %3 %4")
                       .arg(camera->getName(), camera->getCameraParam(RkPhotoDeviceDriver::TypeName).toString(),
                            camera->getCameraParam(RkPhotoDeviceDriver::SerialNum).toString(),
                            camera->getCameraParam(RkPhotoDeviceDriver::Mode).toString()));
        // The live state and rate some time after the start, when a test asks: once a rate was
        // measured (a busy machine takes longer for it), or as they are after 20 s more.
        bool ok = false;
        const int liveDelay = qEnvironmentVariableIntValue("KESTRIX_PROBE_LIVE_MS", &ok);
        if (ok)
            QTimer::singleShot(liveDelay, this, [this] {
                auto* poll = new QTimer(this);
                QElapsedTimer waited;
                waited.start();
                connect(poll, &QTimer::timeout, this, [this, poll, waited] {
                    MvDeviceSetManager* manager = MvDeviceSetManager::getInstance();
                    if (manager->theLiveFps <= 0.0 && waited.elapsed() < 20000)
                        return;
                    poll->stop();
                    const RkPhotoDevice* camera = manager->getActiveCamera();
                    report(QStringLiteral("live state %1 rate %2")
                               .arg(camera ? camera->getCameraParam(RkPhotoDeviceDriver::CamState).toInt() : -1)
                               .arg(manager->theLiveFps));
                    poll->deleteLater();
                });
                poll->start(50);
            });
        const int delay = qEnvironmentVariableIntValue("KESTRIX_PROBE_CLOSE_MS", &ok);
        if (ok)
            QTimer::singleShot(delay, window, [window] { window->close(); });
    });
    return true;
}

void ToolProbe::onNewMedia(const RkMediaInfo& info, bool&)
{
    const QSize size = info.getParameter(RkMediaInfo::ParamSize).toSize();
    report(QStringLiteral("new medium %1 x %2 %3")
               .arg(size.width())
               .arg(size.height())
               .arg(info.getParameter(RkMediaInfo::ParamName).toString()));
}
