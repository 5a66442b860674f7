/*
 * Builds a circle from three points set by clicking or dragging and reports its radius or
 * diameter. The node count of m_item is the drawing state: with two nodes the second follows the
 * pointer, with three the third does, until a press or the end of a drag completes the circle.
 * m_firstPoint and m_lastPoint remember where the current step began, so that a release can be
 * told apart as a click or a drag.
 */
#include "mvgsmanipcircle.h"

#include "mvgscircle.h"
#include "mvguimeasurementtool.h"
#include "rkgseditor.h"
#include "rkkerneldata.h"
#include "rkkernelobjectdata.h"

#include <QGraphicsSceneHoverEvent>
#include <QGraphicsSceneMouseEvent>
#include <QLineF>

#include <cmath>

namespace {
constexpr double kClickDistance = 10;

bool isClick(const QPointF& a, const QPointF& b)
{
    // Each axis must stay below the limit on its own: (9, 9) is a click, (10, 0) is not.
    return std::abs(a.x() - b.x()) < kClickDistance && std::abs(a.y() - b.y()) < kClickDistance;
}
} // namespace

MvGsManipCircle::MvGsManipCircle(MvToolBase* tool, MvGuiMeasurementTool* panel, QUndoStack* stack)
    : MvGsManipMeasure(tool, panel, stack, kObjectType, {tr("Radius"), tr("Diameter")}, QMetaType::QPolygonF,
                       {UnitAuto, UnitNm, UnitUm, UnitMil, UnitMm, UnitCm, UnitInch, UnitFt, UnitM},
                       panel->ui.theRadiusButton)
{
}

QString MvGsManipCircle::typeName() const
{
    return tr("Circle");
}

QString MvGsManipCircle::valueNameOf(const RkGsObject* item) const
{
    const bool radius = !item || item->type() != kObjectType || static_cast<const MvGsCircle*>(item)->isRadiusMode();
    return m_valueNames.value(radius ? 0 : 1);
}

MvGsObject* MvGsManipCircle::construction() const
{
    return m_item;
}

double MvGsManipCircle::measureOf(const RkGsObject* item, int nameIndex) const
{
    // The radius the user drew: from the centre to its node, each axis by its own scale.
    const QPolygonF& nodes = static_cast<const MvGsCircle*>(item)->getNodes();
    // Nodes are relative to the centre, so node 0 is itself the radius vector; a radius of 50
    // gives a diameter of 100. Without nodes the result is -1.
    if (nodes.isEmpty())
        return -1;
    return umOfVector(nodes.first()) * (nameIndex == 1 ? 2 : 1);
}

double MvGsManipCircle::measureOf(const RkParamKeyframeVector& values, int nameIndex) const
{
    const QPolygonF nodes = polygonOf(value(values, "nodes"));
    if (nodes.isEmpty())
        return -1;
    return umOfVector(nodes.first()) * (nameIndex == 1 ? 2 : 1);
}

MvGsObject* MvGsManipCircle::createItemFor(int index)
{
    // The letter follows the stored value name, fixed when the item is built.
    const RkKernelObjectData* object = m_kernelData->getObject(kObjectType, index);
    // A missing object falls back to radius mode; for an existing one, any stored name other than
    // the radius name gives diameter mode.
    const bool radius = !object || value(object->getDefaultKeyframes(), "dispv").toString() == m_valueNames.value(0);
    return new MvGsCircle(this, m_editor, QString(), radius);
}

void MvGsManipCircle::applyShape(MvGsObject* item, const RkParamKeyframeVector& values, const QPoint& offset)
{
    // toPoint keeps the centre on whole pixels; the nodes are relative to it and need no offset.
    static_cast<MvGsCircle*>(item)->setShape(value(values, "pos").toPoint() - offset,
                                             polygonOf(value(values, "nodes")));
}

QVariant MvGsManipCircle::shapeOf(const RkGsObject* item) const
{
    return QVariant::fromValue(static_cast<const MvGsCircle*>(item)->getNodes());
}

QVariant MvGsManipCircle::carriedShape(const QVariant& shape, const QTransform& linear) const
{
    QPolygonF nodes = polygonOf(shape);
    for (int i = 0; i < nodes.size() && i < 3; ++i)
        nodes[i] = linear.map(nodes[i]);
    return QVariant::fromValue(nodes);
}

void MvGsManipCircle::mousePressEvent(QGraphicsSceneMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !isRegistered()) {
        event->ignore();
        return;
    }
    event->accept();
    const QPointF at = event->pos();
    if (!m_item) {
        m_firstPoint = at;
        m_lastPoint = at;
        m_item = new MvGsCircle(this, m_editor, QString(), m_panel->m_radiusMode);
        startConstruction(m_item, Qt::DashLine);
        m_item->setNode(0, QPointF(at.toPoint()));
        // Node 1 starts on top of node 0, so that followPointer has a second node to move.
        m_item->setNode(1, QPointF(at.toPoint()));
        showConstruction(m_item, at, true);
    } else if (m_item->getNodes().size() == 2) {
        // Node 1 stays where the pointer last left it, and node 2 takes over following.
        m_item->setNode(2, QPointF(at.toPoint()));
        m_lastPoint = at;
    } else {
        if (isLocalMagnifier())
            removeLocalMagnifier();
        finishGsObject();
    }
}

void MvGsManipCircle::mouseReleaseEvent(QGraphicsSceneMouseEvent* event)
{
    event->accept();
    if (!m_item)
        return;
    const QPointF at = event->pos();
    if (m_item->getNodes().size() == 2) {
        // A release near the first press was a click, so node 1 keeps following until the second
        // press. A longer drag instead leaves node 1 in place and adds node 2 at once.
        if (isClick(at, m_firstPoint))
            return;
        m_item->setNode(2, QPointF(at.toPoint()));
        m_lastPoint = at;
    } else if (!isClick(at, m_lastPoint)) {
        if (isLocalMagnifier())
            removeLocalMagnifier();
        // Reached when the third point was dragged out; a release close to m_lastPoint leaves
        // completion to the next press.
        finishGsObject();
    }
}

void MvGsManipCircle::followPointer(const QPointF& position)
{
    if (!m_item || m_item->getNodes().size() < 2)
        return;
    // The last node is the moving one: index 1 with two nodes, index 2 with three.
    m_item->setNode(m_item->getNodes().size() - 1, QPointF(position.toPoint()));
    updateDisplayValue(m_item, valueNameOf(m_item), false, true);
    m_item->ensureLabelVisible();
}

void MvGsManipCircle::finishGsObject()
{
    if (!m_item || !isRegistered())
        return;
    m_item->setPenStyle(Qt::SolidLine, m_panel->getLineWidth());
    MvGsCircle* item = m_item;
    // Cleared before storing, so construction() already returns null while the item is being
    // stored.
    m_item = nullptr;
    storeNewObject(item);
}
