#pragma once
// Noise filter variant 6007: the absolute difference of the two low passes is smoothed once
// more ("TP2W", "TP4W") before it weighs. The runs are the base's; the groups take their
// low-pass work image from Arbeitsbild4.

#include "rauschfilterlm000.h"

class RauschfilterLM001 : public RauschfilterLM000
{
public:
    int TiefpassDifferenzWichtungA(I2Matrix* x, I2Matrix* y, I2Matrix* w, int schwelle, int typ1, int laenge1,
                                   int typ2, int laenge2) override;
    int TiefpassDifferenzWichtungB(I2Matrix* x, I2Matrix* y, I2Matrix* w, int schwelle1, int schwelle2, int typ3,
                                   int laenge3, int typ4, int laenge4) override;
    // Frees Arbeitsbild4, then the base's work images. 0.
    int Freigabe() override;
    int AnzahlSchritteFarbDifferenzen() override;
    int AnzahlSchritte() override;
    int Beschreibung(std::int32_t kapazitaet, std::int32_t* laenge, char* text) override;

protected:
    void ArbeitsbilderAnlegen(int zeilen, int spalten, bool farbe) override;

    I2Matrix Arbeitsbild4;

private:
    // The five steps of either group (farbe: the colour-difference group B).
    void Gruppe(bool farbe, I2Matrix* x, I2Matrix* y, I2Matrix* w, int schwelle1, int schwelle2, int typ1,
                int laenge1, int typ2, int laenge2);
};
