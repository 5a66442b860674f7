/*
 * Selects the Umgebung kind of desaturation on top of B004; returning true announces that art was
 * set, where the B001 default returns false.
 */
#pragma once
// Edge desaturation from green-green differences of the neighbourhood.
#include "bmbildentwicklungb004.h"

class BMBildEntwicklungB006 : public BMBildEntwicklungB004
{
public:
    int HoleBeschreibung(std::int32_t capacity, std::int32_t* length, char* text) const override;

private:
    const char* Klassenname() const override { return "BMBildEntwicklungB006"; }
    bool Entsaettigung(BEntsaettigung& art) const override
    {
        art = BEntsaettigung::Umgebung;
        return true;
    }
};
