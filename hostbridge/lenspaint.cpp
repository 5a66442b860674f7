// The preview's painting: the picture composed in one memory surface with its overlays, then
// copied to the window once.
#include "lensdlg.h"

#include "colornames.h"
#include "gdiselected.h"

#include "win32clock.h"

#include <algorithm>
#include <cstdio>

namespace {

constexpr COLORREF kOverlayGrey = RGB(200, 200, 200);
constexpr COLORREF kMarkRed = RGB(200, 0, 0);
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);
// The magnifier reads this many source pixels each way and shows them four times as large.
constexpr int kLensSource = 45;
constexpr int kLensFactor = 4;
// A bar's height per unit of value: 64 pixels for 255.
constexpr double kBarScale = 0.2509804;

int width(const RECT& r) { return r.right - r.left; }
int height(const RECT& r) { return r.bottom - r.top; }

void line(HDC dc, int x0, int y0, int x1, int y1)
{
    MoveToEx(dc, x0, y0, nullptr);
    LineTo(dc, x1, y1);
}

void blend(HDC dst, int x, int y, int w, int h, HDC src, BYTE alpha)
{
    AlphaBlend(dst, x, y, w, h, src, 0, 0, w, h, BLENDFUNCTION{AC_SRC_OVER, 0, alpha, 0});
}

void text(HDC dc, const char* s, RECT rect, UINT format = DT_LEFT | DT_TOP | DT_SINGLELINE)
{
    DrawTextA(dc, s, -1, &rect, format);
}

} // namespace

void CLensDlg::OnPaint()
{
    if (!m_hWnd || IsRectEmpty(&m_rcClient))
        return;
    // Painting before the first erase makes the surfaces the erase would.
    onEraseBackground();
    const int fw = width(m_rcFrame);
    const int fh = height(m_rcFrame);
    // In lens mode a whole lens surface covers the picture from its top left: no fill goes under it.
    const int cx = width(m_rcZoom);
    const int cy = height(m_rcZoom);
    const bool lensCovers = !m_bFitWindow && m_lens.Exists() && cx > 0 && cy > 0 && m_lens.Width() >= cx &&
                            m_lens.Height() >= cy;
    const RECT lensPicture{m_rcClient.left, m_rcClient.top, m_rcClient.left + fw, m_rcClient.top + fh};
    HDC windowDc = GetDC(m_hWnd);
    {
        // The paint surface, made anew for every paint over a bitmap kept while the size holds.
        CBufferedDC& buffer = m_paintSurface;
        if (buffer.Recreate(windowDc, this, false, m_rcClient, lensCovers ? &lensPicture : nullptr)) {
            SetStretchBltMode(buffer, COLORONCOLOR);
            const int style = styleBit();
            if (m_bFitWindow) {
                // A whole picture covers the fitted rectangle next: the bands go only around it.
                const RECT& lens = m_lens.Rect();
                const bool covered = m_lens.Exists() && lens.left == 0 && lens.top == 0 && lens.right >= fw &&
                                     lens.bottom >= fh;
                GradientFill(buffer, m_rcClient, RGB(0, 0, 16), RGB(0, 0, 128), true, covered ? &m_rcFit : nullptr);
                StretchBlt(buffer, m_rcFit.left, m_rcFit.top, width(m_rcFit), height(m_rcFit), m_lens, 0, 0, fw, fh,
                           SRCCOPY);
            } else {
                StretchBlt(buffer, m_rcClient.left, m_rcClient.top, fw, fh, m_lens, 0, 0, cx, cy, SRCCOPY);
            }
            SampleColour(buffer, m_ptMouse.x, m_ptMouse.y);
            if (!m_bNavDrag)
                DrawLensOverlay(buffer);
            if (!m_bFitWindow) {
                DrawNavigator(buffer);
                if (m_bDebug)
                    DrawDebugPanel(buffer, m_rcClient.right - 320, m_rcClient.top + 32);
            }
            if (m_bDebug)
                DrawNamePanel(buffer, m_rcClient.right - 320, m_rcClient.bottom - 96);
            if (style >= 4 && m_nZoom <= 100)
                DrawPlots(buffer, m_rcClient, style);
            buffer.Flush();
        }
    }
    ReleaseDC(m_hWnd, windowDc);
}

