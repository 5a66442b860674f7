#include "colornames.h"
#include "mfcdesktop.h"
#include "paramrows.h"
#include "paramtree.h"
#include "win32clock.h"

#include <cctype>
#include <cstdlib>
#include <string>

namespace {

constexpr const char* kPopupClass = "KitParamColor";
constexpr int kCellStep = 18;
constexpr int kCellSide = 13;
constexpr int kColumns = 8;
constexpr int kPickerZone = 24;
constexpr DWORD kMoveInterval = 10;

uint32_t packed(COLORREF c) { return (uint32_t(GetRValue(c)) << 16) | (uint32_t(GetGValue(c)) << 8) | GetBValue(c); }

COLORREF greyOf(int level) { return COLORREF(level) * 0x010101u; }

COLORREF averageGrey(COLORREF c) { return greyOf((GetRValue(c) + GetGValue(c) + GetBValue(c)) / 3); }

} // namespace

CParamItemColor::PaletteEntry* CParamItemColor::Palette()
{
    static PaletteEntry palette[kPaletteSize] = {
        {0x000000, {}}, {0x002AA5, {}}, {0x404000, {}}, {0x005500, {}}, {0x5E0000, {}}, {0x8B0000, {}},
        {0x82004B, {}}, {0x282828, {}}, {0x00008B, {}}, {0x2068FF, {}}, {0x008B8B, {}}, {0x009300, {}},
        {0x8E8E38, {}}, {0xFF0000, {}}, {0xC07B7B, {}}, {0x666666, {}}, {0x0000FF, {}}, {0x5BADFF, {}},
        {0x32CD32, {}}, {0x71B33C, {}}, {0xD4FF7F, {}}, {0xC09E7D, {}}, {0x800080, {}}, {0x7F7F7F, {}},
        {0xCBC0FF, {}}, {0x00D7FF, {}}, {0x00FFFF, {}}, {0x00FF00, {}}, {0xD0E040, {}}, {0xFFFFC0, {}},
        {0x480048, {}}, {0xC0C0C0, {}}, {0xE1E4FF, {}}, {0x8CB4D2, {}}, {0xE0FFFF, {}}, {0x98FB98, {}},
        {0xEEEEAF, {}}, {0x8B8368, {}}, {0xFAE6E6, {}}, {0xFFFFFF, {}}};
    return palette;
}

CParamItemColor::CParamItemColor(LPCSTR format) : m_lastMove(GetTickCount() - kMoveInterval)
{
    const std::string text = format ? format : "";
    std::string pieces[3];
    size_t at = 0;
    for (int i = 0; i < 3 && at <= text.size(); ++i) {
        const size_t comma = text.find(',', at);
        pieces[i] = text.substr(at, comma == std::string::npos ? std::string::npos : comma - at);
        if (comma == std::string::npos)
            break;
        at = comma + 1;
    }
    m_bitmapId = std::atoi(pieces[0].c_str());
    m_cursorId = std::atoi(pieces[1].c_str());
    for (char& c : pieces[2])
        c = char(std::tolower(static_cast<unsigned char>(c)));
    m_brightness = pieces[2].find("gray") != std::string::npos;
}

CParamItemColor::~CParamItemColor()
{
    // Going away with the tree: losing the focus must not commit any more.
    m_dialogUsed = 0;
    m_picking = 0;
    DestroyWindow();
}

void CParamItemColor::DrawValue(HDC dc, const RECT& rect)
{
    RECT r = rect;
    if (m_bitmapId) {
        HBITMAP bitmap = LoadBitmapA(nullptr, MAKEINTRESOURCEA(m_bitmapId));
        if (!bitmap)
            return;
        BITMAP info{};
        GetObjectA(bitmap, sizeof info, &info);
        HDC memory = CreateCompatibleDC(dc);
        HGDIOBJ old = SelectObject(memory, bitmap);
        BitBlt(dc, r.left + 3, r.top + 1, info.bmWidth, info.bmHeight, memory, 0, 0, SRCCOPY);
        SelectObject(memory, old);
        DeleteDC(memory);
        DeleteObject(bitmap);
        r.left += info.bmWidth + 3;
    }
    const int side = r.bottom - r.top - 1;
    RECT swatch{r.left + 8, r.top + 1, r.left + 8 + side, r.top + 1 + side};
    gdiFillSolid(dc, swatch, m_colour);
    DrawEdge(dc, &swatch, EDGE_SUNKEN, BF_RECT);

    std::string text;
    if (m_brightness) {
        const int mean = (GetRValue(m_colour) + GetGValue(m_colour) + GetBValue(m_colour)) / 3;
        text = "Brightness [" + std::to_string(mean * 100 / 255) + "%]";
    } else {
        text = ColorName(NearestColorIndex(packed(m_colour)), 0);
    }
    RECT label{swatch.right + 8, r.top, r.right, r.bottom};
    const bool enabled = !Owner() || Owner()->Enabled();
    DrawValueText(dc, label, text.c_str(), true, 0, enabled ? RGB(0, 0, 0) : GetSysColor(COLOR_GRAYTEXT));
}

