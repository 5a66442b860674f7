// The pointer tool's keys, hover routing, shared trash icon and the forgetting of removed objects.
#include "mvgsmanippointer.h"

#include "mvgsobject.h"
#include "rkgseditor.h"
#include "rkgsobject.h"
#include "rkundomacro.h"

#include <QGraphicsPixmapItem>
#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QGraphicsSceneHoverEvent>
#include <QHoverEvent>
#include <QKeyEvent>
#include <QLineF>

namespace {

constexpr int kTrashIconSize = 30;
// Distance between two hover positions above which a move counts as fast: (0, 0) to (6, 8) is
// exactly 10 and still slow.
constexpr double kFastHover = 10.0;
constexpr int kBandExcludedType = 66736;

// The icon lives under the first selected object and may die with it: it then clears the
// pointer's reference itself.
class SharedTrashIcon : public QGraphicsPixmapItem
{
public:
    // reference is the address of the tool's m_trashIcon, so the icon must not outlive the tool;
    // the tool's destructor deletes it for that reason.
    SharedTrashIcon(const QPixmap& pixmap, QGraphicsPixmapItem** reference)
        : QGraphicsPixmapItem(pixmap), m_reference(reference)
    {
    }
    ~SharedTrashIcon() override
    {
        if (*m_reference == this)
            *m_reference = nullptr;
    }

private:
    QGraphicsPixmapItem** m_reference;
};

} // namespace

// Claims A with any modifier, such as Ctrl+A, and any key pressed with Alt alone; a bare A is not
// claimed. No action is taken here.
void MvGsManipPointer::keyPressEvent(QKeyEvent* event)
{
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    event->setAccepted((event->key() == Qt::Key_A && modifiers != Qt::NoModifier) || modifiers == Qt::AltModifier);
}

// Releases with Alt or Ctrl held are accepted before the key is looked at, so Ctrl+Delete removes
// nothing here.
void MvGsManipPointer::keyReleaseEvent(QKeyEvent* event)
{
    if (event->modifiers() & (Qt::AltModifier | Qt::ControlModifier)) {
        event->accept();
        return;
    }
    if (event->key() == Qt::Key_Delete) {
        RkUndoMacro macro(m_undoStack, tr("Delete objects"));
        // A copy, because removing objects can change the editor's selection while the loop runs.
        const QList<RkGsObject*> selection = m_editor->getSelectedObjects();
        for (RkGsObject* object : selection) {
            RkGsManipulator* manipulator = object->getParentManipulator();
            if (!manipulator)
                continue;
            manipulator->keyReleaseEvent(event);
            manipulator->contextRemoveGsObject(object);
        }
        event->accept();
        return;
    }
    if (event->key() == Qt::Key_Escape) {
        RkGsObject* current = m_editor->getCurrentObject();
        RkGsManipulator* manipulator = current ? current->getParentManipulator() : nullptr;
        // Escape removes the current object only while its manipulator has no index for it; an
        // indexed object stays and the key is ignored.
        if (manipulator && manipulator->getObjectIdx(current) < 0) {
            manipulator->contextRemoveGsObject(current);
            event->accept();
            return;
        }
    }
    event->ignore();
}

void MvGsManipPointer::hoverEnterEvent(QGraphicsSceneHoverEvent* event)
{
    event->accept();
}

void MvGsManipPointer::hoverLeaveEvent(QGraphicsSceneHoverEvent* event)
{
    event->accept();
}

// Turns the editor's hover moves into enter, move and leave events for objects, with
// m_hoveredObject as the one now entered. While the pointer stays in that object's bounding
// rectangle, only it is informed; a fast move or leaving the rectangle sends it a leave event and
// forgets it. Fast moves skip the search, so objects that the pointer merely sweeps over are not
// entered.
void MvGsManipPointer::hoverMoveEvent(QGraphicsSceneHoverEvent* event)
{
    const QPoint p = event->pos().toPoint();
    const QPoint l = event->lastPos().toPoint();
    const bool fast = QLineF(p, l).length() > kFastHover;
    QHoverEvent hover(QEvent::HoverMove, p, l, Qt::NoModifier);

    if (RkGsObject* hovered = m_hoveredObject.data()) {
        const QRect area = hovered->mapRectToParent(hovered->boundingRect()).toAlignedRect();
        if (!fast && area.contains(p)) {
            hovered->manipHoverMoveEvent(&hover);
            event->setAccepted(hover.isAccepted());
            return;
        }
        hovered->manipHoverLeaveEvent(&hover);
        m_hoveredObject = nullptr;
    }
    if (fast) {
        event->ignore();
        return;
    }
    for (RkGsObject* object : objectsAround(p)) {
        int part = 0;
        if (!object->isPointOnObject(event->pos(), part, 10))
            continue;
        QHoverEvent enter(QEvent::HoverEnter, p, l, Qt::NoModifier);
        // Cleared beforehand so that only an object that itself accepts the enter event becomes
        // the hovered one; otherwise the next one below is tried.
        enter.ignore();
        object->manipHoverEnterEvent(&enter);
        if (enter.isAccepted()) {
            m_hoveredObject = object;
            event->accept();
            return;
        }
    }
}

