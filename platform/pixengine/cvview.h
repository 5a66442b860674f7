#pragma once
// Internal: OpenCV views of RkImage pixels and small helpers shared by the processor's
// translation units.

#include "rkimage.h"
#include "rkpixellocker.h"

#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <new>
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

// A rectangle of the image (inside it) as a cv::Mat header (no copy).
inline cv::Mat regionMat(const RkImage& img, const QRect& r)
{
    return wholeMat(img)(cv::Rect(r.x(), r.y(), r.width(), r.height()));
}

// The region of interest as a cv::Mat header (no copy).
inline cv::Mat roiMat(const RkImage& img)
{
    return regionMat(img, img.getQRoi());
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

// --- depths -------------------------------------------------------------------------------

// 255 or 65535 for CV_8U or CV_16U.
inline double fullScaleOf(int cvDepth)
{
    return cvDepth == CV_16U ? 65535.0 : 255.0;
}

// Factor carrying samples from one depth to another: x 257 up, / 257 down (full scale to full scale).
inline double depthScale(int fromCvDepth, int toCvDepth)
{
    if (fromCvDepth == toCvDepth)
        return 1.0;
    return toCvDepth == CV_16U ? 257.0 : 1.0 / 257.0;
}

// A value rounded half up and clamped to [0, full]; NaN gives 0.
inline double clampedSample(double value, double full)
{
    const double v = std::floor(value + 0.5);
    return v >= 0.0 ? std::min(v, full) : 0.0;
}

// src into dst of the same size and channel count at dst's depth. 16 -> 8 is round(v / 257):
// convertTo rounds the product, and v / 257 never ends in .5.
inline void convertDepthMat(const cv::Mat& src, cv::Mat& dst)
{
    if (src.depth() == dst.depth())
        src.copyTo(dst);
    else
        src.convertTo(dst, dst.type(), depthScale(src.depth(), dst.depth()));
}

// --- channels -----------------------------------------------------------------------------

namespace detail {

// Luma 0.299 R + 0.587 G + 0.114 B rounded half up into channel 0 of dst (any channel count).
// OpenCV's RGB2GRAY rounds its 14-bit weights one off for some colours, hence the loop.
template <typename T, int SrcChannels>
void lumaRows(const cv::Mat& src, cv::Mat& dst)
{
    const int dcn = dst.channels();
    for (int y = 0; y < src.rows; ++y) {
        const T* s = src.ptr<T>(y);
        T* d = dst.ptr<T>(y);
        for (int x = 0; x < src.cols; ++x, s += SrcChannels, d += dcn) {
            if (SrcChannels == 1) {
                *d = *s;
            } else {
                const std::uint32_t sum = 299u * s[0] + 587u * s[1] + 114u * s[2] + 500u;
                *d = T(sum / 1000u);
            }
        }
    }
}

template <typename T>
void lumaInto(const cv::Mat& src, cv::Mat& dst)
{
    switch (src.channels()) {
    case 1: lumaRows<T, 1>(src, dst); break;
    case 3: lumaRows<T, 3>(src, dst); break;
    default: lumaRows<T, 4>(src, dst); break;
    }
}

template <typename T>
void fillChannelsT(cv::Mat& m, int first, int count, const double* values)
{
    T v[4];
    for (int i = 0; i < count; ++i)
        v[i] = cv::saturate_cast<T>(values[i]);
    const int cn = m.channels();
    for (int y = 0; y < m.rows; ++y) {
        T* p = m.ptr<T>(y) + first;
        for (int x = 0; x < m.cols; ++x, p += cn)
            for (int i = 0; i < count; ++i)
                p[i] = v[i];
    }
}

} // namespace detail

// Channel 0 of dst := luma of src (a copy for one-channel src); equal sizes and depths.
inline void lumaInto(const cv::Mat& src, cv::Mat& dst)
{
    CV_Assert(src.size() == dst.size() && src.depth() == dst.depth());
    if (src.depth() == CV_16U)
        detail::lumaInto<std::uint16_t>(src, dst);
    else
        detail::lumaInto<std::uint8_t>(src, dst);
}

// Channels first .. first + count - 1 of every pixel := values (in samples of m's depth);
// the other channels stay.
inline void fillChannels(cv::Mat& m, int first, int count, const double* values)
{
    CV_Assert(first >= 0 && count >= 0 && first + count <= m.channels() && count <= 4);
    if (count == 0)
        return;
    if (first == 0 && count == m.channels()) {
        m.setTo(cv::Scalar(values[0], count > 1 ? values[1] : 0.0, count > 2 ? values[2] : 0.0,
                           count > 3 ? values[3] : 0.0));
    } else if (m.depth() == CV_16U) {
        detail::fillChannelsT<std::uint16_t>(m, first, count, values);
    } else {
        detail::fillChannelsT<std::uint8_t>(m, first, count, values);
    }
}

// Channel count change at one depth: 1 -> 3 replicates, -> 4 adds opaque alpha, 4 -> 3 drops
// alpha, -> 1 takes luma.
inline void convertChannelsMat(const cv::Mat& src, cv::Mat& dst)
{
    const int sc = src.channels();
    const int dc = dst.channels();
    if (sc == dc) {
        src.copyTo(dst);
    } else if (dc == 1) {
        lumaInto(src, dst);
    } else {
        int code = cv::COLOR_RGBA2RGB;
        if (sc == 1)
            code = dc == 3 ? cv::COLOR_GRAY2RGB : cv::COLOR_GRAY2RGBA;
        else if (sc == 3)
            code = cv::COLOR_RGB2RGBA;
        cv::cvtColor(src, dst, code);
    }
}

// src into dst of the same size in dst's format (channels and depth). The intermediate keeps
// the smaller channel count: widening converts depth first, narrowing takes channels first.
inline void convertMat(const cv::Mat& src, cv::Mat& dst)
{
    CV_Assert(src.size() == dst.size());
    if (src.depth() == dst.depth()) {
        convertChannelsMat(src, dst);
    } else if (src.channels() == dst.channels()) {
        convertDepthMat(src, dst);
    } else if (dst.channels() > src.channels()) {
        cv::Mat tmp(src.size(), CV_MAKETYPE(dst.depth(), src.channels()));
        convertDepthMat(src, tmp);
        convertChannelsMat(tmp, dst);
    } else {
        cv::Mat tmp(src.size(), CV_MAKETYPE(src.depth(), dst.channels()));
        convertChannelsMat(src, tmp);
        convertDepthMat(tmp, dst);
    }
}

// --- regions ------------------------------------------------------------------------------

// Where a source of `srcSize` placed at `pos` of a destination of `dstSize` overlaps it:
// srcPart inside the source, dstPart inside the destination (equal sizes, maybe empty).
struct Placement
{
    cv::Rect srcPart;
    cv::Rect dstPart;
    bool empty() const { return dstPart.empty(); }
};

inline Placement place(cv::Size srcSize, cv::Size dstSize, cv::Point pos = cv::Point())
{
    const cv::Rect dst = cv::Rect(pos, srcSize) & cv::Rect(cv::Point(), dstSize);
    if (dst.empty())
        return {};
    return {cv::Rect(dst.tl() - pos, dst.size()), dst};
}

// The top-left overlap of two regions' views, both cut to it.
inline bool cutToOverlap(cv::Mat& a, cv::Mat& b)
{
    const Placement p = place(a.size(), b.size());
    if (p.empty())
        return false;
    a = a(p.srcPart);
    b = b(p.dstPart);
    return true;
}

} // namespace pixengine
