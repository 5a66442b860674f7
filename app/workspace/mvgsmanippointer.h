#pragma once

#include "rkgsmanipulator.h"
#include "rkgsobject.h"

#include <QCursor>
#include <QList>
#include <QPointF>
#include <QPointer>
#include <QSize>

class MvMagnifierSettings;
class MvRkGsView;
class QGraphicsItem;
class QGraphicsPixmapItem;
class QGraphicsRectItem;

// The workspace's selection tool: it finds the graphics objects under the cursor, routes mouse
// and hover input to them, keeps the editor's selection, moves several objects at once, draws a
// rubber band, and shows one shared trash icon while several objects are selected. Moves and
// deletions are single undo steps. Ctrl makes it the forced manipulator from any other tool.
class MvGsManipPointer : public RkGsManipulator
{
    Q_OBJECT

public:
    enum DragState : int {
        kNoDrag = 0,
        kRubberBand = 1,
        kMoveObject = 2,
        kMoveNode = 3,
        kMoveLabel = 4,
        kMoveSelection = 5,
        kTrashPressed = 6
    };

    MvGsManipPointer(MvRkGsView* view, QObject* parent, QUndoStack* undoStack);
    ~MvGsManipPointer() override;

    int getObjectType() override { return 0; }
    void activate() override;
    void deactivate() override;
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseDoubleClickEvent(QGraphicsSceneMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void hoverEnterEvent(QGraphicsSceneHoverEvent* event) override;
    void hoverLeaveEvent(QGraphicsSceneHoverEvent* event) override;
    void hoverMoveEvent(QGraphicsSceneHoverEvent* event) override;
    const QCursor& getCursor() const override { return m_pointerCursor; }
    virtual int getHotKey() { return Qt::Key_Control; }

    int getDragState() const { return m_dragState; }
    RkGsObject* getHoveredObject() const { return m_hoveredObject.data(); }
    QGraphicsPixmapItem* getTrashIcon() const { return m_trashIcon; }
    bool hasRubberBand() const { return m_bandWhite != nullptr; }

public slots:
    void slotEditorSelectionChanged(QList<RkGsObject*>& previousSelection);
    void slotObjectBeforeRemoveInKernel(const int type, const int index);

private:
    // The graphics objects in the search square around the editor point, topmost first, each once.
    QList<RkGsObject*> objectsAround(const QPoint& point) const;
    RkGsObject* pickTarget(const QList<RkGsObject*>& candidates, const QPointF& position) const;
    void startRubberBand(const QPoint& point, Qt::KeyboardModifiers modifiers);
    void releaseRubberBand(Qt::KeyboardModifiers modifiers);
    void deleteRubberBand();
    void deleteSelectionByTrash();
    void recordPositions();
    void refreshShownValue(RkGsObject* object);
    void releaseOnTopmost(QGraphicsSceneMouseEvent* event, const QPoint& point);
    void deleteTrashIcon();

    QCursor m_pointerCursor;
    MvRkGsView* m_view;
    QPointer<RkGsObject> m_hoveredObject;
    QPointF m_lastPos;
    QGraphicsRectItem* m_bandWhite = nullptr;
    QGraphicsRectItem* m_bandBlack = nullptr;
    int m_dragState = kNoDrag;
    QPointer<RkGsObject> m_dragObject;
    QGraphicsPixmapItem* m_trashIcon = nullptr;
    bool m_deleting = false;
    MvMagnifierSettings* m_magnifier;
};
