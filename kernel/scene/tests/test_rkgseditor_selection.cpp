// Selection and current object of the scene editor.
#include "rkgseditor.h"
#include "scenetestenv.h"

namespace scenetest {
namespace {

// Each test drives the editor directly, then compares its state and the recorded signals. The
// objects a and b share one manipulator, so a change to plain->flags affects both; alone has its
// own, whose flags make it exclusive.
class EditorSelectionTest : public SceneTest
{
protected:
    void SetUp() override
    {
        SceneTest::SetUp();
        plain = makeManipulator();
        exclusive = makeManipulator();
        exclusive->flags = RkGsManipulator::kDefaultGsObjectFlags | RkGsManipulator::FlagExclusive;
        a = new TestGsObject(plain, editor, QStringLiteral("a"));
        b = new TestGsObject(plain, editor, QStringLiteral("b"));
        alone = new TestGsObject(exclusive, editor, QStringLiteral("alone"));
        // The signal passes a reference to a list, so a copy is kept. Each signal adds one entry,
        // even when its list is empty, so size() counts signals.
        QObject::connect(editor, &RkGsEditor::signalSelectionChanged,
                         [this](QList<RkGsObject*>& previous) { selectionSignals << previous; });
        QObject::connect(editor, &RkGsEditor::signalCurrentObjectChanged,
                         [this](const RkGsObject* object) { currentSignals << object; });
    }

    void TearDown() override
    {
        // The lambdas write into this test object, so they are cut off before the base teardown;
        // otherwise changes made there would still be recorded.
        editor->disconnect();
        SceneTest::TearDown();
    }

    // Steps that prepare a test emit signals too. Calling this just before the step under test
    // leaves only that step's signals to compare.
    void forgetSignals()
    {
        selectionSignals.clear();
        currentSignals.clear();
    }

