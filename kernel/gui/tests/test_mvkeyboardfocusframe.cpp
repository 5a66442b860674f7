#include "mvkeyboardfocusframe.h"

#include "guitestenv.h"

#include <QApplication>
#include <QFocusFrame>
#include <QLineEdit>
#include <QMainWindow>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

// The frame comes with the keyboard, follows the focus, stays off a window that only passes the
// focus on, and goes with the mouse.
TEST(KeyboardFocusFrameTest, RingsTheWidgetTheKeyboardFocused)
{
    MvKeyboardFocusFrame frame;
    qApp->installEventFilter(&frame);
    // Hosted in a frame of its own, as the program's title bar hosts its main window.
    QWidget host;
    auto* window = new QMainWindow(&host);
    window->setWindowFlags(Qt::Widget);
    (new QVBoxLayout(&host))->addWidget(window);
    window->setFocusPolicy(Qt::StrongFocus);
    auto* page = new QWidget(window);
    auto* layout = new QVBoxLayout(page);
    auto* field = new QLineEdit(page);
    auto* button = new QToolButton(page);
    layout->addWidget(field);
    layout->addWidget(button);
    window->setCentralWidget(page);
    host.show();
    QApplication::setActiveWindow(&host);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&host));

    field->setFocus(Qt::MouseFocusReason);
    ASSERT_TRUE(field->hasFocus());
    EXPECT_EQ(guitest::shownFocusFrame(), nullptr) << "a click shows no frame";
    QTest::keyClick(field, Qt::Key_Tab);
    ASSERT_TRUE(button->hasFocus());
    QFocusFrame* ring = guitest::shownFocusFrame();
    ASSERT_NE(ring, nullptr);
    EXPECT_TRUE(guitest::onScreen(ring).contains(guitest::onScreen(button)));

    window->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(guitest::shownFocusFrame(), nullptr) << "the whole window is ringed";
    field->setFocus(Qt::OtherFocusReason);
    ASSERT_NE(guitest::shownFocusFrame(), nullptr) << "the frame does not follow the focus";
    EXPECT_TRUE(guitest::onScreen(guitest::shownFocusFrame()).contains(guitest::onScreen(field)));

    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(guitest::shownFocusFrame(), nullptr) << "the mouse took over, the frame stays";
    qApp->removeEventFilter(&frame);
}

} // namespace
