#pragma once

#include "mvtimelapsethumbnailplayer.h"
#include "rkplugininterface.h"

#include <QObject>
#include <QPointer>

class MvGuiMainWindowBase;
class MvTimeLapseMainPlayer;
class QGraphicsObject;
class RkAppStatus;

// The time-lapse playout plug-in: opens time-lapse folders as the workspace medium, paints their
// gallery icons and hands out animated thumbnails of them. No tool, panel or settings: it acts
// only through the signal centre.
class MvIntervalShot : public QObject, public RkPluginInterface
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "MvIntervalShot" FILE "intervalshot.json")
    Q_INTERFACES(RkPluginInterface)

public:
    MvIntervalShot() = default;

    QStringList keys() const override;
    bool create(const QString& key, MvGuiMainWindowBase* mainWindow, QUndoStack* undoStack) override;
    int loadOrder() const override;

    MvTimeLapseMainPlayer* mainPlayer() const { return m_mainPlayer; }
    MvTimeLapseThumbnailPlayer* thumbnailPlayer() const { return m_thumbnailPlayer; }

private slots:
    void slotMediaGetStackGsObject(QString imageFileName, QGraphicsObject** uProxy, int aWidth, RkAppStatus& anError);

private:
    // Runs the request in the GUI thread: at once there, blocking the emitter from elsewhere.
    void dispatchGsObjectRequest(const QString& imageFileName, QGraphicsObject** uProxy, int aWidth,
                                 RkAppStatus& anError);

    MvGuiMainWindowBase* m_mainWindow = nullptr;
    MvTimeLapseMainPlayer* m_mainPlayer = nullptr;
    QPointer<MvTimeLapseThumbnailPlayer> m_thumbnailPlayer;
};
