#include "lensdlg.h"
#include "profilefixture.h"

#include "mfcdesktop.h"
#include "win32clock.h"

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kW = 1920;
constexpr int kH = 1080;

using Colour = std::function<COLORREF(int x, int y)>;

// A 32-bit frame buffer in a memory DC, as the capture thread fills it.
class Frame
{
public:
    Frame() : m_dc(CreateCompatibleDC(nullptr)) {}
    ~Frame()
    {
        SelectObject(m_dc, m_old);
        DeleteObject(m_bitmap);
        DeleteDC(m_dc);
    }
    void fill(const Colour& colour)
    {
        if (!m_bitmap) {
            BITMAPINFO info{};
            info.bmiHeader.biSize = sizeof info.bmiHeader;
            info.bmiHeader.biWidth = kW;
            info.bmiHeader.biHeight = -kH;
            info.bmiHeader.biPlanes = 1;
            info.bmiHeader.biBitCount = 32;
            m_bitmap = CreateDIBSection(m_dc, &info, DIB_RGB_COLORS, reinterpret_cast<void**>(&m_bits), nullptr, 0);
            m_old = SelectObject(m_dc, m_bitmap);
        }
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) {
                const COLORREF c = colour(x, y);
                m_bits[size_t(y) * kW + size_t(x)] =
                    uint32_t(GetBValue(c)) | uint32_t(GetGValue(c)) << 8 | uint32_t(GetRValue(c)) << 16;
            }
    }
    HDC dc() const { return m_dc; }

private:
    HDC m_dc;
    HBITMAP m_bitmap = nullptr;
    HGDIOBJ m_old = nullptr;
    uint32_t* m_bits = nullptr;
};

COLORREF gradientFrame(int x, int y) { return RGB(x * 255 / (kW - 1), y * 255 / (kH - 1), 60); }

class Preview : public ProfileTest
{
protected:
    void SetUp() override
    {
        ProfileTest::SetUp();
        win32SetManualClock(true);
        ASSERT_TRUE(owner.CreateEx(0, "OwnerClass", "USB 3.0 Camera", WS_POPUP | WS_CAPTION | WS_VISIBLE, 100, 50,
                                   578, 900, nullptr, 0));
        frame.fill(gradientFrame);
    }
    void TearDown() override
    {
        lens.reset();
        owner.DestroyWindow();
        win32SetManualClock(false);
        ProfileTest::TearDown();
    }
    // As the options window opens it: create, the first layout timer, geometry, the first frame.
    void open(bool createOnly = false)
    {
        lens = std::make_unique<CLensDlg>();
        ASSERT_TRUE(lens->Create(CLensDlg::IDD, &owner));
        if (createOnly)
            return;
        lens->SetFrameGeometry(kW, kH, 0, 0, kW, kH, kW / 2, kH / 2, 1.0);
        lens->UpdateFromSource(frame.dc());
        lens->SendMessage(WM_TIMER, CLensDlg::kLayoutTimer);
        track(0, 0); // the throttle's first call only starts it
    }
    void lensMode(int zoom = 100)
    {
        if (lens->FitWindow())
            lens->OnFitToggle();
        lens->Slider().UserSlide(zoom);
    }
    void track(int x, int y, int flags = 0)
    {
        win32AdvanceClock(CLensDlg::kTrackIntervalMs + 1);
        lens->TrackPoint(POINT{x, y}, flags);
    }
    void paint() { lens->SendMessage(WM_PAINT); }
    COLORREF pixel(int x, int y)
    {
        HDC dc = GetDC(lens->GetSafeHwnd());
        const COLORREF c = GetPixel(dc, x, y);
        ReleaseDC(lens->GetSafeHwnd(), dc);
        return c;
    }
    std::string label() { return std::string(static_cast<const char*>(lens->SizeLabel().Text())); }
    std::string readout() { return std::string(static_cast<const char*>(lens->StatusBar()->GetPaneText(4))); }
    RECT windowRect()
    {
        RECT r;
        lens->GetWindowRect(&r);
        return r;
    }
    void storePlacement(const std::vector<BYTE>& bytes)
    {
        app().WriteProfileBinary("HostBridge", "VltCamOptLensDlg", bytes.data(), UINT(bytes.size()));
    }

    CWnd owner;
    Frame frame;
    std::unique_ptr<CLensDlg> lens;
};

