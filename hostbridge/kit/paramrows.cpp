#include "paramrows.h"

#include "kitclocale.h"
#include "paramtree.h"

#include <cstring>

namespace {

constexpr UINT kShowFlags = SWP_SHOWWINDOW | SWP_NOZORDER;
constexpr UINT kMoveFlags = SWP_NOZORDER | SWP_NOACTIVATE;
constexpr UINT kDefPushButtonCode = 0x0010u;

const char* textOf(intptr_t value) { return reinterpret_cast<const char*>(value); }

void useNormalFont(CWnd& window, CParamTree* tree)
{
    window.SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(tree->NormalFont()), TRUE);
}

// The i-th piece of the text between separators (empty pieces count); false past the last.
bool pieceOf(const char* text, const char* separator, int index, std::string& piece)
{
    if (!text)
        return false;
    const size_t gap = separator ? std::strlen(separator) : 0;
    const char* at = text;
    for (int i = 0; i < index; ++i) {
        const char* next = gap ? std::strstr(at, separator) : nullptr;
        if (!next)
            return false;
        at = next + gap;
    }
    const char* end = gap ? std::strstr(at, separator) : nullptr;
    piece.assign(at, end ? size_t(end - at) : std::strlen(at));
    return true;
}

bool commandCode(UINT message, WPARAM wParam, int code) { return message == WM_COMMAND && HIWORD(wParam) == code; }

} // namespace

// Read-only text.

void CParamItemStatic::DrawValue(HDC dc, const RECT& rect) { DrawValueText(dc, rect, m_text.c_str(), false); }

void CParamItemStatic::SetValue(intptr_t value)
{
    if (textOf(value))
        m_text = textOf(value);
}

// Field.

void CParamItemEdit::DrawValue(HDC dc, const RECT& rect)
{
    const std::string shown = m_password ? std::string(m_text.size(), '*') : m_text;
    DrawValueText(dc, rect, shown.c_str(), true);
}

void CParamItemEdit::SetValue(intptr_t value)
{
    if (m_kind == PITEM_INT)
        m_text = kitFormat("%d", int(value));
    else if (m_kind == PITEM_FLOAT)
        m_text = kitFormat("%f", double(*reinterpret_cast<const float*>(value)));
    else if (textOf(value))
        m_text = textOf(value);
}

void CParamItemEdit::OnBeginEdit()
{
    if (!m_hWnd) {
        if (!CEdit::Create(WS_CHILD | ES_AUTOHSCROLL, m_valueRect, Owner()->ListWindow(), UINT(ControlId())))
            return;
        useNormalFont(*this, Owner());
    }
    SetPasswordChar(m_password ? '*' : 0);
    SetWindowText(m_text.c_str());
    SetSel(0, -1);
    PlaceEditor(*this, kShowFlags);
    SetFocus();
}

void CParamItemEdit::OnMoved()
{
    if (m_hWnd)
        PlaceEditor(*this, kMoveFlags);
}

void CParamItemEdit::OnRefresh()
{
    if (m_hWnd)
        SetWindowText(m_text.c_str());
}

void CParamItemEdit::OnCommit()
{
    if (!m_hWnd)
        return;
    ShowWindow(SW_HIDE);
    CString text;
    GetWindowText(text);
    m_text = text.str();
}

BOOL CParamItemEdit::OnChildNotify(UINT message, WPARAM wParam, LPARAM, LRESULT*)
{
    if (!commandCode(message, wParam, EN_KILLFOCUS))
        return FALSE;
    Commit();
    return TRUE;
}

LRESULT CParamItemEdit::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_ERASEBKGND)
        return TRUE;
    if (message == WM_KEYDOWN && wParam == VK_RETURN)
        Commit();
    return CEdit::WindowProc(message, wParam, lParam);
}

// Drop-down list.

BOOL CParamItemCombo::CreateList(DWORD style)
{
    if (m_hWnd)
        DestroyWindow();
    if (!Owner() || !CComboBox::Create((style & ~WS_VISIBLE) | WS_CHILD | WS_VSCROLL, RECT{}, Owner()->ListWindow(),
                                       UINT(ControlId())))
        return FALSE;
    useNormalFont(*this, Owner());
    return TRUE;
}

BOOL CParamItemCombo::CreateBoolList()
{
    if (!CreateList(WS_CHILD | WS_VSCROLL | CBS_SORT | CBS_DROPDOWNLIST))
        return FALSE;
    SetItemData(AddString("True"), 1);
    SetItemData(AddString("False"), 0);
    return TRUE;
}

