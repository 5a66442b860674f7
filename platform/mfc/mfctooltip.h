#pragma once

// The "tooltips_class32" common control of the MFC stand-in, in tracking use: tools added by
// TTM_ADDTOOL, the tip shown at an absolute screen point, its text word-wrapped at the maximum
// width with the built-in font. A window of this class made with CreateWindowEx owns its object,
// which goes with the window (children go with their parent).
#include "mfcwnd.h"

#include <string>
#include <vector>

#define TOOLTIPS_CLASSA "tooltips_class32"

#define TTS_ALWAYSTIP 0x01u
#define TTS_NOPREFIX 0x02u

#define TTF_IDISHWND 0x0001u
#define TTF_TRACK 0x0020u
#define TTF_ABSOLUTE 0x0080u

#define TTI_NONE 0
#define TTI_INFO 1

#define TTM_ADDTOOLA (WM_USER + 4)
#define TTM_UPDATETIPTEXTA (WM_USER + 12)
#define TTM_TRACKACTIVATE (WM_USER + 17)
#define TTM_TRACKPOSITION (WM_USER + 18)
#define TTM_SETMAXTIPWIDTH (WM_USER + 24)
#define TTM_SETTITLEA (WM_USER + 32)

struct TOOLINFOA
{
    UINT cbSize;
    UINT uFlags;
    HWND hwnd;
    UINT_PTR uId;
    RECT rect;
    HINSTANCE hinst;
    LPSTR lpszText;
    LPARAM lParam;
};

class CToolTipCtrl : public CWnd
{
public:
    struct Tool
    {
        UINT flags;
        HWND window;
        UINT_PTR id;
        std::string text;
    };

    const std::vector<Tool>& Tools() const { return m_tools; }
    const std::string& Title() const { return m_title; }
    int TitleIcon() const { return m_icon; }
    int MaxTipWidth() const { return m_maxWidth; }
    // The active tool's text as laid out, one entry per line.
    const std::vector<std::string>& Lines() const { return m_lines; }

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

protected:
    void PostNcDestroy() override;

private:
    Tool* find(const TOOLINFOA* info);
    void layout();

    std::vector<Tool> m_tools;
    std::string m_title;
    int m_icon = TTI_NONE;
    int m_maxWidth = -1;
    int m_active = -1; // the tool last tracked
    std::vector<std::string> m_lines;
    bool m_ownsSelf = false;
    friend CWnd* makeToolTip();
};

// Registers the common-control window classes with the window core; the first window made
// through CWnd does it too.
void InitCommonControls();
