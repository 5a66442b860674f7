/*
 * Supplies the state and default behaviour that scene objects share: pens, selection, outline
 * width, layers and a segment intersection test. Colour, style and width go to m_pen and
 * m_secondPen together, while m_contrastPen follows the lightness of the colour. The wanted width
 * is kept in m_penWidth, and adjustScale derives the drawn width from it, so repeated calls do not
 * add up. Event handlers here ignore their events, and several other methods are empty or return a
 * neutral value.
 */
#include "rkgsobject.h"

#include "rkkerneldata.h"
#include "rkmediainfo.h"
#include "rkpixengine.h"

#include <QContextMenuEvent>
#include <QGraphicsSceneEvent>
#include <QHoverEvent>
#include <QMouseEvent>

#include <algorithm>
#include <array>

// m_secondPen copies m_pen, so m_pen has to be declared before it in the class. Without
// ItemIsSelectable, QGraphicsItem::setSelected would have no effect.
RkGsObject::RkGsObject(RkGsManipulator* manipulator, QGraphicsItem* parent, const QString& name)
    : QGraphicsObject(parent),
      m_name(name),
      m_pen(QBrush(Qt::black), 1, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin),
      m_secondPen(m_pen),
      m_contrastPen(Qt::white),
      m_manipulator(manipulator)
{
    setZValue(0);
    setFlag(QGraphicsItem::ItemIsSelectable);
}

void RkGsObject::setColor(const QColor& color)
{
    m_pen.setColor(color);
    m_secondPen.setColor(color);
    float lightness = 0.0f;
    float hue = 0.0f;
    float saturation = 0.0f;
    RkPixEngine::getInstance()->convertColorFromRgb(float(color.redF()), float(color.greenF()),
                                                    float(color.blueF()), &lightness, &hue, &saturation);
    m_contrastPen.setColor(lightness > 0.5f ? Qt::black : Qt::white);
    update();
}

QColor RkGsObject::getColor() const
{
    return m_pen.color();
}

void RkGsObject::setPenStyle(Qt::PenStyle style, int width)
{
    m_penStyle = style;
    m_penWidth = width;
    m_pen.setStyle(style);
    m_secondPen.setStyle(style);
    m_pen.setWidth(width);
    m_secondPen.setWidth(width);
    adjustScale(parentItem() ? parentItem()->scale() : 1.0);
    update();
}

// Becoming current also selects the object, but ceasing to be current leaves it selected.
void RkGsObject::setCurrent(bool current)
{
    if (current == m_current)
        return;
    m_current = current;
    if (current)
        setSelected(true);
    update();
}

// Deselecting also ends being current. The two methods do not loop, because setCurrent calls this
// one only with true and this one calls setCurrent only with false.
void RkGsObject::setSelected(bool selected)
{
    if (selected) {
        setOpacity(0.5);
    } else {
        setCurrent(false);
        setOpacity(1.0);
    }
    QGraphicsItem::setSelected(selected);
}

bool RkGsObject::isCurrent() const
{
    return m_current;
}

bool RkGsObject::isLocked() const
{
    return m_locked;
}

void RkGsObject::setLocked(bool locked)
{
    m_locked = locked;
}

void RkGsObject::setAlwaysHidden(bool hidden)
{
    if (hidden == m_alwaysHidden)
        return;
    m_alwaysHidden = hidden;
    update();
}

QList<int> RkGsObject::getSelectedNodes() const
{
    return QList<int>();
}

void RkGsObject::setStep(double step, const QString& unit)
{
    // Has to come before the members change, because the scene still needs the old bounds to
    // update its index.
    prepareGeometryChange();
    m_step = step;
    m_stepUnit = unit;
    update();
}

void RkGsObject::setDisplayValue(const QString& value)
{
    m_displayValue = value;
    updateLabel();
}

// The magnifier calls this directly, outside the scene's own painting, so a type with child items
// has to draw them itself; here only the object is painted.
void RkGsObject::paintWithChildren(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget)
{
    paint(painter, option, widget);
}

void RkGsObject::adjustScale(double scale)
{
    if (!m_scaleAdjustAllowed)
        return;
    // Width 3 at scale 2 gives 1.5; at scale 4 it gives 0.75, which setOutlineWidth turns into 0.
    // The scale must not be zero.
    setOutlineWidth(m_penWidth / scale);
    m_adjustedScale = scale;
}

bool RkGsObject::isRectContainsObject(const QRectF&) const
{
    return false;
}

void RkGsObject::moveObjectBy(const QPointF&)
{
}

bool RkGsObject::isNodesChanged() const
{
    return false;
}

void RkGsObject::selectNodes(const QPoint&, const QSize&)
{
}

void RkGsObject::manipMousePressEvent(QMouseEvent* event)
{
    event->ignore();
}

void RkGsObject::manipMouseMoveEvent(QMouseEvent* event)
{
    event->ignore();
}

void RkGsObject::manipMouseReleaseEvent(QMouseEvent* event)
{
    event->ignore();
}

void RkGsObject::manipContextMenuEvent(QContextMenuEvent* event)
{
    event->ignore();
}

void RkGsObject::manipMouseDoubleClickEvent(QMouseEvent* event)
{
    event->ignore();
}

void RkGsObject::manipHoverEnterEvent(QHoverEvent* event)
{
    event->ignore();
}

void RkGsObject::manipHoverLeaveEvent(QHoverEvent* event)
{
    event->ignore();
}

void RkGsObject::manipHoverMoveEvent(QHoverEvent* event)
{
    event->ignore();
}

void RkGsObject::updateLabel()
{
}

void RkGsObject::setShowName(bool show)
{
    prepareGeometryChange();
    m_showName = show;
    update();
}

