/*
 * Draws a measuring span: two vertical lines across the parent's full height, joined by a
 * horizontal line with arrowheads. The item's position is one end, and theLength is the signed
 * distance to the other. setLength() and adjustScale() change the values that boundingRect() and
 * paint() work from.
 */
#include "mvgscalibration.h"

#include <QPainter>
#include <QPolygonF>

#include <algorithm>
#include <cmath>

namespace {

// Half the width of an arrowhead per unit of its length.
constexpr double kArrowSlope = 0.364;
constexpr double kArrowScreenLength = 15.0;

} // namespace

MvGsCalibration::MvGsCalibration(RkGsManipulator* manipulator, QGraphicsItem* parent, const QString& name)
    : RkGsObject(manipulator, parent, name)
{
}

void MvGsCalibration::setLength(double x)
{
    // Must precede the change, since boundingRect() depends on theLength. x is in the parent's
    // coordinates: at position 100, x = 40 gives -60.
    prepareGeometryChange();
    theLength = x - pos().x();
    update();
}

void MvGsCalibration::setPenStyle(Qt::PenStyle style, int width)
{
    RkGsObject::setPenStyle(style, width);
}

// At scale 3 the arrowheads become 15 / 3 = 5 units long.
void MvGsCalibration::adjustScale(double scale)
{
    prepareGeometryChange();
    RkGsObject::adjustScale(scale);
    // Arrowheads keep their length on the screen.
    theArrowSize = kArrowScreenLength / scale;
    update();
}

double MvGsCalibration::parentHeight() const
{
    return parentItem() ? parentItem()->boundingRect().height() : 0.0;
}

QRectF MvGsCalibration::boundingRect() const
{
    // Subtracting the item's own y makes the lines run from the parent's top to its bottom
    // wherever the item stands.
    const double top = -pos().y();
    const double bottom = parentHeight() - pos().y();
    if (theLength > 1)
        return QRectF(QPointF(0, top), QPointF(theLength, bottom));
    if (theLength < -1)
        return QRectF(QPointF(theLength, top), QPointF(0, bottom));
    // For a span of at most one unit, a strip 10 wide keeps the first line inside the rectangle.
    return QRectF(QPointF(0, top), QPointF(10, bottom));
}

void MvGsCalibration::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    painter->save();
    const QPen pen = (isSelected() || isCurrent()) ? m_secondPen : m_pen;
    painter->setPen(pen);
    painter->setRenderHint(QPainter::Antialiasing, pen.widthF() * painter->transform().m11() >= 1.0);
    const double top = -pos().y();
    const double bottom = parentHeight() - pos().y();
    painter->drawLine(QPointF(0, top), QPointF(0, bottom));
    if (std::abs(theLength) > 1) {
        painter->drawLine(QPointF(theLength, top), QPointF(theLength, bottom));
        painter->drawLine(QPointF(0, 0), QPointF(theLength, 0));
    }
    // Arrowheads are left out when the span is no longer than one of them.
    if (theArrowSize < std::abs(theLength)) {
        // Sorting the ends keeps the tips pointing outwards for a negative length.
        const double l = std::min(theLength, 0.0);
        const double r = std::max(theLength, 0.0);
        const double a = theArrowSize;
        QPen outline(pen.color());
        outline.setWidth(0);
        painter->setPen(outline);
        painter->setBrush(QBrush(pen.color(), Qt::SolidPattern));
        painter->drawPolygon(QPolygonF({QPointF(l, 0), QPointF(l + a, -kArrowSlope * a), QPointF(l + a, kArrowSlope * a)}));
        painter->drawPolygon(QPolygonF({QPointF(r, 0), QPointF(r - a, kArrowSlope * a), QPointF(r - a, -kArrowSlope * a)}));
    }
    painter->restore();
}

bool MvGsCalibration::isPointOnObject(const QPointF&, int&, int) const
{
    // Points never hit this object.
    return false;
}
