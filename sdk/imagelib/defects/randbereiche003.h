#pragma once
// Border regions of strip routines with separate row and column border widths and output
// factors per step.

#include "randbereiche001.h"

class RandBereiche003 : public RandBereiche001
{
public:
    RandBereiche003(std::int32_t rows, std::int32_t columns, const CBereich_Offset& region, std::int32_t r,
                    std::int32_t c, std::int32_t fr, std::int32_t fc);

    // Both widths = max(w, 2). 1.
    int SetzeRandbreite(std::int32_t w) override;
    // Column and row border widths, each at least 2. 1.
    virtual int SetzeRandbreiten(std::int32_t wc, std::int32_t wr);

    std::int32_t rowBorderWidth = 3;
    std::int32_t rowFactor;
    std::int32_t columnFactor;

protected:
    Raender Tabelle() const override;
    std::int32_t Ausgabebreite() const override { return width; }
};
