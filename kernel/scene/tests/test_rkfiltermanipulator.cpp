// The filter manipulator and its panels, through the test filter type.
#include "rkguiimagefilter.h"
#include "rkimagefilter.h"
#include "rkimagefilterpipe.h"
#include "rkkerneldata.h"
#include "rkkernelobjectdata.h"
#include "rkkernelobjectdatadescr.h"
#include "rksignalcenter.h"
#include "scenetestenv.h"

#include <QCheckBox>
#include <QDomDocument>
#include <QGroupBox>
#include <QPushButton>
#include <QToolBox>
#include <QUndoStack>

namespace scenetest {
namespace {

// Drives the filter manipulator through its calls and its panels' controls, and checks that the
// tool box, the filter pipe and the kernel's objects keep showing the same filters. The fixture
// reduces tool box and pipe to lists of filter indices, so that both can be held against one
// expected order. Changes go over the undo stack, so the tests also check its texts and counts and
// step back and forth through it. A filter is known by its index, which stays the same while its
// position changes.
class FilterManipulatorTest : public SceneTest
{
protected:
    void SetUp() override
    {
        SceneTest::SetUp();
        filters = registeredFilterManipulator();
        toolBox = &filterToolBox();
    }

    // Creates filters at the end; their indices.
    QList<int> createFilters(int count)
    {
        QList<int> indices;
        for (int i = 0; i < count; ++i) {
            // The current item count as position appends the filter. This is an EXPECT because the
            // ASSERT macros need a function that returns void.
            EXPECT_TRUE(filters->createFilter(toolBox->count()));
            // The panels are keyed by filter index, so the last key is the highest. It is the new
            // filter's index only while new indices exceed all present ones.
            indices << filters->panels().lastKey();
        }
        return indices;
    }

    // Reads the order from the pages themselves; the cast needs every page of the tool box to be a
    // filter panel.
    QList<int> toolBoxOrder() const
    {
        QList<int> order;
        for (int i = 0; i < toolBox->count(); ++i)
            order << static_cast<RkGuiImageFilter*>(toolBox->widget(i))->getFilterIndex();
        return order;
    }

    // Asks the pipe rather than the manipulator, so a pipe out of step with the tool box shows up
    // as a different list.
    static QList<int> pipeOrder()
    {
        QList<int> order;
        const RkImageFilterPipe* pipe = RkKernelData::getInstance()->getImageFilterPipe();
        for (int i = 0; i < pipe->getFilterCount(); ++i)
            order << pipe->getFilter(i)->getFilterIndex();
        return order;
    }

    // Searches the panel's children at any depth by object name and class; null when either does
    // not match.
    template <class Widget>
    static Widget* part(RkGuiImageFilter* panel, const char* name)
    {
        return panel->findChild<Widget*>(QLatin1String(name));
    }

    // Gives null when no filter has this index, which is how the tests see that a removal reached
    // the kernel.
    static const RkKernelObjectData* filterObject(int index)
    {
        return RkKernelData::getInstance()->getObject(kTestFilterType, index);
    }

