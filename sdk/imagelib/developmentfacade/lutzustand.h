#pragma once

#include <cstdint>

// Smallest k >= 0 (at most 31) with 256 * 2^k >= maximum: the shift between 8-bit samples
// and those of that maximum.
int BreitenShift(int maximum);

// One 16-bit look-up table of length L: L + 1 entries, owned.
struct Lut
{
    std::uint16_t* werte = nullptr;  // malloc, as the curve
    int laenge = 0;
    void Freigeben();
};

// The LUTs, the 256-entry curve and their stored inputs and change marks.
struct LutZustand
{
    Lut lutA, lutB, lutC, gamut, gamma, ausgabe, inversAusgabe, ausgabe8, bayer;

    // Marks read by UpdateLuts [0] and UpdateLutsBM [1]; LUT A and B have one consumer each.
    bool markeA = false;
    bool markeB = false;
    bool markeC[2] = {};
    bool markeGamma[2] = {};
    bool markeGamut[2] = {};

    // Inputs the gamma LUT was built from.
    int gammaMaximum = 0;
    int gammaSrgb = -1;
    int gammaInvers = -1;
    int gammaReihenfolge = 0;
    double gammaWert = 0.0;
    // Inputs of the Bayer LUT: gamma, black stretch and LUT C switches, black level.
    int bayerSchalter[3] = {};
    int bayerSchwarz = 0;
    // Inputs of the gamut LUT.
    int gamutReserve = 0;
    int gamutKnie = 0;

    // Test hook: a LUT of more entries than this cannot be allocated (-1: no limit).
    std::int64_t grenze = -1;

    std::int16_t* kurve256 = nullptr;
    int kurveAnzahl = 0;
    int kurveMaximum = 0;

    // Frees every table and sets lengths, inputs and marks to their reset values; the
    // stored sRGB and inversion inputs become -1 so that the first refresh builds the gamma LUT.
    void SetzeStandardWerte();
    void Freigeben();
};

// What the facade last chose and pushed for the light source and the white balance.
struct LichtAuswahl
{
    int modus = -3;
    int lichtIndex = -1;
    int lichtModus = 0;  // colour-transformation mode of the current light
    double weissRGB[3] = {1.0, 1.0, 1.0};
    double weissXYZ[3] = {1.0, 1.0, 1.0};
    double farbtemperatur = 0.0;
    double tint = 0.0;
    int balanceInts[2] = {};  // block 4000 ints 14, 23
    double balanceDoubles[4] = {1.0, 1.0, 1.0, 1.0};  // doubles 6 to 9
    int weissInts[2] = {};  // ints 20, 22
    double weissDoubles[7] = {1.0, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0};  // doubles 0 to 2, 10 to 13
};
