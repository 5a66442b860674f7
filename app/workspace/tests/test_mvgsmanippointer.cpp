/*
 * Drives the pointer tool with synthetic mouse and key events and checks what it leaves in the
 * editor, the kernel and the undo stack. Mouse input goes to the view's viewport and keys go
 * through the scene to the editor, except for the double click, which is handed straight to the
 * pointer. The tool under test works on objects of a second manipulator, whose overrides record
 * hits, node selections and edit calls. Undo checks are relative to a count taken after the
 * objects were made. Removed objects are deleted later, so tests and tear-down flush the deferred
 * deletes before counting or freeing.
 */
#include "gsviewtestenv.h"

#include "mvgsmanippointer.h"
#include "mvrkgsmanipzoom.h"
#include "mvrkgsview.h"
#include "rkgseditor.h"
#include "rkkerneldata.h"
#include "rkkernelobjectdata.h"
#include "rksignalcenter.h"
#include "scenetesttypes.h"

#include <QGraphicsPixmapItem>
#include <QGraphicsScene>
#include <QGraphicsSceneMouseEvent>
#include <QKeyEvent>
#include <QLineF>
#include <QMouseEvent>
#include <QTest>

namespace workspacetest {
namespace {

using scenetest::kTestObjectType;

// A line that takes presses on its body and moves with them, with one node at its start.
class PointerTestObject : public scenetest::TestGsObject
{
public:
    using TestGsObject::TestGsObject;

    // The point comes in parent coordinates and is mapped to the object's own. For the object at
    // (100, 100), the point (110, 100) becomes (10, 0) and hits the body, while (90, 80) becomes
    // (-10, -20) and misses at tolerance 10, because 20 is too far above the line.
    bool isPointOnObject(const QPointF& point, int& part, int tolerance) const override
    {
        const QPointF local = mapFromParent(point);
        const QLineF toStart(local, line.p1());
        // Comparing with x1, x2 and y1 alone holds for a horizontal line whose first point is the
        // left one; a sloped line would need a real distance.
        const bool onLine = local.x() >= line.x1() - tolerance && local.x() <= line.x2() + tolerance
            && std::abs(local.y() - line.y1()) <= tolerance;
        // The base class is asked last, so its own hit areas still count. This override never
        // writes part itself.
        return onLine || toStart.length() <= tolerance || MvGsObject::isPointOnObject(point, part, tolerance);
    }
    // Accepts the press on a hit and otherwise leaves it unaccepted. The local position is used as
    // a parent coordinate, and the tolerance is fixed at 10.
    void manipMousePressEvent(QMouseEvent* event) override
    {
        int part = 0;
        moving = isPointOnObject(event->localPos(), part, 10);
        event->setAccepted(moving);
    }
    void manipMouseReleaseEvent(QMouseEvent* event) override
    {
        moving = false;
        event->accept();
    }
    // Replaces the node list instead of adding to it, so a band that misses the start leaves it
    // empty. The one node has index 0.
    void selectNodes(const QPoint& point, const QSize& size) override
    {
        // A band drawn up or to the left can have a negative width or height; normalized() swaps
        // the corners so that contains() works.
        const QRect band = QRect(point, size).normalized();
        nodes.clear();
        if (band.contains(mapToParent(line.p1()).toPoint()))
            nodes << 0;
    }
    QList<int> getSelectedNodes() const override { return nodes; }
    void moveObjectBy(const QPointF& delta) override { setPos(pos() + delta); }

    QList<int> nodes;
};

// Makes the test objects on the registered type, stored in the kernel like a tool's objects.
class PointerTestManipulator : public scenetest::TestManipulator
{
public:
    explicit PointerTestManipulator(QUndoStack* stack) : TestManipulator(stack, false) {}

