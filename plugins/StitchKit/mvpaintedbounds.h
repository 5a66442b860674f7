#pragma once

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

// Whether the image's region holds an unpainted pixel.
bool hasUnpainted(const RkImage& image);
