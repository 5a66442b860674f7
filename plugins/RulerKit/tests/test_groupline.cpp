/*
 * Exercises the tools that measure several lines against one base line: one drops a perpendicular
 * from the click to the base, the other lays a copy of the base through the click. The first drag
 * makes the base, which stays current, and the clicks that follow refer to the current object. A
 * measured line remembers its base by line key, and through that key moving or removing the base
 * reaches its lines. The stored "len" is the offset to the foot for the first tool and the
 * distance for the second, and (0, 0) for a base. Tests compare items, stored values and undo
 * steps.
 */
#include "mvgsgroupline.h"
#include "mvgslineitem.h"
#include "mvgsmanipdistance.h"
#include "mvgsmanipmultiply.h"
#include "mvgsmanipparalell.h"
#include "mvguimeasurementtool.h"
#include "rulerkittestenv.h"

#include "rkappsettings.h"
#include "rkgseditor.h"
#include "rkkerneldata.h"
#include "rksignalcenter.h"

#include <QCoreApplication>
#include <QSizeF>
#include <QUndoStack>

namespace rulerkit_groupline {

const QString kMicro = QString(QChar(0x03BC)) + "m";

using rulerkittest::tools;

class Multiply : public rulerkittest::MeasureTest
{
protected:
    RkGsManipulator* tool() const override { return tools().multiply; }
    MvGsGroupLine* drawing() const { return tools().multiply->itemUnderConstruction(); }
    MvGsGroupLine* line(int index) const { return static_cast<MvGsGroupLine*>(item(index)); }

