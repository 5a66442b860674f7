/*
 * Checks how arrows are drawn, stored, edited and shown. Most tests send scene mouse events to the
 * arrow manipulator through the fixture and then compare three places: the kernel's parameters,
 * the scene object and the undo stack. Others skip the mouse and push a creation command through
 * storeArrow(), which also allows values the drawing code would not produce. An arrow's "pos" is
 * its tip, where the drag began, and "len" is the vector from the tip to the tail.
 */
#include "markupkittestenv.h"
#include "mvgsarrow.h"
#include "mvgsmaniparrow.h"
#include "mvguiannotationtool.h"

#include "mvcustomspinbox.h"
#include "mvjumpslider.h"
#include "rkgseditor.h"
#include "rkkernelimage.h"
#include "rkkerneldata.h"
#include "rkkernelobjectdata.h"
#include "rkkernelobjectdatadescr.h"
#include "rkobjectcommands.h"
#include "rksignalcenter.h"

#include <QColorDialog>
#include <QCoreApplication>
#include <QPointer>
#include <QGraphicsPixmapItem>
#include <QMouseEvent>
#include <QToolButton>
#include <QUndoStack>

namespace {

constexpr int kArrow = MvGsManipArrow::kObjectType;

// Starts each test in arrow drawing mode with a known colour, width 5 and an empty undo stack, so
// that expected values and step counts can be written as plain numbers.
class Arrows : public markupkittest::AnnotationTest
{
protected:
    void SetUp() override
    {
        // The base SetUp() must run first: it assigns the arrows, panel, editor and stack pointers
        // used below.
        AnnotationTest::SetUp();
        ASSERT_TRUE(arrows->isRegistered());
        panel->colorDialog()->setCurrentColor(QColor(10, 200, 30));
        // Nothing is selected yet, so colour and width become the defaults for the next arrow
        // instead of changing an existing one.
        panel->theSBWidth->setValue(5);
        panel->theArrowButton->setChecked(true);
        ASSERT_EQ(editor->getOverrideManipulator(), arrows);
        stack->clear();
    }

    bool press(const QPointF& at, Qt::MouseButton button = Qt::LeftButton)
    {
        return mouse(arrows, QEvent::GraphicsSceneMousePress, at, button);
    }
    bool move(const QPointF& at) { return mouse(arrows, QEvent::GraphicsSceneMouseMove, at); }
    bool release(const QPointF& at) { return mouse(arrows, QEvent::GraphicsSceneMouseRelease, at); }

    void drag(const QPointF& from, const QPointF& to)
    {
        press(from);
        move(to);
        release(to);
    }

    MvGsArrow* arrowAt(int index) const { return static_cast<MvGsArrow*>(arrows->getGsObject(index)); }

