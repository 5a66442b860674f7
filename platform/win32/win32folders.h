#pragma once

// The user's special folders. CSIDL_APPDATA is $XDG_DATA_HOME, else ~/.local/share, the rule
// the Qt side applies through platform/shellfolders.
#include "win32types.h"

using HRESULT = int32_t;

#define CSIDL_APPDATA 0x001A
#define MAX_PATH 260

// S_OK with the folder in path (MAX_PATH bytes); E_INVALIDARG for another folder or a path
// that does not fit.
HRESULT SHGetFolderPathA(void* window, int folder, HANDLE token, DWORD flags, LPSTR path);
