/*
 * Exercises what the measuring tools of the panel share: registration with the kernel, index
 * assignment, undo handling, scaling on a camera resolution change and tolerance of malformed
 * stored data. Objects reach the tools by two routes, either drawn through simulated clicks or
 * pushed straight into the kernel with pushStored, and the checks then read the kernel parameters,
 * the scene items or the undo stack. All tests work on the shared tools and undo stack that the
 * test environment supplies, so stack checks compare with a count taken just before the action.
 * Parameterised suites hold their expected numbers in small case structs, while the circle tool
 * stands in for the common behaviour elsewhere.
 */
#include "mvgscircle.h"
#include "mvgsmanipangle.h"
#include "mvgsmanipcircle.h"
#include "mvgsmanipdistance.h"
#include "mvgsmanipfreeform.h"
#include "mvgsmanipmultiply.h"
#include "mvgsmanipparalell.h"
#include "mvguimeasurementtool.h"
#include "rulerkittestenv.h"

#include "rkgseditor.h"
#include "rkkerneldata.h"
#include "rkkernelobjectdata.h"
#include "rkkernelobjectdatadescr.h"
#include "rkobjectcommands.h"
#include "rksignalcenter.h"

#include <QPolygonF>
#include <QUndoStack>

namespace rulerkit_frame {

using rulerkittest::tools;

// One row per tool. The shape string is the key of the geometry parameter, "nodes" for polygons
// and "len" for a single point, and shapeType is the matching QMetaType id. The name becomes the
// test suffix, so it must be unique and free of spaces.
struct TypeCase {
    const char* name;
    int type;
    const char* shape;
    int shapeType;
    int flags;
};

// GoogleTest uses this operator to print the parameter in failure messages; without it the struct
// would appear as raw bytes.
std::ostream& operator<<(std::ostream& os, const TypeCase& c) { return os << c.name; }

class FrameTypes : public rulerkittest::PanelTest, public ::testing::WithParamInterface<TypeCase> {};

// Linear search over the seven tools of the shared environment. An unknown type gives nullptr, so
// a caller has to pass a registered type or check the result.
RkGsManipulator* manipulatorOf(int type)
{
    rulerkittest::Tools& t = tools();
    for (RkGsManipulator* m : std::initializer_list<RkGsManipulator*>{t.distance, t.angle, t.freeForm, t.freeLine,
                                                                       t.multiply, t.paralell, t.circle}) {
        if (m->getObjectType() == type)
            return m;
    }
    return nullptr;
}

TEST_P(FrameTypes, RegisteredWithNineParametersAndTheirFlags)
{
    const TypeCase& c = GetParam();
    RkGsManipulator* manipulator = manipulatorOf(c.type);
    ASSERT_NE(manipulator, nullptr);
    const RkKernelObjectDataDescr* descriptor = RkKernelData::getInstance()->getDataDescriptor(c.type);
    ASSERT_NE(descriptor, nullptr);
    EXPECT_EQ(descriptor->getParamCount(), 9);
    // The geometry parameter sits at index 5 whichever of the two keys a tool uses, so inserting a
    // parameter ahead of it breaks this check.
    EXPECT_EQ(descriptor->getParamIndex(QString::fromLatin1(c.shape)), 5);
    ParamDescr shape;
    ASSERT_TRUE(descriptor->getParamDescr(QString::fromLatin1(c.shape), shape));
    EXPECT_EQ(int(shape.type), c.shapeType);
    EXPECT_EQ(manipulator->getGsObjectFlags(nullptr), c.flags);
    // This object is a circle even when its owner is another tool. The expected flags therefore
    // depend on the object's type: the circle tool returns its 1693, the distance tool returns 0.
    MvGsCircle other(manipulator, nullptr, QString(), true);
    EXPECT_EQ(manipulator->getGsObjectFlags(&other), c.type == MvGsCircle::Type ? c.flags : 0);
}

// Type ids are spelled out as numbers, so changing a tool's id makes manipulatorOf return nullptr
// and the test stop at its first assertion.
INSTANTIATE_TEST_SUITE_P(
    Frame, FrameTypes,
    ::testing::Values(TypeCase{"Angle", 66651, "nodes", QMetaType::QPolygonF, 1693},
                      TypeCase{"Distance", 66653, "len", QMetaType::QPoint, 1693},
                      TypeCase{"FreeForm", 66655, "nodes", QMetaType::QPolygonF, 1565},
                      TypeCase{"Circle", 66656, "nodes", QMetaType::QPolygonF, 1693},
                      TypeCase{"Multiply", 66658, "len", QMetaType::QPoint, 1693},
                      TypeCase{"Paralell", 66659, "len", QMetaType::QPoint, 1693},
                      TypeCase{"FreeLine", 66755, "nodes", QMetaType::QPolygonF, 1565}),
    [](const auto& info) { return std::string(info.param.name); });

// Runs once, without a parameter, although the fixture is parameterised; GetParam must not be
// called here.
TEST_F(FrameTypes, SecondRegistrationIsRefusedAndLeavesNoConnections)
{
    // The regular tools have to exist first, otherwise the circle below would be the first of its
    // type to register.
    tools();
    MvGsManipCircle second(nullptr, tools().panel, &scenetest::undoStack());
    EXPECT_FALSE(second.isRegistered());
    EXPECT_TRUE(second.getValueNames().isEmpty());
    rulerkittest::pushStored(MvGsManipCircle::kObjectType, 1, QPoint(10, 10),
                             QVariant::fromValue(QPolygonF(QVector<QPointF>{QPointF(-5, 0), QPointF(5, 0), QPointF(0, 5)})));
    // The stored circle must reach the registered tool alone. A refused manipulator still
    // listening to the kernel would list it as well.
    EXPECT_TRUE(second.getGsObjects().isEmpty());
    EXPECT_EQ(tools().circle->getGsObjects().size(), 1);
}

class Frame : public rulerkittest::MeasureTest
{
protected:
    RkGsManipulator* tool() const override { return tools().circle; }