std::vector<BYTE> placementBytes(int left, int top, size_t size)
{
    WINDOWPLACEMENT p{};
    p.length = sizeof p;
    p.showCmd = SW_SHOWNORMAL;
    p.rcNormalPosition = RECT{left, top, left + 720, top + 500};
    std::vector<BYTE> bytes(size, 0xAB);
    memcpy(bytes.data(), &p, std::min(size, sizeof p));
    return bytes;
}

TEST_F(Preview, SliderPositionsGiveZoomRectangleAndLabel)
{
    open();
    EXPECT_EQ(label(), " XY[1920 X 1080] ");
    EXPECT_EQ(std::string(static_cast<const char*>([&] {
                  CString text;
                  lens->FitButton().GetWindowText(text);
                  return text;
              }())),
              "Fit to lens");
    struct Case
    {
        int slider;
        const char* label;
        LONG zoomWidth;
    };
    const Case cases[] = {{10, " XY[192 X 108] Zoom[200%]", 192},
                          {200, " XY[3840 X 2160] Zoom[10%]", 3840},
                          {100, " XY[1920 X 1080] Zoom[110%]", 1920}};
    lensMode();
    for (const Case& c : cases) {
        lens->Slider().UserSlide(c.slider);
        EXPECT_EQ(label(), c.label) << c.slider;
        EXPECT_EQ(lens->ZoomRect().right - lens->ZoomRect().left, c.zoomWidth) << c.slider;
        EXPECT_EQ(lens->Zoom(), c.slider);
    }
}

TEST_F(Preview, DoubleClickReturnsToZoom100AroundTheCentreAndLeavesFitMode)
{
    open();
    lensMode(40);
    lens->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(300, 300));
    track(200, 250, MK_LBUTTON);
    lens->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(200, 250));
    EXPECT_NE(lens->Centre().x, kW / 2);
    lens->SendMessage(WM_LBUTTONDBLCLK, 0, MAKELPARAM(10, 10));
    EXPECT_EQ(lens->Zoom(), 100);
    EXPECT_EQ(lens->Centre().x, kW / 2);
    EXPECT_EQ(lens->Centre().y, kH / 2);

    lens->OnFitToggle();
    ASSERT_TRUE(lens->FitWindow());
    lens->SendMessage(WM_LBUTTONDBLCLK, 0, MAKELPARAM(10, 10));
    EXPECT_FALSE(lens->FitWindow());
    EXPECT_EQ(label(), " XY[1920 X 1080] Zoom[110%]");
}

TEST_F(Preview, ImageDragMovesTheCentreAgainstTheMouse)
{
    open();
    lensMode(50);
    const POINT before = lens->Centre();
    lens->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(400, 400));
    track(350, 380, MK_LBUTTON);
    track(300, 350, MK_LBUTTON);
    lens->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(300, 350));
    EXPECT_EQ(lens->Centre().x, before.x + 100);
    EXPECT_EQ(lens->Centre().y, before.y + 50);
}

TEST_F(Preview, WheelStepsTheSliderInLensModeOnly)
{
    open();
    const auto wheel = [&](int delta) { lens->SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, WORD(short(delta))), 0); };
    EXPECT_FALSE(lens->Slider().IsWindowVisible());
    EXPECT_FALSE(lens->Slider().IsWindowEnabled());
    wheel(-WHEEL_DELTA);
    EXPECT_EQ(lens->Zoom(), 100);

    lensMode();
    EXPECT_TRUE(lens->Slider().IsWindowVisible());
    EXPECT_TRUE(lens->Slider().IsWindowEnabled());
    wheel(-WHEEL_DELTA);
    EXPECT_EQ(lens->Zoom(), 90);
    wheel(WHEEL_DELTA);
    wheel(WHEEL_DELTA);
    EXPECT_EQ(lens->Zoom(), 110);
    for (int i = 0; i < 30; ++i)
        wheel(WHEEL_DELTA);
    EXPECT_EQ(lens->Zoom(), 200);
    for (int i = 0; i < 30; ++i)
        wheel(-WHEEL_DELTA);
    EXPECT_EQ(lens->Zoom(), 10);
}

