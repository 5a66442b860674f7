/*
 * Checks the search for the painted part of a canvas and the decision whether cropping to it pays.
 * A canvas is filled with the unpainted colour, rectangles are painted through a region of
 * interest, and the bounds found must match them. Bounds are inclusive pixel positions, so a width
 * is right - left + 1.
 */
#include "mvpaintedbounds.h"

#include <rkimage.h>
#include <rkpixellocker.h>

#include <opencv2/core.hpp>

#include <gtest/gtest.h>

namespace {

struct BoundsCase
{
    const char* name;
    RkImage::BitDepth depth;
    QRect painted;  // null: nothing painted
    bool crop;
};

class PaintedBounds : public testing::TestWithParam<BoundsCase>
{
};

TEST_P(PaintedBounds, FindsThePaintedAreaAndDecidesTheCrop)
{
    const BoundsCase& c = GetParam();
    RkImage image(1000, 800, 3, c.depth);
    {
        // Unpainted: (254, 255, 255) at 8 bits, (0xFFFE, 0xFFFF, 0xFFFF) at 16.
        RkPixelLocker lock(&image);
        lock.getMat().setTo(c.depth == RkImage::Depth16 ? cv::Scalar(0xFFFE, 0xFFFF, 0xFFFF) : cv::Scalar(254, 255, 255));
    }
    if (!c.painted.isNull()) {
        image.setQRoi(c.painted);
        // Only the first channel differs from the unpainted colour, so a search that skipped that
        // channel would find nothing.
        image.fillColor(10, 255, 255, true);
        image.resetRoi();
    }
    const MvPaintedBounds b = findPaintedBounds(image);
    if (c.painted.isNull()) {
        // With nothing painted, left and right end up crossed, 999 and 0. Their distance alone
        // would look large enough to crop, yet the expected answer is to keep the image whole.
        EXPECT_EQ(b.left, 999);
        EXPECT_EQ(b.top, 0);
        EXPECT_EQ(b.right, 0);
        EXPECT_EQ(b.bottom, 799);
    } else {
        EXPECT_EQ(QRect(QPoint(b.left, b.top), QPoint(b.right, b.bottom)), c.painted);
    }
    EXPECT_EQ(b.worthCropping(), c.crop);
}

// Cropping starts at a distance of 320: columns 0 to 320 of the 321-wide area qualify, columns 100
// to 419 of the 320-wide one do not. The 16-bit area ends at column 999 and row 799, so the last
// column and row are covered too.
INSTANTIATE_TEST_SUITE_P(
    Stitch, PaintedBounds,
    testing::Values(BoundsCase{"Nothing", RkImage::Depth8, QRect(), false},
                    BoundsCase{"Area400x500", RkImage::Depth8, QRect(100, 50, 400, 500), true},
                    // |right - left| = 319: kept whole.
                    BoundsCase{"Area320x400", RkImage::Depth8, QRect(100, 50, 320, 400), false},
                    BoundsCase{"Area321x321", RkImage::Depth8, QRect(0, 0, 321, 321), true},
                    BoundsCase{"Area400x500At16Bits", RkImage::Depth16, QRect(600, 300, 400, 500), true}),
    [](const testing::TestParamInfo<BoundsCase>& i) { return std::string(i.param.name); });

TEST(PaintedBoundsShape, LeftAndRightComeFromAnyRow)
{
    RkImage image(600, 600, 3, RkImage::Depth8);
    image.fillColor(254, 255, 255);
    // The three patches give different sides: this one the top at 10, the next the left at 20 and
    // the bottom at 409, the last the right at 509. Taking left and right from the first painted
    // row would give 300 and 309.
    image.setRoi(300, 10, 10, 10);
    image.fillColor(0, 0, 0, true);
    image.setRoi(20, 400, 10, 10);
    image.fillColor(0, 0, 0, true);
    image.setRoi(500, 200, 10, 10);
    image.fillColor(0, 0, 0, true);
    image.resetRoi();
    const MvPaintedBounds b = findPaintedBounds(image);
    EXPECT_EQ(QRect(QPoint(b.left, b.top), QPoint(b.right, b.bottom)), QRect(QPoint(20, 10), QPoint(509, 409)));
}

} // namespace
