#pragma once

#include <gtest/gtest.h>

#include <QSize>
#include <Qt>
#include <QUndoStack>

class MvRkGsView;
class QGraphicsScene;
class QWidget;
class RkGsEditor;

class QPoint;

namespace workspacetest {

// A mouse move with the button held, sent straight to the widget: QTest's moves carry no button.
void dragTo(QWidget* widget, const QPoint& pos, Qt::MouseButtons buttons = Qt::LeftButton);

// The workspace view as the main window builds it: an 800 x 600 container frame, the scene
// without index, the view without frame and scroll bars, the scene editor at scale 1.
class GsViewTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // A new current image medium of the size through the kernel, then the view fitted at `scale`
    // (a scale of 0 leaves the fitting to the tools).
    void installImage(const QSize& size, double scale = 1.0);
    void fitAt(double scale);

    QUndoStack undoStack;
    QWidget* frame = nullptr;
    QGraphicsScene* scene = nullptr;
    MvRkGsView* view = nullptr;
    RkGsEditor* editor = nullptr;
};

} // namespace workspacetest