void CLensDlg::SampleColour(HDC dc, int x, int y)
{
    const POINT around[4] = {{x + 1, y + 1}, {x + 1, y - 1}, {x - 1, y + 1}, {x - 1, y - 1}};
    int r = 0, g = 0, b = 0;
    for (const POINT& p : around) {
        const COLORREF c = GetPixel(dc, p.x, p.y);
        if (c == CLR_INVALID)
            continue;
        r = std::max(r, int(GetRValue(c)));
        g = std::max(g, int(GetGValue(c)));
        b = std::max(b, int(GetBValue(c)));
    }
    m_nRed = r;
    m_nGreen = g;
    m_nBlue = b;
    m_nBright = (r + g + b) / 3;
}

POINT CLensDlg::LensBoxOrigin() const
{
    return POINT{std::min(int(m_ptMouse.x), width(m_rcClient) - kLensBox),
                 std::min(int(m_ptMouse.y), height(m_rcClient) - kLensBox)};
}

void CLensDlg::DrawLensOverlay(HDC dc)
{
    const POINT origin = LensBoxOrigin();
    const int lx = origin.x;
    const int ly = origin.y;
    const int sx = std::max(0, int(m_ptInZoom.x) - kLensSource / 2);
    const int sy = std::max(0, int(m_ptInZoom.y) - kLensSource / 2);
    const int sw = std::min(kLensSource, width(m_rcZoom));
    const int sh = std::min(kLensSource, height(m_rcZoom));
    const RECT box{0, 0, kLensBox, kLensBox};
    if (m_bMagnifier && m_nLensShape == 0 && m_surfaceA.Exists() && m_surfaceB.Exists()) {
        // A: the magnified source inside a disc; B: the picture outside it; B = A OR B.
        gdiFillSolid(m_surfaceA, box, kBlack);
        {
            Selected pen(m_surfaceA, CreatePen(PS_SOLID, 2, kWhite));
            Selected brush(m_surfaceA, CreateSolidBrush(kWhite));
            Ellipse(m_surfaceA, 3, 3, 177, 177);
        }
        StretchBlt(m_surfaceA, 0, 0, kLensBox, kLensBox, m_lens, sx, sy, sw, sh, SRCAND);
        gdiFillSolid(m_surfaceB, box, kWhite);
        {
            Selected pen(m_surfaceB, CreatePen(PS_SOLID, 1, kBlack));
            Selected brush(m_surfaceB, CreateSolidBrush(kBlack));
            Ellipse(m_surfaceB, 3, 3, 177, 177);
        }
        BitBlt(m_surfaceB, 0, 0, kLensBox, kLensBox, dc, lx, ly, SRCAND);
        BitBlt(m_surfaceB, 0, 0, kLensBox, kLensBox, m_surfaceA, 0, 0, SRCPAINT);
        HGDIOBJ oldBrush = SelectObject(m_surfaceB, GetStockObject(NULL_BRUSH));
        {
            Selected pen(m_surfaceB, CreatePen(PS_SOLID, 2, kOverlayGrey));
            Ellipse(m_surfaceB, 3, 3, 177, 177);
        }
        {
            Selected pen(m_surfaceB, CreatePen(PS_SOLID, 1, kOverlayGrey));
            line(m_surfaceB, 3, 3, 93, 3);
            line(m_surfaceB, 3, 3, 3, 93);
        }
        SelectObject(m_surfaceB, oldBrush);
        BitBlt(dc, lx, ly, kLensBox, kLensBox, m_surfaceB, 0, 0, SRCCOPY);
    } else if (m_bMagnifier && m_nLensShape == 1) {
        StretchBlt(dc, lx, ly, kLensBox, kLensBox, m_lens, sx, sy, sw, sh, SRCCOPY);
        HGDIOBJ oldBrush = SelectObject(dc, GetStockObject(NULL_BRUSH));
        Selected pen(dc, CreatePen(PS_SOLID, 2, kOverlayGrey));
        Rectangle(dc, lx, ly, lx + kLensBox, ly + kLensBox);
        SelectObject(dc, oldBrush);
    }
    if (m_bMagnifier) {
        HGDIOBJ oldFont = SelectObject(dc, m_font[1].GetSafeHandle());
        SetTextColor(dc, kOverlayGrey);
        SetBkMode(dc, TRANSPARENT);
        char label[64];
        snprintf(label, sizeof label, "%4d:%4d  %dx%d", int(m_ptImage.x), int(m_ptImage.y), kLensSource,
                 kLensSource);
        text(dc, label, RECT{lx, ly + kLensBox, lx + kLensBox, ly + kLensBox + 16});
        snprintf(label, sizeof label, "x%d", kLensFactor);
        text(dc, label, RECT{lx + 162, ly, lx + kLensBox, ly + 18});
        SelectObject(dc, oldFont);
        Selected pen(dc, CreatePen(PS_SOLID, 1, kOverlayGrey));
        line(dc, lx + 70, ly + 90, lx + 87, ly + 90);
        line(dc, lx + 93, ly + 90, lx + 110, ly + 90);
        line(dc, lx + 90, ly + 70, lx + 90, ly + 87);
        line(dc, lx + 90, ly + 93, lx + 90, ly + 110);
    } else if (m_dwRightClickTick && GetTickCount() - m_dwRightClickTick < kColourPanelMs) {
        DrawColourPanel(dc, m_ptMouse.x, m_ptMouse.y);
    }
    if (!m_bFitWindow) {
        const int x = (m_rcClient.left + m_rcClient.right) / 2;
        const int y = (m_rcClient.top + m_rcClient.bottom) / 2;
        Selected pen(dc, CreatePen(PS_SOLID, 1, kMarkRed));
        line(dc, x + 3, y, x + 21, y);
        line(dc, x - 3, y, x - 21, y);
        line(dc, x, y + 3, x, y + 21);
        line(dc, x, y - 3, x, y - 21);
        SetPixel(dc, x, y, kMarkRed);
    }
    m_util.DrawCrossHair(dc, this, m_ptMouse.x, m_ptMouse.y);
}

