/*
 * Runs the life cycle of the camera wrapper, from loading the SDK to unloading it. Create
 * allocates the frame buffers, starts the wrapper thread and blocks until ReleaseCreate lets it
 * go; on that thread StartUp loads, binds and initialises the SDK and then creates the options
 * window. DeleteWrapper stops the capture and ends the thread with WM_QUIT, or calls ExitInstance
 * itself, which takes down the window, the SDK, the buffers and the start event in that order. The
 * two sides meet in the atomics m_camOpt, m_event and m_threadAlive, so a null pointer there means
 * not yet started or already ended.
 */
#include "hostbridgewrap.h"

#include "camopt.h"
#include "kitlog.h"
#include "kitmoduleload.h"
#include "kitsystem.h"
#include "sdkforward.h"
#include "win32shell.h"
#include "win32sync.h"
#include "win32system.h"
#include "win32clock.h"
#include "win32thread.h"

#include "Vexcam.h"
#include "trustedmodule.h"

#include <dlfcn.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <memory>
#include <cstdlib>
#include <cstring>
#include <new>

namespace {

// True for regular files only: a folder of that name, an empty path or a failing stat gives false.
// stat follows links, so a link to a file counts.
bool fileExists(const std::string& path)
{
    struct stat info;
    return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

// The folder of this library's own file, with a trailing slash.
std::string bridgeFolder()
{
    Dl_info info{};
    if (!dladdr(reinterpret_cast<const void*>(&bridgeFolder), &info) || !info.dli_fname)
        return "./";
    char absolute[PATH_MAX];
    // Links are resolved first, so the folder is the one the real file lies in; if that fails, the
    // loader's own spelling of the path is used.
    const std::string file = realpath(info.dli_fname, absolute) ? absolute : info.dli_fname;
    const size_t slash = file.rfind('/');
    return slash == std::string::npos ? "./" : file.substr(0, slash + 1);
}

// Replaces the extension, or appends one when the file name has none: "/x/cam.ini" with ".avi"
// gives "/x/cam.avi". A dot before the last slash belongs to a folder, so "/a.b/cam" becomes
// "/a.b/cam.avi".
std::string withExtension(const std::string& path, const char* extension)
{
    const size_t slash = path.rfind('/');
    const size_t dot = path.rfind('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return path + extension;
    return path.substr(0, dot) + extension;
}

std::string windowsProfile() { return win32ProfileFile("win"); }

// A host that exits with a live wrapper: end it before the SDK's own clean-up runs.
void endAtExit() { HostBridgeWrap().DeleteWrapper(); }

const char kSdkFile[] = "libVexcam.so";

// The SDK of a folder, through the module check; the module is kept for the unload.
void* loadSdk(const std::string& folder, std::unique_ptr<TrustedModule>& module)
{
    const std::string file = folder + (folder.empty() || folder.back() != '/' ? "/" : "") + kSdkFile;
    return loadCheckedModule(file, module, "CHostBridgeWrap::Create");
}

} // namespace

CHostBridgeWrap::CHostBridgeWrap() { m_bAutoDelete = FALSE; }

CHostBridgeWrap::~CHostBridgeWrap()
{
    DeleteWrapper();
    ReapThread(5000);
}

CHostBridgeWrap& HostBridgeWrap()
{
    // Built on first use, so before StartUp can register endAtExit; exit handlers run in reverse
    // order, which puts endAtExit ahead of this object's destructor.
    static CHostBridgeWrap wrap;
    return wrap;
}

void CHostBridgeWrap::SetStartEvent()
{
    // Loaded once into a local, because ExitInstance may swap the member to null between a test
    // and a second read.
    if (HANDLE event = m_event.load())
        SetEvent(event);
}

void CHostBridgeWrap::ReleaseCreate()
{
    {
        // The flag changes under the mutex Create waits with; otherwise the notify could fall
        // between its check of the flag and its sleep, and be lost.
        std::lock_guard<std::mutex> lock(m_createMutex);
        m_createReleased = true;
    }
    m_createDone.notify_all();
    SetStartEvent();
}

// Passes the result through unchanged, so a caller can release Create and return in one statement.
bool CHostBridgeWrap::SignalEvent(bool result)
{
    ReleaseCreate();
    return result;
}

// The wrapper is static: its thread's end never deletes it, and the host's Delete is DeleteWrapper.
void CHostBridgeWrap::Delete() {}

CWnd* CHostBridgeWrap::GetMainWnd() { return m_camOpt.load(); }

void* CHostBridgeWrap::Camera() const
{
    CCamOpt* opt = m_camOpt.load();
    return opt ? opt->Camera() : nullptr;
}

bool CHostBridgeWrap::Create(HWND, int, const char* settingsPath, int width, int height, int buffers, int bits)
{
    // A repeated Create first ends the previous thread, since the buffers, paths and handles below
    // are reused.
    DeleteWrapper();
    ReapThread(5000);
    m_settingsArgument = settingsPath ? settingsPath : "";
    // Two buffers exist; more would index past them.
    m_buffers = std::clamp(buffers, 1, 2);
    if (!AllocBuffer(width, height, bits))
        return KitLog(false, "CHostBridgeWrap::Create failed preallocate Buffer %d:%d:%d\n", width, height, bits);
    // Auto-reset and initially unset: one wait consumes one signal.
    m_event = CreateEventA(nullptr, FALSE, FALSE, "VELTRNEVE");
    if (!m_event.load())
        return false;
    m_startUpOk = false;
    {
        // Must precede the thread's start: DeleteWrapper and ExitInstance leave the flag true, and
        // a stale true would end the wait below at once.
        std::lock_guard<std::mutex> lock(m_createMutex);
        m_createReleased = false;
    }
    m_threadAlive = true;
    // Created suspended, so that the handle copy and m_bAutoDelete are in place before the thread
    // runs its first step.
    if (!CreateThread(CREATE_SUSPENDED, 0)) {
        m_threadAlive = false;
        return false;
    }
    m_threadHandle = m_hThread;
    m_bAutoDelete = FALSE;
    ResumeThread();
    {
        // Has no time limit: the folder dialog in StartUp may keep the host waiting as long as the
        // user takes.
        std::unique_lock<std::mutex> lock(m_createMutex);
        m_createDone.wait(lock, [this] { return m_createReleased; });
    }
    // Clears a signal left by the release itself or by a capture start during the start-up, so
    // that the next wait sees only new ones.
    if (HANDLE event = m_event.load())
        ResetEvent(event);
    // A failed start-up ends the thread: it must be out of the library before the host may unload it.
    if (!m_startUpOk)
        WaitForSingleObject(m_threadHandle, 5000);
    return m_startUpOk;
}

BOOL CHostBridgeWrap::InitInstance()
{
    // The console of the original is not needed: standard output stays the host's.
    return StartUp();
}

// Tries three places for the SDK in turn: the bridge's own folder, the folder stored in the
// profile, then one the user picks. Each failing exit calls ReleaseCreate before returning, or the
// host would stay blocked in Create.
bool CHostBridgeWrap::StartUp()
{
    const std::string folder = bridgeFolder();
    // The ini beside the bridge counts only together with the SDK there.
    m_sdk = loadSdk(folder, m_sdkModule);
    m_settingsPath = m_sdk && fileExists(folder + "HostBridge.ini") ? folder + "HostBridge.ini" : m_settingsArgument;
    m_aviPath = withExtension(m_settingsPath, ".avi");
    m_lastOverlay = GetTickCount();
    m_picNum = 0;

    // Full paths only: a search through the loader's paths could pick up any library of that name.
    if (!m_sdk) {
        char value[4096] = "";
        GetPrivateProfileStringA("Vexcam", "CamWrapVltPath", "", value, sizeof value, windowsProfile().c_str());
        if (*value)
            m_sdk = loadSdk(value, m_sdkModule);
    }
    if (!m_sdk) {
        const std::string chosen =
            KitFolderDialog("Please select C:\\Program Files\\HostBridge\\Vexcam x.x.xx\\bin\\ [to find Vexcam]");
        if (!chosen.empty())
            m_sdk = loadSdk(chosen, m_sdkModule);
        if (!m_sdk) {
            MessageBoxA(nullptr,
                        "HostBridge Camera Settings : Path to System Dll's not found\n"
                        "Vexcam.dll,libusb.dll,Optilux_API.dll,Optilux_UPD.dll",
                        "HostBridge", MB_ICONWARNING);
            ReleaseCreate();
            return KitLog(false, "CHostBridgeWrap::Create HostBridge Path to folder KESTRIX not found\nMissing DLL's "
                                 "are Vexcam.dll libusb.dll Optilux_API.dll vcomp100.dll schannel.dll");
        }
        // Reached only when the picked folder really held a loadable SDK, so a wrong choice is
        // never stored.
        WritePrivateProfileStringA("Vexcam", "CamWrapVltPath", chosen.c_str(), windowsProfile().c_str());
    }
    // The exchange registers the handler once per process, however often the wrapper is created
    // again.
    if (!m_exitHandlerSet.exchange(true))
        atexit(endAtExit);

    // Binding comes first, as the SDK calls from here on go through the bound functions.
    BindSdkFunctions(m_sdk);
    if (Vexcam_Init(&CHostBridgeWrap::Vexcam_Callback, this) < 0) {
        ReleaseCreate();
        return false;
    }
    if (!fileExists(m_settingsPath))
        m_settingsPath = folder + "HostBridge.ini";

    CCamOpt* opt = new (std::nothrow) CCamOpt(nullptr, this, m_settingsPath);
    if (!opt) {
        ReleaseCreate();
        return KitLog(false, "CHostBridgeWrap::Create failed new CCamOpt\n");
    }
    // Pointer and success flag are set before the window is created: code running during that call
    // can reach the options, and a release from there lets Create read true. The failure branch
    // takes both back before it releases.
    m_camOpt = opt;
    m_startUpOk = true;
    if (!opt->Create(CCamOpt::IDD, nullptr)) {
        m_startUpOk = false;
        m_camOpt = nullptr;
        delete opt;
        ReleaseCreate();
        return KitLog(false, "CHostBridgeWrap::Create failed Create CCamOpt\n");
    }
    m_pMainWnd = opt;
    return true;
}

BOOL CHostBridgeWrap::PreTranslateMessage(MSG* message)
{
    // TRUE marks the message as handled, so Enter and Escape key presses are not dispatched to the
    // dialog.
    if (message->message == WM_KEYDOWN && (message->wParam == VK_RETURN || message->wParam == VK_ESCAPE))
        return TRUE;
    return CWinThread::PreTranslateMessage(message);
}

// Returns false on every path, so the result tells nothing about success. Without a live thread or
// an event it only stops the capture.
bool CHostBridgeWrap::DeleteWrapper()
{
    Stop();
    if (!m_threadAlive || !m_event.load())
        return false;
    ReleaseCreate();
    KitLog(true, " CHostBridgeWrap::Delete SEND WM_QUIT Step 1) -and wait...\n");
    CCamOpt* opt = m_camOpt.load();
    if (opt && opt->GetSafeHwnd()) {
        PostThreadMessage(WM_QUIT, 0, 0);
        // Polls in 10 ms steps, at most 500 of them, about five seconds.
        for (int waited = 0; m_threadAlive && waited < 5000; waited += 10)
            Sleep(10);
    }
    // Taken when there was no window to quit or the thread did not finish in time; the teardown
    // then runs on the calling thread.
    if (m_threadAlive)
        ExitInstance();
    ReapThread(5000);
    ReleaseCreate();
    KitLog(true, " CHostBridgeWrap::Delete SEND WM_QUIT Step 2) -Capture thread is ending\n");
    return false;
}

// The thread clears its alive flag inside ExitInstance; its last steps must be over before the
// wrapper's members are used again or the library goes.
void CHostBridgeWrap::ReapThread(DWORD milliseconds)
{
    if (!m_threadHandle || m_threadAlive)
        return;
    // A thread waiting for its own handle would just sit out the whole timeout, so the wrapper
    // thread skips the wait.
    if (GetCurrentThreadId() != m_nThreadID)
        WaitForSingleObject(m_threadHandle, milliseconds);
}

int CHostBridgeWrap::ExitInstance()
{
    m_hostWindow = nullptr;
    KitLog(true, " CHostBridgeWrap::ExitInstance Starting descrution of capturing process parts\n");
    Stop();
    // The exchange hands the pointer to one caller only, so the window is deleted once, and SDK
    // callbacks from then on find null.
    if (CCamOpt* opt = m_camOpt.exchange(nullptr)) {
        m_pMainWnd = nullptr;
        opt->DestroyWindow();
        delete opt;
        KitLog(true, " CHostBridgeWrap::ExitInstance destruct ItemProcessor successful\n");
    }
    // Ends DeleteWrapper's polling while the SDK is still being shut down; ReapThread there covers
    // the remaining steps.
    m_threadAlive = false;
    KitLog(true, " CHostBridgeWrap::ExitInstance Execute Vexcam_Exit() all refrences are removed from process\n");
    Vexcam_Exit();
    KitLog(true, " CHostBridgeWrap::ExitInstance has Vexcam_Exit() successful executed strating unload Vexcam.dll\n");
    if (m_sdk) {
        // The bound functions point into the module, so they are released before it is unloaded.
        UnbindSdkFunctions();
        m_sdkModule->unload();
        m_sdkModule.reset();
        m_sdk = nullptr;
    }
    KitLog(true, " CHostBridgeWrap::ExitInstance has complettly unload Vexcam.dll\n");
    m_buffer[0].Destroy();
    m_buffer[1].Destroy();
    m_header = BITMAPINFOHEADER{};
    ReleaseCreate();
    // Swapped to null before closing, so the handle is closed once and later SetStartEvent calls
    // do nothing.
    if (HANDLE event = m_event.exchange(nullptr))
        CloseHandle(event);
    KitLog(true, " CHostBridgeWrap::ExitInstance Instance complettly successful destructed\n");
    return CWinThread::ExitInstance();
}

// The context is the wrapper given to Vexcam_Init. Connect and disconnect are both passed on by
// guid alone; other events and a null guid are dropped.
void CHostBridgeWrap::Vexcam_Callback(const char guid[128], int32_t event, void* context)
{
    if (!guid)
        return;
    if (event == 0)
        KitLog(true, "CHostBridgeWrap::Vexcam_Callback Event:Vexcam_DeviceEventDisconnect %s\n", guid);
    else if (event == 1)
        KitLog(true, "CHostBridgeWrap::Vexcam_Callback Event:Vexcam_DeviceEventConnect %s\n", guid);
    else
        return;
    if (CCamOpt* opt = static_cast<CHostBridgeWrap*>(context)->m_camOpt.load())
        opt->OnDeviceEvent(guid);
}

// False also means nothing to do: no options window yet, or logging already in the wanted state.
// Switching off hands the SDK a null file name.
bool CHostBridgeWrap::Loggin(bool on)
{
    CCamOpt* opt = m_camOpt.load();
    if (!opt || on == m_apiLog)
        return false;
    // Only the match ignores case; the path keeps its own.
    std::string path = m_settingsPath;
    if (path.size() >= 4 && strcasecmp(path.c_str() + path.size() - 4, ".ini") == 0)
        path.replace(path.size() - 4, 4, ".log");
    unlink(path.c_str());
    if (Vexcam_SetStringParameter(opt->Camera(), ParameterIdGlobalSettingsApiLoggerFileName,
                                  on ? path.c_str() : nullptr)
        < 0)
        return KitLog(false, "CHostBridgeWrap::Loggin failed : Path(%s)\n", path.c_str());
    // Updated only after the SDK accepted the change, so a failed switch can be tried again.
    m_apiLog = on;
    return true;
}

void CHostBridgeWrap::SetAcqMode(int mode, int count)
{
    m_acqMode = mode;
    m_captureCount = count;
}
