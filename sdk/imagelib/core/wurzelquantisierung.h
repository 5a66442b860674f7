#pragma once
// Square-root quantisation of a 16-bit image and its inverse, in place. 1 (nothing changed) for
// n or a below 1 or k outside 1..15; 0 otherwise.
struct I2Matrix;

// p -> L[min(p, n)]^2 n / (2^k - 1)^2 with L[i] = (int)(sqrt(i / n) (2^k - 1) + 0.5).
int WurzelQuantisierung(I2Matrix* bild, int n, int k);
int WurzelQuantisierung2(I2Matrix* bild, int n, int k);
// p -> p^2 a / (2^k - 1)^2.
int BildQuadrieren(I2Matrix* bild, int a, int k);