void CParamItemColor::SetValue(intptr_t value)
{
    m_colour = COLORREF(value);
    if (m_brightness)
        m_colour = averageGrey(m_colour);
}

void CParamItemColor::OnCommit()
{
    SetSelected(true);
    if (m_hWnd)
        ShowWindow(SW_HIDE);
}

RECT CParamItemColor::screenValueRect() const
{
    POINT corner{m_valueRect.left, m_valueRect.top};
    Owner()->ListWindow()->ClientToScreen(&corner);
    RECT r = m_valueRect;
    OffsetRect(&r, corner.x - m_valueRect.left, corner.y - m_valueRect.top);
    return r;
}

bool CParamItemColor::overOwnValue(POINT screenPoint) const
{
    const RECT r = screenValueRect();
    return PtInRect(&r, screenPoint);
}

bool CParamItemColor::makePopup()
{
    WNDCLASSA windowClass{};
    windowClass.style = CS_HREDRAW | CS_VREDRAW;
    windowClass.lpfnWndProc = DefWindowProcA;
    windowClass.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    windowClass.hbrBackground = reinterpret_cast<void*>(uintptr_t(COLOR_BTNFACE + 1));
    windowClass.lpszClassName = kPopupClass;
    RegisterClassA(&windowClass);
    if (!CreateEx(0, kPopupClass, "", WS_POPUP | WS_DLGFRAME, 0, 0, 0, 0, Owner()->ListWindow()->GetSafeHwnd(), 0))
        return false;
    m_button = RECT{40, 94, 110, 114};
    return true;
}

void CParamItemColor::OnBeginEdit()
{
    if (!Owner())
        return;
    POINT cursor{};
    GetCursorPos(&cursor);
    const RECT r = screenValueRect();
    m_before = m_colour;
    if (m_cursorId && m_bitmapId && cursor.x >= r.left && cursor.x < r.left + kPickerZone)
        m_picking = 1;
    if (!m_hWnd && !makePopup())
        return;
    if (m_picking) {
        SetCapture(m_hWnd);
        SetCursor(LoadIconA(nullptr, MAKEINTRESOURCEA(m_cursorId)));
    } else if (m_brightness) {
        auto* slider = new CMyTrackPopup;
        slider->Show(cursor.x, r.bottom + 4, 0, 100, float(GetRValue(m_colour) * 0.39215687), this);
    } else {
        SetWindowPos(m_hWnd, nullptr, r.left, r.top, 150, 120, SWP_SHOWWINDOW | SWP_NOZORDER);
    }
    SetFocus();
}

