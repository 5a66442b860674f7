#pragma once

#include <QPoint>
#include <QRect>

class RkImage;

// Bounds of the painted pixels of a composition (unpainted: (254, 255, 255) at 8 bits,
// (0xFFFE, 0xFFFF, 0xFFFF) at 16), inclusive. With nothing painted: left W - 1, top 0, right 0,
// bottom H - 1.
struct MvPaintedBounds
{
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    // Whether the crop is worth it: at least 320 pixels across both ways.
    bool worthCropping() const;
};

MvPaintedBounds findPaintedBounds(const RkImage& image);

// The longest run of lines of an edge's band that are painted right across it, in the image's
// region coordinates: rows for the right and left edges (4, 8), columns for the bottom and top
// edges (1, 2). Empty when there is none.
QRect paintedRun(const RkImage& band, int edge);

// Cuts a band (composition coordinates; `image`'s region holds its pixels) and the frame part
// compared with it (frame coordinates, the frame's top-left at `origin`) along the edge to the
// band's longest painted run. False when less than half of the part's length is left.
bool cutToPaintedRun(const RkImage& image, int edge, QRect& band, QRect& part, const QPoint& origin);
