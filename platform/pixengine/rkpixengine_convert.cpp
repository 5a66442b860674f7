// Channel, depth and colour-space conversions of the processor.
#include "rkpixengine.h"

#include "cvview.h"
#include "rkimage.h"

#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>

namespace {

using pixengine::convertDepthMat;
using pixengine::convertMat;
using pixengine::guarded;
using pixengine::lumaInto;
using pixengine::roiMat;
using pixengine::usable;
using pixengine::wholeMat;

bool validChannels(int channels)
{
    return channels == 1 || channels == 3 || channels == 4;
}

bool validDepth(int bits)
{
    return bits == RkImage::Depth8 || bits == RkImage::Depth16;
}

bool validFormat(const RkImage& img)
{
    return validChannels(img.getChannelNum()) && validDepth(img.getBitDepth());
}

// The top-left overlap of the source's and the destination's regions.
void overlap(const RkImage& src, const RkImage& dst, cv::Mat& s, cv::Mat& d)
{
    s = roiMat(src);
    d = roiMat(dst);
    pixengine::cutToOverlap(s, d);
}

// Replaces the whole image by its conversion to (channels, depth); the region is kept.
int reformat(RkImage* img, int channels, RkImage::BitDepth depth)
{
    if (!usable(img) || !validFormat(*img) || !validChannels(channels) || !validDepth(depth))
        return -1;
    if (img->getChannelNum() == channels && img->getBitDepth() == depth)
        return 0;
    return guarded([&] {
        RkImage converted(img->getWidth(), img->getHeight(), channels, depth);
        cv::Mat dst = wholeMat(converted);
        convertMat(wholeMat(*img), dst);
        const bool wholeRoi = img->isRoiReset();
        const QRect roi = img->getQRoi();
        img->swapData(&converted);
        if (!wholeRoi)
            img->setQRoi(roi);
        return 0;
    });
}

} // namespace

int RkPixEngine::convertImage(const RkImage* src, RkImage* dst)
{
    if (!usable(src) || !usable(dst) || !validFormat(*src) || !validFormat(*dst))
        return -1;
    // One image has one region and one format: nothing to do.
    if (src == dst)
        return 0;
    return guarded([&] {
        cv::Mat s;
        cv::Mat d;
        overlap(*src, *dst, s, d);
        convertMat(s, d);
        return 0;
    });
}

int RkPixEngine::convertChannels(RkImage* img, int channels)
{
    return reformat(img, channels, img ? img->getBitDepth() : RkImage::Depth8);
}

int RkPixEngine::convertChannelsInto(const RkImage* src, RkImage* dst3)
{
    if (!dst3 || dst3->getChannelNum() != 3)
        return -1;
    return convertImage(src, dst3);
}

int RkPixEngine::convertBitDepth(RkImage* img, int bits)
{
    if (!validDepth(bits))
        return -1;
    return reformat(img, img ? img->getChannelNum() : 0, RkImage::BitDepth(bits));
}

int RkPixEngine::convertToGray(RkImage* img)
{
    return convertChannels(img, 1);
}

int RkPixEngine::convertToGray(const RkImage* src, RkImage* dst1)
{
    if (!dst1 || dst1->getChannelNum() != 1)
        return -1;
    return convertImage(src, dst1);
}

int RkPixEngine::convertColorSpace(const RkImage* frame, RkImage* dst)
{
    if (!usable(frame) || !usable(dst) || !validFormat(*frame) || !validFormat(*dst))
        return -1;
    return guarded([&] {
        cv::Mat s;
        cv::Mat d;
        overlap(*frame, *dst, s, d);
        if (s.depth() != d.depth()) {
            cv::Mat scaled(s.size(), CV_MAKETYPE(d.depth(), s.channels()));
            convertDepthMat(s, scaled);
            s = scaled;
        } else if (frame == dst) {
            s = s.clone(); // in place: luma is read after the chroma is written
        }
        if (d.channels() > 1) {
            // Y', Cb, Cr (full range); grey has neutral chroma; a fourth channel is opaque.
            const double half = d.depth() == CV_16U ? 32768.0 : 128.0;
            const double neutral[] = {half, half, double(dst->fullScale())};
            if (s.channels() == 1)
                pixengine::fillChannels(d, 1, d.channels() - 1, neutral);
            else if (d.channels() == 4)
                pixengine::fillChannels(d, 3, 1, neutral + 2);
            if (s.channels() > 1) {
                cv::Mat ycrcb;
                cv::cvtColor(s, ycrcb, cv::COLOR_RGB2YCrCb);
                const int crCbToCbCr[] = {2, 1, 1, 2};
                cv::mixChannels(&ycrcb, 1, &d, 1, crCbToCbCr, 2);
            }
        }
        // The same luma as convertToGray, so brightness agrees between the two.
        lumaInto(s, d);
        return 0;
    });
}
