/*
 * Holds a free-hand outline as nodes relative to the item position and draws it as a closed
 * polygon or an open polyline. Replacing the nodes or changing the scale also repositions the
 * trash button, while appending a node does not. Each change is announced to the scene beforehand,
 * since the bounding rectangle is computed from the nodes.
 */
#include "mvgsfreeform.h"

#include <QPainter>

void MvGsFreeForm::addNode(const QPointF& point)
{
    prepareGeometryChange();
    if (m_nodes.isEmpty()) {
        setPos(point);
        m_nodes.append(QPointF(0, 0));
    } else {
        // With the first node at (100, 50), a point at (130, 70) is stored as (30, 20).
        m_nodes.append(point - pos());
    }
    update();
}

void MvGsFreeForm::setNodes(const QPolygonF& nodes)
{
    prepareGeometryChange();
    m_nodes = nodes;
    placeTrash();
    update();
}

void MvGsFreeForm::setClosed(bool closed)
{
    prepareGeometryChange();
    m_closed = closed;
    update();
}

void MvGsFreeForm::placeTrash()
{
    if (m_nodes.size() > 2)
        setTrashPos(m_trashOffset);
}

void MvGsFreeForm::adjustScale(double scale)
{
    prepareGeometryChange();
    MvGsDragItem::adjustScale(scale);
    m_selTolerance = kDefaultSelSize / scale;
    if (isScaleAdjustAllowed())
        m_trashOffset = QPointF(10.0 / scale, 10.0 / scale);
    placeTrash();
    update();
}

bool MvGsFreeForm::isPointOnObject(const QPointF& point, int& part, int tolerance) const
{
    if (MvGsDragItem::isPointOnObject(point, part, tolerance))
        return true;
    part = 0;
    // containsPoint closes the outline implicitly, so an open free line is also hit inside the
    // area it curls around.
    return m_nodes.containsPoint(mapFromParent(point), Qt::WindingFill);
}

QRectF MvGsFreeForm::boundingRect() const
{
    return m_nodes.boundingRect();
}

void MvGsFreeForm::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    if (isAlwaysHidden() || m_nodes.isEmpty())
        return;
    const QPen pen = (isSelected() || isCurrent()) ? m_pen : m_secondPen;
    // Antialiasing is off when the pen would be thinner than one device pixel.
    painter->setRenderHint(QPainter::Antialiasing, pen.widthF() * painter->transform().m11() >= 1);
    painter->setBrush(Qt::NoBrush);
    painter->setPen(pen);
    if (m_closed)
        painter->drawPolygon(m_nodes);
    else
        painter->drawPolyline(m_nodes);
}
