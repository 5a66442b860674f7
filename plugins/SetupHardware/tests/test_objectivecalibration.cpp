/*
 * Runs the calibration of an objective from the page's slot to the stored micrometres per pixel.
 * Synthetic hover and mouse events go straight to the manipulator, which stretches a ruler on the
 * editor; fixing its second end opens a modal size dialog, and the entered size divided by the
 * ruler's length is stored. The answer to that dialog is armed before the closing click or
 * release, because the modal loop blocks the caller. expectEnded() checks the common end state,
 * however the run finished. The last test exercises the ruler item without the manipulator.
 */
#include "deviceconfigurationpage.h"
#include "hardwarepagetestenv.h"
#include "mvdevicesetmanager.h"
#include "mvgscalibration.h"
#include "mvgsmanipcalibration.h"
#include "mvimgcalibration.h"
#include "rkgseditor.h"

#include <QComboBox>
#include <QDialog>
#include <QGraphicsSceneHoverEvent>
#include <QGraphicsSceneMouseEvent>
#include <QLineEdit>
#include <QLocale>
#include <QPainter>
#include <QPushButton>

#include <memory>

namespace {

using namespace hardwaretest;

// What a test enters in the size dialog: the text, the index in the unit list (0 is micrometre, 2
// millimetre) and whether Finish or Cancel is clicked.
struct Entry
{
    QString text;
    int unit = 0;
    bool finish = true;
};

class CalibrationTest : public HardwarePageTest
{
protected:
    void SetUp() override
    {
        HardwarePageTest::SetUp();
        // The tests' points lie within this 640 x 480 image, and the ruler's height of 480 comes
        // from it.
        installMedium(QSize(640, 480), 3, RkImage::Depth8);
        showPage();
    }
    MvGsManipCalibration* tool() const { return page->calibrationManipulator(); }