void CLensDlg::DrawNavigator(HDC dc)
{
    if (!m_navigator.Exists())
        return;
    const COLORREF colour = m_bNavDrag ? kMarkRed : m_bImageDrag ? kWhite : kOverlayGrey;
    const int nw = width(m_rcNavigator);
    const int nh = height(m_rcNavigator);
    StretchBlt(m_navigator, 8, 8, nw, nh, m_hSource, 0, 0, width(m_rcFrame), height(m_rcFrame), SRCCOPY);
    {
        Selected pen(m_navigator, CreatePen(PS_SOLID, 3, colour));
        m_util.DrawOutline(m_navigator, m_rcNavigator.left, m_rcNavigator.top, m_rcNavigator.right,
                           m_rcNavigator.bottom);
    }
    {
        Selected pen(m_navigator, CreatePen(PS_SOLID, m_bNavDrag ? 3 : 2, colour));
        m_util.DrawOutline(m_navigator, m_rcView.left, m_rcView.top, m_rcView.right, m_rcView.bottom);
    }
    AlphaBlend(dc, 8, 8, nw, nh, m_navigator, 8, 8, nw, nh, BLENDFUNCTION{AC_SRC_OVER, 0, 165, 0});
}

HDC CLensDlg::panelSurface(HDC dc, int x, int y, int panelHeight, int backgroundMode)
{
    if (!m_surfaceA.Exists())
        return nullptr;
    BitBlt(m_surfaceA, 0, 0, kLensBox, panelHeight, dc, x, y, SRCCOPY);
    SetTextColor(m_surfaceA, kWhite);
    SetBkColor(m_surfaceA, kBlack);
    SetBkMode(m_surfaceA, backgroundMode);
    return m_surfaceA;
}

