/*
 * Brings packed pixel rows into a 3-channel RkImage and corrects its width for non-square pixels.
 * Rows that already have three channels are set directly; other layouts pass through a temporary
 * image that RkPixEngine converts.
 */
#include "rkframeconvert.h"

#include "fourcc.h"
#include "rkimage.h"
#include "rkpixengine.h"

int packedRowsToImage(const uchar* first, int stride, int w, int h, quint32 code, RkImage* result)
{
    if (!first || w <= 0 || h <= 0)
        return -1;
    if (code == u"RGB2"_4cc) {
        if (stride < w * 3)
            return -1;
        result->setImage8(w, h, 3, first, RkImage::RowStride{stride});
        return 0;
    }
    int channels = 0;
    int tw = w;
    if (code == u"Y800"_4cc) {
        channels = 1;
    } else if (code == u"RGBA"_4cc || code == u"AYUV"_4cc) {
        channels = 4;
    } else if (code == u"UYVY"_4cc) {
        // Each 4-byte group (U, Y0, V, Y1) is one pixel of a half-width image.
        channels = 4;
        // Rounded up so that an odd width keeps its last pixel: 5 pixels take 3 groups, 12 bytes a
        // row.
        tw = (w + 1) / 2;
    } else {
        return -1;
    }
    if (stride < tw * channels)
        return -1;
    RkImage temporary(RkImage::Depth8);
    temporary.setImage8(tw, h, channels, first, RkImage::RowStride{stride});
    RkPixEngine* engine = RkPixEngine::getInstance();
    if (code == u"UYVY"_4cc)
        return engine->convertFromUyvy(&temporary, result);
    int converted = engine->convertChannelsInto(&temporary, result);
    if (converted >= 0 && code == u"AYUV"_4cc)
        converted = engine->convertYuvToRgb(result, 0);
    return converted;
}

void applyPixelAspect(RkImage* image, const QPair<int, int>& ratio)
{
    if (ratio.first <= 0 || ratio.second <= 0 || ratio.first == ratio.second)
        return;
    // Only the width changes: 720 at 16:15 gives 768. The product is 64-bit so that it can't
    // overflow before the division.
    RkImage wide(int(qint64(image->getWidth()) * ratio.first / ratio.second), image->getHeight(),
                 image->getChannelNum(), image->getBitDepth(), nullptr, 4);
    // When resizing fails the image keeps its old size and pixels.
    if (RkPixEngine::getInstance()->resizeImage(image, &wide, 0) >= 0)
        image->swapData(&wide);
}
