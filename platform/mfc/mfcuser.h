#pragma once

// The scripted user of the MFC stand-in: tests queue clicks, typing and keys before a window
// runs its message loop; each acts, in order, when a thread owning the target window finds its
// queue empty.
#include "gditypes.h"
#include "win32types.h"

#include <functional>
#include <string>

class CWnd;

// Clicks the button with this control id: its parent gets WM_COMMAND (id, BN_CLICKED).
void mfcUserClick(int controlId);
// Types into the control with this id: an edit field takes the text, a drop-down list chooses
// the first item starting with it (nothing when none does).
void mfcUserType(int controlId, const std::string& text);
// Presses a key in the newest visible top-level window (WM_KEYDOWN).
void mfcUserKey(int virtualKey);
// Closes the newest visible top-level window as its close box would (WM_CLOSE).
void mfcUserClose();
// Looks at the newest visible top-level window as the user sees it (tests read its geometry).
void mfcUserLook(std::function<void(CWnd* window)> look);
int mfcUserPending();

// Pointer steps act at once, as the mouse would: each message goes to the window holding the
// capture, else to the topmost visible window under the screen point (tool tips let the pointer
// through), in that window's client coordinates; the wheel's point stays in screen coordinates.
// The keys word carries MK_LBUTTON while the button is held and MK_CONTROL while Ctrl is held.
// The cursor position follows every step. False when no window took the message.
#define MK_LBUTTON 0x0001u
#define MK_CONTROL 0x0008u
#define WHEEL_DELTA 120
bool mfcUserMouseMove(POINT screen);
// A press; the second press of a double click arrives as WM_LBUTTONDBLCLK.
bool mfcUserButtonDown(POINT screen, bool secondClick = false);
bool mfcUserButtonUp(POINT screen);
bool mfcUserClickAt(POINT screen);
// Press, release, second press, release.
bool mfcUserDoubleClick(POINT screen);
// Press at `from`, moves in `steps` equal steps to `to`, release there.
bool mfcUserDrag(POINT from, POINT to, int steps = 1);
// Right and middle button: press and release at the point (the keys word carries MK_RBUTTON or
// MK_MBUTTON with the press).
bool mfcUserRightClick(POINT screen);
bool mfcUserMiddleClick(POINT screen);
// One message per call; a notch is WHEEL_DELTA, positive away from the user.
bool mfcUserWheel(POINT screen, int delta);
// Ctrl held or let go (GetKeyState and the keys word of mouse messages see it).
void mfcUserHoldControl(bool held);
// Moves the window's client point to the screen.
POINT mfcUserScreenPoint(const CWnd& window, int x, int y);
// Lets time pass on the manual clock (timers due by then fire in the owner's message loop).
void mfcUserWait(double milliseconds);
void mfcUserClear();
