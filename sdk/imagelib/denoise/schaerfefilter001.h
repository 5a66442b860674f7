#pragma once
// Unsharp mask with the Gauss low pass of green.

#include "schaerfefilter000.h"

class SchaerfeFilter001 : public SchaerfeFilter000
{
public:
    int Start(I2Matrix* rotEin, I2Matrix* gruenEin, I2Matrix* blauEin, I2Matrix* rotAus, I2Matrix* gruenAus,
              I2Matrix* blauAus) override;
    int Beschreibung(std::int32_t kapazitaet, std::int32_t* laenge, char* text) override;
};
