#pragma once

// BCMenu of the MFC stand-in: a menu bar that shows a toolbar's images beside the items with the
// same command ids. The drawing switches and the image size are process-wide, as in the class
// programs know; items are changed by command.
#include "mfcresource.h"

#include <map>

class BCMenu
{
public:
    BCMenu() = default;
    ~BCMenu() { DestroyMenu(); }
    BCMenu(const BCMenu&) = delete;
    BCMenu& operator=(const BCMenu&) = delete;

    static void SetMenuDrawMode(int mode) { s_drawMode = mode; }
    static void SetSelectDisableMode(int mode) { s_selectDisableMode = mode; }
    static void SetIconSize(int width, int height) { s_iconSize = SIZE{width, height}; }
    static int MenuDrawMode() { return s_drawMode; }
    static int SelectDisableMode() { return s_selectDisableMode; }
    static SIZE IconSize() { return s_iconSize; }

    // Builds the menu from the template; false for an unknown id.
    BOOL LoadMenu(UINT id);
    // The toolbar template's images go to the items with the buttons' command ids.
    BOOL LoadToolbar(UINT toolBarId);
    BOOL DeleteMenu(UINT item, UINT flags) { return ::DeleteMenu(m_hMenu, item, flags); }
    // New text for the item with that command id.
    BOOL ModifyODMenu(LPCSTR text, UINT id) { return ::ModifyMenuA(m_hMenu, id, MF_BYCOMMAND, id, text); }
    DWORD CheckMenuItem(UINT item, UINT flags) { return ::CheckMenuItem(m_hMenu, item, flags); }
    BOOL EnableMenuItem(UINT item, UINT flags) { return ::EnableMenuItem(m_hMenu, item, flags); }
    UINT GetMenuState(UINT item, UINT flags) const { return ::GetMenuState(m_hMenu, item, flags); }
    BOOL DestroyMenu();
    HMENU GetSafeHmenu() const { return m_hMenu; }
    operator HMENU() const { return m_hMenu; }
    // The image shown beside the item, null for none.
    HICON ImageOf(UINT id) const;

private:
    static int s_drawMode;
    static int s_selectDisableMode;
    static SIZE s_iconSize;
    HMENU m_hMenu = nullptr;
    std::map<UINT, HICON> m_images;
};
