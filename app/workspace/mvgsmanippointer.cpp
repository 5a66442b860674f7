/*
 * Runs the mouse side of the pointer tool as a small state machine. mousePressEvent() picks a
 * target near the cursor, offers it the press and sets m_dragState; mouseMoveEvent() and
 * mouseReleaseEvent() then act on that state. A press that no object accepts becomes a rubber
 * band, which releaseRubberBand() evaluates. Objects move directly during a drag, and
 * recordPositions() stores where they ended up. Positions are in editor coordinates unless a name
 * says scene.
 */
#include "mvgsmanippointer.h"

#include "mvgsobject.h"
#include "mvmagnifiersettings.h"
#include "mvrkgsview.h"
#include "mvscale.h"
#include "mvworkspacecursors.h"
#include "rkgseditor.h"
#include "rkgsobject.h"
#include "rkkerneldata.h"
#include "rksignalcenter.h"
#include "rkundomacro.h"

#include <QCursor>
#include <QGraphicsPixmapItem>
#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QGraphicsSceneMouseEvent>
#include <QGraphicsView>
#include <QMouseEvent>
#include <QPen>

namespace {

// Half the side of the search square, in editor units: the point (100, 50) is searched from (96,
// 46) to (104, 54).
constexpr int kSearchReach = 4;
constexpr int kHitTolerance = 10;
constexpr int kTrashDragLimit = 10;
// The dotted black outline must lie above the solid white one, which would otherwise cover its
// dots; together they show on light and dark pictures.
constexpr qreal kBandWhiteZ = 100;
constexpr qreal kBandBlackZ = 101;

// A graphics object, or the graphics object that a lower-typed item belongs to.
RkGsObject* graphicsObjectOf(QGraphicsItem* item)
{
    if (!item)
        return nullptr;
    if (item->type() > RkGsObject::kGsObjectTypeBase)
        return RkGsObject::fromItem(item);
    QGraphicsItem* parent = item->parentItem();
    if (parent && parent->type() > RkGsObject::kGsObjectTypeBase)
        return RkGsObject::fromItem(parent);
    return nullptr;
}

bool hits(const RkGsObject* object, const QPointF& editorPos)
{
    int part = 0;
    return object->isPointOnObject(editorPos, part, kHitTolerance);
}

// A mouse event for an object: the editor position, which the objects map into their own
// coordinates themselves, the rounded editor position second, the scene event's buttons and
// modifiers.
QMouseEvent objectMouseEvent(QEvent::Type type, const QPointF& editorPos, const QGraphicsSceneMouseEvent* event)
{
    const QPointF rounded = editorPos.toPoint();
    return QMouseEvent(type, editorPos, rounded, rounded, event->button(), event->buttons(), event->modifiers());
}

} // namespace

MvGsManipPointer::MvGsManipPointer(MvRkGsView* view, QObject* parent, QUndoStack* undoStack)
    : RkGsManipulator(parent, undoStack),
      m_pointerCursor(scaledCursor(QStringLiteral(":/morvaleresources/PtrCursor.svg"), QSize(10, 18), QPointF(0, 0),
                                   readScalingFactor())),
      m_view(view),
      m_magnifier(new MvMagnifierSettings(this))
{
    connect(m_editor, &RkGsEditor::signalSelectionChanged, this, &MvGsManipPointer::slotEditorSelectionChanged);
    connect(m_signalCenter, &RkSignalCenter::signalObjectBeforeRemove, this,
            &MvGsManipPointer::slotObjectBeforeRemoveInKernel);
    m_editor->registerManipulatorHotKey(this, Qt::Key_Control);
    m_editor->registerManipulatorSpecialKey(this, Qt::Key_Delete);
    m_editor->registerManipulatorSpecialKey(this, Qt::Key_Escape);
}

MvGsManipPointer::~MvGsManipPointer()
{
    deleteRubberBand();
    deleteTrashIcon();
    // The editor is a process-wide singleton: it must not keep a key or role of a dead tool.
    m_editor->deregisterManipulator(this);
}

