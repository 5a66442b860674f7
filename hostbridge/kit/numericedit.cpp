#include "numericedit.h"

#include "kitclocale.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

constexpr UINT kButtonId = 1;
constexpr UINT kEditId = 2;
constexpr UINT kSpinId = 1027;
constexpr int kSpinLowest = -2147483647;
constexpr int kSpinHighest = 2147483646;
constexpr UINT_PTR kTimer = 0;
// Tells the owner that the spin or the slider changed the value.
constexpr WPARAM kValueKey = 20;
// The smallest normal float keeps a logarithmic slider with a minimum of 0 usable.
constexpr float kSmallestNormal = 1.1754944e-38f;
constexpr COLORREF kOutOfRange = 0x8080FF;

LRESULT floatBits(float value)
{
    uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return LRESULT(bits);
}

int lowSigned(LPARAM l) { return int(short(LOWORD(l))); }
int highSigned(LPARAM l) { return int(short(HIWORD(l))); }

bool ctrlDown(SHORT (*state)(int)) { return (state(VK_CONTROL) & 0x8000) != 0; }

std::string windowText(const CWnd& w)
{
    CString text;
    w.GetWindowText(text);
    return std::string(text);
}

} // namespace

// ---- CMyEdit

CMyEdit::CMyEdit() : m_brush(CreateSolidBrush(kOutOfRange)) {}

CMyEdit::~CMyEdit()
{
    DestroyWindow();
    DeleteObject(m_brush);
}

void CMyEdit::checkRange()
{
    const double number = kitAtof(windowText(*this).c_str());
    uint32_t lowBits = 0;
    uint32_t highBits = 0;
    if (CWnd* control = GetParent())
        control->SendMessage(NumericEditMessageIds().getRange, reinterpret_cast<WPARAM>(&lowBits),
                             reinterpret_cast<LPARAM>(&highBits));
    float minimum = 0;
    float maximum = 0;
    std::memcpy(&minimum, &lowBits, sizeof minimum);
    std::memcpy(&maximum, &highBits, sizeof maximum);
    const int outOfRange = double(minimum) > number || number > double(maximum);
    if (outOfRange != m_outOfRange) {
        m_outOfRange = outOfRange;
        Invalidate();
    }
}

LRESULT CMyEdit::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_KEYDOWN && (wParam == VK_RETURN || wParam == VK_UP || wParam == VK_DOWN)) {
        if (CWnd* control = GetParent())
            control->SendMessage(WM_KEYDOWN, wParam, lParam);
        return 0;
    }
    if (message != WM_CHAR)
        return CEdit::WindowProc(message, wParam, lParam);
    const char c = char(wParam);
    if (ctrlDown(GetKeyState)) {
        switch (c) {
        case 'A':
            SetSel(0, -1);
            break;
        case 'C':
            SendMessage(WM_COPY);
            break;
        case 'V':
            SendMessage(WM_PASTE);
            break;
        case 'X':
            SendMessage(WM_CUT);
            break;
        case 'Z':
            SendMessage(WM_UNDO);
            break;
        default:
            break;
        }
        return CEdit::WindowProc(message, wParam, lParam);
    }
    const bool digit = c >= '0' && c <= '9';
    if (!digit && wParam != VK_BACK && c != '-' && c != '.') {
        MessageBeep(0);
        return 0;
    }
    const LRESULT result = CEdit::WindowProc(message, wParam, lParam);
    if (digit) {
        checkRange();
        if (CWnd* control = GetParent()) {
            control->SendMessage(NumericEditMessageIds().format);
            if (CWnd* owner = control->GetParent())
                owner->PostMessage(NumericEditMessageIds().changed, 0, reinterpret_cast<LPARAM>(m_hWnd));
        }
    }
    return result;
}