// Applies the band to the selection and needs a live m_bandWhite, which mouseReleaseEvent()
// checks. A plain band replaces the selection, Shift adds, Shift+Alt removes. A plain click on
// empty ground also ends here, with an empty band, and clears the selection unless nodes were
// picked.
void MvGsManipPointer::releaseRubberBand(Qt::KeyboardModifiers modifiers)
{
    QGraphicsScene* scene = m_editor->scene();
    const QRectF band = m_bandWhite->mapRectToScene(m_bandWhite->rect().normalized());
    QList<RkGsObject*> hitObjects;
    bool currentHit = false;
    RkGsObject* current = m_editor->getCurrentObject();
    if (scene) {
        for (QGraphicsItem* item : scene->items(band, Qt::IntersectsItemShape, Qt::DescendingOrder)) {
            if (item->type() <= RkGsObject::kGsObjectTypeBase || item->type() == kBandExcludedType)
                continue;
            RkGsObject* object = RkGsObject::fromItem(item);
            if (!object || hitObjects.contains(object))
                continue;
            // The scene search only preselects by intersecting shape; the object itself decides,
            // in its own coordinates.
            const QRectF inObject = object->mapRectFromScene(band);
            if (!object->isRectContainsObject(inObject))
                continue;
            hitObjects.append(object);
            currentHit = currentHit || object == current;
        }
    }
    const bool shift = modifiers & Qt::ShiftModifier;
    bool nodesSelected = false;
    if (!hitObjects.isEmpty()) {
        if (shift && (modifiers & Qt::AltModifier)) {
            m_editor->removeFromSelection(hitObjects);
        } else if (shift) {
            m_editor->addToSelection(hitObjects);
        } else {
            m_editor->clearSelection();
            m_editor->addToSelection(hitObjects);
        }
    } else {
        if (m_editor->getSelectedObjects().size() == 1 && current) {
            const QRectF rect = m_bandWhite->rect();
            // The nodes are offered the press point and the signed size, not the normalised band
            // used above.
            current->selectNodes(m_bandWhite->pos().toPoint(), QSize(int(rect.width()), int(rect.height())));
            nodesSelected = !current->getSelectedNodes().isEmpty();
        }
        if (!shift && !nodesSelected)
            m_editor->clearSelection();
    }
    // currentHit was worked out before the selection changed, so it still refers to the object
    // that was current when the band was released.
    if (!hitObjects.isEmpty() && !currentHit && !shift)
        m_editor->setCurrentObject(nullptr, true);
    deleteRubberBand();
}

void MvGsManipPointer::deleteSelectionByTrash()
{
    // Holds off slotEditorSelectionChanged(), which would otherwise move or rebuild the shared
    // icon while the objects are being removed.
    m_deleting = true;
    const QList<RkGsObject*> selection = m_editor->getSelectedObjects();
    for (RkGsObject* object : selection) {
        if (RkGsManipulator* manipulator = object->getParentManipulator())
            manipulator->removeGsObject(object);
    }
    m_deleting = false;
    deleteTrashIcon();
}

void MvGsManipPointer::deleteTrashIcon()
{
    // The icon's destructor nulls m_trashIcon, and deleting null does nothing, so repeated calls
    // are harmless.
    delete m_trashIcon;
}

void MvGsManipPointer::slotEditorSelectionChanged(QList<RkGsObject*>& previousSelection)
{
    if (m_deleting)
        return;
    // The old selection gets its own trash buttons back before the new one loses them; in the
    // reverse order an object in both would end up with its button allowed.
    for (RkGsObject* object : previousSelection) {
        if (auto* mvObject = qobject_cast<MvGsObject*>(object))
            mvObject->allowTrashVisible(true);
    }
    const QList<RkGsObject*>& selection = m_editor->getSelectedObjects();
    if (selection.size() <= 1) {
        deleteTrashIcon();
        return;
    }
    QRectF area;
    for (RkGsObject* object : selection) {
        if (auto* mvObject = qobject_cast<MvGsObject*>(object))
            mvObject->allowTrashVisible(false);
        area |= object->sceneBoundingRect();
    }
    if (!m_trashIcon) {
        const QPixmap picture(QStringLiteral(":/morvaleresources/trash-normal.png"));
        m_trashIcon = new SharedTrashIcon(
            picture.scaled(kTrashIconSize, kTrashIconSize, Qt::IgnoreAspectRatio, Qt::FastTransformation),
            &m_trashIcon);
        m_trashIcon->setFlag(QGraphicsItem::ItemIgnoresParentOpacity);
        m_trashIcon->setFlag(QGraphicsItem::ItemIgnoresTransformations);
    }
    // The first object may differ at each change, so the icon is reparented, and only then placed,
    // in that object's coordinates. Two objects spanning scene x 0 to 100 and 200 to 300 put it at
    // 150.
    RkGsObject* first = selection.first();
    m_trashIcon->setParentItem(first);
    m_trashIcon->setPos(first->mapFromScene(area.center()));
}

void MvGsManipPointer::slotObjectBeforeRemoveInKernel(const int type, const int index)
{
    RkGsObject* hovered = m_hoveredObject.data();
    if (!hovered || hovered->type() != type)
        return;
    // An index counts only within one manipulator, so it is compared after the type has matched.
    RkGsManipulator* manipulator = hovered->getParentManipulator();
    if (manipulator && manipulator->getObjectIdx(hovered) == index)
        m_hoveredObject = nullptr;
}
