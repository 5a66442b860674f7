#pragma once
// Version 2015, root of the iterative line: green from directional ratio estimates weighted by
// how much each direction varies, one green peak correction, then the two other colours from
// colour differences. Every pass is one iteration of width 2, so a pass reads only what the
// previous one finished. Planes 1 and 3 hold the horizontal and vertical green estimates until
// the last pass writes their colours.

#include "bmfarbinterpolation000.h"

#include <cstddef>
#include <cstdint>

class BMFarbinterpolation014 : public BMFarbinterpolation000
{
public:
    BMFarbinterpolation014();
    ~BMFarbinterpolation014() override;

    // 0; 1 when the planes do not hold the processed area; 2 without work memory.
    int Start(CBereich_Offset* region, I2Matrix* mosaik, I2Matrix* ebene1, I2Matrix* ebene2,
              I2Matrix* ebene3) override;
    int InitGeometrie() override;
    int Freigabe() override;
    int SetzeParameter(const int* ints, const double* doubles) override;
    int HoleParameter(int* ints, double* doubles) override;

    // Per-block steps at the current block (mosaic pointer `mb`, plane index `pb`).
    virtual int GruenUebernahme();
    virtual int FarbUebernahme();
    virtual int KruemmungsIP11();
    virtual int KruemmungsIP00();
    virtual int RichtungsWichtung();
    virtual int RichtungsMittelung();
    virtual int Ebene1IP01();
    virtual int Ebene1IP10();
    virtual int Ebene1IP11();
    virtual int Ebene3IP01();
    virtual int Ebene3IP10();
    virtual int Ebene3IP00();
    // Directional ratio estimate of green at a colour site along `schritt`.
    virtual int KruemmungsSchaetzung(const std::uint16_t* stelle, std::ptrdiff_t schritt);
    // Colour at a plane-2 target from the differences of the sample pair at +-p / +-m.
    virtual int FarbDifferenzIP(const std::uint16_t* gZiel, const std::uint16_t* mZiel, std::ptrdiff_t p,
                                std::ptrdiff_t m);
    // Green outlier correction at one colour site. 1.
    virtual int PikKorrektur(const std::uint16_t* mStelle, std::uint16_t* gStelle);

    std::int32_t mosaikLinksUnten = 0;  // columns - 1
    std::int32_t mosaikRechtsUnten = 0; // columns + 1
    std::int32_t ebeneLinksUnten = 0;
    std::int32_t ebeneRechtsUnten = 0;
    I2Matrix aktivitaetA; // vertical activity
    I2Matrix aktivitaetB; // horizontal activity
    std::int32_t pikSchwelle = 2000;

protected:
    // The current block: its (0,0) sample in the mosaic and its (0,0) index in every plane.
    const std::uint16_t* mb = nullptr;
    std::ptrdiff_t pb = 0;
    // Plane bases: green, the two estimate planes and the two activity planes.
    std::uint16_t* g = nullptr;
    std::uint16_t* h = nullptr;
    std::uint16_t* v = nullptr;
    std::uint16_t* ah = nullptr;
    std::uint16_t* av = nullptr;

    // Numerator and denominator of the directional ratio K at a colour site (exact integers).
    struct Bruch
    {
        std::int64_t C, Gm, Gp, Cm, Cp, zaehler, nenner;
    };
    static Bruch KruemmungsBruch(const std::uint16_t* stelle, std::ptrdiff_t schritt);
    // K in double with the zero-denominator fallback.
    static double Kruemmung(const Bruch& b);

    int Klemme(std::int64_t x) const { return x < minimum ? minimum : (x > maximum ? maximum : static_cast<int>(x)); }
    // Every block of `zeilen` rows and `breite` columns from mosaic pointer m and plane index p.
    template <class F>
    void Flaeche(const std::uint16_t* m, std::ptrdiff_t p, int zeilen, int breite, F f)
    {
        const std::uint16_t* const ende = m + static_cast<std::ptrdiff_t>(zeilen) * mosaikSpalten;
        for (; m < ende; m += mosaikSpalten2, p += ebenenSpalten2) {
            for (int j = 0; j < breite; j += 2) {
                mb = m + j;
                pb = p + j;
                f();
            }
            if (zeilenFortschritt)
                Fortschritt();
        }
    }
    // One iteration: every block of every row pair, each row pair ending `innen` columns early.
    template <class F>
    void Durchgang(int innen, F f)
    {
        NaechsteIterationZeiger();
        Flaeche(mosaikZeile, static_cast<std::ptrdiff_t>(gueltigOben) * ebenenSpalten + gueltigLinks, zeilen,
                spalten - innen, f);
    }
    // The per-block work of the five passes.
    void GruenBlock();
    void PikBlock();
    void RotBlauBlock();
    // Progress after every row pair (036 and its descendants).
    bool zeilenFortschritt = false;
    // Stores the run's arguments and sets up its geometry; nonzero (after Freigabe) refuses.
    int Beginne(CBereich_Offset* region, I2Matrix* mosaik, I2Matrix* ebene1, I2Matrix* ebene2, I2Matrix* ebene3);
    // The five passes; 014's run and its descendants' share them.
    void GruenPass();
    void WichtungsPass();
    void MittelungsPass();
    void PikPass(int innen);
    virtual void RotBlauPass();
    // Raises copied greens to the minimum (the legacy line copies them as they are).
    bool gruenAnheben = true;
};
