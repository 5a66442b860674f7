#pragma once
// Internal: OpenCV views of RkImage pixels, shared by the processor's translation units.

#include "rkimage.h"
#include "rkpixellocker.h"

#include <opencv2/core.hpp>

#include <utility>

namespace pixengine {

// CV_8UC(n) or CV_16UC(n) for the image's format.
inline int cvType(const RkImage& img)
{
    return CV_MAKETYPE(img.getBitDepth() == RkImage::Depth16 ? CV_16U : CV_8U, img.getChannelNum());
}

// Non-null with a non-empty region.
inline bool usable(const RkImage* img)
{
    return img && !img->isNull() && !img->getQRoi().isEmpty();
}

// The whole image as a cv::Mat header over its pixels (no copy).
inline cv::Mat wholeMat(const RkImage& img)
{
    RkPixelLocker locker(const_cast<RkImage*>(&img));
    return cv::Mat(img.getHeight(), img.getWidth(), cvType(img), locker.getData(), std::size_t(img.getStep()));
}

// The region of interest as a cv::Mat header (no copy).
inline cv::Mat roiMat(const RkImage& img)
{
    const QRect r = img.getQRoi();
    return wholeMat(img)(cv::Rect(r.x(), r.y(), r.width(), r.height()));
}

// Runs an OpenCV-backed body; OpenCV exceptions never leave the processor.
template <class Body>
int guarded(Body&& body)
{
    try {
        return std::forward<Body>(body)();
    } catch (const cv::Exception&) {
        return -1;
    } catch (const std::bad_alloc&) {
        return -1;
    }
}

} // namespace pixengine
