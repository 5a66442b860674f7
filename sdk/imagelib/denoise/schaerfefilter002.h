#pragma once
// Unsharp mask after an optional prefilter of green; the low pass by FilterTyp.

#include "schaerfefilter000.h"

class SchaerfeFilter002 : public SchaerfeFilter000
{
public:
    int Start(I2Matrix* rotEin, I2Matrix* gruenEin, I2Matrix* blauEin, I2Matrix* rotAus, I2Matrix* gruenAus,
              I2Matrix* blauAus) override;
    int AnzahlSchritte() override;
    // Also FilterLenGruen and FilterTypGruen.
    int SetzeParameter(const SchaerfeParameter* prm) override;
    int HoleParameter(SchaerfeParameter* prm) override;
    int Beschreibung(std::int32_t kapazitaet, std::int32_t* laenge, char* text) override;

protected:
    // Half-length of the green prefilter (0 or less: none) and its type (0 box, 1 Gauss).
    std::int32_t FilterLenGruen = 1;
    std::int32_t FilterTypGruen = 1;
};
