#include "lensdlg.h"

#include "kitlog.h"
#include "windowhelpers.h"

#include "mfcdesktop.h"
#include "win32clock.h"

#include <algorithm>
#include <atomic>
#include <cstdio>

namespace {

constexpr char kSection[] = "HostBridge";
constexpr char kPlacementEntry[] = "VltCamOptLensDlg";
constexpr char kZoomEntry[] = "VltCamOptLensZoom";
constexpr char kStyleEntry[] = "VltCamOptLensStyle";
constexpr char kFitEntry[] = "VltCamOptLensFitWnd";
constexpr int kMinZoom = 10;
constexpr int kMaxZoom = 200;
constexpr UINT kReadoutPanes[] = {840, 839, 838, 837, 836, 835};
constexpr int kReadoutPane = 4;
constexpr const char* kStyleNames[CLensDlg::kViewStyles] = {"Normal view", "Negate view", "Full plot", "Red plot",
                                                           "Green plot",  "Blue plot",   "Gray plot"};

const bool g_template = (mfcRegisterDialogTemplate({CLensDlg::IDD, "Preview", 448, 265,
                                                    WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX |
                                                        WS_MAXIMIZEBOX | DS_CENTER,
                                                    "Arial"}),
                         true);

// One throttle for every preview: the tick of the last accepted TrackPoint.
std::atomic<bool> g_tracked{false};
std::atomic<DWORD> g_lastTrack{0};

bool sameRect(const RECT& a, const RECT& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

int width(const RECT& r) { return r.right - r.left; }
int height(const RECT& r) { return r.bottom - r.top; }

bool minimised(const CWnd& window)
{
    const int show = window.LastShowCommand();
    return show == SW_SHOWMINIMIZED || show == 6 /* SW_MINIMIZE */ || show == 7 /* SW_SHOWMINNOACTIVE */;
}

} // namespace

RECT FitRect(const RECT& client, int fw, int fh)
{
    const float cw = float(width(client));
    const float ch = float(height(client));
    if (fw <= 0 || fh <= 0 || cw <= 0 || ch <= 0)
        return RECT{};
    const float frameAspect = float(fw) / float(fh);
    const float clientAspect = cw / ch;
    if (frameAspect > clientAspect) {
        const int h = int(float(fh) * (cw / float(fw)));
        const int top = int((ch - float(h)) / 2);
        return RECT{0, top, int(cw), top + h};
    }
    if (frameAspect < clientAspect) {
        const int w = int((1.0f / float(fh)) * ch * float(fw));
        const int left = int((cw - float(w)) / 2);
        return RECT{left, 0, left + w, int(ch)};
    }
    return client;
}

void GradientFill(HDC dc, const RECT& rect, COLORREF from, COLORREF to, bool vertical, const RECT* skip)
{
    const int start = vertical ? rect.top : rect.left;
    const double step = (vertical ? height(rect) : width(rect)) / 255.0;
    const auto channel = [](int a, int b, int i) { return int(a + (b - a) * i / 255.0); };
    for (int i = 0; i < 255; ++i) {
        const int a = start + int(i * step);
        const int b = start + int((i + 1) * step);
        if (b <= a)
            continue;
        const RECT band = vertical ? RECT{rect.left, a, rect.right, b} : RECT{a, rect.top, b, rect.bottom};
        const COLORREF colour = RGB(channel(GetRValue(from), GetRValue(to), i), channel(GetGValue(from), GetGValue(to), i),
                                    channel(GetBValue(from), GetBValue(to), i));
        if (skip)
            FillAround(dc, band, *skip, colour);
        else
            gdiFillSolid(dc, band, colour);
    }
}

CLensDlg::CLensDlg()
{
    (void)g_template;
    for (ChannelPlot& plot : m_plot)
        plot = ChannelPlot{};
}

CLensDlg::~CLensDlg()
{
    if (m_hWnd)
        DestroyWindow();
    delete m_pStatusBar;
}

BOOL CLensDlg::Create(UINT templateId, CWnd* owner)
{
    if (CWinApp* app = AfxGetApp()) {
        m_nZoom = int(app->GetProfileInt(kSection, kZoomEntry, 100));
        m_nViewStyle = int(app->GetProfileInt(kSection, kStyleEntry, 0));
        m_bFitWindow = app->GetProfileInt(kSection, kFitEntry, 1) != 0;
    }
    m_nZoom = std::clamp(m_nZoom, kMinZoom, kMaxZoom);
    m_nViewStyle = std::clamp(m_nViewStyle, 0, kViewStyles - 1);
    if (!CDialog::Create(templateId, nullptr))
        return FALSE;
    m_hOwner = owner ? owner->GetSafeHwnd() : nullptr;
    if (!ApplyStoredPlacement(this, kPlacementEntry, SW_HIDE) && owner) {
        RECT o;
        owner->GetWindowRect(&o);
        MoveWindow(o.right, o.top, 800, height(o));
    }
    return TRUE;
}

int CLensDlg::OnCreate(CREATESTRUCTA* create)
{
    if (CDialog::OnCreate(create) == -1)
        return -1;
    HGDIOBJ stock = GetStockObject(DEFAULT_GUI_FONT);
    LOGFONTA gui{};
    if (!stock || !GetObjectA(stock, sizeof gui, &gui))
        return -1;
    struct FontSpec
    {
        int height;
        int weight;
        const char* face;
    };
    const FontSpec specs[4] = {{gui.lfHeight, gui.lfWeight, gui.lfFaceName},
                               {16, gui.lfWeight, "Consolas"},
                               {96, 700, "Consolas"},
                               {24, 700, "Consolas"}};
    // The clean-up keeps font 0: a preview opened again reuses it.
    for (int k = 0; k < 4; ++k)
        if (!m_font[k].GetSafeHandle() && !m_font[k].CreateFont(specs[k].height, gui.lfWidth, gui.lfEscapement, gui.lfOrientation, specs[k].weight,
                                  gui.lfItalic, gui.lfUnderline, gui.lfStrikeOut, gui.lfCharSet, gui.lfOutPrecision,
                                  gui.lfClipPrecision, gui.lfQuality, gui.lfPitchAndFamily, specs[k].face))
            return -1;

    m_pStatusBar = new CCJStatusBar;
    if (!m_pStatusBar->Create(this, WS_CHILD | WS_VISIBLE | CBRS_BOTTOM, AFX_IDW_STATUS_BAR))
        return -1;
    m_pStatusBar->SetFont(&m_font[0]);
    m_pStatusBar->SetIndicators(kReadoutPanes, int(std::size(kReadoutPanes)));
    for (UINT id = 0; id < 4; ++id)
        m_pStatusBar->InsertPane(0, id);

    const RECT none{0, 0, 0, 0};
    if (!m_sizeLabel.Create("Lens", WS_CHILD | WS_VISIBLE, m_pStatusBar, 0xFFFF))
        return -1;
    if (!m_slider.Create(WS_CHILD | WS_VISIBLE | TBS_HORZ | TBS_NOTICKS, none, m_pStatusBar, kZoomSlider))
        return -1;
    m_slider.SetRange(kMinZoom, kMaxZoom);
    m_slider.SetPos(m_nZoom);
    if (!m_fitButton.Create("Fit to window", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, none, m_pStatusBar, kFitButton))
        return -1;
    m_fitButton.SetFont(&m_font[0]);
    if (!m_styleList.Create(WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST, none, m_pStatusBar, kStyleList))
        return -1;
    m_styleList.SetFont(&m_font[0]);
    for (const char* name : kStyleNames)
        m_styleList.AddString(name);
    m_styleList.SetCurSel(m_nViewStyle);
    m_styleList.SetTopIndex(m_nViewStyle);

    // Left to right: label, slider, view list, fit button (pane ids 3, 2, 1, 0), then the read-out.
    const int widths[4] = {250, 200, 96, 96};
    CWnd* controls[4] = {&m_sizeLabel, &m_slider, &m_styleList, &m_fitButton};
    for (int i = 0; i < 4; ++i) {
        m_pStatusBar->SetPaneWidth(i, widths[i]);
        if (!m_pStatusBar->AddPaneControl(controls[i], m_pStatusBar->GetItemID(i), FALSE))
            return -1;
    }
    return 0;
}

BOOL CLensDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetTimer(kLayoutTimer, 10);
    Invalidate();
    UpdateWindow();
    return TRUE;
}

