#pragma once

#include "mvtimelapsegraphicsobject.h"
#include "mvtimelapseplayerbase.h"

#include <QGraphicsProxyWidget>
#include <QGraphicsView>
#include <QList>
#include <QPixmap>
#include <QPointer>
#include <QStringList>

class QGraphicsObject;
class QGraphicsScene;

// Builds the animated thumbnail of a time-lapse folder: a graphics object with the first frames
// as cards and a compact play panel below them. The player lives as long as the object it hands
// out and acts on nothing once the holder has deleted it.
class MvTimeLapseThumbnailPlayer : public MvTimeLapsePlayerBase
{
    Q_OBJECT

public:
    // Stores the object, or null when the folder holds no readable frame, where anObject points.
    MvTimeLapseThumbnailPlayer(QWidget* aParentWidget, const QString& aFolder, QGraphicsObject** anObject, int aWidth);
    ~MvTimeLapseThumbnailPlayer() override;

    const QStringList& framePaths() const { return m_framePaths; }

private slots:
    void slotRewind();
    void slotForward();
    void slotPlayPause();
    void slotTimeLapsePlay();
    void slotSliderValueChanged(int anIndex);

private:
    void loadFrames(const QString& aFolder);
    void rescanFolder(const QString& aFolder);
    void readInterval(const QString& aPath);
    void renameCheck();
    // False once the holder has deleted the object (its panel went with it).
    bool alive() const;

    QPointer<QGraphicsView> m_view;
    QGraphicsScene* m_scene = nullptr;
    QStringList m_framePaths;
    QList<QPixmap> m_pixmaps;
    QStringList m_suffixes;
    QPointer<MvTimeLapseGraphicsObject> m_object;
    QPointer<QGraphicsProxyWidget> m_proxy;
};
