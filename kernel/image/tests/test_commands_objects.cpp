// Undo commands on kernel objects, their animation, the frame, the view and the preview.
#include "kernelfixtures.h"
#include "rkanimationcommands.h"
#include "rkcalibrationcommands.h"
#include "rkfiltercommands.h"
#include "rkobjectcommands.h"
#include "rkviewcommands.h"

#include <QUndoStack>

#include <functional>
#include <memory>

namespace {

using namespace kerneltest;

// These numbers appear in the expected log lines: "created 2001 4" is an object of kType at index
// 4.
constexpr int kType = 2001;
constexpr int kOtherType = 2002;

// Tests either push commands on the stack or enter objects directly through addObject(), depending
// on whether the creation itself is under test. Commands and registry pass ownership of the
// objects between them, which the count of living objects reveals.
class ObjectCommands : public KernelTest
{
protected:
    // Runs once for the suite, so the registrations have to survive the resets between tests. One
    // type is entered as an object type and the other as a filter type.
    static void SetUpTestSuite()
    {
        RkKernelData::getInstance()->registerObjectType(fakeManipulator<RkGsManipulator>(20), kType);
        RkKernelData::getInstance()->registerFilterType(fakeManipulator<RkFilterManipulator>(21), kOtherType);
    }

    // An object entered directly into the registry, which owns it.
    CountedObject* addObject(int type, int index)
    {
        auto* object = new CountedObject(type);
        // Bypasses the commands, so no signal is logged and there is nothing on the stack to undo.
        kernel()->getObjectsOfType(type).insert(index, object);
        return object;
    }

