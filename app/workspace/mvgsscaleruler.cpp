/*
 * Draws a horizontal bar whose sizes are divided by the zoom scale, so that handles and label keep
 * their size on screen. A press chooses between resizing by a handle and moving the whole bar,
 * moves apply the change, and release reports a resize to the manipulator. Mouse positions arrive
 * in parent coordinates, while hit tests on the handles use the bar's own. During a resize the
 * manipulator's calcScaleLength() supplies the length, so the bar jumps between permitted values.
 */
#include "mvgsscaleruler.h"

#include "mvgsmanipscaleruler.h"
#include "rkgseditor.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

namespace {

constexpr double kHandleSize = 11;
constexpr double kHandlePenWidth = 1;
constexpr double kScreenMinimum = 25;
constexpr int kPressTolerance = 4;

// Measuring and drawing share this font, so the label fits its rectangle. Qt rejects pixel sizes
// of 0 or less, which truncation would give at high zoom: 13 / 20 becomes 0, raised to 1.
QFont labelFont(double pixels)
{
    QFont font = QApplication::font();
    font.setPixelSize(std::max(1, int(pixels)));
    return font;
}

} // namespace

MvGsScaleRuler::MvGsScaleRuler(MvGsManipScaleRuler* manipulator, QGraphicsItem* parent, const QString& name,
                               double fontPixels)
    : MvGsObject(manipulator, parent, name),
      m_ruler(manipulator),
      m_labelFontPixels(fontPixels),
      m_baseLabelFontPixels(fontPixels)
{
    setTrashPos(QPointF(10, 10));
}

MvGsScaleRuler::~MvGsScaleRuler() = default;

void MvGsScaleRuler::setLength(double length)
{
    // Must come before the length changes, because boundingRect() depends on it and the scene
    // needs to know the old area.
    prepareGeometryChange();
    m_length = length;
    update();
}

void MvGsScaleRuler::adjustScale(double scale)
{
    m_handleSize = kHandleSize / scale;
    m_handlePenWidth = kHandlePenWidth / scale;
    if (!isScaleAdjustAllowed())
        return;
    prepareGeometryChange();
    MvGsObject::adjustScale(scale);
    m_scale = scale;
    // Starts from the base size each time, so repeated zooming does not compound.
    m_labelFontPixels = m_baseLabelFontPixels / scale;
    updateLabel();
    update();
}

// On a bar shorter than a handle the two squares overlap, and the left one wins.
int MvGsScaleRuler::handleAt(const QPointF& point) const
{
    const QSizeF square(m_handleSize, m_handleSize);
    const QPointF half(m_handleSize / 2, m_handleSize / 2);
    if (QRectF(-half, square).contains(point))
        return LeftHandle;
    if (QRectF(QPointF(m_length, 0) - half, square).contains(point))
        return RightHandle;
    return -1;
}

bool MvGsScaleRuler::isPointOnObject(const QPointF& point, int& part, int tolerance) const
{
    part = 0;
    if (MvGsObject::isPointOnObject(point, part, tolerance))
        return true;
    const QPointF local = mapFromParent(point);
    if (m_current && handleAt(local) >= 0)
        return true;
    // The line is hit when either diagonal of a small square around the point crosses it. With
    // tolerance 4 and pen width 2 the square reaches 3 units each way, so a point 2 above the line
    // hits and one 4 above misses.
    const double half = tolerance / 2 + m_pen.widthF() / 2;
    QPointF at;
    const QPointF a(0, 0);
    const QPointF b(m_length, 0);
    return linesIntersect(a, b, local + QPointF(-half, -half), local + QPointF(half, half), at)
        || linesIntersect(a, b, local + QPointF(-half, half), local + QPointF(half, -half), at);
}

bool MvGsScaleRuler::isRectContainsObject(const QRectF& rect) const
{
    return rect.contains(mapToParent(QPointF(0, 0))) && rect.contains(mapToParent(QPointF(m_length, 0)));
}

void MvGsScaleRuler::moveObjectBy(const QPointF& delta)
{
    MvGsObject::moveObjectBy(delta);
    moveBy(delta.x(), delta.y());
}

// Routed events carry their position in the editor's coordinates, the bar's parent.
void MvGsScaleRuler::manipMousePressEvent(QMouseEvent* event)
{
    MvGsObject::manipMousePressEvent(event);
    if (event->isAccepted())
        return;
    const QPointF parentPos = event->localPos();
    const QPointF local = mapFromParent(parentPos);
    const int handle = handleAt(local);
    int part = 0;
    if (handle >= 0) {
        m_resizing = true;
        m_activeHandle = handle;
        m_lastPos = mapToParent(QPointF(handle == LeftHandle ? 0 : m_length, 0));
        event->accept();
    } else if (isPointOnObject(parentPos, part, kPressTolerance)) {
        m_moving = true;
        m_lastPos = parentPos;
        event->accept();
    } else {
        event->ignore();
    }
}

