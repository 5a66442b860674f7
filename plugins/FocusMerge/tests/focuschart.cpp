/*
 * Builds synthetic images whose sharpness is known in advance, and measures and compares images
 * for the tests. A chart of noise and hard-edged shapes is blurred strip by strip to imitate a
 * subject with several depths. The fixed seed makes charts of the same size identical from run to
 * run.
 */
#include "focuschart.h"

#include <rkimage.h>
#include <rkpixellocker.h>
#include <rkpixengine.h>

#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>

#include <cstring>

namespace focustest {

std::unique_ptr<RkImage> makeChart(int width, int height, unsigned seed)
{
    cv::RNG rng(seed);
    cv::Mat grey(height, width, CV_8UC1);
    // The upper bound is exclusive, so the noise spans 60 to 195 and the shapes at 5 and 250 stand
    // out from it.
    rng.fill(grey, cv::RNG::UNIFORM, 60, 196);
    // One shape per 4000 pixels: a 160 x 120 chart gets 4.
    for (int i = 0; i < width * height / 4000; ++i) {
        const cv::Point c(rng.uniform(0, width), rng.uniform(0, height));
        const int v = rng.uniform(0, 2) ? 250 : 5;
        if (rng.uniform(0, 2))
            cv::circle(grey, c, rng.uniform(3, 14), cv::Scalar(v), cv::FILLED, cv::LINE_8);
        else
            cv::rectangle(grey, c, c + cv::Point(rng.uniform(2, 6), rng.uniform(10, 30)), cv::Scalar(v), cv::FILLED);
    }
    auto image = std::make_unique<RkImage>(width, height, 3, RkImage::Depth8);
    RkPixelLocker lock(image.get());
    cv::Mat target = lock.getMat();
    cv::cvtColor(grey, target, cv::COLOR_GRAY2RGB);
    return image;
}

RkImage* focusFrame(const RkImage& chart, const QVector<double>& depths, double z, const QPoint& shift)
{
    auto* frame = new RkImage(chart);
    RkPixelLocker source(const_cast<RkImage*>(&chart)), lock(frame);
    const cv::Mat src = source.getMat();
    cv::Mat dst = lock.getMat();
    const int count = depths.size();
    cv::Mat blurred;
    for (int k = 0; k < count; ++k) {
        const double sigma = 2 * std::abs(depths[k] - z);
        // Neighbouring zones share their bound, so rounding leaves no gap: 200 pixels in 3 zones
        // split at 66 and 133.
        const int x0 = chart.getWidth() * k / count, x1 = chart.getWidth() * (k + 1) / count;
        // With no kernel size given, the blur needs a positive sigma, so a zone in focus is copied
        // instead.
        if (sigma <= 0)
            blurred = src.clone();
        else
            cv::GaussianBlur(src, blurred, cv::Size(), sigma, sigma, cv::BORDER_REPLICATE);
        // The whole chart is blurred and only then cut, so pixels near a zone border blend with
        // their real neighbours.
        blurred.colRange(x0, x1).copyTo(dst.colRange(x0, x1));
    }
    if (!shift.isNull()) {
        const cv::Mat moved = (cv::Mat_<double>(2, 3) << 1, 0, shift.x(), 0, 1, shift.y());
        // The warp cannot work in place, so it reads from a copy. A shift of (4, -3) moves the
        // content 4 right and 3 up.
        cv::Mat copy = dst.clone();
        cv::warpAffine(copy, dst, moved, dst.size(), cv::INTER_NEAREST, cv::BORDER_REPLICATE);
    }
    return frame;
}

std::unique_ptr<RkImage> makeUniform(int width, int height, int value)
{
    auto image = std::make_unique<RkImage>(width, height, 3, RkImage::Depth8);
    image->fillColor(value, value, value);
    return image;
}

QRect zoneInterior(const QSize& size, int count, int zone, int margin)
{
    const int x0 = size.width() * zone / count, x1 = size.width() * (zone + 1) / count;
    // Both corner points belong to the rectangle, hence the - 1: zone 0 of 2 in 240 x 120 with
    // margin 10 runs from 10 to 109 both ways.
    return QRect(QPoint(x0 + margin, margin), QPoint(x1 - 1 - margin, size.height() - 1 - margin));
}

double focusValue(RkImage& image, const QRect& region)
{
    double mean = 0, focus = 0;
    image.setQRoi(region);
    RkPixEngine::getInstance()->computeFocusValue(&image, &mean, &focus);
    image.resetRoi();
    return focus;
}

bool samePixels(const RkImage& a, const RkImage& b)
{
    if (a.getQSize() != b.getQSize() || a.getChannelNum() != b.getChannelNum() || a.getBitDepth() != b.getBitDepth())
        return false;
    RkPixelLocker la(const_cast<RkImage*>(&a)), lb(const_cast<RkImage*>(&b));
    // Only the bytes of the samples are compared; padding at the row ends may differ, and so may
    // the two steps.
    const std::size_t row = std::size_t(a.getWidth()) * std::size_t(a.getChannelNum() * a.bytesPerSample());
    for (int y = 0; y < a.getHeight(); ++y)
        if (std::memcmp(la.getData() + std::size_t(y) * std::size_t(a.getStep()),
                        lb.getData() + std::size_t(y) * std::size_t(b.getStep()), row) != 0)
            return false;
    return true;
}

} // namespace focustest
