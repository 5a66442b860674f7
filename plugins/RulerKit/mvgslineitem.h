#pragma once

#include "mvgsobject.h"

#include <QPointF>

// A measured straight line: the item's position is the start point, the end point is kept
// relative to it. Shared by the distance and the other line measurements, which differ in their
// type and in what a body press or a release does.
class MvGsLineItem : public MvGsObject
{
    Q_OBJECT
public:
    MvGsLineItem(RkGsManipulator* manipulator, QGraphicsItem* parent, const QString& name, const QString& lineKey);

    const QString& getLineKey() const { return m_lineKey; }
    QPointF getEndPoint() const { return m_endPoint; }
    // The end point relative to the start point.
    void setEndPoint(const QPointF& endPoint);

    void adjustScale(double scale) override;
    bool isPointOnObject(const QPointF& point, int& part, int tolerance) const override;
    void moveObjectBy(const QPointF& delta) override;
    bool isMoving() override { return m_moving; }
    bool isNodeMoving() override { return m_nodeMoving; }
    void manipMousePressEvent(QMouseEvent* event) override;
    void manipMouseMoveEvent(QMouseEvent* event) override;
    void manipMouseReleaseEvent(QMouseEvent* event) override;

    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

    double handleSize() const { return m_handleSize; }

protected:
    // Whether a press on the line itself starts a whole-item drag.
    virtual bool bodyPressMoves() const { return true; }
    // Whether the release of a whole-item drag is reported like a node drag.
    virtual bool reportsBodyDrag() const { return false; }
    // Places the trash (and, in subclasses, the active) button by the end point.
    virtual void layoutButtons();
    // The button position for the offset, moved off the label and inside the parent.
    QPointF buttonPosition(const QPointF& offset) const;

    QPointF m_trashOffset{10, 10};

private:
    // The node handle under the square of the tolerance around the point; -1 when none.
    int nodeAt(const QPointF& point, int tolerance) const;
    QRectF handleRect(const QPointF& centre) const;

    QString m_lineKey;
    QPointF m_endPoint;
    QPointF m_lastGlobalPos;
    bool m_moving = false;
    bool m_nodeMoving = false;
    double m_selTolerance = kDefaultSelSize;
    double m_handleSize = 11;
    double m_inverseScale = 1.0;
    int m_movingNode = -1;
};

// The distance measurement's line (type 66653).
class MvGsDistance : public MvGsLineItem
{
    Q_OBJECT
public:
    using MvGsLineItem::MvGsLineItem;
    enum { Type = 66653 };
    int type() const override { return Type; }
};
