#pragma once
// Row extremum marker of the flicker searches: counts two-column peaks and dips of the
// vertical pair sums along every row.

#include "core/i2matrix.h"

// For every row pair (y, y+1) with S(x) = I(y, x) + I(y+1, x), d(x) = S(x) - S(x-1): where
// |d(x)| and |d(x-2)| both exceed factor |d(x-1)| + ((S(x-1) + S(x)) >> shift) with opposite
// signs, adds the increment to zaehler(y, x-2) (low 16 bits). -1 when the sizes differ; 0.
int ExtremwertMarkierungZeile(int inkrement, int faktor, int shift, const I2Matrix& ein, I2Matrix& zaehler);
