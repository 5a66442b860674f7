#pragma once

#include "mvgsdragitem.h"

#include <QPen>

class QPainter;

// A measurement item with square node handles: handles, selection tolerance and trash offset
// keep their size on screen at any zoom.
class MvGsHandleItem : public MvGsDragItem
{
    Q_OBJECT
public:
    using MvGsDragItem::MvGsDragItem;

    void adjustScale(double scale) override;
    double handleSize() const { return m_handleSize; }

protected:
    // The h x h handle square centred on the point.
    QRectF handleRect(const QPointF& centre) const;
    // The first of the nodes (item coordinates) whose handle meets the tolerance square around
    // the point; -1 when none.
    int handleAt(const QPointF& point, int tolerance, const QVector<QPointF>& nodes) const;
    // The pen of the body: highlighted when selected or current, dashed while a node is dragged.
    QPen bodyPen(QPainter* painter) const;
    // The handles, when the item is current and not moved as a whole.
    void paintHandles(QPainter* painter, const QVector<QPointF>& nodes) const;
    int dragTolerance() const override { return int(m_selTolerance); }
    // A press restores the stored pen, which a drag may have dashed.
    void beforePress() override { setPenStyle(Qt::PenStyle(m_penStyle), m_penWidth); }

    double m_selTolerance = kDefaultSelSize;
    double m_handleSize = 11;
    double m_inverseScale = 1.0;
    QPointF m_trashOffset{10, 10};
};
