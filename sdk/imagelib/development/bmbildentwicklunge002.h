#pragma once
// E001 with the three-part 8-bit table, so the colour kernel indexes it without clamping.
#include "bmbildentwicklunge001.h"

class BMBildEntwicklungE002 : public BMBildEntwicklungE001
{
public:
    int HoleBeschreibung(std::int32_t capacity, std::int32_t* length, char* text) const override;

protected:
    const char* Klassenname() const override { return "BMBildEntwicklungE002"; }
    bool Dreiteilig() const override { return true; }
    int Farbe8(C3I1Matrix& aus, bool plus, const char*& label) override;
};