    TestFilterManipulator* filters = nullptr;
    QToolBox* toolBox = nullptr;
};

// A freed index is not filled again: with 2 removed from 1, 2, 3 the next filter gets 4, one above
// the highest panel.
TEST_F(FilterManipulatorTest, IndicesFollowTheHighestPanel)
{
    // The parentheses around the list keep the preprocessor from splitting the macro's arguments
    // at the commas inside the braces.
    EXPECT_EQ(createFilters(3), (QList<int>{1, 2, 3}));
    filters->removeFilter(filters->getFilterGui(2));
    EXPECT_EQ(filters->getFilterGui(2), nullptr);
    EXPECT_EQ(toolBoxOrder(), (QList<int>{1, 3}));
    EXPECT_EQ(pipeOrder(), (QList<int>{1, 3}));
    EXPECT_EQ(filterObject(2), nullptr);
    EXPECT_EQ(stack->undoText(), QStringLiteral("Remove filter"));
    EXPECT_EQ(createFilters(1), QList<int>{4});
}

TEST_F(FilterManipulatorTest, ToolBoxItemAndPanelLayout)
{
    createFilters(1);
    RkGuiImageFilter* panel = filters->getFilterGui(1);
    EXPECT_EQ(toolBox->itemText(0), QStringLiteral("Test filter (1)"));
    EXPECT_EQ(toolBox->currentWidget(), panel);
    EXPECT_EQ(panel->objectName(), QStringLiteral("RkGuiImageFilterUI"));
    EXPECT_EQ(panel->windowTitle(), QStringLiteral("Form"));
    // The other tests find the controls by these names, so renaming one in the panel breaks them
    // too.
    for (const char* name : {"theGrBoxAnimation", "theChBAnimOn", "thePbAnimReset", "theChBFilterOn"})
        EXPECT_NE(panel->findChild<QWidget*>(QLatin1String(name)), nullptr) << name;
    EXPECT_EQ(part<QCheckBox>(panel, "theChBFilterOn")->text(), QStringLiteral("Filter On"));
    EXPECT_TRUE(part<QCheckBox>(panel, "theChBFilterOn")->isChecked());
    EXPECT_EQ(part<QGroupBox>(panel, "theGrBoxAnimation")->title(), QStringLiteral("Animation"));
    EXPECT_EQ(panel->getFilterWidget()->objectName(), QStringLiteral("testControls"));
    EXPECT_EQ(filters->getFilterIdx(panel), 1);

    // Outside a tool box's layout the panel keeps its own size.
    RkGuiImageFilter named(nullptr, "myPanel");
    // A name given to the constructor replaces the default object name checked above.
    EXPECT_EQ(named.objectName(), QStringLiteral("myPanel"));
    EXPECT_GE(named.width(), 230);
    EXPECT_GE(named.height(), 188);
    // Putting in an empty widget must not shrink the panel below its minimum of 230 by 188.
    named.setFilterWidget(new QWidget(&named));
    EXPECT_GE(named.width(), 230);
    EXPECT_GE(named.height(), 188);
}

TEST_F(FilterManipulatorTest, AnimationGroupOnlyForVideoFiles)
{
    createFilters(1);
    auto* group = part<QGroupBox>(filters->getFilterGui(1), "theGrBoxAnimation");
    EXPECT_FALSE(group->isEnabled());
    RkKernelData::getInstance()->setMediaInfo(RkMediaInfo::createVideoInfo(
        QSize(64, 48), 10, 25.0, 2.2, tempPath() + QStringLiteral("/clip.avi"), RkMediaInfo::PixelFormatNone,
        RkMediaInfo::TimeFrames));
    // The media info is stored before the signal goes out, so that whoever reacts to it already
    // reads the video's data.
    RkSignalCenter::getInstance()->emitSignalMediaLoaded();
    EXPECT_EQ(group->isEnabled(), RkKernelData::getInstance()->getMediaInfo().isVideoFile());
    // The comparison above would also hold if both sides were false; this pins the value.
    EXPECT_TRUE(group->isEnabled());
}

TEST_F(FilterManipulatorTest, FilterOnTogglesPushCommandsOnlyForChanges)
{
    createFilters(1);
    auto* filterOn = part<QCheckBox>(filters->getFilterGui(1), "theChBFilterOn");
    // Counted after the creation, which puts its own command on the stack.
    const int before = stack->count();
    // A new filter starts switched on, so off and on again are two real changes, and they stay two
    // separate commands.
    filterOn->setChecked(false);
    filterOn->setChecked(true);
    EXPECT_EQ(stack->count(), before + 2);
    // None of these three changes anything: filter 1 is already on, and -1 and 9 name no filter.
    filters->enableFilter(1, true);
    filters->enableFilter(-1, false);
    filters->enableFilter(9, false);
    EXPECT_EQ(stack->count(), before + 2);

    // Undo brings the box back in line.
    stack->undo();
    EXPECT_FALSE(filterOn->isChecked());
    // Parameter 0 is "on". Undo took back the second toggle, so the stored value is off again
    // along with the box.
    EXPECT_FALSE(filterObject(1)->getKeyframe(0, 0).getValue().toBool());
}

TEST_F(FilterManipulatorTest, UndoingAnInsertRemovesItemAndPanelRedoPutsThemBack)
{
    createFilters(2);
    // Position 1 lies between the two filters, and the new one gets index 3, hence the order 1, 3,
    // 2.
    ASSERT_TRUE(filters->createFilter(1));
    EXPECT_EQ(toolBoxOrder(), (QList<int>{1, 3, 2}));
    EXPECT_EQ(pipeOrder(), (QList<int>{1, 3, 2}));
    EXPECT_EQ(stack->undoText(), QStringLiteral("Insert filter"));

    stack->undo();
    EXPECT_EQ(filters->getFilterGui(3), nullptr);
    EXPECT_EQ(toolBoxOrder(), (QList<int>{1, 2}));
    EXPECT_EQ(pipeOrder(), (QList<int>{1, 2}));
    EXPECT_EQ(filterObject(3), nullptr);

    stack->redo();
    // Has to stop the test on failure, because the last check looks inside this panel.
    ASSERT_NE(filters->getFilterGui(3), nullptr);
    EXPECT_EQ(toolBoxOrder(), (QList<int>{1, 3, 2}));
    EXPECT_EQ(pipeOrder(), (QList<int>{1, 3, 2}));
    EXPECT_EQ(toolBox->itemText(1), QStringLiteral("Test filter (3)"));
    EXPECT_TRUE(part<QCheckBox>(filters->getFilterGui(3), "theChBFilterOn")->isChecked());
}

TEST_F(FilterManipulatorTest, MovingGivesTheSameOrderInToolBoxAndPipe)
{
    createFilters(4);
    // The first filter goes directly behind the second: 2 behind 3 turns 1, 2, 3, 4 into 1, 3, 2,
    // 4.
    filters->moveFilter(filters->getFilterGui(2), filters->getFilterGui(3));
    EXPECT_EQ(toolBoxOrder(), (QList<int>{1, 3, 2, 4}));
    EXPECT_EQ(pipeOrder(), (QList<int>{1, 3, 2, 4}));
    EXPECT_EQ(toolBox->currentWidget(), filters->getFilterGui(2));

    // With null as the predecessor the filter goes to the front.
    filters->moveFilter(filters->getFilterGui(4), nullptr);
    EXPECT_EQ(toolBoxOrder(), (QList<int>{4, 1, 3, 2}));
    EXPECT_EQ(pipeOrder(), (QList<int>{4, 1, 3, 2}));

    // Each move is one undo step, so two steps restore the order of creation.
    stack->undo();
    stack->undo();
    EXPECT_EQ(toolBoxOrder(), (QList<int>{1, 2, 3, 4}));
    EXPECT_EQ(pipeOrder(), (QList<int>{1, 2, 3, 4}));
}

TEST_F(FilterManipulatorTest, RemovingAndUndoingKeepsPanelsAndPipeTogether)
{
    createFilters(3);
    filters->removeFilter(filters->getFilterGui(2));
    stack->undo();
    // The panel comes back under its old index, not under a new one.
    ASSERT_NE(filters->getFilterGui(2), nullptr);
    EXPECT_EQ(toolBoxOrder(), (QList<int>{1, 2, 3}));
    EXPECT_EQ(pipeOrder(), (QList<int>{1, 2, 3}));
    EXPECT_NE(filterObject(2), nullptr);
}

TEST_F(FilterManipulatorTest, AnimatedPanelsAreDisabledDuringPlayout)
{
    createFilters(2);
    RkGuiImageFilter* animated = filters->getFilterGui(1);
    RkGuiImageFilter* still = filters->getFilterGui(2);
    // setChecked() also works on a disabled box, so this test gets by without a video file.
    part<QCheckBox>(animated, "theChBAnimOn")->setChecked(true);
    ASSERT_TRUE(filterObject(1)->isAnimated());
    EXPECT_EQ(stack->undoText(), QStringLiteral("Initialize animation"));

    RkSignalCenter::getInstance()->emitSignalPlayoutStarted(0);
    EXPECT_FALSE(animated->isEnabled());
    EXPECT_FALSE(animated->getFilterWidget()->isEnabled());
    // Only the animated filter's panel is locked while frames play; one with fixed values stays
    // usable.
    EXPECT_TRUE(still->isEnabled());

    RkSignalCenter::getInstance()->emitSignalFrameReadyStop(3);
    EXPECT_TRUE(animated->isEnabled());
    EXPECT_TRUE(animated->getFilterWidget()->isEnabled());
}

TEST_F(FilterManipulatorTest, AnimationResetAndInitialKeyframes)
{
    // The animation controls work for video files.
    RkKernelData::getInstance()->setMediaInfo(RkMediaInfo::createVideoInfo(
        QSize(64, 48), 10, 25.0, 2.2, tempPath() + QStringLiteral("/clip.avi"), RkMediaInfo::PixelFormatNone,
        RkMediaInfo::TimeFrames));
    // The video's data is in place before the panel is built, so no media signal is sent here.
    createFilters(1);
    part<QCheckBox>(filters->getFilterGui(1), "theChBAnimOn")->setChecked(true);
    // "on" holds and "level" interpolates: both got a keyframe at the current frame.
    EXPECT_EQ(filterObject(1)->getAnimationKeyframes(0).size(), 2u);
    EXPECT_EQ(filterObject(1)->getAnimationKeyframes(1).size(), 2u);

    // click() does nothing on a disabled button, so this step depends on the video file set above.
    part<QPushButton>(filters->getFilterGui(1), "thePbAnimReset")->click();
    EXPECT_EQ(stack->undoText(), QStringLiteral("Reset animation"));
    // A reset does not switch the animation off; the parameter has two keyframes afterwards, as it
    // had after the start.
    EXPECT_TRUE(filterObject(1)->isAnimated());
    EXPECT_EQ(filterObject(1)->getAnimationKeyframes(1).size(), 2u);

    part<QCheckBox>(filters->getFilterGui(1), "theChBAnimOn")->setChecked(false);
    EXPECT_FALSE(filterObject(1)->isAnimated());
}

TEST_F(FilterManipulatorTest, PanelControlsReportToTheManipulator)
{
    createFilters(2);
    // Calls the slot directly in place of a user's change. Exactly one report with index 2 must
    // arrive, so the panel passes its own index.
    filters->getFilterGui(2)->slotGuiControlsChanged();
    EXPECT_EQ(filters->guiChanges, QList<int>{2});
    EXPECT_TRUE(filters->guiUpdates.contains(2));
}

TEST_F(FilterManipulatorTest, StoredFilterIsRebuiltAtTheEnd)
{
    createFilters(1);
    const RkKernelObjectDataDescr* descriptor = RkKernelData::getInstance()->getDataDescriptor(kTestFilterType);
    RkParamKeyframeVector values = descriptor->createKeyframeVector();
    descriptor->setValue(values, QStringLiteral("on"), false);
    descriptor->setValue(values, QStringLiteral("level"), 0.25);
    // Serves only as the source for the XML element; it is not added to the kernel here.
    RkKernelObjectData stored(values, descriptor->getKeyframeTypes(), 0);
    QDomDocument document;
    QDomElement element = document.createElement(QStringLiteral("Object"));
    // The stored index 7 must survive the rebuild, although the next free one after filter 1 would
    // be 2.
    descriptor->createXMLFromObjectData(7, &stored, document, element, nullptr);

    const int before = stack->count();
    filters->constructDataObject(element);
    // Rebuilding one filter puts two commands on the stack.
    EXPECT_EQ(stack->count(), before + 2);
    EXPECT_EQ(toolBoxOrder(), (QList<int>{1, 7}));
    EXPECT_EQ(pipeOrder(), (QList<int>{1, 7}));
    // New filters start switched on, so an unchecked box shows that the stored values reached the
    // panel.
    EXPECT_FALSE(part<QCheckBox>(filters->getFilterGui(7), "theChBFilterOn")->isChecked());
    EXPECT_DOUBLE_EQ(filterObject(7)->getKeyframe(1, 0).getValue().toDouble(), 0.25);

    // The same index again cannot be rebuilt.
    filters->constructDataObject(element);
    EXPECT_EQ(pipeOrder(), (QList<int>{1, 7}));
}

} // namespace
} // namespace scenetest
