/*
 * Divides handle size, selection tolerance and trash offset by the scale, and uses the handle
 * squares for both hit testing and drawing. Subclasses pass their own nodes to handleAt and
 * paintHandles. When painting, bodyPen goes first, because it clears the brush that could
 * otherwise fill the handle squares.
 */
#include "mvgshandleitem.h"

#include <QPainter>

void MvGsHandleItem::adjustScale(double scale)
{
    prepareGeometryChange();
    MvGsDragItem::adjustScale(scale);
    m_inverseScale = 1.0 / scale;
    m_selTolerance = kDefaultSelSize / scale;
    // At scale 2 the side is 5.5 item units, still 11 pixels on screen.
    m_handleSize = 11.0 / scale;
    if (isScaleAdjustAllowed())
        m_trashOffset = QPointF(10.0 / scale, 10.0 / scale);
    update();
}

QRectF MvGsHandleItem::handleRect(const QPointF& centre) const
{
    return QRectF(centre.x() - m_handleSize / 2, centre.y() - m_handleSize / 2, m_handleSize, m_handleSize);
}

int MvGsHandleItem::handleAt(const QPointF& point, int tolerance, const QVector<QPointF>& nodes) const
{
    const QPoint p = point.toPoint();
    const QRectF square(p.x() - tolerance / 2, p.y() - tolerance / 2, tolerance, tolerance);
    for (int i = 0; i < nodes.size(); ++i) {
        // The lowest index wins where handles overlap; a zero tolerance gives an empty square that
        // meets none.
        if (square.intersects(handleRect(nodes[i])))
            return i;
    }
    return -1;
}

QPen MvGsHandleItem::bodyPen(QPainter* painter) const
{
    QPen pen = (isSelected() || isCurrent()) ? m_pen : m_secondPen;
    // The pen is a copy, so the dashes stay out of the stored pens; dragging the label keeps the
    // body solid.
    if (m_nodeMoving && !isLabelPressed())
        pen.setStyle(Qt::DashLine);
    painter->setRenderHint(QPainter::Antialiasing, pen.widthF() * painter->transform().m11() >= 1);
    painter->setBrush(Qt::NoBrush);
    painter->setPen(pen);
    return pen;
}

void MvGsHandleItem::paintHandles(QPainter* painter, const QVector<QPointF>& nodes) const
{
    if (nodes.isEmpty() || !isCurrent() || m_moving)
        return;
    painter->setPen(QPen(QColor(49, 49, 49), m_inverseScale, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    for (const QPointF& node : nodes)
        painter->drawRect(handleRect(node));
}
