/*
 * Builds the workspace view around the editor singleton for each view test and registers a
 * program-end hook that stops the kernel's threads. SetUp lends the singletons the fixture's undo
 * stack and puts the editor into a fresh scene; TearDown takes both back before frame and scene
 * are deleted. Images enter through the image tools, and a positive scale then fits the view.
 */
#include "gsviewtestenv.h"

#include "guitestenv.h"
#include "kestrixworkspaceresources.h"
#include "mvrkgsview.h"
#include "rkgseditor.h"
#include "rkimage.h"
#include "rkimagefilterpipe.h"
#include "rkimagetools.h"
#include "rkkerneldata.h"
#include "rksignalcenter.h"

#include <QApplication>
#include <QCoreApplication>
#include <QMouseEvent>
#include <QGraphicsScene>
#include <QTest>
#include <QWidget>

namespace workspacetest {

namespace {

// The program's end: the kernel's threads stop before the statics go.
class GsViewEnvironment : public ::testing::Environment
{
public:
    void TearDown() override
    {
        RkSignalCenter::getInstance()->emitSignalAppAboutToClose();
        // Deferred deletions run here by hand, since no event loop follows to carry them out.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // The kernel's filter-pipe threads post to the application object: they end before it.
        RkKernelData::getInstance()->getImageFilterPipe()->stopThreads();
    }
};

// GoogleTest takes ownership of the environment, so nothing here deletes it.
const auto* const theEnvironment = ::testing::AddGlobalTestEnvironment(new GsViewEnvironment);

} // namespace

void dragTo(QWidget* widget, const QPoint& pos, Qt::MouseButtons buttons)
{
    // The first button argument is NoButton because no button causes a move; the held ones go in
    // the second.
    QMouseEvent move(QEvent::MouseMove, pos, widget->mapToGlobal(pos), Qt::NoButton, buttons, Qt::NoModifier);
    QApplication::sendEvent(widget, &move);
}

void GsViewTest::SetUp()
{
    static const bool theResources = [] {
        initKestrixWorkspaceResources();
        return true;
    }();
    Q_UNUSED(theResources);
    guitest::freshProfile();
    RkImageTools::getInstance()->setUndoStack(&undoStack);
    editor = RkGsEditor::getInstance();
    editor->setUndoStack(&undoStack);
    editor->setScale(1.0);
    editor->setPos(0, 0);
    frame = new QWidget;
    frame->resize(800, 600);
    scene = new QGraphicsScene;
    scene->setItemIndexMethod(QGraphicsScene::NoIndex);
    view = new MvRkGsView(scene, frame);
    view->setFrameStyle(0);
    view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view->setUndoStack(&undoStack);
    scene->addItem(editor);
    frame->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(frame));
}

void GsViewTest::TearDown()
{
    editor->slotDeleteAllGsItems();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    undoStack.clear();
    RkImageTools::getInstance()->setUndoStack(nullptr);
    editor->setUndoStack(nullptr);
    // A scene deletes the items it still holds, so the editor singleton must leave it first.
    scene->removeItem(editor);
    editor->setScale(1.0);
    // The view goes with its parent frame, before the scene it shows.
    delete frame;
    delete scene;
}

void GsViewTest::installImage(const QSize& size, double scale)
{
    auto* image = new RkImage(size.width(), size.height(), 3, RkImage::Depth8);
    image->fillColor(40, 120, 200);
    RkImageTools::getInstance()->setImageAsNewMedia(image, QPointF(0, 0), 1.0, QStringLiteral("medium"));
    if (scale > 0)
        fitAt(scale);
}

void GsViewTest::fitAt(double scale)
{
    editor->setScale(scale);
    view->adjustToScene();
}

} // namespace workspacetest