    // A stored arrow as a loaded packet brings it: through the kernel's creation signal.
    void storeArrow(int index, const QVariant& pos, const QVariant& len, const QVariant& width, const QVariant& colour)
    {
        const RkKernelObjectDataDescr* descriptor = RkKernelData::getInstance()->getDataDescriptor(kArrow);
        RkParamKeyframeVector values = descriptor->createKeyframeVector();
        // The indexes are the parameters' places in the descriptor: 1 colour, 3 "pos", 5 "len", 6
        // width. Slot 2 keeps what createKeyframeVector() put there. The QVariants are passed on
        // unchecked, so a test can store values of the wrong type.
        values[0] = RkParamKeyframe(-1, true);
        values[1] = RkParamKeyframe(-1, colour);
        values[3] = RkParamKeyframe(-1, pos);
        values[4] = RkParamKeyframe(-1, false);
        values[5] = RkParamKeyframe(-1, len);
        values[6] = RkParamKeyframe(-1, width);
        stack->push(new CmdCreateObject(kArrow, index, new RkKernelObjectData(values, descriptor->getKeyframeTypes(), 0)));
    }
};

TEST_F(Arrows, DragDrawsOneStoredArrow)
{
    // The limit's top left corner is added to the stored position: (100, 100) + (30, 20) = (130,
    // 120). The length is a difference of two points, (160, 40) - (100, 100) = (60, -60), so the
    // offset cancels out.
    RkKernelData::getInstance()->getImage()->setLimit(QRect(30, 20, 500, 400));
    drag(QPointF(100, 100), QPointF(160, 40));
    ASSERT_EQ(objectCount(kArrow), 1);
    EXPECT_EQ(param(kArrow, 1, "pos").toPoint(), QPoint(130, 120));
    EXPECT_EQ(param(kArrow, 1, "len").toPoint(), QPoint(60, -60));
    EXPECT_EQ(param(kArrow, 1, "w").toInt(), 5);
    EXPECT_EQ(param(kArrow, 1, "col").value<QColor>(), QColor(10, 200, 30));
    // The creation and the kernel's animation step that follows every new object.
    ASSERT_EQ(stack->count(), 2);
    EXPECT_EQ(stack->text(0), QStringLiteral("Create object"));
    EXPECT_EQ(stack->text(1), QStringLiteral("Animation Show/Hide"));
    EXPECT_EQ(arrows->drawnArrow(), nullptr);
    EXPECT_EQ(editor->getCurrentObject(), arrowAt(1));
}

TEST_F(Arrows, ClickMoveClickDrawsOnTheSecondPress)
{
    // The first press already creates an arrow with a provisional tail at (15, -15). Releasing on
    // the same spot leaves the drawing open, the hover moves the tail without a button, and the
    // second press stores it: (40, 100) - (100, 100) = (-60, 0).
    press(QPointF(100, 100));
    EXPECT_FALSE(release(QPointF(100, 100)));
    ASSERT_NE(arrows->drawnArrow(), nullptr);
    EXPECT_EQ(arrows->drawnArrow()->arrowEnd(), QPointF(15, -15));
    hoverMove(arrows, QPointF(40, 100));
    EXPECT_EQ(objectCount(kArrow), 0);
    press(QPointF(40, 100));
    ASSERT_EQ(objectCount(kArrow), 1);
    EXPECT_EQ(param(kArrow, 1, "pos").toPoint(), QPoint(100, 100));
    EXPECT_EQ(param(kArrow, 1, "len").toPoint(), QPoint(-60, 0));
}

// The offset is the distance from the press to the release; "ends" tells whether that release
// finishes the arrow or leaves it in drawing.
struct ReleaseCase {
    const char* name;
    QPointF offset;
    bool ends;
};
std::ostream& operator<<(std::ostream& os, const ReleaseCase& c) { return os << c.name; }

class ArrowRelease : public Arrows, public ::testing::WithParamInterface<ReleaseCase> {};

// The limit of ten applies to each axis, not to the straight distance: (9, -9) is about 12.7 long
// and still leaves the arrow open, while (10, 0) ends it.
TEST_P(ArrowRelease, OnlyAReleaseTenAwayEndsDrawing)
{
    press(QPointF(100, 100));
    move(QPointF(100, 100) + GetParam().offset);
    release(QPointF(100, 100) + GetParam().offset);
    EXPECT_EQ(objectCount(kArrow), GetParam().ends ? 1 : 0);
    EXPECT_EQ(arrows->drawnArrow() == nullptr, GetParam().ends);
}

INSTANTIATE_TEST_SUITE_P(Markup, ArrowRelease,
                         ::testing::Values(ReleaseCase{"NineBothWays", QPointF(9, -9), false},
                                           ReleaseCase{"TenAcross", QPointF(10, 0), true},
                                           ReleaseCase{"TenDown", QPointF(0, -10), true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Arrows, RightPressStartsNothing)
{
    EXPECT_FALSE(press(QPointF(100, 100), Qt::RightButton));
    EXPECT_EQ(arrows->drawnArrow(), nullptr);
}

TEST_F(Arrows, TextButtonDiscardsArrowInDrawing)
{
    press(QPointF(100, 100));
    ASSERT_NE(arrows->drawnArrow(), nullptr);
    // Switching to the other draw button drops the unfinished arrow. It never reached the kernel,
    // so there is neither a stored object nor an undo step.
    panel->theTextButton->setChecked(true);
    EXPECT_EQ(arrows->drawnArrow(), nullptr);
    EXPECT_EQ(objectCount(kArrow), 0);
    EXPECT_EQ(stack->count(), 0);
    // Deferred deletions wait for an event loop, which the test body does not enter. Sending them
    // by hand lets the scene object go before the children are counted.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(editor->getAllChildGsObjects().isEmpty());
}

TEST_F(Arrows, ClearedCurrentObjectLeavesNoSceneObject)
{
    press(QPointF(100, 100));
    // A QPointer becomes null when its object is deleted, so the test can prove the deletion
    // without touching freed memory.
    QPointer<MvGsArrow> drawn = arrows->drawnArrow();
    ASSERT_FALSE(drawn.isNull());
    editor->setCurrentObject(nullptr, true);
    EXPECT_EQ(arrows->drawnArrow(), nullptr);
    EXPECT_FALSE(editor->getSelectedObjects().contains(drawn.data()));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(drawn.isNull());
    EXPECT_EQ(objectCount(kArrow), 0);
}

TEST_F(Arrows, TipDragKeepsTailAndStoresOneChange)
{
    drag(QPointF(100, 100), QPointF(160, 40));
    // Drawing mode ends here, so what follows edits the stored arrow.
    panel->theArrowButton->setChecked(false);
    MvGsArrow* arrow = arrowAt(1);
    stack->clear();
    const auto send = [&](QEvent::Type type, const QPointF& at) {
        QMouseEvent event(type, at, at, at, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        if (type == QEvent::MouseButtonPress)
            arrow->manipMousePressEvent(&event);
        else if (type == QEvent::MouseMove)
            arrow->manipMouseMoveEvent(&event);
        else
            arrow->manipMouseReleaseEvent(&event);
        return event.isAccepted();
    };
    // The press is one pixel off the tip at (100, 100) and still takes hold of it. The tip then
    // goes to the cursor itself, without keeping that pixel: it ends at (121, 81), not (120, 80).
    // With the tail fixed at (160, 40) the new length is (39, -41).
    EXPECT_TRUE(send(QEvent::MouseButtonPress, QPointF(101, 101)));
    EXPECT_TRUE(arrow->isNodeMoving());
    send(QEvent::MouseMove, QPointF(121, 81));
    // The dashed tip drag is what paint shows; the tail stays.
    EXPECT_EQ(arrow->pos() + arrow->arrowEnd(), QPointF(160, 40));
    send(QEvent::MouseButtonRelease, QPointF(121, 81));
    // However many moves a drag has, it must leave a single undo step.
    EXPECT_EQ(stack->count(), 1);
    EXPECT_EQ(stack->text(0), QStringLiteral("Change object"));
    EXPECT_EQ(param(kArrow, 1, "pos").toPoint(), QPoint(121, 81));
    EXPECT_EQ(param(kArrow, 1, "len").toPoint(), QPoint(39, -41));
}

TEST_F(Arrows, ShortArrowPaintsOnlyTheHead)
{
    storeArrow(1, QPoint(200, 200), QPoint(5, 5), 2, QColor(Qt::red));
    MvGsArrow* arrow = arrowAt(1);
    ASSERT_NE(arrow, nullptr);
    // A tail at (5, 5) is only about 7 away from the tip, less than the head's 25, so no room is
    // left for a shaft. The second arrow, 60 long, has one.
    EXPECT_DOUBLE_EQ(arrow->headLength(), 25);
    EXPECT_FALSE(arrow->hasShaft());
    storeArrow(2, QPoint(100, 100), QPoint(60, 0), 2, QColor(Qt::red));
    EXPECT_TRUE(arrowAt(2)->hasShaft());
    EXPECT_NEAR(arrowAt(2)->headBase().x(), 25 + arrowAt(2)->getActivePen().widthF(), 1e-9);
}

TEST_F(Arrows, TrashButtonLeavesTheShaft)
{
    // A tail up-left of the tip: the shaft runs through the button's place beside the tail.
    storeArrow(1, QPoint(300, 300), QPoint(-100, -100), 2, QColor(Qt::red));
    MvGsArrow* arrow = arrowAt(1);
    const QPointF trash = arrow->getTrashPos();
    // Positions are relative to the tip. The usual place is the tail plus (10, 10), as the second
    // arrow shows: (100, -100) becomes (110, -90). Here the shaft runs from (-100, -100) through
    // (-90, -90), exactly that place, so the button keeps its x and moves up.
    EXPECT_EQ(trash.x(), -100 + 10);
    EXPECT_LT(trash.y(), -100 + 10);
    storeArrow(2, QPoint(300, 300), QPoint(100, -100), 2, QColor(Qt::red));
    EXPECT_EQ(arrowAt(2)->getTrashPos(), QPointF(110, -90));
}

TEST_F(Arrows, ResolutionChangeScalesWithoutUndo)
{
    storeArrow(1, QPoint(100, 50), QPoint(10, -5), 2, QColor(Qt::red));
    stack->clear();
    // The factor is 3000 / 2000 = 1.5: (100, 50) becomes (150, 75) and (10, -5) becomes (15,
    // -7.5), stored as -7. The empty undo stack shows that the scaling cannot be undone by the
    // user.
    emit RkSignalCenter::getInstance()->signalCurrentResChangedByCamera(QSize(2000, 1500), QSize(3000, 2250));
    EXPECT_EQ(param(kArrow, 1, "pos").toPoint(), QPoint(150, 75));
    EXPECT_EQ(param(kArrow, 1, "len").toPoint(), QPoint(15, -7));
    EXPECT_EQ(arrowAt(1)->pos(), QPointF(150, 75));
    EXPECT_EQ(stack->count(), 0);
    // Equal sizes mean a factor of 1; a repeated signal must not scale the arrow again.
    emit RkSignalCenter::getInstance()->signalCurrentResChangedByCamera(QSize(3000, 2250), QSize(3000, 2250));
    EXPECT_EQ(param(kArrow, 1, "pos").toPoint(), QPoint(150, 75));
}

TEST_F(Arrows, MalformedStoredArrowsStayHarmless)
{
    // Length, width and colour are strings that convert to no point, number or colour. The valid
    // arrow after it shows that one bad entry does not stop the next from appearing.
    storeArrow(1, QPoint(10, 10), QStringLiteral("no point"), QStringLiteral("wide"), QStringLiteral("zz"));
    storeArrow(2, QPoint(50, 50), QPoint(20, 20), 3, QColor(Qt::blue));
    ASSERT_NE(arrowAt(2), nullptr);
    EXPECT_EQ(arrowAt(2)->getColor(), QColor(Qt::blue));
    if (MvGsArrow* bad = arrowAt(1)) {
        EXPECT_FALSE(bad->getColor().isValid());
    }
    RkKernelObjectData* present = RkKernelData::getInstance()->getObject(kArrow, 2);
    // Index 77 has no scene object and index 2 already has one, so neither signal may change the
    // number of two.
    emit RkSignalCenter::getInstance()->signalObjectChanged(kArrow, 77, present);
    emit RkSignalCenter::getInstance()->signalObjectCreated(kArrow, 2, present);
    EXPECT_EQ(arrows->getGsObjects().size(), 2);
}

TEST_F(Arrows, WidthChangeWithSelectionLeavesDefaultAlone)
{
    drag(QPointF(100, 100), QPointF(160, 40));
    const QVariant stored = markupkittest::groupValue(QStringLiteral("LineWidth"));
    stack->clear();
    // The arrow just drawn is still the current object, so the slider changes that arrow, as one
    // undo step, and the stored default keeps its value.
    panel->theSLWidth->setValue(9);
    EXPECT_EQ(param(kArrow, 1, "w").toInt(), 9);
    EXPECT_EQ(markupkittest::groupValue(QStringLiteral("LineWidth")), stored);
    EXPECT_EQ(stack->count(), 1);
    // Selecting the arrow disabled the size and style controls.
    EXPECT_FALSE(panel->theSLSize->isEnabled());
    EXPECT_FALSE(panel->theSLStyle->isEnabled());
    editor->setCurrentObject(nullptr, false);
    EXPECT_TRUE(panel->theSLSize->isEnabled());
}

TEST_F(Arrows, VideoArrowsFollowFrameSignals)
{
    // The medium has to change before the drag, because the arrow drawn under it is the one that
    // must be animated below.
    loadMedium(50, 50);
    drag(QPointF(100, 100), QPointF(160, 40));
    RkKernelObjectData* data = RkKernelData::getInstance()->getObject(kArrow, 1);
    ASSERT_NE(data, nullptr);
    ASSERT_TRUE(data->isAnimated());
    const RkKernelObjectDataDescr* descriptor = RkKernelData::getInstance()->getDataDescriptor(kArrow);
    // Only slot 3, the position, is filled, here for frame 7. The kernel data is updated directly,
    // and the frame signal sent afterwards must bring the scene object to the new place. The stop
    // and playout signals are tried in turn.
    RkParamKeyframeVector values(kArrow, descriptor->getParamCount());
    values[3] = RkParamKeyframe(7, QPoint(300, 200));
    data->update(values);
    emit RkSignalCenter::getInstance()->signalFrameReadyStop(7);
    EXPECT_EQ(arrowAt(1)->pos(), QPointF(300, 200));
    values[3] = RkParamKeyframe(9, QPoint(50, 60));
    data->update(values);
    emit RkSignalCenter::getInstance()->signalFrameReadyPlayout(9);
    EXPECT_EQ(arrowAt(1)->pos(), QPointF(50, 60));
    loadMedium(0);
}

TEST_F(Arrows, NewIndexIsOneAboveTheLargest)
{
    drag(QPointF(100, 100), QPointF(160, 40));
    drag(QPointF(200, 100), QPointF(260, 40));
    drag(QPointF(300, 100), QPointF(360, 40));
    // Indexes 1 and 3 remain. The next arrow gets 3 + 1 = 4; the free index 2 is not used again.
    arrows->removeGsObject(arrowAt(2));
    drag(QPointF(100, 200), QPointF(160, 240));
    EXPECT_NE(object(kArrow, 4), nullptr);
    EXPECT_EQ(objectCount(kArrow), 3);
}

} // namespace
