#pragma once
// Bayer planes, whole-image copies and weighted means of images. The transpose and the
// absolute differences are members of I2Matrix, defined in ebenenkopien.cpp.

#include "core/c3i1matrix.h"
#include "core/c3i2matrizen.h"
#include "core/i1matrix.h"
#include "core/i2matrix.h"

// plane(r, c) = mosaic(2r + phase row, 2c + phase column) for r < rows / 2,
// c < columns / 2 (plane columns as stride). -1 when the plane is smaller; 0.
int HoleBayerEbene(int phase, const I2Matrix& mosaik, I2Matrix& ebene);
// The inverse for every sample of the phase that the plane holds. -1 when the plane has
// fewer than (rows - phase row) / 2 rows or (columns - phase column) / 2 columns; 0.
int SetzeBayerEbene(int phase, const I2Matrix& ebene, I2Matrix& mosaik);
// Builds a mosaic from three full-size planes (red, green, blue) by Bayer type
// (1 G R / B G, 2 G B / R G, 3 B G / G R, any other R G / G B); a last odd row or column is
// not written. 1.
int BayerMosaikAusFarbebenen(int typ, const I2Matrix& ebene0, const I2Matrix& ebene1, const I2Matrix& ebene2,
                             I2Matrix& mosaik);

// Whole-image copies; nothing to do when both share the buffer. -1 on size mismatch; 0.
int KopiereI2(const I2Matrix& ein, I2Matrix& aus);
int KopiereI1(const I1Matrix& ein, I1Matrix& aus);
int KopiereI2x3(const C3I2Matrizen& ein, C3I2Matrizen& aus);
// Sets aus's format to ein's first; copies 3 bytes a pixel (format 0) or 2 (format 11).
// -1 size mismatch; 1 any other format; 0.
int KopiereC3I1(const C3I1Matrix& ein, C3I1Matrix& aus);

// Plane k of three planes as a plane descriptor of their allocated size; owns nothing.
I2Matrix EbeneVon(const C3I2Matrizen& ebenen, int k);

// zweites = (a x erstes + b x zweites) / (a + b), formed in 64 bits. 1 for a < 1, 2 for
// b < 1, 3 on size mismatch; 0.
int GewichteteBildMittelung(int a, int b, const I2Matrix& erstes, I2Matrix& zweites);
