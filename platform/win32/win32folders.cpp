/*
 * Resolves the application data folder from the environment and copies it into the caller's
 * buffer.
 */
#include "win32folders.h"

#include <cstdlib>
#include <cstring>
#include <string>

HRESULT SHGetFolderPathA(void*, int folder, HANDLE, DWORD, LPSTR path)
{
    constexpr HRESULT invalidArgument = HRESULT(0x80070057u);
    if (!path || folder != CSIDL_APPDATA)
        return invalidArgument;
    std::string result;
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && *xdg) {
        result = xdg;
    } else {
        const char* home = std::getenv("HOME");
        result = std::string(home ? home : "") + "/.local/share";
    }
    // The terminating zero needs a byte too, so the longest path accepted has 259 characters.
    if (result.size() >= MAX_PATH)
        return invalidArgument;
    std::memcpy(path, result.c_str(), result.size() + 1);
    return 0;
}
