#pragma once
// Colour-locus marking on a Bayer mosaic, by 2 x 2 cells; the plane forms are members of
// I2Matrix. Odd mosaic sizes or a reference colour summing to 0 or less change nothing.

struct I2Matrix;

// Phase type 1: Y X / Z Y, 2: Y Z / X Y, 3: Z Y / Y X, other: X Y / Y Z. 1.
int MarkiereFarbortBayer(int phasentyp, I2Matrix& bild, const double* referenz, int toleranz, int maske);
int DemarkiereFarbortBayer(int phasentyp, I2Matrix& bild, const double* referenz, int toleranz, int maske);
