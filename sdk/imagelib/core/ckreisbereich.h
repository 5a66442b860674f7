#pragma once

#include <cstdint>

struct I2Matrix;
class CBildInfo;
class CBildInfoMomente;

// Circular region: a centre and a point on the rim; the radius is their distance.
class CKreisBereich
{
public:
    CKreisBereich() = default;

    // Columns first, like the rectangular regions; 1.
    virtual int Set(std::int32_t centreColumn, std::int32_t centreRow, std::int32_t rimColumn, std::int32_t rimRow);

    // Statistics and moments over the circle's pixels: a band of chords (right end
    // excluded) and the caps above and below it (defined with the further filters). 0.
    int Statistik(const I2Matrix& bild, CBildInfo& info) const;
    int Momente(const I2Matrix& bild, CBildInfoMomente& info) const;

    std::int32_t centreRow = 0;
    std::int32_t centreColumn = 0;
    std::int32_t rimRow = 0;
    std::int32_t rimColumn = 0;
};
