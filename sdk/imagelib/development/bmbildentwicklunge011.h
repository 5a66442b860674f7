#pragma once
// E010 whose 8-bit margin run folds the white-balanced colour matrix into the colour step.
#include "bmbildentwicklunge010.h"
#include "colour/farbtransformationskoeffizienten.h"

class BMBildEntwicklungE011 : public BMBildEntwicklungE010
{
public:
    // Also the colour coefficients: C = matrix x diag(wmax / w_i), white limits trunc(M w_i / wmax).
    int SetzeParameter(const std::int32_t* ints, const double* doubles) override;
    int HoleBeschreibung(std::int32_t capacity, std::int32_t* length, char* text) const override;
    const FarbtransformationsKoeffizienten000& Koeffizienten() const { return koeffizienten_; }

protected:
    const char* Klassenname() const override { return "BMBildEntwicklungE011"; }
    int Farbe8(C3I1Matrix& aus, bool plus, const char*& label) override;
    int Farbe16(C3I2Matrizen& aus, bool plus, const char*& label) override;

    FarbtransformationsKoeffizienten000 koeffizienten_;
};
