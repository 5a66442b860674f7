#pragma once
// Line D through BMRGB888Farbinterpolation023: Green means over nine samples, colour means.
#include "bmbildentwicklungd001.h"

class BMBildEntwicklungD007 : public BMBildEntwicklungD001
{
protected:
    const char* Klassenname() const override { return "BMBildEntwicklungD007"; }
    const char* Titel() const override;
    const char* const* Schritte() const override;
    int Interpoliere(const CBereich_Offset& bereich, const I2Matrix& ein, C3I1Matrix& aus,
                     const std::uint16_t* lut8) override;
};
