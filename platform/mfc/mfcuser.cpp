#include "mfcuser.h"
#include "mfcctrl.h"

#include <deque>
#include <mutex>

namespace {

struct Action
{
    enum Kind { Click, Type, Key, Close, Look } kind;
    int value;
    std::string text;
    std::function<void(CWnd*)> look;
};

std::mutex g_mutex;
std::deque<Action> g_actions;

CWnd* control(DWORD thread, int id)
{
    CWnd* found = nullptr;
    for (CWnd* w : mfcWindowsOf(thread))
        if (w->GetParent() && w->GetDlgCtrlID() == id)
            found = w;
    return found;
}

CWnd* topLevel(DWORD thread)
{
    CWnd* found = nullptr;
    for (CWnd* w : mfcWindowsOf(thread))
        if (!w->GetParent() && w->IsWindowVisible())
            found = w;
    return found;
}

// Runs on a thread whose queue is empty; acts only on that thread's windows.
bool onIdle(DWORD thread)
{
    Action action;
    {
        std::lock_guard<std::mutex> lock(g_mutex);
        if (g_actions.empty())
            return false;
        action = g_actions.front();
    }
    CWnd* target = action.kind == Action::Click || action.kind == Action::Type ? control(thread, action.value)
                                                                               : topLevel(thread);
    if (!target)
        return false;
    {
        std::lock_guard<std::mutex> lock(g_mutex);
        g_actions.pop_front();
    }
    switch (action.kind) {
    case Action::Click:
        target->GetParent()->PostMessage(WM_COMMAND, MAKEWPARAM(action.value, BN_CLICKED),
                                         reinterpret_cast<LPARAM>(target->m_hWnd));
        break;
    case Action::Type: {
        auto* combo = dynamic_cast<CComboBox*>(target);
        if (combo && (combo->GetStyle() & 0x3u) == CBS_DROPDOWNLIST)
            combo->SelectString(-1, action.text.c_str());
        else
            target->SetWindowText(action.text.c_str());
        break;
    }
    case Action::Key:
        target->PostMessage(WM_KEYDOWN, WPARAM(action.value), 0);
        break;
    case Action::Close:
        target->PostMessage(WM_CLOSE);
        break;
    case Action::Look:
        action.look(target);
        break;
    }
    return true;
}

void queue(Action action)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    g_actions.push_back(std::move(action));
    win32SetIdleHook(onIdle);
}

} // namespace

void mfcUserClick(int controlId) { queue({Action::Click, controlId, {}, {}}); }
void mfcUserType(int controlId, const std::string& text) { queue({Action::Type, controlId, text, {}}); }
void mfcUserKey(int virtualKey) { queue({Action::Key, virtualKey, {}, {}}); }
void mfcUserClose() { queue({Action::Close, 0, {}, {}}); }
void mfcUserLook(std::function<void(CWnd*)> look) { queue({Action::Look, 0, {}, std::move(look)}); }

int mfcUserPending()
{
    std::lock_guard<std::mutex> lock(g_mutex);
    return int(g_actions.size());
}

void mfcUserClear()
{
    std::lock_guard<std::mutex> lock(g_mutex);
    g_actions.clear();
}
