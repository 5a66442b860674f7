#pragma once

#include <QGraphicsView>
#include <QPointF>

class MvgsNavigationWindow;
class QUndoStack;

// The workspace view on the program's one scene. Zoom scales the scene editor item, never the
// view, so scene units are view pixels; the view sizes and centres itself inside its container
// frame instead of showing scroll bars.
class MvRkGsView : public QGraphicsView
{
    Q_OBJECT

public:
    MvRkGsView(QGraphicsScene* scene, QWidget* frame);
    ~MvRkGsView() override;

    void setUndoStack(QUndoStack* stack) { m_undoStack = stack; }
    QUndoStack* getUndoStack() const { return m_undoStack; }
    MvgsNavigationWindow* getNavigationWindow() const { return m_navigator; }

    // Fits the view to the scaled editor content: as large as it, centred, at most the frame.
    void adjustToScene();
    // Scrolls so that the editor point `point` is shown where `target` is shown now.
    void moveImagePoint(const QPointF& point, const QPointF& target);

protected:
    void drawBackground(QPainter* painter, const QRectF& rect) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    QWidget* m_frame;
    QUndoStack* m_undoStack = nullptr;
    MvgsNavigationWindow* m_navigator;
};