BOOL CParamItemCombo::CreateTextList(LPCSTR text, LPCSTR separator)
{
    if (!CreateList(WS_CHILD | WS_VSCROLL | CBS_DROPDOWNLIST))
        return FALSE;
    std::string piece;
    for (int i = 0; pieceOf(text, separator, i, piece); ++i)
        SetItemData(AddString(piece.c_str()), DWORD_PTR(i));
    return TRUE;
}

void CParamItemCombo::SetTextList(LPCSTR text, LPCSTR separator)
{
    if (!m_hWnd)
        return;
    for (int i = GetCount() - 1; i >= 0; --i)
        DeleteString(UINT(i));
    std::string piece;
    for (int i = 0; pieceOf(text, separator, i, piece); ++i)
        if (!piece.empty())
            SetItemData(AddString(piece.c_str()), DWORD_PTR(i));
}

int CParamItemCombo::FindData(intptr_t data)
{
    if (!m_hWnd)
        return -1;
    for (int i = 0, n = GetCount(); i < n; ++i)
        if (intptr_t(GetItemData(i)) == data)
            return i;
    return -1;
}

void CParamItemCombo::DrawValue(HDC dc, const RECT& rect)
{
    if (!m_hWnd)
        return;
    RECT frame = rect;
    DrawEdge(dc, &frame, EDGE_BUMP, BF_RECT);
    CString text;
    const int chosen = GetCurSel();
    if (chosen >= 0)
        GetLBText(chosen, text);
    RECT inside = rect;
    inside.left += 4;
    DrawValueText(dc, inside, text, false);
    RECT arrow{rect.right - 16, rect.top, rect.right, rect.bottom};
    DrawFrameControl(dc, &arrow, DFC_SCROLL, DFCS_SCROLLCOMBOBOX);
}

void CParamItemCombo::SetValue(intptr_t value)
{
    m_value = value;
    OnRefresh();
}

void CParamItemCombo::OnRefresh()
{
    const int found = FindData(m_value);
    if (found >= 0)
        SetCurSel(found);
}

void CParamItemCombo::place(UINT flags)
{
    PlaceEditor(*this, flags, 1, flags & SWP_SHOWWINDOW ? m_dropHeight : 0);
}

void CParamItemCombo::OnBeginEdit()
{
    if (!m_hWnd)
        return;
    place(kShowFlags);
    SetFocus();
    if (GetCount() > 0)
        ShowDropDown(TRUE);
}

void CParamItemCombo::OnMoved()
{
    if (m_hWnd && IsWindowVisible())
        place(kMoveFlags);
}

void CParamItemCombo::OnCommit()
{
    if (!m_hWnd)
        return;
    const int chosen = GetCurSel();
    m_value = chosen >= 0 ? intptr_t(GetItemData(chosen)) : 0;
    ShowWindow(SW_HIDE);
}

BOOL CParamItemCombo::OnChildNotify(UINT message, WPARAM wParam, LPARAM, LRESULT*)
{
    if (commandCode(message, wParam, CBN_SELCHANGE)) {
        Commit();
        return TRUE;
    }
    if (commandCode(message, wParam, CBN_KILLFOCUS)) {
        EndEditing();
        ShowWindow(SW_HIDE);
        Owner()->RefreshItems(this);
        return TRUE;
    }
    return FALSE;
}

LRESULT CParamItemCombo::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    return message == WM_ERASEBKGND ? TRUE : CComboBox::WindowProc(message, wParam, lParam);
}

// Button.

void CParamItemButton::DrawValue(HDC dc, const RECT& rect)
{
    RECT frame = rect;
    DrawFrameControl(dc, &frame, DFC_BUTTON, DFCS_BUTTONPUSH);
    DrawValueText(dc, rect, Caption(), false, DT_CENTER);
}

intptr_t CParamItemButton::Value()
{
    const int clicked = m_clicked;
    m_clicked = 0;
    return clicked;
}

void CParamItemButton::OnBeginEdit()
{
    if (!m_hWnd) {
        if (!CButton::Create(Caption(), WS_CHILD | BS_DEFPUSHBUTTON, m_valueRect, Owner()->ListWindow(),
                             UINT(ControlId())))
            return;
        useNormalFont(*this, Owner());
    }
    PlaceEditor(*this, kShowFlags);
    SendMessage(WM_LBUTTONDOWN);
}

