/*
 * Checks the font defaults of a label and how the line edit and spin boxes treat focus, mouse,
 * wheel and keys. The typed tests run once for the whole-number box and once for the decimal one.
 * pressShortcutKey puts a box and a window action in competition for one key and reports who got
 * it; a plain QSpinBox sent through the same helper gives the behaviour to compare with. Tests
 * that wait for an active window need a platform that can activate one.
 */
#include "mvcustomspinbox.h"
#include "mvlineedit.h"
#include "qshadowlabel.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <QWheelEvent>

namespace {

// A window with a plain field to take the focus away and the widget under test.
class FocusWindow : public QWidget
{
public:
    FocusWindow()
    {
        auto* layout = new QVBoxLayout(this);
        other = new QLineEdit(this);
        layout->addWidget(other);
    }
    QLineEdit* other;
};

TEST(ShadowLabelTest, KeepsFontFamilyAndSize)
{
    QShadowLabel label(nullptr, QStringLiteral("Segoe UI semibold"), 21);
    EXPECT_EQ(label.fontFamily(), QLatin1String("Segoe UI semibold"));
    EXPECT_EQ(label.fontSize(), 21);
    QShadowLabel plain;
    EXPECT_EQ(plain.fontFamily(), QLatin1String("Segoe UI"));
    EXPECT_EQ(plain.fontSize(), 12);
}

TEST(MvLineEditTest, FirstClickSelectsAllSecondPlacesCursor)
{
    FocusWindow window;
    auto* edit = new MvLineEdit(&window);
    window.layout()->addWidget(edit);
    edit->setText(QStringLiteral("exposure"));
    window.show();
    QApplication::setActiveWindow(&window);
    // The plain field takes the focus first, so that the setFocus below is a real focus change for
    // the edit.
    window.other->setFocus();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));

    edit->setFocus(Qt::MouseFocusReason);
    QTest::mouseClick(edit, Qt::LeftButton, Qt::NoModifier, QPoint(4, edit->height() / 2));
    EXPECT_EQ(edit->selectedText(), QLatin1String("exposure"));

    QTest::mouseClick(edit, Qt::LeftButton, Qt::NoModifier, QPoint(4, edit->height() / 2));
    // The edit already has the focus at the second click, so the selection goes and the cursor
    // lands under the mouse. At x = 4 that is near the start; 8 would be the end of the
    // eight-letter text.
    EXPECT_TRUE(edit->selectedText().isEmpty());
    EXPECT_LT(edit->cursorPosition(), 8);
}

template <typename SpinBox>
class CustomSpinBoxTest : public ::testing::Test
{
};

using SpinBoxTypes = ::testing::Types<MvCustomSpinBox, MvCustomDoubleSpinBox>;
TYPED_TEST_SUITE(CustomSpinBoxTest, SpinBoxTypes);

TYPED_TEST(CustomSpinBoxTest, EditsWithTheKernelLineEdit)
{
    TypeParam box;
    EXPECT_NE(qobject_cast<MvLineEdit*>(box.template findChild<QLineEdit*>()), nullptr);
}

TYPED_TEST(CustomSpinBoxTest, WheelLeavesTheValue)
{
    TypeParam box;
    box.setRange(0, 100);
    box.setValue(50);
    box.show();
    const QPointF centre(box.width() / 2.0, box.height() / 2.0);
    // An angle delta of 120 is one wheel notch, which would take a plain spin box from 50 to 51.
    QWheelEvent wheel(centre, box.mapToGlobal(centre.toPoint()), QPoint(), QPoint(0, 120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(&box, &wheel);
    EXPECT_EQ(box.value(), 50);
    // An ignored wheel event can go on to a parent, such as a scroll area around the box.
    EXPECT_FALSE(wheel.isAccepted());
}

// Up is an arrow key the spin box handles itself, but a plain spin box lets a shortcut take it.
template <typename SpinBox>
void pressShortcutKey(int& triggeredCount, int& value, Qt::Key key = Qt::Key_Up)
{
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* box = new SpinBox(&window);
    box->setRange(0, 1000);
    box->setValue(0);
    layout->addWidget(box);
    QAction action(&window);
    action.setShortcut(QKeySequence(key));
    window.addAction(&action);
    QSignalSpy triggered(&action, &QAction::triggered);
    window.show();
    QApplication::setActiveWindow(&window);
    // ASSERT macros need a function returning void, hence the results leave through references. On
    // failure only this helper returns, and the caller goes on with its zeros.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    box->setFocus();

    QTest::keyClick(box, key);
    triggeredCount = triggered.count();
    value = int(box->value());
}

TEST(PlainSpinBoxTest, ShortcutTakesTheKey)
{
    int triggered = 0;
    int value = 0;
    pressShortcutKey<QSpinBox>(triggered, value);
    EXPECT_EQ(triggered, 1);
    EXPECT_EQ(value, 0);
}

TYPED_TEST(CustomSpinBoxTest, ShortcutKeyReachesTheFocusedBox)
{
    int triggered = 0;
    int value = 0;
    pressShortcutKey<TypeParam>(triggered, value);
    EXPECT_EQ(triggered, 0);
    EXPECT_EQ(value, 1);
}

// The window's function keys work while a box has the focus.
TYPED_TEST(CustomSpinBoxTest, FunctionKeyStaysTheShortcuts)
{
    for (const Qt::Key key : {Qt::Key_F2, Qt::Key_F5}) {
        int triggered = 0;
        int value = 0;
        pressShortcutKey<TypeParam>(triggered, value, key);
        EXPECT_EQ(triggered, 1) << key;
        EXPECT_EQ(value, 0) << key;
    }
}

} // namespace