    // A base line from `from` to `to`, left current with its active button pressed.
    void drawBase(const QPointF& from, const QPointF& to)
    {
        press(from);
        move(to);
        release(to);
    }
};

TEST_F(Multiply, FirstLineIsABaseAndAClickBesideItMeasures)
{
    // The counter runs on for the whole process, so its start is read here and keys are compared
    // relative to it.
    const unsigned key = MvGsManipMultiply::lineCounter();
    drawBase(QPointF(100, 100), QPointF(200, 100));
    ASSERT_NE(line(1), nullptr);
    EXPECT_EQ(drawing(), nullptr);
    EXPECT_TRUE(line(1)->isBaseLine());
    EXPECT_EQ(line(1)->getDisplayValue(), "base");
    EXPECT_EQ(line(1)->getName(), "M_DST1");
    // A base stores a zero "len" although it is 100 pixels long; its real length is held by the
    // item alone.
    EXPECT_EQ(param(1, "len").toPoint(), QPoint(0, 0));
    EXPECT_TRUE(valueText(1).isEmpty());
    // The base has to remain current, since the next click takes the current object as its base.
    EXPECT_EQ(editor->getCurrentObject(), line(1));
    EXPECT_TRUE(line(1)->getActivePressed());
    // beyond the segment's end the foot lies on its extension
    click(QPointF(250, 150));
    ASSERT_NE(line(2), nullptr);
    EXPECT_EQ(drawing(), nullptr);
    EXPECT_FALSE(line(2)->isBaseLine());
    EXPECT_EQ(line(2)->getBaseKey(), line(1)->getLineKey());
    // The base runs along y = 100 and ends at x = 200, so the foot of (250, 150) is (250, 100), 50
    // pixels past the end. "len" is the foot minus the click, (0, -50).
    EXPECT_EQ(line(2)->pos() + line(2)->getEndPoint(), QPointF(250, 100));
    EXPECT_EQ(param(2, "len").toPoint(), QPoint(0, -50));
    EXPECT_EQ(valueText(2), "50.000 " + kMicro);
    EXPECT_EQ(line(2)->getDisplayValue(), "50.000 " + kMicro);
    EXPECT_EQ(line(1)->getLineKey(), QString("Multiply_Line_%1").arg(key));
    EXPECT_EQ(line(2)->getLineKey(), QString("Multiply_Line_%1").arg(key + 1));
}

TEST_F(Multiply, ClickOnTheBaseLineOrWithoutBaseStaysUnderCreation)
{
    click(QPointF(100, 100));
    ASSERT_NE(drawing(), nullptr);
    EXPECT_TRUE(drawing()->isBaseLine());
    // With no base to measure against, the click begins a new base, which gets this preset end
    // until the pointer moves.
    EXPECT_EQ(drawing()->getEndPoint(), QPointF(15, -15));
    // a base line under creation follows hover moves; the next press commits it
    hover(QPointF(300, 100));
    EXPECT_EQ(drawing()->getEndPoint(), QPointF(200, 0));
    press(QPointF(300, 100));
    EXPECT_EQ(drawing(), nullptr);
    ASSERT_NE(line(1), nullptr);
    // Made current explicitly so that the next click has a base to refer to.
    editor->setCurrentObject(line(1), false);
    // The click is half a pixel from the base, too near for a measurement, so the line is created
    // but not committed.
    click(QPointF(150, 100.5));
    ASSERT_NE(drawing(), nullptr);
    EXPECT_FALSE(drawing()->isBaseLine());
    // a measured line never follows hover moves
    const QPointF end = drawing()->getEndPoint();
    hover(QPointF(150, 300));
    EXPECT_EQ(drawing()->getEndPoint(), end);
}

TEST_F(Multiply, PressingThePressedActiveButtonReleasesTheBase)
{
    drawBase(QPointF(100, 100), QPointF(200, 100));
    ASSERT_TRUE(line(1)->getActivePressed());
    // The button's position is relative to the line's own, and 5 pixels further in lands inside
    // the button.
    const QPointF button = line(1)->pos() + line(1)->getActivePos() + QPointF(5, 5);
    ASSERT_TRUE(line(1)->isPointOnActiveButton(button));
    // The press is used up by the button: it clears the current object and starts no line. With no
    // base left, the next drag makes a second base and not a measured line.
    press(button);
    EXPECT_FALSE(line(1)->getActivePressed());
    EXPECT_EQ(editor->getCurrentObject(), nullptr);
    EXPECT_EQ(drawing(), nullptr);
    release(button);
    drawBase(QPointF(100, 300), QPointF(200, 300));
    ASSERT_NE(line(2), nullptr);
    EXPECT_TRUE(line(2)->isBaseLine());
}

TEST_F(Multiply, MovingTheBaseRefitsAndStoresItsLines)
{
    drawBase(QPointF(100, 100), QPointF(200, 100));
    click(QPointF(150, 150));
    click(QPointF(120, 130));
    ASSERT_EQ(param(2, "len").toPoint(), QPoint(0, -50));
    ASSERT_EQ(param(3, "len").toPoint(), QPoint(0, -30));
    // Taken after all three lines are drawn, so that the steps counted later come from the move
    // alone.
    const int before = stack->count();
    // setPos shifts only the item. The lines attached to it follow when the tool is told of the
    // change.
    line(1)->setPos(QPointF(100, 110));
    tools().multiply->gsObjectChangedShape(line(1));
    // One step for the base and one for either attached line.
    EXPECT_EQ(stack->count(), before + 3);
    EXPECT_EQ(param(1, "pos").toPoint(), QPoint(100, 110));
    // the lines are re-fitted; each stores the "len" it had before its re-fit
    // the foot is taken in single precision
    EXPECT_NEAR(line(2)->getEndPoint().x(), 0, 1e-5);
    EXPECT_NEAR(line(3)->getEndPoint().x(), 0, 1e-5);
    // The base went from y = 100 to y = 110, so the line from (150, 150) shrinks from 50 to 40
    // pixels and the one from (120, 130) from 30 to 20.
    EXPECT_EQ(line(2)->getEndPoint().y(), -40);
    EXPECT_EQ(line(3)->getEndPoint().y(), -20);
    EXPECT_EQ(param(2, "len").toPoint(), QPoint(0, -50));
    EXPECT_EQ(param(3, "len").toPoint(), QPoint(0, -30));
}

TEST_F(Multiply, RemovingTheBaseRemovesItsLinesEachAsItsOwnStep)
{
    drawBase(QPointF(100, 100), QPointF(200, 100));
    click(QPointF(150, 150));
    click(QPointF(120, 130));
    editor->setCurrentObject(nullptr, false);
    drawBase(QPointF(100, 500), QPointF(200, 500));
    click(QPointF(150, 550));
    ASSERT_EQ(tools().multiply->getGsObjects().size(), 5);
    const int before = stack->count();
    tools().multiply->removeGsObject(line(1));
    // No event loop runs in the test, so objects waiting for deferred deletion are deleted here by
    // hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(tools().multiply->getGsObjects().keys(), QList<int>({4, 5}));
    EXPECT_EQ(stack->count(), before + 3);
    for (int i = before; i < stack->count(); ++i)
        EXPECT_EQ(stack->text(i), "Remove object");
    // undone, the lines come back as independent lines
    for (int i = 0; i < 3; ++i)
        stack->undo();
    // Because the removal took three steps, it also takes three undos to bring the group back.
    EXPECT_EQ(tools().multiply->getGsObjects().keys(), QList<int>({1, 2, 3, 4, 5}));
    for (int index : {1, 2, 3}) {
        EXPECT_FALSE(line(index)->isBaseLine()) << index;
        EXPECT_TRUE(line(index)->getBaseKey().isEmpty()) << index;
    }
    // An item is rebuilt from the stored "len", which is (0, 0) for a base, so the drawn length of
    // 100 pixels does not come back.
    EXPECT_EQ(line(1)->getEndPoint(), QPointF(0, 0));
}

TEST_F(Multiply, ResolutionChangeRoundsHalfAwayAndKeepsBasesAtZero)
{
    rulerkittest::pushStored(MvGsManipMultiply::kObjectType, 1, QPoint(100, 100), QPoint(0, 0));
    rulerkittest::pushStored(MvGsManipMultiply::kObjectType, 2, QPoint(100, 100), QPoint(-5, 5));
    // Halving gives -2.5 and 2.5, which round away from zero to -3 and 3. Rounding upwards would
    // have given -2 and 3.
    emit RkSignalCenter::getInstance()->signalCurrentResChangedByCamera(QSize(1000, 1000), QSize(500, 500));
    EXPECT_EQ(param(1, "len").toPoint(), QPoint(0, 0));
    EXPECT_EQ(param(2, "len").toPoint(), QPoint(-3, 3));
    EXPECT_EQ(param(2, "pos").toPoint(), QPoint(50, 50));
}

TEST_F(Multiply, BaseTypeFollowsTheSettingAndIsWrittenBack)
{
    EXPECT_EQ(tools().multiply->getBaseObjectType(), 7906255);
    EXPECT_EQ(tools().paralell->getBaseObjectType(), 7906255);
    RkAppSettings::setValue("DistanceAllowedAsBase", true);
    // a second tool of the type is refused, but it still reads the setting
    MvGsManipMultiply second(nullptr, tools().panel, stack);
    EXPECT_FALSE(second.isRegistered());
    // This is the object type of the plain distance tool, whose lines are accepted as bases once
    // the setting is on.
    EXPECT_EQ(second.getBaseObjectType(), 66653);
    RkAppSettings::setValue("DistanceAllowedAsBase", QVariant());
    MvGsManipMultiply third(nullptr, tools().panel, stack);
    // A tool made while the setting holds no value writes the default back, so the key exists
    // afterwards.
    EXPECT_EQ(RkAppSettings::value("DistanceAllowedAsBase"), QVariant(false));
}

TEST_F(Multiply, LineKeysCountAcrossDrawnAndRebuiltLinesAndAnUnknownBaseKeyLeavesALine)
{
    const unsigned key = MvGsManipMultiply::lineCounter();
    drawBase(QPointF(100, 100), QPointF(200, 100));
    click(QPointF(150, 150));
    rulerkittest::pushStored(MvGsManipMultiply::kObjectType, 3, QPoint(300, 300), QPoint(0, 40));
    ASSERT_NE(line(3), nullptr);
    // Lines rebuilt from stored data draw on the same counter as drawn ones, so this third line
    // gets the third key.
    EXPECT_EQ(line(3)->getLineKey(), QString("Multiply_Line_%1").arg(key + 2));
    EXPECT_FALSE(line(3)->isBaseLine());
    EXPECT_EQ(param(3, "len").toPoint(), QPoint(0, 40));
    // No line has this key. Reporting the change must still store the new position, but there is
    // nothing to fit the line to, so its end point stays as it was.
    line(2)->setBaseKey("Multiply_Line_999999");
    line(2)->setPos(QPointF(150, 170));
    tools().multiply->gsObjectChangedShape(line(2));
    EXPECT_EQ(line(2)->getEndPoint(), QPointF(0, -50));
    EXPECT_EQ(param(2, "pos").toPoint(), QPoint(150, 170));
}

// The setting is read once, when the tools are made: these tests need a process of their own,
// as ctest gives every test.
class MultiplyOnDistance : public Multiply
{
protected:
    // Runs before the tools are constructed; setting the value any later would leave their base
    // type unchanged.
    void beforeTools() override { RkAppSettings::setValue("DistanceAllowedAsBase", true); }
    void SetUp() override
    {
        Multiply::SetUp();
        // If an earlier test in the same process already made the tools, the base type is the
        // default and the test would prove nothing, so it is skipped.
        if (tools().multiply->getBaseObjectType() != MvGsManipDistance::kObjectType)
            GTEST_SKIP() << "the tools were made before the setting";
    }
};

TEST_F(MultiplyOnDistance, CurrentPlainDistanceServesAsBaseAndTakesItsLinesAlong)
{
    tools().distance->activate();
    // The events name their receiver, because the fixture's own helpers address the multiply tool.
    rulerkittest::sendMouse(tools().distance, QEvent::GraphicsSceneMousePress, QPointF(100, 100));
    rulerkittest::sendMouse(tools().distance, QEvent::GraphicsSceneMouseMove, QPointF(200, 100));
    rulerkittest::sendMouse(tools().distance, QEvent::GraphicsSceneMouseRelease, QPointF(200, 100));
    tools().distance->deactivate();
    RkGsObject* distance = tools().distance->getGsObjects().value(1);
    ASSERT_NE(distance, nullptr);
    editor->setCurrentObject(distance, false);
    tools().multiply->activate();
    // Set again after the tool switch, since the click depends on the distance being current at
    // that moment.
    editor->setCurrentObject(distance, false);
    click(QPointF(150, 130));
    ASSERT_NE(line(1), nullptr);
    EXPECT_FALSE(line(1)->isBaseLine());
    // Both kinds of line have keys, so a line of one tool can be tied to a base owned by another.
    EXPECT_EQ(line(1)->getBaseKey(), static_cast<MvGsLineItem*>(distance)->getLineKey());
    EXPECT_EQ(param(1, "len").toPoint(), QPoint(0, -30));
    // Removing the distance through its own tool must also clear away the line that the multiply
    // tool holds.
    tools().distance->removeGsObject(distance);
    EXPECT_TRUE(tools().multiply->getGsObjects().isEmpty());
}

class Paralell : public rulerkittest::MeasureTest
{
protected:
    RkGsManipulator* tool() const override { return tools().paralell; }
    MvGsGroupLine* drawing() const { return tools().paralell->itemUnderConstruction(); }
    MvGsGroupLine* line(int index) const { return static_cast<MvGsGroupLine*>(item(index)); }

