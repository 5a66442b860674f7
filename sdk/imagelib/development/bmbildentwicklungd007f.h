#pragma once
// Line D through BMRGB888Farbinterpolation023f: D007 with the colour differences carried along the row.
#include "bmbildentwicklungd001.h"

class BMBildEntwicklungD007f : public BMBildEntwicklungD001
{
protected:
    const char* Klassenname() const override { return "BMBildEntwicklungD007f"; }
    const char* Titel() const override;
    const char* const* Schritte() const override;
    int Interpoliere(const CBereich_Offset& bereich, const I2Matrix& ein, C3I1Matrix& aus,
                     const std::uint16_t* lut8) override;
};
