/*
 * Turns presses, moves and releases into a four-node angle and answers its value from live items
 * or stored keyframes. m_placing holds the index of the node that follows the pointer, 1 or 3, or
 * -1 when none does. Each leg can be drawn by dragging or by two clicks, because placeNode ignores
 * a position too close to the leg's start and the node keeps following. Fixing the fourth node
 * completes the angle and hands it over for storing.
 */
#include "mvgsmanipangle.h"

#include "mvgsangle.h"
#include "mvguimeasurementtool.h"
#include "rkgseditor.h"
#include "rkkerneldata.h"
#include "rkkernelobjectdata.h"

#include <QGraphicsSceneHoverEvent>
#include <QGraphicsSceneMouseEvent>
#include <QLineF>
#include <QPolygonF>

#include <cmath>

namespace {
constexpr double kMinLegStart = 10;
} // namespace

MvGsManipAngle::MvGsManipAngle(MvToolBase* tool, MvGuiMeasurementTool* panel, QUndoStack* stack)
    : MvGsManipMeasure(tool, panel, stack, kObjectType, {tr("Inner angle"), tr("Outer angle")}, QMetaType::QPolygonF,
                       {UnitDegree}, panel->ui.theAngleButton)
{
    m_clearsUnits = true;
}

QString MvGsManipAngle::typeName() const
{
    return tr("Angle");
}

QString MvGsManipAngle::valueNameOf(const RkGsObject* item) const
{
    const bool inner = !item || item->type() != kObjectType || static_cast<const MvGsAngle*>(item)->isInnerAngle();
    return m_valueNames.value(inner ? 0 : 1);
}

MvGsObject* MvGsManipAngle::construction() const
{
    return m_item;
}

void MvGsManipAngle::forgetConstruction()
{
    m_item = nullptr;
    m_placing = -1;
}

QVariant MvGsManipAngle::getCalculatedValue(const QString& name, const RkGsObject* object, QString& unit)
{
    // Cleared first, so that each failing return leaves an empty unit beside the invalid value.
    unit.clear();
    if (!isRegistered() || !m_valueNames.contains(name) || !object || object->type() != kObjectType)
        return QVariant();
    unit = m_panel->getUnitName(UnitDegree);
    const auto* angle = static_cast<const MvGsAngle*>(object);
    // Both legs drawn: the angle the stored object gives, so label and data window agree.
    if (angle->getNodes().size() == 4)
        return angleOf(angle->getNodes(), name == m_valueNames.value(1));
    // With any other node count the item's own angle is returned, whichever of the two names was
    // asked for.
    return angle->getAngle();
}

double MvGsManipAngle::angleOf(const QPolygonF& nodes, bool outer)
{
    // The angle on the sample: a pixel's height counts by its shape.
    const double aspect = pixelAspect();
    // Callers must pass four nodes, as the indices below are unchecked. With an aspect of 2, a leg
    // to (10, 5) counts as (10, 10), so against a horizontal leg it gives 45 degrees rather than
    // about 26.6.
    QPolygonF sample(nodes);
    for (QPointF& node : sample)
        node.setY(node.y() * aspect);
    const QLineF legA(sample[0], sample[1]);
    const QLineF legB(sample[2], sample[3]);
    const double cross = (sample[1].x() - sample[0].x()) * (sample[3].y() - sample[2].y())
                         - (sample[3].x() - sample[2].x()) * (sample[1].y() - sample[0].y());
    // angleTo runs counter-clockwise from 0 to 360; the sign of the cross product picks the order
    // that gives at most 180. Legs (1, 0) and (0, 1) have cross 1, so legB.angleTo(legA) gives 90
    // and the outer angle is 270.
    const double a = cross < 0 ? legA.angleTo(legB) : legB.angleTo(legA);
    return outer ? 360.0 - a : a;
}

QVariant MvGsManipAngle::getCalculatedObjectValue(const QString& name, const RkKernelObjectData* object, QString& unit)
{
    unit.clear();
    if (!isRegistered() || !m_valueNames.contains(name) || !object)
        return QVariant();
    const QVariant stored = value(object->getKeyframesAt(m_kernelData->getCurrentFrame()), "nodes");
    if (stored.userType() != QMetaType::QPolygonF && stored.userType() != QMetaType::QPolygon)
        return QVariant();
    const QPolygonF nodes = stored.value<QPolygonF>();
    if (nodes.size() != 4)
        return QVariant();
    unit = m_panel->getUnitName(UnitDegree);
    return angleOf(nodes, name == m_valueNames.value(1));
}

