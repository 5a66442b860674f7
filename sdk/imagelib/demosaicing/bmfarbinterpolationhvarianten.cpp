/*
 * Binds the four H variants to the shared run in the base class. Each Start hands Lauf a constant
 * set of choices, and the description is composed from the same set, so text and run follow one
 * source. H002 adds the limit for colour differences, which works in place on a plane whose
 * neutral value is 2W, and H004 inherits it. The iteration count behind the step and border
 * figures lives in the base class.
 */
#include "bmfarbinterpolationhvarianten.h"

#include "core/beschreibung.h"
#include "core/i2matrix.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

constexpr int kBreite = 80;

using Variante = BMFarbinterpolationH000::Variante;
// The two variants with the limit ask for nine work planes instead of seven. The initialisers are
// positional, so a field moved within Variante changes the meaning of all four rows.
constexpr Variante kH001{false, false, false, 7};
constexpr Variante kH002{false, true, false, 9};
constexpr Variante kH003{true, false, false, 7};
constexpr Variante kH004{true, true, true, 9};

// Class line, method, rule, one "x quantity : kernel" line per step of the first estimate (colon
// in column 41), the refinement block; then empty lines up to zeilen.
int Beschreibung(const char* klasse, const Variante& v, int zeilen, std::int32_t capacity, std::int32_t* length,
                 char* text)
{
    static const char* const kIteration[] = {
        "Iteration                          : n x ",
        " - BMneu                           : ExtractBayermaskeAusRGB ",
        " - DeltaBM = BM - BMneu            : BildDifferenzVerschoben ",
        " - Berechnen von DeltaRGB aus DeltaBM nach (x)",
        " - Addition  von DeltaRGB zu RGB ",
    };
    const char* const df = v.dfMitGrenze ? "SchachbrettDifferenzFilter01(BM_G)" : "SchachbrettDifferenzFilter00(BM_G)";
    // Zeroed rows that stay unused are the empty lines that pad the text. The longest text, H004,
    // fills 27 rows (3 heading, 9 green families, 2 activity, 8 colours, 5 iteration) and H002
    // fills 19 of its 20; a new step has to fit both this array and zeilen.
    char z[30][kBreite] = {};
    int i = 0;
    const auto schritt = [&](const char* groesse, const char* kern) {
        if (kern)
            std::snprintf(z[i++], kBreite, "x %-39s: %s", groesse, kern);
        else
            std::snprintf(z[i++], kBreite, "x %s", groesse);
    };
    // The colour-difference block, from the differences D to the doubled halves.
    const auto familien = [&](const char* d, const char* x, const char* y) {
        schritt(d, "BildDifferenzVerschoben");
        schritt(x, df);
        schritt("Xs", "Schachbrettfilter00(X)");
        schritt(y, "Schachbrettfilter00(BM_G)");
        schritt("E = Y - Xs, H = Y + Xs", "BildDifferenzVerschoben");
    };
    std::snprintf(z[i++], kBreite, "%s::", klasse);
    std::snprintf(z[i++], kBreite, "Iteratives Demosaicing");
    // Fills 78 of the 80 bytes; the zeroes behind them end the string.
    std::memset(z[i++], '-', 78);
    if (v.zweiFamilien) {
        schritt("(Rot+Blau) gemittelt RB0", "Schachbrettfilter00(BM)");
        familien("BM_RBM0 = BM - RB0", "X = HG - DG", "Y = HG + DG - 2RB0");
        schritt("2HG0 = H + 2RB0", "BildSummeVerschoben");
        schritt("2DG0 = E + 2RB0", "BildSummeVerschoben");
        schritt("Gruen0 = (HG0 + DG0) / 2", nullptr);
    } else {
        schritt("Gruen0", "Schachbrettfilter00(BM)");
    }
    if (v.grenze) {
        schritt("BM_Ga = |BM - Gruen0|", "BildDifferenzAbsolut");
        schritt("G_m_G", "Schachbrettfilter00( BM_Ga )");
    }
    familien("BM_G = BM - Gruen0", "X = Rot - Blau", "Y = Rot + Blau - 2Gruen0");
    schritt(v.grenze ? "2Rot0 = H (+/-) 2G_m_G + 2Gruen0" : "2Rot0 = H + 2Gruen0", "BildSummeVerschoben");
    schritt(v.grenze ? "2Blau0 = E (+/-) 2G_m_G + 2Gruen0" : "2Blau0 = E + 2Gruen0", "BildSummeVerschoben");
    schritt("RGB   = { Rot0>>1, Gruen0>>1, Blau0>>1 } ", nullptr);
    for (const char* l : kIteration)
        std::snprintf(z[i++], kBreite, "%s", l);
    BeschreibungZusammensetzen(capacity, length, text, zeilen, 0, &z[0][0]);
    return 0;
}

}  // namespace

