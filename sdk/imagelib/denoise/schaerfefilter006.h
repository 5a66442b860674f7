#pragma once
// Unsharp mask on the planes themselves: the colour differences to green are desaturated
// towards 0 and added to the sharpened green, without difference planes. Also sharpens a
// single green plane.

#include "schaerfefilter000.h"

class SchaerfeFilter006 : public SchaerfeFilter000
{
public:
    // The inputs are not changed; a refused low pass copies the inputs into the outputs and
    // returns its code.
    int Start(I2Matrix* rotEin, I2Matrix* gruenEin, I2Matrix* blauEin, I2Matrix* rotAus, I2Matrix* gruenAus,
              I2Matrix* blauAus) override;
    int SchaerfungPlusEntsaettigung() override;
    int Beschreibung(std::int32_t kapazitaet, std::int32_t* laenge, char* text) override;
    // Sharpens one green plane: 0, 8 on a size mismatch, or the low pass's refusal with the
    // input copied.
    virtual int StartGruen(I2Matrix* gruenEin, I2Matrix* gruenAus);
    // green out = clip(G + S) with green out holding the low pass on entry. 0.
    virtual int SchaerfungGruen();

    // Box low pass whatever FilterTyp says.
    bool NurKasten = false;

private:
    // The low pass of green in into green out, logged; 0 or the refusal code.
    int TiefpassGruen();
};
