#pragma once

#include "mvgsdragitem.h"

#include <QPolygonF>

// A free-hand outline: closed it is a free form (type 66655), open a free line (66755). Node 0
// is the origin; the item offers no node handles and moves only as a whole.
class MvGsFreeForm : public MvGsDragItem
{
    Q_OBJECT
public:
    enum { ClosedType = 66655, OpenType = 66755 };

    using MvGsDragItem::MvGsDragItem;

    // `point` in parent coordinates; the first node moves the item there.
    void addNode(const QPointF& point);
    void setNodes(const QPolygonF& nodes);
    const QPolygonF& getNodes() const { return m_nodes; }
    void setClosed(bool closed);
    bool isClosed() const { return m_closed; }

    int type() const override { return m_closed ? ClosedType : OpenType; }
    void adjustScale(double scale) override;
    bool isPointOnObject(const QPointF& point, int& part, int tolerance) const override;
    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

protected:
    int nodeAt(const QPointF&, int) const override { return -1; }
    void dragNodeTo(int, const QPointF&) override {}
    int dragTolerance() const override { return int(m_selTolerance); }
    // A body press is taken but moves nothing: the framework moves the outline.
    bool bodyPressMoves() const override { return false; }

private:
    void placeTrash();

    QPolygonF m_nodes;
    bool m_closed = false;
    double m_selTolerance = kDefaultSelSize;
    QPointF m_trashOffset{10, 10};
};
