#pragma once

#include <QRectF>

// Sizes of the filter-set strip's cards for a scale factor and a thumbnail proportion.
struct MvStripGeometry
{
    int width = 0;      // card width
    int thumbHeight = 0;
    int pitch = 0;      // card height and distance between card tops

    // Adding a card rounds the thumbnail height; adapting to a new proportion truncates it.
    static MvStripGeometry forAdding(double scale, double proportion);
    static MvStripGeometry forAdapting(double scale, double proportion);

    QRectF cardRect(int position) const { return QRectF(0, pitch * position, width, pitch); }
    QRectF thumbnailSceneRect() const { return QRectF(1, 1, width - 2, thumbHeight - 2); }
    QRectF addCardRect(int cardCount) const { return QRectF(0, pitch * cardCount, width, thumbHeight + 8); }
};
