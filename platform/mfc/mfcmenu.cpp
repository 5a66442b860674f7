#include "mfcuser32.h"
#include "moduletables.h"
#include "mfcwnd.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace {

struct Menu;

struct MenuItem
{
    UINT flags;
    UINT id;
    std::string text;
    Menu* submenu;
};

struct Menu
{
    std::vector<MenuItem> items;
    POINT origin{0, 0};
};

constexpr int kItemHeight = 20;
constexpr int kItemWidth = 150;
constexpr UINT kNoItem = 0xFFFFFFFFu;

std::mutex g_mutex;

std::map<Menu*, std::unique_ptr<Menu>>& menus()
{
    static auto* m = keepForModule(new std::map<Menu*, std::unique_ptr<Menu>>);
    return *m;
}

std::map<UINT, std::string>& strings()
{
    static auto* m = keepForModule(new std::map<UINT, std::string>);
    return *m;
}

Menu* find(HMENU handle)
{
    auto it = menus().find(static_cast<Menu*>(handle));
    return it == menus().end() ? nullptr : it->first;
}

HMENU create()
{
    auto menu = std::make_unique<Menu>();
    Menu* raw = menu.get();
    std::lock_guard<std::mutex> lock(g_mutex);
    menus()[raw] = std::move(menu);
    return raw;
}

void destroy(Menu* menu)
{
    for (const MenuItem& item : menu->items)
        if (item.submenu && find(item.submenu))
            destroy(item.submenu);
    menus().erase(menu);
}

const MenuItem* itemAt(Menu* menu, UINT item, UINT flags)
{
    if (!menu)
        return nullptr;
    if (flags & MF_BYPOSITION)
        return item < menu->items.size() ? &menu->items[item] : nullptr;
    auto it = std::find_if(menu->items.begin(), menu->items.end(),
                           [item](const MenuItem& m) { return !m.submenu && m.id == item; });
    return it == menu->items.end() ? nullptr : &*it;
}

// At most size - 1 characters and a NUL; the characters copied.
int copyText(const std::string& text, LPSTR buffer, int size)
{
    const size_t n = std::min(text.size(), size_t(size) - 1);
    std::memcpy(buffer, text.data(), n);
    buffer[n] = '\0';
    return int(n);
}

} // namespace

HMENU CreateMenu() { return create(); }
HMENU CreatePopupMenu() { return create(); }

BOOL DestroyMenu(HMENU handle)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    Menu* menu = find(handle);
    if (!menu)
        return FALSE;
    destroy(menu);
    return TRUE;
}

BOOL IsMenu(HMENU handle)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    return find(handle) ? TRUE : FALSE;
}

BOOL AppendMenuA(HMENU handle, UINT flags, UINT_PTR item, LPCSTR text)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    Menu* menu = find(handle);
    Menu* submenu = (flags & MF_POPUP) ? find(reinterpret_cast<HMENU>(item)) : nullptr;
    if (!menu || ((flags & MF_POPUP) && (!submenu || submenu == menu)))
        return FALSE;
    menu->items.push_back(MenuItem{flags, submenu ? kNoItem : UINT(item),
                                   (flags & MF_SEPARATOR) || !text ? "" : text, submenu});
    return TRUE;
}

int GetMenuItemCount(HMENU handle)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    Menu* menu = find(handle);
    return menu ? int(menu->items.size()) : -1;
}

UINT GetMenuItemID(HMENU handle, int position)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    const MenuItem* item = position < 0 ? nullptr : itemAt(find(handle), UINT(position), MF_BYPOSITION);
    return item && !item->submenu ? item->id : kNoItem;
}

HMENU GetSubMenu(HMENU handle, int position)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    const MenuItem* item = position < 0 ? nullptr : itemAt(find(handle), UINT(position), MF_BYPOSITION);
    return item ? item->submenu : nullptr;
}

int GetMenuStringA(HMENU handle, UINT position, LPSTR buffer, int size, UINT flags)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    const MenuItem* item = itemAt(find(handle), position, flags);
    if (!item)
        return 0;
    if (!buffer || size <= 0)
        return int(item->text.size());
    return copyText(item->text, buffer, size);
}

BOOL GetMenuItemRect(HWND window, HMENU handle, UINT position, RECT* rect)
{
    CWnd* owner = CWnd::FromHandle(window);
    std::lock_guard<std::mutex> lock(g_mutex);
    Menu* menu = find(handle);
    if (!menu || !rect || position >= menu->items.size())
        return FALSE;
    RECT frame{};
    if (owner)
        owner->GetWindowRect(&frame);
    const int left = frame.left + menu->origin.x;
    const int top = frame.top + menu->origin.y + int(position) * kItemHeight;
    *rect = RECT{left, top, left + kItemWidth, top + kItemHeight};
    return TRUE;
}

void mfcSetMenuOrigin(HMENU handle, int x, int y)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    if (Menu* menu = find(handle))
        menu->origin = POINT{x, y};
}

int LoadStringA(HINSTANCE, UINT id, LPSTR buffer, int size)
{
    if (!buffer || size <= 0)
        return 0;
    std::lock_guard<std::mutex> lock(g_mutex);
    auto it = strings().find(id);
    return copyText(it == strings().end() ? std::string() : it->second, buffer, size);
}

void mfcSetStringResource(UINT id, const char* text)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    if (text)
        strings()[id] = text;
    else
        strings().erase(id);
}