void CLensDlg::OnCancel()
{
    CWnd* owner = m_hOwner ? CWnd::FromHandle(m_hOwner) : GetParent();
    if (owner && owner->IsWindowVisible())
        owner->PostMessage(WM_CLOSE);
    CDialog::OnCancel();
}

void CLensDlg::OnDestroy() { cleanUp(); }

void CLensDlg::cleanUp()
{
    SaveSettings();
    if (m_pStatusBar) {
        m_pStatusBar->DestroyWindow();
        delete m_pStatusBar;
        m_pStatusBar = nullptr;
    }
    for (int k = 1; k < 4; ++k)
        m_font[k].DeleteObject();
    for (CWnd* control : {static_cast<CWnd*>(&m_sizeLabel), static_cast<CWnd*>(&m_fitButton),
                          static_cast<CWnd*>(&m_styleList), static_cast<CWnd*>(&m_slider)})
        if (control->m_hWnd)
            control->DestroyWindow();
    m_surfaceA.Discard();
    m_surfaceB.Discard();
    m_lens.Discard();
    m_navigator.Discard();
    m_paintSurface.Discard();
}

void CLensDlg::SaveSettings()
{
    CWinApp* app = AfxGetApp();
    if (!app)
        return;
    if (m_hWnd && !minimised(*this) && !m_bFullScreen) {
        WINDOWPLACEMENT placement{};
        placement.length = sizeof placement;
        if (GetWindowPlacement(m_hWnd, &placement))
            app->WriteProfileBinary(kSection, kPlacementEntry, reinterpret_cast<const BYTE*>(&placement),
                                    sizeof placement);
    }
    app->WriteProfileInt(kSection, kZoomEntry, m_nZoom);
    app->WriteProfileInt(kSection, kStyleEntry, m_nViewStyle);
    app->WriteProfileInt(kSection, kFitEntry, m_bFitWindow ? 1 : 0);
}

