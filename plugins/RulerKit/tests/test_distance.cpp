/*
 * Tests the distance tool from mouse input to kernel object, undo stack, panel and label. A drag,
 * or two separate presses, makes one line, stored as a start position in image coordinates and a
 * vector in whole pixels; the item shows it shifted back by the image limit. Values are computed
 * from the stored object and the calibration in force, so most tests draw with drag() and then
 * read param() or valueText(). Panel, tool and line counter are shared across the program, which
 * is why counters are compared with a reading taken at the start.
 */
#include "mvgsmanipdistance.h"
#include "mvgslineitem.h"
#include "mvguimeasurementtool.h"
#include "rulerkittestenv.h"

#include "irkkernelimage.h"
#include "rkappsettings.h"
#include "rkcalibdata.h"
#include "rkcalibrationcommands.h"
#include "rkgseditor.h"
#include "rkimage.h"
#include "rkimagetools.h"
#include "rkkerneldata.h"
#include "rkkernelobjectdata.h"
#include "rkkernelobjectdatadescr.h"
#include "rkmediainfo.h"
#include "rkobjectcommands.h"
#include "rkshowncalibration.h"
#include "rksignalcenter.h"

#include <QGraphicsSceneHoverEvent>
#include <QGraphicsSceneMouseEvent>
#include <QPolygonF>
#include <QSignalSpy>
#include <QUndoStack>

#include <cmath>

namespace rulerkit_distance {

// Greek mu, U+03BC, as the tool writes it, not the similar micro sign.
const QString kMicro = QString(QChar(0x03BC)) + "m";

using rulerkittest::setUmPerPixel;
using rulerkittest::tools;

class Distance : public rulerkittest::PanelTest
{
protected:
    void SetUp() override
    {
        rulerkittest::PanelTest::SetUp();
        installImage(QSize(1000, 1000), Qt::black);
        // The limit starts at (100, 50), so an editor point (10, 10) is stored as (110, 60). Tests
        // that check positions depend on this offset.
        RkKernelData::getInstance()->getImage()->setLimit(QRect(100, 50, 800, 900));
        setUmPerPixel(QSizeF(1, 1));
        // Set before the assertion because TearDown uses the pointer even when SetUp fails there.
        distance = tools().distance;
        panel = tools().panel;
        ASSERT_TRUE(distance->isRegistered());
        distance->activate();
    }

    void TearDown() override
    {
        distance->deactivate();
        rulerkittest::PanelTest::TearDown();
    }

    bool mouse(QEvent::Type type, const QPointF& at, Qt::MouseButton button = Qt::LeftButton)
    {
        return rulerkittest::sendMouse(distance, type, at, button);
    }

    void hover(const QPointF& at) { rulerkittest::sendHoverMove(distance, at); }

    // One full gesture with the left button. The release has to be far enough from the press, or
    // the line stays under construction.
    void drag(const QPointF& from, const QPointF& to)
    {
        mouse(QEvent::GraphicsSceneMousePress, from);
        mouse(QEvent::GraphicsSceneMouseMove, to);
        mouse(QEvent::GraphicsSceneMouseRelease, to);
    }

    const RkKernelObjectData* object(int index)
    {
        return RkKernelData::getInstance()->getObject(MvGsManipDistance::kObjectType, index);
    }

    QVariant param(int index, const char* name)
    {
        // The object is looked up once and checked, so a missing one gives an invalid variant.
        const RkKernelObjectData* o = object(index);
        if (!o)
            return QVariant();
        const auto* descriptor = RkKernelData::getInstance()->getDataDescriptor(MvGsManipDistance::kObjectType);
        return descriptor->getValue(o->getDefaultKeyframes(), QLatin1String(name));
    }

    QString valueText(int index)
    {
        return distance->getCalculatedValueAsString(distance->getValueNames().first(), object(index));
    }