    // Starts the calibration of the objective from the page, as its button does.
    void start(const QString& objective)
    {
        // On a list that is not editable this selects the row with that text; an unknown name
        // leaves the old row selected.
        page->magnificationsComboBox->setCurrentText(objective);
        page->slotCalibrate();
        // The page's dialog hides during the measurement, so that the image can be reached, and
        // the tool takes over the editor's input.
        ASSERT_FALSE(dialog()->isVisible());
        ASSERT_EQ(editor->getOverrideManipulator(), tool());
    }
    // Returns whether the tool accepted the event.
    bool mouse(QEvent::Type type, const QPointF& at)
    {
        QGraphicsSceneMouseEvent event(type);
        event.setPos(at);
        // Handed over directly, the event passes through no scene that would map one position to
        // the other, so both get the same point.
        event.setScenePos(at);
        event.setButton(Qt::LeftButton);
        // Events start out accepted; clearing the flag makes a true result the tool's own doing.
        event.setAccepted(false);
        if (type == QEvent::GraphicsSceneMousePress)
            tool()->mousePressEvent(&event);
        else if (type == QEvent::GraphicsSceneMouseMove)
            tool()->mouseMoveEvent(&event);
        else
            tool()->mouseReleaseEvent(&event);
        return event.isAccepted();
    }
    void hover(const QPointF& at)
    {
        QGraphicsSceneHoverEvent event(QEvent::GraphicsSceneHoverMove);
        event.setPos(at);
        event.setScenePos(at);
        tool()->hoverMoveEvent(&event);
    }
    // Without a move in between, press and release fix one end only. A drag, with moves between
    // them, fixes both.
    void click(const QPointF& at)
    {
        mouse(QEvent::GraphicsSceneMousePress, at);
        mouse(QEvent::GraphicsSceneMouseRelease, at);
    }
    // Two clicks from one point to the other; the size dialog, when it opens, gets the entry.
    // Returns the size field's proposal, or "no dialog".
    QString measureByClicks(const QPointF& from, const QPointF& to, const Entry& entry)
    {
        hover(from);
        click(from);
        hover(to);
        return answerDuring([&] { click(to); }, entry);
    }
    // Arms the answer, runs the action that may open the dialog, and returns what the size field
    // proposed. The callback shares ownership of the string and copies the entry, so neither
    // depends on this stack frame.
    QString answerDuring(const std::function<void()>& action, const Entry& entry)
    {
        auto proposal = std::make_shared<QString>(QStringLiteral("no dialog"));
        guitest::onNextModal([proposal, entry](QWidget* modal) {
            auto* sizeDialog = qobject_cast<MvImgCalibration*>(modal);
            // Some other modal window, such as a message, is rejected so that the test does not
            // hang; the result then stays "no dialog".
            if (!sizeDialog) {
                static_cast<QDialog*>(modal)->reject();
                return;
            }
            *proposal = sizeDialog->lineEdit->text();
            // Overwrites the proposal, which therefore has to be read first.
            sizeDialog->lineEdit->setText(entry.text);
            sizeDialog->theCBUnit->setCurrentIndex(entry.unit);
            (entry.finish ? sizeDialog->thePBFinish : sizeDialog->thePBCancel)->click();
        });
        action();
        // Withdraws an answer that no dialog claimed, so that it cannot reach a later one.
        guitest::cancelModalActions();
        return *proposal;
    }
    // Finish, Cancel and an unreadable size must all end here: no ruler, nothing left on the
    // editor, input handed back and the page's dialog visible again.
    void expectEnded()
    {
        EXPECT_EQ(tool()->ruler(), nullptr);
        EXPECT_TRUE(editor->getAllChildGsObjects().isEmpty());
        EXPECT_EQ(editor->getOverrideManipulator(), nullptr);
        EXPECT_TRUE(dialog()->isVisible());
    }
};

TEST_F(CalibrationTest, TwoClicksProposeTheStoredSizeAndStoreTheEnteredOne)
{
    ASSERT_TRUE(manager()->setMeasurementCalibration("40x", 0.5).isOk());
    start("40x");
    ASSERT_NE(tool()->ruler(), nullptr);
    // The stored 0.5 over 200 pixels proposes 100. The entry of 1 mm is 1000 micrometres, and 1000
    // / 200 stores 5.0.
    EXPECT_EQ(measureByClicks({100, 50}, {300, 50}, {"1", 2}), "100");
    EXPECT_DOUBLE_EQ(manager()->getMeasurementCalibration("40x", -1), 5.0);
    EXPECT_EQ(manager()->getCurrentObjective(), "40x");
    expectEnded();
}

TEST_F(CalibrationTest, OneDragMeasuresAsTwoClicksDo)
{
    start("10x");
    hover({50, 40});
    mouse(QEvent::GraphicsSceneMousePress, {50, 40});
    // The first move after the press fixes the start, even though it stays on the same point.
    EXPECT_TRUE(mouse(QEvent::GraphicsSceneMouseMove, {50, 40}));
    EXPECT_TRUE(tool()->isStartFixed());
    EXPECT_TRUE(mouse(QEvent::GraphicsSceneMouseMove, {250, 40}));
    // A move outside the image changes nothing.
    ASSERT_EQ(editor->boundingRect().size(), QSizeF(640, 480));
    EXPECT_FALSE(mouse(QEvent::GraphicsSceneMouseMove, {-20, 40}));
    // Still 250 - 50, as the move to x = -20 was refused.
    EXPECT_DOUBLE_EQ(tool()->ruler()->length(), 200.0);
    // Nothing is stored for this objective, so the proposal is empty; 10 micrometres over 200
    // pixels give 0.05.
    EXPECT_EQ(answerDuring([this] { mouse(QEvent::GraphicsSceneMouseRelease, {250, 40}); }, {"10", 0}), "");
    EXPECT_DOUBLE_EQ(manager()->getMeasurementCalibration("10x", -1), 0.05);
    expectEnded();
}

// One unit of the dialog: its index in the list, the suffix of the test's name and the result
// expected for an entry of "2" over 200 pixels.
struct UnitCase
{
    int unit;
    const char* name;
    double umPerPixel;
};

class UnitTest : public CalibrationTest, public ::testing::WithParamInterface<UnitCase>
{
};

TEST_P(UnitTest, SizeIsConvertedByTheChosenUnitInBothDirections)
{
    // Measuring from 300 back to 100 must give the same positive value as from 100 to 300.
    for (bool leftToRight : {true, false}) {
        start("20x");
        const QPointF left(100, 60), right(300, 60);
        measureByClicks(leftToRight ? left : right, leftToRight ? right : left, {"2", GetParam().unit});
        EXPECT_DOUBLE_EQ(manager()->getMeasurementCalibration("20x", -1), GetParam().umPerPixel) << leftToRight;
        // Without this the second pass could succeed on the value stored by the first.
        manager()->deleteMeasurementCalibration("20x");
    }
}

// Each expected value is the entry in micrometres divided by 200; for inches 2 * 25400 / 200 =
// 254. The names must be alphanumeric, as GoogleTest requires.
INSTANTIATE_TEST_SUITE_P(Units, UnitTest,
                         ::testing::Values(UnitCase{0, "Micrometre", 2.0 / 200}, UnitCase{1, "Nanometre", 2.0 / 1000 / 200},
                                           UnitCase{2, "Millimetre", 2.0 * 1000 / 200},
                                           UnitCase{3, "Mil", 2.0 * 25.4 / 200},
                                           UnitCase{4, "Inch", 2.0 * 25400 / 200}),
                         [](const ::testing::TestParamInfo<UnitCase>& info) { return std::string(info.param.name); });

TEST_F(CalibrationTest, CancelAndUnreadableSizesStoreNothing)
{
    ASSERT_TRUE(manager()->setMeasurementCalibration("40x", 0.5).isOk());
    // Differs from the objective measured, so that an unwanted switch to "40x" would show.
    manager()->setCurrentObjective("10x");
    // A valid size that is cancelled, a text that is no number, an empty field and a negative
    // size.
    for (const Entry& entry : {Entry{"3", 0, false}, Entry{"abc", 0, true}, Entry{"", 2, true}, Entry{"-4", 0, true}}) {
        start("40x");
        measureByClicks({10, 10}, {110, 10}, entry);
        EXPECT_DOUBLE_EQ(manager()->getMeasurementCalibration("40x", -1), 0.5) << entry.text.toStdString();
        EXPECT_EQ(manager()->getCurrentObjective(), "10x");
        expectEnded();
    }
}

TEST_F(CalibrationTest, WithoutStoredCalibrationTheFieldStartsEmpty)
{
    start("63x");
    // No stored value, hence no proposal; 5 micrometres over 50 pixels give 0.1.
    EXPECT_EQ(measureByClicks({10, 10}, {60, 10}, {"5", 0}), "");
    EXPECT_DOUBLE_EQ(manager()->getMeasurementCalibration("63x", -1), 0.1);
}

TEST_F(CalibrationTest, ASecondClickAtTheStartOpensNoDialog)
{
    start("40x");
    // Only the horizontal distance counts: both points have x = 120, so the length is zero despite
    // the 60 pixels between them vertically.
    EXPECT_EQ(measureByClicks({120, 30}, {120, 90}, {"1", 0}), "no dialog");
    EXPECT_DOUBLE_EQ(manager()->getMeasurementCalibration("40x", -1), -1.0);
    expectEnded();
}

TEST_F(CalibrationTest, TheUsersLocaleReadsTheDecimalComma)
{
    const QLocale before;
    // The default locale holds for the whole process, so it is put back before the check. "1,5" mm
    // is 1500 micrometres, and 1500 / 200 = 7.5.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    start("40x");
    measureByClicks({0, 10}, {200, 10}, {"1,5", 2});
    QLocale::setDefault(before);
    EXPECT_DOUBLE_EQ(manager()->getMeasurementCalibration("40x", -1), 7.5);
}

// Before the first click the ruler merely follows the pointer: leaving the image drops it and
// entering creates a new one.
TEST_F(CalibrationTest, LeavingTheImageBeforeTheStartIsFixedDropsTheRuler)
{
    start("40x");
    QGraphicsSceneHoverEvent leave(QEvent::GraphicsSceneHoverLeave);
    tool()->hoverLeaveEvent(&leave);
    EXPECT_EQ(tool()->ruler(), nullptr);
    QGraphicsSceneHoverEvent enter(QEvent::GraphicsSceneHoverEnter);
    enter.setPos({30, 30});
    tool()->hoverEnterEvent(&enter);
    ASSERT_NE(tool()->ruler(), nullptr);
    EXPECT_EQ(tool()->ruler()->parentItem(), editor);
    EXPECT_EQ(tool()->ruler()->getName(), "Calibrator");
    EXPECT_EQ(tool()->getCursor().hotSpot(), QPoint(24, 20));
    EXPECT_FALSE(tool()->getCursor().pixmap().isNull());
}

TEST_F(CalibrationTest, RulerCoversTheImageHeightWithArrowheadsOnlyWhenLongerThanThem)
{
    MvGsCalibration ruler(nullptr, editor, QStringLiteral("Calibrator"));
    ruler.setPos(40, 30);
    const double height = 480;
    struct Case
    {
        double endX;
        QRectF bounds;
    };
    // setLength() takes the x of the end in the parent's coordinates: from x = 40, an end at 240
    // gives 200 and one at -160 gives 200 to the left. The end at 40.5 is only 0.5 away, but the
    // bounds stay 10 wide. The top is -30 because the ruler sits at y = 30 and covers the image
    // from its upper edge.
    for (const Case& c : {Case{240, QRectF(0, -30, 200, height)}, Case{-160, QRectF(-200, -30, 200, height)},
                          Case{40.5, QRectF(0, -30, 10, height)}}) {
        ruler.setLength(c.endX);
        EXPECT_EQ(ruler.boundingRect(), c.bounds) << c.endX;
    }

    // Arrowheads only on a ruler longer than one of them (15 at scale 1), pointing outwards.
    ruler.setColor(Qt::red);
    // With the start at x = 0, the end passed to setLength() equals the length.
    ruler.setPos(0, 50);
    const auto painted = [&ruler](double length) {
        ruler.setLength(length);
        QImage image(300, 100, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        // paint() draws in item coordinates, so the painter is moved to the ruler's position
        // first.
        painter.translate(ruler.pos());
        ruler.paint(&painter, nullptr, nullptr);
        return image;
    };
    // Antialiased one-pixel lines cover two pixel rows or columns at half strength.
    const auto red = [](const QImage& image, int x, int y) {
        // Red at half strength on white leaves green near 128, which the limit of 200 accepts,
        // while white has 255.
        const QColor colour = image.pixelColor(x, y);
        return colour.red() == 255 && colour.green() < 200;
    };
    const QImage arrowed = painted(200);
    // Row 52 lies just below the line at y = 50, so red there can only come from an arrowhead:
    // present near both ends, absent in the middle.
    EXPECT_TRUE(red(arrowed, 10, 52));
    EXPECT_TRUE(red(arrowed, 190, 52));
    EXPECT_FALSE(red(arrowed, 100, 52));
    EXPECT_TRUE(red(arrowed, 200, 20));
    // 12 is shorter than an arrowhead of 15, so the line is drawn without heads.
    const QImage plain = painted(12);
    EXPECT_FALSE(red(plain, 6, 52));
    EXPECT_TRUE(red(plain, 6, 50));
    const QImage startOnly = painted(1);
    EXPECT_TRUE(red(startOnly, 0, 20));
    EXPECT_FALSE(red(startOnly, 5, 50));

    ruler.adjustScale(2.0);
    // 15 / 2: the size shrinks as the scale grows, which keeps the arrowheads equally large on
    // screen.
    EXPECT_DOUBLE_EQ(ruler.arrowSize(), 7.5);
    EXPECT_EQ(ruler.type(), 66561);
    int part = 0;
    EXPECT_FALSE(ruler.isPointOnObject(QPointF(0, 0), part, 10));
    // The ruler lives on the stack, so it is detached from the editor before it is destroyed.
    ruler.setParentItem(nullptr);
}

} // namespace
