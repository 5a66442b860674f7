/*
 * Draws and edits a circle defined by three points on its rim. Nodes are stored relative to the
 * item's position, which starts at the first point and moves to the centre once updateGeometry can
 * compute one. From then on moveCentreBy keeps position, nodes, radius, label and trash mark in
 * step, both while points are set and while handles are dragged. The radius stays 0 until a circle
 * exists, and updateGeometry uses that to recognise the first pass.
 */
#include "mvgscircle.h"

#include <QLineF>
#include <QPainter>
#include <QRegion>

#include <cmath>

MvGsCircle::MvGsCircle(RkGsManipulator* manipulator, QGraphicsItem* parent, const QString& name, bool radiusMode)
    : MvGsHandleItem(manipulator, parent, name)
    , m_radiusMode(radiusMode)
{
}

// For the first two points the index plays no part: they are appended in the order of the calls.
// With two nodes, index 2 adds the third; other cases replace a node.
void MvGsCircle::setNode(int index, const QPointF& position)
{
    if (index > 2 || index < 0)
        return;
    const int count = m_nodes.size();
    prepareGeometryChange();
    if (count == 0) {
        m_nodes.append(QPointF(0, 0));
        setPos(position);
    } else if (count == 1) {
        m_nodes.append(position - pos());
    } else {
        if (count == 2 && index == 2)
            m_nodes.append(position - pos());
        else
            replaceNode(index, position - pos());
        updateGeometry();
    }
    update();
}

// Takes over a finished circle without recomputing the centre, so the given one is not rounded.
// Nodes are relative to the centre, those after the third are dropped, and the radius is the
// distance of node 0.
void MvGsCircle::setShape(const QPointF& centre, const QPolygonF& nodes)
{
    prepareGeometryChange();
    m_nodes = nodes.mid(0, 3);
    setPos(centre);
    m_radius = m_nodes.size() == 3 ? QLineF(QPointF(0, 0), m_nodes[0]).length() : 0.0;
    if (!m_nodes.isEmpty()) {
        setTrashPos(m_nodes[0] + m_trashOffset);
        setLabelAnchor(m_nodes[0]);
    }
    update();
}

// The node must already exist, and its old value is needed to shift the label before it is
// overwritten.
void MvGsCircle::replaceNode(int index, const QPointF& node)
{
    // The label keeps its offset to node 0.
    if (index == 0)
        setLabelPos(getLabelPos() + node - m_nodes[0]);
    m_nodes[index] = node;
}

// Computes the centre as an offset from the present origin. When the points do not determine one,
// it returns early and the previous centre and radius stay.
void MvGsCircle::updateGeometry()
{
    if (m_nodes.size() < 3)
        return;
    const QPointF p0 = m_nodes[0], p1 = m_nodes[1], p2 = m_nodes[2];
    QPointF centre;
    if (m_radius < 0.1 && std::abs(p2.x() - p1.x()) <= 1 && std::abs(p2.y() - p1.y()) <= 1) {
        // The third point has not left the second yet: the first two span a diameter.
        centre = QPointF(qRound((p1.x() - p0.x()) / 2), qRound((p1.y() - p0.y()) / 2));
    } else {
        // A chord along an axis or three nearly collinear points would divide by (almost) zero.
        if (std::abs(p1.x() - p0.x()) < 1 || std::abs(p2.x() - p1.x()) < 1 || std::abs(p1.y() - p0.y()) < 1
            || std::abs(p2.y() - p1.y()) < 1)
            return;
        // The centre is where the perpendicular bisectors of both chords meet. For (0,0), (2,-4)
        // and (1,-7), s1 is -2 and s2 is 3, so x = (6 - 42 + 6) / 10 = -3 and y = -2 - 2 = -4,
        // with radius 5. The checks above keep both slopes finite and s1 away from zero.
        const double s1 = (p1.y() - p0.y()) / (p1.x() - p0.x());
        const double s2 = (p2.y() - p1.y()) / (p2.x() - p1.x());
        if (std::abs(s2 - s1) < 0.1)
            return;
        const int x = qRound(((p1.x() + p0.x()) * s2 + s2 * s1 * (p0.y() - p2.y()) - (p2.x() + p1.x()) * s1)
                             / (2 * (s2 - s1)));
        const int y = qRound((p1.y() + p0.y()) / 2 - (x - (p1.x() + p0.x()) / 2) / s1);
        centre = QPointF(x, y);
    }
    moveCentreBy(centre);
}

