#pragma once

#include "rkimage.h"

// The SDK's processed images by output format: 1 and 5 one channel of 16 bits, 2 three of 8,
// 3 three of 16, 4 one of 8. Each becomes three channels of the same depth, one channel
// replicated, in one pass over the pixels.

// The depth of the image a format gives; false for other formats.
bool sdkImageDepth(int format, RkImage::BitDepth& depth);
// Copies the SDK's rows (16-bit ones padded to 4 bytes, 8-bit ones packed) into a three-channel
// image of the SDK image's size and the format's depth.
void copySdkPixels(const void* data, int format, RkImage& image);