void CParamItemButton::OnMoved()
{
    if (m_hWnd)
        PlaceEditor(*this, kMoveFlags);
}

void CParamItemButton::OnCommit()
{
    if (m_hWnd)
        DestroyWindow();
}

BOOL CParamItemButton::OnChildNotify(UINT message, WPARAM wParam, LPARAM, LRESULT*)
{
    if (!commandCode(message, wParam, BN_CLICKED))
        return FALSE;
    m_clicked = 1;
    Commit();
    ::SetFocus(nullptr);
    return TRUE;
}

LRESULT CParamItemButton::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_ERASEBKGND:
        return TRUE;
    case WM_GETDLGCODE:
        return CButton::WindowProc(message, wParam, lParam) | kDefPushButtonCode;
    case WM_KILLFOCUS:
        m_clicked = 0;
        DestroyWindow();
        return 0;
    default:
        return CButton::WindowProc(message, wParam, lParam);
    }
}

// Number.

CParamItemNumber::CParamItemNumber(float maximum, float minimum, bool popup, int digits, bool logarithmic,
                                   bool seconds)
    : m_popup(popup), m_maximum(maximum), m_minimum(minimum), m_digits(digits), m_seconds(seconds)
{
    SetDigits(digits);
    SetLogarithmic(logarithmic);
    SetSeconds(seconds);
}

void CParamItemNumber::DrawValue(HDC dc, const RECT& rect) { DrawValueText(dc, rect, m_text.c_str(), true); }

intptr_t CParamItemNumber::Value()
{
    if (m_seconds) {
        const size_t blank = m_text.find(' ');
        if (blank != std::string::npos)
            m_text.resize(blank);
    }
    return reinterpret_cast<intptr_t>(m_text.c_str());
}

void CParamItemNumber::SetValue(intptr_t value)
{
    if (m_kind == PITEM_INT) {
        m_text = kitFormat("%d", int(value));
    } else if (m_kind == PITEM_FLOAT) {
        const float v = *reinterpret_cast<const float*>(value);
        if (!m_seconds) {
            m_text = kitFormat("%.*f", Digits(), double(v));
            return;
        }
        if (v > 0)
            SetDigits(SecondsDigits(v));
        m_text = NumberFormatText(v, Digits(), Digits(), true);
    } else if (textOf(value)) {
        m_text = textOf(value);
    }
}

void CParamItemNumber::OnBeginEdit()
{
    if (!m_hWnd) {
        const DWORD style = WS_CHILD | WS_VISIBLE | NUMEDIT_SPIN | NUMEDIT_SLIDER | NUMEDIT_ALWAYSTEXT |
            (m_popup ? NUMEDIT_POPUP : 0u);
        if (!CNumericEdit::Create(style, m_valueRect, Owner()->ListWindow(), UINT(ControlId())))
            return;
        useNormalFont(*this, Owner());
    }
    SetWindowText(m_text.c_str());
    InnerEdit().SetSel(0, -1);
    SetNumberRange(m_minimum, m_maximum);
    SetNumber(float(kitAtof(m_text.c_str())), Digits(), false);
    PlaceEditor(*this, kShowFlags);
    SetFocus();
}

void CParamItemNumber::OnMoved()
{
    if (m_hWnd)
        PlaceEditor(*this, kMoveFlags);
}

void CParamItemNumber::OnRefresh()
{
    if (m_hWnd)
        SetWindowText(m_text.c_str());
}

void CParamItemNumber::OnCommit()
{
    if (!m_hWnd)
        return;
    SetSelected(true);
    ShowWindow(SW_HIDE);
    m_text = NumberText();
    InnerEdit().SetWindowText(m_text.c_str());
}

LRESULT CParamItemNumber::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    constexpr WPARAM kValueKey = 20;
    switch (message) {
    case WM_ERASEBKGND:
        return TRUE;
    case WM_GETDLGCODE:
        return CNumericEdit::WindowProc(message, wParam, lParam) | DLGC_WANTALLKEYS;
    case WM_KEYDOWN:
        if (wParam == kValueKey) {
            CString text;
            InnerEdit().GetWindowText(text);
            m_text = text.str();
            Owner()->Notify(PTREEN_ITEMCHANGED, this);
            return 0;
        }
        if (wParam == VK_RETURN)
            Commit();
        break;
    default:
        break;
    }
    return CNumericEdit::WindowProc(message, wParam, lParam);
}
