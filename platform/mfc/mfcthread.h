#pragma once

// CWinThread and CWinApp of the MFC stand-in: a user-interface thread with its own message queue
// (win32's), the application object with its profile, and the module-state switch (a no-op).
#include "mfcwnd.h"

class CWinThread
{
public:
    CWinThread() = default;
    virtual ~CWinThread();
    CWinThread(const CWinThread&) = delete;
    CWinThread& operator=(const CWinThread&) = delete;

    HANDLE m_hThread = nullptr;
    DWORD m_nThreadID = 0;
    // On by default: the object deletes itself when its thread ends.
    BOOL m_bAutoDelete = TRUE;
    CWnd* m_pMainWnd = nullptr;

    // The thread runs InitInstance, then Run when it succeeded (else ExitInstance), then Delete.
    BOOL CreateThread(DWORD flags = 0, UINT stackSize = 0);
    DWORD ResumeThread();
    DWORD SuspendThread();
    BOOL PostThreadMessage(UINT message, WPARAM wParam, LPARAM lParam);

    virtual BOOL InitInstance() { return FALSE; }
    // The message loop; WM_QUIT ends it with ExitInstance's result.
    virtual int Run();
    // The target window and its parents in turn may take the message.
    virtual BOOL PreTranslateMessage(MSG* message);
    virtual int ExitInstance() { return m_exitCode; }
    virtual CWnd* GetMainWnd() { return m_pMainWnd; }
    virtual void Delete();

protected:
    int m_exitCode = 0;

private:
    static DWORD entry(LPVOID self);
};

class CWinApp : public CWinThread
{
public:
    explicit CWinApp(LPCSTR appName = nullptr);
    ~CWinApp() override;

    CString m_pszAppName;
    CString m_pszRegistryKey;
    CString m_pszProfileName;

    BOOL InitInstance() override { return TRUE; }
    // The profile becomes the INI file named after the key (see win32ProfileFile).
    void SetRegistryKey(LPCSTR key);
    std::string ProfileFile() const;

    UINT GetProfileInt(LPCSTR section, LPCSTR entry, int fallback);
    BOOL WriteProfileInt(LPCSTR section, LPCSTR entry, int value);
    CString GetProfileString(LPCSTR section, LPCSTR entry, LPCSTR fallback = nullptr);
    // A null value removes the entry.
    BOOL WriteProfileString(LPCSTR section, LPCSTR entry, LPCSTR value);
    // Stored as hex digits; the caller frees *data with delete[].
    BOOL GetProfileBinary(LPCSTR section, LPCSTR entry, BYTE** data, UINT* bytes);
    BOOL WriteProfileBinary(LPCSTR section, LPCSTR entry, const BYTE* data, UINT bytes);
};

// The one application object, or null before one exists.
CWinApp* AfxGetApp();
// Makes a default application object (named after the program) when none exists.
BOOL AfxWinInit(HINSTANCE instance, HINSTANCE previous, LPSTR commandLine, int show);

// Module states do not exist here: one process, one state.
struct AFX_MODULE_STATE;
inline AFX_MODULE_STATE* AfxGetStaticModuleState() { return nullptr; }
#define AFX_MANAGE_STATE(state) ((void)(state))
