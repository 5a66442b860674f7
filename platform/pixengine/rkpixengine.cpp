// The processor's instance and its geometry, composition and point operations.
#include "rkpixengine.h"

#include "areareduction.h"
#include "cvview.h"
#include "rkcvsequence.h"
#include "rkimage.h"

#include <QImage>
#include <QPolygon>
#include <QTransform>

#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <vector>

namespace {

using pixengine::guarded;
using pixengine::roiMat;
using pixengine::usable;

// `result` (any format) into the top-left overlap of dst's region, in dst's format.
void storeInto(const cv::Mat& result, RkImage& dst)
{
    cv::Mat r = result;
    cv::Mat d = roiMat(dst);
    if (pixengine::cutToOverlap(r, d))
        pixengine::convertMat(r, d);
}

// Runs `op(in, out)` from img's region into dst's region, or in place when dst is null. `op`
// must accept an empty `out` (OpenCV creates it). Straight into the destination when format and
// size agree and nothing aliases, else through a temporary stored into dst's format.
template <class Op>
int applyInto(RkImage* img, RkImage* dst, Op op)
{
    if (!usable(img) || (dst && !usable(dst)))
        return -1;
    return guarded([&] {
        cv::Mat src = roiMat(*img);
        if (!dst || (dst == img && dst->getQRoi() == img->getQRoi())) {
            op(src, src);
            return 0;
        }
        cv::Mat d = roiMat(*dst);
        if (dst != img && d.type() == src.type() && d.size() == src.size()) {
            op(src, d);
            return 0;
        }
        cv::Mat result;
        op(src, result);
        storeInto(result, *dst);
        return 0;
    });
}

// dst := overlay x alpha + dst x (1 - alpha) for the colour channels (at most three) of dst;
// alpha is channel 3 of `alphaSrc`, `colour` holds the overlay colour in its first channels
// (CS apart); full alpha replaces a sample, alpha 0 leaves it. OpenCV's
// blendLinear takes float weights and 8-bit or float data only, hence the loop.
template <typename T, int CS, int DN>
void blendRows(const cv::Mat& colour, const cv::Mat& alphaSrc, cv::Mat& dst)
{
    constexpr std::uint32_t full = std::numeric_limits<T>::max();
    constexpr int nb = DN < 3 ? DN : 3;
    for (int y = 0; y < dst.rows; ++y) {
        const T* c = colour.ptr<T>(y);
        const T* a = alphaSrc.ptr<T>(y) + 3;
        T* d = dst.ptr<T>(y);
        for (int x = 0; x < dst.cols; ++x) {
            const std::uint32_t alpha = a[4 * x];
            if (alpha == 0) // most of a mask overlay
                continue;
            const std::uint32_t rest = full - alpha;
            // At most full x full + full / 2: fits 32 bits at 16-bit depth.
            for (int i = 0; i < nb; ++i)
                d[DN * x + i] = T((c[CS * x + i] * alpha + d[DN * x + i] * rest + full / 2) / full);
        }
    }
}

template <typename T>
void blendRows(const cv::Mat& colour, const cv::Mat& alphaSrc, cv::Mat& dst)
{
    switch (dst.channels()) {
    case 1: blendRows<T, 1, 1>(colour, alphaSrc, dst); break;
    case 3: blendRows<T, 4, 3>(colour, alphaSrc, dst); break;
    default: blendRows<T, 4, 4>(colour, alphaSrc, dst); break;
    }
}

// A 4-channel overlay (any depth) blended into dst of the same size; a one-channel dst takes
// the overlay's luma; dst's alpha stays.
void blendOver(const cv::Mat& overlay, cv::Mat& dst)
{
    cv::Mat ov = overlay;
    if (ov.depth() != dst.depth()) {
        cv::Mat scaled(ov.size(), CV_MAKETYPE(dst.depth(), 4));
        pixengine::convertDepthMat(ov, scaled);
        ov = scaled;
    }
    cv::Mat colour = ov;
    if (dst.channels() == 1) {
        colour = cv::Mat(ov.size(), CV_MAKETYPE(dst.depth(), 1));
        pixengine::lumaInto(ov, colour);
    }
    if (dst.depth() == CV_16U)
        blendRows<std::uint16_t>(colour, ov, dst);
    else
        blendRows<std::uint8_t>(colour, ov, dst);
}

// Source region at (x, y) of the destination region, clipped: 4 channels blend, others copy.
int compose(const RkImage* src, RkImage* dst, int x, int y)
{
    if (!usable(src) || !usable(dst))
        return -1;
    return guarded([&] {
        const cv::Mat s = roiMat(*src);
        cv::Mat d = roiMat(*dst);
        const pixengine::Placement p = pixengine::place(s.size(), d.size(), cv::Point(x, y));
        if (p.empty())
            return 0;
        cv::Mat part = s(p.srcPart);
        cv::Mat target = d(p.dstPart);
        // Regions of one image may overlap: read from a copy.
        if (src == dst)
            part = part.clone();
        if (part.channels() == 4)
            blendOver(part, target);
        else
            pixengine::convertMat(part, target);
        return 0;
    });
}

// One channel, 8-bit units, for matching grey values.
cv::Mat grey8(const cv::Mat& m)
{
    cv::Mat grey = m;
    if (m.channels() > 1) {
        grey = cv::Mat(m.size(), CV_MAKETYPE(m.depth(), 1));
        pixengine::lumaInto(m, grey);
    }
    if (grey.depth() != CV_8U) {
        cv::Mat eight;
        grey.convertTo(eight, CV_8U, 1.0 / 257.0);
        grey = eight;
    }
    return grey;
}

// Sutherland-Hodgman against one side of a window; a window edge of the result lies outside the
// image, so the even-odd coverage inside the image is kept.
std::vector<QPointF> clipSide(const std::vector<QPointF>& in, bool vertical, double bound, bool keepAbove)
{
    std::vector<QPointF> out;
    const auto coord = [vertical](const QPointF& p) { return vertical ? p.x() : p.y(); };
    const auto inside = [&](const QPointF& p) { return keepAbove ? coord(p) >= bound : coord(p) <= bound; };
    for (std::size_t i = 0; i < in.size(); ++i) {
        const QPointF& a = in[i];
        const QPointF& b = in[(i + 1) % in.size()];
        if (inside(a))
            out.push_back(a);
        if (inside(a) != inside(b)) {
            const double t = (bound - coord(a)) / (coord(b) - coord(a));
            out.push_back(a + (b - a) * t);
        }
    }
    return out;
}

// OpenCV's polygon fill works in 16.16 fixed point: points far outside are cut to a window
// around the image first.
void fillMappedPolygon(cv::Mat& m, const QPolygon& polygon, const QTransform& transform, const cv::Scalar& value)
{
    constexpr double kSafe = 16000.0;
    const QPolygonF exact = transform.map(QPolygonF(polygon));
    std::vector<cv::Point> points;
    int shift = 0;
    const bool inRange = std::all_of(exact.begin(), exact.end(), [](const QPointF& p) {
        return std::abs(p.x()) < kSafe && std::abs(p.y()) < kSafe;
    });
    if (inRange) {
        // Rounded as QTransform rounds integer polygons.
        points.reserve(std::size_t(exact.size()));
        for (const QPointF& p : exact)
            points.emplace_back(qRound(p.x()), qRound(p.y()));
    } else {
        std::vector<QPointF> clipped(exact.begin(), exact.end());
        clipped = clipSide(clipped, true, -2.0, true);
        clipped = clipSide(clipped, true, m.cols + 2.0, false);
        clipped = clipSide(clipped, false, -2.0, true);
        clipped = clipSide(clipped, false, m.rows + 2.0, false);
        shift = 4;
        for (const QPointF& p : clipped)
            points.emplace_back(cvRound(p.x() * 16.0), cvRound(p.y() * 16.0));
    }
    if (points.empty())
        return;
    const cv::Point* pts = points.data();
    const int count = int(points.size());
    cv::fillPoly(m, &pts, &count, 1, value, cv::LINE_8, shift);
}

} // namespace

