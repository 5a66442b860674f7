#pragma once
// Border regions of strip routines with output factors: the output has F_r rows per input row
// and F_c / c columns per input column.

#include "randbereiche001.h"

class RandBereiche002 : public RandBereiche001
{
public:
    RandBereiche002(std::int32_t rows, std::int32_t columns, const CBereich_Offset& region, std::int32_t r,
                    std::int32_t c, std::int32_t fr, std::int32_t fc);

    std::int32_t rowFactor;
    std::int32_t columnFactor;

protected:
    Raender Tabelle() const override;
    std::int32_t Ausgabebreite() const override { return width; }
};
