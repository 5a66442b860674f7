#include "win32window.h"
#include "win32object.h"
#include "win32sync.h"
#include "win32thread.h"
#include "win32clock.h"

#include <strings.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <deque>
#include <map>
#include <string>

namespace {

struct Sent
{
    HWND window;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    LRESULT result = 0;
    bool done = false;
};

// One per thread that owns windows or calls GetMessage.
struct Timer
{
    UINT period;
    DWORD due;
    // Came due (at `owedSince`) before the timer was set again: it still fires once, as a WM_TIMER
    // already owed survives the restart. Without it a timer restarted by another timer's handler
    // never fires.
    bool owed = false;
    DWORD owedSince = 0;
};

struct Queue
{
    std::mutex mutex;
    std::condition_variable cv;
    std::deque<MSG> posted;
    std::deque<std::shared_ptr<Sent>> sent;
    // The thread's window timers, by window and id; fired when the queue is otherwise empty.
    std::map<std::pair<HWND, UINT_PTR>, Timer> timers;
};

class WindowObject : public win32::Object
{
public:
    WNDPROC proc = nullptr;
    std::string className;
    DWORD owner = 0;
    LONG_PTR userData = 0;
};

std::mutex g_mutex;
std::map<std::string, WNDCLASSA>& classes()
{
    static auto* m = new std::map<std::string, WNDCLASSA>;
    return *m;
}
std::map<DWORD, std::shared_ptr<Queue>>& queues()
{
    static auto* m = new std::map<DWORD, std::shared_ptr<Queue>>;
    return *m;
}
std::atomic<bool> g_failClass{false};
std::atomic<bool> g_failWindow{false};
std::atomic<bool (*)(DWORD)> g_idleHook{nullptr};

std::string lower(std::string s)
{
    for (char& c : s)
        c = char(tolower(static_cast<unsigned char>(c)));
    return s;
}

std::shared_ptr<Queue> queueOf(DWORD thread)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    auto& q = queues()[thread];
    if (!q)
        q = std::make_shared<Queue>();
    return q;
}

std::shared_ptr<WindowObject> window(HWND h)
{
    auto w = win32::findHandleAs<WindowObject>(h);
    if (!w)
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return w;
}

// Runs the sent messages waiting for this thread; true when one ran.
bool runSent(Queue& q)
{
    std::shared_ptr<Sent> s;
    {
        std::lock_guard<std::mutex> lock(q.mutex);
        if (q.sent.empty())
            return false;
        s = q.sent.front();
        q.sent.pop_front();
    }
    auto w = window(s->window);
    const LRESULT r = w && w->proc ? w->proc(s->window, s->message, s->wParam, s->lParam) : 0;
    {
        std::lock_guard<std::mutex> lock(q.mutex);
        s->result = r;
        s->done = true;
    }
    q.cv.notify_all();
    return true;
}

} // namespace

void win32FailNextRegisterClass() { g_failClass = true; }
void win32FailNextCreateWindow() { g_failWindow = true; }

ATOM RegisterClassA(const WNDCLASSA* windowClass)
{
    if (!windowClass || !windowClass->lpszClassName || g_failClass.exchange(false)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    std::lock_guard<std::mutex> lock(g_mutex);
    const std::string name = lower(windowClass->lpszClassName);
    if (classes().count(name)) {
        SetLastError(ERROR_CLASS_ALREADY_EXISTS);
        return 0;
    }
    classes()[name] = *windowClass;
    return ATOM(classes().size());
}

BOOL UnregisterClassA(LPCSTR className, HINSTANCE)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    return className && classes().erase(lower(className)) ? TRUE : FALSE;
}

HWND CreateWindowExA(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, int x, int y, int width,
                     int height, HWND parent, void* menu, HINSTANCE instance, LPVOID param)
{
    WNDCLASSA wc{};
    {
        std::lock_guard<std::mutex> lock(g_mutex);
        auto it = className ? classes().find(lower(className)) : classes().end();
        if (it == classes().end() || g_failWindow.exchange(false)) {
            SetLastError(ERROR_CANNOT_FIND_WND_CLASS);
            return nullptr;
        }
        wc = it->second;
    }
    auto w = std::make_shared<WindowObject>();
    w->proc = wc.lpfnWndProc;
    w->className = className;
    w->owner = GetCurrentThreadId();
    queueOf(w->owner);
    HWND h = win32::addHandle(w);
    CREATESTRUCTA cs{param, instance, menu, parent, height, width, y, x, LONG(style), windowName, className, exStyle};
    if (w->proc && w->proc(h, WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs)) == -1) {
        CloseHandle(h);
        return nullptr;
    }
    return h;
}

BOOL DestroyWindow(HWND h)
{
    auto w = window(h);
    if (!w)
        return FALSE;
    if (w->proc)
        w->proc(h, WM_DESTROY, 0, 0);
    CloseHandle(h);
    return TRUE;
}

