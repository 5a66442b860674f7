/*
 * Implements an owning font wrapper and the button, static text and combo box controls on top of
 * CWnd. Button and combo box keep their state in members and change it while handling messages, so
 * the inline wrappers and a plain SendMessage end in the same code. The combo box holds texts and
 * item data in two parallel vectors that must grow and shrink together, with m_selection as an
 * index into both. User actions reach the parent as WM_COMMAND, with the control id and the
 * notification code packed into wParam.
 */
#include "mfcctrl.h"

#include <algorithm>

#include <cstring>
#include <strings.h>

BOOL CFont::CreateFont(int height, int width, int escapement, int orientation, int weight, BYTE italic,
                       BYTE underline, BYTE strikeOut, BYTE charSet, BYTE outPrecision, BYTE clipPrecision,
                       BYTE quality, BYTE pitchAndFamily, LPCSTR face)
{
    // A font already held is not replaced, as its handle would be lost; call DeleteObject first.
    if (m_hObject)
        return FALSE;
    m_hObject = CreateFontA(height, width, escapement, orientation, weight, italic, underline, strikeOut, charSet,
                            outPrecision, clipPrecision, quality, pitchAndFamily, face);
    return m_hObject ? TRUE : FALSE;
}

BOOL CFont::DeleteObject()
{
    if (!m_hObject)
        return FALSE;
    const BOOL deleted = ::DeleteObject(m_hObject);
    // Cleared even when the deletion failed, so the destructor does not try the same handle again.
    m_hObject = nullptr;
    return deleted;
}

BOOL CButton::Create(LPCSTR caption, DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    return CWnd::Create("BUTTON", caption, style, rect, parent, id);
}

LRESULT CButton::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case BM_SETSTATE:
        m_pushed = wParam != 0;
        Invalidate(FALSE);
        return 0;
    case BM_GETSTATE:
        return GetState();
    case BM_SETSTYLE:
        ModifyStyle(0xFu, DWORD(wParam) & 0xFu);
        return 0;
    case WM_LBUTTONDOWN:
        SetState(TRUE);
        ::SetCapture(m_hWnd);
        SetFocus();
        return 0;
    case WM_LBUTTONUP:
        // Only a button holding the capture reacts, so a release without a press on this button
        // sends nothing.
        if (::GetCapture() == m_hWnd) {
            ::ReleaseCapture();
            SetState(FALSE);
            // The parent comes last because its handler runs inside this call: by then the capture
            // is free and GetState reports the button as up.
            if (CWnd* parent = GetParent())
                parent->SendMessage(WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(), BN_CLICKED), reinterpret_cast<LPARAM>(m_hWnd));
        }
        return 0;
    default:
        return CWnd::DefWindowProc(message, wParam, lParam);
    }
}

BOOL CStatic::Create(LPCSTR text, DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    return CWnd::Create("STATIC", text, style, rect, parent, id);
}

BOOL CComboBox::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    return CWnd::Create("COMBOBOX", "", style, rect, parent, id);
}

void CComboBox::GetLBText(int index, CString& text)
{
    const int length = int(SendMessage(CB_GETLBTEXTLEN, WPARAM(index)));
    if (length < 0) {
        text.Empty();
        return;
    }
    // The extra byte is for the terminator that CB_GETLBTEXT copies along: "abc" needs 4.
    std::string buffer(size_t(length) + 1, '\0');
    SendMessage(CB_GETLBTEXT, WPARAM(index), reinterpret_cast<LPARAM>(&buffer[0]));
    text = buffer.c_str();
}

// Searches from the first item and ignores case. A null text counts as empty: as a prefix it
// matches the first item, since zero characters are compared, while an exact search finds only an
// empty item.
int CComboBox::find(LPCSTR text, bool prefix) const
{
    const size_t n = text ? strlen(text) : 0;
    for (size_t i = 0; i < m_items.size(); ++i) {
        const std::string& item = m_items[i];
        if (prefix ? strncasecmp(item.c_str(), text ? text : "", n) == 0 : strcasecmp(item.c_str(), text ? text : "") == 0)
            return int(i);
    }
    return CB_ERR;
}

// Sets the text through CWnd::DefWindowProc, past this class's WindowProc. For a drop-down list, a
// WM_SETTEXT sent the normal way would come back to select and recurse without end. A bad index,
// such as -1, clears both selection and text.
LRESULT CComboBox::select(int index)
{
    if (index < 0 || size_t(index) >= m_items.size()) {
        m_selection = CB_ERR;
        CWnd::DefWindowProc(WM_SETTEXT, 0, reinterpret_cast<LPARAM>(""));
        return CB_ERR;
    }
    m_selection = index;
    CWnd::DefWindowProc(WM_SETTEXT, 0, reinterpret_cast<LPARAM>(m_items[size_t(index)].c_str()));
    return index;
}

