#pragma once
// Noise filter 6011: the complement weights come from the horizontal same-colour gradient of
// the first low pass, and the weighted row mean averages the input itself. Only the lengths of
// TP2 and TP4 are used.

#include "rauschfilterlm003.h"

class RauschfilterLM013 : public RauschfilterLM003
{
public:
    int NormierteZeilenWichtungA(I2Matrix* x, I2Matrix* y, I2Matrix* w, I2Matrix* k, I2Matrix* n, I2Matrix* v,
                                 int schwelle, int typ1, int laenge1, int typ2, int laenge2) override;
    int NormierteZeilenWichtungB(I2Matrix* x, I2Matrix* y, I2Matrix* w, I2Matrix* k, I2Matrix* n, I2Matrix* v,
                                 int schwelle1, int schwelle2, int typ3, int laenge3, int typ4, int laenge4) override;
    int Beschreibung(std::int32_t kapazitaet, std::int32_t* laenge, char* text) override;

private:
    void GradientenGruppe(const Gruppe& g);
};