void MvGsManipPointer::activate()
{
    m_editor->setCursor(m_pointerCursor);
}

// Ends a gesture that is still running when the tool is switched, by feeding mouseReleaseEvent() a
// left release at the present cursor position. Without it a rubber band or a magnifier could stay
// on screen. Without a scene or a view the cursor cannot be mapped, so the state is left as it is.
void MvGsManipPointer::deactivate()
{
    QGraphicsScene* scene = m_editor->scene();
    if (!scene || scene->views().isEmpty())
        return;
    QGraphicsView* view = scene->views().first();
    const QPoint global = QCursor::pos();
    const QPointF scenePos = view->mapToScene(view->viewport()->mapFromGlobal(global));
    QGraphicsSceneMouseEvent release(QEvent::GraphicsSceneMouseRelease);
    release.setButton(Qt::LeftButton);
    release.setButtons(Qt::NoButton);
    release.setScenePos(scenePos);
    release.setScreenPos(global);
    // The release handler reads pos() as editor coordinates, and a hand-made event has nobody else
    // to fill it in.
    release.setPos(m_editor->mapFromScene(scenePos));
    mouseReleaseEvent(&release);
}

QList<RkGsObject*> MvGsManipPointer::objectsAround(const QPoint& point) const
{
    QList<RkGsObject*> found;
    QGraphicsScene* scene = m_editor->scene();
    if (!scene)
        return found;
    const QRectF square(QPointF(point.x() - kSearchReach, point.y() - kSearchReach),
                        QPointF(point.x() + kSearchReach, point.y() + kSearchReach));
    for (QGraphicsItem* item :
         scene->items(m_editor->mapRectToScene(square), Qt::IntersectsItemShape, Qt::DescendingOrder)) {
        // A child item resolves to its parent object, so one object can turn up several times; it
        // keeps its topmost place.
        RkGsObject* object = graphicsObjectOf(item);
        if (object && !found.contains(object))
            found.append(object);
    }
    return found;
}

// Chooses which candidate gets a press. A lone candidate wins without a hit test, since it can
// still refuse the press. Otherwise the trash button of the current object comes first, then the
// topmost hit that is not current, and the current object last. So with A current and lying over
// B, a click that hits both picks B. Null means that no candidate was found or hit.
RkGsObject* MvGsManipPointer::pickTarget(const QList<RkGsObject*>& candidates, const QPointF& position) const
{
    if (candidates.size() == 1)
        return candidates.first();
    RkGsObject* current = m_editor->getCurrentObject();
    if (current && candidates.contains(current)) {
        auto* mvObject = qobject_cast<MvGsObject*>(current);
        const QGraphicsPixmapItem* trash = mvObject ? mvObject->getTrashButton() : nullptr;
        // position is in the parent's coordinates: it is mapped into the object and then made
        // relative to the button's corner, as boundingRect() is local to the pixmap.
        if (trash && trash->boundingRect().contains(current->mapFromParent(position) - mvObject->getTrashPos()))
            return current;
    }
    bool currentHit = false;
    for (RkGsObject* candidate : candidates) {
        if (!hits(candidate, position))
            continue;
        if (candidate != current)
            return candidate;
        currentHit = true;
    }
    return currentHit ? current : nullptr;
}

