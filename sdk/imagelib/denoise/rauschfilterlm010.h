#pragma once
// Noise filter variant 6010: the weight is the same-colour gradient magnitude of the first
// low pass, and both low passes filter the input.

#include "rauschfilterlm000.h"

class RauschfilterLM010 : public RauschfilterLM000
{
public:
    int TiefpassDifferenzWichtungA(I2Matrix* ein, I2Matrix* aus, I2Matrix* arbeit, int schwelle, int typ1,
                                   int laenge1, int typ2, int laenge2) override;
    int TiefpassDifferenzWichtungB(I2Matrix* ein, I2Matrix* aus, I2Matrix* arbeit, int schwelle1, int schwelle2,
                                   int typ3, int laenge3, int typ4, int laenge4) override;
    int Beschreibung(std::int32_t kapazitaet, std::int32_t* laenge, char* text) override;

private:
    // w = gradient of y with its unwritten two-pixel border cleared (weight 0 there).
    void GradientGewicht(const I2Matrix& y, I2Matrix& w);
};
