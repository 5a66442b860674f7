#pragma once

// The MFC stand-in's font object and the three controls the toolkit builds: push button, static
// text and combo box (drop-down with an edit field, or drop-down list).
#include "gdi.h"
#include "mfcwnd.h"

#include <map>

// A GDI font owned by the object.
class CFont
{
public:
    ~CFont() { DeleteObject(); }
    BOOL CreateFont(int height, int width, int escapement, int orientation, int weight, BYTE italic,
                    BYTE underline, BYTE strikeOut, BYTE charSet, BYTE outPrecision, BYTE clipPrecision,
                    BYTE quality, BYTE pitchAndFamily, LPCSTR face);
    BOOL DeleteObject();
    // Takes over a font (a stock font stays: deleting one does nothing); false for none.
    BOOL Attach(HGDIOBJ font)
    {
        DeleteObject();
        m_hObject = static_cast<HFONT>(font);
        return font ? TRUE : FALSE;
    }
    HFONT GetSafeHandle() const { return m_hObject; }
    operator HFONT() const { return m_hObject; }

private:
    HFONT m_hObject = nullptr;
};

#define BS_DEFPUSHBUTTON 0x1u
#define BM_GETSTATE 0x00F2u
#define BM_SETSTATE 0x00F3u
#define BM_SETSTYLE 0x00F4u
#define BST_PUSHED 0x0004u

// A press pushes the button and captures the mouse; the release over it tells the parent
// BN_CLICKED. BM_SETSTYLE replaces the type bits (the low four) of the style.
class CButton : public CWnd
{
public:
    BOOL Create(LPCSTR caption, DWORD style, const RECT& rect, CWnd* parent, UINT id);
    void SetState(BOOL pushed) { SendMessage(BM_SETSTATE, WPARAM(pushed)); }
    UINT GetState() const { return m_pushed ? BST_PUSHED : 0; }

protected:
    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    bool m_pushed = false;
};

class CStatic : public CWnd
{
public:
    BOOL Create(LPCSTR text, DWORD style, const RECT& rect, CWnd* parent, UINT id = 0xFFFF);
};

#define CB_ERR (-1)
#define CB_ADDSTRING 0x0143u
#define CB_DELETESTRING 0x0144u
#define CB_GETCOUNT 0x0146u
#define CB_GETCURSEL 0x0147u
#define CB_GETLBTEXT 0x0148u
#define CB_GETLBTEXTLEN 0x0149u
#define CB_RESETCONTENT 0x014Bu
#define CB_SELECTSTRING 0x014Du
#define CB_SETCURSEL 0x014Eu
#define CB_SETITEMHEIGHT 0x0153u
#define CB_GETITEMHEIGHT 0x0154u
#define CB_FINDSTRINGEXACT 0x0158u
#define CB_GETTOPINDEX 0x015Bu
#define CB_SETTOPINDEX 0x015Cu
#define CB_SHOWDROPDOWN 0x014Fu
#define CB_GETITEMDATA 0x0150u
#define CB_SETITEMDATA 0x0151u
#define CB_GETDROPPEDSTATE 0x0157u
#define CBS_SORT 0x0100u
#define CBN_SELCHANGE 1
#define CBN_KILLFOCUS 4
#define CBN_SELENDOK 9

// Items keep their order of adding, or with CBS_SORT the order of their texts (ASCII case
// ignored); each carries an item data word. The parent hears CBN_SELCHANGE when the user chooses
// an entry (then CBN_SELENDOK) and CBN_KILLFOCUS when the box loses the focus (WM_COMMAND, reflected first). With CBS_DROPDOWN the field holds any text and choosing an
// item copies it there; with CBS_DROPDOWNLIST the text is the chosen item's.
class CComboBox : public CWnd
{
public:
    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);

    int AddString(LPCSTR text) { return int(SendMessage(CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text))); }
    int DeleteString(UINT index) { return int(SendMessage(CB_DELETESTRING, index)); }
    int GetCount() { return int(SendMessage(CB_GETCOUNT)); }
    int GetCurSel() { return int(SendMessage(CB_GETCURSEL)); }
    int SetCurSel(int index) { return int(SendMessage(CB_SETCURSEL, WPARAM(index))); }
    int SetTopIndex(int index) { return int(SendMessage(CB_SETTOPINDEX, WPARAM(index))); }
    int GetTopIndex() { return int(SendMessage(CB_GETTOPINDEX)); }
    int SetItemHeight(int index, UINT height)
    {
        return int(SendMessage(CB_SETITEMHEIGHT, WPARAM(index), LPARAM(height)));
    }
    int GetItemHeight(int index) { return int(SendMessage(CB_GETITEMHEIGHT, WPARAM(index))); }
    void GetLBText(int index, CString& text);
    // First item starting with the text (case ignored), chosen; CB_ERR when none.
    int SelectString(int after, LPCSTR text)
    {
        return int(SendMessage(CB_SELECTSTRING, WPARAM(after), reinterpret_cast<LPARAM>(text)));
    }
    void ResetContent() { SendMessage(CB_RESETCONTENT); }
    int SetItemData(int index, DWORD_PTR data) { return int(SendMessage(CB_SETITEMDATA, WPARAM(index), LPARAM(data))); }
    DWORD_PTR GetItemData(int index) { return DWORD_PTR(SendMessage(CB_GETITEMDATA, WPARAM(index))); }
    void ShowDropDown(BOOL show = TRUE) { SendMessage(CB_SHOWDROPDOWN, WPARAM(show)); }
    BOOL GetDroppedState() { return BOOL(SendMessage(CB_GETDROPPEDSTATE)); }
    // The user picks an entry of the dropped list: it is chosen, the list closes, the parent hears.
    void UserChoose(int index);

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    bool isList() const { return (GetStyle() & 0x3u) == CBS_DROPDOWNLIST; }
    int find(LPCSTR text, bool prefix) const;
    LRESULT select(int index);

    std::vector<std::string> m_items;
    std::vector<DWORD_PTR> m_data;
    bool m_dropped = false;
    std::map<int, int> m_itemHeights;
    int m_selection = CB_ERR;
    int m_top = 0;
};
