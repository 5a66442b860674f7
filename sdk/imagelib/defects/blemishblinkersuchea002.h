#pragma once
// Flicker search with a neighbour tolerance in the contrast filter and in the extraction, without
// the segmentation of B001.

#include "blemishblinkersuchea001.h"

class BlemishBlinkerSucheA002 : public BlemishBlinkerSucheA001
{
public:
    int Start(const CBereich* region, const I2Matrix* frame, CBlemishPixel2* liste) override;
    // Ints 9 to 12: Offset, Swl, extraction neighbour limit, contrast neighbour limit. 1.
    int SetzeParameter(const std::int32_t* block) override;
    int HoleParameter(std::int32_t* block) const override;

    std::int32_t extraktionsNachbarn = 1;
    std::int32_t nachbarR2 = 1;
};