    // Lets the base class create a plain object with its kernel record, then puts a
    // PointerTestObject in its place under the same index. The index is what ties the object to
    // its record, and the tests use it to look the record up.
    PointerTestObject* create(const QPointF& pos)
    {
        scenetest::TestGsObject* plain = createObject(QStringLiteral("line"), pos, Qt::red);
        // Must be read while the plain object is still the registered one.
        const int index = getObjectIdx(plain);
        auto* object = new PointerTestObject(this, m_editor, QStringLiteral("line"));
        object->setPos(pos);
        m_objects.insert(index, object);
        delete plain;
        return object;
    }
    // An object still being created: not yet stored in the kernel.
    PointerTestObject* createUnstored(const QPointF& pos)
    {
        // Does not go through createObject() or enter m_objects, so the object has no index and
        // the number of stored objects stays the same.
        auto* object = new PointerTestObject(this, m_editor, QStringLiteral("new"));
        object->setPos(pos);
        return object;
    }
    // Notes the last call, so a test can tell which object was passed on and at which point.
    void editGsObject(RkGsObject* object, QPoint point) override
    {
        edited = object;
        editedAt = point;
    }

    RkGsObject* edited = nullptr;
    QPoint editedAt;
};

// Three lines 20 long at y 100 in a 800 x 600 image at scale 1, the pointer the active tool.
class PointerTest : public GsViewTest
{
protected:
    // The order matters: the pointer and the tool need the view, frame and undo stack of the base
    // fixture, and the image is in place before objects are put on it.
    void SetUp() override
    {
        GsViewTest::SetUp();
        scenetest::registeredManipulator();
        installImage(QSize(800, 600));
        tool = new PointerTestManipulator(&undoStack);
        pointer = new MvGsManipPointer(view, frame, &undoStack);
        editor->setManipulator(pointer);
        for (int x : {100, 200, 300})
            objects << tool->create(QPointF(x, 100));
        // Taken last, so steps pushed while creating the objects do not count in the tests.
        baseCount = undoStack.count();
    }
    // Takes things down from the outside in: selection and current object first, then the items,
    // then the undo steps, and the two manipulators before the base fixture.
    void TearDown() override
    {
        editor->clearSelection();
        editor->setCurrentObject(nullptr, false);
        editor->slotDeleteAllGsItems();
        // No event loop runs here, so deleteLater() would have no effect before the manipulators
        // are gone. A null receiver flushes the events of all objects.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        undoStack.clear();
        // Objects a test left mid-gesture refuse removal; they go with the test.
        tool->forgetObjects();
        qDeleteAll(editor->getAllChildGsObjects());
        delete pointer;
        delete tool;
        GsViewTest::TearDown();
    }

    // Makes the first object current and adds the others. The list must not be empty, since
    // first() needs an element; with one element mid(1) is empty.
    void select(const QList<RkGsObject*>& selected)
    {
        editor->setCurrentObject(selected.first(), false);
        editor->addToSelection(selected.mid(1));
    }
    // Counts kernel records, not graphics items, so it can change before the items are deleted.
    int storedObjects() const { return RkKernelData::getInstance()->getObjectsOfType(kTestObjectType).size(); }
    // Returns whether the key was used. A new event starts out accepted, so it is ignored first;
    // otherwise the result would be true even if nobody handled it.
    bool releaseKey(int key)
    {
        QKeyEvent event(QEvent::KeyRelease, key, Qt::NoModifier);
        event.ignore();
        scene->sendEvent(editor, &event);
        return event.isAccepted();
    }
    QWidget* viewport() const { return view->viewport(); }

