/*
 * Draws an arrow that can be dragged by its head and tested for hits. The tip is the item's
 * origin, so pos() is the tip in the parent's coordinates, and m_end is the tail relative to it.
 * updateArrowHead() works out the head from m_end, the pen width and m_headLength and stores it
 * for painting and hit tests, so it must run after any of these changes.
 */
#include "mvgsarrow.h"

#include <QGraphicsPixmapItem>
#include <QHoverEvent>
#include <QPainter>

#include <cmath>

MvGsArrow::MvGsArrow(RkGsManipulator* manipulator, QGraphicsItem* parent, const QString& name)
    : MvGsDragItem(manipulator, parent, name)
    , m_head(3)
{
    allowScaleAdjust(false);
    // Flat caps end the shaft exactly at the head's base and at the tail.
    m_pen.setCapStyle(Qt::FlatCap);
    m_secondPen.setCapStyle(Qt::FlatCap);
    updateArrowHead();
}

void MvGsArrow::setArrowEnd(const QPointF& end)
{
    // Must come before m_end changes, because boundingRect() depends on it and the scene needs to
    // know the old area.
    prepareGeometryChange();
    m_end = end;
    placeTrashButton();
    updateArrowHead();
    update();
}

// The point at this distance from the tip towards the tail: for m_end (30, 40) and length 10 it is
// (6, 8). An arrow shorter than 1 has no usable direction and counts as horizontal, which also
// avoids dividing by zero.
QPointF MvGsArrow::alongShaft(double length) const
{
    const double c = std::hypot(m_end.x(), m_end.y());
    return c >= 1 ? m_end * (length / c) : QPointF(length, 0);
}

void MvGsArrow::updateArrowHead()
{
    prepareGeometryChange();
    m_headBase = alongShaft(m_pen.widthF() + m_headLength);
    const QPointF b = m_headBase;
    // The two back corners lie 0.36 of the head's length to either side of the base: a base at
    // (25, 0) gives (25, -9) and (25, 9).
    m_head = QPolygonF({QPointF(b.x() + 0.36 * b.y(), b.y() - 0.36 * b.x()), QPointF(0, 0),
                        QPointF(b.x() - 0.36 * b.y(), b.y() + 0.36 * b.x())});
    update();
}

// The head keeps its size on a short arrow, so with the base 27 from the tip, a tail at 20 leaves
// no line to draw.
bool MvGsArrow::hasShaft() const
{
    return std::hypot(m_end.x(), m_end.y()) > std::hypot(m_headBase.x(), m_headBase.y());
}

void MvGsArrow::placeTrashButton()
{
    QGraphicsPixmapItem* trash = getTrashButton();
    QPointF at = m_end + m_trashOffset;
    // boundingRect() leaves out the item's own scale, so it is multiplied in; without a button the
    // default size stands in.
    const QSizeF size = trash ? trash->boundingRect().size() * trash->scale() : QSizeF(kButtonSize, kButtonSize);
    const QRectF box(at, size);
    QPointF cross;
    // A shaft that runs right through the box crosses at least one of its diagonals, so two tests
    // are enough.
    const bool hit = linesIntersect(QPointF(0, 0), m_end, box.topLeft(), box.bottomRight(), cross)
                     || linesIntersect(QPointF(0, 0), m_end, box.topRight(), box.bottomLeft(), cross);
    if (hit) {
        at.setY(m_end.y() > at.y() ? at.y() + size.height() + 2 * m_trashOffset.y()
                                   : at.y() - size.height() - 2 * m_trashOffset.y());
    }
    setTrashPos(at);
}

// Dividing by the scale keeps the handles the same size on screen: at scale 2 they are 5.5 units,
// drawn as 11 pixels. The scale must not be 0.
void MvGsArrow::adjustScale(double scale)
{
    MvGsDragItem::adjustScale(scale);
    m_selectionSize = kDefaultSelSize / scale;
    m_handlePenWidth = 1 / scale;
    m_handleSize = 11 / scale;
    m_headLength = 25 * penScale();
    updateArrowHead();
}

