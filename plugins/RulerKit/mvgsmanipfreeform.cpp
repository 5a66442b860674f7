/*
 * Traces free-hand outlines and open lines, and measures their area or length. The node list of
 * m_item carries the state of the gesture: empty after a press, it gets its first node once the
 * pointer has travelled far enough or the button is released, and from then on each move adds a
 * node. A release that finds nodes already present ends the trace and stores it. The open line
 * runs the same code with m_closed false, which changes the button, the measured values and the
 * number of sides.
 */
#include "mvgsmanipfreeform.h"

#include "mvgsfreeform.h"
#include "mvguimeasurementtool.h"
#include "rkgseditor.h"

#include <QGraphicsSceneHoverEvent>
#include <QGraphicsSceneMouseEvent>
#include <QLineF>
#include <QToolButton>

#include "rkcvsequence.h"

#include <cmath>

namespace {
constexpr double kArmDistance = 10;
constexpr int kFlagsFreeForm = 1565;
} // namespace

MvGsManipFreeForm::MvGsManipFreeForm(MvToolBase* tool, MvGuiMeasurementTool* panel, QUndoStack* stack)
    : MvGsManipFreeForm(tool, panel, stack, kObjectType, {tr("Area"), tr("Length")}, true)
{
    // The free-form button has a slot of its own name.
    if (isRegistered()) {
        // slotFreeformButtonToggled calls slotDrawButtonToggled itself, so leaving both connected
        // would handle each toggle twice.
        disconnect(m_drawButton, SIGNAL(toggled(bool)), this, SLOT(slotDrawButtonToggled(bool)));
        connect(m_drawButton, SIGNAL(toggled(bool)), this, SLOT(slotFreeformButtonToggled(bool)));
    }
}

MvGsManipFreeForm::MvGsManipFreeForm(MvToolBase* tool, MvGuiMeasurementTool* panel, QUndoStack* stack, int type,
                                     const QStringList& valueNames, bool closed)
    : MvGsManipMeasure(tool, panel, stack, type, valueNames, QMetaType::QPolygonF,
                       {UnitAuto, UnitNm, UnitUm, UnitMil, UnitMm, UnitCm, UnitInch, UnitFt, UnitM},
                       closed ? panel->ui.theFreeFormButton : panel->ui.theDistanceButton)
    , m_closed(closed)
{
}

void MvGsManipFreeForm::slotFreeformButtonToggled(bool aChecked)
{
    slotDrawButtonToggled(aChecked);
}

int MvGsManipFreeForm::getGsObjectFlags(RkGsObject* object)
{
    // A null object is answered with the tool's flags; just an object of another type gets 0.
    if (object && object->type() != getObjectType())
        return 0;
    return kFlagsFreeForm;
}

QString MvGsManipFreeForm::typeName() const
{
    return tr("Free form");
}

QString MvGsManipFreeForm::valueNameOf(const RkGsObject*) const
{
    return m_valueNames.value(0);
}

MvGsObject* MvGsManipFreeForm::construction() const
{
    return m_item;
}

// Area and length are both taken from nodes rounded to whole pixels, although the stored nodes
// keep their fractions. Index 0 of a closed outline is the area; any other index, and every index
// of an open line, is the summed length.
double MvGsManipFreeForm::measureNodes(const QPolygonF& nodes, int nameIndex) const
{
    const int count = nodes.size();
    // Fewer than three nodes measure -1, for an open line too.
    if (count < 3)
        return -1;
    RkCVSequence sequence(count, 8);
    // Halves round upwards: 0.5 gives 1, -0.5 gives 0.
    const auto rounded = [&nodes](int i) {
        return QPointF(std::floor(nodes[i].x() + 0.5), std::floor(nodes[i].y() + 0.5));
    };
    for (int i = 0; i < count; ++i)
        sequence.putPoint(i, int(rounded(i).x()), int(rounded(i).y()));
    if (m_closed && nameIndex == 0)
        return umOfArea(sequence.calculateArea());
    // Each side by its own direction: the axes have their own scales.
    double perimeter = 0;
    // A closed outline has one more side, from the last node back to the first, which the modulo
    // below provides. The nodes (0,0), (10,0), (10,10), (0,10) at one micrometre per pixel give 40
    // closed and 30 open.
    const int sides = m_closed && count > 2 ? count : count - 1;
    for (int i = 0; i < sides; ++i) {
        const double side = umOfVector(rounded((i + 1) % count) - rounded(i));
        // One side that cannot be measured voids the whole sum, so a partial length is never
        // reported.
        if (side < 0)
            return -1;
        perimeter += side;
    }
    return perimeter;
}

