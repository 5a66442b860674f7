/*
 * Feeds mouse and hover events to the angle tool and checks the single kernel object that results
 * from two legs. Each leg can be drawn by two clicks or by one drag; nodes 0 and 1 are the first
 * leg, nodes 2 and 3 the second. Tests then read stored parameters through param() and the
 * computed angles through kernelValue(). The tool and the panel are shared by the whole program,
 * so a test that changes a panel choice puts it back.
 */
#include "mvgsangle.h"
#include "mvgsmanipangle.h"
#include "mvguimeasurementtool.h"
#include "rulerkittestenv.h"

#include "irkkernelimage.h"
#include "rkgseditor.h"
#include "rkkerneldata.h"
#include "rkkernelobjectdata.h"
#include "rkkernelobjectdatadescr.h"
#include "rkobjectcommands.h"

#include <QPolygonF>
#include <QUndoStack>

namespace rulerkit_angle {

using rulerkittest::sendMouse;

// Sets up the scene itself instead of using MeasureTest, because the image limit has to be in
// place before the tool is activated.
class Angle : public rulerkittest::PanelTest
{
protected:
    void SetUp() override
    {
        rulerkittest::PanelTest::SetUp();
        installImage(QSize(1000, 1000), Qt::black);
        RkKernelData::getInstance()->getImage()->setLimit(QRect(100, 50, 800, 900));
        rulerkittest::setUmPerPixel(QSizeF(1, 1));
        // Both pointers are set before the assertion: after a fatal failure in SetUp the test body
        // is skipped, but TearDown still runs and uses the tool.
        angle = rulerkittest::tools().angle;
        panel = rulerkittest::tools().panel;
        ASSERT_TRUE(angle->isRegistered());
        angle->activate();
    }

    void TearDown() override
    {
        angle->deactivate();
        rulerkittest::PanelTest::TearDown();
    }

    void press(const QPointF& at) { sendMouse(angle, QEvent::GraphicsSceneMousePress, at); }
    void release(const QPointF& at) { sendMouse(angle, QEvent::GraphicsSceneMouseRelease, at); }
    void hover(const QPointF& at) { rulerkittest::sendHoverMove(angle, at); }

    void click(const QPointF& at)
    {
        press(at);
        release(at);
    }

    // Click, move, click for each leg.
    void clickLeg(const QPointF& from, const QPointF& to)
    {
        // The hover between the clicks carries the leg's moving node to its end; without it the
        // second click would come while that node is still elsewhere.
        click(from);
        hover(to);
        click(to);
    }

    void clickLegs(const QPointF& a0, const QPointF& a1, const QPointF& b0, const QPointF& b1)
    {
        clickLeg(a0, a1);
        clickLeg(b0, b1);
    }

    const RkKernelObjectData* object(int index)
    {
        return RkKernelData::getInstance()->getObject(MvGsManipAngle::kObjectType, index);
    }

    QVariant param(int index, const char* name)
    {
        const auto* descriptor = RkKernelData::getInstance()->getDataDescriptor(MvGsManipAngle::kObjectType);
        // A missing object gives an invalid variant instead of a null dereference.
        return object(index) ? descriptor->getValue(object(index)->getDefaultKeyframes(), QLatin1String(name)) : QVariant();
    }

    // Index 0 names the inner angle and 1 the outer one, in degrees. An invalid value also turns
    // into 0 here, so an expected 0 does not by itself prove that a value exists.
    double kernelValue(int index, int nameIndex)
    {
        QString unit;
        return angle->getCalculatedObjectValue(angle->getValueNames().at(nameIndex), object(index), unit).toDouble();
    }

