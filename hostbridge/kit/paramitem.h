#pragma once

// A row of the toolkit's parameter tree: caption, description, state and tree links; the base
// is a plain group row without a value editor, the row kinds derive from it.
#include "afxwin.h"

#include <cstdint>

class CParamTree;

// Kind codes shared by the row kinds and the option-file tree.
enum ParamItemKind
{
    PITEM_TEXT = 1,
    PITEM_INT = 2,
    PITEM_FLOAT = 3,
    PITEM_COMBO = 4,
    PITEM_BUTTON = 5,
    PITEM_COLOR = 6,
    PITEM_STATIC = 7,
    PITEM_GROUP = 8,
    PITEM_MATRIX = 9,
};

class CParamItem
{
public:
    CParamItem();
    virtual ~CParamItem() = default;
    CParamItem(const CParamItem&) = delete;
    CParamItem& operator=(const CParamItem&) = delete;

    virtual void DrawValue(HDC dc, const RECT& rect);
    virtual int RowHeight() const { return 26; }
    virtual intptr_t Value() { return 0; }
    virtual bool ValueIsText() const { return false; }
    virtual void SetValue(intptr_t) {}
    virtual int Kind() const { return PITEM_GROUP; }
    virtual void OnMoved() {}
    virtual void OnRefresh() {}
    virtual void OnCommit() {}
    virtual void OnBeginEdit() {}

    const CString& Caption() const { return m_caption; }
    void SetCaption(LPCSTR text) { m_caption = text ? text : ""; }
    const CString& Description() const { return m_description; }
    void SetDescription(LPCSTR text) { m_description = text ? text : ""; }
    int ControlId() const { return m_controlId; }
    void SetControlId(int id) { m_controlId = id; }
    void* UserData() const { return m_userData; }
    void SetUserData(void* data) { m_userData = data; }

    bool Selected() const { return m_state & kSelected; }
    void SetSelected(bool on) { setBit(m_state, kSelected, on); }
    bool Expanded() const { return m_state & kExpanded; }
    void SetExpanded(bool on) { setBit(m_state, kExpanded, on); }
    bool ReadOnly() const { return m_state & kReadOnly; }
    void SetReadOnly(bool on) { setBit(m_state, kReadOnly, on); }
    bool HasCheckBox() const { return m_style & kHasCheckBox; }
    void SetHasCheckBox(bool on) { setBit(m_style, kHasCheckBox, on); }
    bool Checked() const { return m_style & kChecked; }
    void SetChecked(bool on) { setBit(m_style, kChecked, on); }
    int Hidden() const { return m_hidden; }
    void SetHidden(int hidden) { m_hidden = hidden; }
    int Unlisted() const { return m_unlisted; }
    void SetUnlisted(int unlisted) { m_unlisted = unlisted; }
    bool Editing() const { return m_editing != 0; }

    CParamItem* Parent() const { return m_parent; }
    void SetParent(CParamItem* item) { m_parent = item; }
    CParamItem* NextSibling() const { return m_nextSibling; }
    void SetNextSibling(CParamItem* item) { m_nextSibling = item; }
    CParamItem* FirstChild() const { return m_firstChild; }
    void SetFirstChild(CParamItem* item) { m_firstChild = item; }
    CParamItem* NextListed() const { return m_nextListed; }
    void SetNextListed(CParamItem* item) { m_nextListed = item; }
    CParamTree* Owner() const { return m_owner; }
    void SetOwner(CParamTree* tree) { m_owner = tree; }
    POINT Position() const { return m_position; }
    const RECT& ValueRect() const { return m_valueRect; }

    bool IsTopLevel() const;
    bool InExpandBox(POINT point) const { return PtInRect(&m_expandBox, point); }
    bool InCheckBox(POINT point) const { return PtInRect(&m_checkBox, point); }
    int SubtreeHeight() const;
    void Commit();
    void BeginEdit();
    int PaintRow(HDC dc, const RECT& client, int x, int y);
    void DrawCheckBox(HDC dc, const RECT& rect, LPCSTR text);

private:
    static constexpr DWORD kHasCheckBox = 0x4;
    static constexpr DWORD kChecked = 0x8;
    static constexpr DWORD kSelected = 0x1;
    static constexpr DWORD kExpanded = 0x2;
    static constexpr DWORD kReadOnly = 0x20;
    static void setBit(DWORD& word, DWORD bit, bool on) { word = on ? (word | bit) : (word & ~bit); }
    void drawExpandBox(HDC dc, int left, int top) const;
    void drawCaption(HDC dc, const RECT& caption, bool enabled) const;
    int paintChildren(HDC dc, const RECT& client, int x, int y);

    DWORD m_style = 0;
    DWORD m_state = 0;
    int m_editing = 0;
    int m_unlisted = 0;
    int m_hidden = 0;
    RECT m_expandBox{};
    RECT m_checkBox{};
    void* m_userData = nullptr;
    CParamTree* m_owner = nullptr;

protected:
    // The editor closed without taking its value.
    void EndEditing() { m_editing = 0; }
    // One line of value text, vertically centred: bold unless read-only or asked for normal.
    void DrawValueText(HDC dc, const RECT& rect, const char* text, bool bold, UINT extraFormat = 0,
                       COLORREF colour = RGB(0, 0, 0)) const;
    // Where an editor goes: the value rectangle in the list window.
    void PlaceEditor(CWnd& editor, UINT flags, int extraWidth = 0, int extraHeight = 0) const;
    RECT m_valueRect{};

private:
    CString m_caption;
    CString m_description;
    POINT m_position{};
    int m_controlId = 0;
    COLORREF m_face;
    COLORREF m_highlight;
    COLORREF m_shadow;
    CParamItem* m_parent = nullptr;
    CParamItem* m_nextSibling = nullptr;
    CParamItem* m_firstChild = nullptr;
    CParamItem* m_nextListed = nullptr;
};
