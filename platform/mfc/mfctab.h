#pragma once

// The tab control and the image list of the MFC stand-in. Tabs sit side by side from the left,
// each as wide as its icon and label plus the padding; the strip paints the selected tab sunken
// and the others flat, and a click on a tab selects it and tells the parent (TCN_SELCHANGE).
#include "mfcwnd.h"

#include <string>
#include <vector>

#define ILC_MASK 0x0001u
#define ILC_COLOR4 0x0004u

class CImageList
{
public:
    BOOL Create(int width, int height, UINT flags, int initial, int grow);
    BOOL DeleteImageList();
    bool IsCreated() const { return m_created; }
    // The new image's index, -1 without a list or an icon.
    int Add(HICON icon);
    // The image at the index becomes the icon; false for no such image or no icon.
    BOOL Replace(int index, HICON icon);
    int GetImageCount() const { return int(m_icons.size()); }
    HICON Icon(int index) const;
    UINT Flags() const { return m_flags; }
    SIZE ImageSize() const { return m_size; }

private:
    bool m_created = false;
    UINT m_flags = 0;
    SIZE m_size{};
    std::vector<HICON> m_icons;
};

#define TCS_FLATBUTTONS 0x0008u
#define TCM_FIRST 0x1300u
#define TCM_SETIMAGELIST (TCM_FIRST + 3)
#define TCM_GETITEMCOUNT (TCM_FIRST + 4)
#define TCM_GETITEMA (TCM_FIRST + 5)
#define TCM_INSERTITEMA (TCM_FIRST + 7)
#define TCM_DELETEALLITEMS (TCM_FIRST + 9)
#define TCM_GETCURSEL (TCM_FIRST + 11)
#define TCM_SETCURSEL (TCM_FIRST + 12)
#define TCM_SETITEMSIZE (TCM_FIRST + 41)
#define TCM_SETPADDING (TCM_FIRST + 43)
#define TCN_SELCHANGE (-551)
#define TCIF_TEXT 0x0001u
#define TCIF_IMAGE 0x0002u
#define TCIF_PARAM 0x0008u

struct TCITEMA
{
    UINT mask;
    DWORD dwState;
    DWORD dwStateMask;
    LPSTR pszText;
    int cchTextMax;
    int iImage;
    LPARAM lParam;
};

class CTabCtrl : public CWnd
{
public:
    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
    // The new tab's index, -1 on failure.
    int InsertItem(UINT mask, int index, LPCSTR text, int image, LPARAM lParam);
    BOOL GetItem(int index, TCITEMA* item);
    BOOL DeleteAllItems() { return BOOL(SendMessage(TCM_DELETEALLITEMS)); }
    int GetItemCount() { return int(SendMessage(TCM_GETITEMCOUNT)); }
    int GetCurSel() { return int(SendMessage(TCM_GETCURSEL)); }
    int SetCurSel(int index) { return int(SendMessage(TCM_SETCURSEL, WPARAM(index))); }
    void SetPadding(SIZE padding) { SendMessage(TCM_SETPADDING, 0, MAKELPARAM(padding.cx, padding.cy)); }
    void SetItemSize(SIZE size) { SendMessage(TCM_SETITEMSIZE, 0, MAKELPARAM(size.cx, size.cy)); }
    CImageList* SetImageList(CImageList* images);
    SIZE Padding() const { return m_padding; }
    SIZE ItemSize() const { return m_itemSize; }
    // Where the tab is, in the strip's client coordinates; empty for no such tab.
    RECT ItemRect(int index);

protected:
    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    struct Tab
    {
        std::string text;
        int image;
        LPARAM data;
    };
    void paint();
    void select(int index, bool notify);

    std::vector<Tab> m_items;
    int m_selected = -1;
    SIZE m_padding{6, 3};
    SIZE m_itemSize{0, 0};
    CImageList* m_images = nullptr;
};
