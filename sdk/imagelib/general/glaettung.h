#pragma once
// Fast smoothing primitives: binomial and box filters on 16-bit images.
//
// Calling convention of the free primitives of this folder: the filter parameter first,
// then the input, then the output, then further values. Results: 0 done; -1 input and
// output sizes differ; -2 parameter invalid (or no memory); -3 parameter too large for the
// columns; -4 parameter too large for the rows. A refused call leaves the output untouched.

#include "core/i2matrix.h"

// Binomial smoothing of length 2n+1 (n in 1..1000) by truncating pairwise averages: rows
// from `ein` into `aus`, then columns in place on `aus`. -3 / -4 when the columns / rows
// are fewer than 2n+1.
int BinomialFilterI2(int n, const I2Matrix& ein, I2Matrix& aus);

// The same on the two sample sequences (even and odd pixels) of every row and column of a
// Bayer mosaic; a last pixel of an odd-length line is left as it is. -3 / -4 when a line
// holds fewer than 2n+1 samples of each colour (columns / rows below 4n+2).
int BinomialFilterI4(int n, const I2Matrix& ein, I2Matrix& aus);

// Box mean of (2n+1) x (2n+1) in two truncating passes (rows into a temporary image, then
// columns); the first and last n pixels of every pass are copied, so corners stay
// unfiltered. -2 also when the temporary image cannot be allocated.
int KastenMittelwertI2(int n, const I2Matrix& ein, I2Matrix& aus);

// Window occupancy: aus = wert where any pixel of the (2n+1) x (2n+1) window is nonzero,
// else 0; the first and last n rows become 0. Both images are taken as rows x `spalten`
// (only the row counts are compared). -2 also when the temporary image cannot be allocated.
int KastenMittelwertI2Ausschnitt(int n, const I2Matrix& ein, I2Matrix& aus, int wert, int spalten);
