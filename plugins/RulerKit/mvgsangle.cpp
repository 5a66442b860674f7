/*
 * Measures and draws the angle between two lines, each given by two nodes that are placed or
 * dragged one by one. Nodes are kept relative to the item's position; every change of them leads
 * to updateGeometry, which extends both lines across the parent's rectangle and derives the arc,
 * the angle and the label anchor from their intersection. When a drag ends, arrangeNodes moves the
 * item's origin to that intersection, which painting and hit testing of the finished angle rely
 * on. Handle, arc and tolerance sizes follow the view scale through adjustScale.
 */
#include "mvgsangle.h"

#include "rkgsmanipulator.h"

#include <QMouseEvent>
#include <QPainter>

#include <cmath>

namespace {

// With this short pi a half turn comes out as about 180.005 degrees, so a more exact constant
// would slightly change the measured values.
constexpr double kDegreesPerRadian = 180.0 / 3.1415;

double distance(const QPointF& a, const QPointF& b)
{
    return std::hypot(a.x() - b.x(), a.y() - b.y());
}

// Rounds to float precision while staying in double arithmetic.
double single(double value)
{
    return double(float(value));
}

} // namespace

MvGsAngle::MvGsAngle(RkGsManipulator* manipulator, QGraphicsItem* parent, const QString& name)
    : MvGsDragItem(manipulator, parent, name)
{
}

// Solves both line equations by determinants. For (0,0)-(10,10) and (0,10)-(10,0), d is -200, a is
// 0 and b is -100, which gives (5, 5). Callers in this class take (0, 0) to mean that there is no
// intersection.
QPointF MvGsAngle::intersectLines(const QLineF& l1, const QLineF& l2)
{
    if (l1.isNull() || l2.isNull())
        return QPointF(0, 0);
    const double x1 = l1.x1(), y1 = l1.y1(), x2 = l1.x2(), y2 = l1.y2();
    const double x3 = l2.x1(), y3 = l2.y1(), x4 = l2.x2(), y4 = l2.y2();
    const double d = single((x1 - x2) * (y3 - y4) - (x3 - x4) * (y1 - y2));
    if (std::abs(d) < 0.0001)
        return QPointF(0, 0);
    const double a = single(x1 * y2 - y1 * x2);
    const double b = single(x3 * y4 - y3 * x4);
    return QPointF(single((a * (x3 - x4) - b * (x1 - x2)) / d), single((a * (y3 - y4) - b * (y1 - y2)) / d));
}

QLineF MvGsAngle::extendLineToRect(const QPointF& a, const QPointF& b, double w, double h)
{
    // Tested before the vertical case, so two coinciding points give a horizontal line.
    if (std::abs(b.y() - a.y()) < 0.001)
        return QLineF(0, a.y(), w, a.y());
    if (std::abs(b.x() - a.x()) < 0.001)
        return QLineF(a.x(), 0, a.x(), h);
    // The line is y = m * x + c, cut first at the left and right edge and moved to the top or
    // bottom edge where it leaves the height. With w = 100, h = 50, a = (20, 10) and b = (30, 20),
    // m is 1 and c is -10: the start becomes (10, 0), and the end (100, 90) becomes (60, 50).
    const double m = (b.y() - a.y()) / (b.x() - a.x());
    const double c = a.y() - m * a.x();
    QPointF start(0, c);
    if (c < 0)
        start = QPointF(-c / m, 0);
    else if (c > h)
        start = QPointF((h - c) / m, h);
    QPointF end(w, m * w + c);
    if (end.y() < 0)
        end = QPointF(-c / m, 0);
    else if (end.y() > h)
        end = QPointF((h - c) / m, h);
    return QLineF(start, end);
}

QRectF MvGsAngle::parentRect() const
{
    return parentItem() ? parentItem()->boundingRect() : QRectF();
}

bool MvGsAngle::vertexInside() const
{
    // The position stands for the vertex only after arrangeNodes has moved the origin there.
    return parentRect().contains(pos());
}

int MvGsAngle::fartherNode(int first, const QPointF& from) const
{
    return distance(m_nodes[first + 1], from) > distance(m_nodes[first], from) ? first + 1 : first;
}

