#include "mfctray.h"

#include <mutex>
#include <set>
#include <utility>

namespace {

std::mutex g_mutex;
std::vector<MfcTrayCall> g_calls;
std::set<std::pair<HWND, UINT>> g_icons;

} // namespace

BOOL Shell_NotifyIconA(DWORD message, NOTIFYICONDATAA* data)
{
    if (!data)
        return FALSE;
    std::lock_guard<std::mutex> lock(g_mutex);
    const auto key = std::make_pair(data->hWnd, data->uID);
    const bool shown = g_icons.count(key) != 0;
    BOOL result = FALSE;
    if (message == NIM_ADD && !shown) {
        g_icons.insert(key);
        result = TRUE;
    } else if (message == NIM_MODIFY && shown) {
        result = TRUE;
    } else if (message == NIM_DELETE && shown) {
        g_icons.erase(key);
        result = TRUE;
    }
    g_calls.push_back(MfcTrayCall{message, *data, result});
    return result;
}

std::vector<MfcTrayCall> mfcTrayCalls()
{
    std::lock_guard<std::mutex> lock(g_mutex);
    return g_calls;
}

int mfcTrayIconCount()
{
    std::lock_guard<std::mutex> lock(g_mutex);
    return int(g_icons.size());
}

void mfcClearTray()
{
    std::lock_guard<std::mutex> lock(g_mutex);
    g_calls.clear();
    g_icons.clear();
}
