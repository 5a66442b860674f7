/*
 * Checks a measuring overlay by drawing it into memory bitmaps and reading back both single pixels
 * and the log of text calls that the GDI fixture keeps. Points go in through AddPoint, one of them
 * is selected, and tracking and deleting act on that selection; lengths and labels then follow
 * from the point positions and the scale. The text log is shared between tests, so a test that
 * reads it clears it just before drawing. Calibration tests queue the user's answer first, then
 * run the dialog, and compare the scale with what is stored in the profile.
 */
#include "gdifixture.h"
#include "measureoverlay.h"
#include "profilefixture.h"

#include <gtest/gtest.h>


namespace {

// A visible window whose client area is the canvas; scroll positions move the overlay.
struct ImageWindow : CWnd
{
    ImageWindow() { CreateEx(0, "Image", "", WS_POPUP | WS_VISIBLE, 0, 0, 64, 48, nullptr, 0); }
};

// Copies the raw bytes, row padding included, so two snapshots can be compared whole. The row
// count is fixed at 48, so the canvas must be at least that high.
std::vector<uint8_t> pixels(const DibCanvas& canvas)
{
    return std::vector<uint8_t>(canvas.bits, canvas.bits + canvas.shape.stride() * 48);
}

COLORREF at(const DibCanvas& canvas, int x, int y) { return GetPixel(canvas.dc, x, y); }

// The second point to add after one at (100, 100), and how many points must exist afterwards.
struct AddCase
{
    const char* name;
    int x;
    int y;
    int count;
};

class OverlayAdd : public testing::TestWithParam<AddCase>
{
};

} // namespace

// Adding compares the new place with the selected point on both axes. (109, 91) is 9 away on each
// axis and adds nothing, while 10 on a single axis, as in (110, 100), is enough for a second
// point.
TEST_P(OverlayAdd, NearTheSelectedPointAddsNothing)
{
    CMeasureOverlay overlay;
    overlay.AddPoint(100, 100);
    overlay.AddPoint(GetParam().x, GetParam().y);
    EXPECT_EQ(overlay.PointCount(), GetParam().count);
    if (GetParam().count == 2) {
        // A new point gets the next index from zero and takes over the selection, so the next add
        // would be measured against it.
        EXPECT_EQ(overlay.PointAt(1)->index, 1);
        EXPECT_TRUE(overlay.PointAt(1)->selected);
    }
}

INSTANTIATE_TEST_SUITE_P(Distances, OverlayAdd,
                         testing::Values(AddCase{"NinePixelsBothAxes", 109, 91, 1}, AddCase{"SamePlace", 100, 100, 1},
                                         AddCase{"TenPixelsRight", 110, 100, 2}, AddCase{"TenPixelsUp", 100, 90, 2}),
                         [](const testing::TestParamInfo<AddCase>& info) { return std::string(info.param.name); });

TEST(MeasureOverlay, TrackingSelectsByHitAndMovesTheSelected)
{
    CMeasureOverlay overlay;
    overlay.AddPoint(10, 10);
    overlay.AddPoint(50, 50);
    // With the hit test on, (58, 41) lies 8 and 9 pixels from the second point. That point becomes
    // the selected one and jumps to the given place, while the first stays where it was.
    EXPECT_EQ(overlay.TrackPoints(58, 41, true), 2);
    EXPECT_FALSE(overlay.PointAt(0)->selected);
    EXPECT_EQ(overlay.PointAt(0)->position.x, 10);
    EXPECT_EQ(overlay.PointAt(1)->position.x, 58);
    overlay.TrackPoints(70, 70, false); // no hit test: the selection moves on
    EXPECT_EQ(overlay.PointAt(1)->position.y, 70);
    EXPECT_EQ(overlay.FirstSelected(), overlay.PointAt(1));
    // An index one past the end gives null instead of a point.
    EXPECT_EQ(overlay.PointAt(2), nullptr);
    // False removes just the selected point, so the one at x 10 is left; true empties the list
    // whatever is selected.
    overlay.DeletePoints(false);
    ASSERT_EQ(overlay.PointCount(), 1);
    EXPECT_EQ(overlay.PointAt(0)->position.x, 10);
    overlay.DeletePoints(true);
    EXPECT_EQ(overlay.PointCount(), 0);
}