    MvGsManipAngle* angle = nullptr;
    MvGuiMeasurementTool* panel = nullptr;
};

TEST_F(Angle, ClickMoveClickTwiceStoresOneAngle)
{
    // Leg 1 runs right along y = 100 and leg 2 runs up along x = 100. Their directions (90, 0) and
    // (0, -80) are perpendicular, hence 90 inside and 360 - 90 = 270 outside.
    clickLegs(QPointF(110, 100), QPointF(200, 100), QPointF(100, 90), QPointF(100, 10));
    EXPECT_EQ(angle->itemUnderConstruction(), nullptr);
    ASSERT_NE(object(1), nullptr);
    EXPECT_EQ(object(2), nullptr);
    EXPECT_NEAR(kernelValue(1, 0), 90, 1e-9);
    EXPECT_NEAR(kernelValue(1, 1), 270, 1e-9);
    EXPECT_EQ(param(1, "dispv").toString(), "Inner angle");
    EXPECT_EQ(param(1, "ut").toInt(), 9);
    EXPECT_EQ(param(1, "nodes").value<QPolygonF>().size(), 4);
    // The creation is the last command but one, since another command is pushed after it.
    EXPECT_EQ(stack->text(stack->count() - 2), "Create object");
}

TEST_F(Angle, PressDragReleaseTwiceStoresOneAngle)
{
    press(QPointF(110, 100));
    hover(QPointF(200, 100));
    // This release is 90 pixels from the press and so ends the leg, whereas a release on the spot
    // leaves the leg open for a second click.
    release(QPointF(200, 100));
    press(QPointF(100, 90));
    hover(QPointF(100, 10));
    release(QPointF(100, 10));
    ASSERT_NE(object(1), nullptr);
    EXPECT_NEAR(kernelValue(1, 0), 90, 1e-9);
}

// One pair of legs with its expected angles in degrees; inner and outer add up to 360 in each
// case.
struct LegCase {
    const char* name;
    QPointF a0, a1, b0, b1;
    double inner;
    double outer;
};

// Lets the test framework print the case name instead of the raw bytes of the struct.
std::ostream& operator<<(std::ostream& os, const LegCase& c) { return os << c.name; }

class AngleLegs : public Angle, public ::testing::WithParamInterface<LegCase> {};

TEST_P(AngleLegs, KernelValuesFollowLegDirections)
{
    const LegCase& c = GetParam();
    clickLegs(c.a0, c.a1, c.b0, c.b1);
    ASSERT_NE(object(1), nullptr);
    EXPECT_NEAR(kernelValue(1, 0), c.inner, 1e-9);
    EXPECT_NEAR(kernelValue(1, 1), c.outer, 1e-9);
}

// Swapping the legs leaves the result at 90. Parallel legs have no vertex, yet still get a value
// from their directions: (100, 0) twice gives 0, and (100, 0) with (-100, 0) gives 180.
INSTANTIATE_TEST_SUITE_P(
    Angle, AngleLegs,
    ::testing::Values(LegCase{"RightThenUp", {110, 100}, {200, 100}, {100, 90}, {100, 10}, 90, 270},
                      LegCase{"UpThenRight", {100, 90}, {100, 10}, {110, 100}, {200, 100}, 90, 270},
                      LegCase{"SameDirection", {100, 100}, {200, 100}, {100, 150}, {200, 150}, 0, 360},
                      LegCase{"Opposite", {100, 100}, {200, 100}, {200, 150}, {100, 150}, 180, 180}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Angle, PressNearFirstNodeIsIgnored)
{
    press(QPointF(110, 100));
    release(QPointF(110, 100));
    press(QPointF(115, 105)); // closer than 10 to node 0
    ASSERT_NE(angle->itemUnderConstruction(), nullptr);
    // The press was 5 pixels off in x and y, about 7.07 away, so the count stays at two: the fixed
    // first node and the one that follows the pointer.
    EXPECT_EQ(angle->itemUnderConstruction()->getNodes().size(), 2);
    hover(QPointF(150, 100));
    // Nodes are relative to the item, so its position is added to get editor coordinates.
    EXPECT_EQ(angle->itemUnderConstruction()->pos() + angle->itemUnderConstruction()->getNodes()[1], QPointF(150, 100));
}

TEST_F(Angle, PressNearThirdNodeIsIgnored)
{
    clickLeg(QPointF(110, 100), QPointF(200, 100));
    click(QPointF(100, 90));
    // Again about 7.07 pixels off, this time from node 2 at (100, 90), so the second leg stays
    // open and nothing is stored.
    click(QPointF(105, 85)); // closer than 10 to node 2
    EXPECT_EQ(object(1), nullptr);
    ASSERT_NE(angle->itemUnderConstruction(), nullptr);
    hover(QPointF(100, 10));
    // The press alone completes the angle; the object is there before any release.
    press(QPointF(100, 10));
    ASSERT_NE(object(1), nullptr);
    EXPECT_NEAR(kernelValue(1, 0), 90, 1e-9);
}

TEST_F(Angle, OuterChoiceStoresOuterValueName)
{
    panel->m_innerAngle = false;
    clickLegs(QPointF(110, 100), QPointF(200, 100), QPointF(100, 90), QPointF(100, 10));
    // The choice is restored as soon as the legs are drawn, because later tests use the same
    // panel.
    panel->m_innerAngle = true;
    EXPECT_EQ(param(1, "dispv").toString(), "Outer angle");
}

TEST_F(Angle, MalformedStoredObjectsGiveNoValue)
{
    const auto* descriptor = RkKernelData::getInstance()->getDataDescriptor(MvGsManipAngle::kObjectType);
    // Three kinds of bad shape: a polygon with three nodes instead of four, a string and a plain
    // number.
    const QList<QVariant> badNodes = {QVariant::fromValue(QPolygonF(QVector<QPointF>{QPointF(0, 0), QPointF(1, 0), QPointF(0, 1)})),
                                      QVariant(QStringLiteral("zz")), QVariant(7)};
    for (const QVariant& nodes : badNodes) {
        RkParamKeyframeVector values = descriptor->createKeyframeVector();
        descriptor->setValue(values, QStringLiteral("col"), QStringLiteral("zz"));
        descriptor->setValue(values, QStringLiteral("pos"), QPoint(300, 300));
        values[5] = RkParamKeyframe(-1, nodes);
        descriptor->setValue(values, QStringLiteral("ut"), 77);
        // Takes the index after the largest one, so the loop uses 1, 2 and 3. The empty case is
        // handled apart because lastKey() needs a non-empty map.
        const int index = angle->getGsObjects().isEmpty() ? 1 : angle->getGsObjects().lastKey() + 1;
        stack->push(new CmdCreateObject(MvGsManipAngle::kObjectType, index,
                                        new RkKernelObjectData(values, descriptor->getKeyframeTypes(), 0)));
        // Bad data still yields an item; what it lacks is a value, a text and a valid colour.
        ASSERT_TRUE(angle->getGsObjects().contains(index));
        QString unit;
        EXPECT_FALSE(angle->getCalculatedObjectValue(angle->getValueNames().at(0), object(index), unit).isValid());
        EXPECT_TRUE(angle->getCalculatedValueAsString(angle->getValueNames().at(0), object(index)).isEmpty());
        EXPECT_FALSE(angle->getGsObjects().value(index)->getColor().isValid());
    }
}

} // namespace
