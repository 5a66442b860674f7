// A camera server for tests: the simulated camera in DevHub, the test main window and the real
// tool and handler. Prints "ready <address> <control port> <stream port>" once serving, then the
// server's log lines, and runs until the time is up or it is terminated.
#include "guitestenv.h"
#include "irksimphotocontrol.h"
#include "mvcameraserver.h"
#include "mvcameraserverhandler.h"
#include "mvdevicesetmanager.h"
#include "mvguiserver.h"
#include "mvliverelay.h"
#include "mvtoolbase.h"
#include "rkappsettings.h"
#include "rkappstatus.h"
#include "rkdevicedirector.h"
#include "rkphotodevice.h"
#include "rksignalcenter.h"
#include "testmainwindow.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QTimer>
#include <QUndoStack>

#include <csignal>
#include <cstdio>
#include <memory>

namespace {

// Writes one value inside the "Network" group and closes the group again. A group left open would
// become the prefix of the keys written after it.
void setNetwork(const QString& key, const QVariant& value)
{
    RkAppSettings::beginGroup(QStringLiteral("Network"));
    RkAppSettings::setValue(key, value);
    RkAppSettings::endGroup();
}

} // namespace

// Runs in a fixed order: settings and simulation script, devices, plug-in, log connections, server
// start, ready line, event loop. A failed step prints its reason to stderr and returns 1 before
// the ready line, so a script waiting for that line can tell a failed start by the exit code.
int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addHelpOption();
    const QCommandLineOption script(QStringLiteral("script"), QStringLiteral("Simulation script."), QStringLiteral("file"));
    const QCommandLineOption tcp(QStringLiteral("tcp-port"), QStringLiteral("Control port."), QStringLiteral("port"),
                                 QStringLiteral("49680"));
    const QCommandLineOption stream(QStringLiteral("stream-port"), QStringLiteral("Stream port."),
                                    QStringLiteral("port"), QStringLiteral("49681"));
    const QCommandLineOption network(QStringLiteral("serve-network"), QStringLiteral("Serve on the network."));
    const QCommandLineOption address(QStringLiteral("address"), QStringLiteral("Network address to serve on."),
                                     QStringLiteral("address"));
    const QCommandLineOption allowed(QStringLiteral("allowed"), QStringLiteral("Allowed clients, comma-separated."),
                                     QStringLiteral("list"));
    const QCommandLineOption duration(QStringLiteral("duration"), QStringLiteral("Seconds to run."),
                                      QStringLiteral("s"), QStringLiteral("60"));
    parser.addOptions({script, tcp, stream, network, address, allowed, duration});
    parser.process(app);
    // The path goes into the environment ahead of the device creation below. Without --script the
    // variable is not touched here, so a value given by the caller stays.
    if (parser.isSet(script))
        qputenv("KESTRIX_SIMCAM_SCRIPT", parser.value(script).toLocal8Bit());

    guitest::freshProfile();
    // A port text that is no number becomes 0 through toInt. The ready line converts the same text
    // again, so it would show 0 as well.
    setNetwork(QStringLiteral("TcpPort"), parser.value(tcp).toInt());
    setNetwork(QStringLiteral("StreamPort"), parser.value(stream).toInt());
    setNetwork(QStringLiteral("ServeOnNetwork"), parser.isSet(network));
    // Without --allowed the key is not written at all. The split keeps empty parts and spaces:
    // "a,,b" gives "a", "" and "b".
    if (parser.isSet(allowed))
        setNetwork(QStringLiteral("AllowedClients"), parser.value(allowed).split(QLatin1Char(',')));

    RkDeviceDirector* director = RkDeviceDirector::getInstance();
    director->setPluginFolder(QCoreApplication::applicationDirPath() + QStringLiteral("/DevicePlugins"));
    director->createPhotoDevices();
    // The first device found serves as the camera. An empty list gives null, and the test below
    // then stops before setActiveCamera is called with it.
    RkPhotoDevice* camera = director->getPhotoDevices().isEmpty() ? nullptr : director->getPhotoDevices().first();
    if (!camera || !MvDeviceSetManager::getInstance()->setActiveCamera(camera).isOk()) {
        std::fprintf(stderr, "liverelay_host: no simulated camera\n");
        return 1;
    }

    // Window and undo stack are declared before the plug-in that gets their addresses, so on an
    // early return they are destroyed after it.
    TestMainWindow window;
    QUndoStack undoStack;
    auto plugin = std::make_unique<MvLiveRelay>();
    plugin->create(QStringLiteral("CameraServer"), &window, &undoStack);
    RkSignalCenter::getInstance()->emitSignalAppAboutToStart();
    plugin->tool()->setEnabled(true, false);
    plugin->tool()->slotActivate(true);
    // Fetched after the activation above; null here means that the tool came up without a handler,
    // which is reported as a refused camera.
    MvCameraServerHandler* handler = plugin->handler();
    if (!handler) {
        std::fprintf(stderr, "liverelay_host: the camera was refused\n");
        return 1;
    }
    if (parser.isSet(address)) {
        QComboBox* networks = plugin->panel()->form().theNetworkCB;
        // findData compares with the data stored in the items, not with their visible text, and
        // gives -1 when none matches. The choice is made before the server starts.
        const int index = networks->findData(parser.value(address));
        if (index < 0) {
            std::fprintf(stderr, "liverelay_host: no network with address %s\n", qPrintable(parser.value(address)));
            return 1;
        }
        networks->setCurrentIndex(index);
    }
    // Connected before the start, so lines logged while starting appear too. The lines bring their
    // own line feed, and the flush gets them out at once when stdout is a pipe.
    QObject::connect(handler->server(), &MvCameraServer::signalWriteLog, [](const QString& line) {
        std::fputs(qPrintable(QStringLiteral("log ") + line), stdout);
        std::fflush(stdout);
    });
    // Statuses and the writer's messages go to the same output.
    RkAppStatus::theLogCB.store([](RkAppStatus status) {
        // Trimming first and then adding one line feed gives a status the same ending whether or
        // not its message had one.
        std::fputs(qPrintable(QStringLiteral("status ") + status.getMessage().trimmed() + QLatin1Char('\n')), stdout);
        std::fflush(stdout);
    });
    if (!handler->setServerRunning(true)) {
        std::fprintf(stderr, "liverelay_host: %s\n", qPrintable(plugin->panel()->form().theTLServerStatus->text()));
        return 1;
    }
    // Terminating ends the event loop, so the server stops in order; set before "ready", so a
    // script that stops the host at once still sees the orderly end.
    static QApplication* theApp = &app;
    std::signal(SIGTERM, [](int) { QMetaObject::invokeMethod(theApp, &QCoreApplication::quit, Qt::QueuedConnection); });
    std::printf("ready %s %d %d\n", qPrintable(handler->servingAddress().toString()), parser.value(tcp).toInt(),
                parser.value(stream).toInt());
    // Without this flush the line could stay in the buffer while a script at the other end of a
    // pipe waits for it.
    std::fflush(stdout);

    // The seconds may have a fraction: "0.5" gives 500 ms. Text that is no number gives 0, which
    // ends the loop as soon as it runs.
    QTimer::singleShot(int(parser.value(duration).toDouble() * 1000), &app, &QCoreApplication::quit);
    const int result = app.exec();
    plugin->tool()->slotActivate(false);
    // The plug-in owns its tool and handler and deletes them; they go while the devices are still there.
    plugin.reset();
    // Released after the plug-in is gone, and the set manager before the director, because its
    // active camera came from the director.
    MvDeviceSetManager::release();
    RkDeviceDirector::release();
    return result;
}
