/*
 * Draws base lines and measured lines whose far end is computed from a base. Pressing while a
 * usable base is the current object starts a measured line; otherwise the press starts a new base.
 * takeBasePoints fills m_baseStart and m_baseEnd, and it has to run for the right base before
 * endPointFor places a measured line. Each measured line keeps its base's line key, and through
 * that key a change to the base refits its lines and a removal takes them along. Commits go
 * through storeNewObject, later shape changes through gsObjectChangedShape.
 */
#include "mvgsmanipgroupline.h"

#include "mvgsgroupline.h"
#include "mvguimeasurementtool.h"
#include "mvgsmanipdistance.h"
#include "rkappsettings.h"
#include "rkgseditor.h"
#include "rkkerneldata.h"
#include "rkkernelobjectdata.h"
#include "rkobjectcommands.h"
#include "rksignalcenter.h"

#include <QGraphicsScene>
#include <QGraphicsSceneHoverEvent>
#include <QGraphicsSceneMouseEvent>
#include <QLineF>
#include <QToolButton>

#include <cmath>

namespace {
const QPointF kProvisionalEnd(15, -15);

QPixmap buttonPixmap(const QString& name)
{
    // A name without a matching resource yields a null pixmap.
    return QPixmap(QStringLiteral(":/morvaleresources/%1.png").arg(name))
        .scaled(20, 20, Qt::IgnoreAspectRatio, Qt::FastTransformation);
}
} // namespace

MvGsManipGroupLine::MvGsManipGroupLine(MvToolBase* tool, MvGuiMeasurementTool* panel, QUndoStack* stack, int type,
                                       int lineKind, const QString& pixmapName)
    : MvGsManipMeasure(tool, panel, stack, type, {tr("Length")}, QMetaType::QPoint,
                       {UnitAuto, UnitNm, UnitUm, UnitMil, UnitMm, UnitCm, UnitInch, UnitFt, UnitM},
                       panel->ui.theDistanceButton)
    , m_lineKind(lineKind)
{
    if (isRegistered()) {
        // The signal comes before the removal, while the object can still be looked up for its
        // line key.
        connect(m_signalCenter, SIGNAL(signalObjectBeforeRemove(int, int)), this,
                SLOT(slotObjectBeforeRemoveInKernel(int, int)));
    }
    RkAppSettings* settings = RkAppSettings::getInstance();
    connect(settings, &RkAppSettings::signalValueSet, this, &MvGsManipGroupLine::slotSettingWritten);
    connect(settings, &RkAppSettings::signalProfileChanged, this, &MvGsManipGroupLine::slotSettingWritten);
    const QString key = QStringLiteral("DistanceAllowedAsBase");
    m_distanceAllowedAsBase = RkAppSettings::value(key, false).toBool();
    // Writing the value back puts the default into the settings when the key was absent. The
    // member is read just once, here, so a later change of the setting does not alter which lines
    // this tool accepts as a base.
    RkAppSettings::setValue(key, m_distanceAllowedAsBase);
    m_activeOffPixmap = buttonPixmap(QStringLiteral("active-%1-off").arg(pixmapName));
    m_activeOnPixmap = buttonPixmap(QStringLiteral("active-%1-on").arg(pixmapName));
}

int MvGsManipGroupLine::getBaseObjectType() const
{
    return m_distanceAllowedAsBase ? MvGsManipDistance::kObjectType : kNoBaseType;
}

void MvGsManipGroupLine::slotSettingWritten()
{
    // The magnifier is made again, with the new settings, at the next hover, activation or press.
    if (isLocalMagnifier())
        removeLocalMagnifier();
}

QString MvGsManipGroupLine::valueNameOf(const RkGsObject*) const
{
    return m_valueNames.value(0);
}

bool MvGsManipGroupLine::drawButtonApplies() const
{
    return m_panel->m_freehandType == m_lineKind;
}

MvGsObject* MvGsManipGroupLine::construction() const
{
    return m_item;
}

double MvGsManipGroupLine::measureOf(const RkGsObject* item, int) const
{
    // The length as it is stored: the label reads what the data window and the file do.
    return umOfVector(QPointF(storedLength(static_cast<const MvGsGroupLine*>(item))));
}

