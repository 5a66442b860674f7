#pragma once

// The MFC stand-in's toolbar, made from a toolbar template: buttons side by side, a separator 8
// pixels wide, tool tips asked of the parent with TTN_NEEDTEXT, a click reaches the parent as
// WM_COMMAND.
#include "mfcresource.h"
#include "mfctab.h"

#include <string>
#include <vector>

#define CBRS_HIDE_INPLACE 0x0008u
#define CBRS_TOOLTIPS 0x0010u
#define CBRS_ALIGN_TOP 0x2000u
#define CBRS_ALIGN_BOTTOM 0x8000u
#define CBRS_TOP (CBRS_ALIGN_TOP | 0x0800u)
#define CBRS_GRIPPER 0x00400000u
#define TBSTYLE_FLAT 0x0800u
#define TBBS_SEPARATOR 0x0001u
#define TBBS_DISABLED 0x00040000u
#define TTN_NEEDTEXTA (0u - 520u)

struct TOOLTIPTEXTA
{
    NMHDR hdr;
    LPSTR lpszText;
    char szText[80];
    HINSTANCE hinst;
    UINT uFlags;
    LPARAM lParam;
};

class CToolBarCtrl
{
public:
    CImageList* GetImageList() { return m_images.IsCreated() ? &m_images : nullptr; }
    // The list's images are copied in; the previous list goes back.
    CImageList* SetImageList(CImageList* images);

private:
    friend class CToolBar;
    CImageList m_images;
};

class CToolBar : public CWnd
{
public:
    // A child of the parent, 42 pixels high across it until the parent places it.
    BOOL CreateEx(CWnd* parent, DWORD controlStyle, DWORD style, const RECT& borders = RECT{}, UINT id = 0xE800);
    // Buttons, their sizes and images from the template; false for an unknown template.
    BOOL LoadToolBar(UINT id);
    CToolBarCtrl& GetToolBarCtrl() { return m_ctrl; }
    int GetCount() const { return int(m_buttons.size()); }
    UINT GetItemID(int index) const;
    int CommandToIndex(UINT id) const;
    UINT GetButtonStyle(int index) const;
    void SetButtonStyle(int index, UINT style);
    // The button's rectangle in the bar's client coordinates; empty for no such button.
    RECT ItemRect(int index) const;
    SIZE ButtonSize() const { return m_buttonSize; }
    // The text of the tool tip shown last (the parent's TTN_NEEDTEXT answer), empty before.
    const std::string& ToolTipText() const { return m_tipText; }

protected:
    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    struct Button
    {
        UINT id;
        UINT style;
        int image;
    };
    void paint();
    void askTip(int index);

    CToolBarCtrl m_ctrl;
    std::vector<Button> m_buttons;
    SIZE m_buttonSize{23, 22};
    std::string m_tipText;
    int m_tipButton = -1;
};
