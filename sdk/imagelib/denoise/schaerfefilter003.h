#pragma once
// Unsharp mask after optional prefilters of green and of both colour differences.

#include "schaerfefilter002.h"

class SchaerfeFilter003 : public SchaerfeFilter002
{
public:
    int Start(I2Matrix* rotEin, I2Matrix* gruenEin, I2Matrix* blauEin, I2Matrix* rotAus, I2Matrix* gruenAus,
              I2Matrix* blauAus) override;
    // 4, plus 2 with a green prefilter, plus 3 with the colour-difference prefilter (one of
    // them the copy step).
    int AnzahlSchritte() override;
    // Also FilterLenRotBlau and FilterTypRotBlau.
    int SetzeParameter(const SchaerfeParameter* prm) override;
    int HoleParameter(SchaerfeParameter* prm) override;
    int Beschreibung(std::int32_t kapazitaet, std::int32_t* laenge, char* text) override;

protected:
    std::int32_t FilterLenRotBlau = 1;
    std::int32_t FilterTypRotBlau = 1;
};
