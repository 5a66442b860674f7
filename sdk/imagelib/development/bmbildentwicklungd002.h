/*
 * Supplies the name, title, step cells and demosaicing call, while the run, the table choice and
 * the settings stay with BMBildEntwicklungD001.
 */
#pragma once
// Line D through BMRGB888Farbinterpolation018: Directional green by green differences.
#include "bmbildentwicklungd001.h"

class BMBildEntwicklungD002 : public BMBildEntwicklungD001
{
protected:
    const char* Klassenname() const override { return "BMBildEntwicklungD002"; }
    const char* Titel() const override;
    const char* const* Schritte() const override;
    int Interpoliere(const CBereich_Offset& bereich, const I2Matrix& ein, C3I1Matrix& aus,
                     const std::uint16_t* lut8) override;
};
