#pragma once
// Edge smoothing version 11010 on the plain planes: each colour plane becomes its own low
// pass plus the high pass of green, clipped to 0..GwMax. The inputs stay unchanged.

#include "kantenglaettung000.h"

class KantenGlaettung004 : public KantenGlaettung000
{
public:
    int Start(I2Matrix* rotEin, I2Matrix* gruenEin, I2Matrix* blauEin, I2Matrix* rotAus, I2Matrix* gruenAus,
              I2Matrix* blauAus) override;
    // f = clip(F + G - LG). 0.
    int Glaettung(const I2Matrix* d, const I2Matrix* g, I2Matrix* f, const I2Matrix* lg) override;
    int AnzahlSchritte() override;
};
