#pragma once
// Scaling of a 16-bit plane by a ratio of its own on each axis.

#include "core/i2matrix.h"

// aus = ein resampled to aus's rows and columns, each axis by its own ratio: linear between the
// two nearest samples on either axis, the pixel centres of both planes on one grid, the edges
// held. For pictures whose rows and columns change by different factors (the zoom stages scale
// both by one ratio). ein and aus must not share samples. 1 when either plane is empty or has
// no samples; 0.
int AchsenSkalierung(const I2Matrix& ein, I2Matrix& aus);