QRectF MvGsArrow::boundingRect() const
{
    // With L as the head's length plus the pen width, the outline reaches L to both sides of the
    // shaft and L past the tail. For m_end (100, 0) and L 27 it spans x 0 to 127 and y -27 to 27.
    const QPointF ab = alongShaft(m_pen.widthF() + m_headLength);
    const double a = ab.x(), b = ab.y();
    const QPolygonF outline({QPointF(0, 0), QPointF(-b, a), QPointF(m_end.x() + a - b, m_end.y() + b + a),
                             QPointF(m_end.x() + a, m_end.y() + b), QPointF(m_end.x() + a + b, m_end.y() + b - a),
                             QPointF(b, -a)});
    // The handles of a current arrow stand out of the outline.
    return outline.boundingRect().united(handleRect(QPointF(0, 0))).united(handleRect(m_end));
}

QRectF MvGsArrow::handleRect(const QPointF& centre) const
{
    return QRectF(centre.x() - m_handleSize / 2, centre.y() - m_handleSize / 2, m_handleSize, m_handleSize);
}

void MvGsArrow::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    if (isAlwaysHidden())
        return;
    QPen pen = (isSelected() || isCurrent()) ? m_pen : m_secondPen;
    pen.setStyle(m_nodeMoving ? Qt::DashLine : Qt::SolidLine);
    // Smoothing is switched off for a line thinner than one pixel on screen, such as width 0.5 at
    // zoom 1.
    painter->setRenderHint(QPainter::Antialiasing, !(pen.widthF() * painter->transform().m11() < 1));
    // Filled without an outline, so the pen width does not enlarge the head.
    painter->setPen(Qt::NoPen);
    painter->setBrush(pen.color());
    painter->drawPolygon(m_head);
    painter->setBrush(Qt::NoBrush);
    if (hasShaft()) {
        painter->setPen(pen);
        painter->drawLine(m_headBase, m_end);
    }
    if (isCurrent() && !m_moving) {
        painter->setPen(QPen(QColor(49, 49, 49), m_handlePenWidth, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
        painter->drawRect(handleRect(QPointF(0, 0)));
        painter->drawRect(handleRect(m_end));
    }
}

// Takes item coordinates. The head and the handle at the tip are node 0; a point elsewhere gives
// -1.
int MvGsArrow::nodeAt(const QPointF& point, int) const
{
    return m_head.containsPoint(point, Qt::OddEvenFill) || handleRect(QPointF(0, 0)).contains(point) ? 0 : -1;
}

void MvGsArrow::dragNodeTo(int, const QPointF& point)
{
    // The tail stays where it is.
    const QPointF delta = point - pos();
    // Moving the item would carry the tail along, so m_end gives up the same distance, measured
    // before the move. With pos (10, 10) and m_end (50, 0), dragging to (20, 10) leaves m_end (40,
    // 0) and the tail still at (60, 10).
    setPos(point);
    setArrowEnd(m_end - delta);
}

bool MvGsArrow::isPointOnObject(const QPointF& point, int& part, int tolerance) const
{
    if (MvGsDragItem::isPointOnObject(point, part, tolerance))
        return true;
    // Set before the tests below, so part is 0 even when they find nothing.
    part = 0;
    const QPointF local = mapFromParent(point);
    if (nodeAt(local, tolerance) == 0)
        return true;
    // The shaft is hit when it crosses one of two diagonals around the point; a tolerance of 5
    // makes them reach 2 units each way.
    const int half = tolerance / 2;
    QPointF at;
    return linesIntersect(QPointF(0, 0), m_end, local + QPointF(-half, -half), local + QPointF(half, half), at)
           || linesIntersect(QPointF(0, 0), m_end, local + QPointF(-half, half), local + QPointF(half, -half), at);
}

bool MvGsArrow::isRectContainsObject(const QRectF& rect) const
{
    // Tip and tail are enough for the shaft, as a straight line between two points in a rectangle
    // stays inside; the head's corners are not looked at.
    return rect.contains(pos()) && rect.contains(pos() + m_end);
}

void MvGsArrow::manipHoverEnterEvent(QHoverEvent* event)
{
    MvGsDragItem::manipHoverEnterEvent(event);
    // The head's length includes the pen's width, so it is rebuilt once the base class has handled
    // the event.
    if (event->isAccepted())
        updateArrowHead();
}

void MvGsArrow::manipHoverLeaveEvent(QHoverEvent* event)
{
    MvGsDragItem::manipHoverLeaveEvent(event);
    if (event->isAccepted())
        updateArrowHead();
}
