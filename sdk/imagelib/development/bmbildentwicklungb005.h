#pragma once
// Edge desaturation from green-green differences along the row; separate white factors, colour matrix alone.
#include "bmbildentwicklungb004.h"

class BMBildEntwicklungB005 : public BMBildEntwicklungB004
{
public:
    int HoleBeschreibung(std::int32_t capacity, std::int32_t* length, char* text) const override;

private:
    const char* Klassenname() const override { return "BMBildEntwicklungB005"; }
    bool Entsaettigung(BEntsaettigung& art) const override
    {
        art = BEntsaettigung::Zeile;
        return true;
    }
};
