#pragma once

// The toolkit's tracking info tip: a tool tip its owner places at a screen point, with a text
// and an optional title, shown or hidden on demand; fed with menu status texts from
// WM_MENUSELECT, with row descriptions by the parameter tree.
#include "afxwin.h"
#include "mfctooltip.h"

class CInfoTip
{
public:
    CInfoTip() = default;
    CInfoTip(const CInfoTip&) = delete;
    CInfoTip& operator=(const CInfoTip&) = delete;

    BOOL Create(HWND owner, HINSTANCE instance, DWORD style);
    void Activate(bool show);
    void SetText(LPCSTR text);
    void SetTitle(LPCSTR text);
    void TrackAt(int x, int y);
    void TrackMenuItem(HMENU menu, UINT commandId);
    void OnMenuSelect(UINT item, UINT flags, HMENU menu);

    BOOL IsActive() const { return m_active; }
    HWND GetSafeHwnd() const { return m_hTip; }

private:
    void trackTo(int x, int y);
    TOOLINFOA tool(LPSTR text) const;

    int m_active = 0;
    HWND m_hTip = nullptr;
    HWND m_hOwner = nullptr;
    HINSTANCE m_hInstance = nullptr;
};
