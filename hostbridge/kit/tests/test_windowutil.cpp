#include "gdifixture.h"
#include "win32clock.h"
#include "windowutil.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

struct Frame : CWnd
{
    Frame() { CreateEx(0, "Frame", "", WS_POPUP | WS_VISIBLE | WS_CAPTION, 0, 0, 320, 120, nullptr, 0); }
};

} // namespace

TEST(WindowUtil, FrameRateRefreshesOnceASecond)
{
    win32SetManualClock(true);
    CWindowUtil util;
    EXPECT_EQ(util.FrameTick(), 0.0);
    win32AdvanceClock(999);
    EXPECT_EQ(util.FrameTick(), 0.0); // still the first second
    win32AdvanceClock(251);
    EXPECT_EQ(util.FrameTick(), 1000.0 / 1250 * 3);
    win32AdvanceClock(100);
    EXPECT_EQ(util.FrameTick(), 1000.0 / 1250 * 3);
    win32AdvanceClock(1900);
    EXPECT_EQ(util.FrameTick(), 1.0);
    win32SetManualClock(false);
}

TEST(WindowUtil, TrayIconStandsInForTheHiddenWindow)
{
    mfcClearTray();
    Frame window;
    CWindowUtil util;
    const std::string tip(200, 't');
    EXPECT_TRUE(util.ShowTrayIcon(&window, LoadIconA(nullptr, IDI_APPLICATION), 1, tip.c_str()));
    EXPECT_TRUE(util.IsTrayIconShown());
    EXPECT_FALSE(window.IsWindowVisible());
    const NOTIFYICONDATAA& record = util.TrayRecord();
    EXPECT_EQ(record.cbSize, 508u);
    EXPECT_EQ(record.uCallbackMessage, 1065u);
    EXPECT_EQ(record.uFlags, NIF_MESSAGE | NIF_ICON | NIF_TIP);
    EXPECT_LT(record.uID, 1000u);
    EXPECT_EQ(std::string(record.szTip), tip.substr(0, 127));
    EXPECT_EQ(mfcTrayIconCount(), 1);

    util.SetTrayTip("recording");
    EXPECT_EQ(util.TrayRecord().uFlags, NIF_MESSAGE | NIF_TIP);
    EXPECT_STREQ(mfcTrayCalls().back().data.szTip, "recording");
    EXPECT_EQ(mfcTrayCalls().back().message, NIM_MODIFY);

    EXPECT_FALSE(util.ShowTrayIcon(&window, nullptr, 0x10000, nullptr)); // low 16 bits zero
    EXPECT_EQ(mfcTrayIconCount(), 0);
    EXPECT_TRUE(window.IsWindowVisible());
    EXPECT_EQ(window.LastShowCommand(), SW_RESTORE);
    const size_t calls = mfcTrayCalls().size();
    util.SetTrayTip("ignored");
    EXPECT_EQ(mfcTrayCalls().size(), calls);
}

TEST(WindowUtil, RemovingANeverAddedIconStillRestoresTheWindow)
{
    mfcClearTray();
    Frame window;
    window.ShowWindow(SW_HIDE);
    CWindowUtil util;
    EXPECT_FALSE(util.ShowTrayIcon(&window, nullptr, 0, nullptr));
    EXPECT_TRUE(window.IsWindowVisible());
    EXPECT_FALSE(mfcTrayCalls().back().result);
    EXPECT_TRUE(util.ShowTrayIcon(nullptr, nullptr, 1, "tip")); // no window: only the flag
    EXPECT_TRUE(util.IsTrayIconShown());
    EXPECT_EQ(mfcTrayIconCount(), 0);
}

TEST(WindowUtil, CircleLiesOnItsRadiusAndIsSymmetric)
{
    DibCanvas canvas(64, 64, 24);
    CWindowUtil util;
    util.PlotCircle(canvas.dc, 32, 32, 20);
    int count = 0;
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            if (GetPixel(canvas.dc, x, y) != RGB(0, 255, 0))
                continue;
            ++count;
            EXPECT_NEAR(std::hypot(x - 32, y - 32), 20.0, 1.0) << x << "," << y;
            EXPECT_EQ(GetPixel(canvas.dc, 64 - x, y), RGB(0, 255, 0));
            EXPECT_EQ(GetPixel(canvas.dc, y, x), RGB(0, 255, 0));
        }
    EXPECT_GT(count, 80);
}

struct FitCase
{
    const char* name;
    int width;
    int height;
    bool centre;
    int maxH, posH, maxV, posV;
};

class ScrollFit : public testing::TestWithParam<FitCase>
{
};

TEST_P(ScrollFit, RangesInUnitsOfEightPixels)
{
    Frame window; // client 314 x 91
    window.SetScrollRange(SB_HORZ, 0, 4);
    window.SetScrollPos(SB_HORZ, 2);
    CWindowUtil util;
    const FitCase c = GetParam();
    util.FitScrollRange(&window, c.width, c.height, c.centre);
    int low = -1, high = -1;
    window.GetScrollRange(SB_HORZ, &low, &high);
    EXPECT_EQ(high, c.maxH);
    EXPECT_EQ(window.GetScrollPos(SB_HORZ), c.posH);
    window.GetScrollRange(SB_VERT, &low, &high);
    EXPECT_EQ(high, c.maxV);
    EXPECT_EQ(window.GetScrollPos(SB_VERT), c.posV);
    EXPECT_EQ(window.LastRedrawFlags(), RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
}

// Width 1000 + 8 with position 2: (1008 + 16 - 314) / 8 = 88; height 500 + 25: (525 - 91) / 8 = 54.
INSTANTIATE_TEST_SUITE_P(Contents, ScrollFit,
                         testing::Values(FitCase{"LargeCentred", 1000, 500, true, 88, 44, 54, 27},
                                         FitCase{"LargeKeepsPosition", 1000, 500, false, 88, 2, 54, 0},
                                         FitCase{"SmallKeepsThePosition", 100, 20, false, 2, 2, 0, 0},
                                         FitCase{"NegativeLeavesItAlone", -20, -40, true, 4, 2, 0, 0}),
                         [](const testing::TestParamInfo<FitCase>& info) { return std::string(info.param.name); });

TEST(WindowUtil, OutlineAndLabelPrimitives)
{
    DibCanvas canvas(64, 48, 24);
    CWindowUtil util;
    CMeasureOverlay& overlay = util;
    SelectObject(canvas.dc, GetStockObject(WHITE_PEN));
    overlay.DrawOutline(canvas.dc, 5, 5, 20, 15);
    EXPECT_EQ(GetPixel(canvas.dc, 12, 5), RGB(255, 255, 255));
    EXPECT_EQ(GetPixel(canvas.dc, 20, 10), RGB(255, 255, 255));
    EXPECT_EQ(GetPixel(canvas.dc, 5, 10), RGB(255, 255, 255));
    EXPECT_EQ(GetPixel(canvas.dc, 12, 10), RGB(0, 0, 0));

    gdiClearTextCalls();
    const RECT rect{0, 0, 200, 100};
    overlay.DrawLabel(canvas.dc, rect, 195, 4, "abc"); // beyond 200 - 12 and 0 + 12
    overlay.DrawLabel(canvas.dc, rect, 100, 4, "abc");
    const auto calls = gdiTextCalls();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].align, TA_RIGHT);
    EXPECT_EQ(calls[1].align, TA_LEFT);
    EXPECT_EQ(GetTextAlign(canvas.dc), TA_LEFT);
}
