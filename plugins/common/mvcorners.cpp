/*
 * Runs OpenCV's corner detector on the image's region of interest and copies the points out.
 */
#include "mvcorners.h"

#include <rkimage.h>
#include <rkpixellocker.h>

#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>

#include <vector>

int detectCorners(RkImage* grey, int capacity, double minDistance, QPointF* out)
{
    if (!grey || grey->isNull() || grey->getChannelNum() != 1 || capacity < 1 || !out)
        return 0;
    const QRect roi = grey->getQRoi();
    if (roi.width() < 3 || roi.height() < 3)
        return 0;
    // The matrices below refer to the image's pixels without copying, so the lock must last until
    // detection is done.
    RkPixelLocker lock(grey);
    const cv::Mat whole = lock.getMat();
    cv::Mat view = whole(cv::Rect(roi.x(), roi.y(), roi.width(), roi.height()));
    // The detector takes 8-bit or float input only.
    thread_local cv::Mat asFloat;
    if (view.depth() != CV_8U) {
        view.convertTo(asFloat, CV_32F);
        view = asFloat;
    }
    thread_local std::vector<cv::Point2f> corners;
    try {
        cv::goodFeaturesToTrack(view, corners, capacity, 0.1, minDistance, cv::noArray(), 3, false, 0.04);
    } catch (const cv::Exception&) {
        return 0;
    }
    const int count = qMin(capacity, int(corners.size()));
    // Points are relative to the region's top left: with a region at (100, 50), a corner at image
    // pixel (110, 70) is written as (10, 20).
    for (int i = 0; i < count; ++i)
        out[i] = QPointF(corners[std::size_t(i)].x, corners[std::size_t(i)].y);
    return count;
}
