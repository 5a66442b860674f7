/*
 * Reports the kind Differenzen through Entsaettigung; true tells the caller that art now holds a
 * choice, and everything else comes from B004.
 */
#pragma once
// Desaturation of colour-minus-green differences.
#include "bmbildentwicklungb004.h"

class BMBildEntwicklungB008 : public BMBildEntwicklungB004
{
public:
    int HoleBeschreibung(std::int32_t capacity, std::int32_t* length, char* text) const override;

private:
    const char* Klassenname() const override { return "BMBildEntwicklungB008"; }
    bool Entsaettigung(BEntsaettigung& art) const override
    {
        art = BEntsaettigung::Differenzen;
        return true;
    }
};
