#pragma once
// E003 with green plane and difference formed in one pass.
#include "bmbildentwicklunge003.h"

class BMBildEntwicklungE005 : public BMBildEntwicklungE003
{
public:
    int HoleBeschreibung(std::int32_t capacity, std::int32_t* length, char* text) const override;

protected:
    const char* Klassenname() const override { return "BMBildEntwicklungE005"; }
    bool PlusDifferenz() const override { return true; }
};
