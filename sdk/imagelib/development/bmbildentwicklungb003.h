#pragma once
// Plain bilinear demosaicing of every pixel, white limits, combined matrix.
#include "bmbildentwicklungb002.h"

class BMBildEntwicklungB003 : public BMBildEntwicklungB002
{
public:
    int HoleBeschreibung(std::int32_t capacity, std::int32_t* length, char* text) const override;

protected:
    // At least 16 rows and columns, an even column count.
    bool GroesseEntwickelbar(int rows, int columns) const override;

private:
    const char* Klassenname() const override { return "BMBildEntwicklungB003"; }
    void Entwickle(const I2Matrix& ein, C3I1Matrix& aus, const BKontext& k) const override;
};
