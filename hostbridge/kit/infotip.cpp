#include "infotip.h"

namespace {

constexpr UINT kToolId = 1;
constexpr int kMaxTipWidth = 300;
constexpr int kStatusTextSize = 256;
constexpr UINT kMenuClosed = 0xFFFF;

} // namespace

TOOLINFOA CInfoTip::tool(LPSTR text) const
{
    TOOLINFOA info{};
    info.cbSize = sizeof info;
    info.uFlags = TTF_IDISHWND | TTF_TRACK | TTF_ABSOLUTE;
    info.hwnd = m_hOwner;
    info.uId = kToolId;
    info.hinst = m_hInstance;
    info.lpszText = text;
    return info;
}

BOOL CInfoTip::Create(HWND owner, HINSTANCE instance, DWORD style)
{
    m_hOwner = owner;
    m_hInstance = instance;
    m_hTip = CreateWindowExA(0, TOOLTIPS_CLASSA, nullptr, style | WS_POPUP, 0, 0, 0, 0, owner, nullptr, instance,
                             nullptr);
    if (!m_hTip)
        return FALSE;
    char empty[] = "";
    TOOLINFOA info = tool(empty);
    SendMessageA(m_hTip, TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&info));
    SendMessageA(m_hTip, TTM_SETMAXTIPWIDTH, 0, kMaxTipWidth);
    return TRUE;
}

void CInfoTip::Activate(bool show)
{
    if (m_hTip) {
        TOOLINFOA info = tool(nullptr);
        SendMessageA(m_hTip, TTM_TRACKACTIVATE, show, reinterpret_cast<LPARAM>(&info));
    }
    m_active = show;
}

void CInfoTip::SetText(LPCSTR text)
{
    if (!m_hTip)
        return;
    TOOLINFOA info = tool(const_cast<LPSTR>(text));
    SendMessageA(m_hTip, TTM_UPDATETIPTEXTA, 0, reinterpret_cast<LPARAM>(&info));
}

void CInfoTip::SetTitle(LPCSTR text)
{
    if (m_hTip)
        SendMessageA(m_hTip, TTM_SETTITLEA, TTI_INFO, reinterpret_cast<LPARAM>(text));
}

void CInfoTip::trackTo(int x, int y)
{
    SendMessageA(m_hTip, TTM_TRACKPOSITION, 0, MAKELPARAM(x, y));
    SetWindowPos(m_hTip, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void CInfoTip::TrackAt(int x, int y)
{
    if (m_hTip)
        trackTo(x + 10, y + 2);
}

void CInfoTip::TrackMenuItem(HMENU menu, UINT commandId)
{
    if (!m_hTip)
        return;
    RECT item{};
    const int count = GetMenuItemCount(menu);
    for (int position = 0; position < count; ++position) {
        if (GetMenuItemID(menu, position) == commandId) {
            GetMenuItemRect(m_hOwner, menu, UINT(position), &item);
            break;
        }
    }
    trackTo(item.right + 10, item.top + 2);
}

void CInfoTip::OnMenuSelect(UINT item, UINT flags, HMENU menu)
{
    const bool submenu = (flags & MF_POPUP) != 0;
    if (submenu || (flags == kMenuClosed && !menu)) {
        if (m_hTip) {
            TOOLINFOA info = tool(nullptr);
            SendMessageA(m_hTip, TTM_TRACKACTIVATE, FALSE, reinterpret_cast<LPARAM>(&info));
        }
        m_active = 0;
        if (submenu)
            return;
    }
    TrackMenuItem(menu, item);
    char text[kStatusTextSize] = {};
    if (LoadStringA(m_hInstance, item, text, kStatusTextSize) > 0) {
        SetText(text);
        Activate(true);
    }
}
