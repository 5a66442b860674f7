#pragma once
// Where a cluster segment lies in the image, for the cluster corrections.

#include "core/blemishsegment.h"

#include <cstdint>

// The segment's first image row and column when it lies at least `rand` pixels inside an image
// of rows x columns and has a mask; false otherwise.
inline bool SegmentImBild(const BlemishSegment& s, std::int64_t rowOffset, std::int64_t columnOffset,
                          std::int64_t rows, std::int64_t columns, std::int64_t rand, std::int32_t& zeile,
                          std::int32_t& spalte)
{
    const std::int64_t r = s.firstRow - rowOffset, c = s.firstColumn - columnOffset;
    if (!s.mask || s.height < 1 || s.width < 1 || r < rand || c < rand || r + s.height - 1 > rows - 1 - rand ||
        c + s.width - 1 > columns - 1 - rand)
        return false;
    zeile = static_cast<std::int32_t>(r);
    spalte = static_cast<std::int32_t>(c);
    return true;
}
