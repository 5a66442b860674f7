#pragma once

#include <QRect>
#include <QVector>

#include <memory>

class RkImage;

namespace focustest {

// A grey-textured RGB 8-bit chart from a fixed seed: fine noise plus sharp-edged discs and bars.
std::unique_ptr<RkImage> makeChart(int width, int height, unsigned seed = 11);
// The chart blurred per vertical zone: zone k of `depths.size()` equal zones is blurred by a
// Gaussian of sigma = 2 x |depths[k] - z| (none at 0), then shifted by `shift` pixels (edges
// replicated).
RkImage* focusFrame(const RkImage& chart, const QVector<double>& depths, double z, const QPoint& shift = QPoint());
// A uniform RGB 8-bit image.
std::unique_ptr<RkImage> makeUniform(int width, int height, int value);
// The zones' interiors: zone k of `count` equal vertical zones less `margin` on every side.
QRect zoneInterior(const QSize& size, int count, int zone, int margin);
// The Laplacian focus value of the image's region.
double focusValue(RkImage& image, const QRect& region);
// True when both images have the same size, channels and samples.
bool samePixels(const RkImage& a, const RkImage& b);

} // namespace focustest
