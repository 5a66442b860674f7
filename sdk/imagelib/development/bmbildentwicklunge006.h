#pragma once
// E005 with the sharpening's filter and sum folded into one pass.
#include "bmbildentwicklunge003.h"

class BMBildEntwicklungE006 : public BMBildEntwicklungE003
{
public:
    int HoleBeschreibung(std::int32_t capacity, std::int32_t* length, char* text) const override;

protected:
    const char* Klassenname() const override { return "BMBildEntwicklungE006"; }
    bool PlusDifferenz() const override { return true; }
    int Schaerfung(const I2Matrix& bm, bool sechzehn) override;
};