// Starts a gesture. A right press returns before any state is touched, so it cannot disturb a drag
// in progress with the left button.
void MvGsManipPointer::mousePressEvent(QGraphicsSceneMouseEvent* event)
{
    if (event->button() == Qt::RightButton) {
        event->ignore();
        return;
    }
    m_dragState = kNoDrag;
    m_dragObject = nullptr;
    if (m_trashIcon) {
        const QRectF icon(m_trashIcon->scenePos(), m_trashIcon->boundingRect().size());
        if (icon.contains(event->scenePos())) {
            m_dragState = kTrashPressed;
            event->accept();
            return;
        }
    }
    const QPoint p = event->pos().toPoint();
    m_lastPos = event->pos();

    QList<RkGsObject*> candidates;
    for (RkGsObject* object : objectsAround(p)) {
        if (!object->isLocked() && object->isVisible())
            candidates.append(object);
    }
    RkGsObject* target = pickTarget(candidates, event->pos());
    const bool shift = event->modifiers() & Qt::ShiftModifier;
    if (event->button() == Qt::LeftButton && target) {
        QMouseEvent press = objectMouseEvent(QEvent::MouseButtonPress, event->pos(), event);
        // Mouse events start out accepted, so the flag is cleared first; otherwise an object that
        // does nothing with the press would count as having taken it.
        press.ignore();
        target->manipMousePressEvent(&press);
        if (!press.isAccepted())
            target = nullptr;
    } else {
        target = nullptr;
    }
    if (!target) {
        startRubberBand(p, event->modifiers());
        event->accept();
        return;
    }

    const bool moving = target->isMoving() || target->isNodeMoving();
    // Shift on the current object or on a member of a multiple selection removes it; elsewhere
    // Shift is handed to setCurrentObject().
    if (target == m_editor->getCurrentObject()) {
        if (shift)
            m_editor->removeFromSelection(target);
        else if (moving)
            m_editor->setCursor(Qt::SizeAllCursor);
    } else {
        if (moving)
            m_editor->setCursor(Qt::SizeAllCursor);
        const QList<RkGsObject*>& selection = m_editor->getSelectedObjects();
        if (selection.size() > 1 && selection.contains(target)) {
            if (shift)
                m_editor->removeFromSelection(target);
            else
                m_editor->setCurrentObject(target, true);
        } else {
            m_editor->setCurrentObject(target, shift);
        }
    }
    m_editor->update();
    // Shift may just have taken the target out of the selection. Then m_dragObject stays null and
    // the following moves are ignored.
    if (m_editor->getSelectedObjects().contains(target))
        m_dragObject = target;

    // Any count other than one is treated as a group move. For one object its own flags decide
    // between moving it whole and moving a node; a node press on the label becomes a label move,
    // which gets no magnifier. With neither flag set the state stays kNoDrag and the release is
    // passed on as a plain click.
    if (m_editor->getSelectedObjects().size() != 1) {
        m_dragState = kMoveSelection;
    } else if (target->isMoving()) {
        m_dragState = kMoveObject;
    } else if (target->isNodeMoving()) {
        m_dragState = kMoveNode;
        auto* mvObject = qobject_cast<MvGsObject*>(target);
        if (mvObject && mvObject->isPointOnLabel(event->pos()))
            m_dragState = kMoveLabel;
    }
    if (m_dragState == kMoveNode) {
        const QSize size = m_magnifier->size();
        createLocalMagnifier(p, size, m_magnifier->scale(), false, true,
                             QPoint(size.width() / 2 + 10, size.height() / 2 + 10));
    }
    event->accept();
}

// Without Shift the selection shrinks to the current object. That one is kept because a band that
// catches no object can still select its nodes in releaseRubberBand().
void MvGsManipPointer::startRubberBand(const QPoint& point, Qt::KeyboardModifiers modifiers)
{
    RkGsObject* current = m_editor->getCurrentObject();
    if (!(modifiers & Qt::ShiftModifier) && !m_editor->getSelectedObjects().isEmpty() && current) {
        QList<RkGsObject*> others = m_editor->getSelectedObjects();
        others.removeAll(current);
        m_editor->removeFromSelection(others);
    }
    deleteRubberBand();
    m_bandWhite = new QGraphicsRectItem(0, 0, 0, 0, m_editor);
    m_bandWhite->setPen(QPen(QColor(255, 255, 255)));
    m_bandWhite->setBrush(Qt::NoBrush);
    m_bandWhite->setZValue(kBandWhiteZ);
    m_bandBlack = new QGraphicsRectItem(0, 0, 0, 0, m_editor);
    m_bandBlack->setPen(QPen(QBrush(Qt::black), 0, Qt::DotLine, Qt::SquareCap, Qt::BevelJoin));
    m_bandBlack->setBrush(Qt::NoBrush);
    m_bandBlack->setZValue(kBandBlackZ);
    // The items stay at the press point and only their rectangles grow, so mouseMoveEvent() gets
    // the size as pointer minus item position.
    for (QGraphicsRectItem* band : {m_bandWhite, m_bandBlack}) {
        band->setPos(point);
        band->setVisible(true);
    }
    m_dragState = kRubberBand;
}

