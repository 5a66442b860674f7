#pragma once

#include <rkgsobject.h>

#include <QElapsedTimer>
#include <QPoint>
#include <QRect>

class MvGsManipVideoRect;
class MvGuiVideoRectCtrl;
class QGraphicsProxyWidget;
class RkImage;

// The live rectangle: the current reduced live frame over the composition at the tool's estimate
// of where the camera looks. Draws the frame at screen resolution, its red outline, the matched
// strip, the tracked template and a blinking dot while painting; relays drags to the tool.
class MvGsLiveImage : public RkGsObject
{
    Q_OBJECT

public:
    static constexpr int kItemType = 66649;

    MvGsLiveImage(MvGsManipVideoRect* manipulator, QGraphicsItem* parent, const QString& name);
    ~MvGsLiveImage() override;

    void setFrameSource(RkImage** frame);
    void setWhiteRect(const QRect& rect) { m_whiteRect = rect; }
    QRect whiteRect() const { return m_whiteRect; }
    MvGuiVideoRectCtrl* controlPanel() const { return m_panel; }
    bool isPressed() const { return m_pressed; }
    // Geometry of the frame changed; repaints.
    void frameChanged();

    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;
    int type() const override { return kItemType; }

    void setSelected(bool selected) override;
    bool isPointOnObject(const QPointF&, int&, int) const override { return false; }
    bool isMoving() override { return m_pressed; }
    bool isNodeMoving() override { return false; }
    void manipMousePressEvent(QMouseEvent* event) override;
    void manipMouseMoveEvent(QMouseEvent* event) override;
    void manipMouseReleaseEvent(QMouseEvent* event) override;

private:
    const RkImage* frame() const { return m_frame ? *m_frame : nullptr; }

    bool m_pressed = false;
    QPoint m_lastMousePos;
    RkImage** m_frame = nullptr;
    QRect m_whiteRect;
    MvGsManipVideoRect* m_manipulator;
    MvGuiVideoRectCtrl* m_panel;
    QGraphicsProxyWidget* m_proxy;
    QElapsedTimer m_blinkTimer;
    bool m_blink = false;
};
