// The manipulator base: removal, parameter changes, animation, the keyframe clipboard, value texts
// and the kernel slots.
#include "rkgseditor.h"
#include "rkgsobject.h"
#include "rkkerneldata.h"
#include "rkkernelobjectdata.h"
#include "rkkernelobjectdatadescr.h"
#include "rkobjectcommands.h"
#include "rkviewcommands.h"
#include "scenetestenv.h"

#include <QCoreApplication>
#include <QGraphicsScene>
#include <QPointer>
#include <QUndoStack>

namespace scenetest {
namespace {

// Every test starts with one green object named "line" at (50, 60), known both to the
// manipulator's map and to the kernel under index. Tests change it through the manipulator or
// through commands on the undo stack, then compare the scene object, the kernel object and the
// number of commands.
class ManipulatorTest : public SceneTest
{
protected:
    void SetUp() override
    {
        SceneTest::SetUp();
        object = manipulator->createObject(QStringLiteral("line"), QPointF(50, 60), Qt::green);
        index = manipulator->getObjectIdx(object);
        // Read after the object is made, so that baseCount + n stands for n commands pushed by the
        // test itself.
        baseCount = stack->count();
    }

    // Looks the object up anew on each call, because removal and undo change what the kernel holds
    // under index. The result is null while the object is removed.
    const RkKernelObjectData* kernelObject() const
    {
        return RkKernelData::getInstance()->getObject(kTestObjectType, index);
    }

    // The frame change is itself a command on the stack, so a test that counts commands has to
    // allow for it.
    void setFrame(qint64 frame) { stack->push(new CmdChangeFrame(frame)); }

