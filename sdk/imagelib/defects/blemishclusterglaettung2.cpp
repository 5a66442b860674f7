/*
 * Smooths the masked pixels of defect clusters by interpolating along the direction with the least
 * deviation. KorrigiereClusterMasken stores image and list and hands Segment to ClusterLauf as the
 * callback. Segment works out its corrections in a patch and copies this back at the end, so a
 * later segment sees the results of earlier ones.
 */
#include "blemishclusterglaettung2.h"

#include "clustersegment.h"

#include "core/arbeitsspeicher.h"
#include "core/cblemishpixel1.h"
#include "core/i2matrix.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

int BlemishClusterGlaettung2::SetzeParameter(const std::int32_t* ints)
{
    // Int 2 is not used by this class: it is skipped here and left unchanged by HoleParameter.
    if (ints)
        rowOffset = ints[0], columnOffset = ints[1], schwelle = ints[3];
    return 1;
}

int BlemishClusterGlaettung2::HoleParameter(std::int32_t* ints) const
{
    if (ints)
        ints[0] = rowOffset, ints[1] = columnOffset, ints[3] = schwelle;
    return 1;
}

int BlemishClusterGlaettung2::KorrigiereClusterMasken(I2Matrix& b, CBlemishPixel1& l)
{
    bild = &b;
    liste = &l;
    rowMargin = columnMargin = 4;
    return ClusterLauf(b, l, rows, columns, columns2, segmentCount, [this](const BlemishSegment& s) { return Segment(s); });
}

int BlemishClusterGlaettung2::Segment(const BlemishSegment& s)
{
    // A segment that does not pass is skipped with 0, not treated as an error. The estimate reads
    // two pixels beyond the segment on each side.
    if (!SegmentImBild(s, rowOffset, columnOffset, rows, columns, 4, ersteZeile, ersteSpalte))
        return 0;
    breite = s.width, hoehe = s.height;
    maske = s.mask;
    flicken = static_cast<std::uint16_t*>(ArbeitsspeicherHolen(sizeof(std::uint16_t) * breite * hoehe));
    if (!flicken)
        return -1;
    const std::int64_t C = columns;
    for (std::int32_t r = 0; r < hoehe; ++r)
        std::memcpy(flicken + static_cast<std::size_t>(r) * breite, bild->pixels + (ersteZeile + r) * C + ersteSpalte,
                    sizeof(std::uint16_t) * breite);
    // Steps along the row, the column and the two diagonals; on equal deviation the earlier one
    // wins.
    const std::int64_t schritte[4] = {1, C, C - 1, C + 1};
    for (std::int32_t r = 0; r < hoehe; ++r)
        for (std::int32_t c = 0; c < breite; ++c)
        {
            if (maske[static_cast<std::size_t>(r) * breite + c] != 1)
                continue;
            // Estimated from the image, never from the patch: every pixel is judged against
            // the uncorrected surroundings.
            const std::uint16_t* p = bild->pixels + (ersteZeile + r) * C + ersteSpalte + c;
            std::int64_t bestM = 0, bestE = 0;
            for (int k = 0; k < 4; ++k)
            {
                const std::int64_t s = schritte[k];
                // With p[-2s] = 100, p[-s] = 102, p[0] = 200 and p[2s] = 104 the deviation is 98 +
                // 98 = 196 and the estimate (104 + 100) / 2 = 102.
                const std::int64_t m = std::abs(std::int64_t{p[-s]} + p[0] - p[2 * s] - p[-2 * s]) +
                                       std::abs(std::int64_t{p[-s]} - p[0]);
                if (k == 0 || m < bestM)
                    bestM = m, bestE = (std::int64_t{p[2 * s]} + p[-2 * s]) >> 1;
            }
            // Even the best direction must exceed the threshold, so a pixel that fits its
            // surroundings along one line, such as an edge, keeps its value.
            if (bestM > schwelle)
                flicken[static_cast<std::size_t>(r) * breite + c] = static_cast<std::uint16_t>(bestE);
        }
    // The whole rectangle is written back; pixels outside the mask carry their original values.
    for (std::int32_t r = 0; r < hoehe; ++r)
        std::memcpy(bild->pixels + (ersteZeile + r) * C + ersteSpalte, flicken + static_cast<std::size_t>(r) * breite,
                    sizeof(std::uint16_t) * breite);
    std::free(flicken);
    flicken = nullptr;
    return 0;
}
