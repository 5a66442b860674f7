/*
 * Reports the kind DifferenzenErweitert through Entsaettigung; its base is B004, not B008, so a
 * change made in B008 does not reach it.
 */
#pragma once
// B008 with extended green means.
#include "bmbildentwicklungb004.h"

class BMBildEntwicklungB009 : public BMBildEntwicklungB004
{
public:
    int HoleBeschreibung(std::int32_t capacity, std::int32_t* length, char* text) const override;

private:
    const char* Klassenname() const override { return "BMBildEntwicklungB009"; }
    bool Entsaettigung(BEntsaettigung& art) const override
    {
        art = BEntsaettigung::DifferenzenErweitert;
        return true;
    }
};
