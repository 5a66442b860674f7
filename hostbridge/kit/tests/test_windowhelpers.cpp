#include "profilefixture.h"
#include "windowhelpers.h"
#include "windowutil.h"

#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr DWORD kFrame = 0x00CF0000;

class Framed : public CWnd
{
public:
    BOOL make(LPCSTR title = "Preview", LPCSTR className = "LensClass")
    {
        return CreateEx(0, className, title, WS_OVERLAPPED | kFrame | WS_VISIBLE, 100, 80, 800, 600, nullptr, 0);
    }
};

class FullScreen : public ProfileTest
{
protected:
    void SetUp() override
    {
        ProfileTest::SetUp();
        ASSERT_TRUE(window.make());
    }
    void store(const std::vector<BYTE>& bytes)
    {
        app().WriteProfileBinary("HostBridge", "VltCamLensFull", bytes.data(), UINT(bytes.size()));
    }
    std::vector<BYTE> placementAt(int left, int top, int width = 640, int height = 480)
    {
        WINDOWPLACEMENT p{};
        p.length = sizeof p;
        p.showCmd = SW_SHOWNORMAL;
        p.rcNormalPosition = RECT{left, top, int(long(left) + width), int(long(top) + height)};
        std::vector<BYTE> bytes(sizeof p);
        memcpy(bytes.data(), &p, sizeof p);
        return bytes;
    }
    RECT rect() const
    {
        RECT r;
        window.GetWindowRect(&r);
        return r;
    }

    Framed window;
    CWindowUtil util;
};

bool same(const RECT& a, const RECT& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

} // namespace

TEST_F(FullScreen, EnteringSavesThePlacementAndCoversTheScreen)
{
    util.SetFullScreen(&window, true);
    BYTE* data = nullptr;
    UINT bytes = 0;
    ASSERT_TRUE(app().GetProfileBinary("HostBridge", "VltCamLensFull", &data, &bytes));
    ASSERT_EQ(bytes, 44u);
    WINDOWPLACEMENT saved;
    memcpy(&saved, data, sizeof saved);
    delete[] data;
    EXPECT_TRUE(same(saved.rcNormalPosition, RECT{100, 80, 900, 680}));
    EXPECT_TRUE(same(util.SavedRect(), RECT{100, 80, 900, 680}));
    EXPECT_TRUE(window.GetExStyle() & WS_EX_TOPMOST);
    EXPECT_EQ(window.GetStyle() & (kFrame | WS_POPUP), WS_POPUP);
    EXPECT_TRUE(same(rect(), RECT{0, 0, 1920, 1080}));
    EXPECT_EQ(window.LastRedrawFlags(), RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW | RDW_FRAME);

    // A larger virtual screen counts.
    mfcSetSystemMetric(SM_CXVIRTUALSCREEN, 3840);
    util.SetFullScreen(&window, true);
    mfcSetSystemMetric(SM_CXVIRTUALSCREEN, 1920);
    EXPECT_TRUE(same(rect(), RECT{0, 0, 3840, 1080}));
}

