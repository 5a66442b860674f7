#pragma once
// Noise filter variant 6007: the absolute difference of the two low passes is smoothed once
// more ("TP2W", "TP4W") before it weighs.

#include "rauschfilterlm000.h"

class RauschfilterLM001 : public RauschfilterLM000
{
public:
    int Start(I2Matrix* ein, I2Matrix* aus) override;
    int StartFarbDifferenzen(I2Matrix* ein1, I2Matrix* ein2, I2Matrix* ein3, I2Matrix* aus1, I2Matrix* aus2,
                             I2Matrix* aus3) override;
    int StartBM(I2Matrix* ein, I2Matrix* aus) override;
    // Frees Arbeitsbild4, then the base's work images. 0.
    int Freigabe() override;
    int AnzahlSchritteFarbDifferenzen() override;
    int AnzahlSchritte() override;
    int Beschreibung(std::int32_t kapazitaet, std::int32_t* laenge, char* text) override;

    using RauschfilterLM000::TiefpassDifferenzWichtungA;
    using RauschfilterLM000::TiefpassDifferenzWichtungB;
    // The groups with their own low-pass work image v. 0.
    int TiefpassDifferenzWichtungA(I2Matrix* x, I2Matrix* y, I2Matrix* w, I2Matrix* v, int schwelle, int typ1,
                                   int laenge1, int typ2, int laenge2);
    int TiefpassDifferenzWichtungB(I2Matrix* x, I2Matrix* y, I2Matrix* w, I2Matrix* v, int schwelle1,
                                   int schwelle2, int typ3, int laenge3, int typ4, int laenge4);

protected:
    I2Matrix Arbeitsbild4;
};
