#pragma once

#include <QRect>

#include <memory>

class RkImage;

namespace stitchtest {

// An RGB 8-bit texture from a fixed seed: smoothed noise at several scales plus scattered discs,
// so that every window has corners and no two windows look alike.
std::unique_ptr<RkImage> makeTexture(int width, int height, unsigned seed = 7);
// A copy of the source's pixels in `window` (inside the source).
RkImage* cutWindow(const RkImage& source, const QRect& window);
// A uniform image.
std::unique_ptr<RkImage> makeUniform(int width, int height, int channels, int value);
// Normalised correlation (mean removed) of two equally sized images' grey values.
double correlation(const RkImage& a, const RkImage& b);

} // namespace stitchtest