// The only place that sends CBN_SELCHANGE; CB_SETCURSEL changes the selection silently. The new
// selection and the closed list are in place before the parent hears, so its handler can query
// them.
void CComboBox::UserChoose(int index)
{
    select(index);
    m_dropped = false;
    if (CWnd* parent = GetParent())
    {
        parent->SendMessage(WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(), CBN_SELCHANGE), reinterpret_cast<LPARAM>(m_hWnd));
        parent->SendMessage(WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(), CBN_SELENDOK), reinterpret_cast<LPARAM>(m_hWnd));
    }
}

LRESULT CComboBox::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // An index of -1 passed as WPARAM narrows back to -1 here, so it counts as invalid and
    // CB_SETCURSEL can use it to clear the selection.
    const int index = int(wParam);
    const bool valid = index >= 0 && size_t(index) < m_items.size();
    switch (message) {
    case CB_ADDSTRING: {
        const std::string text = lParam ? reinterpret_cast<LPCSTR>(lParam) : "";
        size_t at = m_items.size();
        if (GetStyle() & CBS_SORT)
            at = size_t(std::upper_bound(m_items.begin(), m_items.end(), text,
                                         [](const std::string& a, const std::string& b) {
                                             return strcasecmp(a.c_str(), b.c_str()) < 0;
                                         }) -
                        m_items.begin());
        m_items.insert(m_items.begin() + long(at), text);
        m_data.insert(m_data.begin() + long(at), 0);
        // Keeps the same item selected: with selection 1, an insertion at 1 moves it to 2. CB_ERR
        // is below any position and stays.
        if (m_selection >= int(at))
            ++m_selection;
        return LRESULT(at);
    }
    case CB_SETITEMDATA:
        if (!valid)
            return CB_ERR;
        m_data[size_t(index)] = DWORD_PTR(lParam);
        return 0;
    case CB_GETITEMDATA:
        return valid ? LRESULT(m_data[size_t(index)]) : CB_ERR;
    case CB_SHOWDROPDOWN:
        m_dropped = wParam != 0;
        return TRUE;
    case CB_GETDROPPEDSTATE:
        return m_dropped ? TRUE : FALSE;
    case WM_KILLFOCUS:
        m_dropped = false;
        if (CWnd* parent = GetParent())
            parent->SendMessage(WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(), CBN_KILLFOCUS), reinterpret_cast<LPARAM>(m_hWnd));
        return 0;
    case CB_DELETESTRING:
        if (!valid)
            return CB_ERR;
        m_items.erase(m_items.begin() + index);
        m_data.erase(m_data.begin() + index);
        // Deleting the selected item leaves none selected, while deleting one before it shifts the
        // index: selection 3 becomes 2 when item 1 goes.
        if (m_selection == index)
            m_selection = CB_ERR;
        else if (m_selection > index)
            --m_selection;
        return LRESULT(m_items.size());
    case CB_GETCOUNT:
        return LRESULT(m_items.size());
    case CB_GETCURSEL:
        return m_selection;
    case CB_SETCURSEL:
        return select(index);
    case CB_GETLBTEXTLEN:
        return valid ? LRESULT(m_items[size_t(index)].size()) : CB_ERR;
    case CB_GETLBTEXT:
        if (!valid || !lParam)
            return CB_ERR;
        strcpy(reinterpret_cast<char*>(lParam), m_items[size_t(index)].c_str());
        return LRESULT(m_items[size_t(index)].size());
    case CB_RESETCONTENT:
        m_items.clear();
        m_data.clear();
        m_selection = CB_ERR;
        m_top = 0;
        return 0;
    case CB_SELECTSTRING: {
        const int found = find(reinterpret_cast<LPCSTR>(lParam), true);
        return found == CB_ERR ? CB_ERR : select(found);
    }
    case CB_FINDSTRINGEXACT:
        return find(reinterpret_cast<LPCSTR>(lParam), false);
    case CB_SETITEMHEIGHT:
        // The index is not checked against the items, so -1, which Win32 uses for the selection
        // field, keeps a height too.
        m_itemHeights[index] = int(lParam);
        return 0;
    case CB_GETITEMHEIGHT: {
        auto it = m_itemHeights.find(index);
        return it == m_itemHeights.end() ? 16 : it->second;
    }
    case CB_SETTOPINDEX:
        if (!valid)
            return CB_ERR;
        m_top = index;
        return 0;
    case CB_GETTOPINDEX:
        return m_top;
    case WM_SETTEXT:
        // A list's text is always one of its items.
        if (isList()) {
            // An unknown text changes nothing and gives CB_ERR; for a known one the comparison
            // turns the index into TRUE, so item 0 counts as success too.
            const int found = find(reinterpret_cast<LPCSTR>(lParam), false);
            return found == CB_ERR ? CB_ERR : select(found) >= 0;
        }
        break;
    default:
        break;
    }
    return CWnd::WindowProc(message, wParam, lParam);
}