UINT RegisterWindowMessageA(LPCSTR name)
{
    if (!name || !*name)
        return 0;
    static std::mutex mutex;
    static auto* ids = new std::map<std::string, UINT>;
    std::lock_guard<std::mutex> lock(mutex);
    auto it = ids->find(lower(name));
    if (it != ids->end())
        return it->second;
    const UINT id = 0xC000u + UINT(ids->size());
    if (id > 0xFFFFu)
        return 0;
    ids->emplace(lower(name), id);
    return id;
}

BOOL IsWindow(HWND h) { return win32::findHandleAs<WindowObject>(h) ? TRUE : FALSE; }
BOOL ShowWindow(HWND h, int) { return IsWindow(h); }
BOOL EnableWindow(HWND h, BOOL) { return IsWindow(h); }

LRESULT DefWindowProcA(HWND h, UINT message, WPARAM, LPARAM)
{
    if (message == WM_CLOSE)
        DestroyWindow(h);
    return 0;
}

LONG_PTR SetWindowLongPtrA(HWND h, int index, LONG_PTR value)
{
    auto w = window(h);
    if (!w || index != GWLP_USERDATA)
        return 0;
    const LONG_PTR old = w->userData;
    w->userData = value;
    return old;
}

LONG_PTR GetWindowLongPtrA(HWND h, int index)
{
    auto w = window(h);
    return w && index == GWLP_USERDATA ? w->userData : 0;
}

BOOL PostMessageA(HWND h, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto w = window(h);
    if (!w)
        return FALSE;
    auto q = queueOf(w->owner);
    {
        std::lock_guard<std::mutex> lock(q->mutex);
        q->posted.push_back(MSG{h, message, wParam, lParam, 0});
    }
    q->cv.notify_all();
    return TRUE;
}

LRESULT SendMessageA(HWND h, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto w = window(h);
    if (!w)
        return 0;
    const DWORD self = GetCurrentThreadId();
    if (w->owner == self)
        return w->proc ? w->proc(h, message, wParam, lParam) : 0;
    auto target = queueOf(w->owner);
    auto own = queueOf(self);
    auto s = std::make_shared<Sent>(Sent{h, message, wParam, lParam});
    {
        std::lock_guard<std::mutex> lock(target->mutex);
        target->sent.push_back(s);
    }
    target->cv.notify_all();
    for (;;) {
        {
            std::unique_lock<std::mutex> lock(target->mutex);
            if (s->done)
                return s->result;
            // The owner may have gone: a window that no longer exists answers 0.
            if (!IsWindow(h)) {
                target->sent.erase(std::remove(target->sent.begin(), target->sent.end(), s), target->sent.end());
                return 0;
            }
            target->cv.wait_for(lock, std::chrono::milliseconds(5));
        }
        while (runSent(*own)) {
        }
    }
}

void PostQuitMessage(int exitCode)
{
    auto q = queueOf(GetCurrentThreadId());
    {
        std::lock_guard<std::mutex> lock(q->mutex);
        q->posted.push_back(MSG{nullptr, WM_QUIT, WPARAM(exitCode), 0, 0});
    }
    q->cv.notify_all();
}

namespace {

// A posted message passes a filter of window (null: any) and range (0, 0: all); WM_QUIT passes any.
bool passes(const MSG& m, HWND window, UINT first, UINT last)
{
    if (m.message == WM_QUIT)
        return true;
    if (window && m.hwnd != window)
        return false;
    return (first == 0 && last == 0) || (m.message >= first && m.message <= last);
}

// The first posted message that passes the filter, taken out of the queue when `remove`.
bool takePosted(Queue& q, MSG* message, HWND window, UINT first, UINT last, bool remove)
{
    for (auto it = q.posted.begin(); it != q.posted.end(); ++it) {
        if (!passes(*it, window, first, last))
            continue;
        *message = *it;
        if (remove)
            q.posted.erase(it);
        return true;
    }
    return false;
}

// The first due or owed timer of a live window that passes the filter becomes WM_TIMER (a due one
// is due again one period later when `remove`); timers of closed windows go.
bool fireTimer(Queue& q, MSG* message, HWND window, UINT first, UINT last, bool remove)
{
    const DWORD now = GetTickCount();
    for (auto it = q.timers.begin(); it != q.timers.end();) {
        if (!IsWindow(it->first.first)) {
            it = q.timers.erase(it);
            continue;
        }
        const MSG timer{it->first.first, WM_TIMER, it->first.second, 0, now};
        const bool due = LONG(now - it->second.due) >= 0;
        if ((due || it->second.owed) && passes(timer, window, first, last)) {
            if (remove) {
                if (due)
                    it->second.due = now + it->second.period;
                it->second.owed = false;
            }
            *message = timer;
            return true;
        }
        ++it;
    }
    return false;
}

bool hasPosted(const Queue& q, HWND window, UINT first, UINT last)
{
    for (const MSG& m : q.posted)
        if (passes(m, window, first, last))
            return true;
    return false;
}

} // namespace

