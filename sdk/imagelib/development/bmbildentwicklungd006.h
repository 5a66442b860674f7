/*
 * Overrides the four hooks that BMBildEntwicklungD001 calls from Start and HoleBeschreibung, and
 * inherits its settings and tables as they are.
 */
#pragma once
// Line D through BMRGB888Farbinterpolation022: Green and colour means.
#include "bmbildentwicklungd001.h"

class BMBildEntwicklungD006 : public BMBildEntwicklungD001
{
protected:
    const char* Klassenname() const override { return "BMBildEntwicklungD006"; }
    const char* Titel() const override;
    const char* const* Schritte() const override;
    int Interpoliere(const CBereich_Offset& bereich, const I2Matrix& ein, C3I1Matrix& aus,
                     const std::uint16_t* lut8) override;
};
