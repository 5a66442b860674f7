#pragma once

#include "framedata.h"
#include "rkgsmanipulator.h"

#include <QCursor>
#include <QPointF>
#include <QSize>

class MvMagnifierSettings;
class MvOpacityAnimation;
class MvRkGsView;
class MvScaleAnimation;
class QGraphicsPixmapItem;
class QGraphicsRectItem;
class QWidget;

// The workspace's zoom and pan tool: scale 1, fit to the window or a given scale. In fit mode it
// offers the magnifier glass and a detail window dragged open with the left button that shows
// the pressed area at scale 1 with the objects drawn in; in the other modes a left drag moves
// the image. The space bar makes it the forced manipulator from any other tool.
class MvRkGsManipZoom : public RkGsManipulator
{
    Q_OBJECT

public:
    enum ZoomMode : int { kOneToOne = 0, kFitToWindow = 1, kGivenScale = 2 };

    MvRkGsManipZoom(MvRkGsView* view, QObject* parent, QUndoStack* undoStack);
    ~MvRkGsManipZoom() override;

    int getObjectType() override { return 0; }
    bool eventFilter(QObject* watched, QEvent* event) override;
    void activate() override;
    void deactivate() override;
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void hoverEnterEvent(QGraphicsSceneHoverEvent* event) override;
    void hoverLeaveEvent(QGraphicsSceneHoverEvent* event) override;
    void hoverMoveEvent(QGraphicsSceneHoverEvent* event) override;
    const QCursor& getCursor() const override { return m_handCursor; }
    virtual int getHotKey() { return Qt::Key_Space; }

    void setZoomMode(int mode, double scale, bool animated);
    // Fits when the scale is at or below the fit, goes to 1:1 near 1, else caps at 2.
    void setScaleValue(double scale, bool animated);
    int getZoomMode() const { return m_zoomMode; }
    const QCursor& getGlassCursor() const { return m_glassCursor; }
    const MvMagnifierSettings* getMagnifierSettings() const { return m_magnifier; }
    QGraphicsPixmapItem* getDetailPixmapItem() const { return m_detailPixmap; }
    QGraphicsRectItem* getDetailFrameItem() const { return m_detailFrame; }
    const QPointF& getDetailOrigin() const { return m_detailOrigin; }
    MvScaleAnimation* getScaleAnimation() const { return m_scaleAnimation; }
    MvOpacityAnimation* getOpacityAnimation() const { return m_opacityAnimation; }

public slots:
    void slotOpacity(const QVariant& value);
    void slotScale(const QVariant& value);
    void slotFrameReadyInKernel(qint64 frame);
    void slotMediaLodaedInKernel();
    void slotFrameShownInKernel();
    void slotGetImageFragmentCompleted(FrameData data, bool& handled);

private:
    double fitScale() const;
    void setZoomCentre();
    void setOneToOne(bool animated);
    void fitToWindow();
    void animateScale(double to);
    bool isActive() const;
    void setEditorCursor(const QCursor& cursor);
    // Image-completion deliveries reach the tool only from a left press in fit mode to the release.
    void connectImageCompleted(bool connected);
    void updateDetailWindow(const QPointF& cursorScenePos);
    void requestFragment(const QRect& region, qint64 frame);
    void deleteDetailWindow();

    bool m_leftDrag = false;
    QCursor m_glassCursor;
    MvRkGsView* m_view;
    QWidget* m_frame;
    QCursor m_handCursor{Qt::OpenHandCursor};
    QPointF m_pressPos;
    QPointF m_zoomCentre;
    QGraphicsPixmapItem* m_detailPixmap = nullptr;
    QGraphicsRectItem* m_detailFrame = nullptr;
    QPointF m_detailOrigin;
    bool m_fading = false;
    int m_awaitedRequest = -1;
    MvOpacityAnimation* m_opacityAnimation;
    MvScaleAnimation* m_scaleAnimation;
    int m_zoomMode = kFitToWindow;
    // The editor's content size at the last fit.
    QSizeF m_fittedSize;
    MvMagnifierSettings* m_magnifier;
    QMetaObject::Connection m_imageCompleted;
};
