#pragma once
// Thresholds from the differences of the surrounding green sites; channels held at the maximum.
#include "bmbildentwicklungb004.h"

class BMBildEntwicklungB007 : public BMBildEntwicklungB004
{
public:
    int HoleBeschreibung(std::int32_t capacity, std::int32_t* length, char* text) const override;

private:
    const char* Klassenname() const override { return "BMBildEntwicklungB007"; }
    bool Entsaettigung(BEntsaettigung& art) const override
    {
        art = BEntsaettigung::GruenNachbarn;
        return true;
    }
};
