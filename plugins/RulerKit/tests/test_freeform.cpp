/*
 * Exercises the two freehand tools: the outline, which closes itself and reports an area and a
 * perimeter, and the open line, which reports a length. A test either draws with simulated mouse
 * events or puts a finished object into the kernel with pushStored. It then compares the graphics
 * item, the stored parameters read by param and the computed text read by valueText. Nodes are
 * relative to the object's position, so a drawing begun at (100, 100) has (0, 0) as its first
 * node. The tools and their panel are shared through tools(), so a test that deactivates a tool
 * activates it again before it ends.
 */
#include "mvgsfreeform.h"
#include "mvgsmanipfreeform.h"
#include "mvguimeasurementtool.h"
#include "rulerkittestenv.h"

#include "rkgseditor.h"
#include "rkkerneldata.h"
#include "rkkernelobjectdata.h"
#include "rksignalcenter.h"

#include <QPolygonF>
#include <QSignalSpy>
#include <QToolButton>
#include <QUndoStack>

namespace rulerkit_freeform {

// This is the Greek letter mu, U+03BC. The micro sign U+00B5 looks the same but compares unequal,
// so expected texts have to use this one.
const QString kMicro = QString(QChar(0x03BC)) + "m";

using rulerkittest::tools;

class FreeForm : public rulerkittest::MeasureTest
{
protected:
    RkGsManipulator* tool() const override { return tools().freeForm; }
    MvGsFreeForm* drawing() const { return tools().freeForm->itemUnderConstruction(); }
    // The cast is unchecked, so the index must belong to this tool's own items. A null item stays
    // null through the cast, which is what lets a test assert on it.
    MvGsFreeForm* outline(int index) const { return static_cast<MvGsFreeForm*>(item(index)); }
};

TEST_F(FreeForm, ClickTracesWithHoverAndTheNextReleaseCommits)
{
    // A click without a drag leaves the outline open with its start as the only node. From here on
    // hover moves draw, with no button held.
    click(QPointF(100, 100));
    ASSERT_NE(drawing(), nullptr);
    EXPECT_EQ(drawing()->getNodes(), QPolygonF(QVector<QPointF>{QPointF(0, 0)}));
    hover(QPointF(200, 100));
    hover(QPointF(200, 200));
    // open while drawing: it has the free line's type and shows no area
    EXPECT_EQ(drawing()->type(), MvGsFreeForm::OpenType);
    EXPECT_TRUE(drawing()->getDisplayValue().isEmpty());
    // This press falls on the last node, so it adds no fourth one, and the outline is still under
    // construction until the release.
    EXPECT_TRUE(press(QPointF(200, 200)));
    EXPECT_EQ(drawing()->getNodes().size(), 3);
    release(QPointF(200, 200));
    EXPECT_EQ(drawing(), nullptr);
    ASSERT_NE(outline(1), nullptr);
    EXPECT_EQ(outline(1)->type(), MvGsFreeForm::ClosedType);
    EXPECT_EQ(outline(1)->getName(), "Free form1");
    EXPECT_EQ(param(1, "dispv").toString(), "Area");
    EXPECT_EQ(param(1, "nodes").value<QPolygonF>(), QPolygonF(QVector<QPointF>{QPointF(0, 0), QPointF(100, 0), QPointF(100, 100)}));
    // The triangle covers half of 100 by 100 pixels, 5000 square pixels. It reads as 5000 square
    // micrometres because the fixture's scale is one micrometre per pixel.
    EXPECT_EQ(outline(1)->getDisplayValue(), "5000.0 " + kMicro + QChar(0xB2));
}

// One pointer position after a press at (100, 100), with the number of nodes the drawing then has.
struct ArmCase {
    const char* name;
    QPointF to;
    int nodes;
};

// GoogleTest prints a parameter through this operator; without it a failing case would be shown as
// raw bytes.
std::ostream& operator<<(std::ostream& os, const ArmCase& c) { return os << c.name; }

class FreeFormArm : public FreeForm, public ::testing::WithParamInterface<ArmCase> {};

TEST_P(FreeFormArm, MovesCloserThanTenPixelsAddNothing)
{
    press(QPointF(100, 100));
    move(GetParam().to);
    // The item already exists while it has no nodes, so the zero in the first case is a node count
    // and not a missing drawing.
    ASSERT_NE(drawing(), nullptr);
    EXPECT_EQ(drawing()->getNodes().size(), GetParam().nodes);
}

// (106, 108) is 6 and 8 pixels away, a distance of exactly 10, so the limit itself counts as far
// enough. The start and the new node are then added together, which makes the count jump from 0 to
// 2.
INSTANTIATE_TEST_SUITE_P(FreeForm, FreeFormArm,
                         ::testing::Values(ArmCase{"NinePointNine", QPointF(109.9, 100), 0},
                                           ArmCase{"ExactlyTen", QPointF(106, 108), 2}),
                         [](const auto& info) { return std::string(info.param.name); });

// The scale is a QVariant so that an invalid one can stand for an absent calibration, which is a
// different case from a scale of zero.
struct ValueCase {
    const char* name;
    QPolygonF nodes;
    QVariant umPerPixel;
    const char* area;
    const char* length;
};

std::ostream& operator<<(std::ostream& os, const ValueCase& c) { return os << c.name; }

class FreeFormValues : public FreeForm, public ::testing::WithParamInterface<ValueCase> {};

TEST_P(FreeFormValues, AreaAndPerimeterOfTheStoredNodes)
{
    const ValueCase& c = GetParam();
    rulerkittest::setUmPerPixel(c.umPerPixel);
    // Storing the nodes directly bypasses the ten pixel spacing of a drawn outline, so nodes half
    // a pixel apart can be tested.
    rulerkittest::pushStored(MvGsManipFreeForm::kObjectType, 1, QPoint(300, 300), QVariant::fromValue(c.nodes));
    EXPECT_EQ(valueText(1, "Area"), QString::fromUtf8(c.area));
    EXPECT_EQ(valueText(1, "Length"), QString::fromUtf8(c.length));
}

// The perimeter includes the closing segment: the collinear nodes give 5 + 5 + 10 = 20 pixels, 40
// micrometres at 2 per pixel. Lengths use the rounded nodes as well: in the last case 1 + 2.236 +
// 2 = 5.236.
INSTANTIATE_TEST_SUITE_P(
    FreeForm, FreeFormValues,
    ::testing::Values(
        ValueCase{"CollinearAreaZeroIsAValue", QPolygonF(QVector<QPointF>{QPointF(0, 0), QPointF(5, 0), QPointF(10, 0)}), QSizeF(2, 2),
                  "0 nm²", "40.000 μm"},
        ValueCase{"TwoNodesNoValue", QPolygonF(QVector<QPointF>{QPointF(0, 0), QPointF(5, 0)}), QSizeF(2, 2), "", ""},
        ValueCase{"UmPerPixAbsent", QPolygonF(QVector<QPointF>{QPointF(0, 0), QPointF(10, 0), QPointF(0, 10)}), QVariant(), "", ""},
        ValueCase{"UmPerPixZero", QPolygonF(QVector<QPointF>{QPointF(0, 0), QPointF(10, 0), QPointF(0, 10)}), QSizeF(0, 0), "", ""},
        // (0.5, -0.5) enters as (1, 0): the triangle (0,0) (1,0) (0,2) has the area 1
        ValueCase{"HalvesRoundUpwards", QPolygonF(QVector<QPointF>{QPointF(0, 0), QPointF(0.5, -0.5), QPointF(0, 2)}), QSizeF(1, 1),
                  "1.000 μm²", "5.236 μm"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FreeForm, AreaConvertsThroughItsSideLength)
{
    rulerkittest::pushStored(MvGsManipFreeForm::kObjectType, 1, QPoint(0, 0),
                             QVariant::fromValue(QPolygonF(QVector<QPointF>{QPointF(0, 0), QPointF(500, 0), QPointF(500, 500), QPointF(0, 500)})),
                             QColor(Qt::red), 3);
    QString unit;
    const QVariant area = tools().freeForm->getCalculatedObjectValue(
        "Area", RkKernelData::getInstance()->getObject(MvGsManipFreeForm::kObjectType, 1), unit);
    // The square holds 250000 square micrometres, but the unit follows its side: 500 micrometres
    // are 0.5 mm, and 0.5 squared is 0.25.
    EXPECT_DOUBLE_EQ(area.toDouble(), 0.25);
    EXPECT_EQ(unit, "mm" + QString(QChar(0xB2)));
    QStringList units{"kept"};
    // The perimeter of 2000 micrometres is given in millimetres too.
    tools().freeForm->getCalculatedValues({"Length"}, RkKernelData::getInstance()->getObject(MvGsManipFreeForm::kObjectType, 1), units);
    EXPECT_EQ(units, QStringList({"kept", "mm"})) << "the list is appended to";
}

TEST_F(FreeForm, PanelUnitOutsideTheListGivesAutoForItemsAndIsStored)
{
    press(QPointF(0, 0));
    move(QPointF(20, 0));
    move(QPointF(20, 20));
    // The panel's unit is changed while the outline is still being drawn, because it is the
    // release that stores it.
    tools().panel->setAllowedUnits({9}, false);
    ASSERT_EQ(tools().panel->getUnitType(), 9);
    release(QPointF(20, 20));
    EXPECT_EQ(param(1, "ut").toInt(), 9);
    QString unit;
    // The stored unit 9 does not fit an area, so the item falls back to the automatic choice: half
    // of 20 by 20 is 200 square micrometres.
    EXPECT_DOUBLE_EQ(tools().freeForm->getCalculatedValue("Area", outline(1), unit).toDouble(), 200);
    EXPECT_EQ(unit, kMicro + QChar(0xB2));
}

TEST_F(FreeForm, ResolutionChangeScalesNodesAndRoundsThePosition)
{
    rulerkittest::pushStored(MvGsManipFreeForm::kObjectType, 1, QPoint(101, 51),
                             QVariant::fromValue(QPolygonF(QVector<QPointF>{QPointF(0, 0), QPointF(10.25, 0), QPointF(0, 7)})));
    // Counted after the object is in place, so that the comparison below covers the resolution
    // change alone, which must not add an undo step.
    const int before = stack->count();
    emit RkSignalCenter::getInstance()->signalCurrentResChangedByCamera(QSize(1280, 960), QSize(2560, 1920));
    EXPECT_EQ(param(1, "pos").toPoint(), QPoint(202, 102));
    // Both sides double, so all factors are 2. The position is held in whole pixels, while nodes
    // keep their fraction: 10.25 becomes 20.5.
    EXPECT_EQ(param(1, "nodes").value<QPolygonF>(), QPolygonF(QVector<QPointF>{QPointF(0, 0), QPointF(20.5, 0), QPointF(0, 14)}));
    EXPECT_EQ(outline(1)->pos(), QPointF(202, 102));
    EXPECT_EQ(stack->count(), before);
}

TEST_F(FreeForm, MovesWithASelectionAndStoresItsPosition)
{
    rulerkittest::pushStored(MvGsManipFreeForm::kObjectType, 1, QPoint(100, 100),
                             QVariant::fromValue(QPolygonF(QVector<QPointF>{QPointF(0, 0), QPointF(10, 0), QPointF(0, 10)})));
    outline(1)->moveObjectBy(QPointF(20, 5));
    EXPECT_EQ(outline(1)->pos(), QPointF(120, 105));
    // Moving the item does not go through the tool, so the tool has to be told before the stored
    // position is compared.
    tools().freeForm->gsObjectChangedShape(outline(1));
    EXPECT_EQ(param(1, "pos").toPoint(), QPoint(120, 105));
    EXPECT_EQ(param(1, "nodes").value<QPolygonF>().size(), 3);
}

TEST_F(FreeForm, FlagsNamesAndOwnButtonSlot)
{
    // The flags are asked for without an object, so the answer must not depend on one.
    EXPECT_EQ(tools().freeForm->getGsObjectFlags(nullptr), 1565);
    EXPECT_EQ(tools().freeLine->getGsObjectFlags(nullptr), 1565);
    EXPECT_EQ(tools().freeForm->getObjectTypeNames(), QStringList{"Free form"});
    EXPECT_EQ(tools().freeForm->getValueNames(), QStringList({"Area", "Length"}));
    // The slot is looked up by its text signature, so renaming it or changing its parameter gives
    // -1 here although the code still compiles.
    EXPECT_GE(tools().freeForm->metaObject()->indexOfSlot("slotFreeformButtonToggled(bool)"), 0);
    // The panel offers area units while this tool is active and drops them when it is deactivated.
    EXPECT_TRUE(tools().panel->areaUnits());
    tools().freeForm->deactivate();
    EXPECT_FALSE(tools().panel->areaUnits());
    editor->setManipulator(manipulator);
    tools().panel->ui.theFreeFormButton->setChecked(true);
    EXPECT_EQ(editor->getOverrideManipulator(), tools().freeForm);
    tools().panel->ui.theFreeFormButton->setChecked(false);
    EXPECT_NE(editor->getOverrideManipulator(), tools().freeForm);
    tools().freeForm->activate();
}

class FreeLine : public rulerkittest::MeasureTest
{
protected:
    RkGsManipulator* tool() const override { return tools().freeLine; }
    MvGsFreeForm* drawing() const { return tools().freeLine->itemUnderConstruction(); }
};

TEST_F(FreeLine, LengthLeavesTheClosingSegmentOut)
{
    rulerkittest::setUmPerPixel(QSizeF(2, 2));
    rulerkittest::pushStored(MvGsManipFreeLine::kObjectType, 1, QPoint(300, 300),
                             QVariant::fromValue(QPolygonF(QVector<QPointF>{QPointF(0, 0), QPointF(3, 0), QPointF(3, 4)})));
    // The segments are 3 and 4 pixels, 7 in all, or 14 micrometres at 2 per pixel. A closing
    // segment of 5 would have made it 24.
    EXPECT_EQ(valueText(1), "14.000 " + kMicro);
    EXPECT_TRUE(valueText(1, "Area").isEmpty());
}

TEST_F(FreeLine, LabelShowsTheLengthFromTheThirdNode)
{
    press(QPointF(100, 100));
    move(QPointF(120, 100));
    ASSERT_NE(drawing(), nullptr);
    EXPECT_EQ(drawing()->getNodes().size(), 2);
    EXPECT_TRUE(drawing()->getDisplayValue().isEmpty());
    move(QPointF(120, 130));
    // With the third node the label appears: 20 + 30 = 50.
    EXPECT_EQ(drawing()->getDisplayValue(), "50.000 " + kMicro);
    release(QPointF(120, 130));
    ASSERT_NE(item(1), nullptr);
    EXPECT_EQ(item(1)->getName(), "LEN1");
    EXPECT_EQ(item(1)->type(), MvGsFreeForm::OpenType);
    EXPECT_EQ(param(1, "dispv").toString(), "Length");
}

// Two nodes are enough for the line to be committed, but not for a value.
TEST_F(FreeLine, TwoNodeLineHasAnEmptyLabel)
{
    press(QPointF(100, 100));
    move(QPointF(120, 100));
    release(QPointF(120, 100));
    ASSERT_NE(item(1), nullptr);
    EXPECT_TRUE(item(1)->getDisplayValue().isEmpty());
    EXPECT_TRUE(valueText(1).isEmpty());
}

TEST_F(FreeLine, LineButtonActsOnlyForItsLineKind)
{
    MvGuiMeasurementTool* panel = tools().panel;
    QToolButton* button = panel->ui.theDistanceButton;
    // One button serves several line kinds, and this field decides which tool answers it. Kind 0
    // is not the free line, kind 1 is.
    panel->m_freehandType = 0;
    tools().freeLine->deactivate();
    editor->setManipulator(manipulator);
    RkGsManipulator* before = editor->getOverrideManipulator();
    // Qt emits toggled only when the state changes, so the button is unchecked first to make the
    // next call count.
    button->setChecked(false);
    button->setChecked(true);
    EXPECT_NE(editor->getOverrideManipulator(), tools().freeLine);
    button->setChecked(false);
    EXPECT_EQ(editor->getOverrideManipulator(), before);
    tools().freeLine->activate();
    // Activating the tool directly must not check a button that currently belongs to another line
    // kind.
    EXPECT_FALSE(button->isChecked());
    tools().freeLine->deactivate();
    panel->m_freehandType = 1;
    button->setChecked(true);
    EXPECT_EQ(editor->getOverrideManipulator(), tools().freeLine);
    button->setChecked(false);
    // The panel is shared, so the kind is put back before the tool is activated again.
    panel->m_freehandType = 0;
    tools().freeLine->activate();
}

} // namespace
