/*
 * Keeps menus, string resources and the menu attached to each window in tables guarded by one
 * mutex. A menu handle is the address of its Menu, and the functions look it up in the table
 * before using it. Items are found by position in one menu or by command id through its submenus.
 * The functions named mfcUser play the user's part: they read the state under the lock, release
 * it, and then send the window its messages.
 */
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
    // Set for popup entries only, whose id is then kNoItem. The table in menus() owns the submenu,
    // not this pointer.
    Menu* submenu;
};


struct Menu
{
    std::vector<MenuItem> items;
    // Where the first item is drawn, relative to the window's top left corner; used by
    // GetMenuItemRect.
    POINT origin{0, 0};
};

constexpr int kItemHeight = 20;
constexpr int kItemWidth = 150;
constexpr UINT kNoItem = 0xFFFFFFFFu;

// Not recursive: the helpers in this namespace, other than create and setState, expect the caller
// to hold it, and it must be free when a message is sent.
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
    // Compares the address without reading through it, so an unknown or null handle yields null.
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
    // Submenus go first, while the item list that names them still exists. The lookup skips one
    // that was already destroyed on its own.
    for (const MenuItem& item : menu->items)
        if (item.submenu && find(item.submenu))
            destroy(item.submenu);
    menus().erase(menu);
}

const MenuItem* itemAt(Menu* menu, UINT item, UINT flags)
{
    if (!menu)
        return nullptr;
    // A position counts within this menu alone; submenus are not entered.
    if (flags & MF_BYPOSITION)
        return item < menu->items.size() ? &menu->items[item] : nullptr;
    // By command the submenus are searched too, depth first.
    for (const MenuItem& m : menu->items) {
        // Popup entries never match by command; they can be reached by position only.
        if (!m.submenu && m.id == item)
            return &m;
        if (m.submenu)
            if (const MenuItem* found = itemAt(m.submenu, item, flags))
                return found;
    }
    return nullptr;
}

// The menu holding the item and its position there; false when there is none.
bool locate(Menu* menu, UINT item, UINT flags, Menu** holder, size_t* position)
{
    if (!menu)
        return false;
    // Same search as itemAt, but it gives the containing menu, which is needed to change or erase
    // the entry. The outputs are untouched on failure.
    if (flags & MF_BYPOSITION) {
        if (item >= menu->items.size())
            return false;
        *holder = menu;
        *position = item;
        return true;
    }
    for (size_t i = 0; i < menu->items.size(); ++i) {
        const MenuItem& m = menu->items[i];
        if (!m.submenu && m.id == item) {
            *holder = menu;
            *position = i;
            return true;
        }
        if (m.submenu && locate(m.submenu, item, flags, holder, position))
            return true;
    }
    return false;
}

// The item's previous state bits, 0xFFFFFFFF for no item.
DWORD setState(HMENU handle, UINT item, UINT flags, UINT mask)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    Menu* holder = nullptr;
    size_t position = 0;
    if (!locate(find(handle), item, flags, &holder, &position))
        return 0xFFFFFFFFu;
    MenuItem& m = holder->items[position];
    const DWORD old = m.flags & mask;
    // Only the masked bits change. Enabling an item that is checked and grayed (0x9) returns 0x1
    // and leaves 0x8.
    m.flags = (m.flags & ~mask) | (flags & mask);
    return old;
}

std::map<HWND, HMENU>& windowMenus()
{
    static auto* m = keepForModule(new std::map<HWND, HMENU>);
    return *m;
}

