/*
 * Pairs a menu's command ids with toolbar icons: LoadToolbar, which needs a loaded menu, fills the
 * map that ImageOf reads, and loading or destroying a menu empties it again.
 */
#include "mfcbcmenu.h"

int BCMenu::s_drawMode = 0;
int BCMenu::s_selectDisableMode = 0;
SIZE BCMenu::s_iconSize{16, 15};

BOOL BCMenu::LoadMenu(UINT id)
{
    DestroyMenu();
    m_hMenu = LoadMenuA(nullptr, MAKEINTRESOURCEA(id));
    return m_hMenu ? TRUE : FALSE;
}

BOOL BCMenu::LoadToolbar(UINT toolBarId)
{
    MfcToolBarResource resource;
    if (!m_hMenu || !mfcToolBarResource(toolBarId, &resource))
        return FALSE;
    size_t image = 0;
    for (UINT command : resource.commands) {
        if (command == 0)
            continue;
        if (image < resource.images.size())
            if (HICON icon = LoadImageA(nullptr, MAKEINTRESOURCEA(resource.images[image]), IMAGE_ICON,
                                        s_iconSize.cx, s_iconSize.cy, LR_SHARED))
                m_images[command] = icon;
        // Counts a button even when its icon fails to load, so later commands keep their own
        // image; commands 10, 0, 11 use images 0 and 1.
        ++image;
    }
    return TRUE;
}

BOOL BCMenu::DestroyMenu()
{
    m_images.clear();
    if (!m_hMenu)
        return FALSE;
    const BOOL done = ::DestroyMenu(m_hMenu);
    m_hMenu = nullptr;
    return done;
}

HICON BCMenu::ImageOf(UINT id) const
{
    auto it = m_images.find(id);
    return it == m_images.end() ? nullptr : it->second;
}
