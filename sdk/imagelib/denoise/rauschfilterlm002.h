#pragma once
// Noise filter variant 6008: every low pass runs along rows, and every group runs twice with
// a transposition in between, so the second pass filters the former columns. The inputs end
// holding transposed intermediates with rows and columns exchanged.

#include "rauschfilterlm001.h"

class RauschfilterLM002 : public RauschfilterLM001
{
public:
    int Start(I2Matrix* ein, I2Matrix* aus) override;
    int StartFarbDifferenzen(I2Matrix* ein1, I2Matrix* ein2, I2Matrix* ein3, I2Matrix* aus1, I2Matrix* aus2,
                             I2Matrix* aus3) override;
    int StartBM(I2Matrix* ein, I2Matrix* aus) override;
    int AnzahlSchritteFarbDifferenzen() override;
    int AnzahlSchritte() override;
    int Beschreibung(std::int32_t kapazitaet, std::int32_t* laenge, char* text) override;

    // Transpose of quelle into ziel, which takes the exchanged size. 0.
    virtual int Spiegelung(const I2Matrix* quelle, I2Matrix* ziel);
    // Exchanges rows and columns of the header (pixels untouched). 0.
    virtual int TauscheDimension(I2Matrix* bild);
    // ziel takes quelle's size and pixels (nothing copied when both share the buffer). 0.
    virtual int KopiereBild(const I2Matrix* quelle, I2Matrix* ziel);
    // The three outputs into the three inputs; Arbeitsbild4 exchanges its size; one step. 0.
    virtual int SpiegelungHinRGB();
    // Ausgang1 into Eingang1; Arbeitsbild1 and Arbeitsbild4 exchange their sizes; one step. 0.
    virtual int SpiegelungHin();

    // Row groups: x filtered along its rows into v, y = transpose of v. Group A leaves
    // WichtungsBild alone. 0.
    int ZeilenTiefpassDifferenzWichtungA(I2Matrix* x, I2Matrix* y, I2Matrix* w, I2Matrix* v, int schwelle, int typ1,
                                         int laenge1, int typ2, int laenge2);
    int ZeilenTiefpassDifferenzWichtungB(I2Matrix* x, I2Matrix* y, I2Matrix* w, I2Matrix* v, int schwelle1,
                                         int schwelle2, int typ3, int laenge3, int typ4, int laenge4);

protected:
    // What the runs share with the normalised line: the work images that follow the
    // transpositions (Arbeitsbild1 comes on top in the plane runs), the two groups with the
    // low-pass parameters from position tp on, and a check before anything is written.
    virtual int Arbeitsbilder(I2Matrix** liste);
    virtual void GruppeA(I2Matrix* x, I2Matrix* y, I2Matrix* w, int schwelle);
    virtual void GruppeB(I2Matrix* x, I2Matrix* y, I2Matrix* w, int schwelle1, int schwelle2, const std::int32_t* tp);
    // 0, or the code the run returns without touching anything.
    virtual int Vorpruefung(bool mosaik);

    // Arbeitsbilder at the size, with Arbeitsbild1 for the plane runs.
    void ArbeitsbilderAnlegen(int zeilen, int spalten, bool farbe) override;

private:
    void ArbeitsbilderTauschen(bool mitGewicht);
    // The seven steps of either row group (farbe: group B).
    void ZeilenGruppe(bool farbe, I2Matrix* x, I2Matrix* y, I2Matrix* w, I2Matrix* v, int schwelle1, int schwelle2,
                      int typ1, int laenge1, int typ2, int laenge2);
};