// Sent messages are handled whatever the filter; only posted ones are filtered.
BOOL GetMessageA(MSG* message, HWND window, UINT first, UINT last)
{
    const DWORD self = GetCurrentThreadId();
    auto q = queueOf(self);
    for (;;) {
        while (runSent(*q)) {
        }
        bool idle = false;
        {
            std::unique_lock<std::mutex> lock(q->mutex);
            if (takePosted(*q, message, window, first, last, true))
                return message->message == WM_QUIT ? FALSE : TRUE;
            idle = q->sent.empty();
        }
        auto hook = g_idleHook.load();
        if (idle && hook && hook(self))
            continue;
        std::unique_lock<std::mutex> lock(q->mutex);
        if (idle && fireTimer(*q, message, window, first, last, true))
            return TRUE;
        // Timers run on the process clock, which a test may hold still and step: look again soon.
        if (q->sent.empty() && !hasPosted(*q, window, first, last)) {
            if (q->timers.empty())
                q->cv.wait(lock);
            else
                q->cv.wait_for(lock, std::chrono::milliseconds(5));
        }
    }
}

BOOL PeekMessageA(MSG* message, HWND window, UINT first, UINT last, UINT remove)
{
    auto q = queueOf(GetCurrentThreadId());
    while (runSent(*q)) {
    }
    std::lock_guard<std::mutex> lock(q->mutex);
    const bool take = (remove & PM_REMOVE) != 0;
    return takePosted(*q, message, window, first, last, take) || fireTimer(*q, message, window, first, last, take);
}

UINT_PTR SetTimer(HWND window, UINT_PTR id, UINT period, void*)
{
    auto w = window ? ::window(window) : nullptr;
    if (!w)
        return 0;
    auto q = queueOf(w->owner);
    {
        std::lock_guard<std::mutex> lock(q->mutex);
        const DWORD now = GetTickCount();
        Timer timer{period, now + period};
        const auto old = q->timers.find({window, id});
        if (old != q->timers.end() && (old->second.owed || LONG(now - old->second.due) >= 0)) {
            timer.owed = true;
            timer.owedSince = old->second.owed ? old->second.owedSince : old->second.due;
        }
        q->timers[{window, id}] = timer;
    }
    q->cv.notify_all();
    return id ? id : 1;
}

BOOL KillTimer(HWND window, UINT_PTR id)
{
    auto w = window ? ::window(window) : nullptr;
    if (!w)
        return FALSE;
    auto q = queueOf(w->owner);
    std::lock_guard<std::mutex> lock(q->mutex);
    return q->timers.erase({window, id}) ? TRUE : FALSE;
}

bool win32TimerInfo(HWND window, UINT_PTR id, UINT* period, DWORD* due)
{
    auto w = window ? ::window(window) : nullptr;
    if (!w)
        return false;
    auto q = queueOf(w->owner);
    std::lock_guard<std::mutex> lock(q->mutex);
    const auto it = q->timers.find({window, id});
    if (it == q->timers.end())
        return false;
    if (period)
        *period = it->second.period;
    if (due)
        *due = it->second.owed ? it->second.owedSince : it->second.due;
    return true;
}

BOOL PostThreadMessageA(DWORD thread, UINT message, WPARAM wParam, LPARAM lParam)
{
    std::shared_ptr<Queue> q;
    {
        std::lock_guard<std::mutex> lock(g_mutex);
        auto it = queues().find(thread);
        // A thread of this process that has not asked for messages yet gets its queue now.
        if (it == queues().end()) {
            if (access(("/proc/self/task/" + std::to_string(thread)).c_str(), F_OK) != 0)
                return FALSE;
            it = queues().emplace(thread, std::make_shared<Queue>()).first;
        }
        q = it->second;
    }
    {
        std::lock_guard<std::mutex> lock(q->mutex);
        q->posted.push_back(MSG{nullptr, message, wParam, lParam, 0});
    }
    q->cv.notify_all();
    return TRUE;
}

void win32SetIdleHook(bool (*hook)(DWORD)) { g_idleHook = hook; }

HWND GetDesktopWindow()
{
    // Lives in the shared window core so that every module of the process sees the same desktop.
    static HWND desktop = [] {
        constexpr DWORD visibleStyle = 0x10000000u;
        WNDCLASSA wc{};
        wc.lpfnWndProc = [](HWND, UINT, WPARAM, LPARAM) -> LRESULT { return 0; };
        wc.lpszClassName = "#32769";
        RegisterClassA(&wc);
        return CreateWindowExA(0, "#32769", "", visibleStyle, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr);
    }();
    return desktop;
}

LRESULT DispatchMessageA(const MSG* message)
{
    auto w = message ? window(message->hwnd) : nullptr;
    return w && w->proc ? w->proc(message->hwnd, message->message, message->wParam, message->lParam) : 0;
}

BOOL TranslateMessage(const MSG*) { return FALSE; }