RkPixEngine* RkPixEngine::getInstance()
{
    static RkPixEngine instance;
    return &instance;
}

RkPixEngine::~RkPixEngine() = default;

int RkPixEngine::flipImage(int axis, RkImage* img, RkImage* dst)
{
    if (axis != 0 && axis != 1)
        return -1;
    // OpenCV's code 0 reverses the rows, 1 mirrors the columns.
    const int code = axis == 1 ? 0 : 1;
    return applyInto(img, dst, [code](const cv::Mat& in, cv::Mat& out) { cv::flip(in, out, code); });
}

int RkPixEngine::resizeImage(const RkImage* src, RkImage* dst, int mode)
{
    if (!usable(src) || !usable(dst))
        return -1;
    return guarded([&] {
        cv::Mat s = roiMat(*src);
        cv::Mat d = roiMat(*dst);
        if (src == dst)
            s = s.clone();
        const bool shrinking = d.cols <= s.cols && d.rows <= s.rows;
        const bool area = shrinking && mode != 2;
        // Our own area reduction takes every image of ours (8 or 16 bits, 1, 3 or 4 channels);
        // OpenCV's stays behind it for any other.
        const auto resize = [&](const cv::Mat& from, cv::Mat& to) {
            if (!area || !pixengine::reduceArea(from, to))
                cv::resize(from, to, to.size(), 0, 0,
                           area ? cv::INTER_AREA : mode == 2 ? cv::INTER_CUBIC : cv::INTER_LINEAR);
        };
        if (s.type() == d.type()) {
            resize(s, d);
        } else if (shrinking) {
            cv::Mat small(d.size(), s.type());
            resize(s, small);
            pixengine::convertMat(small, d);
        } else {
            cv::Mat converted(s.size(), d.type());
            pixengine::convertMat(s, converted);
            resize(converted, d);
        }
        return 0;
    });
}