TEST_F(FullScreen, LeavingRestoresStylesAndAPlacementOnTheScreen)
{
    const struct
    {
        const char* name;
        std::vector<BYTE> stored;
        bool applied;
    } cases[] = {
        {"none", {}, false},
        {"empty", std::vector<BYTE>(0), false},
        {"ten bytes", std::vector<BYTE>(10, 1), false},
        {"beyond both edges", placementAt(1920, 1080), false},
        {"beyond the width only", placementAt(1920, 10), true},
        {"on the screen", placementAt(30, 40), true},
        {"empty rectangle", placementAt(30, 40, 0, 480), false},
        {"inverted rectangle", placementAt(30, 40, 640, -480), false},
        {"wider than an int holds", placementAt(-2147483647 - 1, 0, -1, 480), false},
        {"beyond 16-bit coordinates", placementAt(-40000, 10, 40640, 480), false},
        {"largest accepted", placementAt(-32767, -32767, 65534, 65534), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        app().WriteProfileString("HostBridge", "VltCamLensFull", nullptr);
        if (!c.stored.empty())
            store(c.stored);
        window.ModifyStyleEx(0, WS_EX_TOPMOST);
        window.ModifyStyle(kFrame, WS_POPUP);
        window.MoveWindow(0, 0, 1920, 1080);
        util.SetFullScreen(&window, false);
        EXPECT_FALSE(window.GetExStyle() & WS_EX_TOPMOST);
        EXPECT_EQ(window.GetStyle() & (kFrame | WS_POPUP), kFrame);
        WINDOWPLACEMENT p;
        memcpy(&p, c.stored.size() >= 44 ? c.stored.data() : placementAt(0, 0).data(), sizeof p);
        EXPECT_EQ(same(rect(), p.rcNormalPosition), c.applied);
        EXPECT_EQ(same(rect(), RECT{0, 0, 1920, 1080}), !c.applied);
    }
    // A longer blob applies its first 44 bytes.
    std::vector<BYTE> longer = placementAt(50, 60);
    longer.resize(100, 0xEE);
    store(longer);
    util.SetFullScreen(&window, false);
    EXPECT_TRUE(same(rect(), RECT{50, 60, 690, 540}));
    EXPECT_EQ(window.LastShowCommand(), SW_SHOW);
}

TEST(WindowHelpers, ScrollingMovesInUnitsOfEightWithinTheRange)
{
    Framed window;
    ASSERT_TRUE(window.make());
    window.SetScrollRange(SB_VERT, 0, 20);
    window.SetScrollRange(SB_HORZ, 0, 20);
    EXPECT_EQ(ScrollVertical(&window, SB_LINEUP, 0, true), 0);
    EXPECT_EQ(window.GetScrollPos(SB_VERT), 0);
    EXPECT_TRUE(mfcScrollCalls(window.GetSafeHwnd()).empty());

    const struct
    {
        int bar, code, thumb, result, position;
    } steps[] = {
        {SB_HORZ, SB_PAGEDOWN, 0, -64, 8},   {SB_HORZ, SB_PAGEDOWN, 0, -64, 16}, {SB_HORZ, SB_PAGEDOWN, 0, -32, 20},
        {SB_HORZ, SB_PAGEUP, 0, 64, 12},     {SB_VERT, SB_PAGEDOWN, 0, -8, 1},   {SB_VERT, SB_THUMBTRACK, 15, -112, 15},
        {SB_VERT, SB_BOTTOM, 0, -40, 20},    {SB_VERT, SB_LINEDOWN, 0, 0, 20},   {SB_VERT, SB_TOP, 0, 160, 0},
        {SB_VERT, SB_THUMBPOSITION, 9, 0, 0},
    };
    for (const auto& s : steps) {
        const int result = s.bar == SB_VERT ? ScrollVertical(&window, s.code, s.thumb, true)
                                            : ScrollHorizontal(&window, s.code, s.thumb, true);
        EXPECT_EQ(result, s.result) << s.bar << " " << s.code;
        EXPECT_EQ(window.GetScrollPos(s.bar), s.position) << s.bar << " " << s.code;
    }
    const auto scrolls = mfcScrollCalls(window.GetSafeHwnd());
    ASSERT_EQ(scrolls.size(), 8u);
    EXPECT_EQ(scrolls[0].x, -64);
    EXPECT_EQ(scrolls[0].y, 0);
    EXPECT_EQ(scrolls[4].x, 0);
    EXPECT_EQ(scrolls[4].y, -8);
    EXPECT_EQ(ScrollVertical(&window, SB_BOTTOM, 0, false), -160); // asked not to: only the position
    EXPECT_EQ(mfcScrollCalls(window.GetSafeHwnd()).size(), 8u);
}

TEST(WindowHelpers, FindsTopLevelWindowsByTitleOrClass)
{
    Framed first, second;
    ASSERT_TRUE(first.make("USB 3.0 Camera", "CamOptClass"));
    ASSERT_TRUE(second.make("Preview", "LensClass"));
    CWnd child;
    ASSERT_TRUE(child.Create("ChildClass", "Preview child", WS_CHILD | WS_VISIBLE, RECT{0, 0, 10, 10}, &first, 5));
    HWND firstTopLevel = nullptr;
    EnumWindows([](HWND w, LPARAM p) { *reinterpret_cast<HWND*>(p) = w; return FALSE; },
                reinterpret_cast<LPARAM>(&firstTopLevel));
    EXPECT_EQ(FindWindowByTitle(""), firstTopLevel);
    EXPECT_EQ(FindWindowByTitle("3.0 Cam"), first.GetSafeHwnd());
    EXPECT_EQ(FindWindowByTitle("Preview"), second.GetSafeHwnd()); // children are not searched
    EXPECT_EQ(FindWindowByTitle("preview"), nullptr);
    EXPECT_EQ(FindWindowByClass("LensCl"), second.GetSafeHwnd());
    EXPECT_EQ(FindWindowByClass("ChildClass"), nullptr);
}

TEST(WindowHelpers, FadingRecordsFiftyFallingAlphaValues)
{
    Framed window;
    ASSERT_TRUE(window.make());
    FadeOutWindow(&window, RGB(1, 2, 3));
    EXPECT_TRUE(window.GetExStyle() & WS_EX_LAYERED);
    const auto calls = mfcLayeredCalls(window.GetSafeHwnd());
    ASSERT_EQ(calls.size(), 51u); // the opening 100 %, then the fade
    std::vector<int> alphas;
    for (size_t i = 1; i < calls.size(); ++i)
        alphas.push_back(calls[i].alpha);
    EXPECT_EQ(alphas.front(), 255);
    EXPECT_EQ(alphas.back(), 2); // 1 % of 255
    EXPECT_EQ(calls[5].flags, LWA_ALPHA);
    EXPECT_EQ(calls[5].key, RGB(1, 2, 3));
    int lastDrop = 0;
    for (size_t i = 11; i < alphas.size(); ++i) {
        const int drop = alphas[i - 1] - alphas[i];
        EXPECT_GE(drop + 3, lastDrop) << i; // accelerating (within the rounding of percent to bytes)
        lastDrop = drop;
    }
    EXPECT_GT(alphas[alphas.size() - 2] - alphas.back(), alphas[11] - alphas[12]);
}

TEST(WindowHelpers, MoveChildrenMovesNothingOnItsFirstCall)
{
    Framed window;
    ASSERT_TRUE(window.make());
    CWnd a, b, skipped;
    CWnd group;
    ASSERT_TRUE(a.Create("Child", "a", WS_CHILD, RECT{10, 20, 30, 40}, &window, 1));
    ASSERT_TRUE(group.Create("Child", "group", WS_CHILD, RECT{100, 100, 200, 200}, &window, 2));
    ASSERT_TRUE(skipped.Create("Child", "skipped", WS_CHILD, RECT{5, 5, 15, 15}, &group, 3));
    RECT client;
    window.GetClientRect(&client);
    MoveChildren(&window, &group, 300);
    RECT r;
    a.GetWindowRect(&r);
    EXPECT_EQ(r.top, 20);
    MoveChildren(&window, &group, 0);
    a.GetWindowRect(&r);
    EXPECT_EQ(r.left, 10);
    EXPECT_EQ(r.top, 20 + client.bottom - 300);
    skipped.GetWindowRect(&r);
    EXPECT_EQ(r.top, 5);
    MoveChildren(&window, &group, 0); // the stored value is 0 now: nothing moves
    a.GetWindowRect(&r);
    EXPECT_EQ(r.top, 20 + client.bottom - 300);
    MoveChildren(nullptr, nullptr, 0);
}

TEST(WindowHelpers, TestPatternsDrawTheirShapes)
{
    HDC screen = GetDC(nullptr);
    HDC dc = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, 640, 400);
    ReleaseDC(nullptr, screen);
    HGDIOBJ old = SelectObject(dc, bitmap);
    EXPECT_EQ(DrawMandelbrot(dc, 310, 260), 310);
    EXPECT_EQ(GetPixel(dc, 210, 130), RGB(254, 254, 254)); // c = 0: never escapes; (int)(100 x 2.55)
    EXPECT_EQ(GetPixel(dc, 0, 0), RGB(2, 2, 2));          // c = -2.1 - 1.3i: out after one
    EXPECT_EQ(GetPixel(dc, 310, 0), RGB(0, 0, 0));        // beyond the width: untouched

    gdiFillSolid(dc, RECT{0, 0, 640, 400}, RGB(0, 0, 0));
    DrawDotSphere(dc);
    int white = 0;
    int minX = 640, maxX = 0;
    for (int y = 0; y < 400; ++y)
        for (int x = 0; x < 640; ++x)
            if (GetPixel(dc, x, y) == RGB(255, 255, 255)) {
                ++white;
                minX = std::min(minX, x);
                maxX = std::max(maxX, x);
            }
    EXPECT_EQ(GetPixel(dc, 335, 45), RGB(255, 255, 255)); // r = 30, u = 0: (30 / 2 + 320, 50 - 4.5)
    EXPECT_GT(white, 1000);
    // Half the largest radius times sqrt(1 + cos(15 degrees)^2) either side of 320.
    EXPECT_GE(minX, 320 - 226);
    EXPECT_LE(maxX, 320 + 226);
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
}