void CLensDlg::SetFrameGeometry(int w, int h, int left, int top, int right, int bottom, int centreX, int centreY,
                                double scale)
{
    if (w == 0 || h == 0)
        return;
    m_dScale = scale;
    if (width(m_rcFrame) != w || height(m_rcFrame) != h) {
        m_ptCentre = POINT{std::clamp(centreX, 0, w), std::clamp(centreY, 0, h)};
        m_ptLastDrag = m_ptCentre;
    }
    m_rcFrame = RECT{left, top, right, bottom};
    // A new frame size in fit mode needs a new fit rectangle now, not at the next resize.
    if (m_bFitWindow)
        m_rcFit = FitRect(m_rcClient, width(m_rcFrame), height(m_rcFrame));
    Relayout();
}

void CLensDlg::Relayout()
{
    const int fw = width(m_rcFrame);
    const int fh = height(m_rcFrame);
    if (fw == 0 || fh == 0 || !m_hWnd)
        return;
    // Panning stops at the navigator's edges.
    if (m_szPan.cx > 0 && m_rcView.right >= m_rcNavigator.right - 8)
        m_szPan.cx = m_rcNavigator.right - m_rcView.right + 8;
    else if (m_szPan.cx < 0 && m_rcView.left <= m_rcNavigator.left)
        m_szPan.cx = m_rcNavigator.left - m_rcView.left;
    if (m_szPan.cy > 0 && m_rcView.bottom >= m_rcNavigator.bottom - 8)
        m_szPan.cy = m_rcNavigator.bottom - m_rcView.bottom + 8;
    else if (m_szPan.cy < 0 && m_rcView.top <= m_rcNavigator.top)
        m_szPan.cy = m_rcNavigator.top - m_rcView.top;
    m_ptCentre.x += m_szPan.cx;
    m_ptCentre.y += m_szPan.cy;
    m_szPan = SIZE{0, 0};

    if (m_slider.m_hWnd)
        m_nZoom = m_slider.GetPos();
    m_fZoomW = float(m_nZoom * (fw * 0.01));
    m_fZoomH = float(m_nZoom * (fh * 0.01));
    const int halfW = int(m_fZoomW * 0.5);
    const int halfH = int(m_fZoomH * 0.5);
    m_rcZoom = RECT{m_ptCentre.x - halfW, m_ptCentre.y - halfH, m_ptCentre.x + halfW, m_ptCentre.y + halfH};

    const RECT navigator{8, 8, 8 + int((fw * 0.01 + 1) * 8), 8 + int((fh * 0.01 + 1) * 8)};
    if (!sameRect(navigator, m_rcNavigator)) {
        m_rcNavigator = navigator;
        m_navigator.Reset();
    }
    const int viewLeft = int((m_rcZoom.left * 0.01 + 1) * 8);
    const int viewTop = int((m_rcZoom.top * 0.01 + 1) * 8);
    m_rcView = RECT{viewLeft, viewTop,
                    viewLeft + int(std::min(float(width(m_rcClient)), m_fZoomW) * 0.08 + 8),
                    viewTop + int(std::min(float(height(m_rcClient)), m_fZoomH) * 0.08 + 8)};

    char label[96];
    if (m_bFitWindow)
        snprintf(label, sizeof label, " XY[%0.0f X %0.0f] ", double(m_fZoomW), double(m_fZoomH));
    else
        snprintf(label, sizeof label, " XY[%0.0f X %0.0f] Zoom[%d%%]", double(m_fZoomW), double(m_fZoomH),
                 210 - m_nZoom);
    if (m_sizeLabel.m_hWnd) {
        m_sizeLabel.SetText(label);
        m_sizeLabel.Invalidate(FALSE);
    }
    UpdateFromSource(nullptr);
}

