/*
 * Checks the small widgets around the strip and the tables they draw on: the shared kernel, the
 * intensity slider, the colour box, the gallery button and the add card. Expected sizes follow the
 * "ScalingFactor" setting, a percentage that tests store before building the widget.
 */
#include "colorcombobox.h"
#include "mvgallerytoolbutton.h"
#include "mvguiadd.h"
#include "mvmfkernel.h"
#include "slider.h"

#include "guitestenv.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QMouseEvent>
#include <QtTest>

#include <gtest/gtest.h>

// The kernel is one object for the whole process, so this holds only while no test before it has
// left an object registered.
TEST(MvMFKernel, FirstInstanceHasNoObjects)
{
    MvMFKernel* kernel = MvMFKernel::getInstance();
    EXPECT_EQ(kernel, MvMFKernel::getInstance());
    EXPECT_EQ(nullptr, (void*)kernel->controller);
    EXPECT_EQ(nullptr, (void*)kernel->cameraPanel);
    EXPECT_EQ(nullptr, (void*)kernel->previewWindow);
    EXPECT_EQ(nullptr, (void*)kernel->strip);
}

TEST(MvMFKernel, ColourFollowsFilterIndex)
{
    // Indices 0 to 6 have RGB colours; 7 to 9 have negative markers that must not be used as
    // colours.
    const int expected[] = {0xFF00FF, 0x0000FF, 0x00AAFF, 0x00FF00, 0xFFFF00, 0xFF7D00, 0xFF0000, -2, -3, -1};
    for (int index = 0; index < 10; ++index)
        EXPECT_EQ(expected[index], MvMFKernel::colorOfFilter(index)) << index;
}

struct SliderClick
{
    int x;
    int expected;
};

class SliderDoubleClick : public ::testing::TestWithParam<SliderClick>
{
};

// At value 30 of 100 the handle of the 200-pixel slider sits near x = 60. Double-clicks up to 5
// pixels away reset it to 50, while 66 is too far and leaves 30.
TEST_P(SliderDoubleClick, ResetsToMiddleOnlyNearHandle)
{
    Slider slider(Qt::Horizontal);
    slider.setRange(0, 100);
    slider.resize(200, 20);
    slider.setValue(30);
    // The double-click alone: the presses around it would page-step the slider first.
    QMouseEvent click(QEvent::MouseButtonDblClick, QPointF(GetParam().x, 10), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(&slider, &click);
    EXPECT_EQ(GetParam().expected, slider.value());
}

INSTANTIATE_TEST_SUITE_P(Positions, SliderDoubleClick,
    ::testing::Values(SliderClick{55, 50}, SliderClick{60, 50}, SliderClick{65, 50},
                      SliderClick{66, 30}),
    [](const auto& info) { return "x" + std::to_string(info.param.x); });

namespace {

// Where a plain combo box at the same place opens its list.
QPoint plainPopupPos(const QRect& geometry)
{
    QComboBox plain;
    plain.addItems({"1", "2", "3"});
    plain.setGeometry(geometry);
    plain.show();
    plain.showPopup();
    // Once opened, the list sits in a frame that is a child of the combo box, so the frame's
    // position is where the list appeared.
    const QPoint pos = plain.findChild<QFrame*>()->pos();
    plain.hidePopup();
    return pos;
}

} // namespace

TEST(ColorComboBox, OpensLeftAndUpByScale)
{
    guitest::freshProfile();
    guitest::setSetting("ScalingFactor", 125);
    const QRect geometry(300, 300, 60, 24);
    // The plain box gives the reference position, because where a list opens depends on style and
    // screen. Just the shift against it is compared.
    const QPoint plain = plainPopupPos(geometry);
    for (bool up : {false, true}) {
        ColorComboBox box(nullptr);
        box.addItems({"1", "2", "3"});
        box.setGeometry(geometry);
        box.setPopupUp(up);
        box.show();
        box.showPopup();
        const QPoint pos = box.findChild<QFrame*>()->pos();
        EXPECT_EQ(plain.x() - 160, pos.x()) << up;
        EXPECT_EQ(up ? plain.y() - 220 : plain.y(), pos.y()) << up;
        // The fraction is cut off: 145 * 1.25 = 181.25 gives 181.
        EXPECT_EQ(int(145 * 1.25), box.view()->minimumWidth());
        EXPECT_EQ(QSizePolicy::Fixed, box.view()->sizePolicy().horizontalPolicy());
        box.hidePopup();
    }
}

namespace {

// Counts the presses that reach the parent window.
struct PressRecorder : QWidget
{
    int presses = 0;
    void mousePressEvent(QMouseEvent*) override { ++presses; }
};

} // namespace

TEST(MvGalleryToolButton, PassesPressToParentAndStillClicks)
{
    PressRecorder window;
    window.resize(100, 100);
    MvGalleryToolButton button(&window);
    button.setGeometry(10, 10, 30, 30);
    QSignalSpy pressed(&button, &QToolButton::pressed);
    window.show();
    // A button normally keeps the press to itself. Here it must count once for the button and once
    // for the parent.
    QTest::mousePress(&button, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    EXPECT_EQ(1, pressed.count());
    EXPECT_EQ(1, window.presses);
    EXPECT_TRUE(button.acceptDrops());
}

TEST(MvGuiAdd, ScaledFormWithBlueTexts)
{
    guitest::freshProfile();
    guitest::setSetting("ScalingFactor", 150);
    MvGuiAdd add(nullptr);
    // At 150 percent the width is 156 * 1.5 = 234, and the height 125 * 1.5 = 187.5 is rounded up
    // to 188.
    EXPECT_EQ(QSize(234, 188), add.minimumSize());
    EXPECT_EQ("MvGuiAddUi", add.objectName());
    EXPECT_EQ(" click here", add.ui().theTextTopLB->text());
    EXPECT_EQ("to add filter", add.ui().theTextBottomLB->text());
    EXPECT_EQ("QLabel {font: 18px; background-color: rgb(69, 69, 69); color: rgb(0, 140, 240)}",
              add.ui().theTextBottomLB->styleSheet());
    EXPECT_EQ(QSize(234, 175), add.ui().frame->maximumSize());
}

TEST(MvMFKernel, SliderStylesNameScaledPictures)
{
    guitest::freshProfile();
    // A fresh profile has no scaling stored, so the names carry 100.
    EXPECT_TRUE(MvMFKernel::sliderStyle().contains("lumidorbar-MF-100.png"));
    EXPECT_TRUE(MvMFKernel::sliderStyleUnavailable().contains("slider-na-100.png"));
}
