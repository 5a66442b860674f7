#pragma once
// Checks of the planes and regions that the scan operations take from outside: a scan's planes
// and regions come from camera frames and stored lists, so each is tested before anything is
// written.

#include "core/cbereich.h"
#include "core/i2matrix.h"

#include <cstdint>

namespace scanebenen {

// Pixels present and at least one of them.
inline bool Belegt(const I2Matrix* e)
{
    return e && e->pixels && e->rows > 0 && e->columns > 0;
}

// A non-empty region that lies inside the plane.
inline bool Innen(const CBereich* b, const I2Matrix* e)
{
    return b && Belegt(e) && b->firstRow >= 0 && b->firstColumn >= 0 && b->firstRow <= b->lastRow &&
           b->firstColumn <= b->lastColumn && b->lastRow < e->rows && b->lastColumn < e->columns;
}

// The plane has the region's size.
inline bool RegionGross(const CBereich* b, const I2Matrix* e)
{
    return b && Belegt(e) && std::int64_t{e->rows} == std::int64_t{b->lastRow} - b->firstRow + 1 &&
           std::int64_t{e->columns} == std::int64_t{b->lastColumn} - b->firstColumn + 1;
}

inline bool GleichGross(const I2Matrix* a, const I2Matrix* b)
{
    return Belegt(a) && Belegt(b) && a->rows == b->rows && a->columns == b->columns;
}

} // namespace scanebenen
