#pragma once
// Deconvolution by repeated smoothing: the sums 2I - L(I), 3I - 3L(I) + L^2(I) and
// 4I - 6L(I) + 4L^2(I) - L^3(I) for the smoothing L of a kind, with differences formed
// around the offset a and clipped as 16-bit images. Kinds: 0 box (KastenFilter000),
// 1 Gauss (GaussFilter000; fast 1 with m = 1 or 2: the fixed 3 x 3 or 5 x 5 binomial),
// 2 adaptive box (AKastenFilter000), 10 and 11 kinds 0 and 1 on each Bayer plane, and the
// convolution with a caller's kernel.
//
// Every temporary is allocated before anything is written; 1 when one cannot be (input and
// output untouched). A refused smoothing ends the run with the filter's code (nothing
// written back into a Bayer image); a combining step of images of different size is
// skipped. One pass leaves the input doubled (mod 65536) for the whole-image kinds.

#include "core/i2matrix.h"

bool IstEntfaltungsArt(int art);
// The smoothing L of a kind, ein -> aus. 0, or the filter's refusal.
int GlaettungNachArt(int art, int m, int schnell, const I2Matrix& ein, I2Matrix& aus);
// `paesse` = 1, 2 or 3 passes; 0, 1 (no memory) or the filter's refusal.
int EntfaltungNachArt(int art, int paesse, int a, int m, int schnell, I2Matrix& ein, I2Matrix& aus);
// The same for the convolution kind: L = FaltungMitKernI2 with the kernel and the limit a.
int FaltungsEntfaltung(int paesse, int a, const I2Matrix& kern, I2Matrix& ein, I2Matrix& aus);
// GaussFilter000 of length m on each Bayer phase (phase < 0: all four) in place.
int GaussGlaettungBayerEbenen(int phase, int m, I2Matrix& bild);
