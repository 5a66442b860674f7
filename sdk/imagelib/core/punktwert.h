#pragma once

#include <cstdint>

// One pixel and a value. The three-value defect lists keep entries of this layout, there
// read as {column or row of the run, first, last}.
struct PunktWert
{
    // Columns first, like the regions; 1.
    int Set(std::int32_t column, std::int32_t row, std::int32_t value);
    int Kopiere(const PunktWert* other);

    std::int32_t row = 0;
    std::int32_t column = 0;
    std::int32_t value = 0;
};