void CLensDlg::DrawColourPanel(HDC dc, int x, int y)
{
    constexpr int kPanelHeight = 80;
    HDC panel = panelSurface(dc, x, y, kPanelHeight, OPAQUE);
    if (!panel)
        return;
    const int index = NearestColorIndex(uint32_t(m_nRed) * 65536u + uint32_t(m_nGreen) * 256u + uint32_t(m_nBlue));
    const char* name = ColorName(index, 0);
    m_strColourName = name ? name : "";
    HGDIOBJ oldFont = SelectObject(panel, m_font[1].GetSafeHandle());
    const int values[4] = {m_nRed, m_nGreen, m_nBlue, m_nBright};
    const char letters[4] = {'R', 'G', 'B', 'A'};
    char line[64];
    for (int i = 0; i < 4; ++i) {
        snprintf(line, sizeof line, "%c%3d", letters[i], values[i]);
        text(panel, line, RECT{0, 16 * i, 180, 32 + 16 * i});
    }
    text(panel, m_strColourName.c_str(), RECT{0, 64, 180, 96});
    SelectObject(panel, oldFont);
    const COLORREF bars[4] = {RGB(200, 0, 0), RGB(0, 200, 0), RGB(0, 0, 200), kWhite};
    for (int i = 0; i < 4; ++i) {
        const RECT bar{32 + 5 * i, 64 - int(values[i] * kBarScale), 37 + 5 * i, 64};
        gdiFillSolid(panel, bar, bars[i]);
    }
    blend(dc, x, y, kLensBox, kPanelHeight, panel, 70);
}

void CLensDlg::DrawDebugPanel(HDC dc, int x, int y)
{
    HDC panel = panelSurface(dc, x, y, kLensBox, TRANSPARENT);
    if (!panel)
        return;
    char zoom[16];
    snprintf(zoom, sizeof zoom, "X%3d", 210 - m_nZoom);
    HGDIOBJ oldFont = SelectObject(panel, m_font[2].GetSafeHandle());
    text(panel, zoom, RECT{0, 0, kLensBox, kLensBox});
    SelectObject(panel, m_font[3].GetSafeHandle());
    text(panel, "USB 3.0 Camera", RECT{0, 80, kLensBox, kLensBox});
    SelectObject(panel, oldFont);
    blend(dc, x, y, kLensBox, kLensBox, panel, 50);
}

void CLensDlg::DrawNamePanel(HDC dc, int x, int y)
{
    HDC panel = panelSurface(dc, x, y, kLensBox, TRANSPARENT);
    if (!panel)
        return;
    text(panel, m_strCameraName.c_str(), RECT{0, 0, kLensBox, kLensBox}, DT_LEFT | DT_TOP);
    blend(dc, x, y, kLensBox, kLensBox, panel, 50);
}

void CLensDlg::DrawPlots(HDC dc, const RECT& rect, int style)
{
    static constexpr int kMasks[4] = {12, 20, 36, 68};
    static constexpr COLORREF kColours[4] = {RGB(200, 0, 0), RGB(0, 200, 0), RGB(0, 0, 200), RGB(200, 200, 200)};
    const int ht = height(rect) - (rect.top + 96);
    const int x0 = (rect.left + 128) >> 1;
    const int y0 = (rect.top + 96) >> 1;
    const int w = rect.right - 2 * rect.left - 128;
    for (int c = 0; c < 4; ++c) {
        ChannelPlot& plot = m_plot[c];
        if (!(kMasks[c] & style) || plot.maximum == 0.0)
            continue;
        Selected pen(dc, CreatePen(PS_SOLID, 3, kColours[c]));
        plot.scale = double(float(ht) / float(plot.maximum));
        const auto yOf = [&](int i) { return int(float(y0) + (float(ht) - float(plot.bins[i]) * float(plot.scale))); };
        plot.last = POINT{x0, yOf(0)};
        MoveToEx(dc, plot.last.x, plot.last.y, nullptr);
        for (int i = 1; i < 256; ++i) {
            plot.last = POINT{x0 + int(i * w / 256), yOf(i)};
            plot.y = double(plot.last.y - y0);
            LineTo(dc, plot.last.x, plot.last.y);
        }
    }
}
