// Statistics and matching: the operations behind panorama stitching, focus stacking and the
// histogram tool.

#include "rkpixengine.h"

#include "cvview.h"
#include "rkimage.h"

#include <QPoint>
#include <QSize>

#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <climits>
#include <initializer_list>
#include <vector>

using pixengine::convertMat;
using pixengine::fullScaleOf;
using pixengine::guarded;
using pixengine::roiMat;
using pixengine::usable;

namespace {

constexpr double kFull16Per8 = 257.0;

// Operations on several regions work on the overlap of their top-left corners.
cv::Size commonSize(std::initializer_list<cv::Size> sizes)
{
    cv::Size common(INT_MAX, INT_MAX);
    for (const cv::Size& s : sizes) {
        common.width = std::min(common.width, s.width);
        common.height = std::min(common.height, s.height);
    }
    return common;
}

cv::Mat topLeft(const cv::Mat& m, cv::Size size)
{
    return m(cv::Rect(cv::Point(0, 0), size));
}

// `src` in another format; `src` itself when it already has it.
cv::Mat inType(const cv::Mat& src, int type)
{
    if (src.type() == type)
        return src;
    cv::Mat converted(src.size(), type);
    convertMat(src, converted);
    return converted;
}

// Writes `result` into the destination view in the destination's format.
void store(const cv::Mat& result, cv::Mat dst)
{
    if (result.data != dst.data)
        convertMat(result, dst);
}

// Grey version for template matching: 8-bit when `depth` is CV_8U, fractions of full scale
// when CV_32F (so 8- and 16-bit images compare on one scale).
cv::Mat greyForMatching(const cv::Mat& m, int depth)
{
    cv::Mat grey = m;
    if (m.channels() != 1)
        cv::cvtColor(m, grey, m.channels() == 3 ? cv::COLOR_RGB2GRAY : cv::COLOR_RGBA2GRAY);
    if (grey.depth() == depth)
        return grey;
    cv::Mat converted;
    grey.convertTo(converted, depth, 1.0 / fullScaleOf(grey.depth()));
    return converted;
}

int matchingDepth(const cv::Mat& a, const cv::Mat& b)
{
    return a.depth() == CV_8U && b.depth() == CV_8U ? CV_8U : CV_32F;
}

// Best match of `pattern` in `image` (both grey, same depth) with the given OpenCV method.
void bestMatch(const cv::Mat& image, const cv::Mat& pattern, int method, cv::Point* where, double* score)
{
    cv::Mat result;
    cv::matchTemplate(image, pattern, result, method);
    cv::minMaxLoc(result, nullptr, score, nullptr, where);
    *score = std::clamp(*score, -1.0, 1.0);
}

// Pixels whose every channel is 0, as an 8-bit mask (255 there).
cv::Mat zeroPixels(const cv::Mat& m)
{
    cv::Mat any = m;
    if (m.channels() > 1) {
        // Samples are unsigned: the saturated channel sum is 0 only when all channels are.
        cv::transform(m, any, cv::Mat::ones(1, m.channels(), CV_32F));
    }
    cv::Mat zero;
    cv::compare(any, 0, zero, cv::CMP_EQ);
    return zero;
}

// a op b written into out's region, in out's format; b is taken in a's format.
template <class Op>
int combine(const RkImage* a, const RkImage* b, RkImage* out, Op op)
{
    if (!usable(a) || !usable(b) || !usable(out))
        return -1;
    return guarded([&] {
        const cv::Mat whole[3] = {roiMat(*a), roiMat(*b), roiMat(*out)};
        const cv::Size size = commonSize({whole[0].size(), whole[1].size(), whole[2].size()});
        const cv::Mat ma = topLeft(whole[0], size);
        const cv::Mat mb = inType(topLeft(whole[1], size), ma.type());
        cv::Mat mo = topLeft(whole[2], size);
        if (mo.type() == ma.type()) {
            op(ma, mb, mo);
        } else {
            cv::Mat result;
            op(ma, mb, result);
            store(result, mo);
        }
        return 0;
    });
}

} // namespace

int RkPixEngine::channelStatistics(const RkImage* img, int channel, double* mean, double* contrast)
{
    if (!usable(img) || channel < 0 || channel >= img->getChannelNum())
        return -1;
    return guarded([&] {
        cv::Scalar m, sd;
        cv::meanStdDev(roiMat(*img), m, sd);
        // 8-bit units at any depth, so contrast stays below 128.
        const double unit = img->getBitDepth() == RkImage::Depth16 ? kFull16Per8 : 1.0;
        if (mean)
            *mean = m[channel] / unit;
        if (contrast)
            *contrast = sd[channel] / unit;
        return 0;
    });
}