TEST(MeasureOverlay, BoundsSegmentsAndAngles)
{
    CMeasureOverlay overlay;
    overlay.AddPoint(10, 20);
    overlay.AddPoint(40, 60);
    overlay.AddPoint(40, 0);
    overlay.SetScale(2.0);
    RECT r;
    overlay.PointsBounds(&r);
    // The points span 10 to 40 across and 0 to 60 down. A margin of 33 goes on all four sides and
    // the right side gets 66 more, giving -23, -33, 139 and 93.
    EXPECT_EQ(r.left, 10 - 33);
    EXPECT_EQ(r.top, 0 - 33);
    EXPECT_EQ(r.right, 40 + 33 + 66);
    EXPECT_EQ(r.bottom, 60 + 33);
    // Segment i runs from point i-1 to point i. Index 0 has no predecessor and 3 is past the last
    // point, so both measure zero instead of failing.
    EXPECT_EQ(overlay.SegmentLength(0), 0.0);
    EXPECT_EQ(overlay.SegmentLength(3), 0.0);
    // From (10, 20) to (40, 60) is 30 across and 40 down, so 50 pixels, times the scale of 2.
    EXPECT_EQ(overlay.SegmentLength(1), 100.0);
    // Segment 2 goes straight up and segment 1 down to the right, yet both angles come out
    // positive here: 90 degrees, and the arc tangent of 40/30, which is 53.13.
    EXPECT_EQ(overlay.SegmentAngle(2), 90.0f);
    EXPECT_NEAR(overlay.SegmentAngle(1), 53.13f, 0.01f);
    EXPECT_EQ(overlay.SegmentAngle(0), 0.0f);
}

TEST(MeasureOverlay, CrossHairDrawnTwiceRestoresThePicture)
{
    DibCanvas canvas(64, 48, 24);
    // An uneven pattern, wrapping at 256, makes a line that is inverted once or left in a wrong
    // place show up in the comparison.
    for (int i = 0; i < canvas.shape.stride() * 48; ++i)
        canvas.bits[i] = uint8_t(i * 7);
    const auto before = pixels(canvas);
    ImageWindow window;
    CMeasureOverlay overlay;
    overlay.SetPosition(20, 30);
    SelectObject(canvas.dc, GetStockObject(BLACK_PEN)); // not-xor with black inverts
    overlay.DrawCrossHair(canvas.dc, &window, -1, -1);
    // Without this check a method that draws nothing would pass the comparison after the second
    // call.
    EXPECT_NE(pixels(canvas), before);
    // The first call passes -1, -1 and this one the position set before. The second can undo the
    // first only if both draw the same lines.
    overlay.DrawCrossHair(canvas.dc, &window, 20, 30);
    EXPECT_EQ(pixels(canvas), before);
    // The mix mode must be back at plain copying, or later drawing on this context would still
    // combine with the picture.
    EXPECT_EQ(GetROP2(canvas.dc), R2_COPYPEN);
}

TEST(MeasureOverlay, MarkersLeaveAGapAndShowTheSelection)
{
    DibCanvas canvas(64, 48, 24);
    CMeasureOverlay overlay;
    overlay.DrawMarker(canvas.dc, 20, 20, true);
    overlay.DrawMarker(canvas.dc, 45, 20, false);
    // Column 13 is 7 pixels left of the centre at 20, on the marker's arm. Column 18 is 2 pixels
    // left, where the picture has to stay visible.
    EXPECT_EQ(at(canvas, 13, 20), RGB(255, 0, 0));
    EXPECT_EQ(at(canvas, 13, 21), RGB(255, 0, 0)); // 3 pixels wide
    EXPECT_EQ(at(canvas, 18, 20), RGB(0, 0, 0));   // the gap
    // The unselected marker is a darker red and one pixel thick, so row 21 just below its arm is
    // untouched.
    EXPECT_EQ(at(canvas, 38, 20), RGB(180, 0, 0));
    EXPECT_EQ(at(canvas, 38, 21), RGB(0, 0, 0));
}