// The first two calls append whatever the index is: the first point becomes the item's position
// with node 0 at (0, 0), the second is stored relative to it. After that an index equal to the
// count appends, a lower one replaces, and a higher one is ignored.
void MvGsAngle::setNode(int index, const QPointF& point)
{
    if (index < 0 || index > 3)
        return;
    const int count = m_nodes.size();
    if (count == 0) {
        m_nodes.append(QPointF(0, 0));
        setPos(point);
    } else if (count == 1) {
        m_nodes.append(point - pos());
    } else if (count <= 3) {
        if (index == count)
            m_nodes.append(point - pos());
        else if (index < count)
            m_nodes[index] = point - pos();
        else
            return;
        updateGeometry();
    } else if (count == 4) {
        m_nodes[index] = point - pos();
        updateGeometry();
    }
    update();
}

// Unlike setNode, takes nodes relative to the item's position, so the position should be set
// first: updateGeometry adds it to reach parent coordinates.
void MvGsAngle::setNodes(const QPolygonF& nodes)
{
    m_nodes = nodes;
    updateGeometry();
}

// Changes flags only. The arc and getAngle() follow the new mode at the next updateGeometry or
// adjustScale.
void MvGsAngle::setInnerAngle(bool inner, bool showConstruction)
{
    m_inner = inner;
    m_showConstruction = showConstruction;
    update();
}

void MvGsAngle::updateGeometry()
{
    // Cleared first so that an incomplete angle keeps no line, arc or value from earlier nodes.
    m_lineA = QLineF();
    m_lineB = QLineF();
    m_arc = QPainterPath();
    m_angle = 0;
    if (m_nodes.size() < 2)
        return;
    prepareGeometryChange();
    const QRectF bounds = parentRect();
    // The parent's rectangle applies in parent coordinates, so nodes are shifted there for the
    // extension and the result is shifted back. Only its width and height are used, which assumes
    // that it starts at (0, 0).
    const QPointF shift = pos();
    m_lineA = extendLineToRect(m_nodes[0] + shift, m_nodes[1] + shift, bounds.width(), bounds.height())
                  .translated(-shift);
    if (m_nodes.size() == 4) {
        m_lineB = extendLineToRect(m_nodes[2] + shift, m_nodes[3] + shift, bounds.width(), bounds.height())
                      .translated(-shift);
        QPointF anchor;
        m_arc = buildArcPath(m_angle, anchor);
        if (!m_arc.isEmpty())
            setLabelAnchor(anchor);
    }
    if (m_nodes.size() >= 3)
        setTrashPos(m_nodes[0] + m_trashOffset);
    ensureLabelVisible();
    update();
}

// Needs current m_lineA and m_lineB. When it returns an empty path, angle and anchor are left as
// the caller set them.
QPainterPath MvGsAngle::buildArcPath(double& angle, QPointF& anchor) const
{
    if (m_nodes.size() < 4)
        return QPainterPath();
    const QPointF c = intersectLines(m_lineA, m_lineB);
    if (c == QPointF(0, 0))
        return QPainterPath();
    double r = m_arcRadius;
    // With the vertex outside the parent, the radius grows until the arc passes beyond the nearer
    // end of line A. If that end is 100 from the vertex, a radius of 40 becomes 140.
    if (!parentRect().contains(c + pos())) {
        const QPointF nearEnd = distance(m_lineA.p1(), c) < distance(m_lineA.p2(), c) ? m_lineA.p1() : m_lineA.p2();
        r = distance(nearEnd, c) + m_arcRadius;
    }
    // Each leg points from the vertex to its farther node; this picks one of the two angles that
    // crossing lines form.
    const QPointF u = m_nodes[fartherNode(0, c)] - c;
    const QPointF v = m_nodes[fartherNode(2, c)] - c;
    QPointF p1 = c + u * (r / std::hypot(u.x(), u.y()));
    QPointF p2 = c + v * (r / std::hypot(v.x(), v.y()));
    // Orders the ends so that the way from p1 to p2 on the smaller side runs counter-clockwise on
    // screen, y pointing down.
    if ((p1 - c).x() * (p2 - c).y() - (p2 - c).x() * (p1 - c).y() >= 0)
        std::swap(p1, p2);
    const auto direction = [&c](const QPointF& p) {
        // The minus sign turns the downward y axis into the counter-clockwise degrees that arcTo
        // expects.
        double a = double(-std::atan2(float((p - c).y()), float((p - c).x()))) * kDegreesPerRadian;
        return a < 0 ? a + 360 : a;
    };
    const double a1 = direction(p1);
    const double a2 = direction(p2);
    const double d = a2 - a1;
    double sweep;
    // Directions 350 and 20 give d = -330: the inner sweep wraps to 30. The outer one starts at
    // -690, wraps to -330 and is reported as 330; its negative sign draws the arc the other way
    // round.
    if (m_inner) {
        sweep = d < 0 ? d + 360 : d;
        angle = sweep;
    } else {
        sweep = d - 360;
        if (sweep < -360)
            sweep += 360;
        angle = -sweep;
    }
    QPainterPath path(p1);
    path.arcTo(QRectF(c.x() - r, c.y() - r, 2 * r, 2 * r), a1, sweep);
    anchor = p1;
    return path;
}