int RkPixEngine::minMax(const RkImage* img, float* min, float* max)
{
    if (!usable(img))
        return -1;
    return guarded([&] {
        double lo = 0, hi = 0;
        // One channel per column: extremes over every sample of the region.
        cv::minMaxLoc(roiMat(*img).reshape(1), &lo, &hi);
        const double full = img->fullScale();
        if (min)
            *min = float(lo / full);
        if (max)
            *max = float(hi / full);
        return 0;
    });
}

int RkPixEngine::normalize(RkImage* img, float* min, float* max, double low, double high, int /*flags*/)
{
    if (!usable(img))
        return -1;
    return guarded([&] {
        cv::Mat m = roiMat(*img);
        double lo = 0, hi = 0;
        cv::minMaxLoc(m.reshape(1), &lo, &hi);
        const double full = img->fullScale();
        if (min)
            *min = float(lo / full);
        if (max)
            *max = float(hi / full);
        if (hi > lo) {
            const double gain = (high - low) * full / (hi - lo);
            m.convertTo(m, -1, gain, low * full - lo * gain);
        }
        return 0;
    });
}

int RkPixEngine::subtractImage(const RkImage* a, const RkImage* b, RkImage* dst)
{
    // Unsigned saturation gives max(a - b, 0).
    return combine(a, b, dst, [](const cv::Mat& x, const cv::Mat& y, cv::Mat& out) { cv::subtract(x, y, out); });
}

int RkPixEngine::differenceImage(RkImage* a, const RkImage* b, RkImage* out)
{
    // Absolute: focus stacking needs the removed detail of both signs.
    return combine(a, b, out ? out : a,
                   [](const cv::Mat& x, const cv::Mat& y, cv::Mat& o) { cv::absdiff(x, y, o); });
}

int RkPixEngine::combineMasks(const RkImage* valid, RkImage* sel, RkImage* out)
{
    RkImage* target = out ? out : sel;
    if (!usable(valid) || !usable(sel) || !usable(target))
        return -1;
    return guarded([&] {
        const cv::Mat mv = roiMat(*valid), ms = roiMat(*sel), mt = roiMat(*target);
        const cv::Size size = commonSize({mv.size(), ms.size(), mt.size()});
        cv::Mat result = topLeft(mt, size);
        store(topLeft(ms, size), result);
        result.setTo(cv::Scalar::all(0), zeroPixels(topLeft(mv, size)));
        return 0;
    });
}

int RkPixEngine::smooth(RkImage* img, int size, RkImage* dst)
{
    RkImage* target = dst ? dst : img;
    if (!usable(img) || !usable(target) || size < 1)
        return -1;
    return guarded([&] {
        const cv::Mat src = roiMat(*img);
        cv::Mat out = roiMat(*target);
        // The region is the image: edges replicate its own border, nothing outside is read.
        const int border = cv::BORDER_REPLICATE | cv::BORDER_ISOLATED;
        if (out.size() == src.size() && out.type() == src.type()) {
            cv::blur(src, out, cv::Size(size, size), cv::Point(-1, -1), border);
        } else {
            cv::Mat result;
            cv::blur(src, result, cv::Size(size, size), cv::Point(-1, -1), border);
            const cv::Size common = commonSize({result.size(), out.size()});
            store(topLeft(result, common), topLeft(out, common));
        }
        return 0;
    });
}

int RkPixEngine::threshold(RkImage* img, const float* lo, const float* hi, int /*flags*/)
{
    if (!usable(img) || !lo || !hi)
        return -1;
    return guarded([&] {
        cv::Mat m = roiMat(*img);
        const double full = img->fullScale();
        const int cn = m.channels();
        const bool sameForAll = std::all_of(lo, lo + cn, [&](float v) { return v == lo[0]; })
            && std::all_of(hi, hi + cn, [&](float v) { return v == hi[0]; });
        if (sameForAll) {
            cv::threshold(m, m, lo[0] * full, hi[0] * full, cv::THRESH_BINARY);
            return 0;
        }
        cv::Mat plane;
        for (int c = 0; c < cn; ++c) {
            cv::extractChannel(m, plane, c);
            cv::threshold(plane, plane, lo[c] * full, hi[c] * full, cv::THRESH_BINARY);
            cv::insertChannel(plane, m, c);
        }
        return 0;
    });
}

int RkPixEngine::findPattern(const RkImage* img, const RkImage* pattern, int /*method*/, int pos[2],
                             float* score)
{
    if (!usable(img) || !usable(pattern) || !pos)
        return -1;
    return guarded([&] {
        const cv::Mat region = roiMat(*img), templ = roiMat(*pattern);
        if (templ.cols > region.cols || templ.rows > region.rows)
            return -1;
        const int depth = matchingDepth(region, templ);
        const cv::Mat greyTempl = greyForMatching(templ, depth);
        cv::Scalar mean, sd;
        cv::meanStdDev(greyTempl, mean, sd);
        cv::Point where(0, 0);
        double best = 0;
        // A flat pattern has no structure to locate; OpenCV would call every position perfect.
        if (sd[0] > 0)
            bestMatch(greyForMatching(region, depth), greyTempl, cv::TM_CCOEFF_NORMED, &where, &best);
        pos[0] = where.x;
        pos[1] = where.y;
        if (score)
            *score = float(best);
        return 0;
    });
}

