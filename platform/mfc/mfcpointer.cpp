// The pointer half of the scripted user: mouse moves, presses, drags and the wheel, delivered the
// way the window manager would deliver them.
#include "mfcuser.h"
#include "afxwin.h"
#include "mfctooltip.h"
#include "win32clock.h"

#include <atomic>
#include <cstring>

namespace {

// State of the left button between calls; keys() adds it to later messages, which is how moves
// during a drag carry MK_LBUTTON.
std::atomic<bool> g_buttonHeld{false};

// The topmost visible window under a screen point; tool tips are transparent to the pointer.
CWnd* windowAt(POINT screen)
{
    const std::vector<CWnd*> order = mfcScreenOrder();
    // Walks the order backwards because the topmost window comes last.
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        if (std::strcmp((*it)->GetClassName(), TOOLTIPS_CLASSA) == 0)
            continue;
        RECT r{};
        (*it)->GetScreenRect(&r);
        if (PtInRect(&r, screen))
            return *it;
    }
    return nullptr;
}

WPARAM keys()
{
    // Bit 0x8000 of the key state means held down.
    return (g_buttonHeld ? MK_LBUTTON : 0u) | ((GetKeyState(VK_CONTROL) & 0x8000) ? MK_CONTROL : 0u);
}

bool deliver(UINT message, POINT screen, WPARAM wParam)
{
    // The cursor moves first, so a handler that asks GetCursorPos gets the point of the message it
    // is handling.
    SetCursorPos(screen.x, screen.y);
    // A window with the capture gets the message wherever the pointer is, so a drag can leave it.
    CWnd* target = CWnd::FromHandle(GetCapture());
    if (!target)
        target = windowAt(screen);
    if (!target)
        return false;
    POINT at = screen;
    // The wheel message carries screen coordinates, the others client ones: screen (120, 90) with
    // the client origin at (100, 50) arrives as (20, 40).
    if (message != WM_MOUSEWHEEL) {
        POINT origin{0, 0};
        target->ClientToScreen(&origin);
        at = POINT{screen.x - origin.x, screen.y - origin.y};
    }
    target->SendMessage(message, wParam, MAKELPARAM(at.x, at.y));
    return true;
}

} // namespace

bool mfcUserMouseMove(POINT screen) { return deliver(WM_MOUSEMOVE, screen, keys()); }

bool mfcUserButtonDown(POINT screen, bool secondClick)
{
    // Set before keys() is read, so the press reports the button as down; the release clears it
    // first for the same reason.
    g_buttonHeld = true;
    return deliver(secondClick ? WM_LBUTTONDBLCLK : WM_LBUTTONDOWN, screen, keys());
}

bool mfcUserButtonUp(POINT screen)
{
    g_buttonHeld = false;
    return deliver(WM_LBUTTONUP, screen, keys());
}

bool mfcUserClickAt(POINT screen)
{
    const bool down = mfcUserButtonDown(screen);
    // The release stands first in the expression so that it is sent even if the press found no
    // window; otherwise the button would stay held.
    return mfcUserButtonUp(screen) && down;
}

bool mfcUserDoubleClick(POINT screen)
{
    const bool first = mfcUserClickAt(screen);
    // The sequence is down, up, double click, up: the second press replaces a plain button-down
    // message.
    const bool second = mfcUserButtonDown(screen, true);
    return mfcUserButtonUp(screen) && first && second;
}

bool mfcUserDrag(POINT from, POINT to, int steps)
{
    bool delivered = mfcUserButtonDown(from);
    steps = std::max(steps, 1);
    // Multiplying before dividing makes the last step land exactly on the target: from 0 to 10 in
    // 4 steps gives 2, 5, 7, 10. A count below 1 becomes one step.
    for (int i = 1; i <= steps; ++i)
        delivered &= mfcUserMouseMove(POINT{from.x + (to.x - from.x) * i / steps, from.y + (to.y - from.y) * i / steps});
    return mfcUserButtonUp(to) && delivered;
}

bool mfcUserRightClick(POINT screen)
{
    // The button's own flag is added for the press only, so the release reports it as up.
    const bool down = deliver(WM_RBUTTONDOWN, screen, keys() | MK_RBUTTON);
    return deliver(WM_RBUTTONUP, screen, keys()) && down;
}

bool mfcUserMiddleClick(POINT screen)
{
    const bool down = deliver(WM_MBUTTONDOWN, screen, keys() | MK_MBUTTON);
    return deliver(WM_MBUTTONUP, screen, keys()) && down;
}

bool mfcUserWheel(POINT screen, int delta)
{
    // The high word holds the signed delta as 16 bits: -120 travels as 0xFF88.
    return deliver(WM_MOUSEWHEEL, screen, MAKEWPARAM(WORD(keys()), WORD(short(delta))));
}

// Stays in force for later pointer messages until called with false, as keys() reads the key state
// each time.
void mfcUserHoldControl(bool held) { mfcSetKeyDown(VK_CONTROL, held); }

POINT mfcUserScreenPoint(const CWnd& window, int x, int y)
{
    POINT p{x, y};
    window.ClientToScreen(&p);
    return p;
}

void mfcUserWait(double milliseconds) { win32AdvanceClock(milliseconds); }