    PointerTestManipulator* tool = nullptr;
    MvGsManipPointer* pointer = nullptr;
    QList<RkGsObject*> objects;
    int baseCount = 0;
};

TEST_F(PointerTest, DeleteRemovesTheSelectionAsOneStep)
{
    ASSERT_EQ(storedObjects(), 3);
    select(objects);
    EXPECT_TRUE(releaseKey(Qt::Key_Delete));
    EXPECT_EQ(storedObjects(), 0);
    ASSERT_EQ(undoStack.count(), baseCount + 1);
    EXPECT_EQ(undoStack.text(baseCount), QStringLiteral("Delete objects"));
    // Until this flush the removed items can still be children of the editor.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(editor->getAllChildGsObjects().isEmpty());
    undoStack.undo();
    EXPECT_EQ(storedObjects(), 3);
    // Leaves the deletion applied, so the stack is cleared while the records are out of the
    // kernel.
    undoStack.redo();
    // The records go with the stack, once each (LeakSanitizer watches the rest).
    undoStack.clear();
    EXPECT_EQ(storedObjects(), 0);
}

TEST_F(PointerTest, MovingTwoObjectsIsOneChangeStep)
{
    select({objects[0], objects[1]});
    // Lies on the body of the first line, which runs from x 100 to 120. With two objects selected
    // the drag moves both; with one the state is kMoveObject. The shift is (10, 30), so x 100 and
    // 200 become 110 and 210.
    QTest::mousePress(viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(110, 100));
    EXPECT_EQ(pointer->getDragState(), MvGsManipPointer::kMoveSelection);
    dragTo(viewport(), QPoint(120, 130));
    QTest::mouseRelease(viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(120, 130));
    EXPECT_EQ(objects[0]->pos(), QPointF(110, 130));
    EXPECT_EQ(objects[1]->pos(), QPointF(210, 130));
    ASSERT_EQ(undoStack.count(), baseCount + 1);
    EXPECT_EQ(undoStack.text(baseCount), QStringLiteral("Change objects"));
    const RkKernelObjectData* data = RkKernelData::getInstance()->getObject(kTestObjectType, tool->getObjectIdx(objects[1]));
    ASSERT_NE(data, nullptr);
    // The keyframe holds an integer point, so the type is checked as well as the value.
    const QVariant pos = data->getKeyframesAt(0)[RkGsManipulator::ParamPos].getValue();
    EXPECT_EQ(pos.type(), QVariant::Point);
    EXPECT_EQ(pos.toPoint(), QPoint(210, 130));
}

TEST_F(PointerTest, EscapeRemovesOnlyAnObjectBeingCreated)
{
    editor->setCurrentObject(objects[0], false);
    EXPECT_FALSE(releaseKey(Qt::Key_Escape));
    EXPECT_EQ(storedObjects(), 3);
    // Counted before the new object exists, so an equal count at the end proves that it is gone.
    const int children = editor->getAllChildGsObjects().size();
    PointerTestObject* fresh = tool->createUnstored(QPointF(400, 300));
    editor->setCurrentObject(fresh, false);
    EXPECT_TRUE(releaseKey(Qt::Key_Escape));
    EXPECT_EQ(editor->getCurrentObject(), nullptr);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(editor->getAllChildGsObjects().size(), children);
    EXPECT_EQ(storedObjects(), 3);
}

TEST_F(PointerTest, SharedTrashIconFollowsAMultiSelectionAndDeletesIt)
{
    auto* first = qobject_cast<MvGsObject*>(objects[0]);
    editor->setCurrentObject(objects[0], false);
    EXPECT_EQ(pointer->getTrashIcon(), nullptr);
    editor->addToSelection(objects[2]);
    QGraphicsPixmapItem* icon = pointer->getTrashIcon();
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->pixmap().size(), QSize(30, 30));
    EXPECT_TRUE(icon->flags() & QGraphicsItem::ItemIgnoresTransformations);
    EXPECT_EQ(icon->parentItem(), first);
    // The icon sits in the middle of the united bounding rectangles, although its parent is the
    // first object.
    const QPointF centre = (objects[0]->sceneBoundingRect() | objects[2]->sceneBoundingRect()).center();
    EXPECT_EQ(icon->scenePos(), centre);
    EXPECT_FALSE(first->getTrashButton()->isVisible());
    editor->removeFromSelection(objects[2]);
    EXPECT_EQ(pointer->getTrashIcon(), nullptr);
    EXPECT_TRUE(first->getTrashButton()->isVisible());

