#pragma once
// Arithmetic of the tone-mapping stage: luminance rows and strips, and the strip kernels that map
// one strip of rows of a format globally or with a local window mean. Images are row tables: one
// 64-bit row address per row. Nothing here allocates, throws or fails.
#include "tonemappingtabellen.h"

#include <cstdint>

using ZeilenTabelle = const std::uint64_t*;

// Rows [erste, ende) of strip s of T over n rows: q = n / T, bounds trunc(s q + 0.5).
struct Streifen
{
    int erste;
    int ende;
};
Streifen StreifenGrenzen(int n, int s, int T);

// Row primitives. Luminance Y = (4899 R + 9617 G + 1868 B) >> 14 (order nonzero: B, G, R in
// memory); Bayer cells (9617 (G1 + G2) + 9798 R + 3736 B) >> 15 with red placed by the phase.
void LuminanzZeilenpaarBayer16(const std::uint16_t* oben, const std::uint16_t* unten, int W, int phase,
                               std::uint16_t* aus);
void LuminanzZeilenpaarBayer8(const std::uint8_t* oben, const std::uint8_t* unten, int W, int phase, std::uint8_t* aus);
void LuminanzZeileEbenen16(const std::uint16_t* r, const std::uint16_t* g, const std::uint16_t* b, int W,
                           std::uint16_t* aus);
void LuminanzZeileEbenen8(const std::uint8_t* r, const std::uint8_t* g, const std::uint8_t* b, int W, std::uint8_t* aus);
void LuminanzZeileRgb16(const std::uint16_t* pixel, int W, std::uint16_t* aus, int reihenfolge);
void LuminanzZeileRgb8(const std::uint8_t* pixel, int W, std::uint8_t* aus, int reihenfolge);
// Sum of a row's samples, formed in 64 bits.
double ZeilenSumme8(const std::uint8_t* zeile, int W);
double ZeilenSumme16(const std::uint16_t* zeile, int W);

// Luminance strips: sum := 0, then strip s of T is written and its luminance added to sum.
// Sample size 2 means 16-bit samples, any other 8-bit. The Bayer strip walks the H/2 cell rows.
void LuminanzBayerStreifen(ZeilenTabelle ein, ZeilenTabelle lum, int W, int H, int phase, int samplegroesse, int s,
                           int T, double& summe);
void LuminanzRgbStreifen(ZeilenTabelle ein, ZeilenTabelle lum, int W, int H, int samplegroesse, int s, int T,
                         int reihenfolge, double& summe);
void LuminanzEbenenStreifen(ZeilenTabelle r, ZeilenTabelle g, ZeilenTabelle b, ZeilenTabelle lum, int W, int H,
                            int samplegroesse, int s, int T, double& summe);

// The job record of one tone-kernel run, shared read-only by its strips.
struct ToneMappingAuftrag
{
    ZeilenTabelle ebene1 = nullptr;
    ZeilenTabelle ebene2 = nullptr;
    ZeilenTabelle ebene3 = nullptr;
    ZeilenTabelle luminanz = nullptr;
    ZeilenTabelle mittel = nullptr;
    ZeilenTabelle aus2 = nullptr;
    ZeilenTabelle aus3 = nullptr;
    ZeilenTabelle aus1 = nullptr;
    ZeilenTabelle ein = nullptr;
    ZeilenTabelle aus = nullptr;
    int breite = 0;
    int hoehe = 0;
    int samplegroesse = 1;
    double mittelwert = 0.0;
    double schluessel = 0.0;
    double exponent = 1.0;
    int streifen = 1;
    double k = 0.0;
    double M = 0.0;
    PotenzTabellenHandle potenz;  // the table of this run's exponent

    void SetzeZeilen(ZeilenTabelle ein, ZeilenTabelle luminanz, ZeilenTabelle mittel, ZeilenTabelle aus);
    void SetzeEbenen(ZeilenTabelle e1, ZeilenTabelle e2, ZeilenTabelle e3, ZeilenTabelle luminanz, ZeilenTabelle mittel,
                     ZeilenTabelle a2, ZeilenTabelle a3, ZeilenTabelle a1);
    // Negative sizes count as 0, T at least 1, M held in 0..255 for 8-bit and 0..65535 for
    // 16-bit samples; k = mean x key; takes the power table of the exponent.
    void SetzeParameter(int breite, int hoehe, int samplegroesse, int maximum, double mittelwert, double schluessel,
                        double exponent, int streifen);

    // Strip s of the record's T. A luminance of 0 gives 0; results below 0 or NaN give 0.
    void GlobalGrau(int s) const;
    void LokalGrau(int s) const;
    // Whole row pairs only: an odd last row or column is not written.
    void GlobalBayer(int s) const;
    void LokalBayer(int s) const;
    void GlobalRgb(int s) const;
    void LokalRgb(int s) const;
    // Output plane k from input plane k.
    void GlobalEbenen(int s) const;
    void LokalEbenen(int s) const;
};