void RkGsObject::setNodesVisible(bool visible)
{
    prepareGeometryChange();
    m_nodesVisible = visible;
    update();
}

RkGsObject::RkGsLayer RkGsObject::layerOf(qreal z)
{
    // Each limit belongs to the lower layer: 1000 is LayerLow, 1000.5 is LayerMiddle. Zero, the z
    // value set by the constructor, is LayerImage.
    if (z <= 0)
        return LayerImage;
    if (z <= 1000)
        return LayerLow;
    if (z <= 2000)
        return LayerMiddle;
    if (z <= 3000)
        return LayerHigh;
    return LayerTop;
}

RkGsObject* RkGsObject::fromItem(QGraphicsItem* item)
{
    if (!item || item->type() <= kGsObjectTypeBase)
        return nullptr;
    return dynamic_cast<RkGsObject*>(item);
}

double RkGsObject::penScale()
{
    const double scale = RkKernelData::getInstance()
                             ->getMediaInfo()
                             .getParameter(RkMediaInfo::ParamPenScale)
                             .toDouble();
    return scale < 0.001 ? 1.0 : scale;
}

void RkGsObject::setOutlineWidth(double width)
{
    // Qt draws width 0 as a cosmetic pen, one pixel wide at any zoom, so thin outlines do not
    // vanish.
    const double pen = width < 1.0 ? 0.0 : width;
    m_pen.setWidthF(pen);
    m_secondPen.setWidthF(pen);
}

bool RkGsObject::linesIntersect(QPointF a1, QPointF a2, QPointF b1, QPointF b2, QPointF& at)
{
    // Whole hundredths keep the side tests below free of floating-point error; 1.239 becomes 123.
    const qint64 x1 = qint64(a1.x() * 100), y1 = qint64(a1.y() * 100);
    const qint64 x2 = qint64(a2.x() * 100), y2 = qint64(a2.y() * 100);
    const qint64 x3 = qint64(b1.x() * 100), y3 = qint64(b1.y() * 100);
    const qint64 x4 = qint64(b2.x() * 100), y4 = qint64(b2.y() * 100);
    // A zero means that an end lies on the line, so touching counts as intersecting.
    const auto sameSide = [](qint64 r, qint64 s) { return r != 0 && s != 0 && (r > 0) == (s > 0); };

    const qint64 A1 = y2 - y1, B1 = x1 - x2, C1 = x2 * y1 - x1 * y2;
    if (sameSide(A1 * x3 + B1 * y3 + C1, A1 * x4 + B1 * y4 + C1))
        return false;
    const qint64 A2 = y4 - y3, B2 = x3 - x4, C2 = x4 * y3 - x3 * y4;
    if (sameSide(A2 * x1 + B2 * y1 + C2, A2 * x2 + B2 * y2 + C2))
        return false;

    const qint64 D = A1 * B2 - A2 * B1;
    // Parallel lines that lie apart were already rejected by the side tests, so a zero here leaves
    // only collinear segments or single points.
    if (D != 0) {
        const qint64 h = (D < 0 ? -D : D) / 2;
        const qint64 N = B1 * C2 - B2 * C1;
        const qint64 M = A2 * C1 - A1 * C2;
        at = QPointF((N < 0 ? N - h : N + h) / (D * 100.0), (M < 0 ? M - h : M + h) / (D * 100.0));
        return true;
    }

    // Collinear: order the four ends along the longer extent of the line; the shared part lies
    // between the second and the third end, unless the segments are apart.
    struct End
    {
        qint64 x, y;
    };
    std::array<End, 4> ends = {End{x1, y1}, End{x2, y2}, End{x3, y3}, End{x4, y4}};
    const auto [minX, maxX] = std::minmax({x1, x2, x3, x4});
    const auto [minY, maxY] = std::minmax({y1, y2, y3, y4});
    const bool alongX = maxX - minX >= maxY - minY;
    const auto key = [alongX](const End& end) { return alongX ? end.x : end.y; };
    // For 0 to 500 and 300 to 900 the shared part is 300 to 500, and the reported point is its
    // middle, 400, or 4.0 in the caller's units. Equal low and high mean that the segments touch
    // at one point.
    const qint64 low = std::max(std::min(key(ends[0]), key(ends[1])), std::min(key(ends[2]), key(ends[3])));
    const qint64 high = std::min(std::max(key(ends[0]), key(ends[1])), std::max(key(ends[2]), key(ends[3])));
    if (low > high)
        return false;
    std::sort(ends.begin(), ends.end(), [&key](const End& a, const End& b) { return key(a) < key(b); });
    at = QPointF((ends[1].x + ends[2].x) / 200.0, (ends[1].y + ends[2].y) / 200.0);
    return true;
}

void RkGsObject::contextMenuEvent(QGraphicsSceneContextMenuEvent* event)
{
    event->ignore();
}

void RkGsObject::hoverEnterEvent(QGraphicsSceneHoverEvent* event)
{
    event->ignore();
}

void RkGsObject::hoverLeaveEvent(QGraphicsSceneHoverEvent* event)
{
    event->ignore();
}

void RkGsObject::hoverMoveEvent(QGraphicsSceneHoverEvent* event)
{
    event->ignore();
}

void RkGsObject::mousePressEvent(QGraphicsSceneMouseEvent* event)
{
    // Ignoring the press lets the scene offer it to the item beneath, and this item does not get
    // the moves and the release that follow.
    event->ignore();
}

void RkGsObject::mouseMoveEvent(QGraphicsSceneMouseEvent* event)
{
    event->ignore();
}

void RkGsObject::mouseReleaseEvent(QGraphicsSceneMouseEvent* event)
{
    event->ignore();
}

void RkGsObject::mouseDoubleClickEvent(QGraphicsSceneMouseEvent* event)
{
    event->ignore();
}
