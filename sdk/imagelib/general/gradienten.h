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
// |p(x + 1) - p(x - 1)| along every row; the first and last pixel of a row become 0.
int GradientBetragNah(const I2Matrix& quelle, I2Matrix& ziel);
// |p(y + 1) - p(y - 1)| (|p(y + 2) - p(y - 2)|) down every column; the first and last
// row (two rows) become 0.
int GradientBetragSenkrecht(const I2Matrix& quelle, I2Matrix& ziel);
int GradientBetragSenkrechtBM(const I2Matrix& quelle, I2Matrix& ziel);
// At (y + 1, x): |p(y, x) - p(y + 1, x - 1)| / 2 + |p(y, x - 1) - p(y + 1, x)|; row 0 and
// column 0 become 0.
int GradientKreuz(const I2Matrix& quelle, I2Matrix& ziel);
// For rows 1 .. rows - 2, neighbours across row ends as SchnellerGradient; other rows are
// not written. Pair measure K(a, b) = |a + b - 2c| + |a - b|.
// K(up, down) + K(left, right).
int KruemmungAchsen(const I2Matrix& quelle, I2Matrix& ziel);
// K(up-right, down-left) + K(up-left, down-right); the first pixel of row 1 and the last of
// row rows - 2 are not written (a diagonal neighbour lies outside the image).
int KruemmungDiagonal(const I2Matrix& quelle, I2Matrix& ziel);
// Harmonic combination 2AB / (A + B) (1 where A + B = 0) of A = K(left, right) and
// B = K(up, down), in 64 bits.
int KruemmungHarmonisch(const I2Matrix& quelle, I2Matrix& ziel);
// The same of A = K(up-left, down-right) and B = K(up-right, down-left), with the diagonal
// measure's two left-out pixels.
int KruemmungHarmonischDiagonal(const I2Matrix& quelle, I2Matrix& ziel);
