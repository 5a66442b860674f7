#pragma once

#include "mvgshandleitem.h"

#include <QPointF>

// A measured straight line: the item's position is the start point, the end point is kept
// relative to it. Shared by the distance and the other line measurements, which differ in their
// type and in what a body press or a release does.
class MvGsLineItem : public MvGsHandleItem
{
    Q_OBJECT
public:
    MvGsLineItem(RkGsManipulator* manipulator, QGraphicsItem* parent, const QString& name, const QString& lineKey);

    const QString& getLineKey() const { return m_lineKey; }
    QPointF getEndPoint() const { return m_endPoint; }
    // The end point relative to the start point.
    void setEndPoint(const QPointF& endPoint);

    bool isPointOnObject(const QPointF& point, int& part, int tolerance) const override;

    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

protected:
    int nodeAt(const QPointF& point, int tolerance) const override;
    void dragNodeTo(int node, const QPointF& point) override;
    void finishNodeDrag() override { layoutButtons(); }
    // Places the trash (and, in subclasses, the active) button by the end point.
    virtual void layoutButtons();
    // The button position for the offset, moved off the label and inside the parent.
    QPointF buttonPosition(const QPointF& offset) const;

private:
    QString m_lineKey;
    QPointF m_endPoint;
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
