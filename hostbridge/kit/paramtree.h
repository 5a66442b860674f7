#pragma once

// The toolkit's parameter tree: an owner-drawn two-column property control. The tree window owns
// the items, the focus, the splitter and the notifications; its list child paints the rows and
// takes the input, its description pane shows the focused row.
#include "infotip.h"
#include "paramitem.h"
#include "paramlist.h"

// Style bit: notifications reach the parent.
#define PTREES_NOTIFY 0x1u

// Notification codes, sent as WM_NOTIFY with a ParamTreeNotify record.
#define PTREEN_INSERTED (-1101)
#define PTREEN_DELETING (-1102)
#define PTREEN_ITEMCHANGING (-1103)
#define PTREEN_ITEMCHANGED (-1105)
#define PTREEN_ITEMBUTTON (-1106)
#define PTREEN_SELCHANGED (-1107)
#define PTREEN_EXPANDING (-1108)
#define PTREEN_SPLITTERDRAG (-1109)
#define PTREEN_ACTIVATING (-1110)
#define PTREEN_CHECKCHANGED (-1112)
#define PTREEN_CLICK (-2)
#define PTREEN_DBLCLICK (-3)

// Hit codes of HitTest.
#define PTREEHT_NOWHERE 1
#define PTREEHT_CAPTION 50
#define PTREEHT_SPLITTER 51
#define PTREEHT_EXPAND 52
#define PTREEHT_VALUE 53
#define PTREEHT_CHECKBOX 54

struct ParamTreeNotify
{
    NMHDR hdr;
    CParamItem* item;
};

class CParamTree : public CWnd
{
public:
    CParamTree();
    ~CParamTree() override;

    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);

    CParamItem* InsertItem(CParamItem* item, CParamItem* parent = nullptr);
    void DeleteItem(CParamItem* item);
    void DeleteAndRefresh(CParamItem* item);
    void DeleteAllItems();
    CParamItem* FocusItem() const { return m_focus; }
    void SetFocusItem(CParamItem* item);
    void EnsureVisible(CParamItem* item);
    bool IsListed(const CParamItem* item) const;
    CParamItem* ListedHead() const { return m_listedHead; }
    void AppendListed(CParamItem* item);
    void ClearListed();
    CParamItem* ItemAt(POINT point) const;
    int HitTest(POINT point);
    CParamItem* FindByCaption(LPCSTR text) const;
    using ItemCallback = BOOL (*)(CParamTree* tree, CParamItem* item, void* data);
    int ForEachItem(CParamItem* start, ItemCallback callback, void* data);
    void MoveEditors();
    void RefreshItems(CParamItem* item);
    void SetSelection(CParamItem* start, BOOL value);
    void Refresh();
    CParamItem* FocusFirst();
    CParamItem* FocusLast();
    CParamItem* FocusPrevious();
    CParamItem* FocusNext();
    int Splitter() const { return m_splitter.x; }
    void SetSplitter(int x);
    int ScrollOffset() const { return m_splitter.y; }
    void SetScrollOffset(int y) { m_splitter.y = y; }
    void ShowInfoTips(bool on);
    bool InfoTipsShown() const { return m_infoTipsOn != 0; }
    void ShowDescriptionPane(bool on);
    void SetDescriptionPaneHeight(int height) { m_paneHeight = height; }
    int DescriptionPaneHeight() const { return m_paneHeight; }
    BOOL TakeModified();
    void SetModified(BOOL modified) { m_modified = modified; }
    void LockInput(bool lock);
    bool InputLocked() const { return m_inputLocked != 0; }
    // Whether the tree window takes input (the enable state the list and the pane paint from).
    bool Enabled() const { return m_enabled; }
    virtual void ShowAll(int command);
    HFONT NormalFont() const { return m_normalFont; }
    HFONT BoldFont() const { return m_boldFont; }
    CParamListWnd* ListWindow() { return &m_list; }
    CParamInfoPane* InfoPane() { return &m_pane; }
    CParamItem* RootItem() { return &m_root; }
    CInfoTip& InfoTip() { return m_tip; }
    LRESULT Notify(int code, CParamItem* item);

    // Focus moves shared by the keys and the clicks: clears the selection, focuses and selects
    // the row and reports a change of focus.
    void FocusAndSelect(CParamItem* item);

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    int OnCreate(CREATESTRUCTA* create) override;

private:
    CParamItem* lastListed() const;
    void deleteItem(CParamItem* item, bool forced);
    CParamItem* moveFocus(CParamItem* target);
    void layout(int width, int height);
    void onTimer(UINT_PTR id);

    CInfoTip m_tip;
    CParamListWnd m_list;
    CParamInfoPane m_pane;
    BOOL m_modified = FALSE;
    int m_infoTipsOn = 1;
    int m_paneShown = 1;
    int m_paneHeight = 120;
    CParamItem m_root;
    CParamItem* m_listedHead = nullptr;
    CParamItem* m_listedTail = nullptr;
    CParamItem* m_focus = nullptr;
    POINT m_splitter{158, 0};
    int m_nextId = 1;
    int m_lastTipId = 0;
    HFONT m_normalFont = nullptr;
    HFONT m_boldFont = nullptr;
    int m_inputLocked = 0;
    bool m_enabled = true;
    bool m_redraw = true;
    CString m_tipTitle;
    CString m_tipText;
    POINT m_tipPosition{};
    POINT m_lastCursor{};
};