int CLensDlg::styleBit() const
{
    if (!m_styleList.m_hWnd)
        return 0;
    const int index = const_cast<CComboBox&>(m_styleList).GetCurSel();
    return index < 0 ? 0 : 1 << index;
}

void CLensDlg::UpdateFromSource(HDC source)
{
    if (!m_hWnd || IsRectEmpty(&m_rcZoom) || (!source && !m_hSource))
        return;
    if (source)
        m_hSource = source;
    const int cx = width(m_rcZoom);
    const int cy = height(m_rcZoom);
    const RECT lensRect{0, 0, cx, cy};
    if (!m_lens.Exists() || !sameRect(m_lens.Rect(), lensRect)) {
        HDC windowDc = GetDC(m_hWnd);
        m_lens.Create(windowDc, this, false, lensRect);
        ReleaseDC(m_hWnd, windowDc);
        RECT client;
        GetClientRect(&client);
        if (!m_bFullScreen && IsWindowVisible() &&
            (width(client) > width(m_rcFrame) || height(client) > height(m_rcFrame)))
            SetWindowPos(m_hWnd, nullptr, 0, 0, width(m_rcFrame), height(m_rcFrame),
                         SWP_NOMOVE | SWP_NOZORDER | SWP_SHOWWINDOW);
    }
    if (!m_lens.Exists())
        return;
    const int style = styleBit();
    GradientFill(m_lens, lensRect, RGB(0, 0, 16), RGB(0, 0, 128), true);
    BitBlt(m_lens, 0, 0, cx, cy, m_hSource, m_rcZoom.left, m_rcZoom.top, style == 2 ? NOTSRCERASE : SRCCOPY);
    if (style >= 4 && m_nZoom <= 100) {
        HBITMAP copy = static_cast<HBITMAP>(CopyImage(m_lens.Bitmap(), IMAGE_BITMAP, cx, cy, LR_CREATEDIBSECTION));
        DIBSECTION section{};
        if (!copy || GetObjectA(copy, sizeof section, &section) != int(sizeof section)) {
            if (copy)
                DeleteObject(copy);
            return;
        }
        computeHistograms(section, cx, cy);
        DeleteObject(copy);
        smoothHistograms();
    }
    Invalidate(TRUE);
    UpdateWindow();
}

void CLensDlg::computeHistograms(const DIBSECTION& section, int cx, int cy)
{
    for (ChannelPlot& plot : m_plot)
        plot = ChannelPlot{};
    if (section.dsBm.bmBitsPixel != 32 || !section.dsBm.bmBits)
        return;
    const auto* pixels = static_cast<const uint8_t*>(section.dsBm.bmBits);
    const long end = long(cx) * long(cy) - 32;
    for (long i = 0; i < end; i += 32) {
        const uint8_t* p = pixels + i * 4;
        const int b = p[0], g = p[1], r = p[2];
        if (!r || !g || !b)
            continue;
        m_plot[0].bins[r] += 1;
        m_plot[1].bins[g] += 1;
        m_plot[2].bins[b] += 1;
        m_plot[3].bins[(r + g + b) / 3] += 1;
    }
}

