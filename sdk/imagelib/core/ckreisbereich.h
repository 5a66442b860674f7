#pragma once

#include <cstdint>

// Circular region: a centre and a point on the rim; the radius is their distance.
class CKreisBereich
{
public:
    CKreisBereich() = default;

    // Columns first, like the rectangular regions; 1.
    virtual int Set(std::int32_t centreColumn, std::int32_t centreRow, std::int32_t rimColumn, std::int32_t rimRow);

    std::int32_t centreRow = 0;
    std::int32_t centreColumn = 0;
    std::int32_t rimRow = 0;
    std::int32_t rimColumn = 0;
};