TEST(MeasureOverlay, PointLabelsGiveCoordinatesLengthAndAngle)
{
    DibCanvas canvas(64, 48, 24);
    CMeasureOverlay overlay;
    overlay.AddPoint(110, 140);
    overlay.AddPoint(140, 100); // rises to the right
    overlay.SetScale(0.5);
    gdiClearTextCalls();
    // The two offsets are subtracted from the points, so the line runs from (10, 40) to (40, 0) on
    // the canvas. The label still names the original coordinates.
    overlay.DrawPoints(canvas.dc, 100, 100);
    const auto calls = gdiTextCalls();
    ASSERT_EQ(calls.size(), 4u);
    EXPECT_EQ(calls[0].text, "110:140");
    // The coordinates stand 10 right of and 14 above the drawn point (10, 40).
    EXPECT_EQ(calls[0].x, 20);
    EXPECT_EQ(calls[0].y, 26);
    EXPECT_EQ(calls[0].face, "Currier");
    EXPECT_EQ(calls[0].backMode, TRANSPARENT);
    // The line is 30 by 40, so 50 pixels, and the scale of 0.5 makes it 25.0. The unit and degree
    // signs are single bytes, not UTF-8.
    EXPECT_EQ(calls[1].text, "25.0[\xB5m][53.1\xB0]");
    // The font is turned along the line; GDI counts escapement in tenths of a degree, so 53.1
    // becomes 531.
    EXPECT_EQ(calls[1].escapement, 531);
    // COLORREF holds red in the lowest byte, so this is the same yellow as the connecting line
    // below.
    EXPECT_EQ(calls[1].backColour, COLORREF(0x00FFFF));
    // The middle of the line is (25, 20), halfway between 10 and 40 across and 40 and 0 down.
    EXPECT_EQ(calls[1].x, 25);
    // 50 pixels of line, 15 characters of 9 pixels: the label moves down by the difference.
    EXPECT_EQ(calls[1].y, 20 + (15 * 9 - 50));
    EXPECT_EQ(calls[3].text, "25.0[\xB5m][53.1\xB0]");
    EXPECT_EQ(at(canvas, 25, 20), RGB(255, 255, 0)); // the connecting line
}

TEST(MeasureOverlay, CoincidentPointsGetAngleZero)
{
    DibCanvas canvas(64, 48, 24);
    CMeasureOverlay overlay;
    overlay.AddPoint(10, 10);
    overlay.AddPoint(40, 10);
    // AddPoint refuses a place this close to the selected point, so two points can be brought
    // together here only by dragging.
    overlay.TrackPoints(40, 10, true); // picks the second and drags it onto the first
    overlay.TrackPoints(10, 10, false);
    gdiClearTextCalls();
    overlay.DrawPoints(canvas.dc, 0, 0);
    const auto calls = gdiTextCalls();
    ASSERT_EQ(calls.size(), 4u);
    // With no distance there is no direction to compute; the angle is a zero that keeps its minus
    // sign when printed.
    EXPECT_EQ(calls[1].text, "0.0[\xB5m][-0.0\xB0]");
}

// The frame's top as seen in the window, the scroll position, and the row where the caption text
// must start.
struct CaptionCase
{
    const char* name;
    int top;
    int scroll;
    int textTop;
};

class FrameCaption : public testing::TestWithParam<CaptionCase>
{
};

TEST_P(FrameCaption, SitsAboveTheFrameWhenThereIsRoom)
{
    DibCanvas canvas(64, 48, 24);
    ImageWindow window;
    window.SetScrollRange(SB_VERT, 0, 10);
    window.SetScrollPos(SB_VERT, GetParam().scroll);
    CMeasureOverlay overlay;
    gdiClearTextCalls();
    // One scroll step moves the image by 8 pixels. For top 30 at position 3 the frame is given at
    // 54, and the overlay must take off 24 again to place the caption.
    const RECT frame{4, GetParam().top + 8 * GetParam().scroll, 104, GetParam().top + 8 * GetParam().scroll + 50};
    // The result is the ratio of the sides, 100 to 50, the same number that the caption shows
    // after F.
    EXPECT_EQ(overlay.DrawFrameCaption(canvas.dc, &window, frame), 2.0);
    const auto calls = gdiTextCalls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].call, "DrawText");
    EXPECT_EQ(calls[0].text, "[100X50] D[75] F[1:2.0]");
    // The caption needs 12 pixels above the frame: a top of 30 puts it at 18, while a top of 10
    // has no room and the text starts at the frame's own top.
    EXPECT_EQ(calls[0].y, GetParam().textTop);
}

INSTANTIATE_TEST_SUITE_P(Tops, FrameCaption,
                         testing::Values(CaptionCase{"InsideAt10", 10, 0, 10}, CaptionCase{"AboveAt30", 30, 0, 18},
                                         CaptionCase{"ScrolledTo30", 30, 3, 18}),
                         [](const testing::TestParamInfo<CaptionCase>& info) { return std::string(info.param.name); });

TEST(MeasureOverlay, NoLabelFlagsDrawNoCaption)
{
    DibCanvas canvas(64, 48, 24);
    ImageWindow window;
    CMeasureOverlay overlay;
    overlay.SetLabelFlags(0);
    gdiClearTextCalls();
    // The -1 marks that nothing was drawn; this square frame would otherwise have the ratio 1.
    EXPECT_EQ(overlay.DrawFrameCaption(canvas.dc, &window, RECT{0, 0, 10, 10}), -1.0);
    EXPECT_TRUE(gdiTextCalls().empty());
}

