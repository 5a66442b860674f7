// A remote camera client for tests: DevHub loading the NetImager plug-in from a folder, driven by
// the command line. Prints one line per result ("listed", "lost", "active", "set", "live",
// "saved", "snapshot", "xy", "z", "light", "status" for what was logged, "error"); every wait ends at --timeout.
#include "guitestenv.h"
#include "mvdevicesetmanager.h"
#include "rkaccessorydriver.h"
#include "rkappsettings.h"
#include "rkdevicedirector.h"
#include "rkimage.h"
#include "rkphotodevice.h"
#include "rkphotodevicedriver.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QElapsedTimer>
#include <QSet>
#include <QThread>

#include <cstdio>
#include <functional>

namespace {

// Started in main() and restarted after the plug-ins are loaded; theTimeoutMs is a point on this
// clock, not a length for each wait.
QElapsedTimer theClock;
qint64 theTimeoutMs = 30000;

void say(const QString& line)
{
    // Flushed line by line, so a process reading the output through a pipe sees each result at
    // once.
    std::printf("%s\n", qPrintable(line));
    std::fflush(stdout);
}

// Processes events until done or the overall time is up; the answer is done.
bool waitUntil(const std::function<bool()>& done, qint64 ms = -1)
{
    // A wait with its own length still ends at the overall limit: at 29000 ms with a limit of
    // 30000, a wait of 2000 stops at 30000. The predicate runs once more after the loop, even if
    // it was already true, so it must bear being repeated.
    const qint64 end = ms < 0 ? theTimeoutMs : std::min(theTimeoutMs, theClock.elapsed() + ms);
    while (!done() && theClock.elapsed() < end) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(2);
    }
    return done();
}

// Reports cameras as they come and go until the time is up.
void watchList(RkDeviceDirector* director, qint64 ms)
{
    QSet<QString> listed;
    // The predicate is false on purpose, which makes this run for the full time. The set is
    // replaced on each pass, so a camera that goes and comes back is listed again.
    waitUntil(
        [&] {
            const QStringList names = director->getPhotoDeviceNameList();
            for (const QString& name : names)
                if (!listed.contains(name))
                    say(QStringLiteral("listed %1 %2").arg(theClock.elapsed()).arg(name));
            for (const QString& name : listed)
                if (!names.contains(name))
                    say(QStringLiteral("lost %1 %2").arg(theClock.elapsed()).arg(name));
            listed = QSet<QString>(names.begin(), names.end());
            return false;
        },
        ms);
}

RkAccessoryDriver* accessory(RkDeviceDirector* director, int kind)
{
    RkAccessoryDriver* driver = nullptr;
    // Looks the driver up and activates it afresh on each pass, so a driver that appears late or
    // refuses at first gets another try. The last one looked up is returned: null if none
    // appeared, and a non-null result alone does not show that activation succeeded.
    waitUntil([&] {
        driver = director->getLocalAccessoryDrivers().value(kind);
        return driver && driver->activate(true);
    });
    return driver;
}

