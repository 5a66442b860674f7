/*
 * Fits an input region to whole row and column steps, clips it to the image and scales what is
 * left to the output size, with row and column borders kept apart.
 */
#include "randbereiche003.h"

#include <algorithm>

RandBereiche003::RandBereiche003(std::int32_t rows, std::int32_t columns, const CBereich_Offset& bereich,
                                 std::int32_t r, std::int32_t c, std::int32_t fr, std::int32_t fc)
    : RandBereiche001(rows, columns, bereich, r, c), rowFactor(fr), columnFactor(fc)
{
    SpaltenAusrichten(RegionSpalten());
    // Rounds the rows up to whole steps: 10 rows at rowStep 4 give 3 steps and so 12 rows; a
    // negative count is taken as 0. The added rows can pass the image edge, so the clipping comes
    // after.
    const std::int32_t steps = (std::max(RegionZeilen(), 0) + rowStep - 1) / rowStep;
    region.lastRow = region.firstRow + rowStep * steps - 1;
    BereichBegrenzen();
    height = RegionZeilen() * rowFactor / rowStep;
    width = RegionSpalten() * columnFactor / columnStep;
}

int RandBereiche003::SetzeRandbreite(std::int32_t w)
{
    return SetzeRandbreiten(w, w);
}

int RandBereiche003::SetzeRandbreiten(std::int32_t wc, std::int32_t wr)
{
    borderWidth = std::max(wc, 2);
    rowBorderWidth = std::max(wr, 2);
    return 1;
}

RandBereiche000::Raender RandBereiche003::Tabelle() const
{
    const std::int32_t mc = Rand(borderWidth), wc = borderWidth;
    const std::int32_t mr = Rand(rowBorderWidth), wr = rowBorderWidth;
    return {rowStep * mr, columnStep * mc, rowStep * wr, columnStep * wc, rowFactor * wr, columnFactor * wc,
            rowFactor * mr, columnFactor * mc};
}
