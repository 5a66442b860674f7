/*
 * Declares a variant that overrides just the two colour steps, its name and its description; green
 * stage, parameters and start calls are those of E008.
 */
#pragma once
// E008 whose margin runs interpolate bilinearly everywhere.
#include "bmbildentwicklunge008.h"

class BMBildEntwicklungE009 : public BMBildEntwicklungE008
{
public:
    int HoleBeschreibung(std::int32_t capacity, std::int32_t* length, char* text) const override;

protected:
    const char* Klassenname() const override { return "BMBildEntwicklungE009"; }
    int Farbe8(C3I1Matrix& aus, bool plus, const char*& label) override;
    int Farbe16(C3I2Matrizen& aus, bool plus, const char*& label) override;
};
