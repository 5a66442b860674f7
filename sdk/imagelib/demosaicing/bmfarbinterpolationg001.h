#pragma once
// G001 (version 2202): green by SchachbrettFilter00, colour differences by row value or row
// mean and vertical means, colour = difference + green clipped to [minimum, maximum].
// G002 (2203): the green sharpened by GaussSchaerfungsFilter first.
#include "bmfarbinterpolationg000.h"

class BMFarbinterpolationG001 : public BMFarbinterpolationG000
{
public:
    int Start(int phase, const I2Matrix* mosaik, I2Matrix* ebeneA, I2Matrix* ebeneG, I2Matrix* ebeneB) override;
    int SchrittAnzahl() override;
    int Randbreite() override;
    int HoleBeschreibung(std::int32_t capacity, std::int32_t* length, char* text) override;

    virtual int GruenInterpolation(int h, const I2Matrix* mosaik, I2Matrix* gruen);
    // Rows of colour phase q: X = M - G (signed 16 bits) at its sites, row means between. 0.
    virtual int FarbdifferenzInFarbzeile(int q, const I2Matrix* mosaik, const I2Matrix* gruen, I2Matrix* ebene);
    // The other rows: vertical means, edge rows copied. 0.
    virtual int FarbdifferenzInGruenzeile(int q, I2Matrix* ebene);
    // X = clip(X + G, minimum, maximum). 0.
    virtual int FarbRekonstruktion(const I2Matrix* gruen, I2Matrix* ebene);

protected:
    // Steps 3 to 5 of the run on the finished green plane.
    void Farben(int phase, const I2Matrix* mosaik, I2Matrix* a, const I2Matrix* g, I2Matrix* b);
};

class BMFarbinterpolationG002 : public BMFarbinterpolationG001
{
public:
    int Start(int phase, const I2Matrix* mosaik, I2Matrix* ebeneA, I2Matrix* ebeneG, I2Matrix* ebeneB) override;
    int SchrittAnzahl() override;
    int Randbreite() override;
    int HoleBeschreibung(std::int32_t capacity, std::int32_t* length, char* text) override;

    virtual int SchaerfungGruen(const I2Matrix* gruen, I2Matrix* geschaerft);
};

// Green parity of phase p: 1 when green sits at odd columns of even rows.
inline int GruenParitaet(int p) { return (p % 2) == (p / 2) ? 1 : 0; }