    QUndoStack m_stack;
    CenterLog m_log;
};

TEST_F(ObjectCommands, CreateOnATakenIndexIsInert)
{
    CountedObject* existing = addObject(kType, 1);
    // An invalid command leaves its record with the caller.
    std::unique_ptr<CountedObject> record(new CountedObject(kType));
    // Passes the bare pointer while the unique_ptr keeps ownership. If the refused command deleted
    // the record too, it would be deleted twice.
    auto* command = new CmdCreateObject(kType, 1, record.get());
    EXPECT_FALSE(command->isCommandOk());
    // An invalid command can still sit on the stack, and its redo and undo must leave the existing
    // object at index 1 in place.
    m_stack.push(command);
    m_stack.undo();
    m_stack.redo();
    EXPECT_EQ(kernel()->getObject(kType, 1), existing);
    EXPECT_TRUE(m_log.take().isEmpty());
}

// Ownership follows the state of the command: the registry owns the object while the creation is
// applied, the command while it is undone.
TEST_F(ObjectCommands, CreateAndItsUndo)
{
    const int alive = CountedObject::alive();
    auto* object = new CountedObject(kType);
    m_stack.push(new CmdCreateObject(kType, 4, object));
    EXPECT_EQ(kernel()->getObject(kType, 4), object);
    EXPECT_EQ(m_log.take(), QStringList({"created 2001 4"}));
    m_stack.undo();
    EXPECT_EQ(kernel()->getObject(kType, 4), nullptr);
    EXPECT_EQ(m_log.take(), QStringList({"before remove 2001 4", "removed 2001 4"}));
    m_stack.redo();
    // The very same object returns, not a copy, so pointers held elsewhere stay valid over undo
    // and redo.
    EXPECT_EQ(kernel()->getObject(kType, 4), object);

    // Held by the registry: the command leaves it alone.
    m_stack.clear();
    // Clearing the stack destroys the command in its applied state; the count stays one above the
    // start because the registry still holds the object.
    EXPECT_EQ(CountedObject::alive(), alive + 1);
    EXPECT_EQ(kernel()->getObject(kType, 4), object);

    // Undone: the command deletes it.
    m_stack.push(new CmdCreateObject(kType, 5, new CountedObject(kType)));
    m_stack.undo();
    m_stack.clear();
    // Only the object at index 4 is still alive; the one for index 5 went with its command.
    EXPECT_EQ(CountedObject::alive(), alive + 1);
}

// Type 2999 was never registered, so the object has nowhere to go.
TEST_F(ObjectCommands, CreateForAnUnknownTypeDoesNothing)
{
    const int alive = CountedObject::alive();
    m_stack.push(new CmdCreateObject(2999, 0, new CountedObject(2999)));
    EXPECT_EQ(kernel()->getObject(2999, 0), nullptr);
    EXPECT_TRUE(m_log.take().isEmpty());
    // The record never reached the registry, so the command still owns it and deletes it; the
    // count returns to its start.
    m_stack.clear();
    EXPECT_EQ(CountedObject::alive(), alive);
}


// The index and the manipulator of an object follow its creation, undo and redo, and a map
// edited directly.
TEST_F(ObjectCommands, IndexOfAnObjectFollowsItsCommandsAndDirectEdits)
{
    auto* object = new CountedObject(kType);
    m_stack.push(new CmdCreateObject(kType, 4, object));
    EXPECT_EQ(kernel()->getObjectIdx(object), 4);
    EXPECT_NE(kernel()->getGsManipulator(object), nullptr);
    m_stack.undo();
    // While the creation is undone the object lives on in the command but belongs to no map, so it
    // has neither an index nor a manipulator.
    EXPECT_EQ(kernel()->getObjectIdx(object), -1);
    EXPECT_EQ(kernel()->getGsManipulator(object), nullptr);
    m_stack.redo();
    EXPECT_EQ(kernel()->getObjectIdx(object), 4);

    RkKernelData::ObjectMap& objects = kernel()->getObjectsOfType(kType);
    // Edits the map behind the commands' back. Taking an entry out does not delete the object,
    // which is entered again at 9, and the lookup must find that index instead of a remembered 4.
    objects.remove(4);
    objects.insert(9, object);
    EXPECT_EQ(kernel()->getObjectIdx(object), 9);
    EXPECT_NE(kernel()->getGsManipulator(object), nullptr);
    m_stack.clear();
    m_log.take();
}
// The mirror image of creation: here the command owns the object while it is applied and gives it
// back on undo.
TEST_F(ObjectCommands, RemoveOwnsItsObjectWhileApplied)
{
    const int alive = CountedObject::alive();
    CountedObject* object = addObject(kType, 2);
    m_stack.push(new CmdRemoveObject(kType, 2));
    EXPECT_EQ(kernel()->getObject(kType, 2), nullptr);
    EXPECT_EQ(m_log.take(), QStringList({"before remove 2001 2", "removed 2001 2"}));
    m_stack.undo();
    EXPECT_EQ(kernel()->getObject(kType, 2), object);
    // Putting the object back is announced as a creation, so listeners need no special case for an
    // undone removal.
    EXPECT_EQ(m_log.take(), QStringList({"created 2001 2"}));
    m_stack.redo();
    m_stack.clear();
    EXPECT_EQ(kernel()->getObject(kType, 2), nullptr);
    // The stack was cleared with the removal applied, so the object was deleted with its command
    // and the count is back at its start.
    EXPECT_EQ(CountedObject::alive(), alive);
    m_log.take();

    // Removed, then the stack cleared: deleted once.
    addObject(kType, 3);
    m_stack.push(new CmdRemoveObject(kType, 3));
    m_stack.clear();
    EXPECT_EQ(CountedObject::alive(), alive);

    // Removed and undone: the registry holds it again, alive.
    object = addObject(kType, 4);
    m_stack.push(new CmdRemoveObject(kType, 4));
    m_stack.undo();
    m_stack.clear();
    EXPECT_EQ(kernel()->getObject(kType, 4), object);
    EXPECT_EQ(CountedObject::alive(), alive + 1);
    m_log.take();

    // Created, then removed, then the stack cleared: the record goes once, with the removal.
    m_stack.push(new CmdCreateObject(kType, 5, new CountedObject(kType)));
    m_stack.push(new CmdRemoveObject(kType, 5));
    m_stack.clear();
    // Two commands knew the object of index 5, yet it must be deleted exactly once. The one left
    // over is the object at index 4 from the step before.
    EXPECT_EQ(CountedObject::alive(), alive + 1);
    m_log.take();

    // There is no object 77, so the command has nothing to take out, to announce or to delete.
    auto* missing = new CmdRemoveObject(kType, 77);
    EXPECT_FALSE(missing->isCommandOk());
    m_stack.push(missing);
    m_stack.clear();
    EXPECT_TRUE(m_log.take().isEmpty());
    EXPECT_EQ(CountedObject::alive(), alive + 1);
}

// Compares complete snapshots taken before the change with those after its undo, for the animated
// parameter and for all eight defaults.
TEST_F(ObjectCommands, ChangeUndoRestoresKeyframesExactly)
{
    CountedObject* object = addObject(kType, 0);
    RkParamKeyframeList animation{RkParamKeyframe(10, QPoint(1, 1)), RkParamKeyframe(20, QPoint(5, 5))};
    // Animation is switched on before the keyframes are set, so that parameter 3 has a real
    // animation to be changed and restored.
    m_stack.push(new CmdSwitchAnimation(kType, 0, true));
    m_stack.push(new CmdSetAnimation(kType, 0, 3, animation));
    // Copies taken before the change; the object itself is altered in place by the command.
    const RkParamKeyframeList before = object->getAnimationKeyframes(3);
    const RkParamKeyframeVector defaultsBefore = object->getDefaultKeyframes();

    RkParamKeyframeVector change(kType, 8);
    // The colour does not animate, so its new value goes to the default, marked by frame -1.
    change[1] = RkParamKeyframe(-1, QColor(Qt::green));
    change[3] = RkParamKeyframe(20, QPoint(9, 9));   // replaces a keyframe
    // Index 4 is the hidden flag, so the command changes two defaults and one keyframe together.
    change[3 + 1] = RkParamKeyframe(-1, true);
    m_log.take();
    // The last argument asks for merging, and getCanMerge() reports it for a valid command.
    auto* command = new CmdChangeObject(kType, 0, change, true);
    EXPECT_TRUE(command->getCanMerge());
    m_stack.push(command);
    EXPECT_EQ(m_log.take(), QStringList({"changed 2001 0"}));
    EXPECT_EQ(object->getKeyframe(3, 20).getValue().toPoint(), QPoint(9, 9));
    // The colour asked for at frame 0 is the new default, as a parameter without animation has the
    // same value at any frame.
    EXPECT_EQ(object->getKeyframe(1, 0).getValue().value<QColor>(), QColor(Qt::green));

    m_stack.undo();
    const RkParamKeyframeList after = object->getAnimationKeyframes(3);
    // Asserted rather than expected: the loop below advances both iterators but tests only one, so
    // with a longer list after undo it would run past the end of the other.
    ASSERT_EQ(after.size(), before.size());
    for (auto a = after.begin(), b = before.begin(); a != after.end(); ++a, ++b)
        EXPECT_TRUE(*a == *b) << "keyframe records differ";
    const RkParamKeyframeVector defaultsAfter = object->getDefaultKeyframes();
    for (unsigned i = 0; i < 8; ++i) {
        EXPECT_EQ(defaultsAfter[i].getFrame(), defaultsBefore[i].getFrame()) << i;
        EXPECT_EQ(defaultsAfter[i].getValue(), defaultsBefore[i].getValue()) << i;
    }

    m_stack.redo();
    EXPECT_EQ(object->getKeyframe(3, 20).getValue().toPoint(), QPoint(9, 9));
}

// Merging needs a valid command and another change of the same object; these commands are only
// built, never applied.
TEST_F(ObjectCommands, ChangeValidityAndMerging)
{
    addObject(kType, 0);
    addObject(kType, 1);
    RkParamKeyframeVector change(kType, 8);
    CmdChangeObject invalid(kType, 9, change, true);
    EXPECT_FALSE(invalid.isCommandOk());
    // An invalid command cannot merge, even though merging was asked for with true.
    EXPECT_FALSE(invalid.getCanMerge());

    CmdChangeObject first(kType, 0, change, true);
    CmdChangeObject sameIndex(kType, 0, change, false);
    CmdChangeObject otherIndex(kType, 1, change, true);
    CmdChangeFrame frame(3);
    // Succeeds although the other command was built with false, so the other's own flag does not
    // stop the merge.
    EXPECT_TRUE(first.mergeMeWith(&sameIndex));
    EXPECT_FALSE(first.mergeMeWith(&otherIndex));
    EXPECT_FALSE(first.mergeMeWith(&frame));
    EXPECT_FALSE(invalid.mergeMeWith(&first));
    // QUndoStack merges only commands with equal ids other than -1. Pushing two changes therefore
    // keeps two steps, and merging happens through mergeMeWith() instead.
    EXPECT_EQ(first.id(), -1);
    EXPECT_FALSE(first.mergeWith(&sameIndex));
}

// The frame is moved to 15 first, so the values are written and read at a frame other than the
// reset one.
TEST_F(ObjectCommands, FilterSwitchAndShownValueUseTheCurrentFrame)
{
    CountedObject* object = addObject(kOtherType, 3);
    m_stack.push(new CmdSwitchAnimation(kOtherType, 3, true));
    m_stack.push(new CmdChangeFrame(15));
    m_log.take();

    m_stack.push(new CmdEnableFilter(kOtherType, 3, false));
    EXPECT_EQ(m_log.take(), QStringList({"changed 2002 3"}));
    // Parameter 0 does not animate: the value replaces the default.
    EXPECT_EQ(object->getKeyframe(0, 15).getValue(), QVariant(false));
    m_stack.push(new CmdChangeFrame(30));
    // The first undo takes the frame from 30 back to 15, the second reverts the filter switch, so
    // parameter 0 is true again.
    m_stack.undo();
    m_stack.undo();
    EXPECT_EQ(object->getKeyframe(0, 15).getValue(), QVariant(true));
    m_log.take();

    m_stack.push(new CmdShowObjectValue(kOtherType, 3, QStringLiteral("area")));
    EXPECT_EQ(m_log.take(), QStringList({"show 2002 3 area"}));
    // Parameter 2 holds the text of the shown value, so the signal and the stored parameter are
    // checked against each other.
    EXPECT_EQ(object->getKeyframe(2, 15).getValue().toString(), "area");
    m_stack.push(new CmdShowObjectValue(kOtherType, 3, QStringLiteral("length")));
    m_stack.undo();
    // Undo sends the signal with the text that was there before, "area", rather than an empty one.
    EXPECT_EQ(m_log.take(), QStringList({"show 2002 3 length", "show 2002 3 area"}));
    EXPECT_EQ(object->getKeyframe(2, 15).getValue().toString(), "area");

    EXPECT_FALSE(CmdEnableFilter(kOtherType, 8, true).isCommandOk());
    EXPECT_FALSE(CmdShowObjectValue(kOtherType, 8, QString()).isCommandOk());
}

// A switch to the state an object already has is refused, so it cannot leave an empty step.
TEST_F(ObjectCommands, AnimationSwitchesAreValidOnlyForAChange)
{
    CountedObject* object = addObject(kType, 6);
    // A new object is not animated but its animation counts as visible, which makes these two
    // switches no change at all.
    EXPECT_FALSE(CmdSwitchAnimation(kType, 6, false).isCommandOk());
    EXPECT_FALSE(CmdShowAnimation(kType, 6, true).isCommandOk());
    EXPECT_FALSE(CmdSwitchAnimation(kType, 60, true).isCommandOk());

    m_stack.push(new CmdSwitchAnimation(kType, 6, true));
    m_stack.push(new CmdShowAnimation(kType, 6, false));
    EXPECT_TRUE(object->isAnimated());
    EXPECT_FALSE(object->isAnimationVisible());
    // Both switches are reported as a plain change of the object; the line does not tell which of
    // the two it was.
    EXPECT_EQ(m_log.take(), QStringList({"changed 2001 6", "changed 2001 6"}));
    m_stack.undo();
    m_stack.undo();
    EXPECT_FALSE(object->isAnimated());
    EXPECT_TRUE(object->isAnimationVisible());
}

// Setting replaces the keyframes of a parameter, updating adds to them, and each undo brings back
// the earlier list.
TEST_F(ObjectCommands, AnimationListsAreExchangedAndMerged)
{
    CountedObject* object = addObject(kType, 7);
    m_stack.push(new CmdSwitchAnimation(kType, 7, true));
    const RkParamKeyframeList list{RkParamKeyframe(0, QPoint(0, 0)), RkParamKeyframe(10, QPoint(10, 0))};
    m_stack.push(new CmdSetAnimation(kType, 7, 3, list));
    // Frame 5 lies halfway between the keyframes at 0 and 10, so linear interpolation gives
    // halfway between (0, 0) and (10, 0).
    EXPECT_EQ(object->getKeyframe(3, 5).getValue().toPoint(), QPoint(5, 0));

    const RkParamKeyframeList update{RkParamKeyframe(20, QPoint(20, 20))};
    m_stack.push(new CmdUpdateAnimation(kType, 7, 3, update));
    // The list holds one record besides the keyframes set here: 1 with none, 3 with the two at 0
    // and 10, and 4 once frame 20 is added.
    EXPECT_EQ(object->getAnimationKeyframes(3).size(), 4u);
    m_stack.undo();
    EXPECT_EQ(object->getAnimationKeyframes(3).size(), 3u);
    m_stack.undo();
    EXPECT_EQ(object->getAnimationKeyframes(3).size(), 1u);
    m_stack.redo();
    m_stack.redo();
    // Redone in order, first the setting and then the update, the steps lead back to the same 4
    // records.
    EXPECT_EQ(object->getAnimationKeyframes(3).size(), 4u);
}

// Moving to another frame is not an edit of the medium, so the saved flag set by the reset must
// still stand after the push.
TEST_F(ObjectCommands, FrameChangeLeavesTheSavedState)
{
    m_stack.push(new CmdChangeFrame(12));
    EXPECT_TRUE(kernel()->isSavedState());
    EXPECT_EQ(kernel()->getCurrentFrame(), 12u);
    EXPECT_EQ(m_log.take(), QStringList({"frame 12"}));
    m_stack.undo();
    EXPECT_EQ(kernel()->getCurrentFrame(), 0u);
    EXPECT_EQ(m_log.take(), QStringList({"frame 0"}));

    CmdChangeFrame a(5);
    CmdChangeFrame b(9);
    EXPECT_TRUE(a.getCanMerge());
    // Both commands were built at frame 0 and neither was applied. The first takes over the 9 of
    // the second, so its redo goes straight to 9 and skips 5.
    EXPECT_TRUE(a.mergeMeWith(&b));
    a.redo();
    EXPECT_EQ(kernel()->getCurrentFrame(), 9u);
}

// The saved flag falls in the constructor of each command; none of them is pushed or redone here.
TEST_F(ObjectCommands, EveryOtherCommandMarksTheMediumChanged)
{
    addObject(kType, 0);
    // Each entry pairs the expected text with a function, so the command is built inside the loop
    // after the flag was set. Several are invalid on purpose, such as a creation on the taken
    // index 0, and must still clear the flag.
    const std::vector<std::pair<const char*, std::function<RkKernelCommand*()>>> makers = {
        {"Change calibration", [] { return new CmdChangeCalibration(QStringLiteral("none"), RkCalibData()); }},
        {"Change object", [] { return new CmdChangeObject(kType, 0, RkParamKeyframeVector(kType, 8), false); }},
        {"Preview settings", [] { return new CmdChangePreviewSettings(PreviewSegmented, Qt::blue); }},
        {"Create calibration", [] { return new CmdCreateCalibration(QStringLiteral("c"), RkCalibData()); }},
        {"Create object", [] { return new CmdCreateObject(kType, 0, nullptr); }},
        {"Select calibration", [] { return new CmdCurrentCalibration(QString()); }},
        {"Enable/Disable filter", [] { return new CmdEnableFilter(kType, 0, true); }},
        {"Insert filter", [] { return new CmdInsertFilter(nullptr, -1); }},
        {"Move filter", [] { return new CmdMoveFilter(0, 1); }},
        {"Remove calibration", [] { return new CmdRemoveCalibration(QStringLiteral("none")); }},
        {"Remove filter", [] { return new CmdRemoveFilter(0); }},
        {"Remove object", [] { return new CmdRemoveObject(kType, 40); }},
        {"Rename calibration", [] { return new CmdRenameCalibration(QStringLiteral("a"), QStringLiteral("b")); }},
        {"Setting animation", [] { return new CmdSetAnimation(kType, 0, 3, {}); }},
        {"Set current view", [] { return new CmdSetCurrentView(-1, -1); }},
        {"Animation Show/Hide", [] { return new CmdShowAnimation(kType, 0, false); }},
        {"Change displayed value", [] { return new CmdShowObjectValue(kType, 0, QString()); }},
        {"Animation On/Off", [] { return new CmdSwitchAnimation(kType, 0, true); }},
        {"Update animation", [] { return new CmdUpdateAnimation(kType, 0, 3, {}); }},
    };
    for (const auto& maker : makers) {
        SCOPED_TRACE(maker.first);
        // Set anew for each command, since the one before has just cleared it.
        kernel()->setSavedState(true);
        // Owned here because no stack takes it; each command is destroyed without ever having been
        // applied.
        std::unique_ptr<RkKernelCommand> command(maker.second());
        EXPECT_FALSE(kernel()->isSavedState());
        EXPECT_EQ(command->text(), QString::fromLatin1(maker.first));
        EXPECT_EQ(command->id(), -1);
    }
    EXPECT_EQ(CmdChangeFrame(1).text(), "Change frame");
}

TEST_F(ObjectCommands, CurrentViewAndPreview)
{
    addObject(kType, 2);
    // No object has index 3, so this view is refused, while the next line passes because a
    // negative index is not looked up.
    EXPECT_FALSE(CmdSetCurrentView(kType, 3).isCommandOk());
    EXPECT_TRUE(CmdSetCurrentView(kType, -1).isCommandOk());
    m_stack.push(new CmdSetCurrentView(kType, 2));
    int type = 0;
    int index = 0;
    kernel()->getCurrentView(type, index);
    // Packs type and index into one value, so one comparison covers both.
    EXPECT_EQ(QPoint(type, index), QPoint(kType, 2));
    m_stack.undo();
    kernel()->getCurrentView(type, index);
    // The reset had left (-1, -1), which the command recorded in its constructor.
    EXPECT_EQ(QPoint(type, index), QPoint(-1, -1));
    EXPECT_EQ(m_log.take(), QStringList({"view 2001 2", "view -1 -1"}));

    m_stack.push(new CmdChangePreviewSettings(PreviewOverlay, Qt::green));
    EXPECT_TRUE(kernel()->isOverlayPreview());
    EXPECT_EQ(kernel()->getOverlayColor(), QColor(Qt::green));
    // Style 3 is neither segmented nor overlay, which the kernel accepts; only the next command's
    // record of the old style treats it differently.
    m_stack.push(new CmdChangePreviewSettings(PreviewStyle(3), Qt::blue));
    m_stack.push(new CmdChangePreviewSettings(PreviewSegmented, Qt::white));
    m_stack.undo();
    // The style before was not a preview: undo goes back to plain.
    EXPECT_FALSE(kernel()->isSegmentedPreview());
    EXPECT_FALSE(kernel()->isOverlayPreview());
    // The old colour is restored unchanged even though the old style was not, so the preview is
    // plain but blue.
    EXPECT_EQ(kernel()->getOverlayColor(), QColor(Qt::blue));
    m_stack.undo();
    // This undo uses the overlay recorded when the style 3 command was built, so the plain style
    // in between has no effect on it.
    EXPECT_TRUE(kernel()->isOverlayPreview());
    // The fourth line is the undo to plain with blue, where an exact restoration would have read
    // "preview 3"; the last is the return to the green overlay.
    EXPECT_EQ(m_log.take(), QStringList({"preview 2 #00ff00", "preview 3 #0000ff", "preview 1 #ffffff",
                                         "preview 0 #0000ff", "preview 2 #00ff00"}));
}

} // namespace
