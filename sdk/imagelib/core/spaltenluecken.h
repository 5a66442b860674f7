#pragma once

#include <cstdint>

struct I2Matrix;

// Closes vertical gaps in a 16-bit marker image, each column on its own: between marks at
// rows g < l with 2 <= l - g < a the rows between get the value at row l; below the last
// mark g, when 2 <= rows - g < a, the rows to the bottom get the value at row g (the bottom
// edge acts as a mark, the top edge does not). 1.
int SchliesseSpaltenluecken(I2Matrix* image, std::int32_t korrelationslaenge);
