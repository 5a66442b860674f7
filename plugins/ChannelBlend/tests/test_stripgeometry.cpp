/*
 * Checks the pixel sizes worked out for the strip's cards from a display scale and an image
 * proportion. One table runs through both ways of computing them, which differ in rounding, and a
 * separate test derives the rectangles of cards and add card from the pitch.
 */
#include "mvstripgeometry.h"

#include <gtest/gtest.h>

#include <string>

namespace
{

struct GeometryCase
{
    std::string name;
    double scale, proportion;
    bool adding;
    int width, thumbHeight, pitch;
};

class MvStripGeometrySizes : public ::testing::TestWithParam<GeometryCase>
{
};

TEST_P(MvStripGeometrySizes, WidthHeightAndPitch)
{
    const GeometryCase& t = GetParam();
    const MvStripGeometry g = t.adding ? MvStripGeometry::forAdding(t.scale, t.proportion)
                                       : MvStripGeometry::forAdapting(t.scale, t.proportion);
    EXPECT_EQ(t.width, g.width);
    EXPECT_EQ(t.thumbHeight, g.thumbHeight);
    // The pitch is the thumbnail height plus 28 times the scale: 117 + 28 = 145, and at 1.25 it is
    // 146 + 35 = 181.
    EXPECT_EQ(t.pitch, g.pitch);
}

// 156 / (16/9) = 87.75: adding rounds to 88, adapting truncates to 87.
INSTANTIATE_TEST_SUITE_P(
    Cases, MvStripGeometrySizes,
    ::testing::Values(GeometryCase{"AddFourToThree", 1.0, 4.0 / 3.0, true, 156, 117, 145},
                      GeometryCase{"AddWideRounds", 1.0, 16.0 / 9.0, true, 156, 88, 116},
                      GeometryCase{"AdaptWideTruncates", 1.0, 16.0 / 9.0, false, 156, 87, 115},
                      GeometryCase{"AddAt125", 1.25, 4.0 / 3.0, true, 195, 146, 181},
                      GeometryCase{"AdaptAt125", 1.25, 4.0 / 3.0, false, 195, 146, 181}),
    [](const ::testing::TestParamInfo<GeometryCase>& info) { return info.param.name; });

TEST(MvStripGeometry, CardThumbnailAndAddCardRectangles)
{
    const MvStripGeometry g = MvStripGeometry::forAdding(1.0, 4.0 / 3.0);
    // Places count from 0, so card 2 starts at 2 * 145 = 290. After three cards the add card
    // starts at 3 * 145 = 435.
    EXPECT_EQ(QRectF(0, 290, 156, 145), g.cardRect(2));
    EXPECT_EQ(QRectF(1, 1, 154, 115), g.thumbnailSceneRect());
    EXPECT_EQ(QRectF(0, 435, 156, 125), g.addCardRect(3));
}

} // namespace