void CLensDlg::smoothHistograms()
{
    for (ChannelPlot& plot : m_plot) {
        double* bin = plot.bins;
        for (int i = 1; i <= 1023; ++i) {
            const int k = i % 255;
            bin[k] = ((k > 0 ? bin[k - 1] : 0.0) + bin[k] + bin[k + 1]) * 0.5;
        }
        plot.maximum = *std::max_element(bin, bin + 256);
    }
}

void CLensDlg::TrackPoint(POINT point, int flags)
{
    const DWORD now = GetTickCount();
    if (!g_tracked.exchange(true)) {
        g_lastTrack = now;
        return;
    }
    if (now - g_lastTrack < kTrackIntervalMs)
        return;
    g_lastTrack = now;

    m_ptMouse = point;
    m_util.SetPosition(point.x, point.y);
    const int fw = width(m_rcFrame);
    const int fh = height(m_rcFrame);
    if (fw > 0 && fh > 0) {
        if (m_bFitWindow) {
            if (width(m_rcFit) > 0 && height(m_rcFit) > 0) {
                const int x = int(float(fw) / float(width(m_rcFit)) * float(point.x - m_rcFit.left));
                const int y = int(float(fh) / float(height(m_rcFit)) * float(point.y - m_rcFit.top));
                m_ptImage = POINT{std::clamp(x, 0, fw), std::clamp(y, 0, fh)};
            }
            m_ptInZoom = m_ptImage;
        } else {
            const float dx = float(point.x) * m_fZoomW / float(fw);
            const float dy = float(point.y) * m_fZoomH / float(fh);
            m_ptInZoom = POINT{int(dx), int(dy)};
            m_ptImage = POINT{std::clamp(int(float(m_rcZoom.left) + dx), 0, fw),
                              std::clamp(int(float(m_rcZoom.top) + dy), 0, fh)};
            if (flags == -2) {
                m_szPan = SIZE{0, 0};
                m_bNavDrag = m_bImageDrag = 1;
                m_slider.SetPos(std::clamp(m_slider.GetPos() + point.y / 16, 0, kMaxZoom));
                Relayout();
            } else if (flags == -1) {
                m_szPan = SIZE{point.x, point.y};
                m_ptLastDrag.x -= point.x;
                m_ptLastDrag.y -= point.y;
                m_bNavDrag = m_bImageDrag = 1;
                Relayout();
            } else if (flags > 0 && (flags & MK_LBUTTON)) {
                m_szPan = m_bNavDrag ? SIZE{(point.x - m_ptLastDrag.x) * 16, (point.y - m_ptLastDrag.y) * 16}
                                     : SIZE{m_ptLastDrag.x - point.x, m_ptLastDrag.y - point.y};
                m_ptLastDrag = point;
                m_bImageDrag = !m_bNavDrag;
                Relayout();
            }
        }
    }
    if (m_pStatusBar && m_pStatusBar->m_hWnd) {
        char text[128];
        snprintf(text, sizeof text, "XY[%d:%d]  RGB[%d:%d:%d]  Brightness[%d]", int(m_ptImage.x), int(m_ptImage.y),
                 m_nRed, m_nGreen, m_nBlue, m_nBright);
        m_pStatusBar->SetPaneText(kReadoutPane, text);
    }
    Invalidate();
    UpdateWindow();
}

void CLensDlg::OnFitToggle() { SetFitMode(!m_bFitWindow); }

void CLensDlg::SetFitMode(bool fit)
{
    const int fw = width(m_rcFrame);
    const int fh = height(m_rcFrame);
    m_bFitWindow = fit;
    m_nZoom = 100;
    if (m_slider.m_hWnd)
        m_slider.SetPos(100);
    m_ptCentre = m_ptLastDrag = POINT{fw >> 1, fh >> 1};
    if (m_fitButton.m_hWnd)
        m_fitButton.SetWindowText(fit ? "Fit to lens" : "Fit to window");
    if (m_slider.m_hWnd) {
        m_slider.EnableWindow(!fit);
        m_slider.ShowWindow(fit ? SW_HIDE : SW_SHOW);
    }
    Relayout();
    if (m_hWnd) {
        // One pixel wider, so that a size message follows.
        RECT r;
        GetWindowRect(&r);
        MoveWindow(r.left, r.top, width(r) + 1, height(r));
    }
    m_rcFit = FitRect(m_rcClient, fw, fh);
    RedrawWindow(nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN | RDW_INVALIDATE);
}

