// Scene objects: pens, selection look, segment intersection, the trash button and the label.
#include "mvgsfloatinglabel.h"
#include "rkgseditor.h"
#include "rkkerneldata.h"
#include "scenetestenv.h"

#include <QFile>
#include <QGraphicsPixmapItem>
#include <QMouseEvent>

namespace scenetest {
namespace {

// Every test gets one object at (100, 100), made through the manipulator so that it has a kernel
// counterpart. Mouse tests call the object's handlers directly with events built by mouse(), then
// read isAccepted() to see whether the object took the event.
class SceneObjectTest : public SceneTest
{
protected:
    void SetUp() override
    {
        SceneTest::SetUp();
        object = manipulator->createObject(QStringLiteral("line"), QPointF(100, 100), Qt::green);
    }

    // A mouse event at a point in the editor's coordinates, as the manipulator hands it on.
    static QMouseEvent mouse(QEvent::Type type, const QPointF& at)
    {
        // A new QEvent counts as accepted, so a test that finds it not accepted knows that the
        // handler called ignore(). Handlers take a pointer, so callers keep the event in a
        // variable.
        return QMouseEvent(type, at, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    }

    TestGsObject* object = nullptr;
};

TEST_F(SceneObjectTest, SelectedObjectsAreDrawnAtHalfOpacity)
{
    object->setSelected(true);
    EXPECT_DOUBLE_EQ(object->opacity(), 0.5);
    object->setSelected(false);
    EXPECT_DOUBLE_EQ(object->opacity(), 1.0);

    // A current object is also selected. The rule works both ways: making it current selects it,
    // and ending the selection ends being current.
    object->setCurrent(true);
    EXPECT_TRUE(object->isSelected());
    object->setSelected(false);
    EXPECT_FALSE(object->isCurrent());
}

TEST_F(SceneObjectTest, ScaleAdjustKeepsThinPensCosmetic)
{
    auto* plain = new TestGsObject(manipulator, editor, QStringLiteral("plain"));
    plain->allowScaleAdjust(true);
    plain->setPenStyle(Qt::SolidLine, 2);
    plain->adjustScale(4.0);
    // Qt paints a pen of width 0 as a cosmetic line, one pixel wide at any zoom, so the outline
    // stays visible at scale 4.
    EXPECT_EQ(plain->outlineWidth(), 0.0);
    EXPECT_EQ(plain->getAdjustedScale(), 4.0);
    plain->adjustScale(1.0);
    EXPECT_EQ(plain->outlineWidth(), 2.0);
    // The width that was set is kept apart from the width that is drawn, so going back to scale 1
    // restores 2 without loss.
    EXPECT_EQ(plain->getPenWidth(), 2);
}

TEST_F(SceneObjectTest, PenScaleWidensObjectsThatDoNotAdapt)
{
    RkMediaInfo info;
    // The pen scale is read as a number from this media parameter. An object that doesn't adapt to
    // the zoom draws width 2 as 2 * 2.5 = 5.
    info.setParameter(RkMediaInfo::ParamServiceAppLogData, QByteArray("2.5"));
    RkKernelData::getInstance()->setMediaInfo(info);
    object->setPenStyle(Qt::SolidLine, 2);
    EXPECT_EQ(object->outlineWidth(), 5.0);
    EXPECT_EQ(RkGsObject::penScale(), 2.5);
    // The media info belongs to the shared kernel instance and penScale() is static, so the factor
    // isn't tied to this object. Empty info puts it back to 1.
    RkKernelData::getInstance()->setMediaInfo(RkMediaInfo());
    EXPECT_EQ(RkGsObject::penScale(), 1.0);
}

TEST_F(SceneObjectTest, ContrastPenFollowsTheLightness)
{
    // This yellow has an HSL lightness of about 217 out of 255, so black stands out against it.
    // The dark blue below has 60 and gets white.
    object->setColor(QColor(255, 255, 180));
    EXPECT_EQ(object->contrastPen().color(), QColor(Qt::black));
    object->setColor(QColor(0, 0, 120));
    EXPECT_EQ(object->contrastPen().color(), QColor(Qt::white));
    EXPECT_EQ(object->getColor(), QColor(0, 0, 120));
}

TEST(RkGsObjectLayers, LayersFollowTheZValue)
{
    // A layer includes its upper bound: 0 is still LayerImage and 0.5 already LayerLow; 3000 is
    // still LayerHigh and 3001 already LayerTop.
    const std::pair<double, RkGsObject::RkGsLayer> cases[] = {
        {-5, RkGsObject::LayerImage}, {0, RkGsObject::LayerImage},    {0.5, RkGsObject::LayerLow},
        {1000, RkGsObject::LayerLow}, {2000, RkGsObject::LayerMiddle}, {3000, RkGsObject::LayerHigh},
        {3001, RkGsObject::LayerTop}};
    for (const auto& [z, layer] : cases)
        EXPECT_EQ(RkGsObject::layerOf(z), layer) << z;
}

struct IntersectionCase
{
    QLineF a;
    QLineF b;
    bool meets;
    // Compared only when meets is true; the other cases leave it at its default.
    QPointF at;
};

TEST(RkGsObjectIntersection, SegmentsMeetWhereTheyShouldCollinearOnesInTheSharedPart)
{
    // Collinear segments give the middle of the part they share: 0 to 4 and 2 to 6 share 2 to 4,
    // hence (3, 0). Direction doesn't matter, as the vertical pair with one reversed segment
    // shows, and touching ends count as meeting. In the last case the full lines would cross at
    // (2, 2), but the second segment already ends at (1, 3).
    const IntersectionCase cases[] = {
        {{0, 0, 2, 2}, {0, 2, 2, 0}, true, {1.005, 1.005}},
        {{0, 0, 1, 0}, {0, 1, 1, 1}, false, {}},
        {{0, 0, 4, 0}, {2, 0, 6, 0}, true, {3, 0}},
        {{0, 0, 1, 0}, {1, 0, 2, 0}, true, {1, 0}},
        {{0, 0, 1, 0}, {2, 0, 3, 0}, false, {}},
        {{0, 0, 0, 4}, {0, 3, 0, 1}, true, {0, 2}},
        {{0, 0, 1, 1}, {3, 3, 5, 5}, false, {}},
        {{0, 0, 4, 4}, {0, 4, 1, 3}, false, {}},
    };
    for (const IntersectionCase& c : cases) {
        QPointF at(-99, -99);
        const bool meets = TestGsObject::linesIntersect(c.a.p1(), c.a.p2(), c.b.p1(), c.b.p2(), at);
        // The two coordinates in the message help to find the failing row.
        EXPECT_EQ(meets, c.meets) << c.a.x2() << "," << c.b.x1();
        if (c.meets) {
            EXPECT_NEAR(at.x(), c.at.x(), 1e-9);
            EXPECT_NEAR(at.y(), c.at.y(), 1e-9);
        }
    }
}

TEST_F(SceneObjectTest, PressAndReleaseOnTheTrashRemovesTheObject)
{
    editor->setCurrentObject(object, false);
    ASSERT_TRUE(object->getTrashButton()->isVisible());
    // Read now, because after the removal the object is no longer in the map and has no index to
    // ask for.
    const int index = manipulator->getObjectIdx(object);
    // Events carry editor coordinates, so the object's position is added to a point given relative
    // to the object.
    const QPointF onTrash = object->pos() + QPointF(5, 5);

    QMouseEvent press = mouse(QEvent::MouseButtonPress, onTrash);
    object->manipMousePressEvent(&press);
    EXPECT_TRUE(press.isAccepted());
    QMouseEvent release = mouse(QEvent::MouseButtonRelease, onTrash);
    // Pressing only arms the button; the release on it removes the object. This happens inside the
    // object's own handler, so the object has to outlive the call.
    object->manipMouseReleaseEvent(&release);
    EXPECT_TRUE(release.isAccepted());
    EXPECT_EQ(manipulator->getGsObject(index), nullptr);
    EXPECT_EQ(RkKernelData::getInstance()->getObject(kTestObjectType, index), nullptr);
}

TEST_F(SceneObjectTest, ReleaseElsewhereKeepsTheObjectAndShowsTheTrashAgain)
{
    editor->setCurrentObject(object, false);
    const int index = manipulator->getObjectIdx(object);
    const QPointF onTrash = object->pos() + QPointF(5, 5);
    const QPointF away = object->pos() + QPointF(150, 80);

    QMouseEvent press = mouse(QEvent::MouseButtonPress, onTrash);
    object->manipMousePressEvent(&press);
    QMouseEvent move = mouse(QEvent::MouseMove, away);
    object->manipMouseMoveEvent(&move);
    // Leaving the button with the mouse down hides it. Only the release brings it back, and as it
    // happens elsewhere, nothing is removed.
    EXPECT_FALSE(object->getTrashButton()->isVisible());
    QMouseEvent release = mouse(QEvent::MouseButtonRelease, away);
    object->manipMouseReleaseEvent(&release);
    EXPECT_FALSE(release.isAccepted());
    EXPECT_EQ(manipulator->getGsObject(index), object);
    EXPECT_TRUE(object->getTrashButton()->isVisible());
}

TEST_F(SceneObjectTest, LockedObjectsIgnoreInput)
{
    editor->setCurrentObject(object, false);
    object->setLocked(true);
    // The same point on the trash button is accepted while the object is unlocked, so the refusal
    // comes from the lock.
    QMouseEvent press = mouse(QEvent::MouseButtonPress, object->pos() + QPointF(5, 5));
    object->manipMousePressEvent(&press);
    EXPECT_FALSE(press.isAccepted());
}

TEST_F(SceneObjectTest, AlwaysHiddenHidesLabelAndButtonsForGood)
{
    object->setLabelVisible(true);
    object->setUseActiveButton(true);
    object->allowActiveVisible(true);
    editor->setCurrentObject(object, false);
    ASSERT_TRUE(object->getLabel()->isVisible());
    ASSERT_TRUE(object->getActiveButton()->isVisible());

    object->setAlwaysHidden(true);
    EXPECT_FALSE(object->getLabel()->isVisible());
    EXPECT_FALSE(object->getTrashButton()->isVisible());
    EXPECT_FALSE(object->getActiveButton()->isVisible());
    // Lifting the flag doesn't restore what was shown before. The label and the buttons stay
    // hidden until something shows them again.
    object->setAlwaysHidden(false);
    EXPECT_FALSE(object->getLabel()->isVisible());
    EXPECT_FALSE(object->getTrashButton()->isVisible());
    EXPECT_FALSE(object->getActiveButton()->isVisible());
}

TEST_F(SceneObjectTest, ActiveButtonTogglesAndOthersTurnGray)
{
    TestGsObject* other = manipulator->createObject(QStringLiteral("other"), QPointF(200, 200), Qt::red);
    for (TestGsObject* each : {object, other}) {
        each->setUseActiveButton(true);
        each->allowActiveVisible(true);
    }
    // The other button starts out pressed, so the test can see it released when this object's
    // button is pressed.
    other->setActivePressed(true);

    QMouseEvent press = mouse(QEvent::MouseButtonPress, object->pos() + QPointF(3, 3));
    // The trash button is moved out of the way, because otherwise it could lie over the pressed
    // point and take the press.
    object->setTrashPos(QPointF(-40, -40));
    object->manipMousePressEvent(&press);
    EXPECT_TRUE(press.isAccepted());
    // The active button switches on the press itself; unlike the trash button, it needs no
    // release.
    EXPECT_TRUE(object->getActivePressed());
    EXPECT_FALSE(other->getActivePressed());
    EXPECT_TRUE(object->isPointOnActiveButton(object->pos() + QPointF(3, 3)));
}

TEST_F(SceneObjectTest, LabelShowsNameAndValueWithAConnector)
{
    object->setLabelVisible(true);
    object->setDisplayValue(QStringLiteral("2.000 µm"));
    MvGsFloatingLabel* label = object->getLabel();
    EXPECT_EQ(label->type(), 65537);
    EXPECT_EQ(label->getText(), QStringLiteral("line: 2.000 µm"));
    EXPECT_EQ(object->getLabelPos(), QPointF(10, 10));
    // The label's origin is the bottom left corner of its text, so the text lies above it, at
    // negative y.
    EXPECT_EQ(label->getTextRect().bottomLeft(), QPointF(0, 0));
    const QRectF text = label->getTextRect();
    // The connector leaves the edge that faces the anchor; none when the anchor lies inside.
    object->setLabelAnchor(QPointF(10 + text.width() / 2, -100));
    // The anchor is given relative to the object, the connector relative to the label at (10, 10).
    // So y = -100 becomes -110, and the line starts at the middle of the top edge.
    EXPECT_EQ(label->getConnector(), QLineF(QPointF(text.width() * 0.5, text.top()), QPointF(text.width() / 2, -110)));
    object->setLabelAnchor(QPointF(-50, 10 - text.height() / 2));
    // Here the anchor becomes (-60, -height / 2) for the label, to the left of the text, so the
    // line starts at the middle of the left edge.
    EXPECT_EQ(label->getConnector().p1(), QPointF(0, text.height() * -0.5));
    // For the label this is (1, -1), just inside the text, so there is no connector.
    object->setLabelAnchor(QPointF(11, 9));
    EXPECT_TRUE(label->getConnector().isNull());
    EXPECT_TRUE(object->isPointOnLabel(object->pos() + QPointF(12, 5)));
}

TEST_F(SceneObjectTest, LabelDraggedPastTheRightEdgeStopsThere)
{
    object->setPos(300, 150);
    object->setLabelVisible(true);
    MvGsFloatingLabel* label = object->getLabel();
    const QRectF text = label->getTextRect();
    // The middle of the text, as the editor sees it. Half the height is subtracted because the
    // text extends upward from the label's origin.
    const QPointF onLabel = object->pos() + label->pos() + QPointF(text.width() / 2, -text.height() / 2);
    ASSERT_TRUE(object->isPointOnLabel(onLabel));

    QMouseEvent press = mouse(QEvent::MouseButtonPress, onLabel);
    object->manipMousePressEvent(&press);
    ASSERT_TRUE(press.isAccepted());
    // 500 to the right would carry the label out of the editor, so the drag has to be limited.
    QMouseEvent move = mouse(QEvent::MouseMove, onLabel + QPointF(500, 0));
    object->manipMouseMoveEvent(&move);
    EXPECT_TRUE(move.isAccepted());
    QMouseEvent release = mouse(QEvent::MouseButtonRelease, onLabel + QPointF(500, 0));
    object->manipMouseReleaseEvent(&release);

    // The text's right edge, not the label's origin, stops at the border, so the whole text stays
    // readable. The vertical position is untouched.
    EXPECT_DOUBLE_EQ(object->x() + label->x() + text.width(), editor->boundingRect().right());
    EXPECT_DOUBLE_EQ(label->y(), 10.0);
}

TEST_F(SceneObjectTest, ButtonsKeepTheirScreenSizeAndOpacity)
{
    QGraphicsPixmapItem* trash = object->getTrashButton();
    EXPECT_EQ(trash->pixmap().size(), QSize(20, 20));
    // A selected object is drawn at half opacity. Without this flag its child buttons would fade
    // with it; the next flag keeps them at 20 by 20 pixels when the view is zoomed.
    EXPECT_TRUE(trash->flags() & QGraphicsItem::ItemIgnoresParentOpacity);
    EXPECT_TRUE(trash->flags() & QGraphicsItem::ItemIgnoresTransformations);
    EXPECT_EQ(object->zValue(), 2000);
    // The z value of 2000 is the upper bound of LayerMiddle and still belongs to it.
    EXPECT_EQ(object->getLayer(), RkGsObject::LayerMiddle);
}

TEST(SceneResources, EveryPictureTheObjectsAskForExists)
{
    for (const char* name : {"trash-normal", "active-off", "active-on"}) {
        const QString path = QStringLiteral(":/morvaleresources/%1.png").arg(QLatin1String(name));
        EXPECT_TRUE(QFile::exists(path)) << name;
        // Existing isn't enough: the picture must also decode, since QImage is null for data it
        // can't read.
        EXPECT_FALSE(QImage(path).isNull()) << name;
    }
}

} // namespace
} // namespace scenetest
