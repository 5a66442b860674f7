/*
 * Exercises the pipette that picks a balance area in the image, first by itself and then as the
 * camera panel starts and ends it. Activation builds a hidden loupe, hovering shows and places it,
 * and a release reports a square around the picked point and removes the loupe. Hover and release
 * events are made by hand and passed straight to the picker's handlers, so no real mouse is
 * involved. The panel tests click the tool buttons instead and check that the buttons, the pipette
 * mode and the picker stay in step.
 */
#include "channelblendresources.h"
#include "mvctrlgui.h"
#include "mvgsmanipwbalance.h"
#include "mvmfkernel.h"
#include "rkgseditor.h"
#include "rksignalcenter.h"
#include "scenetestenv.h"

#include <QCursor>
#include <QFontMetrics>
#include <QGraphicsRectItem>
#include <QGraphicsSceneHoverEvent>
#include <QGraphicsSceneMouseEvent>
#include <QSignalSpy>
#include <QToolButton>

#include <memory>

namespace {

class PickerTest : public scenetest::SceneTest
{
protected:
    void SetUp() override
    {
        SceneTest::SetUp();
        // The three channels differ, so a mix-up between the rows of the loupe would show in the
        // value texts.
        installImage(QSize(400, 300), QColor(51, 102, 204));
        editor->setManipulator(makeManipulator());
    }

    void TearDown() override
    {
        // The panels are local to the tests and already destroyed at this point, so the kernel
        // must not carry the pointer into the next test.
        MvMFKernel::getInstance()->cameraPanel = nullptr;
        SceneTest::TearDown();
    }

    // Hover enter has its own handler; any other type passed in is treated as a move.
    static void hover(MvGsManipWBalance& picker, QEvent::Type type, const QPointF& pos)
    {
        QGraphicsSceneHoverEvent event(type);
        event.setPos(pos);
        if (type == QEvent::GraphicsSceneHoverEnter)
            picker.hoverEnterEvent(&event);
        else
            picker.hoverMoveEvent(&event);
    }

    static void release(MvGsManipWBalance& picker, const QPointF& pos)
    {
        QGraphicsSceneMouseEvent event(QEvent::GraphicsSceneMouseRelease);
        event.setPos(pos);
        picker.mouseReleaseEvent(&event);
    }
};

// Works out the loupe's side independently of the picker: three text rows, each as high as the
// taller of a letter and a number, plus 16 px. With a row height of 8 that gives 40. The font and
// its pixel size must match the picker's, or the sizes drift apart.
int expectedLoupeSize()
{
    QFont font("Segoe UI");
    font.setPixelSize(11);
    const QFontMetrics metrics(font);
    const int row = std::max(metrics.tightBoundingRect("R").height(), metrics.tightBoundingRect("000").height());
    return 16 + 3 * row;
}

} // namespace

// The loupe exists right after activation but stays hidden until the pointer enters the image. It
// is already in the editor's scene with its z value set, and the value box beside it has the same
// height.
TEST_F(PickerTest, ActivationBuildsHiddenLoupeFromFontMetrics)
{
    initChannelBlendResources();
    MvGsManipWBalance picker(nullptr, nullptr, nullptr);
    picker.activate();
    EXPECT_EQ(QPoint(0, 19), editor->cursor().hotSpot());
    ASSERT_NE(nullptr, picker.loupe());
    EXPECT_FALSE(picker.loupe()->isVisible());
    EXPECT_EQ(expectedLoupeSize(), picker.loupeSize());
    EXPECT_EQ(101, picker.loupe()->zValue());
    EXPECT_EQ(picker.loupe()->scene(), editor->scene());
    EXPECT_EQ(picker.loupeSize(), int(picker.valueBox()->rect().height()));
}

TEST_F(PickerTest, ReleaseReportsSquareAroundPickAndRemovesLoupe)
{
    MvGsManipWBalance picker(nullptr, nullptr, nullptr);
    picker.activate();
    hover(picker, QEvent::GraphicsSceneHoverEnter, QPointF(200, 150));
    EXPECT_TRUE(picker.loupe()->isVisible());
    EXPECT_FALSE(picker.loupe()->pixmap().isNull());
    QSignalSpy finished(&picker, &MvGsManipWBalance::signalWBFinished);
    // The position is cut to whole pixels, (200, 150), where rounding would give 201. The side is
    // always odd, so the square has a true centre pixel; a loupe of 40, for example, gives 2 * 10
    // + 1 = 21.
    release(picker, QPointF(200.7, 150.2));
    ASSERT_EQ(1, finished.count());
    const QRect square = finished.at(0).at(0).toRect();
    const int side = 2 * (picker.loupeSize() / 4) + 1;
    EXPECT_EQ(QSize(side, side), square.size());
    EXPECT_EQ(QPoint(200, 150), square.center());
    EXPECT_EQ(nullptr, picker.loupe());
    // The pick is over once the loupe is gone, so another release must not report a second square.
    release(picker, QPointF(10, 10));
    EXPECT_EQ(1, finished.count());
}

