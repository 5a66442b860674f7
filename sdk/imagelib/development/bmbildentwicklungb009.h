#pragma once
// B008 with extended green means.
#include "bmbildentwicklungb004.h"

class BMBildEntwicklungB009 : public BMBildEntwicklungB004
{
public:
    int HoleBeschreibung(std::int32_t capacity, std::int32_t* length, char* text) const override;

protected:
    void Koeffizienten(BKontext& k) const override;

private:
    const char* Klassenname() const override { return "BMBildEntwicklungB009"; }
    void Entwickle(const I2Matrix& ein, C3I1Matrix& aus, const BKontext& k) const override;
};
