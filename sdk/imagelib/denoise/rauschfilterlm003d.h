#pragma once
// Noise filter 6022: inside each group the weighted mean and the blend repeat on fixed
// weights (max(IterationenA, 1) times for green, max(IterationenB, 1) for the colour
// differences), each repetition smoothing the previous result.

#include "rauschfilterlm003c.h"

class RauschfilterLM003D : public RauschfilterLM003C
{
public:
    int NormierteZeilenWichtungA(I2Matrix* x, I2Matrix* y, I2Matrix* w, I2Matrix* k, I2Matrix* n, I2Matrix* v,
                                 int schwelle, int typ1, int laenge1, int typ2, int laenge2) override;
    int NormierteZeilenWichtungB(I2Matrix* x, I2Matrix* y, I2Matrix* w, I2Matrix* k, I2Matrix* n, I2Matrix* v,
                                 int schwelle1, int schwelle2, int typ3, int laenge3, int typ4, int laenge4) override;
    // That of RauschfilterLM003B, then IterationenA (at most 32), then AktualisiereLuts.
    int SetzeParameter(const RauschfilterPrm* prm) override;
    int HoleParameter(RauschfilterPrm* prm) override;
    int Beschreibung(std::int32_t kapazitaet, std::int32_t* laenge, char* text) override;

protected:
    std::int32_t IterationenA = 1;
};
