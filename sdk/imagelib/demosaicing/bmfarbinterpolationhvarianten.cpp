#include "bmfarbinterpolationhvarianten.h"

#include "core/beschreibung.h"
#include "core/i2matrix.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

constexpr int kBreite = 80;

// A step line "x <quantity>   : <kernel>" with the colon in column 41.
struct Schritt
{
    const char* groesse;
    const char* kern;
};

// Class line, method, rule, the step lines, the refinement block; then empty lines up to zeilen.
int Beschreibung(const char* klasse, const Schritt* schritte, int anzahl, int zeilen, std::int32_t capacity,
                 std::int32_t* length, char* text)
{
    static const char* const kIteration[] = {
        "Iteration                          : n x ",
        " - BMneu                           : ExtractBayermaskeAusRGB ",
        " - DeltaBM = BM - BMneu            : BildDifferenzVerschoben ",
        " - Berechnen von DeltaRGB aus DeltaBM nach (x)",
        " - Addition  von DeltaRGB zu RGB ",
    };
    char z[30][kBreite] = {};
    int i = 0;
    std::snprintf(z[i++], kBreite, "%s::", klasse);
    std::snprintf(z[i++], kBreite, "Iteratives Demosaicing");
    std::memset(z[i++], '-', 78);
    for (int k = 0; k < anzahl; ++k, ++i) {
        if (schritte[k].kern)
            std::snprintf(z[i], kBreite, "x %-39s: %s", schritte[k].groesse, schritte[k].kern);
        else
            std::snprintf(z[i], kBreite, "x %s", schritte[k].groesse);
    }
    for (const char* l : kIteration)
        std::snprintf(z[i++], kBreite, "%s", l);
    BeschreibungZusammensetzen(capacity, length, text, zeilen, 0, &z[0][0]);
    return 0;
}

constexpr const char* kRGB = "RGB   = { Rot0>>1, Gruen0>>1, Blau0>>1 } ";

constexpr Schritt kH001[] = {
    {"Gruen0", "Schachbrettfilter00(BM)"},
    {"BM_G = BM - Gruen0", "BildDifferenzVerschoben"},
    {"X = Rot - Blau", "SchachbrettDifferenzFilter00(BM_G)"},
    {"Xs", "Schachbrettfilter00(X)"},
    {"Y = Rot + Blau - 2Gruen0", "Schachbrettfilter00(BM_G)"},
    {"E = Y - Xs, H = Y + Xs", "BildDifferenzVerschoben"},
    {"2Rot0 = H + 2Gruen0", "BildSummeVerschoben"},
    {"2Blau0 = E + 2Gruen0", "BildSummeVerschoben"},
    {kRGB, nullptr},
};

constexpr Schritt kH002[] = {
    {"Gruen0", "Schachbrettfilter00(BM)"},
    {"BM_Ga = |BM - Gruen0|", "BildDifferenzAbsolut"},
    {"G_m_G", "Schachbrettfilter00( BM_Ga )"},
    {"BM_G = BM - Gruen0", "BildDifferenzVerschoben"},
    {"X = Rot - Blau", "SchachbrettDifferenzFilter00(BM_G)"},
    {"Xs", "Schachbrettfilter00(X)"},
    {"Y = Rot + Blau - 2Gruen0", "Schachbrettfilter00(BM_G)"},
    {"E = Y - Xs, H = Y + Xs", "BildDifferenzVerschoben"},
    {"2Rot0 = H (+/-) 2G_m_G + 2Gruen0", "BildSummeVerschoben"},
    {"2Blau0 = E (+/-) 2G_m_G + 2Gruen0", "BildSummeVerschoben"},
    {kRGB, nullptr},
};

// The two-family steps; H003 names the plain difference kernel and has no activity lines.
constexpr Schritt kH004[] = {
    {"(Rot+Blau) gemittelt RB0", "Schachbrettfilter00(BM)"},
    {"BM_G = BM - RB0", "BildDifferenzVerschoben"},
    {"X = HG - DG", "SchachbrettDifferenzFilter01(BM_G)"},
    {"Xs", "Schachbrettfilter00(X)"},
    {"Y = HG + DG - 2RB0", "Schachbrettfilter00(BM_G)"},
    {"E = Y - Xs, H = Y + Xs", "BildDifferenzVerschoben"},
    {"2HG0 = H + 2RB0", "BildSummeVerschoben"},
    {"2DG0 = E + 2RB0", "BildSummeVerschoben"},
    {"Gruen0 = (HG0 + DG0) / 2", nullptr},
    {"BM_Ga = |BM - Gruen0|", "BildDifferenzAbsolut"},
    {"G_m_G", "Schachbrettfilter00( BM_Ga )"},
    {"BM_G = BM - Gruen0", "BildDifferenzVerschoben"},
    {"X = Rot - Blau", "SchachbrettDifferenzFilter01(BM_G)"},
    {"Xs", "Schachbrettfilter00(X)"},
    {"Y = Rot + Blau - 2Gruen0", "Schachbrettfilter00(BM_G)"},
    {"E = Y - Xs, H = Y + Xs", "BildDifferenzVerschoben"},
    {"2Rot0 = H (+/-) 2G_m_G + 2Gruen0", "BildSummeVerschoben"},
    {"2Blau0 = E (+/-) 2G_m_G + 2Gruen0", "BildSummeVerschoben"},
    {kRGB, nullptr},
};

