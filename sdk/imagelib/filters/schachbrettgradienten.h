#pragma once
// Edge measures of a Bayer mosaic from its green samples alone. Green sites: row + column even
// for phases 1 and 2, odd otherwise. In every inner row the pairs of a green site C at column
// g >= 1 and the site Q right of it (g + 1 <= W - 2) are processed; every other output sample
// is 0. At C the neighbours UL, UR, LL, LR are the diagonal greens; at Q they are L = C, R, U,
// D. Differences in signed 32 bits, results stored as their low 16 bits.
// Results: 0; 1 (nothing written) when the source has no rows, columns or samples; 2 when an
// output (the guided interpolation: the guide) differs in size or has no samples; 3 when the
// guided interpolation's output does.

class C3I2Matrizen;
struct I2Matrix;

// C: |UL - C| + |UR - C|; Q: |U - D| + |L - R|.
int SchachbrettGradient(int phase, const I2Matrix& quelle, I2Matrix& aus);
// C: |(UL + UR - LL - LR) >> 1| + |(UL + LL - UR - LR) >> 1|; Q as above.
int SchachbrettGradientDiagonal(int phase, const I2Matrix& quelle, I2Matrix& aus);
// C: the four diagonal differences' sum; Q as above.
int SchachbrettGradientSumme(int phase, const I2Matrix& quelle, I2Matrix& aus);
// C: the four diagonal differences' sum x 724 >> 10 (1 / sqrt 2); Q as above.
int SchachbrettGradientNormiert(int phase, const I2Matrix& quelle, I2Matrix& aus);
// C: the four diagonal differences' sum >> 2; Q: (|D - L| + |R - D| + |U - L| + |R - U|) >> 2.
int SchachbrettGradientMittel(int phase, const I2Matrix& quelle, I2Matrix& aus);
// d1 along UL -> LR, d2 along LL -> UR: planes d1 >> 1, (d1 + d2) >> 2, d2 >> 1.
int SchachbrettGradientRichtungen(int phase, const I2Matrix& quelle, C3I2Matrizen& aus);
// C keeps the source; Q becomes the mean of L, R, U, D weighted from the guide's differences
// dN to Q: 1 for dN = 0, else (M - (dN >> 1)) / dN + 1 with M the largest (sums in 64 bits).
int SchachbrettGefuehrteInterpolation(int phase, const I2Matrix& quelle, const I2Matrix& fuehrung, I2Matrix& aus);
