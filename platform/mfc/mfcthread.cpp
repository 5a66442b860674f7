#include "mfcthread.h"
#include "win32shell.h"
#include "win32sync.h"
#include "win32thread.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <unistd.h>

namespace {

std::atomic<CWinApp*> g_app{nullptr};

std::string programName()
{
    char path[4096];
    const ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
    if (n <= 0)
        return "app";
    path[n] = 0;
    const char* slash = strrchr(path, '/');
    return slash ? slash + 1 : path;
}

} // namespace

CWinThread::~CWinThread()
{
    if (m_hThread)
        CloseHandle(m_hThread);
}

DWORD CWinThread::entry(LPVOID self)
{
    auto* thread = static_cast<CWinThread*>(self);
    const int code = thread->InitInstance() ? thread->Run() : thread->ExitInstance();
    thread->Delete();
    return DWORD(code);
}

BOOL CWinThread::CreateThread(DWORD flags, UINT stackSize)
{
    // Started suspended so the handle and id are stored before a self-deleting thread can end.
    m_hThread = ::CreateThread(nullptr, stackSize, entry, this, flags | CREATE_SUSPENDED, &m_nThreadID);
    if (!m_hThread)
        return FALSE;
    if (!(flags & CREATE_SUSPENDED))
        ::ResumeThread(m_hThread);
    return TRUE;
}

DWORD CWinThread::ResumeThread() { return ::ResumeThread(m_hThread); }
DWORD CWinThread::SuspendThread() { return ::SuspendThread(m_hThread); }

BOOL CWinThread::PostThreadMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    return PostThreadMessageA(m_nThreadID, message, wParam, lParam);
}

int CWinThread::Run()
{
    MSG message;
    while (GetMessageA(&message, nullptr, 0, 0)) {
        if (!PreTranslateMessage(&message)) {
            TranslateMessage(&message);
            DispatchMessageA(&message);
        }
    }
    m_exitCode = int(message.wParam);
    return ExitInstance();
}

BOOL CWinThread::PreTranslateMessage(MSG* message)
{
    for (CWnd* w = CWnd::FromHandle(message->hwnd); w; w = w->GetParent())
        if (w->PreTranslateMessage(message))
            return TRUE;
    return FALSE;
}

void CWinThread::Delete()
{
    if (m_bAutoDelete)
        delete this;
}

CWinApp::CWinApp(LPCSTR appName) : m_pszAppName(appName ? std::string(appName) : programName())
{
    m_bAutoDelete = FALSE;
    m_pszProfileName = m_pszAppName;
    CWinApp* none = nullptr;
    g_app.compare_exchange_strong(none, this);
}

CWinApp::~CWinApp()
{
    CWinApp* self = this;
    g_app.compare_exchange_strong(self, nullptr);
}

void CWinApp::SetRegistryKey(LPCSTR key)
{
    m_pszRegistryKey = key;
}

std::string CWinApp::ProfileFile() const
{
    return win32ProfileFile(m_pszRegistryKey.IsEmpty() ? m_pszProfileName.str() : m_pszRegistryKey.str());
}

UINT CWinApp::GetProfileInt(LPCSTR section, LPCSTR entry, int fallback)
{
    const CString text = GetProfileString(section, entry, nullptr);
    if (text.IsEmpty())
        return UINT(fallback);
    return UINT(strtol(text, nullptr, 10));
}

BOOL CWinApp::WriteProfileInt(LPCSTR section, LPCSTR entry, int value)
{
    return WriteProfileString(section, entry, std::to_string(value).c_str());
}

CString CWinApp::GetProfileString(LPCSTR section, LPCSTR entry, LPCSTR fallback)
{
    std::vector<char> buffer(65536);
    GetPrivateProfileStringA(section, entry, fallback ? fallback : "", buffer.data(), DWORD(buffer.size()),
                             ProfileFile().c_str());
    return CString(buffer.data());
}

BOOL CWinApp::WriteProfileString(LPCSTR section, LPCSTR entry, LPCSTR value)
{
    return WritePrivateProfileStringA(section, entry, value, ProfileFile().c_str());
}

BOOL CWinApp::GetProfileBinary(LPCSTR section, LPCSTR entry, BYTE** data, UINT* bytes)
{
    *data = nullptr;
    *bytes = 0;
    const CString hex = GetProfileString(section, entry, nullptr);
    if (hex.IsEmpty() || hex.GetLength() % 2)
        return FALSE;
    auto out = std::make_unique<BYTE[]>(size_t(hex.GetLength() / 2));
    for (int i = 0; i < hex.GetLength() / 2; ++i) {
        unsigned value = 0;
        if (sscanf(hex.Mid(2 * i, 2), "%2x", &value) != 1)
            return FALSE;
        out[size_t(i)] = BYTE(value);
    }
    *bytes = UINT(hex.GetLength() / 2);
    *data = out.release();
    return TRUE;
}

BOOL CWinApp::WriteProfileBinary(LPCSTR section, LPCSTR entry, const BYTE* data, UINT bytes)
{
    std::string hex;
    char digits[3];
    for (UINT i = 0; i < bytes; ++i) {
        snprintf(digits, sizeof digits, "%02X", data[i]);
        hex += digits;
    }
    return WriteProfileString(section, entry, hex.c_str());
}

CWinApp* AfxGetApp() { return g_app.load(); }

BOOL AfxWinInit(HINSTANCE, HINSTANCE, LPSTR, int)
{
    if (!AfxGetApp()) {
        static CWinApp fallback;
        (void)fallback;
    }
    return TRUE;
}
