#pragma once

#include "mvclock.h"

#include <QPixmap>
#include <QPoint>
#include <QRectF>
#include <QWidget>

class MvRkGsView;

// A thumbnail of the whole image floating over the workspace view while the zoomed image is
// larger than the view, with a rectangle for the part the view shows. Dragging the rectangle
// pans, a short click beside it jumps there, dragging elsewhere moves the window and the
// bottom-right corner resizes it. Thumbnail point (0, 0) sits at widget point (5, 5).
class MvgsNavigationWindow : public QWidget
{
    Q_OBJECT

public:
    explicit MvgsNavigationWindow(QWidget* view);
    ~MvgsNavigationWindow() override;

    void updateNavigator();
    void updateThumbnail();

    int getNavigatorWidth() const { return m_navigatorWidth; }
    const QRectF& getVisibleRect() const { return m_visibleRect; }
    const QPixmap& getThumbnail() const { return m_thumbnail; }

public slots:
    void slotFrameReadyInKernel(qint64 frame);
    void slotNewMediaLoaded();
    void slotSettingsProfileAboutToChange();
    void slotSettingsProfileChanged();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    enum Zone { ZoneNone = 0, ZonePan = 1, ZoneOutside = 2, ZoneResize = 9 };

    int zoneAt(const QPoint& point) const;
    void holdInsideView();
    // Centres the view on the image point of the visible rectangle, pushed into the thumbnail.
    void centerViewOnRect();
    void recordPositions(const QMouseEvent* event);
    void moveAndPan(const QMouseEvent* event);
    void resizeBy(const QPoint& delta);

    QRectF m_visibleRect;
    MvRkGsView* m_view;
    QPixmap m_thumbnail;
    int m_dragZone = ZoneNone;
    MvClock m_pressTimer;
    QPoint m_lastLocalPos;
    QPoint m_lastGlobalPos;
    QPoint m_lastCursorPos;
    int m_navigatorWidth = 128;
    bool m_moving = false;
};
