/*
 * Answers system-metric queries from one mutex-guarded table that starts with fixed defaults and
 * that mfcSetSystemMetric can change, and turns cursor and icon names directly into handles.
 */
#include "mfcuser32.h"
#include "moduletables.h"

#include <map>
#include <mutex>

namespace {

std::mutex g_mutex;

std::map<int, int>& metrics()
{
    static auto* m = keepForModule(new std::map<int, int>{
        {SM_CXSCREEN, 1920}, {SM_CYSCREEN, 1080}, {SM_CXVSCROLL, 17}, {SM_CYHSCROLL, 17},
        {SM_CYCAPTION, 23}, {SM_CXBORDER, 1}, {SM_CYBORDER, 1}, {SM_CXFIXEDFRAME, 3},
        {SM_CYFIXEDFRAME, 3}, {SM_CXHSCROLL, 17}, {SM_CXVIRTUALSCREEN, 1920}, {SM_CYVIRTUALSCREEN, 1080}});
    return *m;
}

} // namespace

int GetSystemMetrics(int index)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    auto it = metrics().find(index);
    return it == metrics().end() ? 0 : it->second;
}

void mfcSetSystemMetric(int index, int value)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    metrics()[index] = value;
}

// The handle is the name pointer itself, never dereferenced, so equal resource ids such as
// IDC_ARROW give equal handles.
HCURSOR LoadCursorA(HINSTANCE, LPCSTR name) { return const_cast<char*>(name); }
HICON LoadIconA(HINSTANCE, LPCSTR name) { return const_cast<char*>(name); }
