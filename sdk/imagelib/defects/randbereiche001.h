#pragma once
// Border regions of the strip routines whose output grid steps r rows and c columns of input.

#include "randbereiche000.h"

class RandBereiche001 : public RandBereiche000
{
public:
    // Aligns the first column to the phase, rounds the width up to whole steps, clips by steps.
    RandBereiche001(std::int32_t rows, std::int32_t columns, const CBereich_Offset& region, std::int32_t r,
                    std::int32_t c);

    // Moves the columns into the image by whole steps, clips the rows. 1.
    int BereichBegrenzen() override;

    std::int32_t rowStep;
    std::int32_t columnStep;

protected:
    Raender Tabelle() const override;
    std::int32_t Ausgabebreite() const override { return width / columnStep; }
    // First column on the phase's column parity, width a multiple of c.
    void SpaltenAusrichten(std::int32_t givenWidth);
    std::int32_t RegionZeilen() const { return region.lastRow - region.firstRow + 1; }
    std::int32_t RegionSpalten() const { return region.lastColumn - region.firstColumn + 1; }
};
