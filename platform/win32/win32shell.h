#pragma once

// Shell services: profile files, scripted folder and file dialogs, program start, shell open and
// the drive table (one fixed drive "C" over "/").
#include "win32types.h"
#include "win32window.h"

#include <string>
#include <vector>

// Profiles are INI files; a bare name lives in $XDG_CONFIG_HOME (else ~/.config) as "<name>.ini".
std::string win32ProfileFile(const std::string& name);
DWORD GetPrivateProfileStringA(LPCSTR section, LPCSTR key, LPCSTR fallback, LPSTR buffer, DWORD size, LPCSTR file);
BOOL WritePrivateProfileStringA(LPCSTR section, LPCSTR key, LPCSTR value, LPCSTR file);


using PIDLIST_ABSOLUTE = void*;
struct BROWSEINFOA
{
    HWND hwndOwner;
    PIDLIST_ABSOLUTE pidlRoot;
    LPSTR pszDisplayName;
    LPCSTR lpszTitle;
    UINT ulFlags;
    void* lpfn;
    LPARAM lParam;
    int iImage;
};
// Answers come from the queue tests fill; without one the dialog is cancelled (null).
PIDLIST_ABSOLUTE SHBrowseForFolderA(BROWSEINFOA* info);
BOOL SHGetPathFromIDListA(PIDLIST_ABSOLUTE list, LPSTR path);
void ILFree(PIDLIST_ABSOLUTE list);

#define OFN_READONLY 0x1u
#define OFN_OVERWRITEPROMPT 0x2u
#define OFN_HIDEREADONLY 0x4u
struct OPENFILENAMEA
{
    HWND hwndOwner;
    LPCSTR lpstrFilter;
    LPSTR lpstrFile;
    DWORD nMaxFile;
    LPCSTR lpstrInitialDir;
    LPCSTR lpstrTitle;
    DWORD Flags;
    LPCSTR lpstrDefExt;
};
BOOL GetOpenFileNameA(OPENFILENAMEA* info);
BOOL GetSaveFileNameA(OPENFILENAMEA* info);

struct Win32DialogCall
{
    std::string kind; // "folder", "open", "save"
    std::string title;
    std::string folder;
    UINT flags;
};
void win32QueueDialogAnswer(const std::string& path); // empty: cancel
std::vector<Win32DialogCall> win32DialogCalls();
void win32ClearDialogs();

// Spawns the program of the command line (split at blanks, double quotes group) without a shell.
BOOL win32RunProgram(LPCSTR commandLine);
// "xdg-open" with the file as its one argument; true when it could be started.
BOOL win32ShellOpen(LPCSTR file);

#define DRIVE_UNKNOWN 0u
#define DRIVE_REMOVABLE 2u
#define DRIVE_FIXED 3u
#define DRIVE_REMOTE 4u
#define DRIVE_CDROM 5u
DWORD GetLogicalDrives();
UINT GetDriveTypeA(LPCSTR root);
BOOL GetVolumeInformationA(LPCSTR root, LPSTR name, DWORD nameSize, DWORD* serial, DWORD* maxComponent,
                           DWORD* flags, LPSTR fileSystem, DWORD fileSystemSize);
BOOL GetDiskFreeSpaceExA(LPCSTR root, ULONGLONG* availableToCaller, ULONGLONG* total, ULONGLONG* totalFree);
