/*
 * Plays time-lapse recordings: create() builds the main player and subscribes to requests for a
 * medium's graphics object, which are then answered by a thumbnail player on the plug-in's own
 * thread.
 */
#include "mvintervalshot.h"

#include "mvguimainwindowbase.h"
#include "mvtimelapsemainplayer.h"
#include "mvtimelapsethumbnailplayer.h"
#include "rkappstatus.h"
#include "rksignalcenter.h"

#include <QFileInfo>
#include <QGraphicsObject>
#include <QThread>

namespace {
const QString kKey = QStringLiteral("TimeLapse Playout");
} // namespace

QStringList MvIntervalShot::keys() const
{
    return {kKey};
}

int MvIntervalShot::loadOrder() const
{
    return 210;
}

bool MvIntervalShot::create(const QString& key, MvGuiMainWindowBase* mainWindow, QUndoStack*)
{
    if (key != kKey)
        return false;
    m_mainWindow = mainWindow;
    m_mainPlayer = new MvTimeLapseMainPlayer(mainWindow);
    // A direct connection runs the handler inside the emit, so the caller finds its pointer and
    // status filled in when the emit returns.
    connect(RkSignalCenter::getInstance(), &RkSignalCenter::signalMediaGetMediaGsObject, this,
            &MvIntervalShot::dispatchGsObjectRequest, Qt::DirectConnection);
    RkAppStatus::logMessage(QStringLiteral("Time lapse plugin loaded"));
    return true;
}

void MvIntervalShot::dispatchGsObjectRequest(const QString& imageFileName, QGraphicsObject** uProxy, int aWidth,
                                             RkAppStatus& anError)
{
    // A blocking queued call to one's own thread would deadlock, so same-thread requests are
    // served directly. In the other case the caller waits, which keeps the variables captured by
    // reference alive.
    if (QThread::currentThread() == thread()) {
        slotMediaGetStackGsObject(imageFileName, uProxy, aWidth, anError);
        return;
    }
    QMetaObject::invokeMethod(
        this, [&] { slotMediaGetStackGsObject(imageFileName, uProxy, aWidth, anError); },
        Qt::BlockingQueuedConnection);
}

void MvIntervalShot::slotMediaGetStackGsObject(QString imageFileName, QGraphicsObject** uProxy, int aWidth,
                                               RkAppStatus& anError)
{
    // An existing regular file is left alone, as is a request with nowhere to put the object.
    if (!uProxy || QFileInfo(imageFileName).isFile())
        return;
    auto* player = new MvTimeLapseThumbnailPlayer(m_mainWindow, imageFileName, uProxy, aWidth);
    m_thumbnailPlayer = player;
    // The player's constructor fills *uProxy; if it is still null, the player is dropped and the
    // error reported.
    if (!*uProxy) {
        delete player;
        anError.setAndLogStatus(RkAppStatus::Error, -1, QStringLiteral("error during creating time-lapse thumbnail"),
                                QStringLiteral("MvIntervalShot::slotMediaGetStackGsObject"));
        return;
    }
    // The player goes with the object it handed out.
    connect(*uProxy, &QObject::destroyed, player, [player] { delete player; });
}
