#pragma once
// Rectangle around the plateau of similar values that holds a seed pixel: walks along the
// seed's row, then up and down every column of that stretch; the edges lie on the first
// pixels outside the band s - t_lo .. s + t_hi. Results: 0; -1 seed outside; -2 a walk right,
// down or up reaches the border (or the seed is in the last column, last or first row); -3
// the walk left reaches column 0 (or the seed is in column 0). The region is set to
// (0, 0, 0, 0) first and keeps it on every failure.

class CBereich;
struct I2Matrix;

// seed = {row, column}.
int SucheBereichUmPunkt(int tUnten, int tOben, const int* saat, const I2Matrix& bild, CBereich& bereich);
// Each walk also stops where a value rises more than t_hi above its lowest value so far.
int SucheBereichUmPunktMinimum(int tUnten, int tOben, const int* saat, const I2Matrix& bild, CBereich& bereich);
// As the minimum search with walks of at most hMax / vMax steps (below 1: the image size).
int SucheBereichUmPunktBegrenzt(int tUnten, int tOben, int hMax, int vMax, const int* saat, const I2Matrix& bild,
                                CBereich& bereich);
