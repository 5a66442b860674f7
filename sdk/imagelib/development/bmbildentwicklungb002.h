#pragma once
// B001 with every channel held at its white limit before the matrix.
#include "bmbildentwicklungb001.h"

class BMBildEntwicklungB002 : public BMBildEntwicklungB001
{
public:
    int HoleBeschreibung(std::int32_t capacity, std::int32_t* length, char* text) const override;
    int SetzeParameter(const std::int32_t* ints, const double* doubles) override;

protected:
    void Koeffizienten(BKontext& k) const override;
    std::int32_t weissgrenzen_[3] = {0, 0, 0};

private:
    const char* Klassenname() const override { return "BMBildEntwicklungB002"; }
    void Entwickle(const I2Matrix& ein, C3I1Matrix& aus, const BKontext& k) const override;
};
