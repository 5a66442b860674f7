#pragma once

// The scripted user of the MFC stand-in: tests queue clicks, typing and keys before a window
// runs its message loop; each acts, in order, when a thread owning the target window finds its
// queue empty.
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
void mfcUserClear();