TEST_F(Preview, FitModeMapsTheCursorThroughTheFitRectangleAndClamps)
{
    open();
    const RECT fit = lens->FitRectangle();
    ASSERT_GT(fit.right - fit.left, 0);
    const double sx = double(kW) / (fit.right - fit.left);
    const double sy = double(kH) / (fit.bottom - fit.top);
    struct Case
    {
        int x, y;
        LONG ix, iy;
    };
    const int mx = (fit.left + fit.right) / 2;
    const int my = (fit.top + fit.bottom) / 2;
    const Case cases[] = {
        {mx, my, LONG(float(sx) * float(mx - fit.left)), LONG(float(sy) * float(my - fit.top))},
        {fit.left - 5, fit.top - 40, 0, 0}, // above and left of the picture
        {fit.right + 50, fit.bottom + 30, kW, kH},
    };
    for (const Case& c : cases) {
        track(c.x, c.y);
        EXPECT_EQ(lens->m_ptImage.x, c.ix) << c.x << "," << c.y;
        EXPECT_EQ(lens->m_ptImage.y, c.iy) << c.x << "," << c.y;
        EXPECT_EQ(lens->InZoom().x, c.ix);
    }
}

TEST_F(Preview, MagnifierBoxStaysInsideThePictureAndShowsItsMarks)
{
    open();
    lensMode();
    lens->m_bMagnifier = 1;
    const RECT pic = lens->PictureRect();
    struct Case
    {
        int x, y;
        LONG lx, ly;
    };
    const Case cases[] = {{10, 20, 10, 20},
                          {pic.right - 5, 30, pic.right - 180, 30},
                          {40, pic.bottom - 2, 40, pic.bottom - 180},
                          {pic.right - 1, pic.bottom - 1, pic.right - 180, pic.bottom - 180}};
    for (BYTE shape : {BYTE(0), BYTE(1)}) {
        lens->m_nLensShape = shape;
        for (const Case& c : cases) {
            track(c.x, c.y);
            paint();
            const POINT o = lens->LensBoxOrigin();
            EXPECT_EQ(o.x, c.lx);
            EXPECT_EQ(o.y, c.ly);
            // The magnifier's centre cross.
            EXPECT_EQ(pixel(o.x + 75, o.y + 90), RGB(200, 200, 200)) << int(shape) << " " << c.x << "," << c.y;
            EXPECT_EQ(pixel(o.x + 90, o.y + 105), RGB(200, 200, 200));
        }
    }
}

TEST_F(Preview, RightClicksCycleTheShapeAndShowTheColourPanelForEightSeconds)
{
    open();
    lensMode();
    std::vector<int> shapes;
    for (int i = 0; i < 3; ++i) {
        lens->SendMessage(WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(300, 300));
        shapes.push_back(lens->m_nLensShape);
    }
    EXPECT_EQ(shapes, (std::vector<int>{1, 0, 1}));
    EXPECT_EQ(lens->m_dwRightClickTick, GetTickCount());

    track(300, 300);
    paint();
    track(300, 300);
    paint(); // the panel names the colour read at the previous paint
    const std::string shown = lens->ColourName();
    EXPECT_FALSE(shown.empty());

    // Eight seconds later the panel is gone: a new picture colour is not named.
    frame.fill([](int, int) { return RGB(0, 0, 255); });
    lens->UpdateFromSource(frame.dc());
    win32AdvanceClock(8000);
    track(300, 300);
    paint();
    paint();
    EXPECT_EQ(lens->ColourName(), shown);
    lens->SendMessage(WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(300, 300));
    paint();
    EXPECT_EQ(lens->ColourName(), "blue");
}

