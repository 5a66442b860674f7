#pragma once

#include "mvgshandleitem.h"

#include <QPolygonF>

// A circle measurement (type 66656) through up to three points on its circumference. Once three
// nodes exist the item's origin is the centre (rounded to whole pixels) and the nodes are kept
// relative to it; while drawing, node 0 is the first press point at the origin.
class MvGsCircle : public MvGsHandleItem
{
    Q_OBJECT
public:
    enum { Type = 66656 };

    MvGsCircle(RkGsManipulator* manipulator, QGraphicsItem* parent, const QString& name, bool radiusMode);

    // `position` in parent coordinates; indices above 2 are ignored.
    void setNode(int index, const QPointF& position);
    // Places a stored circle: the centre in parent coordinates and up to three nodes relative to it.
    void setShape(const QPointF& centre, const QPolygonF& nodes);
    const QPolygonF& getNodes() const { return m_nodes; }
    double getRadius() const { return m_radius; }
    bool isRadiusMode() const { return m_radiusMode; }

    int type() const override { return Type; }
    void setDisplayValue(const QString& value) override;
    bool isPointOnObject(const QPointF& point, int& part, int tolerance) const override;
    bool isRectContainsObject(const QRectF& rect) const override;
    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

protected:
    int nodeAt(const QPointF& point, int tolerance) const override;
    void dragNodeTo(int node, const QPointF& point) override;

private:
    void replaceNode(int index, const QPointF& node);
    void updateGeometry();
    // Moves the origin by the offset (the new centre), keeping nodes and label where they are.
    void moveCentreBy(const QPointF& offset);

    double m_radius = 0;
    QPolygonF m_nodes;
    bool m_radiusMode;
};