double MvGsManipGroupLine::measureOf(const RkParamKeyframeVector& values, int) const
{
    const QVariant len = value(values, "len");
    // Anything but a point measures -1, which keeps a missing value apart from a line of zero
    // length.
    if (len.userType() != QMetaType::QPoint && len.userType() != QMetaType::QPointF)
        return -1;
    return umOfVector(len.toPointF());
}

MvGsObject* MvGsManipGroupLine::createItemFor(int)
{
    return newLine();
}

void MvGsManipGroupLine::applyShape(MvGsObject* item, const RkParamKeyframeVector& values, const QPoint& offset)
{
    auto* line = static_cast<MvGsGroupLine*>(item);
    line->setPos(value(values, "pos").toPoint() - offset);
    const QVariant len = value(values, "len");
    // A missing or malformed length leaves the line's end as it was, while the position is still
    // applied.
    if (len.userType() == QMetaType::QPoint || len.userType() == QMetaType::QPointF)
        line->setEndPoint(len.toPointF());
}

QVariant MvGsManipGroupLine::shapeOf(const RkGsObject* item) const
{
    return storedLength(static_cast<const MvGsGroupLine*>(item));
}

int MvGsManipGroupLine::roundHalfAway(double value)
{
    // Halves go away from zero on both sides: 7.5 gives 8 and -7.5 gives -8, so mirrored vectors
    // round to mirrored results.
    return int(std::round(value));
}

QVariant MvGsManipGroupLine::carriedShape(const QVariant& shape, const QTransform& linear) const
{
    const QPointF p = linear.map(shape.toPointF());
    return QPoint(roundHalfAway(p.x()), roundHalfAway(p.y()));
}

// Accepts a plain distance line, if the setting allows it, or a base line of this tool; a measured
// line can never be a base. On false the previous base points stay in place, so the result must be
// checked before endPointFor is used.
bool MvGsManipGroupLine::takeBasePoints(const RkGsObject* object)
{
    if (!object)
        return false;
    const bool plainBase = object->type() == getBaseObjectType();
    const bool ownBase = object->type() == objectType() && static_cast<const MvGsGroupLine*>(object)->isBaseLine();
    if (!plainBase && !ownBase)
        return false;
    const auto* line = static_cast<const MvGsLineItem*>(object);
    m_baseStart = line->pos();
    // The end is stored relative to the position, so a line at (20, 30) with end (50, 0) gives a
    // base end of (70, 30).
    m_baseEnd = m_baseStart + line->getEndPoint();
    return true;
}

const MvGsLineItem* MvGsManipGroupLine::findLine(int type, const QString& key) const
{
    for (const RkGsObject* object : m_editor->getAllChildGsObjects()) {
        // The type test has to come first, because the cast is valid for line items alone.
        if (object->type() == type && static_cast<const MvGsLineItem*>(object)->getLineKey() == key)
            return static_cast<const MvGsLineItem*>(object);
    }
    return nullptr;
}

MvGsGroupLine* MvGsManipGroupLine::groupLineAt(const QPointF& point) const
{
    for (RkGsObject* object : m_editor->getAllChildGsObjects()) {
        if (object->type() == objectType() && static_cast<MvGsGroupLine*>(object)->isPointOnActiveButton(point))
            return static_cast<MvGsGroupLine*>(object);
    }
    return nullptr;
}

// Pressing a base's button makes that base current, so the next press measures against it.
// Pressing it again leaves nothing current, and the next press starts a new base.
void MvGsManipGroupLine::toggleActive(MvGsGroupLine* line)
{
    // Read before all buttons are grayed, since that step may change the state of this one too.
    const bool wasPressed = line->getActivePressed();
    line->makeAllActiveGray();
    line->setActivePressed(!wasPressed);
    m_editor->setCurrentObject(wasPressed ? nullptr : line, false);
}

void MvGsManipGroupLine::showActive(MvGsGroupLine* line)
{
    line->setUseActiveButton(line->isBaseLine());
    line->allowActiveVisible(line->isBaseLine(), m_activeOffPixmap, m_activeOnPixmap);
    if (line->isBaseLine()) {
        // Graying comes first, so that this line's button ends up as the pressed one.
        line->makeAllActiveGray();
        line->setActivePressed(true);
    }
}

