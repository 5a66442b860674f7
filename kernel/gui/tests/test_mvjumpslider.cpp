/*
 * Sends mouse and wheel events straight to sliders that are never shown and checks the value
 * afterwards. A left click beside the handle must jump to the clicked place, while a press on the
 * handle, a right click and the wheel must not jump. All sliders run from 0 to 8 over a length of
 * 200 pixels, so one step is about 25 pixels.
 */
#include "mvjumpslider.h"

#include <QApplication>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTest>
#include <QWheelEvent>

#include <gtest/gtest.h>

namespace {

// Exposes the handle rectangle the slider itself computes.
class ProbeSlider : public MvJumpSlider
{
public:
    using MvJumpSlider::MvJumpSlider;
    // Needs a subclass because initStyleOption is protected. The rectangle depends on the style,
    // so tests ask for it and do not assume a position.
    QRect handle()
    {
        QStyleOptionSlider option;
        initStyleOption(&option);
        return style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, this);
    }
};

// The start value puts the handle at the end far from the click. With inverted appearance that is
// 0, as the values then run from right to left.
struct ClickCase {
    const char* name;
    Qt::Orientation orientation;
    bool inverted;
    int startValue;
    int expected;
};

// Lets GoogleTest print a failing case by its name.
std::ostream& operator<<(std::ostream& os, const ClickCase& c) { return os << c.name; }

class JumpSliderClick : public ::testing::TestWithParam<ClickCase> {};

TEST_P(JumpSliderClick, LeftClickAtQuarterJumps)
{
    const ClickCase& c = GetParam();
    ProbeSlider slider(c.orientation);
    slider.setRange(0, 8);
    slider.setInvertedAppearance(c.inverted);
    slider.setValue(c.startValue);
    slider.resize(c.orientation == Qt::Horizontal ? QSize(200, 20) : QSize(20, 200));
    // a quarter of the way: from the left, or from the bottom
    const QPoint at = c.orientation == Qt::Horizontal ? QPoint(50, 10) : QPoint(10, 150);
    // A click on the handle would start a drag, so the test makes sure that it hits the groove.
    ASSERT_FALSE(slider.handle().contains(at));
    QTest::mouseClick(&slider, Qt::LeftButton, Qt::NoModifier, at);
    // A quarter of 0 to 8 is 2, and 8 - 2 = 6 when inverted. Moving by Qt's default page step of
    // 10 would end at 0 or 8 instead, so these values prove a jump.
    EXPECT_EQ(slider.value(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(JumpSlider, JumpSliderClick,
                         ::testing::Values(ClickCase{"Horizontal", Qt::Horizontal, false, 8, 2},
                                           ClickCase{"HorizontalInverted", Qt::Horizontal, true, 0, 6},
                                           ClickCase{"Vertical", Qt::Vertical, false, 8, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(JumpSlider, PressOnHandleStartsNormalDrag)
{
    ProbeSlider slider(Qt::Horizontal);
    slider.setRange(0, 8);
    slider.setValue(4);
    slider.resize(200, 20);
    const QPoint centre = slider.handle().center();
    QTest::mousePress(&slider, Qt::LeftButton, Qt::NoModifier, centre);
    // The handle is held and the value has not moved, so the press was treated as the start of a
    // drag.
    EXPECT_TRUE(slider.isSliderDown());
    EXPECT_EQ(slider.value(), 4);
    QTest::mouseRelease(&slider, Qt::LeftButton, Qt::NoModifier, centre);
}

TEST(JumpSlider, RightClickBehavesAsPlainSlider)
{
    ProbeSlider jump(Qt::Horizontal);
    QSlider plain(Qt::Horizontal);
    // What a right click does is up to Qt and the style, so a plain QSlider with the same set-up
    // gives the expected value.
    for (QSlider* s : {static_cast<QSlider*>(&jump), &plain}) {
        s->setRange(0, 8);
        s->setValue(8);
        s->resize(200, 20);
        QTest::mouseClick(s, Qt::RightButton, Qt::NoModifier, QPoint(50, 10));
    }
    EXPECT_EQ(jump.value(), plain.value());
}

TEST(JumpSlider, WheelChangesNothingAndIsLeftToParent)
{
    MvJumpSlider slider(Qt::Horizontal);
    slider.setRange(0, 8);
    slider.setValue(4);
    slider.resize(200, 20);
    const QPointF at(50, 10);
    // An angle delta of 120 is one notch of a usual wheel, which would move a plain slider.
    QWheelEvent wheel(at, slider.mapToGlobal(at.toPoint()), QPoint(), QPoint(0, 120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(&slider, &wheel);
    EXPECT_EQ(slider.value(), 4);
    // an ignored wheel event travels on to the parent widget
    EXPECT_FALSE(wheel.isAccepted());
}

} // namespace
