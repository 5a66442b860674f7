/*
 * Implements the edit field and the spin control as message handlers over CWnd. The public setters
 * send messages, so a caller using raw messages reaches the same code in DefWindowProc. The edit
 * leaves its text to CWnd and keeps only the selection and password character, whereas the spin
 * holds its range and position itself. Both report to the parent window, the edit by WM_COMMAND
 * and the spin by WM_NOTIFY.
 */
#include "mfcedit.h"

#include <algorithm>

namespace {

void notifyParent(CWnd* control, int code)
{
    // The command carries the control id in the low word, the code in the high word and the
    // control's handle in lParam. A control without a parent tells nobody.
    if (CWnd* parent = control->GetParent())
        parent->SendMessage(WM_COMMAND, MAKEWPARAM(control->GetDlgCtrlID(), code),
                            reinterpret_cast<LPARAM>(control->GetSafeHwnd()));
}

} // namespace

BOOL CEdit::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    return CWnd::Create("EDIT", "", style, rect, parent, id);
}

void CEdit::GetSel(int& start, int& end) const
{
    start = m_start;
    end = m_end;
}

std::string CEdit::ShownText() const
{
    CString text;
    GetWindowText(text);
    // Masks one for one: "abc" with '*' shows as "***". The stored text is untouched.
    return m_password ? std::string(size_t(text.GetLength()), m_password) : text.str();
}

void CEdit::changed() { notifyParent(this, EN_CHANGE); }

LRESULT CEdit::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_SETTEXT: {
        // The new text is stored first and the selection collapsed before the parent is told, so
        // its handler sees both up to date, with no selection reaching past a shorter text.
        const LRESULT result = CWnd::DefWindowProc(message, wParam, lParam);
        m_start = m_end = 0;
        changed();
        return result;
    }
    case EM_SETSEL: {
        const int length = GetWindowTextLength();
        const int start = int(wParam);
        const int end = int(lParam);
        // Keeps 0 <= start <= end <= length, which the erase and replace under WM_CHAR rely on.
        // For "hello", (0, -1) selects 0 to 5 and (4, 2) becomes 2 to 4.
        m_start = std::clamp(start < 0 ? length : start, 0, length);
        m_end = std::clamp(end < 0 ? length : end, 0, length);
        if (m_start > m_end)
            std::swap(m_start, m_end);
        return 0;
    }
    case EM_GETSEL:
        if (wParam)
            *reinterpret_cast<DWORD*>(wParam) = DWORD(m_start);
        if (lParam)
            *reinterpret_cast<DWORD*>(lParam) = DWORD(m_end);
        // The packed result holds 16 bits for each end; the pointers above receive the full
        // values.
        return LRESULT(DWORD(WORD(m_start)) | (DWORD(WORD(m_end)) << 16));
    case EM_SETREADONLY:
        ModifyStyle(wParam ? 0 : ES_READONLY, wParam ? ES_READONLY : 0);
        return TRUE;
    case WM_CHAR: {
        if (GetStyle() & ES_READONLY)
            return 0;
        CString text;
        GetWindowText(text);
        std::string s(text);
        int start = m_start;
        int end = m_end;
        if (wParam == VK_BACK) {
            // Without a selection, backspace takes in the character before the caret; at position
            // 0 the range stays empty.
            if (start == end && start > 0)
                --start;
            s.erase(size_t(start), size_t(end - start));
        } else {
            // Typing x over positions 1 to 3 of "abcd" gives "axd" with the caret at 2.
            s.replace(size_t(start), size_t(end - start), 1, char(wParam));
            ++start;
        }
        // Goes straight to the base class: this class's own WM_SETTEXT would move the caret to 0
        // and send a second EN_CHANGE.
        CWnd::DefWindowProc(WM_SETTEXT, 0, reinterpret_cast<LPARAM>(s.c_str()));
        m_start = m_end = start;
        changed();
        return 0;
    }
    case WM_KILLFOCUS:
        notifyParent(this, EN_KILLFOCUS);
        return 0;
    case EM_SETPASSWORDCHAR:
        m_password = char(wParam);
        return 0;
    case EM_GETPASSWORDCHAR:
        // The unsigned cast keeps characters above 127 from coming back negative.
        return static_cast<unsigned char>(m_password);
    default:
        return CWnd::DefWindowProc(message, wParam, lParam);
    }
}

BOOL CSpinButtonCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    return CWnd::Create("msctls_updown32", "", style, rect, parent, id);
}

void CSpinButtonCtrl::GetRange32(int& lower, int& upper) const
{
    lower = m_lower;
    upper = m_upper;
}

void CSpinButtonCtrl::Spin(int delta)
{
    CWnd* parent = GetParent();
    // The parent is asked before anything moves, so iPos is still the old position.
    NMUPDOWN change{{m_hWnd, UINT_PTR(GetDlgCtrlID()), UINT(UDN_DELTAPOS)}, m_pos, delta};
    if (parent && parent->SendMessage(WM_NOTIFY, WPARAM(GetDlgCtrlID()), reinterpret_cast<LPARAM>(&change)) != 0)
        return;
    // The 64-bit sum cannot overflow, and min and max allow a range given upside down. With 0 to
    // 100, position 95 and delta 10 end at 100.
    const int64_t moved = int64_t(m_pos) + delta;
    m_pos = int(std::clamp<int64_t>(moved, std::min(m_lower, m_upper), std::max(m_lower, m_upper)));
}

LRESULT CSpinButtonCtrl::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case UDM_SETRANGE32:
        m_lower = int(wParam);
        m_upper = int(lParam);
        return 0;
    case UDM_GETRANGE32:
        if (wParam)
            *reinterpret_cast<int*>(wParam) = m_lower;
        if (lParam)
            *reinterpret_cast<int*>(lParam) = m_upper;
        return 0;
    case UDM_SETPOS32: {
        const int old = m_pos;
        m_pos = int(lParam);
        return old;
    }
    case UDM_GETPOS32:
        return m_pos;
    default:
        return CWnd::DefWindowProc(message, wParam, lParam);
    }
}