    MvGsManipDistance* distance = nullptr;
    MvGuiMeasurementTool* panel = nullptr;
};

TEST_F(Distance, DragStoresOneLineShiftedByLimit)
{
    // The counter runs on through the whole program, so the expected line key is built from its
    // value before the drag.
    const unsigned counter = MvGsManipDistance::lineCounter();
    drag(QPointF(10, 10), QPointF(40, 50));
    EXPECT_EQ(distance->itemUnderConstruction(), nullptr);
    ASSERT_NE(object(1), nullptr);
    EXPECT_EQ(param(1, "pos").toPoint(), QPoint(110, 60));
    // The second point is kept as a vector from the first: (40 - 10, 50 - 10) = (30, 40), which is
    // 50 pixels long.
    EXPECT_EQ(param(1, "len").toPoint(), QPoint(30, 40));
    EXPECT_EQ(param(1, "w").toInt(), panel->getLineWidth());
    EXPECT_EQ(valueText(1), "50.000 " + kMicro);
    auto* item = static_cast<MvGsLineItem*>(distance->getGsObjects().value(1));
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->getName(), "Distance1");
    EXPECT_EQ(item->getLineKey(), QString("Distance_Line_%1").arg(counter));
    EXPECT_EQ(MvGsManipDistance::lineCounter(), counter + 1);
    // Drawing pushes the creation first and the visibility command after it; the check guards the
    // index count() - 2 below.
    ASSERT_GE(stack->count(), 2);
    EXPECT_EQ(stack->text(stack->count() - 2), "Create object");
    EXPECT_EQ(stack->text(stack->count() - 1), "Animation Show/Hide");
}

TEST_F(Distance, ClickKeepsDrawingAndNextPressFinishes)
{
    mouse(QEvent::GraphicsSceneMousePress, QPointF(10, 10));
    // The release is about 7.07 pixels from the press, too near to end the line, so it is not
    // accepted and drawing goes on.
    EXPECT_FALSE(mouse(QEvent::GraphicsSceneMouseRelease, QPointF(15, 15)));
    ASSERT_NE(distance->itemUnderConstruction(), nullptr);
    hover(QPointF(60, 10));
    // The end point is relative to the item at (10, 10), so the pointer at (60, 10) gives (50, 0).
    EXPECT_EQ(distance->itemUnderConstruction()->getEndPoint(), QPointF(50, 0));
    EXPECT_FALSE(mouse(QEvent::GraphicsSceneMousePress, QPointF(60, 10)));
    EXPECT_EQ(distance->itemUnderConstruction(), nullptr);
    EXPECT_EQ(param(1, "len").toPoint(), QPoint(50, 0));
}

TEST_F(Distance, SecondPressWithoutMovementStoresInitialVector)
{
    mouse(QEvent::GraphicsSceneMousePress, QPointF(10, 10));
    mouse(QEvent::GraphicsSceneMouseRelease, QPointF(10, 10));
    mouse(QEvent::GraphicsSceneMousePress, QPointF(10, 10));
    // Without any pointer movement the line still has the vector it was created with, and that
    // vector is what gets stored.
    EXPECT_EQ(param(1, "len").toPoint(), QPoint(15, -15));
}

TEST_F(Distance, OtherButtonsNeitherStartNorFinish)
{
    EXPECT_FALSE(mouse(QEvent::GraphicsSceneMousePress, QPointF(10, 10), Qt::RightButton));
    EXPECT_EQ(distance->itemUnderConstruction(), nullptr);
    mouse(QEvent::GraphicsSceneMousePress, QPointF(10, 10));
    mouse(QEvent::GraphicsSceneMouseRelease, QPointF(10, 10));
    // A middle press leaves the line under construction, although a left press at this place would
    // finish it.
    EXPECT_FALSE(mouse(QEvent::GraphicsSceneMousePress, QPointF(50, 50), Qt::MiddleButton));
    EXPECT_NE(distance->itemUnderConstruction(), nullptr);
    // a release of any button far enough away finishes
    EXPECT_TRUE(mouse(QEvent::GraphicsSceneMouseRelease, QPointF(50, 50), Qt::RightButton));
    EXPECT_EQ(distance->itemUnderConstruction(), nullptr);
}

TEST_F(Distance, ReturnToStartStoresZeroWithoutValue)
{
    mouse(QEvent::GraphicsSceneMousePress, QPointF(10, 10));
    mouse(QEvent::GraphicsSceneMouseRelease, QPointF(10, 10));
    // This hover replaces the initial vector with (0, 0); the line is stored all the same, but a
    // zero length has no value text.
    hover(QPointF(10, 10));
    mouse(QEvent::GraphicsSceneMousePress, QPointF(10, 10));
    EXPECT_EQ(param(1, "len").toPoint(), QPoint(0, 0));
    EXPECT_TRUE(valueText(1).isEmpty());
}

