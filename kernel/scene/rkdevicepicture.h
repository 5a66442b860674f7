#pragma once
// The pixels of a painter's own raster image under a rectangle, for a picture written there
// straight instead of being drawn: the live view's picture goes into the window's backing store
// without a second whole-picture copy.

#include "nucleon_export.h"

#include <QImage>
#include <QRect>

class QPainter;

// A QImage of format RGB32 sharing the pixels that `painter` paints under `rect` (device
// coordinates, as with the world matrix disabled), when writing opaque 0xffRRGGBB pixels there
// is what drawing an opaque RGB32 picture of that size at rect's corner would do: a raster engine
// on an image of 32-bit pixels without a pixel ratio, no clip and a system clip (the region being
// painted) that covers the whole rectangle, full opacity, source-over composition and a whole-pixel
// translation to the device. Null in any other case, where the caller draws as before.
NUCLEON_EXPORT QImage devicePictureArea(QPainter* painter, const QRect& rect);
