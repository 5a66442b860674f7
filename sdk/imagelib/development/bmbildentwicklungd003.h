/*
 * Changes the description and the demosaicing class of BMBildEntwicklungD001, whose Start calls
 * Interpoliere here once a table has been found.
 */
#pragma once
// Line D through BMRGB888Farbinterpolation019: Directional green with bilinear colours.
#include "bmbildentwicklungd001.h"

class BMBildEntwicklungD003 : public BMBildEntwicklungD001
{
protected:
    const char* Klassenname() const override { return "BMBildEntwicklungD003"; }
    const char* Titel() const override;
    const char* const* Schritte() const override;
    int Interpoliere(const CBereich_Offset& bereich, const I2Matrix& ein, C3I1Matrix& aus,
                     const std::uint16_t* lut8) override;
};
