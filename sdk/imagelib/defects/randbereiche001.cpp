#include "randbereiche001.h"

#include <algorithm>

namespace
{
// Moves x into 0 .. last by whole steps so that its phase stays; clipped when the image is
// narrower than one step.
std::int32_t SchrittweiseHinein(std::int32_t x, std::int32_t last, std::int32_t step)
{
    std::int64_t v = x;
    if (v < 0)
        v += (-v + step - 1) / step * step;
    if (v > last)
        v -= (v - last + step - 1) / step * step;
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(v, 0, std::max(last, 0)));
}
}  // namespace

RandBereiche001::RandBereiche001(std::int32_t rows, std::int32_t columns, const CBereich_Offset& bereich,
                                 std::int32_t r, std::int32_t c)
    : RandBereiche000(rows, columns, bereich), rowStep(std::max(r, 1)), columnStep(std::max(c, 1))
{
    SpaltenAusrichten(bereich.lastColumn - bereich.firstColumn + 1);
    RandBereiche001::BereichBegrenzen();
    height = RegionZeilen();
    width = RegionSpalten();
}

void RandBereiche001::SpaltenAusrichten(std::int32_t givenWidth)
{
    if ((region.firstColumn & 1) != (region.offset & 1))
        ++region.firstColumn;
    const std::int32_t steps = (std::max(givenWidth, 0) + columnStep - 1) / columnStep;
    region.lastColumn = region.firstColumn + columnStep * steps - 1;
}

int RandBereiche001::BereichBegrenzen()
{
    const std::int32_t last = imageColumns - 1;
    region.firstColumn = SchrittweiseHinein(region.firstColumn, last, columnStep);
    region.lastColumn = SchrittweiseHinein(region.lastColumn, last, columnStep);
    ZeilenBegrenzen();
    return 1;
}

RandBereiche000::Raender RandBereiche001::Tabelle() const
{
    const std::int32_t m = Rand(borderWidth), w = borderWidth;
    return {rowStep * m, columnStep * m, rowStep * w, columnStep * w, w, w, m, m};
}
