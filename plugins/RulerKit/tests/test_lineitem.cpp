/*
 * Exercises the line item on its own, passing Qt mouse events straight to its handlers and not
 * through a drawing tool. A recording manipulator takes the place of the real one, so tests can
 * tell which edits the item reports. The cases cover hit testing, bounds, dragging of the ends and
 * of the body, and the lock. The fixture owns the items as well as the manipulator they point to,
 * and destroys the items first.
 */
#include "mvgslineitem.h"
#include "rulerkittestenv.h"

#include "rkgseditor.h"

#include <QMouseEvent>

#include <memory>
#include <vector>

namespace rulerkit_lineitem {

// Records the shape changes the items report.
class ShapeProbe : public scenetest::TestManipulator
{
public:
    using TestManipulator::TestManipulator;
    // The change is only recorded and nothing is written to the kernel. The list holds plain
    // pointers, valid while the fixture keeps the items.
    void gsObjectChangedShape(RkGsObject* object) override { reported << object; }
    QList<RkGsObject*> reported;
};

class LineItem : public rulerkittest::PanelTest
{
protected:
    void SetUp() override
    {
        // The base fixture goes first, because it provides the undo stack handed to the probe.
        rulerkittest::PanelTest::SetUp();
        probe = std::make_unique<ShapeProbe>(stack, false);
    }

    MvGsDistance* makeLine(const QPointF& start, const QPointF& end)
    {
        auto* item = new MvGsDistance(probe.get(), editor, QStringLiteral("Distance"), QStringLiteral("Distance_Line_1"));
        item->setPos(start);
        // The end point is relative to the item's position, so (100, 100) to (200, 100) is stored
        // as (100, 0).
        item->setEndPoint(end - start);
        // The fixture takes ownership here; the caller gets a borrowed pointer and must not delete
        // it.
        m_items.emplace_back(item);
        return item;
    }

    std::unique_ptr<ShapeProbe> probe;

    void TearDown() override
    {
        // The items hold a pointer to the probe, so they have to be gone before it is reset, and
        // both before the base fixture is torn down.
        m_items.clear();
        probe.reset();
        rulerkittest::PanelTest::TearDown();
    }