constexpr Schritt kH003[] = {
    {"(Rot+Blau) gemittelt RB0", "Schachbrettfilter00(BM)"},
    {"BM_G = BM - RB0", "BildDifferenzVerschoben"},
    {"X = HG - DG", "SchachbrettDifferenzFilter00(BM_G)"},
    {"Xs", "Schachbrettfilter00(X)"},
    {"Y = HG + DG - 2RB0", "Schachbrettfilter00(BM_G)"},
    {"E = Y - Xs, H = Y + Xs", "BildDifferenzVerschoben"},
    {"2HG0 = H + 2RB0", "BildSummeVerschoben"},
    {"2DG0 = E + 2RB0", "BildSummeVerschoben"},
    {"Gruen0 = (HG0 + DG0) / 2", nullptr},
    {"BM_G = BM - Gruen0", "BildDifferenzVerschoben"},
    {"X = Rot - Blau", "SchachbrettDifferenzFilter00(BM_G)"},
    {"Xs", "Schachbrettfilter00(X)"},
    {"Y = Rot + Blau - 2Gruen0", "Schachbrettfilter00(BM_G)"},
    {"E = Y - Xs, H = Y + Xs", "BildDifferenzVerschoben"},
    {"2Rot0 = H + 2Gruen0", "BildSummeVerschoben"},
    {"2Blau0 = E + 2Gruen0", "BildSummeVerschoben"},
    {kRGB, nullptr},
};

template <std::size_t N>
constexpr int Anzahl(const Schritt (&)[N])
{
    return static_cast<int>(N);
}

}  // namespace

int BMFarbinterpolationH001::Start(int phase, const I2Matrix& m, I2Matrix& r, I2Matrix& g, I2Matrix& b)
{
    return Lauf({false, false, false, 7}, phase, m, r, g, b);
}
int BMFarbinterpolationH001::SchrittAnzahl() { return iterations + 2; }
int BMFarbinterpolationH001::Randbreite() { return 14 * (iterations + 2); }
int BMFarbinterpolationH001::HoleBeschreibung(std::int32_t capacity, std::int32_t* length, char* text)
{
    return Beschreibung("BMFarbinterpolationH001", kH001, Anzahl(kH001), 20, capacity, length, text);
}

int BMFarbinterpolationH002::Start(int phase, const I2Matrix& m, I2Matrix& r, I2Matrix& g, I2Matrix& b)
{
    return Lauf({false, true, false, 9}, phase, m, r, g, b);
}
int BMFarbinterpolationH002::HoleBeschreibung(std::int32_t capacity, std::int32_t* length, char* text)
{
    return Beschreibung("BMFarbinterpolationH002", kH002, Anzahl(kH002), 20, capacity, length, text);
}
int BMFarbinterpolationH002::FarbDifferenzBegrenzung(int W, const I2Matrix& g2, const I2Matrix& a2, I2Matrix& d)
{
    if (g2.rows != d.rows || g2.columns != d.columns || a2.rows != d.rows || a2.columns != d.columns)
        return 1;
    const std::int32_t T = 2 * W;
    const std::size_t n = static_cast<std::size_t>(d.rows) * static_cast<std::size_t>(d.columns);
    for (std::size_t i = 0; i < n; ++i) {
        const std::int32_t v = d.pixels[i], a = a2.pixels[i];
        const std::int32_t w = v < T ? std::min(v + a, T) : std::max(v - a, T);
        d.pixels[i] = static_cast<std::uint16_t>(std::max(w + g2.pixels[i] - T, 0) & 0xffff);
    }
    return 0;
}

int BMFarbinterpolationH003::Start(int phase, const I2Matrix& m, I2Matrix& r, I2Matrix& g, I2Matrix& b)
{
    return Lauf({true, false, false, 7}, phase, m, r, g, b);
}
int BMFarbinterpolationH003::SchrittAnzahl() { return iterations + 2; }
int BMFarbinterpolationH003::Randbreite() { return 14 * (iterations + 2); }
int BMFarbinterpolationH003::HoleBeschreibung(std::int32_t capacity, std::int32_t* length, char* text)
{
    return Beschreibung("BMFarbinterpolationH003", kH003, Anzahl(kH003), 30, capacity, length, text);
}

int BMFarbinterpolationH004::Start(int phase, const I2Matrix& m, I2Matrix& r, I2Matrix& g, I2Matrix& b)
{
    return Lauf({true, true, true, 9}, phase, m, r, g, b);
}
int BMFarbinterpolationH004::HoleBeschreibung(std::int32_t capacity, std::int32_t* length, char* text)
{
    return Beschreibung("BMFarbinterpolationH004", kH004, Anzahl(kH004), 30, capacity, length, text);
}