    void drawBase(const QPointF& from, const QPointF& to)
    {
        press(from);
        move(to);
        release(to);
    }
};

TEST_F(Paralell, ClickCommitsACopyShowingItsDistanceInTheAutoUnit)
{
    // This tool counts its keys separately and gives them its own prefix.
    const unsigned key = MvGsManipParalell::lineCounter();
    drawBase(QPointF(100, 100), QPointF(200, 100));
    EXPECT_EQ(line(1)->getLineKey(), QString("Paralell_Line_%1").arg(key));
    tools().panel->setUnitType(3);
    click(QPointF(150, 130));
    ASSERT_NE(line(2), nullptr);
    EXPECT_EQ(line(2)->getLineKey(), QString("Paralell_Line_%1").arg(key + 1));
    EXPECT_EQ(line(2)->pos(), QPointF(150, 130));
    // The copy starts at the click and takes over the base's end point unchanged, which keeps it
    // parallel and equally long.
    EXPECT_EQ(line(2)->getEndPoint(), QPointF(100, 0));
    // The distance goes into x and y stays 0, unlike the other tool, which stores an offset.
    EXPECT_EQ(param(2, "len").toPoint(), QPoint(30, 0));
    // The label uses the automatic unit without decimals, whatever unit the panel is set to.
    EXPECT_EQ(line(2)->getDisplayValue(), "30 " + kMicro);
    EXPECT_EQ(line(2)->getName(), "P_DST2");
}

TEST_F(Paralell, DistanceAcrossPixelsTallerThanWideCountsTheirHeight)
{
    // Half a micrometre wide, one tall: 30 pixels above the base are 30 micrometres, stored as 60
    // pixel widths; the label reads the stored distance.
    rulerkittest::setUmPerPixel(QSizeF(0.5, 1.0));
    drawBase(QPointF(100, 100), QPointF(200, 100));
    click(QPointF(150, 130));
    ASSERT_NE(line(2), nullptr);
    EXPECT_EQ(param(2, "len").toPoint(), QPoint(60, 0));
    EXPECT_EQ(valueText(2), "30.000 " + kMicro);
    EXPECT_EQ(line(2)->getDisplayValue(), "30 " + kMicro);
}

TEST_F(Paralell, StartOnTheBaseLineIsStoredAsBase)
{
    drawBase(QPointF(100, 100), QPointF(200, 100));
    // The start lies on the base's extension, so the distance is 0. That is stored exactly like a
    // base, and the label follows the stored value.
    click(QPointF(300, 100));
    ASSERT_NE(line(2), nullptr);
    EXPECT_EQ(param(2, "len").toPoint(), QPoint(0, 0));
    EXPECT_EQ(line(2)->getDisplayValue(), "base");
}

TEST_F(Paralell, UncalibratedLabelIsEmpty)
{
    rulerkittest::setUmPerPixel(QVariant());
    drawBase(QPointF(100, 100), QPointF(200, 100));
    click(QPointF(150, 130));
    ASSERT_NE(line(2), nullptr);
    EXPECT_TRUE(line(2)->getDisplayValue().isEmpty());
    // Without a scale there is nothing to show, but the distance in pixels is still stored.
    EXPECT_EQ(param(2, "len").toPoint(), QPoint(30, 0));
}

TEST_F(Paralell, ZeroLengthBaseMeasuresFromItsStart)
{
    drawBase(QPointF(100, 100), QPointF(200, 100));
    line(1)->setEndPoint(QPointF(0, 0));
    // a copy of a zero-length base is never 1 long: the next press commits it
    click(QPointF(130, 140));
    EXPECT_NE(drawing(), nullptr);
    press(QPointF(130, 140));
    ASSERT_NE(line(2), nullptr);
    // A base without length has no direction, so the distance is taken from its start point: 30
    // across and 40 down give 50.
    EXPECT_DOUBLE_EQ(tools().paralell->distanceOfLine(line(2)), 50);
}

} // namespace
