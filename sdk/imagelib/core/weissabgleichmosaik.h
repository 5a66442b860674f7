#pragma once
// White balance of a Bayer mosaic (or of three planes) around the black level b: every sample
// gets the gain of its colour, W / value with W the largest white value. -1 (nothing changed)
// unless all three white values are above 0; 1 for planes of different sizes; 0 otherwise.
struct I2Matrix;

// Fixed point: v = (int)(gain 1024), u = ((1024 - v) b + v p) >> 10, held in 0..m.
int WeissAbgleich01(I2Matrix* mosaik, int m, const double weiss[3], int phase, int b);
// The same from ein into aus, a mosaic of ein's size (1 and nothing written otherwise; -1 leaves
// aus as it was).
int WeissAbgleich01(const I2Matrix& ein, I2Matrix* aus, int m, const double weiss[3], int phase, int b);
// Single precision: trunc(clip(p gain + (1 - gain) b, 0, m)).
int WeissAbgleich(I2Matrix* mosaik, int m, const double weiss[3], int phase, int b);
int WeissAbgleichDreiEbenen(I2Matrix* r, I2Matrix* g, I2Matrix* bl, int m, const double weiss[3], int b);
