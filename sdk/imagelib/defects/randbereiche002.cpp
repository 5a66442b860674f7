/*
 * Fits an input region to whole column steps inside the image and derives the output size and the
 * border table from it.
 */
#include "randbereiche002.h"

RandBereiche002::RandBereiche002(std::int32_t rows, std::int32_t columns, const CBereich_Offset& bereich,
                                 std::int32_t r, std::int32_t c, std::int32_t fr, std::int32_t fc)
    : RandBereiche001(rows, columns, bereich, r, c), rowFactor(fr), columnFactor(fc)
{
    SpaltenAusrichten(RegionSpalten());
    BereichBegrenzen();
    // Read only after the clipping, which can still change the region's rows and columns.
    height = RegionZeilen() * rowFactor;
    width = RegionSpalten() / columnStep;
}

RandBereiche000::Raender RandBereiche002::Tabelle() const
{
    const std::int32_t m = Rand(borderWidth), w = borderWidth;
    return {rowStep * m, columnStep * m, rowStep * w, columnStep * w, rowFactor * w, columnFactor * w, rowFactor * m, m};
}
