// The scale bar: the 1-2-5 length rule, the drop onto the image, editing, and the bar's answers to
// camera and device changes.
#include "workspacetestenv.h"

#include "irkkernelimage.h"
#include "mvgsmanipscaleruler.h"
#include "mvgsscaleruler.h"
#include "mvguistatusbar.h"
#include "mvscalerulerdrag.h"
#include "rkgseditor.h"
#include "rkkerneldata.h"
#include "rksignalcenter.h"

#include <QGraphicsSceneDragDropEvent>
#include <QLabel>
#include <QMimeData>
#include <QMouseEvent>
#include <QPointer>

#include <cmath>
#include <memory>

namespace workspacetest {
namespace {

// Works on an 800 x 600 image at 0.5 µm per pixel and editor scale 1, so a bar of 200 pixels reads
// 100 µm. Events are handed directly to the handlers of the manipulator or the bar instead of
// travelling through the scene.
class ScaleRulerTest : public WorkspaceTest
{
protected:
    void SetUp() override
    {
        WorkspaceTest::SetUp();
        ruler = statusBar().scaleManipulator();
        installMedium(QSize(800, 600), 3, RkImage::Depth8, 0.5);
        editor->setScale(1.0);
    }
    // Ends a drag that a test left open, so that its unfinished bar is deleted while the
    // manipulator is still usable.
    void TearDown() override
    {
        QGraphicsSceneDragDropEvent leave(QEvent::GraphicsSceneDragLeave);
        ruler->dragLeaveEvent(&leave);
        WorkspaceTest::TearDown();
    }

    // A scene drag event at the point, carrying the format with the data when given.
    struct Drag
    {
        // With null data the drag carries no format at all. The event starts unaccepted, so a
        // later isAccepted() shows the handler's own answer.
        Drag(QEvent::Type type, const QPointF& at, const char* data)
            : event(type)
        {
            if (data)
                mime.setData(QStringLiteral("ScaleDrag"), QByteArray(data));
            event.setMimeData(&mime);
            event.setScenePos(at);
            event.setAccepted(false);
        }
        // The event keeps a bare pointer to this data. Being declared first, the data is destroyed
        // last and outlives the event.
        QMimeData mime;
        QGraphicsSceneDragDropEvent event;
    };