// At most size - 1 characters and a NUL; the characters copied.
int copyText(const std::string& text, LPSTR buffer, int size)
{
    // Needs size of at least 1, which both callers check; 0 would wrap around to a huge count.
    // "abcdef" into 4 bytes copies "abc" and returns 3.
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
    // A popup entry needs a live submenu other than the menu itself, since a menu inside itself
    // would make the recursive searches endless.
    if (!menu || ((flags & MF_POPUP) && (!submenu || submenu == menu)))
        return FALSE;
    // With MF_POPUP the item argument is the submenu's handle, so no command id is stored. From
    // here on, destroying this menu destroys the submenu too.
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
    // Negative positions are refused before the cast, which would turn them into large unsigned
    // ones.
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
    // Without a buffer the full length is returned, so a caller can size one.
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
    // A window at (100, 50) with origin (10, 30) puts item 2 at left 110, top 50 + 30 + 40 = 120.
    // Without a window the origin itself counts as screen coordinates.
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
    // An unknown id gives an empty string and 0, so the buffer is terminated either way.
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

DWORD CheckMenuItem(HMENU menu, UINT item, UINT flags) { return setState(menu, item, flags, MF_CHECKED); }

BOOL EnableMenuItem(HMENU menu, UINT item, UINT flags)
{
    // Passing MF_ENABLED, which is 0, clears both bits. A missing item gives -1, which is also
    // non-zero, so compare with -1 rather than testing for truth.
    return BOOL(setState(menu, item, flags, MF_GRAYED | MF_DISABLED));
}

UINT GetMenuState(HMENU handle, UINT item, UINT flags)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    const MenuItem* m = itemAt(find(handle), item, flags);
    // All bits set stands for no item, since 0 is the valid state of a plain enabled one.
    return m ? m->flags & (MF_CHECKED | MF_GRAYED | MF_DISABLED | MF_SEPARATOR | MF_POPUP) : 0xFFFFFFFFu;
}

BOOL DeleteMenu(HMENU handle, UINT item, UINT flags)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    Menu* holder = nullptr;
    size_t position = 0;
    if (!locate(find(handle), item, flags, &holder, &position))
        return FALSE;
    // The submenu is destroyed before its entry is erased, as the entry holds the pointer to it.
    if (Menu* submenu = holder->items[position].submenu)
        destroy(submenu);
    holder->items.erase(holder->items.begin() + long(position));
    return TRUE;
}

BOOL ModifyMenuA(HMENU handle, UINT item, UINT flags, UINT_PTR newId, LPCSTR text)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    Menu* holder = nullptr;
    size_t position = 0;
    // Entries with a submenu are refused. For the others the id and text are replaced, while flags
    // serve the search and the item's state bits stay.
    if (!locate(find(handle), item, flags, &holder, &position) || holder->items[position].submenu)
        return FALSE;
    MenuItem& m = holder->items[position];
    m.id = UINT(newId);
    m.text = text ? text : "";
    return TRUE;
}

BOOL SetMenu(HWND window, HMENU menu)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    if (menu && !find(menu))
        return FALSE;
    // Attaching replaces the window's earlier menu without destroying it; null detaches.
    if (menu)
        windowMenus()[window] = menu;
    else
        windowMenus().erase(window);
    return TRUE;
}

HMENU GetMenu(HWND window)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    auto it = windowMenus().find(window);
    // The attached menu may have been destroyed since SetMenu, so it is looked up again.
    return it == windowMenus().end() || !find(it->second) ? nullptr : it->second;
}

void mfcUserHighlightMenuItem(HWND window, HMENU popup, UINT position)
{
    UINT flags = MF_STRING;
    UINT item = position;
    {
        // The lock ends with this block, because the WM_MENUSELECT handler may well call menu
        // functions that take it.
        std::lock_guard<std::mutex> lock(g_mutex);
        const MenuItem* m = itemAt(find(popup), position, MF_BYPOSITION);
        if (!m)
            return;
        // WM_MENUSELECT names a popup entry by its position and a command by its id, so item keeps
        // the position here.
        if (m->submenu)
            flags = MF_POPUP;
        else
            item = m->id;
        flags |= m->flags & (MF_CHECKED | MF_GRAYED | MF_DISABLED | MF_SEPARATOR);
    }
    SendMessageA(window, WM_MENUSELECT, MAKEWPARAM(item, flags), reinterpret_cast<LPARAM>(popup));
}

// Flags of 0xFFFF with a null menu are how WM_MENUSELECT says that the menu closed.
void mfcUserCloseMenu(HWND window) { SendMessageA(window, WM_MENUSELECT, MAKEWPARAM(0, 0xFFFF), 0); }

bool mfcUserChooseMenuItem(HWND window, UINT id)
{
    // A window without a menu ends here too: the null handle finds no item and gives 0xFFFFFFFF.
    const UINT state = GetMenuState(GetMenu(window), id, MF_BYCOMMAND);
    if (state == 0xFFFFFFFFu || (state & (MF_GRAYED | MF_DISABLED | MF_POPUP | MF_SEPARATOR)))
        return false;
    // The menu closes before its command runs, so the handler starts with no item highlighted.
    mfcUserCloseMenu(window);
    SendMessageA(window, WM_COMMAND, id, 0);
    return true;
}