void MvGsManipGroupLine::mousePressEvent(QGraphicsSceneMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !isRegistered()) {
        event->ignore();
        return;
    }
    event->accept();
    const QPointF at = event->pos();
    // Buttons are tested before the open construction, so a click on one neither finishes a line
    // nor starts one.
    if (MvGsGroupLine* button = groupLineAt(at)) {
        toggleActive(button);
        return;
    }
    // The second press ends a line that its first release left open, at the place of the last
    // move.
    if (m_item) {
        if (isLocalMagnifier())
            removeLocalMagnifier();
        commitLine();
        return;
    }
    m_firstPoint = at;
    const RkGsObject* current = m_editor->getCurrentObject();
    const bool hasBase = takeBasePoints(current);
    // Without a base to measure against, the new line becomes one itself.
    m_newLineIsBase = !hasBase;
    m_lastPoint = hasBase ? endPointFor(m_firstPoint) : m_firstPoint + kProvisionalEnd;
    m_item = newLine();
    m_item->setBaseFlag(m_newLineIsBase ? 1 : 0);
    // The cast is reached just when takeBasePoints has accepted the object, so it is neither null
    // nor of a foreign type. A base line gets an empty base key, which refit uses to recognise it.
    m_item->setBaseKey(hasBase ? static_cast<const MvGsLineItem*>(current)->getLineKey() : QString());
    startConstruction(m_item, Qt::SolidLine);
    m_item->setPos(m_firstPoint);
    m_item->setEndPoint(m_lastPoint - m_firstPoint);
    m_item->setLabelPos(QPointF(10, -10));
    if (m_newLineIsBase)
        showActive(m_item);
    updateDisplayValue(m_item, m_valueNames.value(0), false, true);
    // Unlike the other tools, a new line does not become current at the press.
    showConstruction(m_item, at, false);
}

void MvGsManipGroupLine::placeLine()
{
    m_item->setPos(m_firstPoint);
    m_item->setEndPoint(m_lastPoint - m_firstPoint);
    updateDisplayValue(m_item, m_valueNames.value(0), false, true);
    m_item->ensureLabelVisible();
}

void MvGsManipGroupLine::mouseMoveEvent(QGraphicsSceneMouseEvent* event)
{
    if (!m_editor->boundingRect().contains(event->pos())) {
        event->ignore();
        return;
    }
    QPointF centre = event->pos();
    updateLocalMagnifier(centre, event->scenePos(), QSize());
    if (m_item) {
        if (m_newLineIsBase) {
            m_lastPoint = event->pos();
        } else {
            // A measured line is carried by its start: the pointer moves that point and the far
            // end is worked out again from the base. A base line keeps its start and moves its
            // end.
            m_firstPoint = event->pos();
            m_lastPoint = endPointFor(m_firstPoint);
        }
        placeLine();
        if (m_newLineIsBase)
            showActive(m_item);
    }
    centre = event->pos();
    updateLocalMagnifier(centre, event->scenePos(), QSize());
    event->accept();
}

void MvGsManipGroupLine::hoverMoveEvent(QGraphicsSceneHoverEvent* event)
{
    event->accept();
    // Over a button the magnifier is hidden and the open line stays still, so the button can be
    // clicked.
    if (groupLineAt(event->pos())) {
        showLocalMagnifier(false);
        return;
    }
    // A measured line does not follow hover moves: only its release places it.
    if (m_item && m_newLineIsBase) {
        m_lastPoint = event->pos();
        placeLine();
    }
    showLocalMagnifier(true);
    QPointF centre = event->pos();
    updateLocalMagnifier(centre, event->scenePos(), QSize());
}

