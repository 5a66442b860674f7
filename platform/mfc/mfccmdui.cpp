/*
 * Changes one menu item by position and asks a window's handlers for its state, with
 * m_bEnableChanged telling DoUpdate whether a handler already settled the enabling.
 */
#include "mfccmdui.h"

#include "mfcwnd.h"

void CCmdUI::Enable(BOOL on)
{
    m_bEnableChanged = TRUE;
    if (m_hMenu)
        EnableMenuItem(m_hMenu, m_nIndex, MF_BYPOSITION | (on ? MF_ENABLED : MF_GRAYED | MF_DISABLED));
}

void CCmdUI::SetCheck(int check)
{
    if (m_hMenu)
        CheckMenuItem(m_hMenu, m_nIndex, MF_BYPOSITION | (check ? MF_CHECKED : MF_UNCHECKED));
}

void CCmdUI::SetText(LPCSTR text)
{
    if (m_hMenu)
        ModifyMenuA(m_hMenu, m_nIndex, MF_BYPOSITION | MF_STRING, m_nID, text);
}

BOOL CCmdUI::DoUpdate(CWnd* target, BOOL disableIfNoHandler)
{
    if (!target)
        return FALSE;
    m_bEnableChanged = FALSE;
    const BOOL updated = target->OnCmdMsg(m_nID, CN_UPDATE_COMMAND_UI, this, nullptr);
    // Any Enable call, even one that greys the item, counts as a decision and stops this fallback.
    if (disableIfNoHandler && !m_bEnableChanged && !target->OnCmdMsg(m_nID, CN_COMMAND, this, nullptr))
        Enable(FALSE);
    return updated;
}
