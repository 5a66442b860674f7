/*
 * Drives the client program through one session and reports each step as a line. It looks for a
 * remote camera, puts it in a device set, runs live view, judges the picture from two window grabs
 * and then checks the tool panels. Only a missing camera ends it early with false; other failures
 * show as 0 in their line.
 */
#include "clientdriver.h"

#include "mvdevicesetmanager.h"
#include "mvguimainwindowbase.h"
#include "mvtoolbase.h"
#include "rkdevicedirector.h"
#include "rkphotodevice.h"
#include "rkphotodevicedriver.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QThread>

namespace {

void pause(int ms)
{
    QElapsedTimer clock;
    clock.start();
    // Events are processed throughout, so live pictures and device changes still arrive during the
    // pause.
    while (clock.elapsed() < ms) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(5);
    }
}

QImage centreOf(const QImage& grab)
{
    // Takes the middle half in each direction, leaving the borders out: a 1200 x 800 grab gives
    // 600 x 400 from (300, 200). One common format makes the two crops comparable.
    return grab.copy(grab.width() / 4, grab.height() / 4, grab.width() / 2, grab.height() / 2)
        .convertToFormat(QImage::Format_RGB32);
}

bool isUniform(const QImage& image)
{
    const QRgb first = image.pixel(0, 0);
    // Samples every fourth pixel both ways, so true means that the samples agree, not that every
    // pixel does.
    for (int y = 0; y < image.height(); y += 4)
        for (int x = 0; x < image.width(); x += 4)
            if (image.pixel(x, y) != first)
                return false;
    return true;
}

} // namespace

ClientDriver::ClientDriver() : MvProgramDriver(QStringLiteral("ClientDriver")) {}

bool ClientDriver::drive()
{
    RkPhotoDevice* camera = nullptr;
    QElapsedTimer clock;
    clock.start();
    while (!camera && clock.elapsed() < 10000) {
        for (RkPhotoDevice* device : RkDeviceDirector::getInstance()->getPhotoDevices())
            if (device->getDriver()->getDriverName() == QLatin1String("Remote camera"))
                camera = device;
        pause(50);
    }
    report(QStringLiteral("remote camera %1").arg(camera ? camera->getName() : QStringLiteral("none")));
    if (!camera)
        return false;
    MvDeviceSetManager* manager = MvDeviceSetManager::getInstance();
    const QString setName = QStringLiteral("Remote");
    report(QStringLiteral("set created %1").arg(int(manager->createDeviceSet(setName, camera).isOk())));
    report(QStringLiteral("set active %1").arg(int(manager->activateDeviceSet(setName).isOk())));
    report(QStringLiteral("live %1").arg(int(manager->startLiveVideo(true).isOk())));
    // Gives live view time to put a picture in the window before the first grab.
    pause(3000);
    const QImage first = m_window->window()->grab().toImage();
    pause(1000);
    const QImage second = m_window->window()->grab().toImage();
    first.save(qEnvironmentVariable("CLIENT_GRAB_1"));
    second.save(qEnvironmentVariable("CLIENT_GRAB_2"));
    report(QStringLiteral("centre differs %1").arg(int(centreOf(first) != centreOf(second))));
    report(QStringLiteral("centre uniform %1").arg(int(isUniform(centreOf(second)))));
    // The tool column shows the remote camera's panels, the exposure panel in its remote form.
    for (const char* id : {"Exposure", "Color", "Effect"}) {
        MvToolBase* tool = MvToolBase::getTool(QLatin1String(id));
        // A disabled tool counts like a missing one: both are reported as "none".
        QWidget* panel = tool && tool->isEnabled() ? tool->getGuiWidget() : nullptr;
        report(QStringLiteral("tool %1 %2").arg(QLatin1String(id),
                                                 panel ? QLatin1String(panel->metaObject()->className())
                                                       : QLatin1String("none")));
    }
    MvToolBase* exposure = MvToolBase::getTool(QStringLiteral("Exposure"));
    QWidget* panel = exposure ? exposure->getGuiWidget() : nullptr;
    // Needs both signs, the slider present and the setup control absent; a missing panel gives 0.
    report(QStringLiteral("exposure remote form %1")
               .arg(int(panel && panel->findChild<QWidget*>(QStringLiteral("theColorSkewSlider")) &&
                        !panel->findChild<QWidget*>(QStringLiteral("thePBAutoSetup")))));
    manager->startLiveVideo(false);
    return true;
}
