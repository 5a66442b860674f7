#pragma once
// E006 with a sharpening strength: 1 the folded 3x3 form, 2 the 5x5 and 3 the 7x7 filter.
#include "bmbildentwicklunge003.h"

class BMBildEntwicklungE007 : public BMBildEntwicklungE003
{
public:
    int HoleBeschreibung(std::int32_t capacity, std::int32_t* length, char* text) const override;
    // Also the strength, held in 1..3. 1.
    int SetzeGruenfilterung(const Gruenfilterungsparameter& p) override;
    int HoleGruenfilterung(Gruenfilterungsparameter& p) const override;

protected:
    const char* Klassenname() const override { return "BMBildEntwicklungE007"; }
    bool PlusDifferenz() const override { return true; }
    int Schaerfung(const I2Matrix& bm, bool sechzehn) override;
    // Strength 2 of the 16-bit run: the difference of a 5x5-filtered green, filtered again.
    int SchaerfungAusGefiltertemGruen(const I2Matrix& bm);

    std::int32_t staerke_ = 1;
};