BOOL CMyEdit::OnChildNotify(UINT message, WPARAM wParam, LPARAM, LRESULT* result)
{
    if (message == WM_CTLCOLOREDIT) {
        SetBkMode(reinterpret_cast<HDC>(wParam), TRANSPARENT);
        *result = m_outOfRange ? reinterpret_cast<LRESULT>(m_brush) : 0;
        return TRUE;
    }
    if (message != WM_COMMAND)
        return FALSE;
    if (HIWORD(wParam) == EN_CHANGE) {
        checkRange();
    } else if (HIWORD(wParam) == EN_KILLFOCUS) {
        KillTimer(kTimer);
        CWnd* control = GetParent();
        if (control)
            control->SendMessage(NumericEditMessageIds().format);
        // The spin and the popup button right of the field count as inside.
        RECT area;
        GetScreenRect(&area);
        area.right += 2 * GetSystemMetrics(SM_CXHSCROLL) + GetSystemMetrics(SM_CXDLGFRAME);
        area.bottom += 4;
        POINT cursor{};
        GetCursorPos(&cursor);
        if (control && !PtInRect(&area, cursor))
            control->SendMessage(WM_KEYDOWN, VK_RETURN);
    } else {
        return FALSE;
    }
    *result = 0;
    return TRUE;
}

// ---- CMyButton

LRESULT CMyButton::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == BM_SETSTYLE)
        return CButton::WindowProc(message, wParam & ~WPARAM(BS_DEFPUSHBUTTON), lParam);
    if (message != WM_LBUTTONDOWN)
        return CButton::WindowProc(message, wParam, lParam);
    const LRESULT result = CButton::WindowProc(message, wParam, lParam);
    if (CWnd* control = GetParent())
        control->SendMessage(NumericEditMessageIds().showPopup);
    SetState(TRUE);
    return result;
}

// ---- CMyTrackPopup

int CMyTrackPopup::Show(int x, int y, float minimum, float maximum, float value, CWnd* owner)
{
    m_minimum = minimum;
    m_maximum = maximum;
    m_value = value;
    m_owner = owner;
    if (!CreateEx(0, "MyTrackPopup", "", WS_POPUP | WS_VISIBLE | WS_BORDER, x, y, 100,
                  GetSystemMetrics(SM_CYHSCROLL), owner ? owner->GetSafeHwnd() : nullptr, 0)) {
        delete this;
        return 0;
    }
    RECT r;
    GetWindowRect(&r);
    const int left = x - int((value - minimum) * m_scale + 0.5) - GetSystemMetrics(SM_CXDLGFRAME);
    MoveWindow(left, r.top, r.right - r.left, r.bottom - r.top);
    if (m_owner)
        m_owner->PostMessage(NumericEditMessageIds().popupStateChange, 0);
    SetCapture(m_hWnd);
    return 1;
}

LRESULT CMyTrackPopup::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_SIZE:
        m_scale = double(lowSigned(lParam) - 6) / double(m_maximum - m_minimum);
        return 0;
    case WM_MOUSEMOVE: {
        RECT client;
        GetClientRect(&client);
        const int x = std::min(std::max(lowSigned(lParam), 0), int(client.right) - 6);
        m_value = float(m_minimum + x / m_scale);
        Invalidate();
        if (m_owner)
            m_owner->PostMessage(NumericEditMessageIds().setPos, 0, LPARAM(int(m_value)));
        return 0;
    }
    case WM_LBUTTONUP: {
        ReleaseCapture();
        CWnd* owner = m_owner;
        if (owner)
            owner->PostMessage(NumericEditMessageIds().popupStateChange, 1);
        DestroyWindow();
        if (owner) {
            owner->SetFocus();
            owner->Invalidate();
        }
        delete this;
        return 0;
    }
    default:
        return CWnd::WindowProc(message, wParam, lParam);
    }
}

// ---- CNumericEdit

BOOL CNumericEdit::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    return CWnd::Create("NumericEdit", "", style | WS_CHILD, rect, parent, id);
}

int CNumericEdit::OnCreate(CREATESTRUCTA* create)
{
    if (CWnd::OnCreate(create) == -1)
        return -1;
    const RECT none{};
    if (!m_button.Create("v", WS_CHILD | WS_VISIBLE, none, this, kButtonId)
        || !m_edit.Create(WS_CHILD | WS_VISIBLE, none, this, kEditId)
        || !m_spin.Create(WS_CHILD | WS_VISIBLE | UDS_ARROWKEYS, none, this, kSpinId))
        return -1;
    m_spin.SetRange32(kSpinLowest, kSpinHighest);
    return 0;
}

