/*
 * Shows the mirror widget in a main window and runs the Qt event loop until that window closes. A
 * toolbar action saves the mirror's current image, and a timer calls the optional tick in the same
 * thread.
 */
#include "mfcviewer.h"

#include "mirrorwidget.h"

#include <QApplication>
#include <QFileDialog>
#include <QMainWindow>
#include <QTextStream>
#include <QTimer>
#include <QToolBar>

#include <cstdio>

QWidget* mfcCreateMirrorWidget(QWidget* parent) { return new MirrorWidget(parent); }

int mfcShowViewer(int argc, char** argv, std::function<void()> tick)
{
    // Qt needs the application object before the first widget and until the last one is gone, so
    // it is the first local.
    QApplication application(argc, argv);
    QMainWindow window;
    window.setWindowTitle("Stand-in windows");
    auto* mirror = new MirrorWidget;
    // The window takes ownership, so the mirror isn't deleted here.
    window.setCentralWidget(mirror);
    QToolBar* tools = window.addToolBar("View");
    tools->setMovable(false);
    tools->addAction("Save PNG", [&] {
        const QString path = QFileDialog::getSaveFileName(&window, "Save PNG", "windows.png", "PNG (*.png)");
        // An empty path means that the dialog was cancelled.
        if (!path.isEmpty())
            mirror->image().save(path, "PNG");
    });
    window.move(0, 0);
    window.show();
    // Tells a script where the mirror sits on the screen, for comparing a screenshot with it.
    QTimer::singleShot(0, &window, [mirror] {
        const QPoint at = mirror->mapToGlobal(QPoint(0, 0));
        std::printf("mirror at %d %d %d %d\n", at.x(), at.y(), mirror->width(), mirror->height());
        // Output to a pipe is buffered; the flush lets a waiting script read the line at once.
        std::fflush(stdout);
    });
    QTimer ticker;
    if (tick) {
        QObject::connect(&ticker, &QTimer::timeout, &window, [&tick] { tick(); });
        ticker.start(50);
    }
    return application.exec();
}