// A drag ends here, and so does a single click for a measured line, as its end comes from the base
// and not from the pointer's travel. A click that starts a base line has no length yet, so the
// line stays open, follows hover moves and is finished by the next press.
void MvGsManipGroupLine::mouseReleaseEvent(QGraphicsSceneMouseEvent* event)
{
    event->accept();
    if (!m_item)
        return;
    const QPointF at = event->pos();
    if (m_newLineIsBase) {
        m_lastPoint = at;
        m_editor->setCurrentObject(m_item, false);
        showActive(m_item);
    } else {
        m_firstPoint = at;
        m_lastPoint = endPointFor(m_firstPoint);
    }
    const float dx = float(m_lastPoint.x()) - float(m_firstPoint.x());
    const float dy = float(m_lastPoint.y()) - float(m_firstPoint.y());
    // Shorter than one pixel counts as not drawn: an offset of (0.6, 0.6) is about 0.85 long and
    // keeps the line open, while (1, 0) is stored.
    if (std::sqrt(dx * dx + dy * dy) >= 1.0f) {
        placeLine();
        commitLine();
    } else {
        m_lastPoint = m_firstPoint + kProvisionalEnd;
    }
}

void MvGsManipGroupLine::commitLine()
{
    if (!m_item || !isRegistered())
        return;
    MvGsGroupLine* line = m_item;
    // Cleared before the store, so that construction() no longer reports this line while the store
    // runs.
    m_item = nullptr;
    storeNewObject(line);
    showActive(line);
}

void MvGsManipGroupLine::activate()
{
    MvGsManipMeasure::activate();
    // The selection is rebuilt from the buttons: the line whose button is still pressed becomes
    // current again, and if several were pressed, the last one visited would win.
    m_editor->setCurrentObject(nullptr, false);
    for (RkGsObject* object : m_editor->getAllChildGsObjects()) {
        if (object->type() != objectType())
            continue;
        auto* line = static_cast<MvGsGroupLine*>(object);
        line->allowActiveVisible(line->getUseActiveButton());
        if (line->getUseActiveButton() && line->getActivePressed())
            m_editor->setCurrentObject(line, false);
    }
}

void MvGsManipGroupLine::deactivate()
{
    deactivateTool(drawButtonApplies() ? m_drawButton : nullptr);
    if (m_editor->getCurrentObject())
        m_panel->setAllowedUnits(QList<int>(), false);
    for (RkGsObject* object : m_editor->getAllChildGsObjects()) {
        if (object->type() == objectType())
            static_cast<MvGsGroupLine*>(object)->allowActiveVisible(false);
    }
}

// Keeps the line's start and recomputes just its end, using whatever base points were taken last.
void MvGsManipGroupLine::refitLine(MvGsGroupLine* line)
{
    line->setEndPoint(endPointFor(line->pos()) - line->pos());
    updateDisplayValue(line, m_valueNames.value(0), false, true);
    line->ensureLabelVisible();
}

void MvGsManipGroupLine::refit(MvGsGroupLine* line)
{
    if (line->getBaseKey().isEmpty()) {
        if (line->isBaseLine())
            slotCurrentObjectChangedInEditor(line);
        return;
    }
    // The key does not say which kind of line the base is, so both types are searched. If neither
    // search finds it, takeBasePoints gets null, answers false, and the line keeps its shape.
    for (int type : {getBaseObjectType(), objectType()}) {
        if (takeBasePoints(findLine(type, line->getBaseKey())))
            refitLine(line);
    }
}

void MvGsManipGroupLine::beforeShapePush(RkGsObject* object)
{
    // Refitting before the push means that the stored shape already agrees with the base.
    refit(static_cast<MvGsGroupLine*>(object));
}

void MvGsManipGroupLine::storeMeasuredLines()
{
    // Works on a copied list, so the loop does not depend on m_objects staying unchanged during
    // the calls. It covers all measured lines of the tool, whichever base they belong to.
    const QList<RkGsObject*> lines = m_objects.values();
    for (RkGsObject* object : lines) {
        if (!static_cast<MvGsGroupLine*>(object)->isBaseLine())
            gsObjectChangedShape(object);
    }
}

void MvGsManipGroupLine::gsObjectChangedShape(RkGsObject* object)
{
    MvGsManipMeasure::gsObjectChangedShape(object);
    // Just a base line passes its change on. The calls that storeMeasuredLines makes are for
    // measured lines, so they do not come back here a second time.
    if (object && object->type() == objectType() && getObjectIdx(object) >= 0
        && static_cast<MvGsGroupLine*>(object)->isBaseLine())
        storeMeasuredLines();
}