    TestGsObject* object = nullptr;
    int index = -1;
    int baseCount = 0;
};

TEST_F(ManipulatorTest, DefaultsOfTheBase)
{
    // The qualified name calls the base's own version even where the test class overrides it, so
    // the literal pins the base's default.
    EXPECT_EQ(manipulator->RkGsManipulator::getGsObjectFlags(object), 0x49D);
    EXPECT_EQ(manipulator->getCursor().shape(), Qt::ArrowCursor);
    EXPECT_TRUE(manipulator->getCustomActions().empty());
    EXPECT_EQ(manipulator->getGsObject(index), object);
    EXPECT_EQ(manipulator->getObjectName(index), QStringLiteral("line"));
    EXPECT_TRUE(manipulator->getObjectName(99).isEmpty());
    EXPECT_EQ(manipulator->getGsObjectParamValue(object, QStringLiteral("col")).value<QColor>(), QColor(Qt::green));
    EXPECT_EQ(manipulator->getGsObjectParamValue(object, RkGsManipulator::ParamPos).toPoint(), QPoint(50, 60));
    // An unknown id and a null object both give an invalid QVariant, so callers can tell "no such
    // value" from a real one.
    EXPECT_FALSE(manipulator->getGsObjectParamValue(object, 17u).isValid());
    EXPECT_FALSE(manipulator->getGsObjectParamValue(nullptr, QStringLiteral("col")).isValid());
}

TEST_F(ManipulatorTest, RemovalNeedsTheRemovableFlag)
{
    manipulator->flags = RkGsManipulator::kDefaultGsObjectFlags & ~RkGsManipulator::FlagRemovable;
    manipulator->removeGsObject(object);
    EXPECT_EQ(manipulator->getGsObject(index), object);
    EXPECT_NE(kernelObject(), nullptr);
    // The refusal comes before anything is pushed, so undo has no empty step.
    EXPECT_EQ(stack->count(), baseCount);
}

TEST_F(ManipulatorTest, RemovalWaitsWhileTheObjectMoves)
{
    object->moving = true;
    manipulator->removeGsObject(object);
    // The first flag is cleared before the second is set, so that each is shown to block removal
    // by itself.
    object->moving = false;
    object->nodeMoving = true;
    manipulator->removeGsObject(object);
    EXPECT_EQ(manipulator->getGsObject(index), object);
    EXPECT_EQ(stack->count(), baseCount);
}

TEST_F(ManipulatorTest, RemovalPushesOneCommandAndDeletesLater)
{
    editor->setCurrentObject(object, false);
    QPointer<TestGsObject> watched(object);
    manipulator->removeGsObject(object);
    EXPECT_EQ(stack->count(), baseCount + 1);
    EXPECT_EQ(kernelObject(), nullptr);
    EXPECT_EQ(manipulator->getGsObject(index), nullptr);
    EXPECT_EQ(editor->getCurrentObject(), nullptr);
    EXPECT_TRUE(editor->getSelectedObjects().isEmpty());
    // The object leaves the map, the selection and the kernel at once, but its memory lives on
    // until the deferred delete is delivered. Code still running in the object can therefore
    // finish.
    EXPECT_FALSE(watched.isNull());
    // No event loop runs in the test, so the deferred delete is delivered by hand. From here on
    // object dangles and must not be used.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(watched.isNull());

    // Undo brings the kernel object back, and the tool its scene object.
    stack->undo();
    EXPECT_NE(kernelObject(), nullptr);
    // The kernel object returns under its old index, so the same index finds the scene object made
    // for it, which is a new one.
    EXPECT_NE(manipulator->getGsObject(index), nullptr);
}

TEST_F(ManipulatorTest, ShowingIsRefusedWhileAlwaysHidden)
{
    // Being hidden for good and being visible are separate parameters: setting each pushes its own
    // command, which gives baseCount + 1 and then + 2.
    manipulator->setGsObjectParamValue(object, RkGsManipulator::ParamHidden, QVariant(true));
    EXPECT_TRUE(object->isAlwaysHidden());
    EXPECT_EQ(stack->count(), baseCount + 1);
    manipulator->setGsObjectParamValue(object, RkGsManipulator::ParamVisible, QVariant(false));
    EXPECT_EQ(stack->count(), baseCount + 2);
    EXPECT_FALSE(object->isVisible());

    // While the object is hidden for good, a request to show it is dropped without a command.
    // Hiding it, as above, is still taken.
    manipulator->setGsObjectParamValue(object, RkGsManipulator::ParamVisible, QVariant(true));
    EXPECT_EQ(stack->count(), baseCount + 2);
    EXPECT_FALSE(object->isVisible());
}

TEST_F(ManipulatorTest, ParameterChangesUpdateTheObjectAndTheKernel)
{
    manipulator->setGsObjectParamValue(object, QStringLiteral("col"), QVariant(QColor(Qt::blue)));
    EXPECT_EQ(object->getColor(), QColor(Qt::blue));
    manipulator->setGsObjectParamValue(object, RkGsManipulator::ParamPos, QVariant(QPoint(7, 8)));
    EXPECT_EQ(object->pos(), QPointF(7, 8));
    manipulator->setGsObjectParamValue(object, kLengthParam, QVariant(12.5));
    // Three changes, by name or by id, make three commands.
    EXPECT_EQ(stack->count(), baseCount + 3);
    EXPECT_EQ(manipulator->getGsObjectParamValue(object, QStringLiteral("length")).toDouble(), 12.5);

    // Undo restores the kernel, and through the tool the scene object.
    stack->undo();
    // The first undo takes back the length and the second the position, so pos() is (50, 60)
    // again. The colour change stays in place.
    stack->undo();
    EXPECT_EQ(object->pos(), QPointF(50, 60));

    manipulator->setGsObjectParamValue(object, QStringLiteral("nosuchname"), QVariant(1));
    manipulator->setGsObjectParamValue(object, 17u, QVariant(1));
    // count() includes undone commands, so it still gives baseCount + 3 after two undos. An
    // unknown name or id pushes nothing.
    EXPECT_EQ(stack->count(), baseCount + 3);
}

TEST_F(ManipulatorTest, EqualValuePushesOnlyForAnimatedObjects)
{
    // 20.0 is the length the object already has, so for an object without animation there is
    // nothing to push.
    manipulator->setGsObjectParamValue(object, kLengthParam, QVariant(20.0));
    EXPECT_EQ(stack->count(), baseCount);

    manipulator->changeAnimationGsObject(object, true, false, true);
    ASSERT_TRUE(kernelObject()->isAnimated());
    // Switching animation on pushes commands of its own, so the count is taken afresh.
    const int animatedCount = stack->count();
    // For an animated object a value also belongs to a frame, so setting an equal one is still
    // pushed.
    manipulator->setGsObjectParamValue(object, kLengthParam, QVariant(20.0));
    EXPECT_EQ(stack->count(), animatedCount + 1);
}

TEST_F(ManipulatorTest, SwitchingAnimationOnGivesInitialKeyframes)
{
    setFrame(4);
    manipulator->changeAnimationGsObject(object, true, false, true);
    EXPECT_TRUE(kernelObject()->isAnimated());
    // "pos" and "length" animate; each got a keyframe at frame 4.
    const RkParamKeyframeList& pos = kernelObject()->getAnimationKeyframes(RkGsManipulator::ParamPos);
    // Size 2 stands for one animation keyframe: the list also holds an entry for the plain value,
    // ahead of the one at frame 4.
    ASSERT_EQ(pos.size(), 2u);
    EXPECT_EQ(pos.back().getFrame(), 4);
    EXPECT_EQ(kernelObject()->getAnimationKeyframes(kLengthParam).size(), 2u);
    EXPECT_EQ(stack->undoText(), QStringLiteral("Initialize animation"));

    // These arguments give a reset that also hides the animation. It starts over with a keyframe
    // at the current frame, so the list has two entries again and doesn't grow to three.
    manipulator->changeAnimationGsObject(object, true, true, false);
    EXPECT_FALSE(kernelObject()->isAnimationVisible());
    EXPECT_EQ(stack->undoText(), QStringLiteral("Reset animation"));
    EXPECT_EQ(kernelObject()->getAnimationKeyframes(RkGsManipulator::ParamPos).size(), 2u);
}

TEST_F(ManipulatorTest, KeyframeClipboardTakesOnlyAnimationKeyframes)
{
    // The object isn't animated yet, so it has no animation keyframes to offer. The clipboard
    // functions are static: what one manipulator copies isn't tied to it.
    manipulator->copyAnimKeyframes(object, QPoint());
    EXPECT_FALSE(RkGsManipulator::isClipboardKeyframes());

    manipulator->changeAnimationGsObject(object, true, false, true);
    setFrame(10);
    manipulator->setGsObjectParamValue(object, RkGsManipulator::ParamPos, QVariant(QPoint(90, 90)));
    manipulator->copyAnimKeyframes(object, QPoint());
    // The position now has three entries: the plain value, the keyframe from switching animation
    // on and the one at frame 10. Only the last two are copied.
    ASSERT_EQ(RkGsManipulator::getClipboardKeyframes().size(), 2u);
    EXPECT_EQ(RkGsManipulator::getClipboardKeyframes().back().getValue().toPoint(), QPoint(90, 90));

    TestGsObject* other = manipulator->createObject(QStringLiteral("other"), QPointF(0, 0), Qt::red);
    manipulator->pasteAnimKeyframes(other, QPoint());
    EXPECT_EQ(stack->undoText(), QStringLiteral("Setting animation"));
    const RkKernelObjectData* pasted =
        RkKernelData::getInstance()->getObject(kTestObjectType, manipulator->getObjectIdx(other));
    EXPECT_TRUE(pasted->isAnimated());
    // The target keeps its own plain value and gains the two copied keyframes, 1 + 2 = 3. Pasting
    // also switches its animation on, which nothing else here does.
    EXPECT_EQ(pasted->getAnimationKeyframes(RkGsManipulator::ParamPos).size(), 3u);
}

TEST_F(ManipulatorTest, ValueTextsGiveDecimalsBlankAndUnit)
{
    manipulator->calculatedUnit = QStringLiteral("µm");
    manipulator->calculated = QVariant(2.5);
    // A double gets three decimals, so 2.5 becomes "2.500", then a blank and the unit. The scene
    // object and the kernel object have separate overloads that must agree.
    EXPECT_EQ(manipulator->getCalculatedValueAsString(QStringLiteral("len"), object), QStringLiteral("2.500 µm"));
    EXPECT_EQ(manipulator->getCalculatedValueAsString(QStringLiteral("len"), kernelObject()),
              QStringLiteral("2.500 µm"));
    // Integers and texts are taken as they are, without decimals, but still get the unit.
    manipulator->calculated = QVariant(3);
    EXPECT_EQ(manipulator->getCalculatedValueAsString(QStringLiteral("n"), object), QStringLiteral("3 µm"));
    manipulator->calculated = QVariant(QStringLiteral("text"));
    EXPECT_EQ(manipulator->getCalculatedValueAsString(QStringLiteral("n"), object), QStringLiteral("text µm"));
    manipulator->calculated = QVariant();
    // An invalid value gives an empty text, not a lone unit.
    EXPECT_TRUE(manipulator->getCalculatedValueAsString(QStringLiteral("n"), object).isEmpty());
}

TEST_F(ManipulatorTest, ChosenDisplayValueIsShownAndRemembered)
{
    manipulator->calculated = QVariant(1.25);
    manipulator->calculatedUnit = QStringLiteral("mm");
    // One call has three effects: the object shows the formatted value, the name is stored by a
    // command, and the static last used name changes.
    manipulator->setValueNameToDisplay(object, QStringLiteral("length"));
    EXPECT_EQ(object->getDisplayValue(), QStringLiteral("1.250 mm"));
    EXPECT_EQ(manipulator->getValueNameToDisplay(object), QStringLiteral("length"));
    EXPECT_EQ(RkGsManipulator::getLastUsedValueName(), QStringLiteral("length"));
    EXPECT_EQ(stack->count(), baseCount + 1);

    // Choosing the name already stored pushes no second command.
    manipulator->setValueNameToDisplay(object, QStringLiteral("length"));
    EXPECT_EQ(stack->count(), baseCount + 1);
}

TEST_F(ManipulatorTest, CalibrationGivesEachObjectItsStep)
{
    manipulator->slotCalibrationChangedInKernel(QStringLiteral("10x"), RkCalibData(100.0, QStringLiteral("µm"), 0));
    // The step is the view width divided by the calibrated length, here kViewWidth / 100.
    EXPECT_DOUBLE_EQ(object->step(), kViewWidth / 100.0);
    EXPECT_EQ(object->stepUnit(), QStringLiteral("µm"));
    manipulator->slotCalibrationChangedInKernel(QStringLiteral("tiny"), RkCalibData(0.001, QStringLiteral("nm"), 0));
    // For a length as small as 0.001 the step is exactly 0, not the huge quotient kViewWidth /
    // 0.001.
    EXPECT_EQ(object->step(), 0.0);
}

TEST_F(ManipulatorTest, KernelRemovalDeletesTheSceneObjectAtOnce)
{
    editor->setCurrentObject(object, false);
    QPointer<TestGsObject> watched(object);
    // This goes past the manipulator straight to the kernel. The scene object is deleted within
    // push(), so watched is null before any event is delivered, and object must not be used
    // afterwards.
    stack->push(new CmdRemoveObject(kTestObjectType, index));
    EXPECT_TRUE(watched.isNull());
    EXPECT_EQ(editor->getCurrentObject(), nullptr);
    EXPECT_TRUE(editor->getSelectedObjects().isEmpty());
}

TEST_F(ManipulatorTest, CurrentViewOffsetUsesIntegerHalves)
{
    const RkKernelObjectDataDescr* descriptor = RkKernelData::getInstance()->getDataDescriptor(kViewObjectType);
    RkParamKeyframeVector values = descriptor->createKeyframeVector();
    descriptor->setValue(values, QStringLiteral("vis"), true);
    descriptor->setValue(values, QStringLiteral("col"), QColor(Qt::red));
    descriptor->setValue(values, QStringLiteral("dispv"), QString());
    descriptor->setValue(values, QStringLiteral("pos"), QPoint(10, 10));
    descriptor->setValue(values, QStringLiteral("hid"), false);
    // Odd sizes, one of them negative, show how the halves are rounded. Integer division cuts
    // toward zero: -5 / 2 is -2 and 7 / 2 is 3. The offset is thus (10 + 2, 10 - 3) = (12, 7).
    descriptor->setValue(values, QStringLiteral("width"), -5);
    descriptor->setValue(values, QStringLiteral("height"), 7);
    stack->push(new CmdCreateObject(kViewObjectType, 0,
                                    new RkKernelObjectData(values, descriptor->getKeyframeTypes(), 0)));

    manipulator->slotCurrentViewInKernel(kViewObjectType, 0);
    // Type and index -1 stand for no current view, which puts the offset back to (0, 0).
    manipulator->slotCurrentViewInKernel(-1, -1);
    EXPECT_EQ(manipulator->recreatedAt, (QList<QPoint>{QPoint(12, 7), QPoint(0, 0)}));
    EXPECT_FALSE(TestManipulator::currentViewAnimated());
}

TEST_F(ManipulatorTest, ObjectsOutsideTheMapAreIgnored)
{
    // The second manipulator never made this object, so its map doesn't hold it. Its calls must
    // neither change the object nor push a command.
    TestManipulator* other = makeManipulator();
    other->setGsObjectParamValue(object, RkGsManipulator::ParamPos, QVariant(QPoint(1, 1)));
    other->changeAnimationGsObject(object, true, true, false);
    EXPECT_EQ(other->getObjectIdx(object), -1);
    EXPECT_FALSE(other->getGsObjectParamValue(object, RkGsManipulator::ParamPos).isValid());
    EXPECT_EQ(stack->count(), baseCount);
    EXPECT_EQ(object->pos(), QPointF(50, 60));
}

} // namespace
} // namespace scenetest