int RkPixEngine::reduceToView(const RkImage* src, QImage& view)
{
    if (!usable(src) || view.isNull() || view.format() != QImage::Format_RGB32)
        return -1;
    return guarded([&] {
        cv::Mat out(view.height(), view.width(), CV_8UC4, view.bits(), std::size_t(view.bytesPerLine()));
        return pixengine::reduceAreaToRgb32(roiMat(*src), out) ? 0 : -1;
    });
}

int RkPixEngine::pasteImage(const RkImage* src, RkImage* dst, int x, int y)
{
    return compose(src, dst, x, y);
}

int RkPixEngine::blendImage(RkImage* dst, const RkImage* overlay, int x, int y)
{
    if (!overlay || overlay->getChannelNum() != 4)
        return -1;
    return compose(overlay, dst, x, y);
}

int RkPixEngine::copyChannel(const RkImage* src, int srcChannel, RkImage* dst, int dstChannel)
{
    if (!usable(src) || !usable(dst) || srcChannel < 0 || srcChannel >= src->getChannelNum() || dstChannel < 0
        || dstChannel >= dst->getChannelNum())
        return -1;
    return guarded([&] {
        cv::Mat s = roiMat(*src);
        cv::Mat d = roiMat(*dst);
        pixengine::cutToOverlap(s, d);
        int fromTo[2] = {srcChannel, dstChannel};
        if (s.depth() != d.depth() || src == dst) {
            cv::Mat one;
            cv::extractChannel(s, one, srcChannel);
            cv::Mat scaled(one.size(), CV_MAKETYPE(d.depth(), 1));
            pixengine::convertDepthMat(one, scaled);
            s = scaled;
            fromTo[0] = 0;
        }
        cv::mixChannels(&s, 1, &d, 1, fromTo, 1);
        return 0;
    });
}

