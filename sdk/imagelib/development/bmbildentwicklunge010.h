#pragma once
// E008 with the 03 kernels: one for the colour-first phases, one for the green-first phases.
#include "bmbildentwicklunge008.h"

class BMBildEntwicklungE010 : public BMBildEntwicklungE008
{
public:
    int HoleBeschreibung(std::int32_t capacity, std::int32_t* length, char* text) const override;

protected:
    const char* Klassenname() const override { return "BMBildEntwicklungE010"; }
    int Farbe8(C3I1Matrix& aus, bool plus, const char*& label) override;
    int Farbe16(C3I2Matrizen& aus, bool plus, const char*& label) override;
    bool FarbeZuerst() const { return Gruenflag() == 1; }
};
