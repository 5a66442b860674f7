#pragma once

#include "mvtimelapseplayerbase.h"
#include "rkmediainfo.h"

#include <QGraphicsProxyWidget>
#include <QGraphicsView>
#include <QPointer>
#include <QStringList>

class MvGuiMainWindowBase;
class QDomElement;
class QGraphicsScene;
class RkAppStatus;
class RkImage;

// Plays a time-lapse folder as the workspace medium: every load request for a folder lists its
// frames and makes the current one the kernel's image (media type 33, the folder as file path),
// with the play panel floating at the bottom of the image view. Each step re-enters the same
// request. It also paints the gallery icons of time-lapse folders.
class MvTimeLapseMainPlayer : public MvTimeLapsePlayerBase
{
    Q_OBJECT

public:
    explicit MvTimeLapseMainPlayer(MvGuiMainWindowBase* mainWindow);
    ~MvTimeLapseMainPlayer() override;

    QGraphicsProxyWidget* proxy() const { return m_proxy; }
    const QStringList& framePaths() const { return m_framePaths; }
    const QStringList& nameFilters() const { return m_nameFilters; }

public slots:
    void slotMediaStackLoadRequest(QString aName, bool anActivate, bool& isHandled, RkAppStatus& anError);
    // Runs in the gallery's thumbnail thread: touches only its own images and the name filters.
    void slotMediaGetImage(const QString& aName, RkImage** anImage, int aWidth, RkAppStatus& anError);
    void slotRewind();
    void slotForward();
    void slotPlayPause();

private slots:
    void slotMetadataAboutToLoad(QDomElement& aRoot);
    void slotTimeLapsePlay();
    void slotSliderValueChanged(int anIndex);
    void slotNewMediaLoadedInKernel();
    void slotScaleChanged();

private:
    void scanStackFolder(const QString& aFolder);
    void placeControl();
    void showPlaying();
    QString chooseIconFrame(const QString& aFolder) const;

    MvGuiMainWindowBase* m_mainWindow;
    QGraphicsScene* m_scene = nullptr;
    QPointer<QGraphicsView> m_view;
    QPointer<QGraphicsProxyWidget> m_proxy;
    QStringList m_framePaths;
    QStringList m_extensions;
    QStringList m_nameFilters;
    bool m_timerConnected = false;
    RkMediaInfo m_mediaInfo;
    QString m_seriesName;
};