void MvGsScaleRuler::manipMouseMoveEvent(QMouseEvent* event)
{
    if (m_skipNextMove) {
        m_skipNextMove = false;
        event->accept();
        return;
    }
    MvGsObject::manipMouseMoveEvent(event);
    if (event->isAccepted())
        return;
    const QPointF parentPos = event->localPos();
    if (m_moving) {
        moveObjectBy(parentPos - m_lastPos);
    } else if (m_resizing) {
        if (RkGsEditor* editor = RkGsEditor::getInstance())
            editor->setCursor(Qt::SizeHorCursor);
        const double localX = mapFromParent(parentPos).x();
        const double left = pos().x();
        const double right = left + m_length;
        const bool crossedLeft = m_activeHandle == RightHandle && localX < 0;
        const bool crossedRight = m_activeHandle == LeftHandle && parentPos.x() >= right;
        double wanted = 0;
        // The wanted length is the distance from the fixed end to the mouse. For a bar from 100 to
        // 300, the left handle at 150 asks for 150; the right handle at 40 has crossed the left
        // end and asks for 60.
        if (m_activeHandle == RightHandle)
            wanted = crossedLeft ? left - parentPos.x() : localX;
        else
            wanted = crossedRight ? parentPos.x() - right : m_length - localX;
        const double minimum = kScreenMinimum / m_scale;
        float value = 0;
        QString unit;
        // Ordering the bounds keeps them valid below the minimum: at scale 1, a wanted 10 searches
        // from 10 to 25, a wanted 150 from 25 to 150.
        const double length = m_ruler->calcScaleLength(int(std::min(wanted, minimum)), int(std::max(wanted, minimum)),
                                                       value, unit);
        // With no fitting length the bar stays as it is. Otherwise the fixed end holds its place,
        // and after a crossing the other handle becomes active, because the mouse now holds that
        // end.
        if (length > 0) {
            double x = left;
            if (crossedLeft) {
                x = left - length;
                m_activeHandle = LeftHandle;
            } else if (crossedRight) {
                x = right;
                m_activeHandle = RightHandle;
            } else if (m_activeHandle == LeftHandle) {
                x = right - length;
            }
            setPos(x, pos().y());
            setLength(length);
        }
    }
    m_lastPos = parentPos;
    event->accept();
}

void MvGsScaleRuler::manipMouseReleaseEvent(QMouseEvent* event)
{
    m_moving = false;
    MvGsObject::manipMouseReleaseEvent(event);
    // m_resizing is cleared only after this test, which needs it to tell a resize from a move.
    if (!event->isAccepted() && m_resizing)
        m_ruler->gsObjectChangedShape(this);
    m_resizing = false;
}

void MvGsScaleRuler::updateLabel()
{
    const QFontMetricsF metrics(labelFont(m_labelFontPixels));
    QRectF rect = metrics.boundingRect(m_displayValue);
    // Negative y is up: a text 12 high with a pen 2 wide spans -14 to -2, just above the line,
    // before the margin is added.
    rect.moveCenter(QPointF(0.5 * m_length, -0.5 * rect.height() - m_pen.widthF()));
    const double grow = 2 / getAdjustedScale();
    m_labelRect = rect.adjusted(-grow, -grow, grow, grow);
}

// Centres the wider of label and line with handles on the bar's middle. A length of 100, handles
// of 11 + 1 and a label of 40 x 16 give x from -6 to 106 and y from -22 to 6.
QRectF MvGsScaleRuler::boundingRect() const
{
    const double d = std::max(m_handleSize + m_handlePenWidth, m_pen.widthF());
    const double width = std::max(m_labelRect.width(), m_length + m_handleSize + m_handlePenWidth);
    const double top = -(m_labelRect.height() + d / 2);
    return QRectF(-(width - m_length) / 2, top, width, d / 2 - top);
}

void MvGsScaleRuler::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    painter->save();
    QPen active = m_pen;
    QPen inactive = m_secondPen;
    // Flat caps end the line exactly at 0 and the length; square ones would lengthen it by the pen
    // width.
    active.setCapStyle(Qt::FlatCap);
    inactive.setCapStyle(Qt::FlatCap);
    painter->setPen(isActive() ? active : inactive);
    painter->drawLine(QPointF(0, 0), QPointF(m_length, 0));
    if (!m_displayValue.isEmpty()) {
        painter->setFont(labelFont(m_labelFontPixels));
        painter->drawText(m_labelRect, m_displayValue);
    }
    if (m_current) {
        painter->setPen(QPen(QColor(49, 49, 49), m_handlePenWidth));
        painter->setBrush(Qt::NoBrush);
        const QPointF half(m_handleSize / 2, m_handleSize / 2);
        const QSizeF square(m_handleSize, m_handleSize);
        painter->drawRect(QRectF(-half, square));
        painter->drawRect(QRectF(QPointF(m_length, 0) - half, square));
    }
    painter->restore();
}