void CParamItemColor::paintPopup()
{
    HDC dc = GetDC(m_hWnd);
    RECT client;
    GetClientRect(&client);
    gdiFillSolid(dc, client, GetSysColor(COLOR_BTNFACE));
    PaletteEntry* palette = Palette();
    for (int i = 0; i < kPaletteSize; ++i) {
        const int x = (i % kColumns) * kCellStep + 3;
        const int y = (i / kColumns) * kCellStep + 3;
        palette[i].cell = RECT{x, y, x + kCellSide, y + kCellSide};
        gdiFillSolid(dc, palette[i].cell, palette[i].colour);
        RECT frame{x - 2, y - 2, x + 15, y + 15};
        DrawEdge(dc, &frame, i == m_hovered ? BDR_SUNKENOUTER : BDR_RAISEDINNER, BF_RECT);
    }
    HGDIOBJ oldFont = SelectObject(dc, Owner()->NormalFont());
    SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
    SetBkMode(dc, TRANSPARENT);
    RECT button = m_button;
    DrawTextA(dc, "MoreColors", -1, &button, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    SelectObject(dc, oldFont);
    ReleaseDC(m_hWnd, dc);
}

void CParamItemColor::onMouseMove(POINT point)
{
    const DWORD now = GetTickCount();
    if (!Owner() || now - m_lastMove < kMoveInterval)
        return;
    m_lastMove = now;
    if (!m_picking) {
        int hovered = -1;
        for (int i = 0; i < kPaletteSize && hovered < 0; ++i)
            if (PtInRect(&Palette()[i].cell, point))
                hovered = i;
        const int over = PtInRect(&m_button, point) ? 1 : 0;
        if (hovered != m_hovered || over != m_overButton) {
            m_hovered = hovered;
            m_overButton = over;
            Invalidate(FALSE);
        }
        return;
    }
    POINT at{};
    GetCursorPos(&at);
    if (overOwnValue(at))
        return;
    const int width = GetSystemMetrics(SM_CXSCREEN);
    const int height = GetSystemMetrics(SM_CYSCREEN);
    HDC desktop = GetWindowDC(GetDesktopWindow());
    HDC memory = CreateCompatibleDC(desktop);
    HBITMAP copy = CreateCompatibleBitmap(desktop, width, height);
    HGDIOBJ old = SelectObject(memory, copy);
    BitBlt(memory, 0, 0, width, height, desktop, 0, 0, SRCCOPY);
    const POINT samples[3] = {{at.x, at.y}, {at.x + 1, at.y + 1}, {at.x - 1, at.y - 1}};
    int sum[3] = {0, 0, 0};
    for (const POINT& p : samples) {
        const COLORREF c = GetPixel(memory, p.x, p.y);
        sum[0] += GetRValue(c);
        sum[1] += GetGValue(c);
        sum[2] += GetBValue(c);
    }
    SelectObject(memory, old);
    DeleteObject(copy);
    DeleteDC(memory);
    ReleaseDC(GetDesktopWindow(), desktop);
    COLORREF picked = RGB(sum[0] / 3, sum[1] / 3, sum[2] / 3);
    if (m_brightness)
        picked = averageGrey(picked);
    if (picked == m_colour)
        return;
    m_colour = picked;
    Owner()->ListWindow()->Invalidate();
    Owner()->Notify(PTREEN_ITEMCHANGED, this);
}

void CParamItemColor::endPicking()
{
    ReleaseCapture();
    SetCursor(LoadCursorA(nullptr, IDC_ARROW));
}

void CParamItemColor::runColourDialog()
{
    m_dialogUsed = 1;
    Owner()->LockInput(true);
    ShowWindow(SW_HIDE);
    COLORREF local[16];
    for (COLORREF& c : local)
        c = 0xFFFFFFFF;
    local[0] = m_colour;
    CHOOSECOLORA choose{};
    choose.lStructSize = sizeof choose;
    choose.hwndOwner = m_hWnd;
    choose.rgbResult = m_colour;
    choose.lpCustColors = m_customColours ? m_customColours : local;
    choose.Flags = CC_RGBINIT | CC_FULLOPEN | CC_ANYCOLOR;
    if (ChooseColorA(&choose))
        m_colour = choose.rgbResult;
    Owner()->LockInput(false);
    Commit();
}

void CParamItemColor::onButtonDown(POINT point)
{
    if (m_picking) {
        endPicking();
        return;
    }
    for (int i = 0; i < kPaletteSize; ++i) {
        if (PtInRect(&Palette()[i].cell, point)) {
            m_colour = Palette()[i].colour;
            Commit();
            return;
        }
    }
    if (PtInRect(&m_button, point) && Owner())
        runColourDialog();
}

void CParamItemColor::onButtonUp()
{
    endPicking();
    POINT at{};
    GetCursorPos(&at);
    if (Owner() && overOwnValue(at))
        m_colour = m_before;
    Commit();
    m_picking = 0;
}

LRESULT CParamItemColor::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    const POINT point{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    if (message == NumericEditMessageIds().setPos) {
        m_colour = greyOf(int(double(lParam) * 2.55) & 0xFF);
        Commit();
        return 0;
    }
    switch (message) {
    case WM_KILLFOCUS: {
        const LRESULT result = CWnd::WindowProc(message, wParam, lParam);
        if (m_dialogUsed)
            Commit();
        return result;
    }
    case WM_PAINT:
        if (!m_picking && Owner())
            paintPopup();
        return 0;
    case WM_CLOSE:
        Commit();
        return 0;
    case WM_MOUSEMOVE:
        onMouseMove(point);
        return 0;
    case WM_SETCURSOR:
        if (!m_picking && LOWORD(lParam) == HTCLIENT && (m_hovered >= 0 || m_overButton)) {
            SetCursor(LoadCursorA(nullptr, IDC_CROSS));
            return TRUE;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    case WM_LBUTTONDOWN:
        onButtonDown(point);
        return 0;
    case WM_LBUTTONUP:
        if (m_picking)
            onButtonUp();
        return CWnd::WindowProc(message, wParam, lParam);
    case WM_ERASEBKGND:
        return TRUE;
    default:
        return CWnd::WindowProc(message, wParam, lParam);
    }
}