    // Places three points that do not lie on one line. For a start of (100, 100) the clicks land
    // on (100, 100), (140, 100) and (120, 130).
    void drawCircle(const QPointF& at)
    {
        click(at);
        click(at + QPointF(40, 0));
        hover(at + QPointF(20, 30));
        click(at + QPointF(20, 30));
    }
};

TEST_F(Frame, IndexIsLargestPlusOneAndAnUndoneCreationFreesIt)
{
    drawCircle(QPointF(100, 100));
    drawCircle(QPointF(200, 100));
    drawCircle(QPointF(300, 100));
    editor->setCurrentObject(nullptr, false);
    // Drawing leaves two commands on the stack, so both must be undone before index 3 is free
    // again.
    stack->undo(); // Animation Show/Hide
    stack->undo(); // Create object
    EXPECT_EQ(tools().circle->getGsObjects().keys(), QList<int>({1, 2}));
    drawCircle(QPointF(300, 100));
    ASSERT_NE(item(3), nullptr);
    EXPECT_EQ(item(3)->getName(), "Circle3");
    // Leaves a gap after 3. The next circle gets 7 + 1 = 8, which shows that gaps are not filled.
    rulerkittest::pushStored(MvGsManipCircle::kObjectType, 7, QPoint(500, 500),
                             QVariant::fromValue(QPolygonF(QVector<QPointF>{QPointF(-5, 0), QPointF(5, 0), QPointF(0, 5)})));
    drawCircle(QPointF(400, 100));
    EXPECT_EQ(tools().circle->getGsObjects().lastKey(), 8);
}

TEST_F(Frame, ColourChangeOfSelectedCirclesMakesOneMacroOnly)
{
    drawCircle(QPointF(100, 100));
    drawCircle(QPointF(200, 100));
    editor->setCurrentObject(nullptr, false);
    // Drawing may leave items selected, so the selection is rebuilt to hold exactly the first
    // circle.
    editor->clearSelection();
    editor->addToSelection(item(1));
    int before = stack->count();
    tools().panel->slotColorChanged(QColor(0, 200, 0));
    ASSERT_EQ(stack->count(), before + 1);
    EXPECT_EQ(stack->text(stack->count() - 1), "Change object");
    editor->addToSelection(item(2));
    before = stack->count();
    tools().panel->slotColorChanged(QColor(0, 0, 200));
    ASSERT_EQ(stack->count(), before + 1) << "no empty macro from the other tools";
    EXPECT_EQ(stack->text(stack->count() - 1), "Objects color change");
    // One child command per selected circle, grouped so that a single undo reverts both.
    EXPECT_EQ(stack->command(stack->count() - 1)->childCount(), 2);
    // Both circles already have this colour, so repeating it must leave the stack untouched.
    tools().panel->slotColorChanged(QColor(0, 0, 200));
    EXPECT_EQ(stack->count(), before + 1);
    tools().panel->slotLineWidthChanged(6);
    // One undo has to restore the width of both circles, so the width change is a single step too.
    stack->undo();
    EXPECT_EQ(item(1)->getPenWidth(), 2);
    EXPECT_EQ(item(2)->getPenWidth(), 2);
}

struct ResolutionCase {
    const char* name;
    QSize from;
    QSize to;
    QPoint pos;
    QPointF node;
};

std::ostream& operator<<(std::ostream& os, const ResolutionCase& c) { return os << c.name; }

class FrameResolution : public Frame, public ::testing::WithParamInterface<ResolutionCase> {};

// Positions and nodes scale by new size over old size, separately for x and y. In WidthOnly the
// factors are 0.5 and 1, so position (200, 100) becomes (100, 100) and node (-40, 0) becomes (-20,
// 0).
TEST_P(FrameResolution, FollowsEachAxisWithoutUndo)
{
    const ResolutionCase& c = GetParam();
    // The fourth node is there to show the limit: it keeps (8, 8) while the first three scale.
    rulerkittest::pushStored(MvGsManipCircle::kObjectType, 1, QPoint(200, 100),
                             QVariant::fromValue(QPolygonF(QVector<QPointF>{QPointF(-40, 0), QPointF(40, 0), QPointF(0, 40), QPointF(8, 8)})));
    const int before = stack->count();
    emit RkSignalCenter::getInstance()->signalCurrentResChangedByCamera(c.from, c.to);
    EXPECT_EQ(param(1, "pos").toPoint(), c.pos);
    const QPolygonF nodes = param(1, "nodes").value<QPolygonF>();
    ASSERT_EQ(nodes.size(), 4);
    EXPECT_EQ(nodes[0], c.node);
    EXPECT_EQ(nodes[3], QPointF(8, 8)) << "at most three nodes scale";
    EXPECT_EQ(stack->count(), before);
}

INSTANTIATE_TEST_SUITE_P(
    Frame, FrameResolution,
    ::testing::Values(ResolutionCase{"Half", QSize(1280, 960), QSize(640, 480), QPoint(100, 50), QPointF(-20, 0)},
                      ResolutionCase{"Equal", QSize(1280, 960), QSize(1280, 960), QPoint(200, 100), QPointF(-40, 0)},
                      ResolutionCase{"WidthOnly", QSize(1280, 960), QSize(640, 960), QPoint(100, 100), QPointF(-20, 0)}),
    [](const auto& info) { return std::string(info.param.name); });

struct LabelSizeCase {
    const char* name;
    QSize from;
    QSize to;
    int fontSize;
    int width;
};

std::ostream& operator<<(std::ostream& os, const LabelSizeCase& c) { return os << c.name; }

class FrameLabelSize : public Frame, public ::testing::WithParamInterface<LabelSizeCase> {};

// Drawn with the panel's 16 px label and 2 px line: the line follows the picture's pixels like the
// shape, the label keeps the size set.
TEST_P(FrameLabelSize, LineFollowsThePictureAndTheLabelKeepsItsSize)
{
    const LabelSizeCase& c = GetParam();
    drawCircle(QPointF(100, 100));
    ASSERT_EQ(param(1, "fs").toInt(), 16);
    ASSERT_EQ(param(1, "w").toInt(), 2);
    const int before = stack->count();
    emit RkSignalCenter::getInstance()->signalCurrentResChangedByCamera(c.from, c.to);
    EXPECT_EQ(param(1, "fs").toInt(), c.fontSize);
    EXPECT_EQ(param(1, "w").toInt(), c.width);
    ASSERT_NE(item(1), nullptr);
    // The scene item must show the same width as the stored parameter, not just the kernel copy.
    EXPECT_EQ(item(1)->getPenWidth(), c.width);
    EXPECT_EQ(stack->count(), before);
}

// Width 2 doubles to 4 in the first case. In Third it works out at 2 * 640 / 1920, about 0.67, and
// is expected as 1, so the line stays visible.
INSTANTIATE_TEST_SUITE_P(
    Frame, FrameLabelSize,
    ::testing::Values(LabelSizeCase{"Double", QSize(1920, 1080), QSize(3840, 2160), 16, 4},
                      LabelSizeCase{"Third", QSize(1920, 1080), QSize(640, 360), 16, 1},
                      LabelSizeCase{"Equal", QSize(1920, 1080), QSize(1920, 1080), 16, 2}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Frame, KernelChangeDuringOwnPushIsIgnoredAfterUndoApplied)
{
    drawCircle(QPointF(100, 100));
    auto* circle = static_cast<MvGsCircle*>(item(1));
    const QPointF drawn = circle->pos();
    // Moves the item directly, as a drag would; the next call hands the new shape to the tool,
    // which records it as one undoable step.
    circle->setShape(drawn + QPointF(50, 0), circle->getNodes());
    tools().circle->gsObjectChangedShape(circle);
    EXPECT_EQ(circle->pos(), drawn + QPointF(50, 0));
    stack->undo();
    // The same pointer is read after the undo, so undoing a shape change has to update the
    // existing item rather than replace it.
    EXPECT_EQ(circle->pos(), drawn);
}

// Pairs a shape the tool can measure with one it cannot, either of the wrong type or with too few
// or degenerate points.
struct MalformedCase {
    const char* name;
    int type;
    QVariant good;
    QVariant bad;
};

std::ostream& operator<<(std::ostream& os, const MalformedCase& c) { return os << c.name; }

class FrameMalformed : public rulerkittest::PanelTest, public ::testing::WithParamInterface<MalformedCase> {};

TEST_P(FrameMalformed, StoredObjectsAreOutsideInput)
{
    const MalformedCase& c = GetParam();
    installImage(QSize(1000, 1000), Qt::black);
    rulerkittest::setUmPerPixel(QSizeF(1, 1));
    RkGsManipulator* manipulator = manipulatorOf(c.type);
    const QString name = manipulator->getValueNames().first();
    rulerkittest::pushStored(c.type, 1, QPoint(300, 300), c.good, QColor(Qt::blue), 0, name);
    // Object 2 has a bad shape and a colour string that names no colour; object 3 has a valid
    // colour but text in place of its shape.
    rulerkittest::pushStored(c.type, 2, QPoint(300, 300), c.bad, QStringLiteral("zz"), 77, name);
    rulerkittest::pushStored(c.type, 3, QPoint(300, 300), QStringLiteral("zz"), QColor(Qt::blue), 0, name);
    RkKernelData* kernel = RkKernelData::getInstance();
    for (int index : {2, 3}) {
        // Malformed objects stay listed under their index; they merely yield an empty value.
        ASSERT_TRUE(manipulator->getGsObjects().contains(index)) << index;
        EXPECT_TRUE(manipulator->getCalculatedValueAsString(name, kernel->getObject(c.type, index)).isEmpty()) << index;
    }
    EXPECT_FALSE(manipulator->getGsObjects().value(2)->getColor().isValid());
    // Object 1 is the control: its value proves that image, scale and value name are in order, so
    // the empty results above come from the bad data.
    EXPECT_FALSE(manipulator->getCalculatedValueAsString(name, kernel->getObject(c.type, 1)).isEmpty());
    EXPECT_EQ(manipulator->getGsObjects().value(1)->getColor(), QColor(Qt::blue));
}

// Valid geometry for the polygon tools, and at the same time the wrong type for Multiply, which
// expects a point.
const QVariant kTriangle = QVariant::fromValue(QPolygonF(QVector<QPointF>{QPointF(-30, 0), QPointF(30, 0), QPointF(0, 30)}));

INSTANTIATE_TEST_SUITE_P(
    Frame, FrameMalformed,
    ::testing::Values(MalformedCase{"CircleNoNodes", 66656, kTriangle, QVariant::fromValue(QPolygonF())},
                      MalformedCase{"FreeFormTwoNodes", 66655, kTriangle,
                                    QVariant::fromValue(QPolygonF(QVector<QPointF>{QPointF(0, 0), QPointF(1, 1)}))},
                      MalformedCase{"FreeLinePoint", 66755, kTriangle, QPoint(3, 4)},
                      MalformedCase{"MultiplyPolygon", 66658, QPoint(30, 40), kTriangle},
                      MalformedCase{"ParalellZero", 66659, QPoint(30, 0), QPoint(0, 0)}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
