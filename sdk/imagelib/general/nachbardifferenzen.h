#pragma once
// Neighbour-difference measures of 16-bit images (calling convention and result codes as in
// glaettung.h).

#include "core/c3i2matrizen.h"
#include "core/i2matrix.h"

// Mean absolute difference to the existing 4-neighbours (divided by 2, 3 or 4); n has no
// effect. -3 for a single column, -4 for a single row.
int NachbarDifferenzMittel(int n, const I2Matrix& ein, I2Matrix& aus);

// Mean absolute difference m to the existing neighbours at distance n; stored as m for
// centres c >= 100, else m * 100 / (c + 1); results above 65535 saturate. -3 when
// n >= columns, -4 when n >= rows.
int NachbarDifferenzRelativ(int n, const I2Matrix& ein, I2Matrix& aus);

// As NachbarDifferenzRelativ, relative for every pixel: m * 100 / (c + 1).
int NachbarDifferenzProzent(int n, const I2Matrix& ein, I2Matrix& aus);

// Direction parts of the differences at distance n: with the horizontal difference h and
// the vertical difference v (forward at the start, halved central in the middle, backward
// at the end of a line), plane 0 = max(h - v, 0), plane 1 = max(-(h + v), 0),
// plane 2 = max(v, 0). -1 compares the input with the plane size.
int RichtungsAnteile(int n, const I2Matrix& ein, C3I2Matrizen& ebenen);

// As RichtungsAnteile with planes 0 and 1 halved.
int RichtungsAnteileHalb(int n, const I2Matrix& ein, C3I2Matrizen& ebenen);