    // Drags a 200-pixel bar in and drops it at the point.
    MvGsScaleRuler* dropBar(const QPointF& at)
    {
        // The enter event creates the bar and the drop turns that same bar into the image's
        // object, so both are needed in this order. If the drag is refused the result can be null
        // or an earlier bar.
        Drag enter(QEvent::GraphicsSceneDragEnter, at, "200");
        ruler->dragEnterEvent(&enter.event);
        Drag drop(QEvent::GraphicsSceneDrop, at, "200");
        ruler->dropEvent(&drop.event);
        return ruler->getScaleRuler();
    }
    // Uses one point for the local, window and screen position, and reports the left button as
    // held for every type, releases included.
    static QMouseEvent mouse(QEvent::Type type, const QPointF& at)
    {
        return QMouseEvent(type, at, at, at, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    }

    // Borrowed from the status bar; the fixture does not delete it.
    MvGsManipScaleRuler* ruler = nullptr;
};

// One row of the length rule: low and high bound the length in image pixels, and the last three
// fields are the expected results. A pixel length of 0 means that no length was found.
struct LengthCase
{
    const char* name;
    const char* unitSetting;
    double umPerPixel;
    int low;
    int high;
    double pixels;
    float value;
    QString unit;
};

class LengthRuleTest : public ScaleRulerTest, public ::testing::WithParamInterface<LengthCase>
{
};

TEST_P(LengthRuleTest, PicksTheLongestNiceLengthBetweenTheBounds)
{
    // The value and the unit start as -1 and "kept", so each row also shows which outputs are
    // written. Without calibration the value becomes 0 and the unit is left alone; below one
    // nanometre the unit is emptied.
    const LengthCase& c = GetParam();
    guitest::setSetting(QStringLiteral("RulerUnit"), QLatin1String(c.unitSetting));
    // The media info is a copy, so the new calibration counts only after it is set back into the
    // kernel.
    RkMediaInfo info = RkKernelData::getInstance()->getMediaInfo();
    info.setUmPerPixel(c.umPerPixel, c.umPerPixel);
    RkKernelData::getInstance()->setMediaInfo(info);
    float value = -1;
    QString unit = QStringLiteral("kept");
    EXPECT_DOUBLE_EQ(ruler->calcScaleLength(c.low, c.high, value, unit), c.pixels);
    EXPECT_FLOAT_EQ(value, c.value);
    EXPECT_EQ(unit, c.unit);
}

// The bounds are turned into a length first. 400 to 1000 pixels at 0.5 are 200 to 500 µm, so 500
// µm wins with 1000 pixels; 10 to 25 pixels are 5 to 12.5 µm, giving 10 µm and 20 pixels. In the
// imperial row 2 inches are 50800 µm, or 101600 pixels. The second row also shows that the setting
// may be written with a capital letter.
INSTANTIATE_TEST_SUITE_P(
    Cases, LengthRuleTest,
    ::testing::Values(LengthCase{"Metric500um", "metric", 0.5, 400, 1000, 1000, 500, kMicro},
                      LengthCase{"Metric10um", "Metric", 0.5, 10, 25, 20, 10, kMicro},
                      LengthCase{"Imperial2inch", "imperial", 0.5, 100000, 200000, 101600, 2, QStringLiteral("inch")},
                      LengthCase{"Uncalibrated", "metric", 0, 10, 25, 0, 0, QStringLiteral("kept")},
                      LengthCase{"BelowOneNanometre", "metric", 0.0001, 0, 4, 0, 0, QString()}),
    [](const ::testing::TestParamInfo<LengthCase>& info) { return std::string(info.param.name); });

TEST_F(ScaleRulerTest, DroppedBarBecomesTheImagesObject)
{
    const QPointF at(300, 200);
    Drag enter(QEvent::GraphicsSceneDragEnter, at, "200");
    ruler->dragEnterEvent(&enter.event);
    EXPECT_TRUE(enter.event.isAccepted());
    MvGsScaleRuler* bar = ruler->getDragRuler();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->getName(), QLatin1String("Scale ruler"));
    EXPECT_EQ(bar->type(), 66657);
    EXPECT_DOUBLE_EQ(bar->getLength(), 200);
    // The bar is centred on the cursor: 300 less half of 200 is 200.
    EXPECT_EQ(bar->pos(), QPointF(200, 200));
    EXPECT_EQ(bar->getColor(), QColor(Qt::white));
    EXPECT_EQ(bar->getDisplayValue(), QStringLiteral("100 ") + kMicro);
    EXPECT_DOUBLE_EQ(bar->getLabelFontPixels(), 14);

    // Marked as saved first, so that the drop can be seen to make the image unsaved.
    RkKernelData::getInstance()->setSavedState(true);
    Drag drop(QEvent::GraphicsSceneDrop, at, "200");
    ruler->dropEvent(&drop.event);
    EXPECT_TRUE(drop.event.isAccepted());
    // The drop keeps the dragged object instead of making a new one, and the drag pointer is
    // cleared.
    EXPECT_EQ(ruler->getScaleRuler(), bar);
    EXPECT_EQ(ruler->getDragRuler(), nullptr);
    EXPECT_FALSE(RkKernelData::getInstance()->isSavedState());
    EXPECT_EQ(ruler->getGsObjectFlags(bar), 1108);
    QStringList units;
    EXPECT_TRUE(ruler->getCalculatedValues({QStringLiteral("Length")}, nullptr, units).isEmpty());

