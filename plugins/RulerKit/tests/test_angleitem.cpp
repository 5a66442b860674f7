/*
 * Checks the geometry of the angle item on its own, without mouse events or stored objects. Nodes
 * go in through setNode() in editor coordinates and come back from getNodes() relative to the
 * item's position, which is node 0 at first and the vertex once arrangeNodes() has run. Nodes 0
 * and 1 make one leg, nodes 2 and 3 the other. The image size matters because arranging depends on
 * whether the vertex lies inside it.
 */
#include "mvgsangle.h"
#include "rulerkittestenv.h"

#include "rkgseditor.h"

#include <memory>

namespace rulerkit_angleitem {

class AngleItem : public rulerkittest::PanelTest
{
protected:
    void SetUp() override
    {
        rulerkittest::PanelTest::SetUp();
        installImage(QSize(400, 300), Qt::black);
    }

    // The fixture keeps ownership: the returned pointer is valid until the next call or TearDown.
    // Nodes are set in rising order because setNode() appends only at the index equal to the
    // current count.
    MvGsAngle* makeAngle(const QList<QPointF>& points, bool inner = true)
    {
        m_item = std::make_unique<MvGsAngle>(manipulator, editor, QStringLiteral("Angle"));
        m_item->setInnerAngle(inner);
        for (int i = 0; i < points.size(); ++i)
            m_item->setNode(i, points[i]);
        return m_item.get();
    }

    void TearDown() override
    {
        // The item is deleted before the scene it was built on is taken down.
        m_item.reset();
        rulerkittest::PanelTest::TearDown();
    }

private:
    std::unique_ptr<MvGsAngle> m_item;
};

// One set of nodes with the expected angle in degrees.
struct AngleCase {
    const char* name;
    QList<QPointF> nodes;
    bool inner;
    double angle;
};

std::ostream& operator<<(std::ostream& os, const AngleCase& c) { return os << c.name; }

class AngleItemValue : public AngleItem, public ::testing::WithParamInterface<AngleCase> {};

TEST_P(AngleItemValue, MeasuresAtIntersection)
{
    const AngleCase& c = GetParam();
    MvGsAngle* item = makeAngle(c.nodes, c.inner);
    EXPECT_NEAR(item->getAngle(), c.angle, 0.0001);
}

// Leg 1 points right, leg 2 up; the vertex at (100, 100) lies off both legs' first nodes.
const QList<QPointF> kRightUp = {QPointF(110, 100), QPointF(200, 100), QPointF(100, 90), QPointF(100, 10)};

// The item's inner and outer results add up to 360 (90.0027 + 269.9973). Parallel legs have no
// vertex and three nodes leave the second leg incomplete; both give 0.
INSTANTIATE_TEST_SUITE_P(
    AngleItem, AngleItemValue,
    ::testing::Values(AngleCase{"RightUpInner", kRightUp, true, 90.0027},
                      AngleCase{"RightUpOuter", kRightUp, false, 269.9973},
                      AngleCase{"ParallelLegs", {QPointF(110, 100), QPointF(200, 100), QPointF(110, 150), QPointF(200, 150)},
                                true, 0.0},
                      AngleCase{"ThreeNodes", {QPointF(110, 100), QPointF(200, 100), QPointF(100, 90)}, true, 0.0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AngleItem, ParallelLegsHaveNoArcAndKeepNodes)
{
    MvGsAngle* item = makeAngle({QPointF(110, 100), QPointF(200, 100), QPointF(110, 150), QPointF(200, 150)});
    const QPolygonF before = item->getNodes();
    // Without a vertex there is nothing to arrange around, so the nodes must stay exactly as they
    // were.
    item->arrangeNodes();
    EXPECT_EQ(item->getNodes(), before);
    EXPECT_DOUBLE_EQ(item->getAngle(), 0.0);
}

TEST_F(AngleItem, ArrangingInsideMovesVertexToOriginAndNearNodesToQuarter)
{
    MvGsAngle* item = makeAngle(kRightUp);
    // The far ends stay where they are, (200, 100) and (100, 10), which is (100, 0) and (0, -90)
    // seen from the vertex. The near nodes move to a quarter of that: 25 and -22.5.
    item->arrangeNodes();
    EXPECT_FALSE(item->isShowingConstruction());
    EXPECT_EQ(item->pos(), QPointF(100, 100));
    const QPolygonF nodes = item->getNodes();
    ASSERT_EQ(nodes.size(), 4);
    EXPECT_NEAR(nodes[0].x(), 25, 1e-3); // a quarter of the way to (100, 0)
    EXPECT_NEAR(nodes[1].x(), 100, 1e-3);
    EXPECT_NEAR(nodes[2].y(), -22.5, 1e-3);
    EXPECT_NEAR(nodes[3].y(), -90, 1e-3);
}

TEST_F(AngleItem, VertexOutsidePutsNearNodesOnBorder)
{
    // Lines meet at (-50, 100), left of the image.
    MvGsAngle* item = makeAngle({QPointF(50, 100), QPointF(150, 100), QPointF(50, 150), QPointF(100, 175)});
    item->arrangeNodes();
    const QPointF vertex = item->pos();
    EXPECT_NEAR(vertex.x(), -50, 1e-3);
    // Adding the vertex turns relative nodes back into editor coordinates. The second line rises
    // 25 over 50 pixels, so from (-50, 100) it reaches the left border x = 0 at y = 125.
    const QPointF nearA = item->getNodes()[0] + vertex;
    const QPointF nearB = item->getNodes()[2] + vertex;
    EXPECT_NEAR(nearA.x(), 0, 1e-3);
    EXPECT_NEAR(nearB.x(), 0, 1e-3);
    EXPECT_NEAR(nearB.y(), 125, 1e-3);
}

TEST_F(AngleItem, SetNodeOutsideRangeDoesNothingAndCountAppends)
{
    MvGsAngle* item = makeAngle({QPointF(110, 100), QPointF(200, 100)});
    // With two nodes present, indexes 5 and 3 lie past the end and are ignored, while 2 equals the
    // count and appends.
    item->setNode(5, QPointF(1, 1));
    EXPECT_EQ(item->getNodes().size(), 2);
    item->setNode(3, QPointF(1, 1));
    EXPECT_EQ(item->getNodes().size(), 2);
    item->setNode(2, QPointF(100, 90));
    ASSERT_EQ(item->getNodes().size(), 3);
    // (100, 90) less the item position (110, 100).
    EXPECT_EQ(item->getNodes()[2], QPointF(-10, -10));
    EXPECT_EQ(item->type(), 66651);
}

TEST_F(AngleItem, IntersectionAtOriginCountsAsNone)
{
    EXPECT_EQ(MvGsAngle::intersectLines(QLineF(-1, 0, 1, 0), QLineF(0, -1, 0, 1)), QPointF(0, 0));
    EXPECT_EQ(MvGsAngle::intersectLines(QLineF(0, 5, 10, 5), QLineF(3, 0, 3, 10)), QPointF(3, 5));
    // The diagonal meets the lower edge y = 300 before the right edge x = 400, so it ends at (300,
    // 300).
    EXPECT_EQ(MvGsAngle::extendLineToRect(QPointF(0, 0), QPointF(10, 10), 400, 300), QLineF(0, 0, 300, 300));
}

} // namespace