// Nulling matters as much as deleting: mouseMoveEvent() and hasRubberBand() take a non-null
// m_bandWhite as a band in progress.
void MvGsManipPointer::deleteRubberBand()
{
    delete m_bandWhite;
    m_bandWhite = nullptr;
    delete m_bandBlack;
    m_bandBlack = nullptr;
}

void MvGsManipPointer::mouseMoveEvent(QGraphicsSceneMouseEvent* event)
{
    if (event->buttons() & Qt::RightButton) {
        event->ignore();
        return;
    }
    QPointF position = event->pos();
    // Limits each axis by itself: the test is in scene units, the limit is written in editor
    // units. With both origins at 0, scale 1 and a width of 1000, x = 1005 becomes 999 and x = -3
    // becomes 0.
    const QRectF sceneRect = m_view->sceneRect();
    const QPointF scenePos = m_editor->mapToScene(position);
    const QPointF bottomRight = m_editor->mapFromScene(sceneRect.bottomRight());
    if (scenePos.x() < 0)
        position.setX(0);
    else if (scenePos.x() > sceneRect.width() - 1)
        position.setX(bottomRight.x() - 1);
    if (scenePos.y() < 0)
        position.setY(0);
    else if (scenePos.y() > sceneRect.height() - 1)
        position.setY(bottomRight.y() - 1);

    const QPoint p = position.toPoint();
    const QPointF delta = position - m_lastPos;
    m_lastPos = position;
    const QRectF shown(m_view->mapToScene(QPoint(0, 0)),
                       m_view->mapToScene(QPoint(m_view->width() - 1, m_view->height() - 1)));
    if (!shown.contains(m_editor->mapToScene(position)))
        m_view->moveImagePoint(position, position - delta);

    if (m_dragState == kTrashPressed && delta.manhattanLength() > kTrashDragLimit)
        m_dragState = kNoDrag;
    if (m_bandWhite) {
        // The size is signed: a press at (50, 50) dragged to (30, 80) gives -20 by 30.
        const QRectF band(0, 0, p.x() - m_bandWhite->x(), p.y() - m_bandWhite->y());
        m_bandWhite->setRect(band);
        m_bandBlack->setRect(band);
        event->accept();
        return;
    }
    // Null when the press left nothing to drag, and also when the object died during the drag, as
    // m_dragObject is a QPointer.
    if (!m_dragObject) {
        event->ignore();
        return;
    }
    event->accept();
    if ((m_dragState == kMoveObject || m_dragState == kMoveNode || m_dragState == kMoveLabel)
        && !m_dragObject->isLocked()) {
        QPointF centre = position;
        if (m_dragState == kMoveNode)
            updateLocalMagnifier(centre, m_editor->mapToScene(position), QSize());
        QMouseEvent move = objectMouseEvent(QEvent::MouseMove, position, event);
        m_dragObject->manipMouseMoveEvent(&move);
        // The magnifier is updated again once the object has handled the move. m_dragObject is
        // tested again because that handler could have destroyed the object.
        centre = position;
        updateLocalMagnifier(centre, m_editor->mapToScene(position), QSize());
        if (m_dragState != kMoveLabel && m_dragObject)
            refreshShownValue(m_dragObject);
    } else if (m_dragState == kMoveSelection) {
        for (RkGsObject* object : m_editor->getSelectedObjects()) {
            if (object->isLocked())
                continue;
            object->moveObjectBy(delta);
            refreshShownValue(object);
        }
    }
    if (QGraphicsScene* scene = m_editor->scene())
        scene->update();
}

