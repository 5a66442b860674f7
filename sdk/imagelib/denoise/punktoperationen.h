#pragma once
// Small pixel helpers of the noise and sharpening filters and their facades.

#include "core/cblemishpixel.h"
#include "core/i2matrix.h"

// Empties the defect list's points and appends {row offset + row, column offset + column} of
// every pixel above the threshold in memory order; the point count follows the list. 0.
int PunkteUeberSchwelle(int schwelle, const I2Matrix& bild, CBlemishPixel& liste, int spaltenVersatz,
                        int zeilenVersatz);
// Splits an offset a against a margin b: max(a - b, 0), max(-(a + b), 0), max(b, 0). 0.
int TeileVersatz(int a, int b, int* erstes, int* zweites, int* drittes);
// The same with the first two results halved.
int TeileVersatzHalb(int a, int b, int* erstes, int* zweites, int* drittes);
