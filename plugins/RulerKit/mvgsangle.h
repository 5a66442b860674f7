#pragma once

#include "mvgsdragitem.h"

#include <QLineF>
#include <QPainterPath>
#include <QPolygonF>

// An angle measurement (type 66651): two legs of two nodes each, measured at the intersection of
// the lines through them. After arranging, the vertex is the item's origin, nodes 0 and 2 are the
// near and nodes 1 and 3 the far nodes of the legs.
class MvGsAngle : public MvGsDragItem
{
    Q_OBJECT
public:
    enum { Type = 66651 };

    MvGsAngle(RkGsManipulator* manipulator, QGraphicsItem* parent, const QString& name);

    // `point` in parent coordinates.
    void setNode(int index, const QPointF& point);
    void setNodes(const QPolygonF& nodes);
    const QPolygonF& getNodes() const { return m_nodes; }
    // Shows the construction lines unless told otherwise (an angle rebuilt from the kernel).
    void setInnerAngle(bool inner, bool showConstruction = true);
    bool isInnerAngle() const { return m_inner; }
    void updateGeometry();
    void arrangeNodes();
    double getAngle() const { return m_angle; }
    bool isShowingConstruction() const { return m_showConstruction; }

    // The intersection of the two lines; (0, 0) when parallel or either is null.
    static QPointF intersectLines(const QLineF& l1, const QLineF& l2);
    // The line through a and b clipped to the rectangle (0, 0)-(w, h).
    static QLineF extendLineToRect(const QPointF& a, const QPointF& b, double w, double h);

    int type() const override { return Type; }
    void adjustScale(double scale) override;
    bool isPointOnObject(const QPointF& point, int& part, int tolerance) const override;
    bool isRectContainsObject(const QRectF& rect) const override;
    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

protected:
    int nodeAt(const QPointF& point, int tolerance) const override;
    void dragNodeTo(int node, const QPointF& point) override;
    void finishNodeDrag() override { arrangeNodes(); }
    int dragTolerance() const override { return int(m_hitTolerance); }

private:
    QPainterPath buildArcPath(double& angle, QPointF& anchor) const;
    QRectF handleRect(const QPointF& centre) const;
    QRectF parentRect() const;
    bool vertexInside() const;
    // The node of the leg (first index) farther from the point: the second only when strictly farther.
    int fartherNode(int first, const QPointF& from) const;

    double m_angle = 0;
    QPolygonF m_nodes;
    QLineF m_lineA;
    QLineF m_lineB;
    QPainterPath m_arc;
    bool m_showConstruction = false;
    double m_hitTolerance = kDefaultSelSize;
    double m_handleSize = 11;
    QPointF m_trashOffset{10, 10};
    double m_handlePenWidth = 1;
    double m_arcRadius = 40;
    bool m_inner = true;
};
