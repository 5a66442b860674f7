#pragma once
// Gradient magnitudes of 16-bit images, stored as 16 bits (values above 65535 as 65535).
// Each returns -1 without writing when the sizes differ, else 0.

#include "core/i2matrix.h"

// |p(r, c + 2) - p(r, c - 2)| + |p(r + 2, c) - p(r - 2, c)| / 2 for rows and columns
// 2 .. n - 3 (same-colour Bayer neighbours); the two-pixel border is not written.
int GradientBetragBM(const I2Matrix& quelle, I2Matrix& ziel);
// |p(x + 2) - p(x - 2)| along every row; the first and last two pixels of a row become 0.
int GradientBetragWaagerecht(const I2Matrix& quelle, I2Matrix& ziel);
// |p(r, x + 1) - p(r, x - 1)| + |p(r + 1, x) - p(r - 1, x)| / 2 for rows 1 .. rows - 2 and
// every column, the horizontal neighbours of the end columns taken across the row ends; the
// first and last rows are not written.
int SchnellerGradient(const I2Matrix& quelle, I2Matrix& ziel);
