#include "progresswnd.h"
#include "win32clock.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

constexpr COLORREF kEmpty = RGB(160, 190, 220);
constexpr COLORREF kFilled = RGB(190, 219, 255);

// A memory surface the bar paints into; ten segments of 10 pixels and 1-pixel gaps in 110 x 12.
struct Canvas
{
    Canvas(int width, int height)
    {
        HDC screen = GetDC(nullptr);
        dc = CreateCompatibleDC(screen);
        bitmap = CreateCompatibleBitmap(screen, width, height);
        ReleaseDC(nullptr, screen);
        old = SelectObject(dc, bitmap);
    }
    ~Canvas()
    {
        SelectObject(dc, old);
        DeleteObject(bitmap);
        DeleteDC(dc);
    }
    HDC dc;
    HBITMAP bitmap;
    HGDIOBJ old;
};

std::vector<int> steps(CSegmentBar& bar, int count)
{
    std::vector<int> positions;
    for (int i = 0; i < count; ++i) {
        bar.Step();
        positions.push_back(bar.GetPos());
    }
    return positions;
}

// Colour in the middle of each segment's inside.
std::vector<COLORREF> segmentColours(CSegmentBar& bar, int position)
{
    Canvas canvas(110, 12);
    bar.SetRect(0, 0, 110, 12);
    bar.SetPos(position);
    bar.Paint(canvas.dc);
    std::vector<COLORREF> colours;
    for (int i = 0; i < 10; ++i)
        colours.push_back(GetPixel(canvas.dc, i * 11 + 5, 6));
    return colours;
}

} // namespace

TEST(SegmentBar, DirectionsStepBackAndForthOrCycle)
{
    CSegmentBar forth(10, 0);
    EXPECT_EQ(steps(forth, 19), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0, 1}));

    CSegmentBar forward(10, 0);
    forward.SetDirection(CSegmentBar::ForwardCycle);
    EXPECT_EQ(steps(forward, 11), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 0, 1}));

    CSegmentBar backward(10, 3);
    backward.SetDirection(CSegmentBar::BackwardCycle);
    EXPECT_EQ(steps(backward, 5), (std::vector<int>{2, 1, 0, 9, 8}));

    // Direction and fill style act only in pure animated mode.
    CSegmentBar value(10, 0);
    value.SetMode(CSegmentBar::ValueDisplay);
    value.SetDirection(CSegmentBar::BackwardCycle);
    EXPECT_EQ(value.GetStep(), 1);
    value.SetPos(7);
    value.SetFillStyle(CSegmentBar::GrowingFill);
    EXPECT_EQ(value.GetPos(), 7);
    // Set mode takes new flags only from mode 1 or 2.
    value.SetMode(CSegmentBar::Animated | CSegmentBar::ValueDisplay);
    value.SetMode(CSegmentBar::Animated);
    EXPECT_EQ(value.GetMode(), CSegmentBar::Animated | CSegmentBar::ValueDisplay);
}

TEST(SegmentBar, ValueDisplayFillsItsShareOfTheSegments)
{
    CSegmentBar bar(10, 0);
    bar.SetMode(CSegmentBar::ValueDisplay);
    std::vector<COLORREF> half(10, kEmpty);
    std::fill(half.begin(), half.begin() + 5, kFilled);
    EXPECT_EQ(segmentColours(bar, 50), half); // exactly five, no partial segment
    EXPECT_EQ(segmentColours(bar, 250), std::vector<COLORREF>(10, kFilled));

    // 55 of 100: segment 5 filled over its inside's left half, framed in white.
    Canvas canvas(110, 12);
    bar.SetPos(55);
    bar.Paint(canvas.dc);
    EXPECT_EQ(GetPixel(canvas.dc, 55 + 2, 6), kFilled);
    EXPECT_EQ(GetPixel(canvas.dc, 55 + 8, 6), kEmpty);
    EXPECT_EQ(GetPixel(canvas.dc, 55 - 1, 6), RGB(255, 255, 255));
}

