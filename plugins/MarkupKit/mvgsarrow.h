#pragma once

#include "mvgsdragitem.h"

#include <QPolygonF>

// An annotation arrow: the item position is the tip, the tail is kept relative to it. The head
// keeps its size in image pixels, the handles theirs on the screen.
class MvGsArrow : public MvGsDragItem
{
    Q_OBJECT
public:
    enum { Type = 66641 };

    MvGsArrow(RkGsManipulator* manipulator, QGraphicsItem* parent, const QString& name);

    int type() const override { return Type; }
    QPointF arrowEnd() const { return m_end; }
    void setArrowEnd(const QPointF& end);
    const QPolygonF& head() const { return m_head; }
    QPointF headBase() const { return m_headBase; }
    double headLength() const { return m_headLength; }
    // Whether the shaft is drawn: the tail lies beyond the head's base.
    bool hasShaft() const;

    void adjustScale(double scale) override;
    bool isPointOnObject(const QPointF& point, int& part, int tolerance) const override;
    bool isRectContainsObject(const QRectF& rect) const override;
    void manipHoverEnterEvent(QHoverEvent* event) override;
    void manipHoverLeaveEvent(QHoverEvent* event) override;

    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

protected:
    int nodeAt(const QPointF& point, int tolerance) const override;
    void dragNodeTo(int node, const QPointF& point) override;
    int dragTolerance() const override { return int(m_selectionSize); }

private:
    void updateArrowHead();
    void placeTrashButton();
    QRectF handleRect(const QPointF& centre) const;
    // The vector from the tip along the shaft of the given length; (length, 0) for a tail on the tip.
    QPointF alongShaft(double length) const;

    QPointF m_end;
    double m_headLength = 25;
    QPolygonF m_head;
    QPointF m_headBase;
    double m_selectionSize = kDefaultSelSize;
    double m_handleSize = 11;
    QPointF m_trashOffset{10, 10};
    double m_handlePenWidth = 1;
};