void CNumericEdit::layout(int width, int height)
{
    const int b = GetSystemMetrics(SM_CXHSCROLL);
    const DWORD style = GetStyle();
    // Each shown part takes b pixels from the right of what is left; a hidden one gets no size.
    int right = width;
    const auto place = [&](CWnd& part, DWORD bit) {
        if (style & bit) {
            right -= b;
            part.MoveWindow(right, 0, b, height);
        } else {
            part.MoveWindow(0, 0, 0, 0);
        }
    };
    place(m_button, NUMEDIT_POPUP);
    place(m_spin, NUMEDIT_SPIN);
    const int e = right;
    m_edit.MoveWindow(0, 0, e, (style & NUMEDIT_SLIDER) ? height - 9 : height);
    m_strip = RECT{0, height - 8, e, height};
    m_scale = double(e) / double(m_maximum - m_minimum);
}

void CNumericEdit::invalidateStrip() { RedrawWindow(&m_strip, nullptr, RDW_INVALIDATE); }

void CNumericEdit::SetNumber(float value, int digits, bool notify)
{
    if (value < m_minimum)
        value = m_minimum;
    if (value > m_maximum)
        value = m_maximum;
    std::string text;
    if (!m_seconds) {
        text = NumberFormatText(value, digits, digits, false);
    } else {
        if (value > 0)
            m_digits = SecondsDigits(value);
        text = NumberFormatText(value, digits, m_digits, true);
        if (value > 0)
            m_digits = digits;
    }
    m_text = text;
    if (!m_frozen || (GetStyle() & NUMEDIT_ALWAYSTEXT)) {
        if (m_edit.GetSafeHwnd()) {
            m_edit.SetWindowText(text.c_str());
            m_edit.SetSel(0, -1);
        }
        if (m_spin.GetSafeHwnd())
            m_spin.SetPos32(0);
        invalidateStrip();
        if (notify)
            SetTimer(kTimer, 0);
    }
    if (value != m_value) {
        if (CWnd* parent = GetParent())
            parent->PostMessage(NumericEditMessageIds().changed, 0, reinterpret_cast<LPARAM>(m_hWnd));
    }
    m_value = value;
}

std::string CNumericEdit::NumberText()
{
    float value = float(kitAtof(windowText(m_edit).c_str()));
    if (!ctrlDown(GetAsyncKeyState)) {
        value = std::max(value, m_minimum);
        value = std::min(value, m_maximum);
    }
    m_text = NumberFormatText(value, m_digits, m_digits, m_seconds);
    m_value = value;
    return m_text;
}

void CNumericEdit::SetNumberRange(float minimum, float maximum)
{
    if (minimum == m_minimum && maximum == m_maximum)
        return;
    m_minimum = minimum;
    m_maximum = maximum;
    if (m_value > maximum)
        m_value = maximum;
    if (m_value < minimum)
        m_value = minimum;
    if (m_edit.GetSafeHwnd()) {
        m_spin.SetRange32(kSpinLowest, kSpinHighest);
        m_scale = double(m_strip.right - m_strip.left) / double(m_maximum - m_minimum);
        invalidateStrip();
    }
}

void CNumericEdit::NumberRange(float& minimum, float& maximum) const
{
    minimum = m_minimum;
    maximum = m_maximum;
}

void CNumericEdit::setFromX(int x)
{
    x = std::min(std::max(x, 0), int(m_strip.right - m_strip.left));
    double v = m_minimum + x / m_scale;
    if (m_logarithmic) {
        const double m = double(m_minimum) + double(kSmallestNormal);
        v = m * std::pow(double(m_maximum) / m, (v - m_minimum) / (double(m_maximum) - m_minimum));
    }
    SetNumber(float(v), m_digits, true);
}

