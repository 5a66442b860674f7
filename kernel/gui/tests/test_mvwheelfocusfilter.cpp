/*
 * Checks an application-wide filter that lets the mouse wheel change a combo box, slider or spin
 * box only while that widget has the focus. The parameterized test turns the wheel over each kind
 * twice, first with the focus on a neighbour, then on the widget itself. A separate test makes
 * sure that a list still scrolls without focus.
 */
#include "mvwheelfocusfilter.h"

#include <QApplication>
#include <QComboBox>
#include <QListWidget>
#include <QScrollBar>
#include <QSlider>
#include <QSpinBox>
#include <QTest>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// A widget kind under test: make creates it as a child of the given page, and value reads its
// state as a number, so one test body fits all kinds.
struct WheelCase
{
    const char* name;
    std::function<QWidget*(QWidget*)> make;
    std::function<int(QWidget*)> value;
};

// Lets GoogleTest print the case by its name in messages.
std::ostream& operator<<(std::ostream& os, const WheelCase& c) { return os << c.name; }

// One notch towards the user: the next entry, or one step down.
void turnWheel(QWidget* widget)
{
    const QPointF centre(widget->width() / 2.0, widget->height() / 2.0);
    // An angle delta of -120 is one notch of a standard wheel, in eighths of a degree.
    QWheelEvent wheel(centre, widget->mapToGlobal(centre.toPoint()), QPoint(), QPoint(0, -120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(widget, &wheel);
}

class WheelFocusTest : public ::testing::TestWithParam<WheelCase>
{
protected:
    void SetUp() override { qApp->installEventFilter(&filter); }
    void TearDown() override { qApp->removeEventFilter(&filter); }

    MvWheelFocusFilter filter;
};

TEST_P(WheelFocusTest, WheelChangesTheValueOnlyWithFocus)
{
    QWidget page;
    auto* layout = new QVBoxLayout(&page);
    QWidget* widget = GetParam().make(&page);
    auto* other = new QSpinBox(&page);
    layout->addWidget(widget);
    layout->addWidget(other);
    page.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&page));
    // Combo and spin boxes start with Qt::WheelFocus, so the policy found here was set by the
    // filter. StrongFocus leaves out the wheel, which otherwise would bring the focus along and
    // defeat the check.
    EXPECT_EQ(widget->focusPolicy(), Qt::StrongFocus) << "a wheel would give it the focus";

    // The neighbour takes the focus, since showing the page may have given it to the widget under
    // test.
    other->setFocus();
    const int before = GetParam().value(widget);
    turnWheel(widget);
    EXPECT_EQ(GetParam().value(widget), before) << "changed without focus";

    widget->setFocus();
    ASSERT_TRUE(widget->hasFocus());
    turnWheel(widget);
    EXPECT_NE(GetParam().value(widget), before) << "focused, the wheel chooses";
}

INSTANTIATE_TEST_SUITE_P(
    Widgets, WheelFocusTest,
    ::testing::Values(
        WheelCase{"ComboBox",
                  [](QWidget* parent) -> QWidget* {
                      auto* box = new QComboBox(parent);
                      // The box starts at its first entry, so a notch down has a next entry to go
                      // to.
                      box->addItems({QStringLiteral("Auto"), QStringLiteral("3200K"), QStringLiteral("5500K")});
                      return box;
                  },
                  [](QWidget* w) { return static_cast<QComboBox*>(w)->currentIndex(); }},
        WheelCase{"Slider",
                  [](QWidget* parent) -> QWidget* {
                      auto* slider = new QSlider(Qt::Horizontal, parent);
                      slider->setRange(0, 100);
                      // Starting in the middle leaves room for a step in either direction.
                      slider->setValue(50);
                      return slider;
                  },
                  [](QWidget* w) { return static_cast<QSlider*>(w)->value(); }},
        WheelCase{"SpinBox",
                  [](QWidget* parent) -> QWidget* {
                      auto* spin = new QSpinBox(parent);
                      spin->setRange(0, 100);
                      spin->setValue(50);
                      return spin;
                  },
                  [](QWidget* w) { return static_cast<QSpinBox*>(w)->value(); }}),
    [](const ::testing::TestParamInfo<WheelCase>& info) { return std::string(info.param.name); });

// A scroll area hands the wheel it gets to its scroll bar, itself a slider without focus: the bar
// must still take it, or nothing scrolls anywhere.
TEST(WheelFocusScrollTest, ListWithoutFocusScrolls)
{
    MvWheelFocusFilter filter;
    qApp->installEventFilter(&filter);
    QWidget page;
    auto* layout = new QVBoxLayout(&page);
    auto* list = new QListWidget(&page);
    auto* other = new QSpinBox(&page);
    // A hundred rows do not fit into the small page, which gives the scroll bar a range to move
    // in.
    for (int row = 0; row < 100; ++row)
        list->addItem(QString::number(row));
    layout->addWidget(list);
    layout->addWidget(other);
    page.resize(200, 200);
    page.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&page));
    other->setFocus();
    ASSERT_GT(list->verticalScrollBar()->maximum(), 0);

    // The event goes to the viewport, the widget that lies under the mouse in a real list.
    turnWheel(list->viewport());
    EXPECT_GT(list->verticalScrollBar()->value(), 0);
    qApp->removeEventFilter(&filter);
}

} // namespace
