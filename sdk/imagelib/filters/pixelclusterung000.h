#pragma once
// 8-connected regions of pixels above a threshold, labelled in two passes with an
// equivalence table of bounded capacity: labels beyond capacity - 2 all join label
// capacity - 1.

#include "core/i2matrix.h"

#include <cstdint>

class PixelClusterung000
{
public:
    PixelClusterung000();
    PixelClusterung000(const PixelClusterung000&) = delete;
    PixelClusterung000& operator=(const PixelClusterung000&) = delete;
    virtual ~PixelClusterung000();

    // Capacity k when both tables could be allocated, 0 otherwise. 0.
    int SetzeKapazitaet(int k);
    // 0. 1 with nothing written when the output has another size; 1 with the output cleared
    // when the capacity is below 2.
    int Start(int schwelle, const I2Matrix& ein, I2Matrix& aus);

private:
    std::int32_t Wurzel(std::int32_t label) const;
    std::int32_t NeuesLabel();
    void Verbinde(std::int32_t f, std::int32_t g);

    const I2Matrix* eingabe = nullptr;
    I2Matrix* ausgabe = nullptr;
    std::int32_t zeilen = 0;
    std::int32_t spalten = 0;
    std::int32_t schwelle = 0;
    std::int32_t* eltern = nullptr;
    std::int32_t* endnummer = nullptr;
    std::int32_t kapazitaet = 0;
    std::int32_t vergeben = 0;
};
