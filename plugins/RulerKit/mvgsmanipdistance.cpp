/*
 * Draws straight lines and measures them as an end vector relative to the line's position. A press
 * creates the item, moves with or without a held button stretch it through followPointer, and
 * either a release far enough away or a second press hands it to storeNewObject. m_item is
 * non-null just for that span and decides what a press means. Both ways of measuring end in umOf,
 * so a drawn line and its stored values are converted alike.
 */
#include "mvgsmanipdistance.h"

#include "mvgslineitem.h"
#include "mvguimeasurementtool.h"
#include "mvmagnifiersettings.h"
#include "rkgseditor.h"
#include "rkkerneldata.h"
#include "rkkernelobjectdata.h"
#include "rkmediainfo.h"

#include <QGraphicsSceneHoverEvent>
#include <QGraphicsSceneMouseEvent>

#include <cmath>

unsigned MvGsManipDistance::theLineCounter = 1;

namespace {
constexpr int kClickDistance = 10;
} // namespace

MvGsManipDistance::MvGsManipDistance(MvToolBase* tool, MvGuiMeasurementTool* panel, QUndoStack* stack)
    : MvGsManipMeasure(tool, panel, stack, kObjectType, {tr("Length")}, QMetaType::QPoint,
                       {UnitAuto, UnitNm, UnitUm, UnitMil, UnitMm, UnitCm, UnitInch, UnitFt, UnitM},
                       panel->ui.theDistanceButton)
{
    m_clearsUnits = true;
}

QString MvGsManipDistance::typeName() const
{
    return tr("Distance");
}

QString MvGsManipDistance::valueNameOf(const RkGsObject*) const
{
    return m_valueNames.value(0);
}

bool MvGsManipDistance::drawButtonApplies() const
{
    return m_panel->m_freehandType == 0;
}

MvGsObject* MvGsManipDistance::construction() const
{
    return m_item;
}

double MvGsManipDistance::umOf(const QVariant& endVector)
{
    // An unset or foreign variant measures 0 instead of being converted to a point.
    if (endVector.userType() != QMetaType::QPointF && endVector.userType() != QMetaType::QPoint)
        return 0.0;
    return umOfVector(endVector.toPointF());
}

double MvGsManipDistance::measureOf(const RkGsObject* item, int) const
{
    // The shape as it is stored: the label reads what the data window and the file do.
    return umOf(shapeOf(item));
}

double MvGsManipDistance::measureOf(const RkParamKeyframeVector& values, int) const
{
    return umOf(value(values, "len"));
}

MvGsDistance* MvGsManipDistance::newItem()
{
    // The first key is "Distance_Line_1". The group line tool looks for the "Distance_Line_" part
    // when a line is removed, so changing the prefix here breaks the removal of its dependent
    // lines.
    const QString lineKey = QStringLiteral("Distance_Line_%1").arg(theLineCounter++);
    return new MvGsDistance(this, m_editor, QString(), lineKey);
}

MvGsObject* MvGsManipDistance::createItemFor(int)
{
    return newItem();
}

void MvGsManipDistance::applyShape(MvGsObject* item, const RkParamKeyframeVector& values, const QPoint& offset)
{
    auto* line = static_cast<MvGsLineItem*>(item);
    line->setPos(value(values, "pos").toPoint() - offset);
    line->setEndPoint(value(values, "len").toPoint());
}

QVariant MvGsManipDistance::shapeOf(const RkGsObject* item) const
{
    // Rounded to whole pixels, so an end at (12.4, 7.6) is stored and measured as (12, 8).
    return static_cast<const MvGsLineItem*>(item)->getEndPoint().toPoint();
}

QVariant MvGsManipDistance::carriedShape(const QVariant& shape, const QTransform& linear) const
{
    // The shape is relative to the line's position, so just the linear part of a transform applies
    // to it; a translation belongs to the position.
    const QPointF p = linear.map(shape.toPointF());
    return QPoint(qRound(p.x()), qRound(p.y()));
}

void MvGsManipDistance::mousePressEvent(QGraphicsSceneMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !isRegistered()) {
        event->ignore();
        return;
    }
    // This is the second click of click, move, click: it finishes the open line and must not start
    // another.
    if (m_item) {
        finishGsObject();
        if (isLocalMagnifier())
            removeLocalMagnifier();
        event->ignore();
        return;
    }
    m_pressPoint = event->pos();
    m_item = newItem();
    startConstruction(m_item, Qt::SolidLine);
    m_item->setPos(m_pressPoint);
    // A short stub keeps the new line visible until followPointer sets the real end.
    m_item->setEndPoint(QPointF(15, -15));
    m_item->setLabelPos(QPointF(10, -10));
    showConstruction(m_item, m_pressPoint, true);
    event->accept();
}

void MvGsManipDistance::followPointer(const QPointF& position)
{
    if (!m_item)
        return;
    m_item->setEndPoint(position - m_pressPoint);
    updateDisplayValue(m_item, m_valueNames.value(0), false, true);
    m_item->ensureLabelVisible();
}

void MvGsManipDistance::mouseMoveEvent(QGraphicsSceneMouseEvent* event)
{
    if (!m_editor->boundingRect().contains(event->pos())) {
        event->ignore();
        return;
    }
    QPointF centre = event->pos();
    updateLocalMagnifier(centre, event->scenePos(), QSize());
    followPointer(event->pos());
    centre = event->pos();
    // The magnifier is updated again because followPointer has moved the line since the first
    // update.
    updateLocalMagnifier(centre, event->scenePos(), QSize());
    event->accept();
}

void MvGsManipDistance::hoverMoveEvent(QGraphicsSceneHoverEvent* event)
{
    // Hover moves arrive with no button held, which lets the line follow the pointer between two
    // clicks.
    followPointer(event->pos());
    QPointF centre = event->pos();
    updateLocalMagnifier(centre, event->scenePos(), QSize());
    event->accept();
}

void MvGsManipDistance::mouseReleaseEvent(QGraphicsSceneMouseEvent* event)
{
    const QPointF delta = event->pos() - m_pressPoint;
    // Both axes must stay under the limit to count as a click: (9, -9) leaves the line open for a
    // second press, while (10, 0) is a drag and finishes it.
    if (std::abs(delta.x()) < kClickDistance && std::abs(delta.y()) < kClickDistance) {
        event->ignore();
        return;
    }
    if (m_item)
        finishGsObject();
    event->accept();
}

void MvGsManipDistance::finishGsObject()
{
    if (!m_item || !isRegistered())
        return;
    storeNewObject(m_item);
    m_item = nullptr;
}

void MvGsManipDistance::deactivate()
{
    // Several line tools share this button, so it is passed on just when the panel's line kind is
    // this tool's own.
    deactivateTool(m_panel->m_freehandType == 0 ? m_panel->ui.theDistanceButton : nullptr);
    if (!m_editor->getCurrentObject())
        m_panel->setAllowedUnits(QList<int>(), false);
}
