#pragma once
// Uniform test images and pixel reads in 8-bit units, shared by the merge, strip and window tests.
#include <rkimage.h>

#include <gtest/gtest.h>

#include <memory>

namespace cbtest
{

inline std::unique_ptr<RkImage> uniform(int w, int h, int channels, int r, int g, int b,
                                        RkImage::BitDepth depth = RkImage::Depth8)
{
    auto img = std::make_unique<RkImage>(w, h, channels, depth, nullptr, 4u);
    img->fillColor(float(r), float(g), float(b), false);
    return img;
}

struct Rgb
{
    int r, g, b;
};

inline Rgb at(const RkImage* img, int x = 0, int y = 0)
{
    float r = 0, g = 0, b = 0;
    img->getDataAt(x, y, r, g, b);
    return {int(r * 255.0f + 0.5f), int(g * 255.0f + 0.5f), int(b * 255.0f + 0.5f)};
}

inline void expectNear(const Rgb& got, const Rgb& want)
{
    EXPECT_NEAR(got.r, want.r, 1);
    EXPECT_NEAR(got.g, want.g, 1);
    EXPECT_NEAR(got.b, want.b, 1);
}

} // namespace cbtest