TEST(MeasureOverlay, TargetLeavesAGapAroundItsSmallCross)
{
    DibCanvas canvas(160, 120, 24);
    CMeasureOverlay overlay;
    overlay.DrawTarget(canvas.dc, RECT{0, 0, 160, 120});
    const COLORREF orange = RGB(255, 190, 0);
    // The centre is (80, 60). Column 10 is on the long arm, column 60 is 20 from the centre in the
    // gap, and column 75 is 5 from it on the small cross.
    EXPECT_EQ(GetPixel(canvas.dc, 10, 60), orange);
    EXPECT_EQ(GetPixel(canvas.dc, 60, 60), RGB(0, 0, 0)); // inside the gap
    EXPECT_EQ(GetPixel(canvas.dc, 75, 60), orange);       // the small cross
    EXPECT_EQ(GetBkMode(canvas.dc), OPAQUE);
}

namespace {

class Calibration : public ProfileTest
{
protected:
    // Queues the typed text and the button press before the dialog exists, as the calibrating call
    // does not return until the dialog has been answered.
    static void answer(const char* text)
    {
        mfcUserType(0, text);
        mfcUserClick(1025);
    }
};

} // namespace

TEST_F(Calibration, FromPointsStoresTheExtremesUnderTheAnswer)
{
    ImageWindow window;
    window.SetScrollRange(SB_HORZ, 0, 10);
    window.SetScrollPos(SB_HORZ, 1);
    CMeasureOverlay overlay;
    overlay.AddPoint(18, 10);
    overlay.AddPoint(48, 50);
    answer("100");
    // The points are 30 and 40 apart, so 50 pixels; the answer 100 gives a scale of 2.
    EXPECT_EQ(overlay.CalibrateFromPoints(&window, "Calibrate", "Length"), 100);
    EXPECT_EQ(overlay.Scale(), 2.0);
    CWinApp* app = AfxGetApp();
    // The scroll position of 1 shifts the stored columns by 8 pixels, 48 to 40 and 18 to 10. The
    // rows are not scrolled and stay at 50 and 10.
    EXPECT_EQ(app->GetProfileInt("CalibPosMaxX", "100", -1), 40u);
    EXPECT_EQ(app->GetProfileInt("CalibPosMinX", "100", -1), 10u);
    EXPECT_EQ(app->GetProfileInt("CalibPosMaxY", "100", -1), 50u);
    EXPECT_EQ(app->GetProfileInt("CalibPosMinY", "100", -1), 10u);

    // A fresh overlay without points has to rebuild the scale from the stored extremes: 30 by 40
    // is again 50 pixels for 100.
    CMeasureOverlay stored;
    answer("100");
    EXPECT_EQ(stored.CalibrateFromProfile("Calibrate"), 100);
    EXPECT_EQ(stored.Scale(), 2.0);
}

TEST_F(Calibration, OddAnswersGiveOddScales)
{
    ImageWindow window;
    CMeasureOverlay overlay;
    answer("380"); // no points: the start values span about 3.8e8 pixels
    EXPECT_EQ(overlay.CalibrateFromPoints(&window, "Calibrate", "Length"), 380);
    EXPECT_NEAR(overlay.Scale(), 380 / 3.7962e8, 1e-9);
    overlay.AddPoint(0, 0);
    overlay.AddPoint(30, 40);
    // Text that is no number counts as 0, and 0 over 50 pixels sets the scale to 0.
    answer("abc");
    EXPECT_EQ(overlay.CalibrateFromPoints(&window, "Calibrate", "Length"), 0);
    EXPECT_EQ(overlay.Scale(), 0.0);
    // A zero answer and this other button both return 0. A scale that is not zero beforehand tells
    // them apart, since the button must leave it alone.
    overlay.SetScale(1.5);
    mfcUserClick(1026);
    EXPECT_EQ(overlay.CalibrateFromPoints(&window, "Calibrate", "Length"), 0);
    EXPECT_EQ(overlay.Scale(), 1.5);
    EXPECT_EQ(overlay.CalibrateFromPoints(nullptr, "Calibrate", "Length"), 0);
    // The call without a window had no answer queued, and the earlier calls must have used up
    // theirs.
    EXPECT_EQ(mfcUserPending(), 0);
}
