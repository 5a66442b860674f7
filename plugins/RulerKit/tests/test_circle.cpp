/*
 * Tests the circle tool through clicks and drags, and the circle item directly where only geometry
 * matters. The first two points fix a diameter, and the third then moves the centre along the
 * bisector of that chord, unless the points are too close to a degenerate position. The tool
 * stores the object when the third point is pressed; until then the circle exists only as the item
 * returned by drawing(). Radius or diameter display is a mode of the shared panel, so tests that
 * change it set it back.
 */
#include "mvgscircle.h"
#include "mvgsmanipcircle.h"
#include "mvguimeasurementtool.h"
#include "rulerkittestenv.h"

#include "rkgseditor.h"
#include "rkkerneldata.h"

#include <QPolygonF>
#include <QUndoStack>

#include <cmath>
#include <QUndoStack>

namespace rulerkit_circle {

// Uses the Greek letter mu, U+03BC; the micro sign U+00B5 looks alike but would compare unequal.
const QString kMicro = QString(QChar(0x03BC)) + "m";

using rulerkittest::tools;

class Circle : public rulerkittest::MeasureTest
{
protected:
    RkGsManipulator* tool() const override { return tools().circle; }
    // Null when no circle is being drawn, which is how the tests see that one was committed or
    // discarded.
    MvGsCircle* drawing() const { return tools().circle->itemUnderConstruction(); }
    // The cast is unchecked and relies on the circle tool holding only circles; a missing index
    // stays null.
    MvGsCircle* circleAt(int index) const { return static_cast<MvGsCircle*>(item(index)); }
};

TEST_F(Circle, ThreeClicksCommitTheCircleOverTheFirstChord)
{
    click(QPointF(100, 100));
    hover(QPointF(200, 100));
    click(QPointF(200, 100));
    ASSERT_NE(drawing(), nullptr);
    // The chord from (100, 100) to (200, 100) is taken as diameter: centre (150, 100), radius 50.
    EXPECT_EQ(drawing()->pos(), QPointF(150, 100));
    EXPECT_DOUBLE_EQ(drawing()->getRadius(), 50);
    // the first chord is horizontal: a third point anywhere keeps the circle
    hover(QPointF(150, 150));
    EXPECT_EQ(drawing()->pos(), QPointF(150, 100));
    EXPECT_EQ(drawing()->getDisplayValue(), "R50.000 " + kMicro);
    click(QPointF(150, 150));
    EXPECT_EQ(drawing(), nullptr);
    ASSERT_NE(circleAt(1), nullptr);
    EXPECT_EQ(circleAt(1)->getName(), "Circle1");
    EXPECT_EQ(param(1, "dispv").toString(), "Radius");
    EXPECT_EQ(param(1, "pos").toPoint(), QPoint(150, 100));
    EXPECT_EQ(param(1, "w").toInt(), tools().panel->getLineWidth());
    EXPECT_EQ(circleAt(1)->getPenStyle(), int(Qt::SolidLine));
    // At 1 micrometre per pixel the radius of 50 pixels reads as 50 micrometres. The diameter
    // comes from the same stored object, only under the other value name.
    EXPECT_EQ(valueText(1), "50.000 " + kMicro);
    EXPECT_EQ(valueText(1, "Diameter"), "100.00 " + kMicro);
}

TEST_F(Circle, ShortDragFixesNothingLongDragFixesTheDiameter)
{
    press(QPointF(100, 100));
    // A move of (4, 3) is 5 pixels long, too short to count as a drag, so the second node goes on
    // following the pointer.
    move(QPointF(104, 103));
    release(QPointF(104, 103));
    ASSERT_NE(drawing(), nullptr);
    EXPECT_EQ(drawing()->getNodes().size(), 2);
    EXPECT_EQ(drawing()->getPenStyle(), int(Qt::DashLine));
    // Deactivating discards the unfinished circle and stores nothing.
    tools().circle->deactivate();
    EXPECT_EQ(drawing(), nullptr);
    EXPECT_TRUE(tools().circle->getGsObjects().isEmpty());

    tools().circle->activate();
    const int before = stack->count();
    press(QPointF(100, 100));
    // 60 pixels are enough: the release fixes the diameter with centre (130, 100) and radius 30.
    move(QPointF(160, 100));
    release(QPointF(160, 100));
    ASSERT_NE(drawing(), nullptr);
    EXPECT_EQ(drawing()->pos(), QPointF(130, 100));
    EXPECT_DOUBLE_EQ(drawing()->getRadius(), 30);
    // Fixing the diameter pushes no command; the undo stack changes only with the third point.
    EXPECT_EQ(stack->count(), before);
    // The chord is horizontal, so this distant third point commits the circle without moving its
    // centre.
    press(QPointF(300, 300));
    EXPECT_EQ(drawing(), nullptr);
    EXPECT_EQ(param(1, "pos").toPoint(), QPoint(130, 100));
}

TEST_F(Circle, CentreRoundsXFirstThenFollowsTheBisector)
{
    MvGsCircle circle(tools().circle, editor, QString(), true);
    circle.setNode(0, QPointF(100, 100));
    circle.setNode(1, QPointF(160, 130));
    // Node 2 starts on top of node 1, as the starting position for the move that follows.
    circle.setNode(2, QPointF(160, 130));
    circle.setNode(2, QPointF(100, 160));
    // The exact centre is (122.5, 130). Its x is rounded to 123 first, and y is then taken from
    // the bisector through (130, 115) with slope -2: 115 - 2 * (123 - 130) = 129. The radius runs
    // from there to node 0: 23² + 29² = 1370.
    EXPECT_EQ(circle.pos(), QPointF(123, 129));
    EXPECT_NEAR(circle.getRadius(), std::sqrt(1370.0), 1e-9);
}

// A third point that must leave the circle as it is.
struct StillCase {
    const char* name;
    QPointF third;
};

std::ostream& operator<<(std::ostream& os, const StillCase& c) { return os << c.name; }

class CircleStill : public Circle, public ::testing::WithParamInterface<StillCase> {};

// Points on a line, or a chord along an axis, would divide by (almost) zero: the circle stays.
TEST_P(CircleStill, DegenerateThirdPointLeavesTheCircle)
{
    MvGsCircle circle(tools().circle, editor, QString(), true);
    circle.setNode(0, QPointF(100, 100));
    circle.setNode(1, QPointF(160, 130));
    circle.setNode(2, QPointF(160, 130));
    // Position and radius are noted before the third point moves, so the checks compare with the
    // circle's own earlier state.
    const QPointF centre = circle.pos();
    const double radius = circle.getRadius();
    circle.setNode(2, GetParam().third);
    EXPECT_EQ(circle.pos(), centre);
    EXPECT_DOUBLE_EQ(circle.getRadius(), radius);
    EXPECT_TRUE(std::isfinite(circle.getRadius()));
}

// (220, 160) lies exactly on the line through the first two nodes and (220, 161) one pixel off it.
// The other two differ from node 1 at (160, 130) by only half a pixel in x or in y, which makes
// that chord nearly vertical or horizontal.
INSTANTIATE_TEST_SUITE_P(Circle, CircleStill,
                         ::testing::Values(StillCase{"OnTheLine", QPointF(220, 160)},
                                           StillCase{"AlmostOnTheLine", QPointF(220, 161)},
                                           StillCase{"VerticalChord", QPointF(160.5, 200)},
                                           StillCase{"HorizontalChord", QPointF(100, 130.5)}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Circle, DraggingNodeZeroKeepsTheLabelOffsetAndIsStored)
{
    click(QPointF(100, 100));
    click(QPointF(200, 100));
    hover(QPointF(150, 160));
    click(QPointF(150, 160));
    MvGsCircle* circle = circleAt(1);
    ASSERT_NE(circle, nullptr);
    // Compared as an offset from node 0, because moving the node may shift the item's position as
    // well.
    const QPointF offset = circle->getLabelPos() - circle->getNodes().at(0);
    circle->setNode(0, QPointF(110, 90));
    EXPECT_EQ(circle->getLabelPos() - circle->getNodes().at(0), offset);
    // setNode() changes the item alone; this call writes the new shape to the kernel as one
    // undoable command.
    tools().circle->gsObjectChangedShape(circle);
    EXPECT_EQ(stack->text(stack->count() - 1), "Change object");
    EXPECT_EQ(param(1, "pos").toPoint(), circle->pos().toPoint());
    EXPECT_EQ(param(1, "nodes").value<QPolygonF>(), circle->getNodes());
}

TEST_F(Circle, HitTestUsesTheFilledDiskAndScaledHandles)
{
    MvGsCircle circle(tools().circle, editor, QString(), true);
    circle.setNode(0, QPointF(100, 100));
    circle.setNode(1, QPointF(200, 100));
    circle.setNode(2, QPointF(200, 100));
    int part = -1;
    // The point is the centre, far from the outline, so a hit shows that the whole disk counts.
    EXPECT_TRUE(circle.isPointOnObject(QPointF(150, 100), part, 1));
    EXPECT_EQ(part, 0);
    EXPECT_FALSE(circle.isPointOnObject(QPointF(150, 40), part, 1));
    // The circle spans x 100 to 200 and y 50 to 150. The first rectangle encloses it with one
    // pixel to spare; the second starts at x = 101 and cuts off the left edge.
    EXPECT_TRUE(circle.isRectContainsObject(QRectF(99, 49, 102, 102)));
    EXPECT_FALSE(circle.isRectContainsObject(QRectF(101, 49, 102, 102)));
    circle.adjustScale(2);
    // The diameter of 100 plus 5.5 pixels for what is drawn beyond the circle at this scale.
    EXPECT_DOUBLE_EQ(circle.boundingRect().width(), 100 + 5.5);
}

TEST_F(Circle, UncalibratedLabelShowsTheLetterOnly)
{
    rulerkittest::setUmPerPixel(QVariant());
    tools().panel->m_radiusMode = false;
    click(QPointF(100, 100));
    click(QPointF(200, 100));
    hover(QPointF(150, 160));
    // The mode goes back before the last click, yet "Diameter" is stored: the circle takes its
    // mode while being drawn, not when it is committed.
    tools().panel->m_radiusMode = true;
    ASSERT_NE(drawing(), nullptr);
    EXPECT_EQ(drawing()->getDisplayValue(), "D");
    click(QPointF(150, 160));
    EXPECT_EQ(param(1, "dispv").toString(), "Diameter");
    EXPECT_TRUE(valueText(1).isEmpty());
}

TEST_F(Circle, StoredValueNameDecidesTheLetter)
{
    // Nodes are relative to the stored position, so both circles have radius 50 around their own
    // centre.
    const QPolygonF nodes({QPointF(-50, 0), QPointF(50, 0), QPointF(0, 50)});
    rulerkittest::pushStored(MvGsManipCircle::kObjectType, 1, QPoint(300, 300), QVariant::fromValue(nodes),
                             QColor(Qt::red), 0, "Radius");
    // Only the exact name "Radius" selects radius mode; the longer name below falls to diameter,
    // although it begins the same way.
    rulerkittest::pushStored(MvGsManipCircle::kObjectType, 2, QPoint(600, 300), QVariant::fromValue(nodes),
                             QColor(Qt::red), 0, "Radius (old language)");
    ASSERT_NE(circleAt(1), nullptr);
    ASSERT_NE(circleAt(2), nullptr);
    EXPECT_TRUE(circleAt(1)->isRadiusMode());
    EXPECT_FALSE(circleAt(2)->isRadiusMode());
    EXPECT_EQ(circleAt(1)->getDisplayValue(), "R50.000 " + kMicro);
    EXPECT_TRUE(circleAt(2)->getDisplayValue().startsWith("D"));
    EXPECT_EQ(circleAt(2)->pos(), QPointF(600, 300));
    EXPECT_DOUBLE_EQ(circleAt(2)->getRadius(), 50);
}

} // namespace