// One way for a medium to be without a usable calibration.
struct CalibrationCase {
    const char* name;
    QVariant umPerPixel;
};

std::ostream& operator<<(std::ostream& os, const CalibrationCase& c) { return os << c.name; }

class DistanceUncalibrated : public Distance, public ::testing::WithParamInterface<CalibrationCase> {};

TEST_P(DistanceUncalibrated, StoresLineWithoutValue)
{
    setUmPerPixel(GetParam().umPerPixel);
    drag(QPointF(10, 10), QPointF(40, 50));
    ASSERT_NE(object(1), nullptr);
    // Starts with a dummy text to show that the call clears the unit when there is no value.
    QString unit = "x";
    EXPECT_FALSE(distance->getCalculatedObjectValue(distance->getValueNames().first(), object(1), unit).isValid());
    EXPECT_TRUE(unit.isEmpty());
    EXPECT_TRUE(valueText(1).isEmpty());
    // The same question asked through the item instead of the kernel object; both must give an
    // empty text.
    EXPECT_TRUE(distance->getCalculatedValueAsString(distance->getValueNames().first(),
                                                     distance->getGsObjects().value(1)).isEmpty());
}

// The parameter can be absent, zero or not a number; in each case the line is stored and only its
// value is missing.
INSTANTIATE_TEST_SUITE_P(Distance, DistanceUncalibrated,
                         ::testing::Values(CalibrationCase{"ParameterAbsent", QVariant()},
                                           CalibrationCase{"Zero", QSizeF(0, 0)},
                                           CalibrationCase{"NotFinite", QSizeF(NAN, NAN)}),
                         [](const auto& info) { return std::string(info.param.name); });

// A calibration for live frames and the length it should give.
struct LiveCase {
    const char* name;
    QSizeF liveUmPerPixel;
    double um; // of a 665-pixel line; 0 for no value
};

std::ostream& operator<<(std::ostream& os, const LiveCase& c) { return os << c.name; }

class DistanceOnLiveFrames : public Distance, public ::testing::WithParamInterface<LiveCase> {};

TEST_P(DistanceOnLiveFrames, MeasuresWithTheLiveCalibrationNotTheMediums)
{
    // Live frames shown over a captured image of another mode.
    setUmPerPixel(QSizeF(2.6, 2.6));
    // The live calibration takes the place of the medium's: 665 pixels at 0.325 give 216.125
    // micrometres, where the medium's 2.6 would give 1729.
    RkShownCalibration::setLiveUmPerPixel(GetParam().liveUmPerPixel);
    drag(QPointF(10, 10), QPointF(675, 10));
    ASSERT_NE(object(1), nullptr);
    QString unit;
    const QVariant value = distance->getCalculatedObjectValue(distance->getValueNames().first(), object(1), unit);
    // Live mode is switched off before the results are checked, since it is set through static
    // calls and would otherwise stay on for later tests.
    RkShownCalibration::endLiveFrames();
    if (GetParam().um == 0) {
        EXPECT_FALSE(value.isValid());
    } else {
        EXPECT_EQ(unit, kMicro);
        EXPECT_NEAR(value.toDouble(), GetParam().um, 1e-9);
    }
}

