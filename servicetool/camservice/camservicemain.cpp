/*
 * Builds the service window around one camera and runs the event loop. The window stacks a header,
 * the plug-in panels and a footer in one vertical layout, and the panels receive the camera
 * through the same unique_ptr that runCamService owns. A disconnect is reported on the SDK's
 * thread and crosses to the window's thread as a queued signal. On the way out the callback is
 * cleared first, then the camera is released, and the window with its panels goes last.
 */
#include "camservicemain.h"

#include "mymainwidget.h"
#include "plugininterface.h"
#include "servicecamera.h"
#include "trustedmodule.h"

#include <QApplication>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

#include <vector>

namespace {

// Type selectors outrank the star rule, so a label takes its own text colour but keeps the common
// background. The button gradient runs from 112 at the top to 125 at the bottom.
const char* const kStyleSheet =
    "* { background-color: rgb(98, 98, 98); color: rgb(229, 229, 229); }\n"
    "QLabel { color: rgb(181, 181, 181); }\n"
    "QPushButton, QToolButton { padding-left: 4px; padding-right: 4px; padding-top: 4px; padding-bottom: 4px; "
    "border: 1px solid rgb(49, 49, 49); color: rgb(255, 255, 255); "
    "background-color: qlineargradient(x1: 0, y1: 0, x2: 0, y2: 1, stop: 0 rgb(112, 112, 112), "
    "stop: 1 rgb(125, 125, 125)); }\n"
    "QPushButton:disabled { color: rgb(170, 170, 170); }\n";

// These are free functions without a QObject's tr(), so the translation context is named here.
// Without a matching translation the English text comes back.
QString tr(const char* text)
{
    return QCoreApplication::translate("camservice", text);
}

// The row is returned without a parent; the caller's addLayout takes it over together with its
// widgets.
QHBoxLayout* header(ServiceCamera& camera)
{
    auto* row = new QHBoxLayout;
    auto* icon = new QLabel;
    icon->setPixmap(QIcon(QStringLiteral(":app.ico")).pixmap(48, 48));
    const QString caption = camera.cameraCaption();
    auto* label = new QLabel(camera.sdkVersionText() + QLatin1Char('\n') + caption);
    row->addWidget(icon);
    row->addStretch();
    row->addWidget(label);
    return row;
}

QHBoxLayout* footer()
{
    auto* row = new QHBoxLayout;
    auto* notice = new QLabel(tr("Service functions for the connected camera. Use them with care: they change data "
                                 "stored in the camera."));
    notice->setWordWrap(true);
    auto* licenses = new QPushButton(tr("Licenses"));
    QObject::connect(licenses, &QPushButton::clicked, qApp, &QApplication::aboutQt, Qt::DirectConnection);
    row->addWidget(notice);
    row->addStretch();
    row->addWidget(licenses);
    return row;
}

// Panels of "FirmwareUpdate" plug-ins go first, the others after them, each in load order.
void loadPlugins(const QString& folder, QWidget* window, QVBoxLayout* layout, std::unique_ptr<ServiceCamera>& camera)
{
    QDir dir(folder);
    // A missing folder loads nothing: listing the application folder instead would try every
    // file beside the program as a plug-in.
    if (!dir.exists())
        return;
    std::vector<QWidget*> deferred;
    // NoSort leaves the order to the directory, so the load order does not follow the file names.
    for (const QString& entry : dir.entryList(QDir::Files, QDir::NoSort)) {
        TrustedModule module(QFile::encodeName(dir.absoluteFilePath(entry)).toStdString());
        QObject* instance = module.loadPlugin();
        // A refusal is logged with its reason, while a file that merely yields no plug-in instance
        // is passed over silently.
        if (module.refused())
            qWarning().noquote() << QFile::decodeName(module.error().c_str());
        if (!instance || !instance->qt_metacast(PluginInterface_iid))
            continue;
        // qt_metacast returns the address of the interface part as void*, which may differ from
        // that of the QObject. The cast therefore starts from its result, not from instance.
        auto* plugin = static_cast<PluginInterface*>(instance->qt_metacast(PluginInterface_iid));
        qDebug().noquote() << "Successfully loaded: " + plugin->name();
        const QString name = plugin->name();
        QWidget* panel = plugin->createWidget(window, camera);
        if (name == QLatin1String("FirmwareUpdate"))
            layout->addWidget(panel);
        else
            deferred.push_back(panel);
        // The checked file's object goes without unloading: the plug-in stays for the whole run.
    }
    // If SpotFinder loads before FirmwareUpdate, its panel waits in deferred and still ends up
    // below.
    for (QWidget* panel : deferred)
        layout->addWidget(panel);
}

} // namespace

int runCamService(const QString& pluginFolder)
{
    Q_INIT_RESOURCE(camservice);
    // Set on the application, the style reaches the message boxes as well as the window.
    qApp->setStyleSheet(QString::fromLatin1(kStyleSheet));
    MyMainWidget window;
    window.setWindowFlags(window.windowFlags() & ~Qt::WindowMaximizeButtonHint);

    bool ok = false;
    std::unique_ptr<ServiceCamera> camera = ServiceCamera::create(ok);
    MyMainWidget* target = &window;
    // The callback runs on the SDK's event thread, so it touches no widget and just emits. It
    // holds a plain pointer, which is why it must be cleared while the window exists.
    camera->setDisconnectCallback([target] { emit target->showQuittingMessageBoxAndQuit(); });
    // Queued delivery runs the notice on the window's thread. The SDK's thread does not wait for
    // the box to be closed.
    QObject::connect(&window, &MyMainWidget::showQuittingMessageBoxAndQuit, &window,
                     [] {
                         QMessageBox box(QMessageBox::Information, tr("Info"), tr("Camera disconnected! Quitting now..."),
                                         QMessageBox::Ok);
                         box.exec();
                         QApplication::quit();
                     },
                     Qt::QueuedConnection);

    // The window owns the layout from the start, so a refused start frees the header too.
    auto* layout = new QVBoxLayout(&window);
    // This runs before ok is tested, so create() has to return an object even when it reports
    // failure.
    layout->addLayout(header(*camera));
    int result = 0;
    if (!ok) {
        QMessageBox box(QMessageBox::Information, QStringLiteral("Warning"),
                        tr("Please connect/plug exactly one USB 3.0 Camera!\nTool is quitting now. Please start again!"),
                        QMessageBox::Ok);
        box.exec();
    } else {
        loadPlugins(pluginFolder, &window, layout, camera);
        layout->addLayout(footer());
        window.setWindowTitle(QStringLiteral("USB 3.0 Camera Service Tool"));
        window.show();
        result = QApplication::exec();
    }
    // The SDK's event thread must no longer reach the window once it is gone.
    camera->setDisconnectCallback(nullptr);
    // The panels are destroyed with the window on return, after this release, so their destructors
    // must not count on an open camera.
    camera.reset();
    return result;
}