LRESULT CNumericEdit::onRegistered(UINT message, WPARAM wParam, LPARAM lParam, bool* handled)
{
    const NumericEditMessages& ids = NumericEditMessageIds();
    *handled = true;
    if (message == ids.format) {
        NumberText();
    } else if (message == ids.getPos) {
        return floatBits(m_value);
    } else if (message == ids.setPos) {
        SetNumber(float(lParam), m_digits, true);
    } else if (message == ids.getRange) {
        if (wParam)
            *reinterpret_cast<uint32_t*>(wParam) = uint32_t(floatBits(m_minimum));
        if (lParam)
            *reinterpret_cast<uint32_t*>(lParam) = uint32_t(floatBits(m_maximum));
    } else if (message == ids.setRange) {
        SetNumberRange(float(int(wParam)), float(int(lParam)));
    } else if (message == ids.getReadOnly) {
        return (m_edit.GetStyle() & ES_READONLY) ? 1 : 0;
    } else if (message == ids.setReadOnly) {
        m_edit.SendMessage(EM_SETREADONLY, wParam);
    } else if (message == ids.popupStateChange) {
        if (wParam == 0) {
            m_frozen = 1;
        } else {
            m_frozen = 0;
            m_button.SetState(FALSE);
            m_edit.SetFocus();
        }
    } else if (message == ids.showPopup) {
        POINT cursor{};
        GetCursorPos(&cursor);
        RECT button;
        m_button.GetScreenRect(&button);
        (new CMyTrackPopup)->Show(cursor.x, button.bottom + 4, m_minimum, m_maximum, m_value, this);
    } else {
        *handled = false;
    }
    return 0;
}

LRESULT CNumericEdit::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message >= 0xC000u) {
        bool handled = false;
        const LRESULT result = onRegistered(message, wParam, lParam, &handled);
        if (handled)
            return result;
    }
    switch (message) {
    case WM_SIZE:
        layout(lowSigned(lParam), highSigned(lParam));
        return 0;
    case WM_STYLECHANGED: {
        RECT client;
        GetClientRect(&client);
        layout(client.right, client.bottom);
        invalidateStrip();
        return 0;
    }
    case WM_SETFOCUS:
        m_edit.SetFocus();
        return 0;
    case WM_TIMER:
        if (wParam != kTimer)
            break;
        KillTimer(kTimer);
        if (m_edit.GetSafeHwnd())
            PostMessage(WM_KEYDOWN, kValueKey, reinterpret_cast<LPARAM>(m_hWnd));
        return 0;
    case WM_NOTIFY: {
        const auto* change = reinterpret_cast<const NMUPDOWN*>(lParam);
        if (!change || change->hdr.idFrom != kSpinId || change->hdr.code != UINT(UDN_DELTAPOS))
            break;
        const int d = change->iDelta;
        if (d == 1 || d == -1)
            m_edit.SetFocus();
        SetNumber(float(m_value + double(std::abs(d)) * d * SpinUnit(m_digits)), m_digits, true);
        return 0;
    }
    case WM_KEYDOWN:
        if (wParam == VK_RETURN) {
            if (CWnd* parent = GetParent())
                parent->SetFocus();
            return 0;
        }
        if (wParam == VK_UP && m_value < m_maximum) {
            SetNumber(m_value + 1, m_digits, true);
            return 0;
        }
        if (wParam == VK_DOWN && m_value > m_minimum) {
            SetNumber(m_value - 1, m_digits, true);
            return 0;
        }
        break;
    case WM_LBUTTONDOWN: {
        const POINT p{lowSigned(lParam), highSigned(lParam)};
        if (!(GetStyle() & NUMEDIT_SLIDER) || !PtInRect(&m_strip, p))
            break;
        setFromX(p.x);
        SetCapture(m_hWnd);
        m_dragging = m_frozen = 1;
        Invalidate();
        return 0;
    }
    case WM_MOUSEMOVE:
        if (!m_dragging)
            break;
        setFromX(lowSigned(lParam));
        Invalidate();
        return 0;
    case WM_LBUTTONUP:
        if (!m_dragging)
            break;
        ReleaseCapture();
        m_dragging = m_frozen = 0;
        setFromX(lowSigned(lParam));
        Invalidate();
        return 0;
    default:
        break;
    }
    return CWnd::WindowProc(message, wParam, lParam);
}
