// The editor's "all items" actions: one undo macro each over every scene object.
#include "rkgseditor.h"
#include "rkimagefilterpipe.h"
#include "rkkerneldata.h"
#include "scenetestenv.h"

#include <QCoreApplication>
#include <QUndoStack>

namespace scenetest {
namespace {

// Runs the editor's actions for all items on two objects of one manipulator and checks that each
// action becomes a single undo step. The number of child commands in a step tells how many objects
// it touched. Visibility, the kernel's objects and the editor's children show the effect.
class EditorItemsTest : public SceneTest
{
protected:
    void SetUp() override
    {
        SceneTest::SetUp();
        a = manipulator->createObject(QStringLiteral("a"), QPointF(10, 10), Qt::red);
        b = manipulator->createObject(QStringLiteral("b"), QPointF(50, 50), Qt::green);
        // The next command pushed gets this number as its index on the stack.
        before = stack->count();
    }

    TestGsObject* a = nullptr;
    TestGsObject* b = nullptr;
    int before = 0;
};

TEST_F(EditorItemsTest, HidingAndShowingAllIsOneStepEach)
{
    editor->slotHideAllGsItems();
    EXPECT_FALSE(a->isVisible());
    EXPECT_FALSE(b->isVisible());
    ASSERT_EQ(stack->count(), before + 1);
    EXPECT_EQ(stack->text(before), QStringLiteral("Hide all items"));
    EXPECT_EQ(stack->command(before)->childCount(), 2);

    stack->undo();
    EXPECT_TRUE(a->isVisible());
    EXPECT_TRUE(b->isVisible());

    // Showing touches only the hidden ones.
    manipulator->setGsObjectParamValue(a, RkGsManipulator::ParamVisible, QVariant(false));
    editor->slotShowAllGsItems();
    EXPECT_TRUE(a->isVisible());
    EXPECT_EQ(stack->undoText(), QStringLiteral("Show all items"));
    // Object b was visible already, so the macro holds one command, for a.
    EXPECT_EQ(stack->command(stack->count() - 1)->childCount(), 1);
}

TEST_F(EditorItemsTest, DeletingAllRemovesWhatMayBeRemoved)
{
    TestManipulator* keeper = makeManipulator();
    // Without the removable flag this manipulator's object must outlive the deletion.
    keeper->flags = RkGsManipulator::kDefaultGsObjectFlags & ~RkGsManipulator::FlagRemovable;
    auto* kept = new TestGsObject(keeper, editor, QStringLiteral("kept"));

    editor->slotDeleteAllGsItems();
    EXPECT_EQ(stack->undoText(), QStringLiteral("Delete all items"));
    EXPECT_EQ(RkKernelData::getInstance()->getObjectsOfType(kTestObjectType).size(), 0);
    EXPECT_TRUE(manipulator->getGsObjects().isEmpty());
    // Objects released with deleteLater() go only when this event is handled, and no event loop
    // runs here, so it is forced before the children are listed.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(editor->getAllChildGsObjects(), QList<RkGsObject*>{kept});
    // The pipe takes frames again.
    EXPECT_TRUE(RkKernelData::getInstance()->getImageFilterPipe()->canProcess());

    stack->undo();
    EXPECT_EQ(RkKernelData::getInstance()->getObjectsOfType(kTestObjectType).size(), 2);
}

} // namespace
} // namespace scenetest
