#pragma once
// E007 with the green stage as its own operation (smoothing by strength) and the margin runs
// for strips: StartPlus and StartPlus16 leave the top and bottom margin rows untouched.
#include "bmbildentwicklunge007.h"

class BMBildEntwicklungE008 : public BMBildEntwicklungE007
{
public:
    int SetzeParameter(const std::int32_t* ints, const double* doubles) override;
    int HoleParameter(std::int32_t* ints, double* doubles) const override;
    int HoleBeschreibung(std::int32_t capacity, std::int32_t* length, char* text) const override;
    // The green stage alone; restarts the step log.
    int Gruenfilterung(const I2Matrix& bm);
    virtual int StartPlus16(const I2Matrix& bm, C3I2Matrizen& aus);
    virtual int StartPlus(const I2Matrix& bm, C3I1Matrix& aus);

protected:
    const char* Klassenname() const override { return "BMBildEntwicklungE008"; }
    int Gruenstufe(const I2Matrix& bm, bool sechzehn) override;
    int Farbe8(C3I1Matrix& aus, bool plus, const char*& label) override;
    int Farbe16(C3I2Matrizen& aus, bool plus, const char*& label) override;
    // The bilinear margin kernel into 16-bit planes (StartPlus16 of E009 and E011).
    int FarbeRand16(C3I2Matrizen& aus, const char*& label);
    int Ueberschrift(std::int32_t capacity, std::int32_t* length, char* text) const;

    std::int32_t oben_ = 0;   // top margin rows
    std::int32_t unten_ = 0;  // bottom margin rows
};
