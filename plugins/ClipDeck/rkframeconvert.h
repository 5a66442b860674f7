#pragma once

#include <QPair>
#include <QtGlobal>

class RkImage;

// Packed rows of one of the readers' codes ("RGB2", "Y800", "RGBA", "AYUV", "UYVY") into the
// 3-channel result of w x h, channels in the order the rows hold them ("AYUV" and "UYVY" come
// out as R, G, B). Negative when the rows cannot be read.
int packedRowsToImage(const uchar* first, int stride, int w, int h, quint32 code, RkImage* result);
// Widens (or narrows) the image by the pixel aspect ratio n:d unless it is 1:1 or has a zero part.
void applyPixelAspect(RkImage* image, const QPair<int, int>& ratio);
