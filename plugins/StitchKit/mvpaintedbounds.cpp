#include "mvpaintedbounds.h"

#include <rkimage.h>
#include <rkpixellocker.h>

#include <cstdint>
#include <cstdlib>

namespace {

template <typename T>
bool painted(const T* px, T first, T full)
{
    return px[0] != first || px[1] != full || px[2] != full;
}

template <typename T>
MvPaintedBounds scan(const uchar* data, int step, int w, int h, int channels, T first, T full)
{
    MvPaintedBounds b{w - 1, 0, 0, h - 1};
    const auto row = [&](int y) { return reinterpret_cast<const T*>(data + std::size_t(y) * step); };
    int y = 0;
    // Top and left: rows from the top; once a row is found, later rows only narrow the left.
    for (; y < h; ++y) {
        const T* r = row(y);
        int x = 0;
        while (x < w && !painted(r + x * channels, first, full))
            ++x;
        if (x < w) {
            b.top = y;
            b.left = x;
            break;
        }
    }
    if (y == h)
        return b;
    for (int yy = y + 1; yy < h; ++yy) {
        const T* r = row(yy);
        for (int x = 0; x < b.left; ++x)
            if (painted(r + x * channels, first, full)) {
                b.left = x;
                break;
            }
    }
    for (int yy = h - 1; yy >= 0; --yy) {
        const T* r = row(yy);
        int x = w - 1;
        while (x >= 0 && !painted(r + x * channels, first, full))
            --x;
        if (x >= 0) {
            b.bottom = yy;
            b.right = x;
            break;
        }
    }
    for (int yy = b.bottom - 1; yy >= b.top; --yy) {
        const T* r = row(yy);
        for (int x = w - 1; x > b.right; --x)
            if (painted(r + x * channels, first, full)) {
                b.right = x;
                break;
            }
    }
    return b;
}

bool painted8(const uchar* px)
{
    return painted<std::uint8_t>(px, 254, 255);
}

bool painted16(const std::uint16_t* px)
{
    return painted<std::uint16_t>(px, 0xFFFE, 0xFFFF);
}

} // namespace

bool MvPaintedBounds::worthCropping() const
{
    return std::abs(bottom - top) >= 320 && std::abs(right - left) >= 320 && top < bottom && left < right;
}

MvPaintedBounds findPaintedBounds(const RkImage& image)
{
    const int w = image.getWidth(), h = image.getHeight();
    if (image.isNull() || image.getChannelNum() < 3)
        return MvPaintedBounds{w - 1, 0, 0, h - 1};
    RkPixelLocker lock(const_cast<RkImage*>(&image));
    if (image.getBitDepth() == RkImage::Depth16)
        return scan<std::uint16_t>(lock.getData(), image.getStep(), w, h, image.getChannelNum(), 0xFFFE, 0xFFFF);
    return scan<std::uint8_t>(lock.getData(), image.getStep(), w, h, image.getChannelNum(), 254, 255);
}

bool hasUnpainted(const RkImage& image)
{
    if (image.isNull() || image.getChannelNum() < 3)
        return false;
    const QRect roi = image.getQRoi();
    RkPixelLocker lock(const_cast<RkImage*>(&image));
    const int channels = image.getChannelNum();
    const bool wide = image.getBitDepth() == RkImage::Depth16;
    const int sample = wide ? 2 : 1;
    for (int y = roi.top(); y <= roi.bottom(); ++y) {
        const uchar* row = lock.getData() + std::size_t(y) * image.getStep() + std::size_t(roi.left()) * channels * sample;
        for (int x = 0; x < roi.width(); ++x) {
            const bool painted = wide ? painted16(reinterpret_cast<const std::uint16_t*>(row) + x * channels)
                                      : painted8(row + x * channels);
            if (!painted)
                return true;
        }
    }
    return false;
}
