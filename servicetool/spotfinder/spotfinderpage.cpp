/*
 * Builds the panel and runs the blemish search behind its Start button. A click passes the
 * firmware gate, then a modal warning, and then the search goes to the global thread pool while
 * the calling thread loops, feeding the bar and processing events. The click handler holds the
 * camera's unique_ptr by reference, so that pointer must outlive the panel.
 */
#include "spotfinderpage.h"

#include "darkblemishsearch.h"
#include "firmwaregate.h"
#include "servicecamera.h"

#include <QApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QThreadPool>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <QtConcurrent/QtConcurrentRun>

namespace {

constexpr int kTickMs = 500;

QString tr(const char* text)
{
    return QCoreApplication::translate("SpotFinder", text);
}

} // namespace

void showInformation(const QString& title, const QString& text)
{
    QMessageBox box(QMessageBox::Information, title, text, QMessageBox::Ok);
    box.exec();
}

QGroupBox* createSpotFinderPanel(std::unique_ptr<ServiceCamera>& camera, const QString& helpText, SendMessage send)
{
    auto* group = new QGroupBox(tr("Dark blemishes"));
    auto* start = new QPushButton(tr("Start"), group);
    auto* bar = new QProgressBar(group);
    // The range counts half-second ticks, not percent of work: 3 s show as 6.
    bar->setRange(0, 100);
    bar->setValue(0);
    auto* help = new QToolButton(group);
    help->setText(tr("?"));
    auto* layout = new QVBoxLayout(group);
    layout->addWidget(start);
    layout->addWidget(bar);
    auto* row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(help);
    layout->addLayout(row);

    QObject::connect(start, &QPushButton::clicked, group,
                     [bar, &camera, send = std::move(send)] { startDarkBlemishSearch(bar, camera, send); },
                     Qt::DirectConnection);
    QObject::connect(help, &QToolButton::clicked, group, [helpText] { showInformation(tr("Help"), helpText); },
                     Qt::DirectConnection);
    return group;
}

void startDarkBlemishSearch(QProgressBar* bar, std::unique_ptr<ServiceCamera>& camera, const SendMessage& send,
                            const QString& parameterFile)
{
    // The null test comes first because the gate dereferences the camera; a missing camera gets
    // the same message as old firmware.
    if (!camera || !firmwareSupportsSearch(*camera)) {
        showInformation(tr("Info"), tr("Searching for dark blemishes cannot be done with the outdated firmware on the "
                                       "camera.\nPlease update the firmware first!"));
        return;
    }
    showInformation(tr("Info"), tr("Please make sure that no light falls on the sensor.\nCover the sensor with the "
                                   "protection cap!"));
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The task works on this object, so nothing run from the event loop below may reset the
    // owner's pointer.
    ServiceCamera& device = *camera;
    // The pool's task wrapper catches what the task throws (a parameter text it cannot read).
    QFuture<void> task = QtConcurrent::run(QThreadPool::globalInstance(),
                                           [&device, send, parameterFile] { runDarkBlemishSearch(device, send, parameterFile); });
    // Timeouts arrive only through processEvents in the loop. Beyond 100 ticks (50 s) QProgressBar
    // ignores the value and the bar stays put.
    int ticks = 0;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&ticks] { ++ticks; });
    timer.start(kTickMs);
    // Queued messages, timers and painting go on; user input waits until the search ends.
    while (task.isRunning() || !task.isFinished()) {
        bar->setValue(ticks);
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
    timer.stop();
    // Also reached when the task threw, since polling the future's state does not rethrow.
    bar->setValue(100);
    QApplication::restoreOverrideCursor();
}