// Ends a node drag: drops the construction view, puts the near nodes in their standard place and
// makes the vertex the origin. Without an intersection the nodes stay as they are.
void MvGsAngle::arrangeNodes()
{
    if (m_nodes.size() < 4)
        return;
    prepareGeometryChange();
    m_nodeMoving = false;
    m_showConstruction = false;
    const QPointF c = intersectLines(m_lineA, m_lineB);
    if (c == QPointF(0, 0)) {
        update();
        return;
    }
    const bool inside = parentRect().contains(c + pos());
    const QLineF lines[] = {m_lineA, m_lineB};
    for (int leg = 0; leg < 2; ++leg) {
        const int first = leg * 2;
        const int far = fartherNode(first, c);
        const int nearIndex = far == first ? first + 1 : first;
        if (inside) {
            // The near node goes a quarter of the way out: with the far node 80 from the vertex,
            // it lies at 20.
            m_nodes[nearIndex] = c + (m_nodes[far] - c) * 0.25;
        } else {
            const QLineF& line = lines[leg];
            // The vertex is out of view, so the near node goes to the end of the extended line
            // closest to it.
            m_nodes[nearIndex] = distance(line.p2(), c) > distance(line.p1(), c) ? line.p1() : line.p2();
        }
        if (!(distance(m_nodes[first + 1], c) > distance(m_nodes[first], c)))
            std::swap(m_nodes[first], m_nodes[first + 1]);
    }
    // Nodes and position move by opposite amounts, so nothing shifts on screen. The lines are
    // relative to the position and must be rebuilt afterwards.
    m_nodes.translate(-c);
    setPos(pos() + c);
    updateGeometry();
    update();
}

void MvGsAngle::adjustScale(double scale)
{
    prepareGeometryChange();
    MvGsDragItem::adjustScale(scale);
    m_handlePenWidth = 1.0 / scale;
    m_hitTolerance = kDefaultSelSize / scale;
    m_handleSize = 11.0 / scale;
    if (isScaleAdjustAllowed()) {
        m_trashOffset = QPointF(10.0 / scale, 10.0 / scale);
        m_arcRadius = 40.0 / scale;
        QPointF anchor(0, 0);
        // Passed as a copy of m_angle, so the value survives when there is no arc to build.
        double angle = m_angle;
        m_arc = buildArcPath(angle, anchor);
        m_angle = angle;
        setLabelAnchor(anchor);
        if (m_nodes.size() >= 3)
            setTrashPos(m_nodes[0] + m_trashOffset);
    }
    update();
}

QRectF MvGsAngle::handleRect(const QPointF& centre) const
{
    return QRectF(centre.x() - m_handleSize / 2, centre.y() - m_handleSize / 2, m_handleSize, m_handleSize);
}

QRectF MvGsAngle::boundingRect() const
{
    // The construction view paints the extended lines, which reach far beyond the nodes.
    if (m_nodeMoving || m_showConstruction) {
        QRectF rect;
        for (const QLineF* line : {&m_lineA, &m_lineB}) {
            if (!line->isNull())
                rect |= QRectF(line->p1(), line->p2()).normalized();
        }
        return rect;
    }
    const int count = m_nodes.size();
    if (count < 1 || count > 4)
        return QRectF();
    QRectF rect = handleRect(QPointF(0, 0));
    if (count == 1)
        return rect;
    if (count == 4) {
        rect |= QRectF(m_nodes[0], m_nodes[1]).normalized();
        rect |= QRectF(m_nodes[2], m_nodes[3]).normalized();
        for (int i = 1; i < 4; ++i)
            rect |= handleRect(m_nodes[i]);
        if (!m_arc.isEmpty())
            rect |= m_arc.boundingRect();
        return rect;
    }
    rect |= QRectF(QPointF(0, 0), m_nodes[1]).normalized();
    for (int i = 1; i < count; ++i)
        rect |= handleRect(m_nodes[i]);
    return rect;
}