    TestManipulator* plain = nullptr;
    TestManipulator* exclusive = nullptr;
    TestGsObject* a = nullptr;
    TestGsObject* b = nullptr;
    TestGsObject* alone = nullptr;
    // An entry holds the selection as it was before the change: going from {a} to {b} records {a}.
    QList<QList<RkGsObject*>> selectionSignals;
    // A nullptr entry means that the current object ended with no successor.
    QList<const RkGsObject*> currentSignals;
};

TEST_F(EditorSelectionTest, CurrentObjectWithoutKeepingTheSelectionIsSelectedAlone)
{
    editor->addToSelection(a);
    forgetSignals();
    editor->setCurrentObject(b, false);
    EXPECT_EQ(editor->getCurrentObject(), b);
    EXPECT_EQ(editor->getSelectedObjects(), QList<RkGsObject*>{b});
    EXPECT_TRUE(b->isCurrent());
    EXPECT_FALSE(a->isSelected());
    // Dropping a and adding b count as one change, so there is one signal, with the old selection.
    EXPECT_EQ(selectionSignals, QList<QList<RkGsObject*>>{{a}});
    EXPECT_EQ(currentSignals, QList<const RkGsObject*>{b});
}

TEST_F(EditorSelectionTest, ExclusiveObjectWhileAnotherIsSelectedChangesNothing)
{
    editor->addToSelection(a);
    forgetSignals();
    // Keeping the selection would put alone beside a, which its exclusive flag forbids. The call
    // is refused as a whole, so neither signal comes.
    editor->setCurrentObject(alone, true);
    EXPECT_EQ(editor->getCurrentObject(), nullptr);
    EXPECT_EQ(editor->getSelectedObjects(), QList<RkGsObject*>{a});
    EXPECT_TRUE(selectionSignals.isEmpty());
    EXPECT_TRUE(currentSignals.isEmpty());

    // Alone it may be current, and then nothing joins it.
    editor->clearSelection();
    editor->setCurrentObject(alone, true);
    EXPECT_EQ(editor->getCurrentObject(), alone);
    editor->addToSelection(a);
    editor->addToSelection(QList<RkGsObject*>{a, b});
    EXPECT_EQ(editor->getSelectedObjects(), QList<RkGsObject*>{alone});
}

TEST_F(EditorSelectionTest, ObjectsThatAreNotSelectableStayOut)
{
    // The objects already exist here, so the flags have to be looked up when the selection
    // changes, not when an object is made.
    plain->flags = RkGsManipulator::kDefaultGsObjectFlags & ~RkGsManipulator::FlagSelectable;
    editor->addToSelection(a);
    editor->setCurrentObject(b, false);
    // With no manipulator there are no flags that could permit a selection, so this object stays
    // out as well.
    auto* orphan = new TestGsObject(nullptr, editor, QStringLiteral("orphan"));
    editor->addToSelection(orphan);
    EXPECT_TRUE(editor->getSelectedObjects().isEmpty());
    EXPECT_EQ(editor->getCurrentObject(), nullptr);
}

TEST_F(EditorSelectionTest, ClearingAnEmptySelectionStillSignalsAnEmptyList)
{
    // A listener can't take this signal as proof that something changed.
    editor->clearSelection();
    ASSERT_EQ(selectionSignals.size(), 1);
    EXPECT_TRUE(selectionSignals.first().isEmpty());
}

TEST_F(EditorSelectionTest, ClearingEndsTheCurrentObject)
{
    editor->setCurrentObject(a, false);
    editor->addToSelection(b);
    forgetSignals();
    editor->clearSelection();
    EXPECT_EQ(editor->getCurrentObject(), nullptr);
    EXPECT_FALSE(a->isCurrent());
    EXPECT_EQ(currentSignals, QList<const RkGsObject*>{nullptr});
    // The current object's reset reports an already empty selection; the last signal the whole.
    ASSERT_EQ(selectionSignals.size(), 2);
    EXPECT_TRUE(selectionSignals.first().isEmpty());
    // The extra parentheses keep the macro from splitting its arguments at the comma inside the
    // braces.
    EXPECT_EQ(selectionSignals.last(), (QList<RkGsObject*>{a, b}));
}

TEST_F(EditorSelectionTest, ListsChangeTheSelectionWithOneSignal)
{
    // One unsuitable object doesn't spoil the list: alone is left out, while a and b get in with a
    // single signal.
    editor->addToSelection(QList<RkGsObject*>{a, b, alone});
    EXPECT_EQ(editor->getSelectedObjects(), (QList<RkGsObject*>{a, b}));
    EXPECT_EQ(selectionSignals.size(), 1);
    EXPECT_TRUE(selectionSignals.first().isEmpty());
    EXPECT_TRUE(a->isSelected() && b->isSelected());

    forgetSignals();
    // alone isn't selected at this point; naming it does no harm and adds no second signal.
    editor->removeFromSelection(QList<RkGsObject*>{a, b, alone});
    EXPECT_TRUE(editor->getSelectedObjects().isEmpty());
    EXPECT_EQ(selectionSignals, (QList<QList<RkGsObject*>>{{a, b}}));
}

TEST_F(EditorSelectionTest, RemovingTheCurrentObjectEndsItKeepingTheRest)
{
    editor->setCurrentObject(a, false);
    editor->addToSelection(b);
    forgetSignals();
    editor->removeFromSelection(a);
    EXPECT_EQ(editor->getCurrentObject(), nullptr);
    EXPECT_EQ(editor->getSelectedObjects(), QList<RkGsObject*>{b});
    EXPECT_EQ(currentSignals, QList<const RkGsObject*>{nullptr});
    // Unlike clearSelection(), which signals twice when there is a current object, this gives one
    // signal with the whole old selection.
    EXPECT_EQ(selectionSignals, (QList<QList<RkGsObject*>>{{a, b}}));
}

TEST_F(EditorSelectionTest, KeepingTheSelectionAddsTheNewCurrentObject)
{
    editor->addToSelection(a);
    forgetSignals();
    editor->setCurrentObject(b, true);
    EXPECT_EQ(editor->getSelectedObjects(), (QList<RkGsObject*>{a, b}));
    EXPECT_EQ(selectionSignals, QList<QList<RkGsObject*>>{{a}});
    EXPECT_EQ(currentSignals, QList<const RkGsObject*>{b});

    forgetSignals();
    // Only the current object ends. b stays selected, so the selection is the same and no
    // selection signal comes.
    editor->setCurrentObject(nullptr, true);
    EXPECT_EQ(editor->getSelectedObjects(), (QList<RkGsObject*>{a, b}));
    EXPECT_FALSE(b->isCurrent());
    EXPECT_TRUE(selectionSignals.isEmpty());
    EXPECT_EQ(currentSignals, QList<const RkGsObject*>{nullptr});
}

} // namespace
} // namespace scenetest
