#pragma once

#include <cstdint>

// Rectangular region, bounds inclusive. Set takes columns first and stores rows first.
class CBereich
{
public:
    CBereich() = default;

    virtual int Set(std::int32_t firstColumn, std::int32_t firstRow, std::int32_t lastColumn, std::int32_t lastRow);
    // Copies the four bounds; 1.
    int Kopiere(const CBereich* other);

    std::int32_t firstRow = 0;
    std::int32_t firstColumn = 0;
    std::int32_t lastRow = 0;
    std::int32_t lastColumn = 0;
};
