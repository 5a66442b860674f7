#include "mfcresource.h"

#include "gdi.h"

#include <map>
#include <memory>
#include <mutex>

namespace {

struct Icon
{
    UINT id;
    COLORREF colour;
    char glyph;
};

// Made on first use (programs register from their static initialisers) and gone with the module
// that holds them.
struct Tables
{
    std::mutex mutex;
    std::map<UINT, std::unique_ptr<Icon>> icons;
    std::map<UINT, std::vector<MfcMenuEntry>> menus;
    std::map<UINT, MfcToolBarResource> toolBars;
};

Tables& tables()
{
    static Tables t;
    return t;
}

const Icon* known(HICON handle)
{
    for (const auto& entry : tables().icons)
        if (entry.second.get() == handle)
            return entry.second.get();
    return nullptr;
}

COLORREF lighter(COLORREF c)
{
    return RGB((GetRValue(c) + 255) / 2, (GetGValue(c) + 255) / 2, (GetBValue(c) + 255) / 2);
}

void append(HMENU menu, const std::vector<MfcMenuEntry>& entries)
{
    for (const MfcMenuEntry& entry : entries) {
        if (!entry.popup.empty()) {
            HMENU popup = CreatePopupMenu();
            append(popup, entry.popup);
            AppendMenuA(menu, MF_POPUP, reinterpret_cast<UINT_PTR>(popup), entry.text.c_str());
        } else if (entry.id == 0) {
            AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
        } else {
            AppendMenuA(menu, MF_STRING, entry.id, entry.text.c_str());
            if (entry.flags & MF_CHECKED)
                CheckMenuItem(menu, entry.id, MF_BYCOMMAND | MF_CHECKED);
            if (entry.flags & MF_GRAYED)
                EnableMenuItem(menu, entry.id, MF_BYCOMMAND | MF_GRAYED);
        }
    }
}

UINT idOf(LPCSTR name) { return UINT(reinterpret_cast<uintptr_t>(name)); }

} // namespace

void mfcSetIconResource(UINT id, COLORREF colour, char glyph)
{
    std::lock_guard<std::mutex> lock(tables().mutex);
    auto& icon = tables().icons[id];
    if (!icon)
        icon = std::make_unique<Icon>();
    *icon = Icon{id, colour, glyph};
}

HANDLE LoadImageA(HINSTANCE, LPCSTR name, UINT type, int, int, UINT)
{
    if (type != IMAGE_ICON)
        return nullptr;
    std::lock_guard<std::mutex> lock(tables().mutex);
    auto it = tables().icons.find(idOf(name));
    return it == tables().icons.end() ? nullptr : it->second.get();
}

UINT mfcIconId(HICON handle)
{
    std::lock_guard<std::mutex> lock(tables().mutex);
    const Icon* icon = known(handle);
    return icon ? icon->id : 0;
}

BOOL DrawIconEx(HDC dc, int x, int y, HICON handle, int cx, int cy, UINT, HBRUSH, UINT)
{
    Icon icon;
    {
        std::lock_guard<std::mutex> lock(tables().mutex);
        const Icon* found = known(handle);
        if (!found)
            return FALSE;
        icon = *found;
    }
    const RECT outer{x, y, x + cx, y + cy};
    const RECT inner{x + 3, y + 3, x + cx - 3, y + cy - 3};
    gdiFillSolid(dc, outer, icon.colour);
    gdiFillSolid(dc, inner, lighter(icon.colour));
    if (icon.glyph) {
        RECT text = inner;
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, icon.colour);
        DrawTextA(dc, &icon.glyph, 1, &text, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    }
    return TRUE;
}

BOOL DestroyIcon(HICON handle)
{
    std::lock_guard<std::mutex> lock(tables().mutex);
    return known(handle) ? TRUE : FALSE;
}

void mfcRegisterMenuResource(UINT id, const std::vector<MfcMenuEntry>& entries)
{
    std::lock_guard<std::mutex> lock(tables().mutex);
    tables().menus[id] = entries;
}

HMENU LoadMenuA(HINSTANCE, LPCSTR name)
{
    std::vector<MfcMenuEntry> entries;
    {
        std::lock_guard<std::mutex> lock(tables().mutex);
        auto it = tables().menus.find(idOf(name));
        if (it == tables().menus.end())
            return nullptr;
        entries = it->second;
    }
    HMENU menu = CreateMenu();
    append(menu, entries);
    return menu;
}

void mfcRegisterToolBarResource(UINT id, const MfcToolBarResource& resource)
{
    std::lock_guard<std::mutex> lock(tables().mutex);
    tables().toolBars[id] = resource;
}

bool mfcToolBarResource(UINT id, MfcToolBarResource* resource)
{
    std::lock_guard<std::mutex> lock(tables().mutex);
    auto it = tables().toolBars.find(id);
    if (it == tables().toolBars.end())
        return false;
    if (resource)
        *resource = it->second;
    return true;
}
