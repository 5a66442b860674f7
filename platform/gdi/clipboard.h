#pragma once

// The clipboard, in memory and per process. Data set on it belongs to it until emptied; a bitmap
// asked for while only a packed DIB is there (or the reverse) is made from the other, as on Windows.
#include "gditypes.h"
#include "win32memory.h"

using HWND = void*;

#define CF_BITMAP 2u
#define CF_DIB 8u

// Fails while another thread holds it open.
BOOL OpenClipboard(HWND owner);
BOOL CloseClipboard();
BOOL EmptyClipboard();
// Needs the clipboard open; takes the data over.
HANDLE SetClipboardData(UINT format, HANDLE data);
// Needs the clipboard open; the data stays the clipboard's.
HANDLE GetClipboardData(UINT format);
BOOL IsClipboardFormatAvailable(UINT format);

// Test hook: OpenClipboard fails while set (another program holds the clipboard).
void clipboardRefuseOpen(bool refuse);
