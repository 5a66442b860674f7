#pragma once
// The smoothing and weighting steps of the smoothing-and-weighting noise filters.

#include "core/i2matrix.h"

// Low pass of ziel from quelle: length below 1 copies (same size, different buffers), type 1
// the Gauss filter of half-length `laenge`, any other type the box filter. A filter that
// refuses the length copies as well, so the destination is always written. A failed
// allocation throws the int 2. 0.
int GlaettungsFilterI2(int typ, int laenge, const I2Matrix& quelle, I2Matrix& ziel);
// Low pass along the rows of quelle into ziel: length below 1 copies (same size, different
// buffers); type 1 the binomial row filter (a refused image or length copies as well), type 2
// the row sum, any other type the row mean. The row mean and sum throw 8 for images of
// different size and 7 for a length that does not fit; a failed allocation throws 2. 0.
int ZeilenGlaettungsFilterI2(int typ, int laenge, const I2Matrix* quelle, I2Matrix* ziel);
// Weighted row mean: aus = (window sum of ein x gewicht + N / 2) / N over 2L + 1 pixels
// mirrored at the row ends, N the normaliser pixel; ein where N is 0. L below 1 copies (same
// size, different buffers). Throws 8 for images of different size, 7 for a length that does
// not fit. 0.
int NormierterZeilenFilterI2(int laenge, const I2Matrix* ein, I2Matrix* aus, const I2Matrix* gewicht,
                             const I2Matrix* normierer);
// y = (d x + (T - d) y) / T where d < T, else y = x (y holds the smoothed image).
// 1 when ein and aus differ in size, 2 when the weight image does; 0.
int WichtungsFilterA(const I2Matrix& ein, I2Matrix& aus, const I2Matrix& gewicht, int schwelle);
// y = x where e > T1 or g > T2 (or T2 < 1); else blended by the smaller relative weight, the
// second on a tie. 1 when ein and aus differ in size, 2 when a weight image does; 0.
int WichtungsFilterB(const I2Matrix& ein, I2Matrix& aus, const I2Matrix& gewicht1, int schwelle1,
                     const I2Matrix& gewicht2, int schwelle2);