TEST(SegmentBar, AnimatedModeFillsTheMovingSegmentOrAGrowingShare)
{
    CSegmentBar single(10, 0);
    std::vector<COLORREF> first(10, kEmpty);
    first[0] = kFilled;
    EXPECT_EQ(segmentColours(single, 3), first); // animated mode ignores SetPos ...
    single.Step();
    single.Step();
    single.Step();
    Canvas canvas(110, 12);
    single.Paint(canvas.dc); // ... the bar's own steps move it
    EXPECT_EQ(GetPixel(canvas.dc, 3 * 11 + 5, 6), kFilled);
    EXPECT_EQ(GetPixel(canvas.dc, 0 * 11 + 5, 6), kEmpty);

    CSegmentBar growing(10, 0);
    growing.SetFillStyle(CSegmentBar::GrowingFill);
    for (int i = 0; i < 12; ++i) // 12 of 50 sub-steps: 2.4 segments
        growing.Step();
    Canvas grown(110, 12);
    growing.SetRect(0, 0, 110, 12);
    growing.Paint(grown.dc);
    EXPECT_EQ(GetPixel(grown.dc, 1 * 11 + 5, 6), kFilled);
    EXPECT_EQ(GetPixel(grown.dc, 2 * 11 + 2, 6), kFilled);
    EXPECT_EQ(GetPixel(grown.dc, 2 * 11 + 8, 6), kEmpty);
}

TEST(SegmentBar, StoppingEndsTheAnimationThread)
{
    CSegmentBar bar(10, 0);
    bar.StartAnimation(20);
    EXPECT_TRUE(bar.IsAnimating());
    while (bar.GetPos() < 2)
        Sleep(1);
    bar.StopAnimation();
    EXPECT_FALSE(bar.IsAnimating());
    const int stopped = bar.GetPos();
    Sleep(80);
    EXPECT_EQ(bar.GetPos(), stopped);
    // A new start runs again; value-display mode never animates.
    bar.StartAnimation(20);
    EXPECT_TRUE(bar.IsAnimating());
    bar.SetMode(CSegmentBar::ValueDisplay);
    EXPECT_FALSE(bar.IsAnimating());
    bar.StartAnimation(20);
    EXPECT_FALSE(bar.IsAnimating());

    // A stop right after the start, before the worker ran, still ends it.
    CSegmentBar quick(10, 0);
    for (int i = 0; i < 5; ++i) {
        quick.StartAnimation(10);
        quick.StopAnimation();
    }
    const int after = quick.GetPos();
    Sleep(60);
    EXPECT_EQ(quick.GetPos(), after);
}

TEST(ProgressWnd, ShowsATopmostCentredPopupOfTheBarAlone)
{
    CProgressWnd progress(nullptr, "Shading Process Press Esc to abort", 10, 0);
    ASSERT_NE(progress.GetSafeHwnd(), nullptr);
    EXPECT_TRUE(progress.IsWindowVisible());
    EXPECT_TRUE(progress.GetExStyle() & WS_EX_TOPMOST);
    EXPECT_EQ(progress.GetStyle() & (WS_POPUP | WS_CAPTION), WS_POPUP | WS_CAPTION);
    RECT r;
    progress.GetWindowRect(&r);
    const int height = GetSystemMetrics(SM_CYCAPTION) + 32;
    EXPECT_EQ(r.right - r.left, 320);
    EXPECT_EQ(r.bottom - r.top, height);
    EXPECT_EQ(r.left, (GetSystemMetrics(SM_CXSCREEN) - 320) / 2);
    EXPECT_EQ(r.top, (GetSystemMetrics(SM_CYSCREEN) - height) / 2);
    char caption[64];
    progress.GetWindowText(caption, sizeof caption);
    EXPECT_STREQ(caption, "Shading Process Press Esc to abort");

    // The bar covers the client area; erasing leaves every pixel as the bar painted it.
    RECT client;
    progress.GetClientRect(&client);
    progress.SendMessage(WM_PAINT);
    HDC dc = GetDC(progress.GetSafeHwnd());
    std::vector<COLORREF> painted;
    for (int y = 0; y < client.bottom; y += 3)
        for (int x = 0; x < client.right; x += 3)
            painted.push_back(GetPixel(dc, x, y));
    EXPECT_EQ(GetPixel(dc, 10, client.bottom / 2), kFilled); // animated from 0: the first segment
    EXPECT_EQ(GetPixel(dc, client.right - 10, client.bottom / 2), kEmpty);
    EXPECT_EQ(progress.SendMessage(WM_ERASEBKGND, WPARAM(dc)), TRUE);
    std::vector<COLORREF> after;
    for (int y = 0; y < client.bottom; y += 3)
        for (int x = 0; x < client.right; x += 3)
            after.push_back(GetPixel(dc, x, y));
    ReleaseDC(progress.GetSafeHwnd(), dc);
    EXPECT_EQ(after, painted);
}
