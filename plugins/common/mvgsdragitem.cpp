/*
 * Turns mouse events into item motion. The press decides whether the label, a node handle or the
 * body is dragged, the move applies the change, and the release reports and ends it. The base
 * class is offered an event before a node or the body is tried, and what it accepts goes no
 * further here.
 */
#include "mvgsdragitem.h"

#include "rkgsmanipulator.h"

#include <QMouseEvent>

void MvGsDragItem::moveObjectBy(const QPointF& delta)
{
    MvGsObject::moveObjectBy(delta);
    setPos(pos() + delta);
    ensureLabelVisible();
}

void MvGsDragItem::manipMousePressEvent(QMouseEvent* event)
{
    beforePress();
    m_moving = false;
    m_nodeMoving = false;
    event->ignore();
    if (isLocked() || isAlwaysHidden() || !isVisible())
        return;
    MvGsObject::manipMousePressEvent(event);
    if (event->isAccepted()) {
        // A label drag counts as a node drag for isNodeMoving().
        m_nodeMoving = isLabelPressed();
        return;
    }
    // Nodes are tried before the body, so a handle lying on the outline wins. nodeAt wants item
    // coordinates, the body test parent ones.
    m_draggedNode = nodeAt(mapFromParent(event->localPos()), dragTolerance());
    if (m_draggedNode >= 0) {
        m_nodeMoving = true;
    } else {
        int part = 0;
        if (!isPointOnObject(event->localPos(), part, dragTolerance()))
            return;
        // When bodyPressMoves() is false the press is still accepted, but moves shift nothing.
        m_moving = bodyPressMoves();
    }
    m_lastGlobalPos = event->globalPos();
    event->accept();
}

void MvGsDragItem::manipMouseMoveEvent(QMouseEvent* event)
{
    event->ignore();
    MvGsObject::manipMouseMoveEvent(event);
    if (event->isAccepted())
        return;
    const QPointF globalPos = event->globalPos();
    if (m_moving) {
        setPos(pos() + (globalPos - m_lastGlobalPos));
        ensureLabelVisible();
    } else if (m_nodeMoving && m_draggedNode >= 0) {
        dragNodeTo(m_draggedNode, event->localPos());
    }
    m_lastGlobalPos = globalPos;
    event->accept();
}

void MvGsDragItem::manipMouseReleaseEvent(QMouseEvent* event)
{
    event->ignore();
    MvGsObject::manipMouseReleaseEvent(event);
    if (event->isAccepted()) {
        m_moving = false;
        m_nodeMoving = false;
        return;
    }
    if (!m_moving && !m_nodeMoving)
        return;
    if (m_nodeMoving)
        finishNodeDrag();
    if (m_nodeMoving || reportsBodyDrag())
        getParentManipulator()->gsObjectChangedShape(this);
    // Cleared only after the report, so the manipulator can still query isNodeMoving() during it.
    m_moving = false;
    m_nodeMoving = false;
    m_draggedNode = -1;
    update();
    event->accept();
}
