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

// Readies a copy of an edge's band for registration: its unpainted pixels turn black, which no
// strip correlates with, so a window scores by its painted part only. Returns the longest run of
// lines along the edge that hold painted pixels, in the image's region coordinates: rows for the
// right and left edges (4, 8), columns for the bottom and top edges (1, 2); empty when none does.
QRect blackenUnpainted(RkImage& band, int edge);

// Blackens the unpainted pixels of a band copy (composition coordinates; `image`'s region holds
// its pixels) and cuts the band and the frame part compared with it (frame coordinates, the
// frame's top-left at `origin`) along the edge to the band's longest painted run. False when
// less than half of the part's length is left.
bool cutToPaintedRun(RkImage& image, int edge, QRect& band, QRect& part, const QPoint& origin);