    static void send(MvGsLineItem* item, QEvent::Type type, const QPointF& at, Qt::MouseButton button = Qt::LeftButton)
    {
        // One point serves as local, scene and global position. On a release the button is named
        // as the cause but is no longer among those held down, as Qt reports it.
        QMouseEvent event(type, at, at, at, button, type == QEvent::MouseButtonRelease ? Qt::NoButton : button,
                          Qt::NoModifier);
        if (type == QEvent::MouseButtonPress)
            item->manipMousePressEvent(&event);
        else if (type == QEvent::MouseMove)
            item->manipMouseMoveEvent(&event);
        else
            item->manipMouseReleaseEvent(&event);
    }

private:
    std::vector<std::unique_ptr<MvGsDistance>> m_items;
};

struct HitCase {
    const char* name;
    QPointF point;
    bool hit;
    int part;
};

std::ostream& operator<<(std::ostream& os, const HitCase& c) { return os << c.name; }

class LineItemHit : public LineItem, public ::testing::WithParamInterface<HitCase> {};

TEST_P(LineItemHit, HitsLineThenHandles)
{
    const HitCase& c = GetParam();
    MvGsDistance* item = makeLine(QPointF(100, 100), QPointF(200, 100));
    // Starts at a value that no case expects, so a hit that leaves the part unset fails. On a miss
    // the part is not compared.
    int part = -5;
    EXPECT_EQ(item->isPointOnObject(c.point, part, 4), c.hit);
    if (c.hit) {
        EXPECT_EQ(part, c.part);
    }
}

// Part 1 is the end handle. Part 0 is given both for the line itself and for the start handle, so
// it does not tell the two apart.
INSTANTIATE_TEST_SUITE_P(LineItem, LineItemHit,
                         ::testing::Values(HitCase{"OnLine", QPointF(150, 101), true, 0},
                                           HitCase{"BesideLine", QPointF(150, 120), false, -1},
                                           HitCase{"PastEndOnHandle", QPointF(204, 100), true, 1},
                                           HitCase{"BeforeStartOnHandle", QPointF(96, 100), true, 0},
                                           HitCase{"FarPastEnd", QPointF(230, 100), false, -1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LineItem, TypeGeometryAndBounds)
{
    MvGsDistance* item = makeLine(QPointF(10, 10), QPointF(40, 50));
    EXPECT_EQ(item->type(), 66653);
    EXPECT_EQ(item->getLineKey(), "Distance_Line_1");
    EXPECT_EQ(item->getEndPoint(), QPointF(30, 40));
    const QRectF bounds = item->boundingRect();
    EXPECT_TRUE(bounds.contains(QPointF(30, 40)));
    // Bounds are in the item's own coordinates and reach beyond the start at (0, 0), which leaves
    // room for the handle there.
    EXPECT_TRUE(bounds.contains(QPointF(-5, -5)));
    item->adjustScale(2.0);
    EXPECT_DOUBLE_EQ(item->handleSize(), 5.5);
}

TEST_F(LineItem, DraggingEndSetsItDraggingStartKeepsEnd)
{
    MvGsDistance* item = makeLine(QPointF(100, 100), QPointF(200, 100));

    send(item, QEvent::MouseButtonPress, QPointF(200, 100));
    EXPECT_TRUE(item->isNodeMoving());
    send(item, QEvent::MouseMove, QPointF(220, 130));
    send(item, QEvent::MouseButtonRelease, QPointF(220, 130));
    EXPECT_EQ(item->pos(), QPointF(100, 100));
    // The position stays put while the end is dragged, so the new end is (220, 130) minus (100,
    // 100).
    EXPECT_EQ(item->getEndPoint(), QPointF(120, 30));

    send(item, QEvent::MouseButtonPress, QPointF(100, 100));
    send(item, QEvent::MouseMove, QPointF(90, 80));
    send(item, QEvent::MouseButtonRelease, QPointF(90, 80));
    EXPECT_EQ(item->pos(), QPointF(90, 80));
    // Dragging the start moves the position, so the relative end must change to (130, 50) for the
    // far end to stay where it was.
    EXPECT_EQ(item->pos() + item->getEndPoint(), QPointF(220, 130));
    // One report for either drag.
    EXPECT_EQ(probe->reported.size(), 2);
    EXPECT_FALSE(item->isNodeMoving());
}

TEST_F(LineItem, BodyDragMovesWithoutReport)
{
    MvGsDistance* item = makeLine(QPointF(100, 100), QPointF(200, 100));
    send(item, QEvent::MouseButtonPress, QPointF(150, 100));
    EXPECT_TRUE(item->isMoving());
    send(item, QEvent::MouseMove, QPointF(160, 110));
    send(item, QEvent::MouseButtonRelease, QPointF(160, 110));
    EXPECT_EQ(item->pos(), QPointF(110, 110));
    // Moving the whole line leaves its end point alone and, unlike dragging an end, is not
    // reported by the item.
    EXPECT_TRUE(probe->reported.isEmpty());
}

TEST_F(LineItem, LockedItemIgnoresPress)
{
    MvGsDistance* item = makeLine(QPointF(100, 100), QPointF(200, 100));
    item->setLocked(true);
    // Built here and not by the helper, because the accepted flag is read afterwards.
    QMouseEvent event(QEvent::MouseButtonPress, QPointF(150, 100), QPointF(150, 100), QPointF(150, 100),
                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    item->manipMousePressEvent(&event);
    // Qt creates events as accepted, so a false value shows that the locked item passed the press
    // on.
    EXPECT_FALSE(event.isAccepted());
    EXPECT_FALSE(item->isMoving());
}

} // namespace
