// The exposure panel's pipette: cursor, value box, placement and the picked square. The sizes
// follow the font that stands in for "Segoe UI" here.
#include "mvgsmanipwbalance.h"
#include "panelfixture.h"
#include "rkappsettings.h"
#include "rkgseditor.h"

#include <QFontMetrics>
#include <QGraphicsPixmapItem>
#include <QGraphicsRectItem>
#include <QGraphicsSceneHoverEvent>
#include <QGraphicsSceneMouseEvent>
#include <QGraphicsSimpleTextItem>
#include <QKeyEvent>
#include <QSignalSpy>

namespace {

using Device = MvLumidorDevice;

// The magnifier's side for the scale, from the font's tight bounds.
int magnifierSide(double scale)
{
    QFont font(QStringLiteral("Segoe UI"));
    // Both products are cut to whole pixels: at a scale of 1.5 the font gets int(16.5) = 16 pixels
    // and each gap int(6.0) = 6, so the side is three rows plus 24.
    font.setPixelSize(int(11 * scale));
    const QFontMetrics metrics(font);
    // Letters and digits share a row, so the taller of the two sets its height.
    const int row = std::max(metrics.tightBoundingRect(QStringLiteral("R")).height(),
                             metrics.tightBoundingRect(QStringLiteral("000")).height());
    return 3 * row + 4 * int(4 * scale);
}

class Picker : public PanelTest
{
protected:
    void TearDown() override
    {
        // The picker holds a bare pointer to the panel's driver, so it goes before the base class
        // tears down.
        m_picker.reset();
        // The factor is an application setting that outlives the fixture; left at 150 it would
        // change the sizes in later tests.
        RkAppSettings::setValue(QStringLiteral("ScalingFactor"), 100);
        PanelTest::TearDown();
    }
    // Built on first use and then kept for the whole test, so the scaling test below shows one
    // picker following a changed factor at its next activation.
    MvGsManipWBalance& picker()
    {
        if (!m_picker)
            m_picker = std::make_unique<MvGsManipWBalance>(driver.get(), nullptr, nullptr, nullptr);
        return *m_picker;
    }
    // Calls the handler directly with only the item position filled in; the event's scene and
    // screen positions stay at their defaults.
    void hoverEnter(QPointF pos)
    {
        QGraphicsSceneHoverEvent event(QEvent::GraphicsSceneHoverEnter);
        event.setPos(pos);
        picker().hoverEnterEvent(&event);
    }
    void release(QPointF pos)
    {
        QGraphicsSceneMouseEvent event(QEvent::GraphicsSceneMouseRelease);
        event.setPos(pos);
        event.setButton(Qt::LeftButton);
        picker().mouseReleaseEvent(&event);
    }

    std::unique_ptr<MvGsManipWBalance> m_picker;
};

TEST_F(Picker, CursorPictureAndHotSpotFollowTheScalingFactor)
{
    // The hot spot lies on the left edge of the picture and its height is cut to a whole pixel: 19
    // * 1.5 = 28.5 gives 28.
    const struct
    {
        int percent;
        const char* path;
        int hotY;
    } cases[] = {{100, ":/morvaleresources/pipette.png", 19}, {150, ":/morvaleresources/pipette-150.png", 28}};
    for (const auto& c : cases) {
        RkAppSettings::setValue(QStringLiteral("ScalingFactor"), c.percent);
        EXPECT_EQ(MvGsManipWBalance::cursorPathFor(c.percent / 100.0), QLatin1String(c.path));
        // A path missing from the resources would give a null pixmap, which the comparison of the
        // names alone can't show.
        EXPECT_FALSE(QPixmap(QLatin1String(c.path)).isNull()) << c.path;
        picker().activate();
        EXPECT_EQ(RkGsEditor::getInstance()->cursor().hotSpot(), QPoint(0, c.hotY));
        EXPECT_EQ(picker().loupeSize(), magnifierSide(c.percent / 100.0));
        // Ends the round, so that the next activation picks up the new factor.
        picker().deactivate();
    }
}

TEST_F(Picker, ReleaseEmitsTheSquareAroundThePointerOnce)
{
    picker().activate();
    // Integer division, as the expected square needs whole pixels.
    const int quarter = picker().loupeSize() / 4;
    QSignalSpy picked(&picker(), &MvGsManipWBalance::signalWBFinished);
    // Escape must not end the picking: the magnifier is still there afterwards.
    QKeyEvent key(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    picker().keyPressEvent(&key);
    EXPECT_NE(picker().loupe(), nullptr);

    release(QPointF(100, 80));
    ASSERT_EQ(picked.size(), 1);
    // A QRect made from two points includes both corners. With a quarter of 10 it runs from (90,
    // 70) to (110, 90) and is 21 pixels wide.
    EXPECT_EQ(picked[0][0].toRect(), QRect(QPoint(100 - quarter, 80 - quarter), QPoint(100 + quarter, 80 + quarter)));
    EXPECT_EQ(picker().loupe(), nullptr);
    // The first release has ended the picking, so a second one at the same place emits nothing.
    release(QPointF(100, 80));
    EXPECT_EQ(picked.size(), 1);
}

TEST_F(Picker, MagnifierSitsLeftAboveAndFlipsAtTheEdgesAndGreyShowsOneValue)
{
    picker().activate();
    const int side = picker().loupeSize();
    RkGsEditor* editor = RkGsEditor::getInstance();
    // Far enough from the left and top edges for the magnifier to fit on its usual side, one full
    // side length away in both directions.
    hoverEnter(QPointF(300, 200));
    EXPECT_EQ(picker().loupe()->pos(), editor->mapToScene(QPointF(300, 200)) - QPointF(side, side));
    EXPECT_FALSE(picker().boxRight());
    EXPECT_FALSE(picker().below());
    EXPECT_EQ(picker().rowText(0)->text(), QStringLiteral("R"));

    set(Device::Grayscale, true);
    // At 5 pixels from both edges there is no room: the gaps alone take 16 pixels at a scale of 1.
    // The magnifier then starts at the pointer itself.
    hoverEnter(QPointF(5, 5));
    EXPECT_TRUE(picker().boxRight());
    EXPECT_TRUE(picker().below());
    EXPECT_EQ(picker().loupe()->pos(), editor->mapToScene(QPointF(5, 5)));
    EXPECT_EQ(picker().rowText(0)->text(), QStringLiteral("L"));
    EXPECT_FALSE(picker().rowText(1)->isVisible());
    EXPECT_FALSE(picker().rowText(5)->isVisible());
}

} // namespace
