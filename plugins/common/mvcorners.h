#pragma once

#include <QPointF>

class RkImage;

// Strongest corners of a one-channel image's region first (quality level 0.1, block size 3, no
// Harris), at most `capacity`, at least `minDistance` apart. Returns how many were written; 0 for
// an empty or unusable image.
int detectCorners(RkImage* grey, int capacity, double minDistance, QPointF* out);