void MvGsAngle::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    if (isAlwaysHidden())
        return;
    QPen pen = (isSelected() || isCurrent()) ? m_pen : m_secondPen;
    const bool construction = (m_nodeMoving || m_showConstruction) && !isLabelPressed();
    if (construction)
        pen.setStyle(Qt::DashLine);
    // Smoothing is used only when the pen covers at least one device pixel: width 0.5 needs a
    // scale of 2.
    painter->setRenderHint(QPainter::Antialiasing, pen.widthF() * painter->transform().m11() >= 1);
    painter->setBrush(Qt::NoBrush);
    painter->setPen(pen);
    if (construction) {
        if (!m_lineA.isNull())
            painter->drawLine(m_lineA);
        if (!m_lineB.isNull())
            painter->drawLine(m_lineB);
        if (!m_arc.isEmpty())
            painter->drawPath(m_arc);
    } else if (m_nodes.size() == 4) {
        // A visible vertex is joined to the far nodes; otherwise only the pieces between near and
        // far nodes are drawn.
        if (vertexInside()) {
            painter->drawLine(QPointF(0, 0), m_nodes[fartherNode(0, QPointF(0, 0))]);
            painter->drawLine(QPointF(0, 0), m_nodes[fartherNode(2, QPointF(0, 0))]);
        } else {
            painter->drawLine(m_nodes[0], m_nodes[1]);
            painter->drawLine(m_nodes[2], m_nodes[3]);
        }
        painter->drawPath(m_arc);
    }
    if (!m_nodes.isEmpty() && isCurrent() && !m_moving) {
        painter->setPen(QPen(QColor(49, 49, 49), m_handlePenWidth, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
        for (const QPointF& node : m_nodes)
            painter->drawRect(handleRect(node));
    }
}

int MvGsAngle::nodeAt(const QPointF& point, int tolerance) const
{
    // A square around the point is tested against the handles, so touching a handle's edge region
    // is enough. Where handles overlap, the lowest index wins.
    const QRectF probe(point.x() - tolerance / 2, point.y() - tolerance / 2, tolerance, tolerance);
    for (int i = 0; i < m_nodes.size(); ++i) {
        if (probe.intersects(handleRect(m_nodes[i])))
            return i;
    }
    return -1;
}

bool MvGsAngle::isPointOnObject(const QPointF& point, int& part, int tolerance) const
{
    if (MvGsDragItem::isPointOnObject(point, part, tolerance))
        return true;
    part = 0;
    const QPointF local = mapFromParent(point);
    const double half = tolerance / 2;
    // The two diagonals of the tolerance square: a leg passing close to the point cuts at least
    // one of them.
    const QPointF a1 = local + QPointF(-half, -half), a2 = local + QPointF(half, half);
    const QPointF b1 = local + QPointF(-half, half), b2 = local + QPointF(half, -half);
    const auto crosses = [&](const QPointF& end) {
        QPointF at;
        return linesIntersect(QPointF(0, 0), end, a1, a2, at) || linesIntersect(QPointF(0, 0), end, b1, b2, at);
    };
    if (m_nodes.size() >= 2 && crosses(m_nodes[fartherNode(0, QPointF(0, 0))]))
        return true;
    if (m_nodes.size() == 4 && crosses(m_nodes[fartherNode(2, QPointF(0, 0))]))
        return true;
    return nodeAt(local, tolerance) >= 0;
}

// Only the nodes count, not the arc or the label; without nodes the result is true.
bool MvGsAngle::isRectContainsObject(const QRectF& rect) const
{
    for (const QPointF& node : m_nodes) {
        if (!rect.contains(mapToParent(node)))
            return false;
    }
    return true;
}

// Updates lines, arc and angle during the drag, while the origin stays put until arrangeNodes runs
// at its end.
void MvGsAngle::dragNodeTo(int node, const QPointF& point)
{
    if (node >= m_nodes.size())
        return;
    m_nodes[node] = mapFromParent(point);
    updateGeometry();
}