int BMFarbinterpolationH001::Start(int phase, const I2Matrix& m, I2Matrix& r, I2Matrix& g, I2Matrix& b)
{
    return Lauf(kH001, phase, m, r, g, b);
}
int BMFarbinterpolationH001::SchrittAnzahl() { return iterations + 2; }
// The border grows by 14 per step: 42 for one iteration, 168 for the upper limit of 10.
int BMFarbinterpolationH001::Randbreite() { return 14 * (iterations + 2); }
int BMFarbinterpolationH001::HoleBeschreibung(std::int32_t capacity, std::int32_t* length, char* text)
{
    return Beschreibung("BMFarbinterpolationH001", kH001, 20, capacity, length, text);
}

int BMFarbinterpolationH002::Start(int phase, const I2Matrix& m, I2Matrix& r, I2Matrix& g, I2Matrix& b)
{
    return Lauf(kH002, phase, m, r, g, b);
}
int BMFarbinterpolationH002::HoleBeschreibung(std::int32_t capacity, std::int32_t* length, char* text)
{
    return Beschreibung("BMFarbinterpolationH002", kH002, 20, capacity, length, text);
}
int BMFarbinterpolationH002::FarbDifferenzBegrenzung(int W, const I2Matrix& g2, const I2Matrix& a2, I2Matrix& d)
{
    // One index walks all three planes, so their shapes have to match before any pixel is changed.
    if (g2.rows != d.rows || g2.columns != d.columns || a2.rows != d.rows || a2.columns != d.columns)
        return 1;
    // 2W stands for a difference of zero, which lets signed differences live in unsigned pixels.
    const std::int32_t T = 2 * W;
    const std::size_t n = static_cast<std::size_t>(d.rows) * static_cast<std::size_t>(d.columns);
    for (std::size_t i = 0; i < n; ++i) {
        const std::int32_t v = d.pixels[i], a = a2.pixels[i];
        // Moves the value towards 2W by the activity and stops there, so small differences vanish
        // and the sign cannot flip. With W = 16383 and v = 32800, an activity of 20 gives 32780
        // and one of 50 gives 32766.
        const std::int32_t w = v < T ? std::min(v + a, T) : std::max(v - a, T);
        // Replaces the offset by the doubled green: 32780 with a doubled green of 2000 becomes
        // 2014. A negative sum is held at 0, as the narrowing would turn it into a large value.
        d.pixels[i] = static_cast<std::uint16_t>(std::max(w + g2.pixels[i] - T, 0) & 0xffff);
    }
    return 0;
}

int BMFarbinterpolationH003::Start(int phase, const I2Matrix& m, I2Matrix& r, I2Matrix& g, I2Matrix& b)
{
    return Lauf(kH003, phase, m, r, g, b);
}
// H003 derives from the base directly and so repeats the figures of H001, which H002 and H004
// inherit.
int BMFarbinterpolationH003::SchrittAnzahl() { return iterations + 2; }
int BMFarbinterpolationH003::Randbreite() { return 14 * (iterations + 2); }
int BMFarbinterpolationH003::HoleBeschreibung(std::int32_t capacity, std::int32_t* length, char* text)
{
    return Beschreibung("BMFarbinterpolationH003", kH003, 30, capacity, length, text);
}

int BMFarbinterpolationH004::Start(int phase, const I2Matrix& m, I2Matrix& r, I2Matrix& g, I2Matrix& b)
{
    return Lauf(kH004, phase, m, r, g, b);
}
int BMFarbinterpolationH004::HoleBeschreibung(std::int32_t capacity, std::int32_t* length, char* text)
{
    return Beschreibung("BMFarbinterpolationH004", kH004, 30, capacity, length, text);
}