TEST_F(Preview, ReadoutShowsThePictureAsDisplayedAtThePreviousPaint)
{
    open();
    const RECT fit = lens->FitRectangle();
    ASSERT_GT(fit.top, 20);
    // Fit mode: above the picture lies the background gradient.
    track(200, 10);
    paint();
    track(200, 10);
    int r = -1, g = -1, b = -1, bright = -1, x = -1, y = -1;
    ASSERT_EQ(sscanf(readout().c_str(), "XY[%d:%d]  RGB[%d:%d:%d]  Brightness[%d]", &x, &y, &r, &g, &b, &bright), 6)
        << readout();
    EXPECT_EQ(r, 0);
    EXPECT_EQ(g, 0);
    EXPECT_GE(b, 16);
    EXPECT_LE(b, 128);
    EXPECT_EQ(bright, b / 3);

    // Lens mode, negative view: the read-out is the maximum of the four diagonal neighbours drawn.
    lensMode();
    lens->StyleList().UserChoose(1);
    track(500, 400);
    paint();
    int mr = 0, mg = 0, mb = 0;
    for (POINT p : {POINT{501, 401}, POINT{501, 399}, POINT{499, 401}, POINT{499, 399}}) {
        const COLORREF c = pixel(p.x, p.y);
        mr = std::max(mr, int(GetRValue(c)));
        mg = std::max(mg, int(GetGValue(c)));
        mb = std::max(mb, int(GetBValue(c)));
    }
    track(500, 400);
    ASSERT_EQ(sscanf(readout().c_str(), "XY[%d:%d]  RGB[%d:%d:%d]  Brightness[%d]", &x, &y, &r, &g, &b, &bright), 6);
    EXPECT_EQ(x, 500);
    EXPECT_EQ(y, 400);
    EXPECT_EQ(r, mr);
    EXPECT_EQ(g, mg);
    EXPECT_EQ(b, mb);
    const COLORREF source = gradientFrame(500, 400);
    EXPECT_LT(r, 255 - GetRValue(source) + 1); // NOT (source OR background): never above the negative
    EXPECT_EQ(lens->ViewStyle(), 1);
}

TEST_F(Preview, NavigatorIsBlendedAtAlpha165)
{
    // Left of x = 500 the frame is one colour, right of it another: at zoom 10 around the centre
    // the picture under the navigator shows the right colour, the thumbnail the left one.
    const COLORREF left = RGB(240, 20, 100), right = RGB(10, 200, 30);
    frame.fill([&](int x, int) { return x < 500 ? left : right; });
    open();
    lensMode(10);
    paint();
    const RECT nav = lens->NavigatorRect();
    EXPECT_EQ(nav.left, 8);
    EXPECT_EQ(nav.top, 8);
    EXPECT_EQ(nav.right - nav.left, 161);
    EXPECT_EQ(nav.bottom - nav.top, 94);
    const auto mix = [](int s, int d) { return (s * 165 + d * 90) / 255; };
    EXPECT_EQ(pixel(28, 48), RGB(mix(GetRValue(left), GetRValue(right)), mix(GetGValue(left), GetGValue(right)),
                                 mix(GetBValue(left), GetBValue(right))));
    EXPECT_EQ(pixel(400, 300), right); // outside the navigator: the picture itself
}

TEST_F(Preview, TrackingIsThrottledAcrossPreviews)
{
    open();
    CLensDlg second;
    ASSERT_TRUE(second.Create(CLensDlg::IDD, &owner));
    second.SetFrameGeometry(kW, kH, 0, 0, kW, kH, kW / 2, kH / 2, 1.0);
    track(100, 100);
    const POINT first = lens->m_ptImage;
    win32AdvanceClock(10);
    second.TrackPoint(POINT{300, 300}, 0);
    EXPECT_EQ(second.m_ptImage.x, 0); // within 33 ms of the other preview's call
    win32AdvanceClock(10);
    lens->TrackPoint(POINT{200, 200}, 0);
    EXPECT_EQ(lens->m_ptImage.x, first.x);
    win32AdvanceClock(CLensDlg::kTrackIntervalMs);
    second.TrackPoint(POINT{300, 300}, 0);
    EXPECT_NE(second.m_ptImage.x, 0);
}

TEST_F(Preview, CreateReadsSettingsAndWmCloseWritesThem)
{
    app().WriteProfileInt("HostBridge", "VltCamOptLensZoom", 50);
    app().WriteProfileInt("HostBridge", "VltCamOptLensStyle", 3);
    app().WriteProfileInt("HostBridge", "VltCamOptLensFitWnd", 0);
    open(true);
    EXPECT_EQ(lens->Zoom(), 50);
    EXPECT_EQ(lens->ViewStyle(), 3);
    EXPECT_FALSE(lens->FitWindow());
    EXPECT_EQ(lens->StyleList().GetCurSel(), 3);
    lens->SendMessage(WM_TIMER, CLensDlg::kLayoutTimer);
    EXPECT_EQ(lens->Zoom(), 100); // the preview always starts at zoom 100
    EXPECT_TRUE(lens->IsWindowVisible());
    lens->SetFrameGeometry(kW, kH, 0, 0, kW, kH, kW / 2, kH / 2, 1.0);

    lens->StyleList().UserChoose(5);
    lens->SendMessage(WM_CLOSE);
    EXPECT_EQ(app().GetProfileInt("HostBridge", "VltCamOptLensZoom", -1), 100u);
    EXPECT_EQ(app().GetProfileInt("HostBridge", "VltCamOptLensStyle", -1), 5u);
    EXPECT_EQ(app().GetProfileInt("HostBridge", "VltCamOptLensFitWnd", -1), 0u);
    BYTE* data = nullptr;
    UINT bytes = 0;
    ASSERT_TRUE(app().GetProfileBinary("HostBridge", "VltCamOptLensDlg", &data, &bytes));
    EXPECT_EQ(bytes, 44u);
    delete[] data;
}

