/*
 * Builds images from plain integer lists and reads them back as such lists, so that a test can
 * compare a whole picture with one equality. makeImage writes through a pixel locker, row by row
 * at the image's own step; filled builds on it, and allSamples on pixel. Coordinates count from
 * the corner of the whole image, even when a region is set.
 */
#pragma once
// Small images with known samples for the processor tests, and their samples read back.

#include "rkimage.h"
#include "rkpixellocker.h"
#include "rkpixengine.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace sampleimages {

using Samples = std::vector<int>;

constexpr auto D8 = RkImage::Depth8;
constexpr auto D16 = RkImage::Depth16;

inline RkPixEngine& engine()
{
    return *RkPixEngine::getInstance();
}

// An image from tightly packed samples (row after row).
inline RkImage makeImage(int w, int h, int channels, RkImage::BitDepth depth, const Samples& samples)
{
    RkImage img(w, h, channels, depth);
    RkPixelLocker lock(&img);
    for (int y = 0; y < h; ++y) {
        uchar* row = lock.getData() + std::size_t(y) * img.getStep();
        for (int i = 0; i < w * channels; ++i) {
            // The list has no row padding, so its index runs apart from the byte offset in the
            // image; at() throws when the list is shorter than w x h x channels.
            const int v = samples.at(std::size_t(y * w * channels + i));
            if (depth == RkImage::Depth16)
                reinterpret_cast<std::uint16_t*>(row)[i] = std::uint16_t(v);
            else
                row[i] = uchar(v);
        }
    }
    return img;
}

inline RkImage filled(int w, int h, int channels, RkImage::BitDepth depth, int value)
{
    return makeImage(w, h, channels, depth, Samples(std::size_t(w * h * channels), value));
}

inline Samples pixel(const RkImage& img, int x, int y)
{
    // The locker wants a non-const image, hence the cast; the pixels are only read.
    RkPixelLocker lock(const_cast<RkImage*>(&img));
    const uchar* row = lock.getData() + std::size_t(y) * img.getStep();
    Samples out;
    for (int c = 0; c < img.getChannelNum(); ++c) {
        const int i = x * img.getChannelNum() + c;
        out.push_back(img.getBitDepth() == RkImage::Depth16 ? reinterpret_cast<const std::uint16_t*>(row)[i]
                                                            : row[i]);
    }
    return out;
}

inline Samples allSamples(const RkImage& img)
{
    Samples out;
    for (int y = 0; y < img.getHeight(); ++y)
        for (int x = 0; x < img.getWidth(); ++x)
            for (int v : pixel(img, x, y))
                out.push_back(v);
    return out;
}

} // namespace sampleimages
