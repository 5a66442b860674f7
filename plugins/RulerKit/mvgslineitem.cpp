/*
 * Draws a straight line from the item origin to m_endPoint, hit-tests it and lets either end be
 * dragged. Both drags go through setEndPoint, which lays out the buttons again; layoutButtons is
 * virtual, so a subclass can place further buttons at the same moments. Drag positions are in
 * parent coordinates, while the end point is relative to the start.
 */
#include "mvgslineitem.h"

#include "mvgsfloatinglabel.h"
#include "rkgsmanipulator.h"

#include <QGraphicsPixmapItem>
#include <QLineF>
#include <QMouseEvent>
#include <QPainter>

#include <cmath>

MvGsLineItem::MvGsLineItem(RkGsManipulator* manipulator, QGraphicsItem* parent, const QString& name,
                           const QString& lineKey)
    : MvGsHandleItem(manipulator, parent, name)
    , m_lineKey(lineKey)
{
    // Flat caps end the stroke exactly at the measured points instead of half a pen width beyond.
    m_pen.setCapStyle(Qt::FlatCap);
    m_secondPen.setCapStyle(Qt::FlatCap);
}

void MvGsLineItem::setEndPoint(const QPointF& endPoint)
{
    prepareGeometryChange();
    m_endPoint = endPoint;
    layoutButtons();
    update();
}

int MvGsLineItem::nodeAt(const QPointF& point, int tolerance) const
{
    return handleAt(point, tolerance, {mapToParent(QPointF(0, 0)) - pos(), mapToParent(m_endPoint) - pos()});
}

bool MvGsLineItem::isPointOnObject(const QPointF& point, int& part, int tolerance) const
{
    if (MvGsHandleItem::isPointOnObject(point, part, tolerance))
        return true;
    part = 0;
    const QPointF local = mapFromParent(point);
    const double half = std::max(m_selTolerance, double(tolerance)) / 2;
    // The diagonals of a square around the point are tested against the line. With half = 4 and a
    // long line along y = 0, a point at y = 3 hits, since its diagonals span -1 to 7; one at y = 5
    // misses.
    const QPointF a1 = local + QPointF(-half, -half), a2 = local + QPointF(half, half);
    const QPointF b1 = local + QPointF(-half, half), b2 = local + QPointF(half, -half);
    QPointF at;
    if (linesIntersect(QPointF(0, 0), m_endPoint, a1, a2, at) || linesIntersect(QPointF(0, 0), m_endPoint, b1, b2, at))
        return true;
    // A click just beyond an end can still meet its handle; on a miss part is left at -1.
    part = nodeAt(local, tolerance);
    return part >= 0;
}

void MvGsLineItem::dragNodeTo(int node, const QPointF& point)
{
    if (node == 0) {
        // The start follows the mouse; the end stays where it is on screen.
        const QPointF end = pos() + m_endPoint;
        // The end had to be read before this call changes pos(). With the start at x = 10 and a
        // relative end of 50, the end lies at 60, so moving the start to 20 leaves a relative end
        // of 40.
        setPos(point);
        setEndPoint(end - point);
    } else {
        setEndPoint(point - pos());
    }
    layoutButtons();
}

QRectF MvGsLineItem::boundingRect() const
{
    // normalized() covers an end left of or above the start; the handle squares give a flat
    // horizontal line some height.
    return QRectF(QPointF(0, 0), m_endPoint).normalized().united(handleRect(QPointF(0, 0))).united(handleRect(m_endPoint));
}

void MvGsLineItem::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    if (isAlwaysHidden())
        return;
    bodyPen(painter);
    painter->drawLine(QPointF(0, 0), m_endPoint);
    paintHandles(painter, {QPointF(0, 0), m_endPoint});
}

void MvGsLineItem::layoutButtons()
{
    setTrashPos(buttonPosition(m_trashOffset));
}

QPointF MvGsLineItem::buttonPosition(const QPointF& offset) const
{
    QPointF at = m_endPoint + offset;
    const MvGsFloatingLabel* label = getLabel();
    if (label && label->isVisible()) {
        const QRectF labelBox = label->mapRectToItem(this, label->boundingRect());
        const QLineF line(QPointF(0, 0), m_endPoint);
        const QLineF edges[] = {QLineF(labelBox.topLeft(), labelBox.topRight()),
                                QLineF(labelBox.topRight(), labelBox.bottomRight()),
                                QLineF(labelBox.bottomRight(), labelBox.bottomLeft()),
                                QLineF(labelBox.bottomLeft(), labelBox.topLeft())};
        // A line lying wholly inside the label crosses no edge, so its ends are checked as well.
        bool crosses = labelBox.contains(QPointF(0, 0)) || labelBox.contains(m_endPoint);
        for (const QLineF& edge : edges)
            crosses = crosses || line.intersects(edge, nullptr) == QLineF::BoundedIntersection;
        if (crosses) {
            const double labelY = label->pos().y();
            const double labelHeight = labelBox.height();
            // Only y moves, to the side of the label where the end lies. With label y 40, height
            // 20 and offset 10, an end at y 60 gives 80 and one at y 30 gives 0.
            at.setY(m_endPoint.y() > labelY ? labelY + labelHeight + 2 * offset.y()
                                            : labelY - labelHeight - 2 * offset.y());
        }
    }
    if (parentItem()) {
        const QRectF bounds = mapRectFromParent(parentItem()->boundingRect());
        // Clamping comes last, so staying within the parent outranks clearing the label; in a
        // parent smaller than the button, the right and bottom edges win.
        QRectF box(at, QSizeF(kButtonSize * m_inverseScale, kButtonSize * m_inverseScale));
        if (box.left() < bounds.left())
            box.moveLeft(bounds.left());
        if (box.right() > bounds.right())
            box.moveRight(bounds.right());
        if (box.top() < bounds.top())
            box.moveTop(bounds.top());
        if (box.bottom() > bounds.bottom())
            box.moveBottom(bounds.bottom());
        at = box.topLeft();
    }
    return at;
}