    editor->addToSelection(objects[1]);
    ASSERT_NE(pointer->getTrashIcon(), nullptr);
    // Aims a little inside the icon from its origin. Mouse events take viewport coordinates, hence
    // the mapping. Two of three objects are selected, so one record remains after the release.
    const QPoint onIcon = view->mapFromScene(pointer->getTrashIcon()->scenePos() + QPointF(5, 5));
    QTest::mousePress(viewport(), Qt::LeftButton, Qt::NoModifier, onIcon);
    EXPECT_EQ(pointer->getDragState(), MvGsManipPointer::kTrashPressed);
    QTest::mouseRelease(viewport(), Qt::LeftButton, Qt::NoModifier, onIcon);
    EXPECT_EQ(storedObjects(), 1);
    EXPECT_EQ(pointer->getTrashIcon(), nullptr);
}

TEST_F(PointerTest, RubberBandWithoutHitsSelectsNodesOfTheSingleSelection)
{
    editor->setCurrentObject(objects[0], false);
    // Starts 20 above the line, outside the tolerance of 10, so a band begins instead of a move.
    // It reaches (110, 110) and takes in the node at (100, 100).
    QTest::mousePress(viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(90, 80));
    EXPECT_TRUE(pointer->hasRubberBand());
    dragTo(viewport(), QPoint(110, 110));
    QTest::mouseRelease(viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(110, 110));
    EXPECT_FALSE(pointer->hasRubberBand());
    EXPECT_EQ(static_cast<PointerTestObject*>(objects[0])->nodes, QList<int>({0}));
    EXPECT_EQ(editor->getSelectedObjects(), QList<RkGsObject*>({objects[0]}));

    // Nothing hit and no node newly selected: the selection is cleared.
    QTest::mousePress(viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(500, 400));
    dragTo(viewport(), QPoint(450, 350));
    QTest::mouseRelease(viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(450, 350));
    EXPECT_TRUE(editor->getSelectedObjects().isEmpty());
}

TEST_F(PointerTest, CtrlForcesThePointerOverTheZoomTool)
{
    auto* zoom = new MvRkGsManipZoom(view, frame, &undoStack);
    editor->setManipulator(zoom);
    QKeyEvent press(QEvent::ShortcutOverride, Qt::Key_Control, Qt::ControlModifier);
    scene->sendEvent(editor, &press);
    EXPECT_EQ(editor->getActiveManipulator(), pointer);
    releaseKey(Qt::Key_Control);
    EXPECT_EQ(editor->getActiveManipulator(), zoom);
    // The editor must leave the zoom tool before that is deleted.
    editor->setManipulator(pointer);
    delete zoom;
}

TEST_F(PointerTest, DeactivateDuringAMoveRecordsThePosition)
{
    editor->setCurrentObject(objects[0], false);
    QTest::mousePress(viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(110, 100));
    EXPECT_EQ(pointer->getDragState(), MvGsManipPointer::kMoveObject);
    // Moves the object without mouse events, so the recorded step must come from its position at
    // the time of deactivate().
    objects[0]->setPos(140, 120);
    pointer->deactivate();
    EXPECT_EQ(pointer->getDragState(), MvGsManipPointer::kNoDrag);
    ASSERT_EQ(undoStack.count(), baseCount + 1);
    EXPECT_EQ(undoStack.text(baseCount), QStringLiteral("Change objects"));
    const RkKernelObjectData* data = RkKernelData::getInstance()->getObject(kTestObjectType, tool->getObjectIdx(objects[0]));
    EXPECT_EQ(data->getKeyframesAt(0)[RkGsManipulator::ParamPos].getValue().toPoint(), QPoint(140, 120));
    QTest::mouseRelease(viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(140, 120));
}

TEST_F(PointerTest, RemovedHoveredObjectIsForgotten)
{
    QTest::mouseMove(viewport(), QPoint(105, 95));
    QTest::mouseMove(viewport(), QPoint(108, 100));
    ASSERT_EQ(pointer->getHoveredObject(), objects[0]);
    // Only the signal is sent and the object lives on, so the pointer has to let go of it on the
    // signal alone.
    RkSignalCenter::getInstance()->emitSignalObjectBeforeRemove(kTestObjectType, tool->getObjectIdx(objects[0]));
    EXPECT_EQ(pointer->getHoveredObject(), nullptr);
}

TEST_F(PointerTest, DoubleClickEditsTheObjectUnderTheCursor)
{
    QGraphicsSceneMouseEvent click(QEvent::GraphicsSceneMouseDoubleClick);
    click.setPos(QPointF(110, 100));
    click.ignore();
    pointer->mouseDoubleClickEvent(&click);
    EXPECT_FALSE(click.isAccepted());
    // Another object is made current, which shows that the edit goes to the object under the
    // cursor. The event is still unaccepted from the first call.
    editor->setCurrentObject(objects[1], false);
    pointer->mouseDoubleClickEvent(&click);
    EXPECT_TRUE(click.isAccepted());
    EXPECT_EQ(tool->edited, objects[0]);
    EXPECT_EQ(tool->editedAt, QPoint(110, 100));
}

} // namespace
} // namespace workspacetest