// The category is printed as a number ahead of the message, so a caller can test it without
// parsing text.
QString statusText(const RkAppStatus& status)
{
    return QStringLiteral("%1 %2").arg(int(status.getCategory())).arg(status.getMessage());
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    theClock.start();
    QCommandLineParser parser;
    parser.addHelpOption();
    const QCommandLineOption plugins("plugins", "Folder of device plug-ins.", "dir");
    const QCommandLineOption allowed("allowed", "Allowed servers, comma-separated.", "list");
    const QCommandLineOption list("list", "Report cameras as they come and go for s seconds.", "s");
    const QCommandLineOption activate("activate", "Activate the first camera whose name starts so.", "name");
    const QCommandLineOption set("set", "Set a camera parameter: id=value.", "id=value");
    const QCommandLineOption live("live", "Run live view for s seconds.", "s");
    const QCommandLineOption save("save", "Save the last live picture.", "png");
    const QCommandLineOption snapshot("snapshot", "Take a snapshot and save it.", "png");
    const QCommandLineOption xyMove("xy-move", "Move the XY stage.", "x,y");
    const QCommandLineOption zMove("z-move", "Move the Z drive.", "z");
    const QCommandLineOption light("light", "Set the illumination.", "value");
    const QCommandLineOption timeout("timeout", "Seconds for everything.", "s", "30");
    parser.addOptions({plugins, allowed, list, activate, set, live, save, snapshot, xyMove, zMove, light, timeout});
    parser.process(app);
    // The option is in seconds and may have a fraction: "2.5" gives 2500 ms.
    theTimeoutMs = qint64(parser.value(timeout).toDouble() * 1000);

    guitest::freshProfile();
    RkAppStatus::theLogCB.store([](RkAppStatus status) { say(QStringLiteral("status ") + status.getMessage()); });
    // The list has to be in the settings before the devices are created below.
    if (parser.isSet(allowed)) {
        RkAppSettings::beginGroup(QStringLiteral("Network"));
        RkAppSettings::setValue(QStringLiteral("AllowedServers"), parser.value(allowed).split(QLatin1Char(',')));
        RkAppSettings::endGroup();
    }
    RkDeviceDirector* director = RkDeviceDirector::getInstance();
    if (parser.isSet(plugins))
        director->setPluginFolder(parser.value(plugins));
    // Loading counts against the limit: if 1200 ms of 30000 have passed when this returns, the
    // restart below leaves 28800 ms on a clock that begins at zero.
    director->createPhotoDevices();
    // Times count from here, where the plug-in is loaded and listening; the overall bound stays.
    theTimeoutMs -= theClock.restart();
    MvDeviceSetManager* manager = MvDeviceSetManager::getInstance();

    int result = 0;
    // Records the failure and lets the remaining steps run; the process then exits with 1. A bad
    // status printed in a "set", "xy", "z" or "light" line does not change the exit code.
    const auto fail = [&result](const QString& what) {
        say(QStringLiteral("error ") + what);
        result = 1;
    };
    if (parser.isSet(list))
        watchList(director, qint64(parser.value(list).toDouble() * 1000));

    // Stays null without --activate: each --set then reports an error, while --live and --snapshot
    // are passed over without a line.
    RkPhotoDevice* camera = nullptr;
    if (parser.isSet(activate)) {
        const QString prefix = parser.value(activate);
        // The device list is read anew on each pass, so a camera that appears after the start is
        // still found.
        waitUntil([&] {
            for (RkPhotoDevice* device : director->getPhotoDevices())
                if (device->getName().startsWith(prefix))
                    camera = device;
            return camera != nullptr;
        });
        if (!camera || !manager->setActiveCamera(camera).isOk()) {
            fail(QStringLiteral("activate"));
        } else {
            const QSize size = camera->getCameraParam(RkPhotoDeviceDriver::Size).toSize();
            say(QStringLiteral("active %1 %2x%3 %4")
                    .arg(camera->getName())
                    .arg(size.width())
                    .arg(size.height())
                    .arg(camera->getCameraParam(RkPhotoDeviceDriver::CamState).toInt()));
        }
    }
    for (const QString& assignment : parser.values(set)) {
        const QStringList parts = assignment.split(QLatin1Char('='));
        if (!camera || parts.size() != 2) {
            fail(QStringLiteral("set ") + assignment);
            continue;
        }
        const int id = parts[0].toInt();
        // The decimal point picks the type: "24=1.5" sends the double 1.5 and "24=2" the int 2.
        // Text that is no number becomes 0.
        const QVariant value = parts[1].contains(QLatin1Char('.')) ? QVariant(parts[1].toDouble())
                                                                   : QVariant(parts[1].toInt());
        say(QStringLiteral("set %1 %2").arg(id).arg(statusText(manager->setCameraParam(id, value))));
    }
    if (camera && parser.isSet(live)) {
        int frames = 0;
        QImage last;
        // Set before live view starts, so the first frames count too. The lambda refers to locals
        // of this block and therefore has to be removed before the block ends.
        manager->setLiveFrameSink([&](RkImage* image) {
            ++frames;
            if (parser.isSet(save))
                last = image->getQImage();
        });
        const RkAppStatus started = manager->startLiveVideo(true);
        const qint64 ms = qint64(parser.value(live).toDouble() * 1000);
        const qint64 end = theClock.elapsed() + ms;
        // Waits out the time, or less if the overall limit comes first; the "live" line prints the
        // requested time either way.
        waitUntil([&] { return theClock.elapsed() >= end; });
        manager->startLiveVideo(false);
        manager->setLiveFrameSink(nullptr);
        say(QStringLiteral("live %1 %2 %3").arg(frames).arg(ms).arg(statusText(started)));
        if (parser.isSet(save)) {
            if (last.isNull() || !last.save(parser.value(save)))
                fail(QStringLiteral("save"));
            else
                say(QStringLiteral("saved %1x%2").arg(last.width()).arg(last.height()));
        }
    }
    if (camera && parser.isSet(snapshot)) {
        QImage picture;
        bool done = false;
        // Connected before the snapshot is requested, so an early completion is not missed. The
        // handler owns the image and deletes it.
        QObject::connect(manager, &MvDeviceSetManager::signalSnapshotTransferCompleted,
                         [&](RkImage* image, const QVector<QVariant>&, bool, int) {
                             if (image)
                                 picture = image->getQImage();
                             delete image;
                             // Set for a null image too, which ends the wait at once; the empty
                             // picture then leads to the error below.
                             done = true;
                         });
        // The order matters: each condition is evaluated only if the one before it passed, so
        // nothing waits for a snapshot that was refused, and no empty picture is saved.
        if (!manager->snapshotPicture().isOk() || !waitUntil([&] { return done; }) || picture.isNull() ||
            !picture.save(parser.value(snapshot)))
            fail(QStringLiteral("snapshot"));
        else
            say(QStringLiteral("snapshot %1x%2").arg(picture.width()).arg(picture.height()));
    }
    if (parser.isSet(xyMove)) {
        // The cast gives null both for a missing driver and for one of another type; either is
        // reported as an error.
        auto* xy = qobject_cast<RkXYDriver*>(accessory(director, RkAccessoryDriver::KindXY));
        const QStringList target = parser.value(xyMove).split(QLatin1Char(','));
        // A start value no ordinary target equals; it is printed as -2147483648 twice if no
        // position was reported.
        QPoint reported(INT_MIN, INT_MIN);
        if (xy && target.size() == 2) {
            QObject::connect(xy, &RkXYDriver::signalXYPosition, [&](int x, int y) { reported = QPoint(x, y); });
            QObject::connect(xy, &RkXYDriver::signalXYMoveFinished, [&](int x, int y) { reported = QPoint(x, y); });
            const QPoint wanted(target[0].toInt(), target[1].toInt());
            const RkAppStatus status = xy->setParamValue(204, QVariantList{wanted.x(), wanted.y()});
            // Either signal may deliver the target. If the stage stops elsewhere, this lasts until
            // the overall limit and the line below shows the last reported position.
            waitUntil([&] { return reported == wanted; });
            say(QStringLiteral("xy %1 %2 %3").arg(reported.x()).arg(reported.y()).arg(statusText(status)));
        } else {
            fail(QStringLiteral("xy"));
        }
    }
    if (parser.isSet(zMove)) {
        auto* z = qobject_cast<RkZDriver*>(accessory(director, RkAccessoryDriver::KindZ));
        int reported = INT_MIN;
        if (z) {
            QObject::connect(z, &RkZDriver::signalZPosition, [&](int value) { reported = value; });
            // Connected ahead of the move, as for XY, so that a report sent during setParamValue()
            // is counted.
            QObject::connect(z, &RkZDriver::signalZMoveFinished, [&](int value) { reported = value; });
            const int wanted = parser.value(zMove).toInt();
            const RkAppStatus status = z->setParamValue(209, wanted);
            waitUntil([&] { return reported == wanted; });
            say(QStringLiteral("z %1 %2").arg(reported).arg(statusText(status)));
        } else {
            fail(QStringLiteral("z"));
        }
    }
    if (parser.isSet(light)) {
        // Only the status of the call is printed; unlike the moves, nothing waits for the value to
        // be reported back.
        RkAccessoryDriver* driver = accessory(director, RkAccessoryDriver::KindLight);
        if (driver)
            say(QStringLiteral("light %1").arg(statusText(driver->setParamValue(214, parser.value(light).toInt()))));
        else
            fail(QStringLiteral("light"));
    }
    // The manager was given a camera from the director's list, so it is released while the
    // director still exists.
    MvDeviceSetManager::release();
    RkDeviceDirector::release();
    return result;
}
