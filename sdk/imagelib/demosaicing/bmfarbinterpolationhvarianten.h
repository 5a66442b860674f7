#pragma once
// The H-line variants (versions 2302-2305). They differ in the green estimate, the limit of the
// colour differences by the green activity and the checkerboard difference kernel.
#include "bmfarbinterpolationh000.h"

class BMFarbinterpolationH001 : public BMFarbinterpolationH000
{
public:
    int Start(int phase, const I2Matrix& mosaik, I2Matrix& rot, I2Matrix& gruen, I2Matrix& blau) override;
    int SchrittAnzahl() override;
    int Randbreite() override;
    int HoleBeschreibung(std::int32_t capacity, std::int32_t* length, char* text) override;
};

class BMFarbinterpolationH002 : public BMFarbinterpolationH001
{
public:
    int Start(int phase, const I2Matrix& mosaik, I2Matrix& rot, I2Matrix& gruen, I2Matrix& blau) override;
    int HoleBeschreibung(std::int32_t capacity, std::int32_t* length, char* text) override;
    // Limits every pixel of differenz towards 2W by at most twoActivity and adds twoGreen - 2W.
    // 1 (nothing done) when the sizes differ; 0.
    virtual int FarbDifferenzBegrenzung(int W, const I2Matrix& twoGreen, const I2Matrix& twoActivity,
                                        I2Matrix& differenz);
};

class BMFarbinterpolationH003 : public BMFarbinterpolationH000
{
public:
    int Start(int phase, const I2Matrix& mosaik, I2Matrix& rot, I2Matrix& gruen, I2Matrix& blau) override;
    int SchrittAnzahl() override;
    int Randbreite() override;
    int HoleBeschreibung(std::int32_t capacity, std::int32_t* length, char* text) override;
};

class BMFarbinterpolationH004 : public BMFarbinterpolationH002
{
public:
    int Start(int phase, const I2Matrix& mosaik, I2Matrix& rot, I2Matrix& gruen, I2Matrix& blau) override;
    int HoleBeschreibung(std::int32_t capacity, std::int32_t* length, char* text) override;
};