void MvGsManipPointer::refreshShownValue(RkGsObject* object)
{
    if (RkGsManipulator* manipulator = m_kernelData->getGsManipulator(object->type()))
        manipulator->updateDisplayValue(object, manipulator->getValueNameToDisplay(object), false, true);
}

// Finishes the gesture. The trash and rubber band branches return early and leave m_dragState set,
// but they also test a pointer that is null afterwards, so a further release, such as the one
// deactivate() makes, does not run them twice.
void MvGsManipPointer::mouseReleaseEvent(QGraphicsSceneMouseEvent* event)
{
    event->accept();
    const QPoint p = event->pos().toPoint();
    if (m_dragState == kTrashPressed && m_trashIcon) {
        deleteSelectionByTrash();
        return;
    }
    if (m_dragState == kRubberBand && m_bandWhite) {
        releaseRubberBand(event->modifiers());
        return;
    }
    if (isLocalMagnifier())
        removeLocalMagnifier();
    m_editor->setCursor(m_pointerCursor);
    switch (m_dragState) {
    case kMoveObject:
    case kMoveSelection:
        // Positions are recorded before the object sees the release. Node and label moves enter
        // below and record no position here.
        recordPositions();
        [[fallthrough]];
    case kMoveNode:
    case kMoveLabel:
        if (m_dragObject) {
            QMouseEvent release = objectMouseEvent(QEvent::MouseButtonRelease, event->pos(), event);
            m_dragObject->manipMouseReleaseEvent(&release);
        }
        break;
    case kNoDrag:
        deleteRubberBand();
        releaseOnTopmost(event, p);
        break;
    default:
        break;
    }
    m_dragState = kNoDrag;
    m_dragObject = nullptr;
}

// Passes on the release of a plain click: to the object that took the press, or else to the
// topmost object in the search square, without a hit test.
void MvGsManipPointer::releaseOnTopmost(QGraphicsSceneMouseEvent* event, const QPoint& point)
{
    RkGsObject* target = m_dragObject;
    if (!target) {
        const QList<RkGsObject*> around = objectsAround(point);
        if (around.isEmpty())
            return;
        target = around.first();
    }
    QMouseEvent release = objectMouseEvent(QEvent::MouseButtonRelease, event->pos(), event);
    target->manipMouseReleaseEvent(&release);
}

// Writes the positions reached by the drag as parameters, inside one macro so that a single undo
// covers the whole group. They are rounded: (10.6, 20.4) is stored as (11, 20).
void MvGsManipPointer::recordPositions()
{
    RkUndoMacro macro(m_undoStack, tr("Change objects"));
    const QList<RkGsObject*> selection = m_editor->getSelectedObjects();
    for (RkGsObject* object : selection) {
        if (object->isLocked())
            continue;
        if (RkGsManipulator* manipulator = object->getParentManipulator())
            manipulator->setGsObjectParamValue(object, unsigned(ParamPos), QVariant(object->pos().toPoint()));
    }
}

// Searches the whole scene from the top instead of the small square and edits the first visible
// object that is hit, which need not be the current one, though a current object must exist. That
// hit ends the search even when it has no manipulator.
void MvGsManipPointer::mouseDoubleClickEvent(QGraphicsSceneMouseEvent* event)
{
    QGraphicsScene* scene = m_editor->scene();
    if (!m_editor->getCurrentObject() || !scene) {
        event->ignore();
        return;
    }
    const QPoint p = event->pos().toPoint();
    for (QGraphicsItem* item : scene->items(Qt::DescendingOrder)) {
        if (!item->isVisible() || item->type() <= RkGsObject::kGsObjectTypeBase)
            continue;
        RkGsObject* object = RkGsObject::fromItem(item);
        if (!object || !hits(object, event->pos()))
            continue;
        if (RkGsManipulator* manipulator = object->getParentManipulator()) {
            manipulator->editGsObject(object, p);
            event->accept();
        }
        return;
    }
}