int RkPixEngine::registerStrip(const RkImage* live, const RkImage* band, int edge, const QSize* strip,
                               QPoint* offset, double* score)
{
    int rc = -1;
    if (usable(live) && usable(band) && strip && offset) {
        rc = guarded([&] {
            const cv::Mat part = roiMat(*live), area = roiMat(*band);
            const int w = part.cols, h = part.rows;
            const int across = std::min(edge == 1 || edge == 2 ? strip->height() : strip->width(),
                                        edge == 1 || edge == 2 ? h : w);
            // Shortened by an eighth at each end so that it can slide along the band.
            cv::Rect rect;
            switch (edge) {
            case 1: rect = cv::Rect(w / 8, h - across, w - 2 * (w / 8), across); break;
            case 2: rect = cv::Rect(w / 8, 0, w - 2 * (w / 8), across); break;
            case 4: rect = cv::Rect(w - across, h / 8, across, h - 2 * (h / 8)); break;
            case 8: rect = cv::Rect(0, h / 8, across, h - 2 * (h / 8)); break;
            default: return -1;
            }
            if (rect.empty() || rect.width > area.cols || rect.height > area.rows)
                return -1;
            const int depth = matchingDepth(part, area);
            cv::Point where;
            double best = 0;
            // No mean removal: a uniform band still scores high against a plain strip.
            bestMatch(greyForMatching(area, depth), greyForMatching(part(rect), depth),
                      cv::TM_CCORR_NORMED, &where, &best);
            *offset = QPoint(rect.x - where.x, rect.y - where.y);
            if (score)
                *score = best;
            return 0;
        });
    }
    // A failed registration must not leave the caller's acceptance threshold in place.
    if (rc != 0 && score)
        *score = 0;
    return rc;
}

int RkPixEngine::createSeamMask(RkImage* mask1, const RkImage* comp, int feather)
{
    if (!usable(mask1) || !usable(comp) || mask1->getChannelNum() != 1)
        return -1;
    return guarded([&] {
        const cv::Mat mc = roiMat(*comp), mm = roiMat(*mask1);
        const cv::Size size = commonSize({mc.size(), mm.size()});
        const cv::Mat colours = topLeft(mc, size);
        // Unpainted composition: (254, 255, 255) scaled to the depth; alpha is not looked at.
        const double top = comp->fullScale();
        const double first = comp->getBitDepth() == RkImage::Depth16 ? 0xFFFE : 254;
        const cv::Scalar lower(first, top, top, 0), upper(first, top, top, top);
        cv::Mat unpainted;
        cv::inRange(colours, lower, upper, unpainted);
        cv::Mat painted = ~unpainted;
        cv::Mat distance;
        cv::distanceTransform(painted, distance, cv::DIST_L2, cv::DIST_MASK_PRECISE, CV_32F);
        // Full scale at distance 0, falling linearly to 0 at `feather` pixels into painted area.
        const double full = mask1->fullScale();
        const double ramp = std::max(feather, 1);
        cv::Mat out = topLeft(mm, size);
        distance.convertTo(out, out.type(), -full / ramp, full);
        return 0;
    });
}

int RkPixEngine::histogram(quint32* counts, quint32* total, const RkImage* img, int /*unused1*/,
                           int /*unused2*/, int bins)
{
    if (!counts || bins < 1 || !usable(img))
        return -1;
    return guarded([&] {
        // Counted per sample value, then folded into bins: exact integer counts at any size
        // (cv::calcHist returns float counts, inexact past 2^24).
        const cv::Mat m = roiMat(*img);
        const int samplesPerRow = m.cols * m.channels();
        const bool wide = m.depth() == CV_16U;
        std::vector<quint32> perValue(wide ? 65536 : 256, 0);
        for (int y = 0; y < m.rows; ++y) {
            if (wide) {
                const ushort* row = m.ptr<ushort>(y);
                for (int i = 0; i < samplesPerRow; ++i)
                    ++perValue[row[i]];
            } else {
                const uchar* row = m.ptr<uchar>(y);
                for (int i = 0; i < samplesPerRow; ++i)
                    ++perValue[row[i]];
            }
        }
        std::fill(counts, counts + bins, 0u);
        const quint64 values = perValue.size();
        for (quint64 v = 0; v < values; ++v)
            counts[v * quint64(bins) / values] += perValue[v];
        if (total)
            *total = quint32(quint64(m.rows) * quint64(samplesPerRow));
        return 0;
    });
}
