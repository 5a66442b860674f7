#pragma once

#include "cbereich.h"

// Region with a Bayer phase: bit 0 the column parity, bit 1 the row parity of the colour
// sub-grid that Bayer-aware region operations sample.
class CBereich_Offset : public CBereich
{
public:
    CBereich_Offset() = default;

    // Stores the bounds and the offset; the flag stays. 1.
    virtual int SetMitOffset(std::int32_t firstColumn, std::int32_t firstRow, std::int32_t lastColumn,
                             std::int32_t lastRow, std::int32_t offset);

    bool flag = false;
    std::int32_t offset = 0;
};