void CLensDlg::raiseOwner()
{
    CWnd* owner = m_hOwner ? CWnd::FromHandle(m_hOwner) : GetParent();
    if (!owner || !owner->IsWindowVisible())
        return;
    CWnd* parent = GetParent();
    SetWindowPos(owner->GetSafeHwnd(), parent ? parent->GetSafeHwnd() : HWND_TOP, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void CLensDlg::onSize(int cx, int cy)
{
    const int bar = m_bFullScreen ? 0 : kStatusHeight;
    if (m_pStatusBar && m_pStatusBar->m_hWnd) {
        m_pStatusBar->MoveWindow(0, cy - bar, cx, bar);
        m_pStatusBar->ShowWindow(bar ? SW_SHOW : SW_HIDE);
    }
    m_rcClient = RECT{0, 0, cx, cy - bar};
    m_rcFit = m_bFitWindow ? FitRect(m_rcClient, width(m_rcFrame), height(m_rcFrame)) : RECT{};
    Relayout();
}

BOOL CLensDlg::onEraseBackground()
{
    const bool missing = !m_surfaceA.Exists() || !m_surfaceB.Exists() ||
                         (!m_navigator.Exists() && !IsRectEmpty(&m_rcNavigator));
    if (!missing || !m_hWnd)
        return TRUE;
    HDC dc = GetDC(m_hWnd);
    const RECT box{0, 0, kLensBox, kLensBox};
    if (!m_surfaceA.Exists())
        m_surfaceA.Create(dc, this, false, box);
    if (!m_surfaceB.Exists())
        m_surfaceB.Create(dc, this, false, box);
    if (!m_navigator.Exists() && !IsRectEmpty(&m_rcNavigator))
        m_navigator.Create(dc, this, false, RECT{0, 0, width(m_rcNavigator) + 14, height(m_rcNavigator) + 14});
    ReleaseDC(m_hWnd, dc);
    return TRUE;
}

void CLensDlg::onMinMaxInfo(LPARAM info)
{
    auto* limits = reinterpret_cast<MINMAXINFO*>(info);
    if (!limits)
        return;
    limits->ptMinTrackSize = POINT{700, 400};
    if (IsRectEmpty(&m_rcFrame))
        return;
    limits->ptMaxTrackSize = m_bFitWindow
        ? POINT{GetSystemMetrics(SM_CXVIRTUALSCREEN), GetSystemMetrics(SM_CYVIRTUALSCREEN)}
        : POINT{width(m_rcFrame), height(m_rcFrame)};
}

void CLensDlg::onWheel(int delta)
{
    if (m_bFitWindow)
        return;
    m_slider.SetPos(m_slider.GetPos() + (delta < 0 ? -10 : 10));
    Relayout();
}

void CLensDlg::onLeftDown(POINT point)
{
    if (m_bFitWindow)
        return;
    ::SetCapture(m_hWnd);
    SetCursor(LoadCursorA(nullptr, IDC_SIZEALL));
    m_ptLastDrag = m_ptMouse = point;
    CWnd* parent = GetParent();
    if (parent)
        parent->RedrawWindow();
    m_bNavDrag = PtInRect(&m_rcNavigator, point) ? 1 : 0;
    if (m_bNavDrag) {
        RECT window;
        GetWindowRect(&window);
        RECT clip{m_rcNavigator.left, m_rcNavigator.top, m_rcNavigator.right - 8, m_rcNavigator.bottom - 8};
        OffsetRect(&clip, window.left + 16, window.top + GetSystemMetrics(SM_CYCAPTION) + 16);
        ClipCursor(&clip);
    }
    SetWindowPos(m_hWnd, parent ? parent->GetSafeHwnd() : HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    Invalidate();
    UpdateWindow();
}

void CLensDlg::onLeftUp(POINT point)
{
    if (m_bFitWindow)
        return;
    ::ReleaseCapture();
    SetCursor(LoadCursorA(nullptr, IDC_CROSS));
    m_ptLastDrag = m_ptMouse = point;
    m_bNavDrag = 0;
    if (CWnd* parent = GetParent())
        parent->RedrawWindow();
    ClipCursor(nullptr);
    Invalidate();
    UpdateWindow();
}

void CLensDlg::onDoubleClick()
{
    m_slider.SetPos(100);
    m_ptCentre = m_ptLastDrag = POINT{width(m_rcFrame) / 2, height(m_rcFrame) / 2};
    if (m_bFitWindow)
        SetFitMode(false);
    else
        Relayout();
}

void CLensDlg::onMiddleDown()
{
    m_bFullScreen = !m_bFullScreen;
    m_util.SetFullScreen(this, m_bFullScreen != 0);
    raiseOwner();
}

void CLensDlg::onTimer(UINT_PTR id)
{
    if (id != kLayoutTimer)
        return;
    KillTimer(kLayoutTimer);
    RECT r;
    GetWindowRect(&r);
    SetWindowPos(m_hWnd, nullptr, r.left, r.top, width(r), height(r), SWP_NOZORDER | SWP_SHOWWINDOW);
    Invalidate();
    UpdateWindow();
    raiseOwner();
    SetFitMode(m_bFitWindow != 0);
}

BOOL CLensDlg::OnNotify(WPARAM, LPARAM lParam, LRESULT*)
{
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    if (header && header->idFrom == kZoomSlider &&
        (int(header->code) == NM_RELEASEDCAPTURE || int(header->code) == NM_CUSTOMDRAW))
        Relayout();
    return FALSE;
}

LRESULT CLensDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    const POINT point{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    switch (message) {
    case WM_SIZE: {
        const LRESULT result = CDialog::WindowProc(message, wParam, lParam);
        onSize(LOWORD(lParam), HIWORD(lParam));
        return result;
    }
    case WM_ERASEBKGND:
        return onEraseBackground();
    case WM_PAINT:
        OnPaint();
        return 0;
    case WM_GETMINMAXINFO:
        onMinMaxInfo(lParam);
        return 0;
    case WM_MOUSEWHEEL:
        onWheel(GET_WHEEL_DELTA_WPARAM(wParam));
        return 0;
    case WM_SETCURSOR: {
        POINT cursor;
        GetCursorPos(&cursor);
        POINT origin{0, 0};
        ClientToScreen(&origin);
        RECT client;
        GetClientRect(&client);
        if (LOWORD(lParam) == HTCLIENT && cursor.y - origin.y < client.bottom - kStatusHeight) {
            SetCursor(LoadCursorA(nullptr, IDC_CROSS));
            return TRUE;
        }
        break;
    }
    case WM_LBUTTONDOWN:
        onLeftDown(point);
        return 0;
    case WM_LBUTTONUP:
        onLeftUp(point);
        return 0;
    case WM_MOUSEMOVE:
        TrackPoint(point, int(wParam));
        return 0;
    case WM_CLOSE:
        SaveSettings();
        break;
    case WM_TIMER:
        onTimer(UINT_PTR(wParam));
        return 0;
    case WM_COMMAND:
        if (LOWORD(wParam) == kStyleList && HIWORD(wParam) == CBN_SELENDOK) {
            // The chosen view is what the settings keep.
            m_nViewStyle = std::max(0, m_styleList.GetCurSel());
            UpdateFromSource(nullptr);
            return 0;
        }
        if (LOWORD(wParam) == kFitButton && HIWORD(wParam) == BN_CLICKED) {
            OnFitToggle();
            return 0;
        }
        break;
    case WM_NOTIFY: {
        LRESULT result = 0;
        OnNotify(wParam, lParam, &result);
        break;
    }
    case WM_HSCROLL:
        UpdateFromSource(nullptr);
        break;
    case WM_RBUTTONDOWN:
        m_nLensShape = m_nLensShape ? 0 : 1;
        m_dwRightClickTick = GetTickCount();
        Invalidate();
        return 0;
    case WM_RBUTTONUP:
        if (m_bDebug)
            KitSpeak(1, "%s", m_strColourName.c_str());
        return 0;
    case WM_LBUTTONDBLCLK:
        onDoubleClick();
        return 0;
    case WM_ACTIVATE: {
        const LRESULT result = CDialog::WindowProc(message, wParam, lParam);
        raiseOwner();
        return result;
    }
    case WM_MBUTTONDOWN:
        onMiddleDown();
        return 0;
    case WM_MOVE: {
        const LRESULT result = CDialog::WindowProc(message, wParam, lParam);
        RedrawWindow(nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN | RDW_INVALIDATE);
        return result;
    }
    default:
        break;
    }
    return CDialog::WindowProc(message, wParam, lParam);
}
