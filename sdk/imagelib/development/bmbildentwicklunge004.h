#pragma once
// E003 with one difference per 2 x 2 block; its 8-bit run forms difference and sum through tables.
#include "bmbildentwicklunge003.h"

class BMBildEntwicklungE004 : public BMBildEntwicklungE003
{
public:
    int HoleBeschreibung(std::int32_t capacity, std::int32_t* length, char* text) const override;

protected:
    const char* Klassenname() const override { return "BMBildEntwicklungE004"; }
    bool LutFormen(bool sechzehn) const override { return !sechzehn; }
    int Farbe8(C3I1Matrix& aus, bool plus, const char*& label) override;
    int Farbe16(C3I2Matrizen& aus, bool plus, const char*& label) override;
};
