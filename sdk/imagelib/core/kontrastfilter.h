#pragma once
// Relative-contrast detectors on Bayer mosaics: a pixel is a candidate when its same-colour
// neighbours at distance 2 all differ from it clearly and lie on one side of it.
// contrast(n, c) = 1024 |n - c| / (offset + min(n, c)).

#include "core/i2matrix.h"

// Rows 2..rows-3, columns 4..columns-3; everything else of aus is 0. A neighbour fails when
// its contrast is below swl or it lies on the other side than the left neighbour; a pixel
// with nachbarR2 failures keeps 0, else gets 1 + the smallest contrast (16 bits).
// -1 (aus untouched) when offset < 1, swl < 1 or the sizes differ; 1.
int KontrastFilter(int swl, int offset, int nachbarR2, const I2Matrix& ein, I2Matrix& aus);
// No failure allowed: every contrast above swl (strictly) and all on one side; the pixel
// gets the smallest contrast itself. Same results as KontrastFilter otherwise.
int KontrastFilterStreng(int swl, int offset, const I2Matrix& ein, I2Matrix& aus);
