#pragma once
// Version 2027: 014's three green passes, then N green and N colour corrections towards ratio
// estimates along the direction that agrees best with the current value, blended with it by w.
// Each correction reads one plane and writes the other of a pair (plane and spare), so it never
// sees its own output; the spares are the activity planes, free once the averaging has run.
// 030 (no version of its own) sharpens the corrections with thresholds.

#include "bmfarbinterpolation014.h"

class BMFarbinterpolation026 : public BMFarbinterpolation014
{
public:
    BMFarbinterpolation026();

    int Start(CBereich_Offset* region, I2Matrix* mosaik, I2Matrix* ebene1, I2Matrix* ebene2,
              I2Matrix* ebene3) override;
    int SetzeParameter(const int* ints, const double* doubles) override;
    int HoleParameter(int* ints, double* doubles) override;
    // Ratio form: the colour from the green at the target and the sides with a green above 0.
    int FarbDifferenzIP(const std::uint16_t* gZiel, const std::uint16_t* mZiel, std::ptrdiff_t p,
                        std::ptrdiff_t m) override;
    // The corrected green at a site, from the source green plane at `gStelle`.
    int PikKorrektur(const std::uint16_t* mStelle, std::uint16_t* gStelle) override;
    // The corrected colour at a position: green plane and source colour plane there.
    virtual int FarbPikKorrektur(const std::uint16_t* gStelle, const std::uint16_t* sStelle);
    // a current value, b and c the plane at +2 and -2, d e f the guide at the centre, +2, -2.
    virtual float VerhaeltnisSchaetzung(int a, int b, int c, int d, int e, int f);

    double blendGewicht = 0.8;
    float w = 0.8f;
    std::int32_t korrekturZaehler = 0;
    std::int32_t korrekturen = 2;
    std::int32_t aenderungsSchwelle = 100;

protected:
    // The two passes' shared step: the better of two directional estimates around `s` (the
    // current value), blended with it.
    int Mischung(float h, float v, int s) const;
    void GruenKorrekturen(std::uint16_t fuellwert);
    // Whether a green correction recomputes plane index i: while consecutive corrections still
    // move it by more than T.
    virtual bool GruenNeu(const std::uint16_t* quelle, const std::uint16_t* ziel, std::ptrdiff_t i) const
    {
        const int d = ziel[i] - quelle[i];
        return d > aenderungsSchwelle || d < -aenderungsSchwelle;
    }
    void FarbKorrekturen();
    // Step log entry, for the classes that keep one.
    void Eintrag(int tag, const char* text);
    bool protokoll = true;
};

class BMFarbinterpolation030 : public BMFarbinterpolation026
{
public:
    BMFarbinterpolation030();

    int SetzeParameter(const int* ints, const double* doubles) override;
    int HoleParameter(int* ints, double* doubles) override;
    // 014's estimate in single precision.
    int KruemmungsSchaetzung(const std::uint16_t* stelle, std::ptrdiff_t schritt) override;
    // Row, column and both diagonals; unchanged as soon as one lies within T.
    int PikKorrektur(const std::uint16_t* mStelle, std::uint16_t* gStelle) override;
    int FarbPikKorrektur(const std::uint16_t* gStelle, const std::uint16_t* sStelle) override;

    std::int32_t kruemmungsSchwelle = 100;

protected:
    // Nearest of n estimates to s (earliest on a tie) blended with s, or s when one lies within T.
    int Auswahl(const float* e, int n, int s) const;
    // 031's and 033's estimate: the ratio estimate only where plane and guide both bend by
    // more than the curvature threshold, else the current value.
    float SelektiveSchaetzung(int a, int b, int c, int d, int e, int f);
};
