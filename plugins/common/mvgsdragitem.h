#pragma once

#include "mvgsobject.h"

// A measurement item whose nodes and body the mouse drags: the press picks a node handle or the
// body, a move drags it, the release reports a node drag to the manipulator.
class MvGsDragItem : public MvGsObject
{
    Q_OBJECT
public:
    using MvGsObject::MvGsObject;

    void moveObjectBy(const QPointF& delta) override;
    bool isMoving() override { return m_moving; }
    bool isNodeMoving() override { return m_nodeMoving; }
    void manipMousePressEvent(QMouseEvent* event) override;
    void manipMouseMoveEvent(QMouseEvent* event) override;
    void manipMouseReleaseEvent(QMouseEvent* event) override;

protected:
    // The node handle under the tolerance square around the point (item coordinates); -1 when none.
    virtual int nodeAt(const QPointF& point, int tolerance) const = 0;
    // Moves the node to the point (parent coordinates).
    virtual void dragNodeTo(int node, const QPointF& point) = 0;
    // Tidies the shape after a node drag, before the manipulator hears of it.
    virtual void finishNodeDrag() {}
    virtual int dragTolerance() const = 0;
    // Whether a press on the body starts a whole-item drag, and whether that drag is reported.
    virtual bool bodyPressMoves() const { return true; }
    virtual bool reportsBodyDrag() const { return false; }
    virtual void beforePress() {}

    bool m_moving = false;
    bool m_nodeMoving = false;
    int m_draggedNode = -1;

private:
    QPointF m_lastGlobalPos;
};
