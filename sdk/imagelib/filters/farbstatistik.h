#pragma once
// Whole-image colour statistics: the logarithmic chromaticity histogram, the channel-pair
// histograms and three colour means in the logarithmic domain. Bins stop at 65534; a bin
// outside the histogram image is not counted.

class C3I2Matrizen;
struct I2Matrix;

// Bin (L[q3] - L[q2] + g, L[q1] - L[q2] + g), g = columns / 2, q = (c - o) >> k for pixels
// with all values below a and q >= 1. Needs 6 columns (else only cleared). 0.
int LogFarbwertHistogramm(int a, int o, const C3I2Matrizen& bild, I2Matrix& histogramm);
// Planes (q2, q1), (q3, q1), (q3, q2) with q = c >> k, columns 2^k >= a. 0.
int FarbpaarHistogramme(int a, const C3I2Matrizen& bild, C3I2Matrizen& histogramme);
// Over pixels with all values in 1 .. n - 1; (1, 1, 1) when none (or n < 2). 0.
int MittlereFarbeGeometrisch(int n, const C3I2Matrizen& bild, double* farbe);
int MittlereFarbeUeberDifferenzen(int n, const C3I2Matrizen& bild, double* farbe);
int MittlereFarbeGewichtet(int n, const C3I2Matrizen& bild, double* farbe);