void MvGsManipGroupLine::refitLinesOf(const QString& baseKey)
{
    for (RkGsObject* object : qAsConst(m_objects)) {
        auto* line = static_cast<MvGsGroupLine*>(object);
        if (line->getBaseKey() == baseKey)
            refitLine(line);
    }
}

void MvGsManipGroupLine::slotObjectChangedInKernel(int aType, int aIdx, const RkKernelObjectData* aData)
{
    if (slotsBlocked() || !isRegistered())
        return;
    // Width and font size follow the kernel, so undoing their change shows at once.
    if (aType == objectType() && aData) {
        // An index that this tool does not hold gives null and is skipped.
        if (auto* line = static_cast<MvGsGroupLine*>(m_objects.value(aIdx))) {
            const RkParamKeyframeVector values = aData->getKeyframesAt(m_kernelData->getCurrentFrame());
            line->setPenStyle(Qt::SolidLine, value(values, "w").toInt());
            line->setLabelFontPixSize(value(values, "fs").toInt());
        }
    }
    RkGsObject* current = m_editor->getCurrentObject();
    // Refitting is done for the current object alone; a change to an object of another type ends
    // here.
    if (!current || current->type() != aType)
        return;
    if (aType == getBaseObjectType()) {
        takeBasePoints(current);
        refitLinesOf(static_cast<const MvGsLineItem*>(current)->getLineKey());
        // A plain distance belongs to another tool, and the override of gsObjectChangedShape
        // passes on changes of this tool's own bases alone, so the refitted lines are stored here.
        storeMeasuredLines();
    } else if (aType == objectType()) {
        auto* line = static_cast<MvGsGroupLine*>(current);
        if (line->isBaseLine()) {
            takeBasePoints(line);
            refitLinesOf(line->getLineKey());
        } else {
            refit(line);
        }
    }
}

// Takes the dependent lines away with their base. It first finds the key of the line about to go,
// then removes each line that names that key as its base. Removing a measured line finds no
// dependants, because takeBasePoints never accepts one as a base.
void MvGsManipGroupLine::slotObjectBeforeRemoveInKernel(int aType, int aIdx)
{
    QString key;
    if (aType == getBaseObjectType()) {
        for (RkGsObject* object : m_editor->getAllChildGsObjects()) {
            RkGsManipulator* owner = object->getParentManipulator();
            if (object->type() != aType || !owner || owner->getObjectType() != aType)
                continue;
            // The index counts within the manipulator that owns the type, so any object of that
            // type serves to reach its owner, which then looks the index up.
            const RkGsObject* gone = owner->getGsObjects().value(aIdx);
            // Only plain distance lines carry dependants.
            if (gone && static_cast<const MvGsLineItem*>(gone)->getLineKey().contains(QLatin1String("Distance_Line_"))) {
                key = static_cast<const MvGsLineItem*>(gone)->getLineKey();
                break;
            }
        }
    } else if (aType == objectType()) {
        if (const RkGsObject* gone = m_objects.value(aIdx))
            key = static_cast<const MvGsLineItem*>(gone)->getLineKey();
    }
    // This test is essential: base lines carry an empty base key, so an empty key would match and
    // remove every one of them.
    if (!key.isEmpty()) {
        bool removed = true;
        while (removed) {
            removed = false;
            // The scan restarts after each removal: the removal changes the map.
            for (auto it = m_objects.cbegin(); it != m_objects.cend(); ++it) {
                auto* line = static_cast<MvGsGroupLine*>(it.value());
                if (m_editor->getCurrentObject() == line)
                    m_editor->setCurrentObject(nullptr, false);
                if (line->getBaseKey() != key)
                    continue;
                const int index = it.key();
                pushBlocked(new CmdRemoveObject(objectType(), index));
                m_objects.remove(index);
                m_editor->removeFromSelection(line);
                line->hide();
                // Deletion waits for the event loop, so code still running on the item can finish
                // first.
                line->deleteLater();
                m_editor->update();
                removed = true;
                break;
            }
        }
    }
    m_editor->update();
}
