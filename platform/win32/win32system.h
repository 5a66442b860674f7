#pragma once

// System queries: OS version, debugger output, message boxes, modules and libraries.
#include "win32types.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

struct OSVERSIONINFOA
{
    DWORD dwOSVersionInfoSize;
    DWORD dwMajorVersion;
    DWORD dwMinorVersion;
    DWORD dwBuildNumber;
    DWORD dwPlatformId;
    CHAR szCSDVersion[128];
};
#define VER_PLATFORM_WIN32_NT 2u

// 6.1, build 7601, platform 2, no service-pack text, unless a test set another.
BOOL GetVersionExA(OSVERSIONINFOA* info);

// Goes to the process's debug sink: the sink a test installs, else appended to the file named by
// KIT_DEBUG_LOG, else standard error when VEXCAM_FIREWIRE_DEBUG is set, else nowhere.
void OutputDebugStringA(LPCSTR text);

#define MB_OK 0x0u
#define MB_ICONWARNING 0x30u
#define MB_YESNO 0x4u
#define MB_ICONINFORMATION 0x40u
#define MB_SETFOREGROUND 0x10000u
#define MB_TOPMOST 0x40000u
#define IDOK 1
#define IDYES 6
#define IDNO 7
// A library shows no box: the call is recorded and written as one line to standard error. The
// answer is the next one a test queued, else IDOK.
int MessageBoxA(void* window, LPCSTR text, LPCSTR caption, UINT type);
void win32QueueMessageBoxAnswer(int answer);

#define LOAD_LIBRARY_AS_DATAFILE 0x2u
#define LOAD_WITH_ALTERED_SEARCH_PATH 0x8u

// Libraries load by absolute path only; the names of the system's own libraries map to the
// stand-ins that registered them.
HMODULE LoadLibraryA(LPCSTR name);
HMODULE LoadLibraryExA(LPCSTR name, HANDLE reserved, DWORD flags);
FARPROC GetProcAddress(HMODULE module, LPCSTR name);
BOOL FreeLibrary(HMODULE module);
// A registered module name, or the program itself for null.
HMODULE GetModuleHandleA(LPCSTR name);
DWORD GetModuleFileNameA(HMODULE module, LPSTR buffer, DWORD size);
BOOL DisableThreadLibraryCalls(HMODULE module);
// Looks only in the given folders (separated by ';'); no path: not found.
DWORD SearchPathA(LPCSTR path, LPCSTR fileName, LPCSTR extension, DWORD size, LPSTR buffer, LPSTR* filePart);

// Hooks for the stand-ins and tests.
void win32SetOsVersion(DWORD major, DWORD minor, DWORD build = 7601, DWORD platform = VER_PLATFORM_WIN32_NT);
void win32SetDebugSink(std::function<void(const char*)> sink);
// Back to the default sink.
void win32ResetDebugSink();

struct Win32MessageBox
{
    std::string caption;
    std::string text;
    UINT type;
};
std::vector<Win32MessageBox> win32MessageBoxes();
void win32ClearMessageBoxes();

// A system library served in-process: its exports by name.
void win32RegisterSystemModule(const std::string& name, const std::map<std::string, FARPROC>& exports);
// Test hook: the export is missing (true) or back (false).
void win32HideExport(const std::string& module, const std::string& name, bool hidden);
// A loaded module known by name (e.g. a Windows file name for one of our shared objects): any
// address inside it names the file.
void win32RegisterModuleName(const std::string& name, const void* addressInside);
// The same with the file given (tests place a module's folder).
void win32SetModuleFile(const std::string& name, const std::string& file);

// Speech is recorded, never spoken.
void win32Speak(const char* text);
std::vector<std::string> win32SpokenTexts();
void win32ClearSpokenTexts();
