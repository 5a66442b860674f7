/*
 * Compares the mirror's picture with the composed screen pixel by pixel, and sends Qt mouse and
 * wheel events through the mirror to the windows it shows. Painted is the target window: it fills
 * its halves in two colours and logs the mouse messages it gets. Windows are created before the
 * mirror is refreshed, because the mirror takes its origin and size from the area they cover.
 * sendEvent delivers an event before it returns, so the logs can be checked without running an
 * event loop.
 */
#include "afxwin.h"
#include "mirrorwidget.h"

#include <QMouseEvent>
#include <QCoreApplication>

#include <gtest/gtest.h>

namespace {

// A window that paints two colours and records the clicks it gets.
class Painted : public CWnd
{
public:
    std::vector<POINT> presses;
    std::vector<UINT> pointer; // every mouse message, in order
    // The wParam of each mouse message, at the same index as its entry in pointer.
    std::vector<WPARAM> keys;

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_PAINT) {
            RECT client;
            GetClientRect(&client);
            HDC dc = GetDC(m_hWnd);
            HBRUSH left = CreateSolidBrush(RGB(200, 30, 40));
            HBRUSH right = CreateSolidBrush(RGB(20, 180, 60));
            RECT half = client;
            half.right /= 2;
            FillRect(dc, &half, left);
            // The second half starts where the first ended and runs to the client's edge, so an
            // odd width leaves no gap.
            half.left = half.right;
            half.right = client.right;
            FillRect(dc, &half, right);
            DeleteObject(left);
            DeleteObject(right);
            ReleaseDC(m_hWnd, dc);
            return 0;
        }
        // lParam holds client coordinates, so the logged points are relative to this window and
        // not to the mirror.
        if (message == WM_LBUTTONDOWN)
            presses.push_back(POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
        // Works as a range because Win32 numbers the move, button and wheel messages in one run.
        if (message >= WM_MOUSEMOVE && message <= WM_MOUSEWHEEL) {
            pointer.push_back(message);
            keys.push_back(wParam);
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

TEST(MirrorWidget, GrabEqualsTheStandInScreenAndClicksReachTheWindowBelow)
{
    Painted back;
    ASSERT_TRUE(back.CreateEx(0, "MirrorBack", "", WS_POPUP | WS_VISIBLE, 300, 200, 120, 80, nullptr, 0));
    Painted popup;
    ASSERT_TRUE(popup.CreateEx(0, "MirrorPopup", "", WS_POPUP | WS_VISIBLE, 380, 250, 60, 60, nullptr, 0));

    MirrorWidget mirror;
    mirror.refresh();
    // The mirror covers both windows: x runs from 300 to 380 + 60 = 440 and y from 200 to 250 + 60
    // = 310, which gives 140 by 110.
    EXPECT_EQ(mirror.origin(), QPoint(300, 200));
    EXPECT_EQ(mirror.size(), QSize(140, 110));
    RECT area{};
    std::vector<uint32_t> pixels;
    ASSERT_TRUE(mfcScreenImage(area, pixels));
    // grab() renders the widget itself, so the comparison covers paintEvent as well as the
    // composed image.
    const QImage grab = mirror.grab().toImage().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(grab.size(), QSize(140, 110));
    // The mask drops the alpha byte that QImage::pixel sets; 140 is the row length of the packed
    // pixels.
    int differing = 0;
    for (int y = 0; y < grab.height(); ++y)
        for (int x = 0; x < grab.width(); ++x)
            differing += (grab.pixel(x, y) & 0xFFFFFFu) != pixels[size_t(y) * 140 + size_t(x)];
    EXPECT_EQ(differing, 0);
    // RGB(200, 30, 40) with red in the high byte: 200 is C8, 30 is 1E and 40 is 28.
    EXPECT_EQ(grab.pixel(10, 10) & 0xFFFFFFu, 0xC81E28u);
    // Five pixels into the popup's left half; the window behind is 120 wide and would show its
    // right colour at x = 85.
    EXPECT_EQ(grab.pixel(85, 55) & 0xFFFFFFu, 0xC81E28u) << "the popup covers the window";

    QMouseEvent onBack(QEvent::MouseButtonPress, QPointF(5, 6), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&mirror, &onBack);
    // Widget (85, 55) is screen (385, 255), which is (5, 5) inside the popup at (380, 250).
    QMouseEvent onPopup(QEvent::MouseButtonPress, QPointF(85, 55), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&mirror, &onPopup);
    ASSERT_EQ(back.presses.size(), 1u);
    EXPECT_EQ(back.presses[0].x, 5);
    EXPECT_EQ(back.presses[0].y, 6);
    ASSERT_EQ(popup.presses.size(), 1u);
    EXPECT_EQ(popup.presses[0].x, 5);
    EXPECT_EQ(popup.presses[0].y, 5);
    POINT cursor{};
    GetCursorPos(&cursor);
    // The last press left the cursor at 300 + 85.
    EXPECT_EQ(cursor.x, 385);
}

TEST(MirrorWidget, DoubleClicksDragsAndTheWheelGoThroughTheUserSteps)
{
    Painted window;
    ASSERT_TRUE(window.CreateEx(0, "MirrorInput", "", WS_POPUP | WS_VISIBLE, 500, 400, 100, 100, nullptr, 0));
    MirrorWidget mirror;
    mirror.refresh();
    const QPointF at(10, 20);
    const auto send = [&](QEvent::Type type, Qt::MouseButtons held) {
        // Qt gives a move no button of its own. held lists the buttons that are down after the
        // event, which is why a release passes NoButton.
        QMouseEvent event(type, at, type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, held, Qt::NoModifier);
        QCoreApplication::sendEvent(&mirror, &event);
    };
    // Qt's double click: press, release, double-click press, release; then a drag.
    send(QEvent::MouseButtonPress, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, Qt::NoButton);
    send(QEvent::MouseButtonDblClick, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, Qt::NoButton);
    send(QEvent::MouseButtonPress, Qt::LeftButton);
    send(QEvent::MouseMove, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, Qt::NoButton);
    // An angle delta of -120 is one wheel notch towards the user.
    QWheelEvent wheel(at, mirror.mapToGlobal(at.toPoint()), QPoint(), QPoint(0, -120), Qt::NoButton,
                      Qt::ControlModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(&mirror, &wheel);
    EXPECT_EQ(window.pointer, (std::vector<UINT>{WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK, WM_LBUTTONUP,
                                                 WM_LBUTTONDOWN, WM_MOUSEMOVE, WM_LBUTTONUP, WM_MOUSEWHEEL}));
    // The indexes below follow the list above: 5 is the drag's move and 7 is the wheel.
    ASSERT_EQ(window.keys.size(), 8u);
    EXPECT_EQ(window.keys[5], WPARAM(MK_LBUTTON)); // the move of the drag holds the button
    // A wheel message packs the key flags into the low word of wParam and the signed delta into
    // the high word.
    EXPECT_EQ(LOWORD(window.keys[7]), MK_CONTROL);
    EXPECT_EQ(GET_WHEEL_DELTA_WPARAM(window.keys[7]), -120);
    EXPECT_EQ(GetKeyState(VK_CONTROL), 0) << "Ctrl is let go after the wheel";
}

} // namespace
