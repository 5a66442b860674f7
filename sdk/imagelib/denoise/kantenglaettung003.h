#pragma once
// Edge smoothing version 11009: each colour difference shrinks towards neutral by its
// distance f from neutral against f plus the fast gradient of green. No low pass.

#include "kantenglaettung000.h"

class KantenGlaettung003 : public KantenGlaettung000
{
public:
    int Start(I2Matrix* rotEin, I2Matrix* gruenEin, I2Matrix* blauEin, I2Matrix* rotAus, I2Matrix* gruenAus,
              I2Matrix* blauAus) override;
    int AnzahlSchritte() override;
    // aus = D shrunk by f / (f + T), T the gradient of green. 0.
    virtual int GlaettungMitGradient(const I2Matrix* d, const I2Matrix* gradient, I2Matrix* aus);
};