int RkPixEngine::invertImage(RkImage* img)
{
    if (!usable(img))
        return -1;
    return guarded([&] {
        cv::Mat m = roiMat(*img);
        if (m.channels() == 4) {
            // The alpha channel says where the image is, not what it shows: it stays.
            const double full = img->fullScale();
            cv::bitwise_xor(m, cv::Scalar(full, full, full, 0.0), m);
        } else {
            cv::bitwise_not(m, m);
        }
        return 0;
    });
}

int RkPixEngine::fillPolygon(RkImage* img, const QPolygon& polygon, const QTransform& transform, const float value[4])
{
    if (!usable(img) || !value)
        return -1;
    return guarded([&] {
        const double full = img->fullScale();
        const cv::Scalar colour(pixengine::clampedSample(value[0] * full, full),
                                pixengine::clampedSample(value[1] * full, full),
                                pixengine::clampedSample(value[2] * full, full),
                                pixengine::clampedSample(value[3] * full, full));
        cv::Mat m = roiMat(*img);
        fillMappedPolygon(m, polygon, transform, colour);
        return 0;
    });
}

int RkPixEngine::computeFocusValue(const RkImage* img, double* mean, double* focus)
{
    if (!usable(img))
        return -1;
    return guarded([&] {
        const cv::Mat m = roiMat(*img);
        cv::Mat grey;
        m.convertTo(grey, CV_32FC(m.channels()), pixengine::depthScale(m.depth(), CV_8U));
        if (m.channels() > 1)
            cv::cvtColor(grey, grey, m.channels() == 3 ? cv::COLOR_RGB2GRAY : cv::COLOR_RGBA2GRAY);
        cv::Mat laplacian;
        cv::Laplacian(grey, laplacian, CV_32F);
        cv::Scalar lapMean;
        cv::Scalar lapDev;
        cv::meanStdDev(laplacian, lapMean, lapDev);
        if (mean)
            *mean = cv::mean(grey)[0];
        if (focus)
            *focus = lapDev[0] * lapDev[0];
        return 0;
    });
}

int RkPixEngine::convertColorFromRgb(float r, float g, float b, float* lightness, float* hue, float* saturation)
{
    return guarded([&] {
        const auto unit = [](float v) { return v >= 0.0f ? std::min(v, 1.0f) : 0.0f; };
        float rgb[3] = {unit(r), unit(g), unit(b)};
        float hls[3] = {0.0f, 0.0f, 0.0f};
        const cv::Mat in(1, 1, CV_32FC3, rgb);
        cv::Mat out(1, 1, CV_32FC3, hls);
        cv::cvtColor(in, out, cv::COLOR_RGB2HLS);
        if (lightness)
            *lightness = hls[1];
        if (hue)
            *hue = hls[0];
        if (saturation)
            *saturation = hls[2];
        return 0;
    });
}

int RkPixEngine::findContour(RkCVSequence* seq, const RkImage* img, int x, int y, int tolerance, int maxSize,
                             int* a, int* b, bool eightConnected)
{
    if (!seq)
        return -1;
    seq->setFailed(true);
    if (!usable(img) || maxSize < 1)
        return -1;
    const QRect roi = img->getQRoi();
    if (x < 0 || y < 0 || x >= roi.width() || y >= roi.height())
        return -1;
    return guarded([&] {
        // The fill may reach `bound` pixels either way from the seed; beyond the image it never can.
        const int bound = std::min(maxSize, std::max(roi.width(), roi.height()) + 1);
        const cv::Rect window = cv::Rect(x - bound + 1, y - bound + 1, 2 * bound - 1, 2 * bound - 1)
                                & cv::Rect(0, 0, roi.width(), roi.height());
        const cv::Mat grey = grey8(roiMat(*img)(window));
        cv::Mat mask = cv::Mat::zeros(window.height + 2, window.width + 2, CV_8U);
        const int t = std::clamp(tolerance, 0, 255);
        const int flags = (eightConnected ? 8 : 4) | cv::FLOODFILL_FIXED_RANGE | cv::FLOODFILL_MASK_ONLY | (1 << 8);
        cv::Rect box;
        const int filled = cv::floodFill(grey, mask, cv::Point(x - window.x, y - window.y), cv::Scalar(), &box,
                                         cv::Scalar(t), cv::Scalar(t), flags);
        // A region as large as the bound is background, not an object.
        if (box.width >= bound || box.height >= bound)
            return -1;

        std::vector<std::vector<cv::Point>> contours;
        cv::findContours(mask(cv::Rect(1, 1, window.width, window.height)), contours, cv::RETR_EXTERNAL,
                         cv::CHAIN_APPROX_SIMPLE);
        if (contours.empty())
            return -1;
        const auto& outer = *std::max_element(contours.begin(), contours.end(),
                                              [](const auto& l, const auto& r) { return l.size() < r.size(); });
        const int count = int(outer.size());
        seq->resize(count);
        for (int i = 0; i < count; ++i)
            seq->putPoint(i, outer[std::size_t(i)].x - box.x, outer[std::size_t(i)].y - box.y);
        const QPointF offset(window.x + box.x, window.y + box.y);
        seq->setOffset(offset);
        seq->setReferencePoint(QPointF(x, y) - offset);
        seq->setFailed(false);
        if (a)
            *a = count;
        if (b)
            *b = filled;
        return 0;
    });
}

