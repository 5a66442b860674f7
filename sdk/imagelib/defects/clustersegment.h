#pragma once
// Where a cluster segment lies in the image, for the cluster corrections.

#include "core/blemishsegment.h"
#include "core/cblemishpixel1.h"
#include "core/i2matrix.h"

#include <algorithm>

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

// The run over a list's segments shared by the cluster corrections: the image size and the
// segment count into the caller's fields, then segment(s) for each in list order. 1; 2 when a
// segment reported a negative result (the others still ran).
template <class Segment>
int ClusterLauf(const I2Matrix& b, const CBlemishPixel1& l, std::int32_t& rows, std::int32_t& columns,
                std::int32_t& columns2, std::int32_t& count, Segment segment)
{
    rows = b.pixels ? std::max(b.rows, 0) : 0;
    columns = b.pixels ? std::max(b.columns, 0) : 0;
    columns2 = 2 * columns;
    count = std::clamp<std::int32_t>(l.clusters.count, 0, static_cast<std::int32_t>(l.clusters.segments.size()));
    int ergebnis = 1;
    for (std::int32_t i = 0; i < count; ++i)
        if (segment(l.clusters[i]) < 0)
            ergebnis = 2;
    return ergebnis;
}