TEST_F(Preview, StoredPlacementsAreUsedOnlyWhenOnTheScreen)
{
    RECT o;
    owner.GetWindowRect(&o);
    const RECT beside{o.right, o.top, o.right + 800, o.bottom};
    const RECT stored{50, 60, 770, 560};
    struct Case
    {
        const char* name;
        std::vector<BYTE> bytes;
        RECT expected;
    };
    const Case cases[] = {
        {"none", {}, beside},
        {"empty", std::vector<BYTE>{}, beside},
        {"10 bytes", placementBytes(50, 60, 10), beside},
        {"100 bytes", placementBytes(50, 60, 100), stored},
        {"44 bytes", placementBytes(50, 60, 44), stored},
        {"beyond both edges", placementBytes(1920, 1080, 44), beside},
        {"beyond the width only", placementBytes(1920, 60, 44), RECT{1920, 60, 2640, 560}},
    };
    for (const Case& c : cases) {
        app().WriteProfileString("HostBridge", "VltCamOptLensDlg", nullptr);
        if (std::string(c.name) != "none")
            storePlacement(c.bytes);
        open(true);
        const RECT r = windowRect();
        EXPECT_EQ(r.left, c.expected.left) << c.name;
        EXPECT_EQ(r.top, c.expected.top) << c.name;
        EXPECT_EQ(r.right, c.expected.right) << c.name;
        EXPECT_EQ(r.bottom, c.expected.bottom) << c.name;
        EXPECT_FALSE(lens->IsWindowVisible()) << c.name;
        lens.reset();
    }
}

TEST_F(Preview, StatusBarPanesTrackSizeAndEscape)
{
    open();
    CCJStatusBar* bar = lens->StatusBar();
    ASSERT_NE(bar, nullptr);
    const UINT ids[] = {3, 2, 1, 0, 840, 839, 838, 837, 836, 835};
    ASSERT_EQ(bar->GetCount(), 10);
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(bar->GetItemID(i), ids[i]);
    const int widths[] = {250, 200, 96, 96};
    CWnd* controls[] = {&lens->SizeLabel(), &lens->Slider(), &lens->StyleList(), &lens->FitButton()};
    for (int i = 0; i < 4; ++i) {
        UINT id, style;
        int w;
        bar->GetPaneInfo(i, id, style, w);
        EXPECT_EQ(w, widths[i]);
        EXPECT_EQ(bar->PaneControl(ids[i]), controls[i]);
    }
    EXPECT_FALSE(bar->InsertPane(0, 2));
    EXPECT_FALSE(bar->AddPaneControl(&lens->Slider(), 3, FALSE));
    EXPECT_FALSE(bar->AddPaneControl(&lens->Slider(), 77, FALSE));

    MINMAXINFO limits{};
    lens->SendMessage(WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&limits));
    EXPECT_EQ(limits.ptMinTrackSize.x, 700);
    EXPECT_EQ(limits.ptMinTrackSize.y, 400);
    lensMode();
    lens->SendMessage(WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&limits));
    EXPECT_EQ(limits.ptMaxTrackSize.x, kW);

    // Escape in the preview closes the options window too.
    lens->SendMessage(WM_COMMAND, IDCANCEL);
    EXPECT_FALSE(lens->IsWindowVisible());
    MSG message;
    PostMessageA(owner.GetSafeHwnd(), WM_USER + 7, 0, 0);
    while (GetMessageA(&message, nullptr, 0, 0) && message.message != WM_USER + 7)
        DispatchMessageA(&message);
    EXPECT_EQ(owner.GetSafeHwnd(), nullptr);
}

