/*
 * Plugs another demosaicing class and its description texts into the run of BMBildEntwicklungD001,
 * and adds no state of its own.
 */
#pragma once
// Line D through BMRGB888Farbinterpolation021: Green by means and sampling.
#include "bmbildentwicklungd001.h"

class BMBildEntwicklungD005 : public BMBildEntwicklungD001
{
protected:
    const char* Klassenname() const override { return "BMBildEntwicklungD005"; }
    const char* Titel() const override;
    const char* const* Schritte() const override;
    int Interpoliere(const CBereich_Offset& bereich, const I2Matrix& ein, C3I1Matrix& aus,
                     const std::uint16_t* lut8) override;
};