namespace {

// A window with update handlers for some commands and a command handler for one more.
class Routed : public Framed
{
public:
    BOOL OnCmdMsg(UINT id, int code, void* extra, void*) override
    {
        auto* state = static_cast<CCmdUI*>(extra);
        if (code == CN_COMMAND)
            return id == 102;
        visited.push_back(id);
        parents.push_back(state->m_hParentMenu);
        if (id == 101) {
            state->Enable(TRUE);
            state->SetCheck(1);
            return TRUE;
        }
        if (id == 105) {
            // Replaces itself by nothing: the walk must not skip the item behind it.
            DeleteMenu(state->m_hMenu, state->m_nIndex, MF_BYPOSITION);
            return TRUE;
        }
        return FALSE;
    }
    std::vector<UINT> visited;
    std::vector<HMENU> parents;
};

} // namespace

TEST(WindowHelpers, UpdatePopupMenuRoutesEveryItemThroughTheWindow)
{
    Routed window;
    ASSERT_TRUE(window.make());
    HMENU bar = CreateMenu();
    HMENU popup = CreatePopupMenu();
    HMENU unhandled = CreatePopupMenu();
    HMENU mixed = CreatePopupMenu();
    AppendMenuA(unhandled, MF_STRING, 104, "Nobody");
    AppendMenuA(mixed, MF_STRING, 103, "Nobody");
    AppendMenuA(mixed, MF_STRING | MF_GRAYED, 101, "Updated");
    AppendMenuA(popup, MF_STRING | MF_GRAYED, 101, "Updated");
    AppendMenuA(popup, MF_STRING, 102, "Command only");
    AppendMenuA(popup, MF_STRING, 103, "No handler");
    AppendMenuA(popup, MF_SEPARATOR, 0, nullptr);
    AppendMenuA(popup, MF_STRING, 0xF060, "Close");
    AppendMenuA(popup, MF_POPUP, UINT_PTR(unhandled), "All greyed");
    AppendMenuA(popup, MF_POPUP | MF_GRAYED, UINT_PTR(mixed), "One enabled");
    AppendMenuA(popup, MF_STRING, 105, "Removes itself");
    AppendMenuA(popup, MF_STRING, 108, "Behind the removed one");
    AppendMenuA(bar, MF_POPUP, UINT_PTR(popup), "File");
    SetMenu(window.GetSafeHwnd(), bar);

    UpdatePopupMenu(&window, popup, TRUE); // the system menu: nothing
    EXPECT_TRUE(window.visited.empty());

    UpdatePopupMenu(&window, popup, FALSE);
    EXPECT_EQ(window.visited, (std::vector<UINT>{101, 102, 103, 104, 103, 101, 105, 108}));
    EXPECT_EQ(window.parents.front(), bar);
    const UINT greyed = MF_GRAYED | MF_DISABLED;
    const struct
    {
        HMENU menu;
        UINT position;
        UINT state;
    } cases[] = {
        {popup, 0, MF_CHECKED}, {popup, 1, 0},      {popup, 2, greyed},   {popup, 4, 0},
        {popup, 5, MF_POPUP | greyed}, {popup, 6, MF_POPUP}, {popup, 7, greyed}, {unhandled, 0, greyed},
        {mixed, 0, greyed},     {mixed, 1, MF_CHECKED},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GetMenuState(c.menu, c.position, MF_BYPOSITION), c.state) << c.position;
    EXPECT_EQ(GetMenuItemCount(popup), 8);
    SetMenu(window.GetSafeHwnd(), nullptr);
    DestroyMenu(bar);
}
