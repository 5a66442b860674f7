#pragma once
// B003 with green at green sites averaged with its diagonals.
#include "bmbildentwicklungb003.h"

class BMBildEntwicklungB004 : public BMBildEntwicklungB003
{
public:
    int HoleBeschreibung(std::int32_t capacity, std::int32_t* length, char* text) const override;

private:
    const char* Klassenname() const override { return "BMBildEntwicklungB004"; }
    void Entwickle(const I2Matrix& ein, C3I1Matrix& aus, const BKontext& k) const override;
};