TEST_F(Preview, FullScreenHidesTheStatusBarAndKeepsThePlacementUnsaved)
{
    open();
    app().WriteProfileString("HostBridge", "VltCamOptLensDlg", nullptr);
    lens->SendMessage(WM_MBUTTONDOWN, MK_MBUTTON, 0);
    EXPECT_TRUE(lens->FullScreen());
    RECT client;
    lens->GetClientRect(&client);
    EXPECT_EQ(lens->PictureRect().bottom, client.bottom);
    EXPECT_FALSE(lens->StatusBar()->IsWindowVisible());
    lens->SaveSettings();
    BYTE* data = nullptr;
    UINT bytes = 0;
    EXPECT_FALSE(app().GetProfileBinary("HostBridge", "VltCamOptLensDlg", &data, &bytes) && bytes);
    delete[] data;
    lens->SendMessage(WM_MBUTTONDOWN, MK_MBUTTON, 0);
    EXPECT_FALSE(lens->FullScreen());
    EXPECT_TRUE(lens->StatusBar()->IsWindowVisible());
}

TEST_F(Preview, HistogramsCountOnlyPixelsWithAllThreeChannels)
{
    struct Case
    {
        const char* name;
        COLORREF colour;
        bool counted;
    };
    const Case cases[] = {{"grey-blue", RGB(100, 150, 200), true},
                          {"pure red", RGB(255, 0, 0), false},
                          {"black", RGB(0, 0, 0), false}};
    for (const Case& c : cases) {
        frame.fill([&](int, int) { return c.colour; });
        open();
        lens->StyleList().UserChoose(2); // full plot
        for (int k = 0; k < 4; ++k)
            EXPECT_EQ(lens->Channel(k).maximum > 0, c.counted) << c.name << " channel " << k;
        if (c.counted) {
            EXPECT_EQ(lens->Channel(0).bins[90], 0.0);
            EXPECT_GT(lens->Channel(0).bins[100], 0.0);
            EXPECT_EQ(lens->Channel(2).bins[190], 0.0);
            EXPECT_GT(lens->Channel(2).bins[200], 0.0);
        }
        paint();
        lens.reset();
    }
}

TEST_F(Preview, MissingInputsChangeNothing)
{
    lens = std::make_unique<CLensDlg>();
    lens->UpdateFromSource(nullptr); // before the window exists
    ASSERT_TRUE(lens->Create(CLensDlg::IDD, &owner));
    lens->SendMessage(WM_PAINT); // before any frame or erase
    lens->SetFrameGeometry(0, 0, 0, 0, 0, 0, 0, 0, 1.0);
    EXPECT_EQ(lens->FrameRect().right, 0);
    lens->UpdateFromSource(nullptr);
    lens->SetFrameGeometry(kW, kH, 0, 0, kW, kH, kW / 2, kH / 2, 1.0);
    lens->UpdateFromSource(nullptr); // no source yet
    lens->SendMessage(WM_TIMER, CLensDlg::kLayoutTimer);
    lens->SendMessage(WM_PAINT);
    EXPECT_EQ(lens->Centre().x, kW / 2);
}

// The paint surface made for every paint: the bitmap is kept while the size holds and the fill
// leaves out only the part the caller paints next.
TEST(BufferedSurface, RecreateKeepsTheBitmapOfTheSameSizeAndFillsAroundThePaintedPart)
{
    HDC screen = GetDC(nullptr);
    const COLORREF navy = RGB(0, 0, 128), white = RGB(255, 255, 255);
    CBufferedDC surface;
    ASSERT_TRUE(surface.Recreate(screen, nullptr, false, RECT{0, 0, 6, 4}));
    const HBITMAP first = surface.Bitmap();
    gdiFillSolid(surface, RECT{0, 0, 6, 4}, white);
    const RECT painted{2, 1, 4, 3};
    ASSERT_TRUE(surface.Recreate(screen, nullptr, false, RECT{0, 0, 6, 4}, &painted));
    EXPECT_EQ(surface.Bitmap(), first);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 6; ++x) {
            const POINT p{x, y};
            EXPECT_EQ(GetPixel(surface, x, y), PtInRect(&painted, p) ? white : navy) << x << "," << y;
        }
    ASSERT_TRUE(surface.Recreate(screen, nullptr, false, RECT{0, 0, 7, 4}));
    EXPECT_EQ(surface.Width(), 7);
    EXPECT_EQ(GetPixel(surface, 6, 3), navy);
    EXPECT_EQ(GetPixel(surface, 3, 2), navy);
    surface.Discard();
    EXPECT_FALSE(surface.Exists());
    ReleaseDC(nullptr, screen);
}

} // namespace
