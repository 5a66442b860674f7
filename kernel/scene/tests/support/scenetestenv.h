#pragma once

#include "rkimage.h"
#include "scenetesttypes.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <QSize>
#include <QString>

#include <vector>

class QGraphicsScene;
class QGraphicsView;
class QToolBox;
class QUndoStack;
class RKKernelImage;
class RkGsEditor;

// The state the scene tests share: the settings store of vendor "Veltrona" and program "KESTRIX"
// (data folder in a temporary XDG_DATA_HOME), a screen area of 1920 x 1040, one undo stack, the
// registered test types and the filter tool box.
namespace scenetest {

constexpr int kViewWidth = 400;
constexpr int kViewHeight = 300;

QString tempPath();
QUndoStack& undoStack();
QToolBox& filterToolBox();

// A shown 400 x 300 view of a scene holding the editor at scale 1, a clean kernel (no objects,
// filters, undo history or preview) and a black kernel image of the view's size. Manipulators
// made with makeManipulator are deregistered and deleted at the end.
class SceneTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // A new kernel image filled with the colour, made the current one with its connections on.
    RKKernelImage* installImage(const QSize& size, const QColor& colour, RkImage::BitDepth depth = RkImage::Depth8);
    // Pastes the image into the current kernel image at (0, 0).
    void pasteIntoKernelImage(RkImage* image);
    TestManipulator* makeManipulator();
    // The view's picture as painted now.
    QImage paintView();
    // Runs the event loop until the condition holds or the time is up.
    static bool waitFor(const std::function<bool()>& condition, int milliseconds = 30000);

    RkGsEditor* editor = nullptr;
    QGraphicsScene* scene = nullptr;
    QGraphicsView* view = nullptr;
    QUndoStack* stack = nullptr;
    TestManipulator* manipulator = nullptr;

private:
    std::vector<TestManipulator*> m_made;
};

} // namespace scenetest