// Position and nodes move by opposite amounts, so the points stay where they are in the parent
// while the origin becomes the centre.
void MvGsCircle::moveCentreBy(const QPointF& offset)
{
    // Both old values are taken before anything moves, as the label is later put back at the same
    // offset from node 0.
    const QPointF oldNode0 = m_nodes[0];
    const QPointF labelPos = getLabelPos();
    setPos(pos() + offset);
    for (QPointF& node : m_nodes)
        node -= offset;
    m_radius = QLineF(QPointF(0, 0), m_nodes[0]).length();
    setTrashPos(m_nodes[0] + m_trashOffset);
    setLabelAnchor(m_nodes[0]);
    setLabelPos(labelPos - oldNode0 + m_nodes[0]);
    ensureLabelVisible();
    update();
}

// Only the prefix depends on the mode: "12" becomes "R12" or "D12". The caller must pass the value
// that fits it.
void MvGsCircle::setDisplayValue(const QString& value)
{
    MvGsHandleItem::setDisplayValue((m_radiusMode ? QStringLiteral("R") : QStringLiteral("D")) + value);
}

int MvGsCircle::nodeAt(const QPointF& point, int tolerance) const
{
    return handleAt(point, tolerance, m_nodes);
}

bool MvGsCircle::isPointOnObject(const QPointF& point, int& part, int tolerance) const
{
    if (MvGsHandleItem::isPointOnObject(point, part, tolerance))
        return true;
    part = 0;
    const QPointF local = mapFromParent(point);
    const double margin = std::max(m_selTolerance / 2, tolerance / 2.0);
    const int corner = -int(std::floor(m_radius + 0.5) + margin);
    const int side = int(std::floor(2 * m_radius));
    if (side > 0 && QRegion(corner, corner, side, side, QRegion::Ellipse).contains(local.toPoint()))
        return true;
    // On a handle hit, part becomes the node index; on a miss it is left negative.
    part = nodeAt(local, tolerance);
    return part >= 0;
}

// Tests the box of the whole circle. Before a radius exists that box is null, and QRectF::contains
// rejects it.
bool MvGsCircle::isRectContainsObject(const QRectF& rect) const
{
    return rect.contains(mapRectToParent(QRectF(-m_radius, -m_radius, 2 * m_radius, 2 * m_radius)));
}

void MvGsCircle::dragNodeTo(int node, const QPointF& point)
{
    if (node < 0 || node >= m_nodes.size())
        return;
    prepareGeometryChange();
    // The point is rounded to whole units in parent coordinates before it is made relative to the
    // centre.
    replaceNode(node, QPointF(point.toPoint()) - pos());
    updateGeometry();
    update();
}

QRectF MvGsCircle::boundingRect() const
{
    switch (m_nodes.size()) {
    case 1:
        return handleRect(QPointF(0, 0));
    case 2:
        return QRectF(QPointF(0, 0), m_nodes[1]).normalized().united(handleRect(QPointF(0, 0))).united(handleRect(m_nodes[1]));
    case 3: {
        // Handles sit on the rim and stick out of the circle's box, so they are added to it.
        QRectF box(-m_radius, -m_radius, 2 * m_radius, 2 * m_radius);
        for (const QPointF& node : m_nodes)
            box = box.united(handleRect(node));
        return box;
    }
    default:
        return QRectF();
    }
}

void MvGsCircle::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    if (isAlwaysHidden())
        return;
    QPen pen = bodyPen(painter);
    if (m_nodes.size() == 2) {
        painter->drawLine(QPointF(0, 0), m_nodes[1]);
    } else if (m_nodes.size() == 3) {
        painter->drawEllipse(QPointF(0, 0), m_radius, m_radius);
        // A scale factor below 1 truncates to width 0, which Qt draws as a line one pixel wide at
        // any zoom.
        pen.setWidth(int(m_inverseScale));
        pen.setStyle(Qt::SolidLine);
        painter->setPen(pen);
        painter->drawLine(QPointF(-m_handleSize, 0), QPointF(m_handleSize, 0));
        painter->drawLine(QPointF(0, -m_handleSize), QPointF(0, m_handleSize));
    }
    paintHandles(painter, m_nodes);
}
