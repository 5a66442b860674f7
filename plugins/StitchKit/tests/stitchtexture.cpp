/*
 * Makes repeatable test images and compares them, so that a panorama test knows the true position
 * of the frames it feeds in. A test builds one large texture, cuts windows from it as camera
 * frames and checks where they end up. Pixels are reached through the cv::Mat of an RkPixelLocker
 * or through the engine's conversion under a region of interest.
 */
#include "stitchtexture.h"

#include <rkimage.h>
#include <rkpixellocker.h>
#include <rkpixengine.h>

#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>

namespace stitchtest {

std::unique_ptr<RkImage> makeTexture(int width, int height, unsigned seed)
{
    cv::RNG rng(seed);
    cv::Mat out(height, width, CV_8UC3, cv::Scalar::all(0));
    // Coarse to fine noise, each enlarged smoothly to the full size and added by its weight.
    const int cells[] = {8, 40, 200, 900};
    // The weights add up to 1, so the blended noise stays within 0 to 255 without clipping.
    const double weights[] = {0.35, 0.3, 0.2, 0.15};
    cv::Mat small, big;
    for (int i = 0; i < 4; ++i) {
        // Cell counts are per 6000 pixels, so the grain keeps its size in textures of different
        // sizes: at width 3000 the four passes have 4, 20, 100 and 450 cells. The floor of 2 keeps
        // a small texture from asking for an empty matrix.
        const int cw = qMax(2, width * cells[i] / 6000), ch = qMax(2, height * cells[i] / 6000);
        small.create(ch, cw, CV_8UC3);
        rng.fill(small, cv::RNG::UNIFORM, cv::Scalar::all(0), cv::Scalar::all(256));
        cv::resize(small, big, cv::Size(width, height), 0, 0, cv::INTER_LINEAR);
        cv::addWeighted(out, 1.0, big, weights[i], 0.0, out);
    }
    const int discs = width * height / 500;
    for (int i = 0; i < discs; ++i) {
        const cv::Point c(rng.uniform(0, width), rng.uniform(0, height));
        const int r = rng.uniform(2, 9);
        cv::circle(out, c, r, cv::Scalar(rng.uniform(0, 256), rng.uniform(0, 256), rng.uniform(0, 256)),
                   cv::FILLED, cv::LINE_AA);
    }
    auto image = std::make_unique<RkImage>(width, height, 3, RkImage::Depth8);
    RkPixelLocker lock(image.get());
    // Size and type match the image's, so copyTo fills the image's own buffer; with a mismatch it
    // would allocate another one and leave the image unfilled.
    out.copyTo(lock.getMat());
    return image;
}

// The caller owns the returned image.
RkImage* cutWindow(const RkImage& source, const QRect& window)
{
    auto* part = new RkImage(window.width(), window.height(), source.getChannelNum(), source.getBitDepth());
    RkImage& src = const_cast<RkImage&>(source);
    // The region is set on the source itself, hence the const_cast, and reset afterwards so that
    // later cuts see the whole image.
    src.setQRoi(window);
    RkPixEngine::getInstance()->convertImage(&src, part);
    src.resetRoi();
    return part;
}

std::unique_ptr<RkImage> makeUniform(int width, int height, int channels, int value)
{
    auto image = std::make_unique<RkImage>(width, height, channels, RkImage::Depth8);
    RkPixelLocker lock(image.get());
    lock.getMat().setTo(cv::Scalar::all(value));
    return image;
}

double correlation(const RkImage& a, const RkImage& b)
{
    RkPixelLocker la(const_cast<RkImage*>(&a)), lb(const_cast<RkImage*>(&b));
    cv::Mat ga, gb;
    const cv::Mat ma = la.getMat(), mb = lb.getMat();
    if (ma.channels() == 1) ga = ma; else cv::cvtColor(ma, ga, ma.channels() == 4 ? cv::COLOR_RGBA2GRAY : cv::COLOR_RGB2GRAY);
    if (mb.channels() == 1) gb = mb; else cv::cvtColor(mb, gb, mb.channels() == 4 ? cv::COLOR_RGBA2GRAY : cv::COLOR_RGB2GRAY);
    cv::Mat result;
    // Equal sizes leave a single placement, so the result is 1 x 1 and its one value is the score.
    cv::matchTemplate(ga, gb, result, cv::TM_CCOEFF_NORMED);
    return result.at<float>(0, 0);
}

} // namespace stitchtest
