#pragma once

// The parameter tree's parent window for tests: records every notification and answers with the
// reply set for its code; and a pump that lets due timers on the held clock fire.
#include "paramtree.h"
#include "win32thread.h"

#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <thread>
#include <vector>

namespace paramtest {

constexpr UINT kTreeId = 7;
constexpr UINT kMarker = WM_USER + 77;

// The reply, where vetoOnly is set, holds only for that item.
class Owner : public CWnd
{
public:
    struct Note
    {
        int code;
        CParamItem* item;
    };
    std::vector<Note> notes;
    std::map<int, LRESULT> replies;
    CParamItem* vetoOnly = nullptr;

    BOOL make() { return CreateEx(0, "ParamOwner", "Options", WS_POPUP | WS_VISIBLE, 200, 100, 400, 500, nullptr, 0); }
    std::vector<int> codes() const
    {
        std::vector<int> all;
        for (const Note& n : notes)
            all.push_back(n.code);
        return all;
    }
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message != WM_NOTIFY)
            return CWnd::WindowProc(message, wParam, lParam);
        const auto* record = reinterpret_cast<const ParamTreeNotify*>(lParam);
        EXPECT_EQ(record->hdr.idFrom, kTreeId);
        EXPECT_EQ(wParam, kTreeId);
        const int code = int(record->hdr.code);
        notes.push_back({code, record->item});
        if (vetoOnly && record->item != vetoOnly)
            return 0;
        auto it = replies.find(code);
        return it == replies.end() ? 0 : it->second;
    }
};

// A row that counts its deletions.
class CountedItem : public CParamItem
{
public:
    explicit CountedItem(const char* caption, int* deleted = nullptr) : m_deleted(deleted) { SetCaption(caption); }
    ~CountedItem() override
    {
        if (m_deleted)
            ++*m_deleted;
    }

private:
    int* m_deleted;
};

// Dispatches until the marker another thread posts a little later, so timers that are due on
// the held clock fire first.
inline void pumpDueTimers()
{
    const DWORD self = GetCurrentThreadId();
    std::thread marker([self] {
        std::this_thread::sleep_for(std::chrono::milliseconds(40));
        PostThreadMessageA(self, kMarker, 0, 0);
    });
    MSG m{};
    while (GetMessageA(&m, nullptr, 0, 0)) {
        if (m.message == kMarker)
            break;
        DispatchMessageA(&m);
    }
    marker.join();
}

} // namespace paramtest