double MvGsManipFreeForm::measureOf(const RkGsObject* item, int nameIndex) const
{
    return measureNodes(static_cast<const MvGsFreeForm*>(item)->getNodes(), nameIndex);
}

double MvGsManipFreeForm::measureOf(const RkParamKeyframeVector& values, int nameIndex) const
{
    return measureNodes(polygonOf(value(values, "nodes")), nameIndex);
}

MvGsObject* MvGsManipFreeForm::createItemFor(int)
{
    auto* item = new MvGsFreeForm(this, m_editor, QString());
    item->setClosed(m_closed);
    return item;
}

void MvGsManipFreeForm::applyShape(MvGsObject* item, const RkParamKeyframeVector& values, const QPoint& offset)
{
    auto* outline = static_cast<MvGsFreeForm*>(item);
    outline->setPos(value(values, "pos").toPoint() - offset);
    outline->setClosed(m_closed);
    outline->setNodes(polygonOf(value(values, "nodes")));
}

QVariant MvGsManipFreeForm::shapeOf(const RkGsObject* item) const
{
    return QVariant::fromValue(static_cast<const MvGsFreeForm*>(item)->getNodes());
}

QVariant MvGsManipFreeForm::carriedShape(const QVariant& shape, const QTransform& linear) const
{
    // Every node, keeping fractions.
    return QVariant::fromValue(linear.map(polygonOf(shape)));
}

void MvGsManipFreeForm::mousePressEvent(QGraphicsSceneMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !isRegistered()) {
        event->ignore();
        return;
    }
    event->accept();
    // A press during a trace changes nothing; the release that follows it ends the trace.
    if (m_item)
        return;
    m_firstPoint = event->pos();
    m_item = new MvGsFreeForm(this, m_editor, QString());
    startConstruction(m_item, Qt::DashLine);
    m_item->setPos(m_firstPoint);
    showConstruction(m_item, m_firstPoint, true);
}

void MvGsManipFreeForm::followPointer(const QPointF& position)
{
    if (!m_item)
        return;
    if (m_item->getNodes().isEmpty()) {
        // Jitter under this distance adds no node, so the release can still tell a click from a
        // drag. Once past it, the press point goes in first, so the trace starts where the button
        // went down.
        if (QLineF(m_firstPoint, position).length() < kArmDistance)
            return;
        m_item->addNode(m_firstPoint);
    }
    m_item->addNode(position);
    updateDisplayValue(m_item, m_valueNames.value(0), false, true);
    m_item->ensureLabelVisible();
}

void MvGsManipFreeForm::mouseReleaseEvent(QGraphicsSceneMouseEvent* event)
{
    event->accept();
    if (!m_item)
        return;
    // This node makes the list non-empty, so later moves skip the arming distance and the next
    // release takes the finishing path.
    if (m_item->getNodes().isEmpty()) {
        // A click: the trace goes on with the hover moves until the next release.
        m_item->addNode(event->pos());
        return;
    }
    m_item->setClosed(m_closed);
    if (isLocalMagnifier())
        removeLocalMagnifier();
    finishGsObject();
}

void MvGsManipFreeForm::finishGsObject()
{
    if (!m_item || !isRegistered())
        return;
    // The dashed pen of the construction gives way to the panel's line width before the item is
    // stored.
    m_item->setPenStyle(Qt::SolidLine, m_panel->getLineWidth());
    // The local pointer keeps the item at hand for the display update, even if m_item is cleared
    // during the store.
    MvGsFreeForm* item = m_item;
    storeNewObject(item);
    updateDisplayValue(item, m_valueNames.value(0), true, true);
    m_item = nullptr;
}

MvGsManipFreeLine::MvGsManipFreeLine(MvToolBase* tool, MvGuiMeasurementTool* panel, QUndoStack* stack)
    : MvGsManipFreeForm(tool, panel, stack, kObjectType, {tr("Length")}, false)
{
}

QString MvGsManipFreeLine::typeName() const
{
    return tr("LEN");
}

bool MvGsManipFreeLine::drawButtonApplies() const
{
    // The distance button serves several line tools; kind 1 selects this one, as 0 selects the
    // straight distance.
    return m_panel->m_freehandType == 1;
}
