/*
 * Runs a test inside the started program and offers helpers that work its window. create() only
 * stores its arguments and waits for the start signal; run() then calls drive(), logs the outcome
 * and closes the window. The helpers log what they did and let pending events run, so drive() can
 * be written as straight-line code.
 */
#include "mvprogramdriver.h"

#include "mvdevicesetmanager.h"
#include "mvguimainwindowbase.h"
#include "rkappstatus.h"
#include "rkimage.h"
#include "rkimagetools.h"
#include "rksignalcenter.h"

#include <QApplication>
#include <QPoint>
#include <QFile>
#include <QTest>
#include <QTimer>
#include <QToolButton>

MvProgramDriver::MvProgramDriver(const QString& name)
    : m_name(name)
{
}

QStringList MvProgramDriver::keys() const
{
    return {m_name};
}

bool MvProgramDriver::create(const QString&, MvGuiMainWindowBase* mainWindow, QUndoStack* undoStack)
{
    m_window = mainWindow;
    m_undoStack = undoStack;
    // The zero timer moves run() out of the signal's emission into the event loop, so the other
    // receivers of the signal are served first.
    connect(RkSignalCenter::getInstance(), &RkSignalCenter::signalAppAboutToStart, this,
            [this] { QTimer::singleShot(0, this, &MvProgramDriver::run); });
    return true;
}

void MvProgramDriver::run()
{
    // The QPointer turns null if the window was destroyed before the timer fired.
    if (!m_window)
        return;
    report(drive() ? QStringLiteral("done") : QStringLiteral("failed"));
    m_window->window()->close();
}

void MvProgramDriver::report(const QString& text) const
{
    RkAppStatus::logMessage(m_name + QStringLiteral(": ") + text);
}

bool MvProgramDriver::checkButton(const char* name)
{
    auto* button = m_window->window()->findChild<QToolButton*>(QLatin1String(name));
    if (!button || !button->isEnabled()) {
        report(QStringLiteral("no enabled %1").arg(QLatin1String(name)));
        return false;
    }
    // A click toggles, so a button that is already checked must be left alone.
    if (!button->isChecked())
        QTest::mouseClick(button, Qt::LeftButton);
    // Lets events queued by the click run before the state is read.
    QApplication::processEvents();
    report(QStringLiteral("%1 checked %2").arg(QLatin1String(name)).arg(int(button->isChecked())));
    return button->isChecked();
}

QString MvProgramDriver::pointText(const QVariant& value)
{
    // A variant that holds no point gives "(0, 0)".
    const QPoint p = value.toPoint();
    return QStringLiteral("(%1, %2)").arg(p.x()).arg(p.y());
}

bool MvProgramDriver::screenshot(const char* prefix, const QString& name, const QString& regions)
{
    const QString request = qEnvironmentVariable((QByteArray(prefix) + "_SHOT_REQUEST").constData());
    const QString done = qEnvironmentVariable((QByteArray(prefix) + "_SHOT_DONE").constData());
    // A file left from an earlier request would end the wait below at once.
    QFile::remove(done);
    QFile file(request + QStringLiteral(".tmp"));
    if (!file.open(QIODevice::WriteOnly))
        return false;
    // The first line is the name and the rest are the regions.
    file.write((name + QLatin1Char('\n') + regions + QLatin1Char('\n')).toUtf8());
    file.close();
    // Renamed into place, so the script never reads half a request.
    QFile::rename(request + QStringLiteral(".tmp"), request);
    // Events are processed during the wait, so the window can still repaint; it gives up after 30
    // seconds.
    const bool taken = QTest::qWaitFor([&done] { return QFile::exists(done); }, 30000);
    report(QStringLiteral("screenshot %1 taken %2").arg(name).arg(int(taken)));
    return taken;
}

bool MvProgramDriver::showGreyStill()
{
    if (!QTest::qWaitForWindowExposed(m_window->window())) {
        report(QStringLiteral("window not exposed"));
        return false;
    }
    MvDeviceSetManager* devices = MvDeviceSetManager::getInstance();
    // Live video is stopped before the still is set, and only if a camera is active.
    if (devices->getActiveCamera())
        devices->startLiveVideo(false);
    // Three channels of 8 bits, each filled with 128.
    auto* image = new RkImage(640, 480, 3, RkImage::Depth8);
    image->fillColor(128, 128, 128);
    RkImageTools::getInstance()->setImageAsNewMedia(image, QPointF(1, 1), 1.0, QStringLiteral("grey"));
    QApplication::processEvents();
    return true;
}
