#pragma once

// Command-UI routing: before a menu shows, each item's command is offered to a window, whose
// update handler may enable, check or rename the item; an item no handler takes can be greyed.
#include "mfcuser32.h"

class CWnd;

// The two ways a command reaches CWnd::OnCmdMsg: carried out, or asked for its item's state.
#define CN_COMMAND 0
#define CN_UPDATE_COMMAND_UI (-1)

class CCmdUI
{
public:
    virtual ~CCmdUI() = default;

    // What the update handler changes: the item at m_nIndex of m_hMenu.
    virtual void Enable(BOOL on = TRUE);
    virtual void SetCheck(int check = 1);
    virtual void SetText(LPCSTR text);

    // Offers the update to the target; an item nobody updated and whose command no handler takes
    // is disabled when asked. True when the target's update handler took it.
    BOOL DoUpdate(CWnd* target, BOOL disableIfNoHandler);

    UINT m_nID = 0;
    UINT m_nIndex = 0;
    UINT m_nIndexMax = 0;
    HMENU m_hMenu = nullptr;
    // The menu holding m_hMenu as a submenu, when one was found.
    HMENU m_hParentMenu = nullptr;
    BOOL m_bEnableChanged = FALSE;
};
