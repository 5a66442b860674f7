#include "kitclocale.h"
#include "paramrows.h"
#include "paramtree.h"

namespace {

constexpr const char* kPopupClass = "KitParamMatrix";
constexpr int kPopupWidth = 171;
constexpr int kPopupHeight = 117;
constexpr int kFieldWidth = 48;
constexpr int kFieldHeight = 21;
constexpr int kColumnStep = 57;
constexpr int kRowStep = 39;
constexpr UINT kFieldIdBase = 1024;
constexpr COLORREF kCross = 0xC0C0C0;

} // namespace

// The popup ends editing when it loses the activation and tells the parent every live change.
class CParamItemMatrix::MatrixPopup : public CWnd
{
public:
    explicit MatrixPopup(CParamItemMatrix* row) : m_row(row) {}

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == NumericEditMessageIds().changed) {
            m_row->Owner()->Notify(PTREEN_ITEMCHANGED, m_row);
            return 1;
        }
        switch (message) {
        case WM_ACTIVATE:
            if (LOWORD(wParam) == WA_INACTIVE && m_row->Owner()->GetSafeHwnd())
                m_row->Commit();
            return 0;
        case WM_PAINT:
        case WM_CLOSE:
        case WM_MOUSEMOVE:
        case WM_LBUTTONDOWN:
            return 0;
        default:
            return CWnd::WindowProc(message, wParam, lParam);
        }
    }

private:
    CParamItemMatrix* m_row;
};

CParamItemMatrix::CParamItemMatrix() : m_popup(new MatrixPopup(this)) {}

CParamItemMatrix::~CParamItemMatrix()
{
    // The fields are children of the popup: they go first.
    for (CNumericEdit& field : m_fields)
        field.DestroyWindow();
    m_popup->DestroyWindow();
    delete m_popup;
}

CWnd& CParamItemMatrix::Popup() { return *m_popup; }

void CParamItemMatrix::DrawValue(HDC dc, const RECT& rect)
{
    const int side = rect.bottom - rect.top - 1;
    const RECT square{rect.left, rect.top + 1, rect.left + side, rect.top + 1 + side};
    FillRect(dc, &square, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    HPEN cross = CreatePen(PS_SOLID, 1, kCross);
    HGDIOBJ oldPen = SelectObject(dc, cross);
    const int midX = (square.left + square.right) / 2;
    const int midY = (square.top + square.bottom) / 2;
    MoveToEx(dc, square.left + 3, midY, nullptr);
    LineTo(dc, square.right - 3, midY);
    MoveToEx(dc, midX, square.top + 3, nullptr);
    LineTo(dc, midX, square.bottom - 3);
    SelectObject(dc, oldPen);
    DeleteObject(cross);
    RECT label = rect;
    label.left = square.right + 4;
    DrawValueText(dc, label, "Matrix [3x3]", true);
}

void CParamItemMatrix::fillFields(const std::string& text)
{
    size_t at = 0;
    for (int i = 0; i < kFields && at <= text.size(); ++i) {
        const size_t comma = text.find(',', at);
        const std::string piece = text.substr(at, comma == std::string::npos ? std::string::npos : comma - at);
        if (piece.empty() && comma == std::string::npos)
            break;
        if (m_made[i])
            m_fields[i].SetNumber(float(kitAtof(piece.c_str())), 1, false);
        if (comma == std::string::npos)
            break;
        at = comma + 1;
    }
}

intptr_t CParamItemMatrix::Value()
{
    std::string joined;
    for (int i = 0; i < kFields; ++i) {
        if (!m_made[i])
            continue;
        joined += kitFormat("%.*f", 1, double(m_fields[i].Value()));
        if (i < kFields - 1)
            joined += ",";
    }
    if (!joined.empty())
        m_text = joined;
    return reinterpret_cast<intptr_t>(m_text.c_str());
}

void CParamItemMatrix::SetValue(intptr_t value)
{
    if (value)
        m_text = reinterpret_cast<const char*>(value);
    fillFields(m_text);
}

bool CParamItemMatrix::makePopup(const RECT& screen)
{
    WNDCLASSA windowClass{};
    windowClass.style = CS_HREDRAW | CS_VREDRAW;
    windowClass.lpfnWndProc = DefWindowProcA;
    windowClass.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    windowClass.lpszClassName = kPopupClass;
    RegisterClassA(&windowClass);
    if (!m_popup->CreateEx(0, kPopupClass, "", WS_POPUP | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | WS_DLGFRAME,
                           screen.left, screen.top, screen.right - screen.left, screen.bottom - screen.top,
                           Owner()->ListWindow()->GetSafeHwnd(), 0))
        return false;
    m_popup->SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(Owner()->NormalFont()), TRUE);
    const DWORD style = WS_CHILD | WS_VISIBLE | NUMEDIT_SPIN | NUMEDIT_ALWAYSTEXT;
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            const int i = row * 3 + column;
            const int x = column * kColumnStep + 4;
            const int y = row * kRowStep + 6;
            if (!m_fields[i].Create(style, RECT{x, y, x + kFieldWidth, y + kFieldHeight}, m_popup,
                                    UINT(ControlId()) + kFieldIdBase + UINT(i)))
                break;
            m_made[i] = true;
            m_fields[i].SetNumberRange(-3, 3);
            m_fields[i].SetDigits(1);
        }
    }
    return true;
}

void CParamItemMatrix::OnBeginEdit()
{
    POINT corner{m_valueRect.left, m_valueRect.top};
    Owner()->ListWindow()->ClientToScreen(&corner);
    RECT screen{corner.x, corner.y, corner.x + kPopupWidth, corner.y + kPopupHeight};
    InflateRect(&screen, 3, 3);
    OffsetRect(&screen, 3, 3);
    if (!m_popup->GetSafeHwnd() && !makePopup(screen))
        return;
    fillFields(m_text);
    SetWindowPos(m_popup->GetSafeHwnd(), nullptr, screen.left, screen.top, screen.right - screen.left,
                 screen.bottom - screen.top, SWP_SHOWWINDOW | SWP_NOZORDER);
    m_popup->SetFocus();
}

void CParamItemMatrix::OnCommit()
{
    if (m_popup->GetSafeHwnd())
        m_popup->ShowWindow(SW_HIDE);
}
