#pragma once
// Noise filter 6009, the root of the normalised row line: as the row variant, but each group
// turns the smoothed difference into complement weights max(T - w, 0), sums them along the
// row and averages the first low pass again with them before the blend with the input.

#include "rauschfilterlm002.h"

class RauschfilterLM003 : public RauschfilterLM002
{
public:
    int Freigabe() override;
    int AnzahlSchritteFarbDifferenzen() override;
    int AnzahlSchritte() override;
    // Also refuses (0, all fields kept) a record whose complement row sums would wrap:
    // threshold x (2 length + 1) at 65536 or above for green with TP2 or S1, S3 with TP4.
    int SetzeParameter(const RauschfilterPrm* prm) override;
    int Beschreibung(std::int32_t kapazitaet, std::int32_t* laenge, char* text) override;

    // Green group (x, y, weight w, complement k, normaliser n, low pass v). 0.
    virtual int NormierteZeilenWichtungA(I2Matrix* x, I2Matrix* y, I2Matrix* w, I2Matrix* k, I2Matrix* n,
                                         I2Matrix* v, int schwelle, int typ1, int laenge1, int typ2, int laenge2);
    // Colour-difference group against WichtungsBild. 0.
    virtual int NormierteZeilenWichtungB(I2Matrix* x, I2Matrix* y, I2Matrix* w, I2Matrix* k, I2Matrix* n,
                                         I2Matrix* v, int schwelle1, int schwelle2, int typ3, int laenge3, int typ4,
                                         int laenge4);

protected:
    // One group's images and numbers; farbe selects the colour-difference form.
    struct Gruppe
    {
        bool farbe;
        I2Matrix *x, *y, *w, *k, *n, *v;
        int t1, t2;
        int typ1, laenge1, typ2, laenge2;
        // The threshold of the complement and of the blend.
        int Komplement() const { return farbe ? t2 : t1; }
    };
    // The group's steps; `wiederholungen` runs of the whole group (x takes each result), or
    // with festeGewichte that many runs of the weighted mean and blend on fixed weights.
    void NormierteGruppe(const Gruppe& g, int wiederholungen, bool festeGewichte);
    // Step 3: the difference of the two low passes into y. 
    virtual void DifferenzSchritt(const Gruppe& g);
    // The blend of step 9 into ziel.
    void Wichtung(const Gruppe& g, I2Matrix* ziel);
    void Spiegele(const Gruppe& g, I2Matrix* quelle);
    // Steps 5 and 6: k = complement of w, n = row sums of k.
    void KomplementUndNormierung(const Gruppe& g, const I2Matrix* gewicht);
    // Whether the complement row sums fit 16 bits for these thresholds and lengths.
    static bool NormiererPasst(int schwelle, int laenge);
    bool NormiererPasst(int gruen, int s1, int s3, const std::int32_t* tp) const;

    int Arbeitsbilder(I2Matrix** liste) override;
    void GruppeA(I2Matrix* x, I2Matrix* y, I2Matrix* w, int schwelle) override;
    void GruppeB(I2Matrix* x, I2Matrix* y, I2Matrix* w, int schwelle1, int schwelle2,
                 const std::int32_t* tp) override;
    int Vorpruefung(bool mosaik) override;

    // The line's description under its own first two lines.
    static int BeschreibungDerLinie(std::int32_t kapazitaet, std::int32_t* laenge, char* text, const char* name,
                                    const char* zusammenfassung);

    I2Matrix Arbeitsbild5;
    I2Matrix Arbeitsbild6;
};
