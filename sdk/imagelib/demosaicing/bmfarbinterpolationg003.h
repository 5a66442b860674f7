#pragma once
// G003 (version 2204): sharpened green by the preset SchachbrettFilter003, offset colour
// differences interpolated by SchachbrettFilter004 and damped by the smoothed green-site
// magnitudes. G004 (2205): damped before interpolation and peak-filtered.
#include "bmfarbinterpolationg001.h"

class ArbeitsEbenen;

class BMFarbinterpolationG003 : public BMFarbinterpolationG002
{
public:
    int Start(int phase, const I2Matrix* mosaik, I2Matrix* ebeneA, I2Matrix* ebeneG, I2Matrix* ebeneB) override;
    int HoleBeschreibung(std::int32_t capacity, std::int32_t* length, char* text) override;
    // Colours m + d pulled towards m by daempfung without changing sign, plus g - m, clipped to
    // [0, m]; green min(g, m). 0.
    virtual int RotBlauRekonstruktionGedaempft(I2Matrix* a, I2Matrix* g, I2Matrix* b, const I2Matrix* daempfung,
                                               int m);

protected:
    // Frame, the two work images, "Create", the divisor and the sharpened green GG into ebeneG;
    // 0, or the refusal (1) or allocation (2) code of Start.
    int Anfang(ArbeitsEbenen& w, int phase, const I2Matrix* mosaik, I2Matrix* ebeneA, I2Matrix* ebeneG,
               I2Matrix* ebeneB);
};

class BMFarbinterpolationG004 : public BMFarbinterpolationG003
{
public:
    int Start(int phase, const I2Matrix* mosaik, I2Matrix* ebeneA, I2Matrix* ebeneG, I2Matrix* ebeneB) override;
    int HoleBeschreibung(std::int32_t capacity, std::int32_t* length, char* text) override;
    // Colours x + g - m clipped to [0, m]; green min(g, m). 0.
    virtual int RotBlauRekonstruktion(I2Matrix* a, I2Matrix* g, I2Matrix* b, int m);
};
