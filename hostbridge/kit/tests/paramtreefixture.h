#pragma once

// The parameter tree's parent window for tests: records every notification and answers with the
// reply set for its code; and a pump that lets due timers on the held clock fire.
#include "gdi.h"
#include "paramtree.h"
#include "win32thread.h"

#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <string>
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

inline std::string text(intptr_t value) { return reinterpret_cast<const char*>(value); }

// A tree with one expanded group; rows go under it and the list is painted so that each row
// has its value rectangle.
class ParamRows : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(owner.make());
        ASSERT_TRUE(tree.Create(PTREES_NOTIFY | WS_CHILD | WS_VISIBLE, RECT{0, 0, 300, 400}, &owner, kTreeId));
        group = tree.InsertItem(new CParamItem);
        group->SetExpanded(true);
    }
    template <class Row>
    Row* add(Row* row)
    {
        tree.InsertItem(row, group);
        paint();
        return row;
    }
    void paint() { tree.ListWindow()->SendMessage(WM_PAINT); }
    std::vector<std::string> drawnTexts()
    {
        gdiClearTextCalls();
        paint();
        std::vector<std::string> texts;
        for (const GdiTextCall& call : gdiTextCalls())
            texts.push_back(call.text);
        return texts;
    }
    int changes(CParamItem* row) const
    {
        int n = 0;
        for (const auto& note : owner.notes)
            n += note.code == PTREEN_ITEMCHANGED && note.item == row;
        return n;
    }

    Owner owner;
    CParamTree tree;
    CParamItem* group = nullptr;
};

inline bool contains(const std::vector<std::string>& texts, const std::string& t)
{
    for (const auto& s : texts)
        if (s == t)
            return true;
    return false;
}

} // namespace paramtest