MvGsObject* MvGsManipAngle::createItemFor(int)
{
    return new MvGsAngle(this, m_editor, QString());
}

void MvGsManipAngle::applyShape(MvGsObject* item, const RkParamKeyframeVector& values, const QPoint& offset)
{
    auto* angle = static_cast<MvGsAngle*>(item);
    angle->setPos(value(values, "pos").toPointF() - offset);
    // The stored value name decides the inner choice, as the label shows it.
    angle->setInnerAngle(value(values, "dispv").toString() == m_valueNames.value(0), false);
    const QVariant nodes = value(values, "nodes");
    angle->setNodes(nodes.canConvert<QPolygonF>() ? nodes.value<QPolygonF>() : QPolygonF());
}

QVariant MvGsManipAngle::shapeOf(const RkGsObject* item) const
{
    return QVariant::fromValue(static_cast<const MvGsAngle*>(item)->getNodes());
}

QVariant MvGsManipAngle::carriedShape(const QVariant& shape, const QTransform& linear) const
{
    QPolygonF nodes = shape.value<QPolygonF>();
    // The nodes are offsets from the item position, so only the linear part of a transform applies
    // to them.
    for (int i = 0; i < nodes.size() && i < 4; ++i)
        nodes[i] = linear.map(nodes[i]);
    return QVariant::fromValue(nodes);
}

void MvGsManipAngle::mousePressEvent(QGraphicsSceneMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !isRegistered()) {
        event->ignore();
        return;
    }
    event->accept();
    const QPointF at = event->pos();
    if (!m_item) {
        m_item = new MvGsAngle(this, m_editor, QString());
        m_item->setInnerAngle(m_panel->m_innerAngle);
        startConstruction(m_item, Qt::DashLine);
        m_item->setPos(at);
        m_item->setNode(0, at);
        m_item->setNode(1, at);
        m_placing = 1;
        showConstruction(m_item, at, true);
    } else if (m_placing == 1 || m_placing == 3) {
        placeNode(at);
        // A cleared m_item means the second leg was just completed; after the first leg the
        // magnifier stays for the next one.
        if (!m_item && isLocalMagnifier())
            removeLocalMagnifier();
    } else if (m_item->getNodes().size() == 2) {
        m_item->setNode(2, at);
        m_item->setNode(3, at);
        m_placing = 3;
    }
}

void MvGsManipAngle::placeNode(const QPointF& position)
{
    // Nodes are relative to the item, so its position is added before comparing. From (100, 100),
    // a release at (104, 103) is 5 away and leaves m_placing unchanged; (130, 140) is 50 away and
    // is placed.
    const QPointF first = m_item->pos() + m_item->getNodes().value(m_placing - 1);
    if (QLineF(first, position).length() < kMinLegStart)
        return;
    m_item->setNode(m_placing, position);
    m_placing = -1;
    // Two nodes mean that only the first leg is done; the next press starts the second.
    if (m_item->getNodes().size() == 4)
        finishGsObject();
}

void MvGsManipAngle::mouseReleaseEvent(QGraphicsSceneMouseEvent* event)
{
    event->accept();
    // When the press itself placed the node, m_placing is already -1 and the release does nothing.
    if (m_item && (m_placing == 1 || m_placing == 3))
        placeNode(event->pos());
}

void MvGsManipAngle::followPointer(const QPointF& position)
{
    if (m_item && m_placing >= 0) {
        m_item->setNode(m_placing, position);
        updateDisplayValue(m_item, valueNameOf(m_item), false, true);
        m_item->ensureLabelVisible();
    }
}

void MvGsManipAngle::finishGsObject()
{
    if (!m_item || !isRegistered())
        return;
    m_item->arrangeNodes();
    m_item->setPenStyle(Qt::SolidLine, m_panel->getLineWidth());
    storeNewObject(m_item);
    m_item = nullptr;
    m_placing = -1;
}

QString MvGsManipAngle::getCalculatedValueAsString(const QString& name, const RkKernelObjectData* object)
{
    // The qualified call goes straight to the framework's formatting, past any override in
    // MvGsManipMeasure.
    return RkGsManipulator::getCalculatedValueAsString(name, object);
}

QString MvGsManipAngle::getCalculatedValueAsString(const QString& name, const RkGsObject* object)
{
    return RkGsManipulator::getCalculatedValueAsString(name, object);
}
