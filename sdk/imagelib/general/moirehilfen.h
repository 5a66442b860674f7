#pragma once
// Mark spreading and relative gradient magnitudes used by the anti-moire filters.
// Calling convention and codes as in glaettung.h: parameter, input, output, further values.

#include "core/i2matrix.h"

// Window occupancy: aus = v where the (2n+1) x (2n+1) window of ein holds a nonzero value,
// else 0; the first and last n rows become 0. Both images are taken as rows x c.
// -1 row counts differ or c above either image's columns, -2 n < 1 (or no memory),
// -3 n > c - 2, -4 n > rows - 2; 0.
int MarkierungAusbreitenI2(int n, const I2Matrix& ein, I2Matrix& aus, int v, int c);

// Mean absolute difference to the existing neighbours at distance n (left, right, up, down),
// times 100 / (value + 1), limited to 65535. -1 sizes differ, -2 n < 1, -3 n >= columns,
// -4 n >= rows; 0.
int ParallelerGradientenBetragRelativ(int n, const I2Matrix& ein, I2Matrix& aus);
// The same with the scaling only where the value is at most 99; larger values keep the mean.
int ParallelerGradientenBetragRelativ1(int n, const I2Matrix& ein, I2Matrix& aus);