int RkPixEngine::multiplyChannels(RkImage* img, const float factors[4], int /*flags*/, RkImage* dst)
{
    if (!factors)
        return -1;
    const cv::Scalar f(factors[0], factors[1], factors[2], factors[3]);
    return applyInto(img, dst, [&f](const cv::Mat& in, cv::Mat& out) { cv::multiply(in, f, out); });
}

int RkPixEngine::adjustLevels(RkImage* img, const float lo[3], const float hi[3], double outLo, double outHi,
                              RkImage* dst)
{
    if (!lo || !hi || !usable(img))
        return -1;
    const int cn = img->getChannelNum();
    const int colours = std::min(cn, 3);
    for (int c = 0; c < colours; ++c)
        if (!(hi[c] != lo[c]))
            return -1;
    const double full = img->fullScale();
    // v -> outLo + (v - lo) (outHi - outLo) / (hi - lo), in samples; alpha passes unchanged.
    cv::Mat_<double> map = cv::Mat_<double>::zeros(cn, cn + 1);
    cv::Scalar floor = cv::Scalar::all(0.0);
    cv::Scalar ceiling = cv::Scalar::all(full);
    for (int c = 0; c < cn; ++c) {
        if (c < colours) {
            const double k = (outHi - outLo) / (double(hi[c]) - double(lo[c]));
            map(c, c) = k;
            map(c, cn) = full * (outLo - double(lo[c]) * k);
            floor[c] = pixengine::clampedSample(std::min(outLo, outHi) * full, full);
            ceiling[c] = pixengine::clampedSample(std::max(outLo, outHi) * full, full);
        } else {
            map(c, c) = 1.0;
        }
    }
    const bool narrowed = floor != cv::Scalar::all(0.0) || ceiling != cv::Scalar::all(full);
    return applyInto(img, dst, [&](const cv::Mat& in, cv::Mat& out) {
        cv::transform(in, out, map);
        if (narrowed) {
            cv::max(out, floor, out);
            cv::min(out, ceiling, out);
        }
    });
}

int RkPixEngine::addImage(RkImage* dst, const RkImage* src, RkImage* out)
{
    if (!usable(dst) || !usable(src) || (out && !usable(out)))
        return -1;
    return guarded([&] {
        cv::Mat a = roiMat(*dst);
        cv::Mat b = roiMat(*src);
        pixengine::cutToOverlap(a, b);
        if (b.type() != a.type() || src == dst) {
            cv::Mat converted(b.size(), a.type());
            pixengine::convertMat(b, converted);
            b = converted;
        }
        if (!out || (out == dst && out->getQRoi() == dst->getQRoi())) {
            cv::add(a, b, a);
            return 0;
        }
        cv::Mat sum;
        cv::add(a, b, sum);
        storeInto(sum, *out);
        return 0;
    });
}
