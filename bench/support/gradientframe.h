#pragma once

// The moving diagonal gradient that the network camera benchmarks stream.
#include "rkimage.h"
#include "rkpixellocker.h"

#include <cstdint>

inline RkImage makeGradientFrame(int width, int height, int index)
{
    RkImage image(width, height, 3, RkImage::Depth8);
    RkPixelLocker locker(&image);
    for (int y = 0; y < height; ++y) {
        uint8_t* row = locker.getData() + y * image.getStep();
        for (int x = 0; x < width * 3; ++x)
            row[x] = uint8_t((x + 2 * y + 7 * index) & 0xff);
    }
    return image;
}
