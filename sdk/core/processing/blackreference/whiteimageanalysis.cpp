/*
 * Reduces a raw white image to seven percentiles per channel and derives from them its evenness,
 * colour deviation and brightest levels. A one-channel image needs a single histogram; a Bayer
 * image is split into four planes whose two green curves are averaged. The colour with the largest
 * median is the reference: the others are scaled to it before they are compared. The caller's
 * histogram is rebuilt for each plane, so its earlier content is lost.
 */
#include "processing/blackreference/whiteimageanalysis.h"

#include "processing/blackreference/exposurectrlparam.h"

#include <cmath>

namespace {

// Percentiles 10, 30, 50, 70, 90 form a colour's curve; the last two judge the exposure.
constexpr double kLevels[7] = {10.0, 30.0, 50.0, 70.0, 90.0, 99.95, 99.999};
constexpr int kCurve = 5;
constexpr int kMedian = 2;

struct Curve
{
    double v[7];
};

Curve curveOf(const LevelHistogram& histogram)
{
    Curve c{};
    for (int i = 0; i < 7; ++i)
        c.v[i] = histogram.percentile(kLevels[i]);
    return c;
}

// A zero median would divide by zero, so the bare width is returned then. Otherwise 100, 200 and
// 250 at p10, p50 and p90 give 150 / 200 = 0.75.
double spreadOf(const Curve& c)
{
    const double width = c.v[4] - c.v[0];
    return c.v[kMedian] != 0.0 ? width / c.v[kMedian] : width;
}

} // namespace

int32_t analyseWhiteImage(const uint16_t* pixels, int32_t width, int32_t height, int32_t redOffset,
                          LevelHistogram& histogram, WhiteImageAnalysis& out)
{
    // Reset first, so a failed histogram leaves zeros and a one-channel image keeps a colour
    // deviation of 0.
    out = WhiteImageAnalysis{};
    if (redOffset < 0 || redOffset > 3) {
        const int32_t result = histogram.buildImage(pixels, width, height);
        if (result < 0)
            return result;
        const Curve c = curveOf(histogram);
        out.spread = spreadOf(c);
        out.p9995 = c.v[5];
        out.p99999 = c.v[6];
        return 0;
    }
    Curve planes[4];
    for (int32_t plane = 0; plane < 4; ++plane) {
        const int32_t result = histogram.buildBayerPlane(pixels, width, height, plane);
        if (result < 0)
            return result;
        planes[plane] = curveOf(histogram);
    }
    // The two greens become one curve; the three curves take places 0, 1, 2.
    const bool greensOnDiagonal = redOffset == 1 || redOffset == 2;
    // Red at 0 or 3 puts the greens on planes 1 and 2, red at 1 or 2 on planes 0 and 3.
    const int32_t greenA = greensOnDiagonal ? 0 : 1;
    const int32_t greenB = greensOnDiagonal ? 3 : 2;
    const int32_t placePlane[3] = {0, 1, greensOnDiagonal ? 2 : 3};
    Curve curves[3] = {planes[placePlane[0]], planes[placePlane[1]], planes[placePlane[2]]};
    // greenA serves as plane number and as place alike, because places 0 and 1 always hold planes
    // 0 and 1.
    Curve& green = curves[greenA];
    for (int i = 0; i < 7; ++i)
        green.v[i] = (planes[greenA].v[i] + planes[greenB].v[i]) / 2.0;

    int32_t reference = 0;
    for (int32_t k = 1; k < 3; ++k) {
        if (curves[k].v[kMedian] > curves[reference].v[kMedian])
            reference = k;
    }
    const double largest = curves[reference].v[kMedian];
    for (Curve& c : curves) {
        // A black colour cannot be scaled and stays at its own level, so it counts as a large
        // deviation beside a bright one.
        if (c.v[kMedian] == 0.0)
            continue;
        // With medians 40000 and 10000 the darker curve is multiplied by 4, which leaves only
        // differences of shape.
        const double scale = largest / c.v[kMedian];
        for (int i = 0; i < kCurve; ++i)
            c.v[i] *= scale;
    }
    double sum = 0.0;
    for (const Curve& c : curves) {
        for (int i = 0; i < kCurve; ++i)
            sum += (c.v[i] - curves[reference].v[i]) * (c.v[i] - curves[reference].v[i]);
    }
    // An all-black image has no colour to compare.
    out.colourDeviation = largest > 0.0 ? std::sqrt(sum) / largest : 0.0;
    out.spread = spreadOf(curves[reference]);
    // Taken from the unscaled plane, since exposure is judged by real sample levels and not by the
    // averaged green curve.
    out.p9995 = planes[placePlane[reference]].v[5];
    out.p99999 = planes[placePlane[reference]].v[6];
    return 0;
}
