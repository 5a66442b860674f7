#pragma once
// Pixel-wise helpers on 16-bit images: a is the first image argument, b the second; a size
// mismatch means their rows or columns differ. 32-bit arithmetic stored as the low 16 bits
// unless a clip is stated.

#include "core/i2matrix.h"

// *max = largest pixel of a. -1 when a has no pixel; 0.
int BildMaximum(const I2Matrix* a, int* max);
// b = min(a + b, limit). -1 when limit < 2 or on a size mismatch; 0.
int BildSummeBegrenzt(int limit, const I2Matrix* a, I2Matrix* b);
// b = a * b. -1 on a size mismatch; 0.
int BildProdukt(const I2Matrix* a, I2Matrix* b);
// m below 1 becomes a's largest pixel; then a = m - a where that is at least 1, else 0. 1.
int BildKomplement(int m, I2Matrix* a);
// b = |a - b|. -1 on a size mismatch; 0.
int BildDifferenzAbsolut(const I2Matrix* a, I2Matrix* b);
// b = (a * b) >> s, the 32-bit product taken as signed and shifted arithmetically; s below 0
// shifts by 0, above 31 by 31. -1 on a size mismatch; 0.
int BildProduktShift(int s, const I2Matrix* a, I2Matrix* b);
// a = a * (b - offset) + offset, formed in 64 bits and clipped to 0..max. -1 on a size
// mismatch; 0.
int BildFaktorMitOffset(int max, int offset, I2Matrix* a, const I2Matrix* b);
// b = (a + b) >> 1. -1 on a size mismatch; 0.
int BildMittelung(const I2Matrix* a, I2Matrix* b);