// The box starts on the left and above, and flips to the right and below near the top left corner.
// Back in the middle it stays where it is, which keeps it from jumping about; only the opposite
// edges flip it back. On the right it starts at the loupe's width, on the left at a negative x.
TEST_F(PickerTest, LoupeFlipsNearEdgesAndStaysFlippedInside)
{
    MvGsManipWBalance picker(nullptr, nullptr, nullptr);
    picker.activate();
    hover(picker, QEvent::GraphicsSceneHoverEnter, QPointF(200, 150));
    EXPECT_FALSE(picker.boxRight());
    EXPECT_FALSE(picker.below());
    hover(picker, QEvent::GraphicsSceneHoverMove, QPointF(5, 5));
    EXPECT_TRUE(picker.boxRight());
    EXPECT_TRUE(picker.below());
    EXPECT_EQ(QPointF(picker.loupeSize(), 0), picker.valueBox()->pos());
    hover(picker, QEvent::GraphicsSceneHoverMove, QPointF(200, 150));
    EXPECT_TRUE(picker.boxRight());
    EXPECT_TRUE(picker.below());
    hover(picker, QEvent::GraphicsSceneHoverMove, QPointF(399, 299));
    EXPECT_FALSE(picker.boxRight());
    EXPECT_FALSE(picker.below());
    EXPECT_LT(picker.valueBox()->pos().x(), 0);
}

// The loupe's values follow each frame played out while the pointer rests, and stop with the pick.
TEST_F(PickerTest, ValuesFollowEachPlayedOutFrame)
{
    MvGsManipWBalance picker(nullptr, nullptr, nullptr);
    picker.activate();
    hover(picker, QEvent::GraphicsSceneHoverEnter, QPointF(200, 150));
    ASSERT_EQ(picker.rowText(3)->text(), QStringLiteral("51"));
    // A new image alone does not change the texts. They are read again only when the signal for a
    // played out frame arrives, so the red value stays 51 until the emit and then becomes 153.
    installImage(QSize(400, 300), QColor(153, 102, 204));
    EXPECT_EQ(picker.rowText(3)->text(), QStringLiteral("51"));
    emit RkSignalCenter::getInstance()->signalFrameReadyPlayout(1);
    EXPECT_EQ(picker.rowText(3)->text(), QStringLiteral("153"));
    EXPECT_EQ(picker.rowText(5)->text(), QStringLiteral("204"));

    release(picker, QPointF(200, 150));
    EXPECT_EQ(picker.loupe(), nullptr);
    installImage(QSize(400, 300), QColor(0, 0, 0));
    // Nothing is compared after this signal. It checks that a frame arriving after the pick no
    // longer reaches for the loupe's deleted items.
    emit RkSignalCenter::getInstance()->signalFrameReadyPlayout(2);
}

// Here the pick is ended from outside, by the editor, and not by a release. The panel has to
// notice, drop its picker and uncheck the button, but neither signal may fire, since no area was
// picked and no setting changed. Both spies are attached beforehand so that they would catch one.
TEST_F(PickerTest, DeactivationBeforeReleaseUnchecksPipette)
{
    MvCtrlGui panel(nullptr);
    MvMFKernel::getInstance()->cameraPanel = &panel;
    panel.enableControlsForMode(4);
    panel.ui().theWhiteBalanceTB->click();
    ASSERT_NE(nullptr, panel.picker());
    EXPECT_EQ(panel.picker(), editor->getActiveManipulator());
    EXPECT_NE(nullptr, panel.picker()->loupe());
    QSignalSpy finished(panel.picker(), &MvGsManipWBalance::signalWBFinished);
    QSignalSpy changed(&panel, &MvCtrlGui::signalParametersChanged);

    editor->restoreOverrideManipulator();
    EXPECT_EQ(nullptr, panel.picker());
    EXPECT_FALSE(panel.ui().theWhiteBalanceTB->isChecked());
    EXPECT_EQ(0, panel.pipetteMode());
    EXPECT_EQ(0, finished.count());
    EXPECT_EQ(0, changed.count());
}

// Changing from the grey to the white pipette keeps the running picker and only switches the mode,
// so the grey button has to be released by the panel. Clicking the checked white button once more
// ends the pick and removes the picker.
TEST_F(PickerTest, SecondPipetteKeepsOnePicker)
{
    MvCtrlGui panel(nullptr);
    MvMFKernel::getInstance()->cameraPanel = &panel;
    panel.enableControlsForMode(4);
    panel.ui().theGrayBalanceTB->click();
    MvGsManipWBalance* first = panel.picker();
    panel.ui().theWhiteBalanceTB->click();
    EXPECT_EQ(first, panel.picker());
    EXPECT_FALSE(panel.ui().theGrayBalanceTB->isChecked());
    EXPECT_EQ(1, panel.pipetteMode());
    panel.ui().theWhiteBalanceTB->click();
    EXPECT_EQ(nullptr, panel.picker());
}