INSTANTIATE_TEST_SUITE_P(Distance, DistanceOnLiveFrames,
                         ::testing::Values(LiveCase{"Calibrated", QSizeF(0.325, 0.325), 665 * 0.325},
                                           LiveCase{"Uncalibrated", QSizeF(0, 0), 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Distance, DegreeCodeAtPanelCountsAsAutoForItems)
{
    setUmPerPixel(QSizeF(2, 2));
    drag(QPointF(10, 10), QPointF(760, 10));
    // The panel now allows only the degree code, which cannot apply to a length. The item then
    // chooses its unit automatically: 750 pixels at 2 micrometres are 1500 micrometres, shown as
    // 1.5 mm.
    panel->setAllowedUnits({9}, false);
    QString unit;
    const QVariant value = distance->getCalculatedValue(distance->getValueNames().first(),
                                                        distance->getGsObjects().value(1), unit);
    EXPECT_DOUBLE_EQ(value.toDouble(), 1.5);
    EXPECT_EQ(unit, "mm");
}

TEST_F(Distance, FlagsValuesAndNames)
{
    EXPECT_EQ(distance->getGsObjectFlags(nullptr), 1693);
    EXPECT_EQ(distance->getObjectTypeNames(), QStringList{"Distance"});
    EXPECT_EQ(distance->getValueNames(), QStringList{"Length"});
    // The order counts as well as the content: 5 stands between 2 and 3.
    EXPECT_EQ(distance->unitList(), QList<int>({0, 1, 2, 5, 3, 4, 6, 7, 8}));
    EXPECT_EQ(distance->magnifierOffset(), QPoint(110, 110));
    // Filled beforehand to show that the list is replaced, not extended. An unknown name with no
    // object still gives one entry, with an empty unit.
    QStringList units{"stale"};
    EXPECT_EQ(distance->getCalculatedValues({"Other"}, nullptr, units).size(), 1);
    EXPECT_EQ(units, QStringList{""});
}

// The pointer stands between pixels; the line is stored in whole ones. The label then reads what
// the data table and a reloaded image read.
TEST_F(Distance, LabelShowsTheStoredLengthOnceDrawnAndOnceMoved)
{
    // The drawn vector (30.4, 40.4) is about 50.56 pixels long, but it is stored rounded as (30,
    // 40), so both label and value must read 50.
    drag(QPointF(10, 10), QPointF(40.4, 50.4));
    auto* item = static_cast<MvGsLineItem*>(distance->getGsObjects().value(1));
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(param(1, "len").toPoint(), QPoint(30, 40));
    EXPECT_EQ(valueText(1), "50.000 " + kMicro);
    EXPECT_EQ(item->getDisplayValue(), valueText(1));

    item->setEndPoint(QPointF(60.4, 0.4));
    // Stores the moved end, rounding (60.4, 0.4) to (60, 0); the label has to follow the stored
    // vector, not the item's.
    distance->gsObjectChangedShape(item);
    EXPECT_EQ(valueText(1), "60.000 " + kMicro);
    EXPECT_EQ(item->getDisplayValue(), valueText(1));
}

TEST_F(Distance, LabelRefreshedFromTheItemReadsTheStoredLength)
{
    // The pointer tool and a change of calibration refresh the label from the item, whose end lies
    // between pixels: it reads the length the data window and the file read.
    drag(QPointF(10, 10), QPointF(40.4, 50.4));
    auto* item = static_cast<MvGsLineItem*>(distance->getGsObjects().value(1));
    ASSERT_NE(item, nullptr);
    // Only the item changes here and nothing is stored, so the kernel still holds (30, 40) when
    // the label is refreshed.
    item->setEndPoint(QPointF(30.4, 40.4));
    distance->updateDisplayValue(item, distance->getValueNames().first(), false, true);
    EXPECT_EQ(valueText(1), "50.000 " + kMicro);
    EXPECT_EQ(item->getDisplayValue(), valueText(1));
}

TEST_F(Distance, EndDragWritesChangeCommand)
{
    drag(QPointF(10, 10), QPointF(40, 50));
    auto* item = static_cast<MvGsLineItem*>(distance->getGsObjects().value(1));
    // The end point is relative to the start, so the new vector is stored as given and the
    // position stays at (110, 60).
    item->setEndPoint(QPointF(60, 0));
    distance->gsObjectChangedShape(item);
    EXPECT_EQ(stack->text(stack->count() - 1), "Change object");
    EXPECT_EQ(param(1, "len").toPoint(), QPoint(60, 0));
    EXPECT_EQ(param(1, "pos").toPoint(), QPoint(110, 60));
}



TEST_F(Distance, SelectingLoadsPanelWithoutSignals)
{
    // Set before drawing so that the line takes this colour; the panel is changed again afterwards
    // to make the reload visible.
    panel->setColor(QColor(1, 2, 3));
    drag(QPointF(10, 10), QPointF(40, 50));
    // The line is deselected first, so that the panel changes below are not made with it as
    // current object and selecting it again is a real change.
    editor->setCurrentObject(nullptr, false);
    panel->setColor(Qt::green);
    panel->setLineWidth(9);
    // The spies are made after the panel was changed by hand, so they count only signals caused by
    // selecting the line.
    QSignalSpy colour(panel, SIGNAL(signalColorChanged(QColor)));
    QSignalSpy width(panel, SIGNAL(signalWidthChanged(int)));
    editor->setCurrentObject(distance->getGsObjects().value(1), false);
    EXPECT_EQ(panel->getColor(), QColor(1, 2, 3));
    EXPECT_EQ(panel->getLineWidth(), 2);
    EXPECT_EQ(panel->getUnitType(), 0);
    EXPECT_EQ(colour.count() + width.count(), 0);
}

TEST_F(Distance, UndoingCreationRemovesItemRedoRestoresIt)
{
    drag(QPointF(10, 10), QPointF(40, 50));
    editor->setCurrentObject(nullptr, false);
    stack->undo(); // Animation Show/Hide
    stack->undo(); // Create object
    EXPECT_EQ(object(1), nullptr);
    EXPECT_FALSE(distance->getGsObjects().contains(1));
    // One redo brings back only the creation. The visibility command stays undone, but the item is
    // already there with its position and vector.
    stack->redo();
    ASSERT_NE(object(1), nullptr);
    ASSERT_TRUE(distance->getGsObjects().contains(1));
    auto* item = static_cast<MvGsLineItem*>(distance->getGsObjects().value(1));
    EXPECT_EQ(item->pos(), QPointF(10, 10));
    EXPECT_EQ(item->getEndPoint(), QPointF(30, 40));
}



int undoEntries(QUndoStack* stack) { return stack->count(); }

TEST_F(Distance, ColourChangeFollowsSelection)
{
    drag(QPointF(10, 10), QPointF(40, 50));
    editor->setCurrentObject(nullptr, false);
    // The current object and the selection are cleared separately, so that the first colour change
    // finds no line to act on.
    editor->clearSelection();
    const int before = undoEntries(stack);
    panel->slotColorChanged(QColor(200, 0, 0));
    EXPECT_EQ(undoEntries(stack), before);

    // With the line selected, the same slot pushes exactly one command and the stored colour
    // changes.
    editor->addToSelection(distance->getGsObjects().value(1));
    panel->slotColorChanged(QColor(0, 200, 0));
    ASSERT_EQ(undoEntries(stack), before + 1);
    EXPECT_EQ(stack->text(stack->count() - 1), "Change object");
    EXPECT_EQ(param(1, "col").value<QColor>(), QColor(0, 200, 0));

    // the width the line already has pushes nothing
    panel->slotLineWidthChanged(panel->getLineWidth());
    EXPECT_EQ(undoEntries(stack), before + 1);
}

TEST_F(Distance, SeveralSelectedMakeOneMacro)
{
    drag(QPointF(10, 10), QPointF(40, 50));
    drag(QPointF(100, 10), QPointF(140, 50));
    drag(QPointF(200, 10), QPointF(240, 50));
    editor->setCurrentObject(nullptr, false);
    for (RkGsObject* item : distance->getGsObjects())
        editor->addToSelection(item);
    ASSERT_EQ(editor->getSelectedObjects().size(), 3);
    const int before = undoEntries(stack);
    panel->slotLineWidthChanged(7);
    ASSERT_EQ(undoEntries(stack), before + 1);
    EXPECT_EQ(stack->text(stack->count() - 1), "Objects width change");
    // The macro holds one child command for each selected line, so a single undo reverts all
    // three.
    EXPECT_EQ(stack->command(stack->count() - 1)->childCount(), 3);
    for (int i = 1; i <= 3; ++i)
        EXPECT_EQ(param(i, "w").toInt(), 7);
    // undo shows the old width at once
    stack->undo();
    // Checks the items, not the stored values: undoing has to reach what is drawn as well.
    for (RkGsObject* item : distance->getGsObjects())
        EXPECT_EQ(item->getPenWidth(), 2);
}

TEST_F(Distance, UndoingFontSizeChangeShowsOldLabelSizeAtOnce)
{
    drag(QPointF(10, 10), QPointF(40, 50));
    drag(QPointF(100, 10), QPointF(140, 50));
    editor->setCurrentObject(nullptr, false);
    for (RkGsObject* item : distance->getGsObjects())
        editor->addToSelection(item);
    // Counted after both lines are drawn, so that the difference is the font size change alone.
    const int before = undoEntries(stack);
    panel->slotFontSizeChanged(30);
    ASSERT_EQ(undoEntries(stack), before + 1) << "the angle tool adds no empty entry";
    EXPECT_EQ(stack->text(stack->count() - 1), "Objects font size change");
    EXPECT_EQ(param(2, "fs").toInt(), 30);
    stack->undo();
    // The lines must return to the size 16 they were drawn with, without being selected again or
    // redrawn by the test.
    for (RkGsObject* item : distance->getGsObjects())
        EXPECT_EQ(static_cast<MvGsObject*>(item)->getLabelFontPixSize(), 16);
}

TEST_F(Distance, KernelChangeShowsLineShiftedByLimit)
{
    // The first line differs from the one set below in both position and vector, so the checks
    // cannot pass on old values.
    drag(QPointF(0, 0), QPointF(20, 20));
    RkParamKeyframeVector values(MvGsManipDistance::kObjectType, 9);
    // Only the position and the vector are filled in. Less the limit offset, (110, 60) appears at
    // (10, 10), and adding (30, 40) puts the end at (40, 50).
    values[3] = RkParamKeyframe(-1, QPoint(110, 60));
    values[5] = RkParamKeyframe(-1, QPoint(30, 40));
    stack->push(new CmdChangeObject(MvGsManipDistance::kObjectType, 1, values, false));
    auto* item = static_cast<MvGsLineItem*>(distance->getGsObjects().value(1));
    EXPECT_EQ(item->pos(), QPointF(10, 10));
    EXPECT_EQ(item->pos() + item->getEndPoint(), QPointF(40, 50));
}

// A change of camera resolution with the position and vector expected in the kernel afterwards.
struct ResolutionCase {
    const char* name;
    QSize from;
    QSize to;
    QPoint pos;
    QPoint len;
};

std::ostream& operator<<(std::ostream& os, const ResolutionCase& c) { return os << c.name; }

class DistanceResolution : public Distance, public ::testing::WithParamInterface<ResolutionCase> {};

TEST_P(DistanceResolution, FollowsEachAxisWithoutUndo)
{
    const ResolutionCase& c = GetParam();
    // Stored as position (110, 60) and vector (31, 41); the odd numbers make the rounding visible
    // when they are halved.
    drag(QPointF(10, 10), QPointF(41, 51));
    const int before = undoEntries(stack);
    emit RkSignalCenter::getInstance()->signalCurrentResChangedByCamera(c.from, c.to);
    EXPECT_EQ(param(1, "pos").toPoint(), c.pos);
    EXPECT_EQ(param(1, "len").toPoint(), c.len);
    // The rescaling follows the camera and is no user step, so it must not appear on the undo
    // stack.
    EXPECT_EQ(undoEntries(stack), before);
}

INSTANTIATE_TEST_SUITE_P(
    Distance, DistanceResolution,
    ::testing::Values(ResolutionCase{"HalfWidth", QSize(2560, 1920), QSize(1280, 960), QPoint(55, 30), QPoint(16, 21)},
                      ResolutionCase{"HeightOnly", QSize(2560, 1920), QSize(2560, 960), QPoint(110, 30), QPoint(31, 21)},
                      ResolutionCase{"ZeroOldWidth", QSize(0, 0), QSize(1280, 960), QPoint(110, 60), QPoint(31, 41)}),
    [](const auto& info) { return std::string(info.param.name); });



// Returns the last entries, oldest first. The lower bound of 0 covers a stack with fewer entries
// than asked for.
QStringList lastUndoTexts(QUndoStack* stack, int count)
{
    QStringList texts;
    for (int i = qMax(0, stack->count() - count); i < stack->count(); ++i)
        texts << stack->text(i);
    return texts;
}

TEST_F(Distance, VideoMediumInitialisesAnimationBetweenCreationAndShow)
{
    RkMediaInfo info;
    info.setParameter(RkMediaInfo::ParamMediaType, 50);
    info.setParameter(RkMediaInfo::ParamFileFormat, 50);
    // The calibration is given again because this info takes the place of the one from SetUp.
    info.setParameter(RkMediaInfo::ParamUmPerPix, QSizeF(1, 1));
    RkKernelData::getInstance()->setMediaInfo(info);
    // The test depends on this: without a video medium the animation command expected between the
    // other two would have no reason to appear.
    ASSERT_TRUE(RkKernelData::getInstance()->getMediaInfo().isVideoFile());
    drag(QPointF(10, 10), QPointF(40, 50));
    EXPECT_EQ(lastUndoTexts(stack, 3),
              QStringList({"Create object", "Initialize animation", "Animation Show/Hide"}));
}

// A stored distance as a loaded packet brings it: the kernel object first, the item from it.
void createStored(QUndoStack* stack, int index, const QVariant& len, const QVariant& colour, const QVariant& unit)
{
    const auto* descriptor = RkKernelData::getInstance()->getDataDescriptor(MvGsManipDistance::kObjectType);
    RkParamKeyframeVector values = descriptor->createKeyframeVector();
    descriptor->setValue(values, QStringLiteral("vis"), true);
    descriptor->setValue(values, QStringLiteral("col"), colour);
    descriptor->setValue(values, QStringLiteral("pos"), QPoint(300, 300));
    // The shape is put in by index just as it was passed, so that tests can also store a string or
    // a polygon where a point belongs.
    values[MvGsManipDistance::kShapeParam] = RkParamKeyframe(-1, len);
    descriptor->setValue(values, QStringLiteral("w"), 2);
    descriptor->setValue(values, QStringLiteral("fs"), 16);
    descriptor->setValue(values, QStringLiteral("ut"), unit);
    stack->push(new CmdCreateObject(MvGsManipDistance::kObjectType, index,
                                    new RkKernelObjectData(values, descriptor->getKeyframeTypes(), 0)));
}

TEST_F(Distance, IndexFollowsLargestKeyIncludingKernelBuiltItems)
{
    drag(QPointF(10, 10), QPointF(40, 50));
    drag(QPointF(100, 10), QPointF(140, 50));
    // Index 5 leaves a gap at 3 and 4. The next line gets 6, one more than the largest key, and
    // does not fill the gap.
    createStored(stack, 5, QPoint(30, 40), QColor(Qt::red), 0);
    ASSERT_TRUE(distance->getGsObjects().contains(5));
    drag(QPointF(200, 10), QPointF(240, 50));
    EXPECT_EQ(distance->getGsObjects().keys(), QList<int>({1, 2, 5, 6}));
    EXPECT_EQ(distance->getGsObjects().value(6)->getName(), "Distance6");
}

TEST_F(Distance, LineKeysCountAcrossMediaAndKernelBuiltItems)
{
    // The drag takes this number, the stored line the next one, and the line on the second medium
    // therefore first + 2.
    const unsigned first = MvGsManipDistance::lineCounter();
    drag(QPointF(10, 10), QPointF(40, 50));
    createStored(stack, 2, QPoint(30, 40), QColor(Qt::red), 0);
    auto* image = new RkImage(1000, 1000, 3, RkImage::Depth8);
    image->fillColor(0, 0, 0);
    RkImageTools::getInstance()->setImageAsNewMedia(image, QPointF(1, 1), 1.0, QStringLiteral("second"));
    // The new medium has no items, so the next line gets object index 1 again while the line key
    // goes on counting.
    ASSERT_TRUE(distance->getGsObjects().isEmpty());
    drag(QPointF(10, 10), QPointF(40, 50));
    auto* item = static_cast<MvGsLineItem*>(distance->getGsObjects().value(1));
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->getLineKey(), QString("Distance_Line_%1").arg(first + 2));
}

TEST_F(Distance, MalformedStoredObjectsGiveNoValueAndSpareTheWellFormed)
{
    // Well-formed lines stand before and after the two bad ones, so an error that spreads in
    // either direction would show.
    createStored(stack, 1, QPoint(30, 40), QColor(Qt::red), 0);
    createStored(stack, 2, QStringLiteral("zz"), QStringLiteral("zz"), 77);
    createStored(stack, 3, QVariant::fromValue(QPolygonF(QVector<QPointF>{QPointF(0, 0), QPointF(1, 1)})), QStringLiteral("#12"), 77);
    createStored(stack, 4, QPoint(6, 8), QColor(Qt::blue), 0);
    for (int index : {2, 3}) {
        // Bad data still gives an item; only its value text and its colour are missing.
        ASSERT_TRUE(distance->getGsObjects().contains(index));
        EXPECT_TRUE(valueText(index).isEmpty()) << index;
        EXPECT_FALSE(distance->getGsObjects().value(index)->getColor().isValid()) << index;
    }
    EXPECT_EQ(valueText(1), "50.000 " + kMicro);
    // The vector (6, 8) is 10 pixels long, which is 10 micrometres at this calibration.
    EXPECT_EQ(valueText(4), "10.000 " + kMicro);
    EXPECT_EQ(distance->getGsObjects().value(4)->getColor(), QColor(Qt::blue));
}

TEST_F(Distance, MagnifierSizeAppliesToTheNextMagnifierOnly)
{
    QGraphicsSceneHoverEvent enter(QEvent::GraphicsSceneHoverEnter);
    enter.setPos(QPointF(50, 50));
    enter.setScenePos(QPointF(50, 50));
    // Entering the image opens the magnifier, which takes its offset at that moment.
    distance->hoverEnterEvent(&enter);
    ASSERT_TRUE(RkGsManipulator::isLocalMagnifier());
    EXPECT_EQ(scenetest::TestManipulator::magnifierOffset(), QPointF(110, 110));
    RkAppSettings::setValue(QStringLiteral("MagnifierSize"), QSize(100, 100));
    // The tool reads the new setting at once, while the magnifier already open keeps its 110.
    EXPECT_EQ(distance->magnifierOffset(), QPoint(70, 70));
    EXPECT_EQ(scenetest::TestManipulator::magnifierOffset(), QPointF(110, 110));
    // Deactivating closes the magnifier, so the next hover enter has to open another one, which
    // then uses the offset of 70.
    distance->deactivate();
    ASSERT_FALSE(RkGsManipulator::isLocalMagnifier());
    distance->activate();
    distance->hoverEnterEvent(&enter);
    EXPECT_EQ(scenetest::TestManipulator::magnifierOffset(), QPointF(70, 70));
}



// The step is stored on the item and read by nothing else; its protected member is looked at
// through a member pointer taken in a derived class.
struct StepOf : RkGsObject
{
    // Naming the member through the derived class satisfies the access check, yet the pointer's
    // type belongs to RkGsObject, so it works on an item of any kind without a cast.
    static double of(const RkGsObject* item) { return item->*(&StepOf::m_step); }
};

// The frame width of a calibration and the step a new line should get from it.
struct StepCase {
    const char* name;
    double frameWidth;
    double step;
};

std::ostream& operator<<(std::ostream& os, const StepCase& c) { return os << c.name; }

class DistanceStep : public Distance, public ::testing::WithParamInterface<StepCase> {};

TEST_P(DistanceStep, FollowsCurrentCalibrationFrameWidth)
{
    const StepCase& c = GetParam();
    // The calibration is created first, because the second command refers to it by name.
    stack->push(new CmdCreateCalibration(QStringLiteral("cal"), RkCalibData(c.frameWidth, QStringLiteral("um"), 0)));
    stack->push(new CmdCurrentCalibration(QStringLiteral("cal")));
    drag(QPointF(10, 10), QPointF(40, 50));
    ASSERT_TRUE(distance->getGsObjects().contains(1));
    EXPECT_DOUBLE_EQ(StepOf::of(distance->getGsObjects().value(1)), c.step);
}

INSTANTIATE_TEST_SUITE_P(Distance, DistanceStep,
                         ::testing::Values(StepCase{"HalfImageWidth", 500, 2}, StepCase{"AtThreshold", 0.001, 0},
                                           StepCase{"Zero", 0, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace rulerkit_distance