    // A second bar is refused.
    Drag again(QEvent::GraphicsSceneDragEnter, at, "200");
    ruler->dragEnterEvent(&again.event);
    EXPECT_FALSE(again.event.isAccepted());
    EXPECT_EQ(ruler->getDragRuler(), nullptr);
}

TEST_F(ScaleRulerTest, DragsWithoutTheFormatOrOnABuddyAreIgnoredAndLeavingDeletesTheBar)
{
    Drag plain(QEvent::GraphicsSceneDragEnter, QPointF(100, 100), nullptr);
    ruler->dragEnterEvent(&plain.event);
    EXPECT_FALSE(plain.event.isAccepted());
    EXPECT_EQ(ruler->getDragRuler(), nullptr);

    iRKKernelImage* image = RkKernelData::getInstance()->getImage();
    auto* buddy = new RkImage(100, 100, 3, RkImage::Depth8);
    // On success the image takes the buddy over; on failure it stays with the test, which deletes
    // it. The medium is installed again afterwards so that the following drag meets an image
    // without a buddy.
    if (image->setBuddyImage(buddy, iRKKernelImage::BuddyRight, false)) {
        Drag onBuddy(QEvent::GraphicsSceneDragEnter, QPointF(100, 100), "200");
        ruler->dragEnterEvent(&onBuddy.event);
        EXPECT_FALSE(onBuddy.event.isAccepted());
        EXPECT_EQ(ruler->getDragRuler(), nullptr);
        installMedium(QSize(800, 600), 3, RkImage::Depth8, 0.5);
    } else {
        delete buddy;
    }

    Drag enter(QEvent::GraphicsSceneDragEnter, QPointF(100, 100), "200");
    ruler->dragEnterEvent(&enter.event);
    // A QPointer turns null when its object is deleted, so the last check needs no access to freed
    // memory. It also shows that leaving deletes the bar at once, without waiting for an event
    // loop.
    QPointer<MvGsScaleRuler> bar = ruler->getDragRuler();
    ASSERT_FALSE(bar.isNull());
    Drag move(QEvent::GraphicsSceneDragMove, QPointF(150, 120), "200");
    ruler->dragMoveEvent(&move.event);
    // The bar follows the cursor by its middle: 150 - 100 = 50.
    EXPECT_EQ(bar->pos(), QPointF(50, 120));
    Drag leave(QEvent::GraphicsSceneDragLeave, QPointF(), nullptr);
    ruler->dragLeaveEvent(&leave.event);
    EXPECT_TRUE(leave.event.isAccepted());
    EXPECT_TRUE(bar.isNull());
}

TEST_F(ScaleRulerTest, RightHandleDraggedAcrossTheLeftEndFlipsTheBar)
{
    MvGsScaleRuler* bar = dropBar(QPointF(300, 200));
    ASSERT_NE(bar, nullptr);
    // The bar is made current before its handle is pressed.
    editor->setCurrentObject(bar, false);
    const QPointF rightEnd = bar->pos() + QPointF(bar->getLength(), 0);
    // With the bar at (200, 200) and 200 long, the right handle is at (400, 200).
    QMouseEvent press = mouse(QEvent::MouseButtonPress, rightEnd);
    bar->manipMousePressEvent(&press);
    ASSERT_TRUE(press.isAccepted());
    ASSERT_TRUE(bar->isNodeMoving());

    // 100 pixels left of the left end: a 50 µm bar ending at the old left end.
    const double left = bar->pos().x();
    // The left end at 200 stays fixed while the cursor goes to 100. The length is the distance of
    // 100, the position moves to the new left end, and the active handle becomes the left one. The
    // old left end is stored beforehand because the move changes the position.
    QMouseEvent move = mouse(QEvent::MouseMove, QPointF(left - 100, 200));
    bar->manipMouseMoveEvent(&move);
    EXPECT_DOUBLE_EQ(bar->getLength(), 100);
    EXPECT_DOUBLE_EQ(bar->pos().x(), left - 100);
    EXPECT_EQ(bar->getActiveHandle(), int(MvGsScaleRuler::LeftHandle));

    QMouseEvent release = mouse(QEvent::MouseButtonRelease, QPointF(left - 100, 200));
    bar->manipMouseReleaseEvent(&release);
    EXPECT_FALSE(bar->isNodeMoving());
}

TEST_F(ScaleRulerTest, CameraResolutionChangeScalesTheBar)
{
    MvGsScaleRuler* bar = dropBar(QPointF(301, 201));
    ASSERT_NE(bar, nullptr);
    const QPointF position = bar->pos();
    // An empty old size gives no ratio to scale by, so the bar must stay as it is.
    RkSignalCenter::getInstance()->emitSignalCurentResChangedByCamera(QSize(0, 0), QSize(1280, 960));
    EXPECT_EQ(bar->pos(), position);
    // An odd length shows the rounding: 201 x 0.5 = 100.5 becomes 101, while the position may keep
    // its half pixel, 201 becoming 100.5.
    bar->setLength(201);
    RkSignalCenter::getInstance()->emitSignalCurentResChangedByCamera(QSize(2560, 1920), QSize(1280, 960));
    EXPECT_EQ(bar->pos(), position * 0.5);
    EXPECT_DOUBLE_EQ(bar->getLength(), std::floor(201 * 0.5 + 0.5));
}

TEST_F(ScaleRulerTest, DeviceChangesRecomputeTheLength)
{
    MvGsScaleRuler* bar = dropBar(QPointF(300, 200));
    ASSERT_NE(bar, nullptr);
    RkMediaInfo info = RkKernelData::getInstance()->getMediaInfo();
    info.setUmPerPixel(0.4, 0.4);
    RkKernelData::getInstance()->setMediaInfo(info);
    // The calibration has already changed, yet with this value the bar keeps its length; the next
    // call, with another value, makes it recompute.
    ruler->slotDeviceSetModified(0x010);
    EXPECT_DOUBLE_EQ(bar->getLength(), 200);
    // 100 to 210 pixels are 40 to 84 µm: 50 µm, 125 pixels.
    ruler->slotDeviceSetModified(0x200);
    EXPECT_DOUBLE_EQ(bar->getLength(), 125);
}

TEST_F(ScaleRulerTest, RulerUnitChangeRelabelsTheBarOnTheImage)
{
    installMedium(QSize(800, 600), 3, RkImage::Depth8, 12.7);
    // 2 mm are 2000 / 12.7 = 157.48 pixels, and the bar takes the whole number 157.
    MvGsScaleRuler* bar = dropBar(QPointF(300, 200));
    ASSERT_NE(bar, nullptr);
    // 100 to 210 pixels are 1.27 to 2.667 mm: 2 mm.
    EXPECT_DOUBLE_EQ(bar->getLength(), 157);
    EXPECT_EQ(bar->getDisplayValue(), QLatin1String("2 mm"));
    // Writing the setting is enough; the test calls neither the ruler nor the bar before it reads
    // the new label.
    guitest::setSetting(QStringLiteral("RulerUnit"), QStringLiteral("imperial"));
    EXPECT_EQ(bar->getDisplayValue(), QLatin1String("50 mil"));
}

TEST_F(ScaleRulerTest, StatusBarDragCarriesTheBarLengthInImagePixels)
{
    MvGuiStatusBar& bar = statusBar();
    editor->setScale(2.0);
    ASSERT_DOUBLE_EQ(editor->scale(), 2.0);
    bar.scaleBar()->setFixedWidth(101);
    // The caller owns the returned data. A widget width of 101 at scale 2 is about half as many
    // image pixels, sent as the text of a whole number.
    const std::unique_ptr<QMimeData> data(bar.createScaleDragData());
    EXPECT_EQ(data->data(QStringLiteral("ScaleDrag")), QByteArray("50"));
    editor->setScale(1.0);
}

TEST_F(ScaleRulerTest, EndOfTheStatusBarDragEndsTheForcedTool)
{
    MvGuiStatusBar& bar = statusBar();
    // Forcing ends by returning to the active tool, so there must be one.
    MvGsManipScaleRuler active(nullptr, &undoStack);
    // The active tool is set first and the forced one on top of it.
    editor->setManipulator(&active);
    editor->setForcedManipulator(ruler);
    ASSERT_EQ(editor->getForcedManipulator(), ruler);
    // The drag is never started; destroying it is what ends the forced tool.
    delete new MvScaleRulerDrag(bar.scaleBar(), &bar);
    EXPECT_EQ(editor->getForcedManipulator(), nullptr);
    // The tool lives on the stack, so the editor has to drop it before the test returns.
    editor->deregisterManipulator(&active);
}

} // namespace
} // namespace workspacetest
