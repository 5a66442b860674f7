#pragma once
// Edge smoothing version 11011: each colour difference is blended with its low pass by the
// fast gradients of the difference and of green. Red in ends holding the blue difference's
// gradient.

#include "kantenglaettung000.h"

class KantenGlaettung005 : public KantenGlaettung000
{
public:
    int Start(I2Matrix* rotEin, I2Matrix* gruenEin, I2Matrix* blauEin, I2Matrix* rotAus, I2Matrix* gruenAus,
              I2Matrix* blauAus) override;
    int AnzahlSchritte() override;
    // f = (t F + c D) / (c + t), D where c + t is 0; c the difference's gradient, t green's.
    // 0.
    virtual int GlaettungMitGradient(const I2Matrix* d, I2Matrix* f, const I2Matrix* c, const I2Matrix* t);
};
