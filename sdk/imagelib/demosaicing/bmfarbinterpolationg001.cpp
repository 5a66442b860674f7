/*
 * Builds green from the mosaic first, then forms both colour planes in place: signed differences
 * to green at the colour sites, means in the gaps, and green added back. The second class puts a
 * sharpening pass between the green filter and the shared colour steps. The order is fixed,
 * because the later steps read pixels that the earlier ones fill.
 */
#include "bmfarbinterpolationg001.h"

#include "core/i2matrix.h"
#include "core/binomialfilter.h"
#include "core/schachbrettfilter.h"

#include <algorithm>
#include <cstring>

namespace {

using u16 = std::uint16_t;

// Differences are stored modulo 65536 in unsigned planes and this cast restores the sign: 100 -
// 300 is stored as 65336 and read as -200. It holds for differences from -32768 to 32767.
inline std::int32_t S16(u16 v) { return static_cast<std::int16_t>(v); }
inline u16* Zeile(const I2Matrix* e, int r) { return e->pixels + static_cast<std::size_t>(r) * e->columns; }

const char* const kG001[] = {
    "Gruen                           : Schachbrettfilter00",
    "Farbe - Gruen (Farbzeile)       : Wert oder Zeilenmittel",
    "Farbe - Gruen (Gruenzeile)      : Mittelung",
    "Farbe                           : Farbdifferenz + Gruen",
};
const char* const kG002[] = {
    "Gruen                           : Schachbrettfilter00",
    "Gruen                           : GaussSchaerfung00",
    "Farbe - Gruen (Farbzeile)       : Wert oder Zeilenmittel",
    "Farbe - Gruen (Gruenzeile)      : Mittelung",
    "Farbe                           : Farbdifferenz + Gruen",
};

}  // namespace

// Equals the number of Weiter calls in a full run: one after green and three in Farben.
int BMFarbinterpolationG001::SchrittAnzahl() { return 4; }
int BMFarbinterpolationG001::Randbreite() { return 4; }

int BMFarbinterpolationG001::HoleBeschreibung(std::int32_t capacity, std::int32_t* length, char* text)
{
    return GBeschreibung("BMFarbinterpolationG001", "Schachbrettfilter(Gruen) + Mittelung(Farbe-Gruen)", kG001, 4,
                         capacity, length, text);
}

int BMFarbinterpolationG001::GruenInterpolation(int h, const I2Matrix* mosaik, I2Matrix* gruen)
{
    return SchachbrettFilter00(mosaik, gruen, h);
}

int BMFarbinterpolationG001::FarbdifferenzInFarbzeile(int q, const I2Matrix* M, const I2Matrix* G, I2Matrix* X)
{
    // For example, q = 2 gives r0 = 1 and c0 = 0: sites at odd rows and even columns.
    const int r0 = q / 2, c0 = q % 2, n = X->columns;
    for (int r = r0; r < X->rows; r += 2) {
        const u16* m = Zeile(M, r);
        const u16* g = Zeile(G, r);
        u16* x = Zeile(X, r);
        for (int c = c0; c < n; c += 2)
            x[c] = static_cast<u16>(m[c] - g[c]);
        // Both neighbours are sites written by the loop above. The shift rounds down, so -3 and 0
        // give -2.
        for (int c = c0 + 1; c + 1 < n; c += 2)
            x[c] = static_cast<u16>((S16(x[c - 1]) + S16(x[c + 1])) >> 1);
        if (c0 == 1)
            x[0] = x[1];
        // With n = 8 and c0 = 0 the last site is column 6, so column 7 has no right neighbour and
        // copies it.
        if (((n - 1 - c0) & 1) != 0)
            x[n - 1] = x[n - 2];
    }
    return 0;
}

int BMFarbinterpolationG001::FarbdifferenzInGruenzeile(int q, I2Matrix* X)
{
    const int r0 = q / 2, n = X->columns, zeilen = X->rows;
    const std::size_t bytes = static_cast<std::size_t>(n) * sizeof(u16);
    if (r0 == 1)
        std::memcpy(Zeile(X, 0), Zeile(X, 1), bytes);
    for (int r = r0; r + 2 < zeilen; r += 2) {
        const u16* o = Zeile(X, r);
        const u16* u = Zeile(X, r + 2);
        u16* z = Zeile(X, r + 1);
        for (int c = 0; c < n; ++c)
            z[c] = static_cast<u16>((S16(o[c]) + S16(u[c])) >> 1);
    }
    // Eight rows with r0 = 0 end on green row 7, which copies row 6; with r0 = 1, row 7 is itself
    // a colour row.
    if (((zeilen - r0) & 1) == 0)
        std::memcpy(Zeile(X, zeilen - 1), Zeile(X, zeilen - 2), bytes);
    return 0;
}

int BMFarbinterpolationG001::FarbRekonstruktion(const I2Matrix* G, I2Matrix* X)
{
    const std::size_t n = static_cast<std::size_t>(X->rows) * static_cast<std::size_t>(X->columns);
    const std::int32_t lo = minimum, hi = maximum;
    // The difference is read signed and green unsigned: -300 on green 200 gives -100, which the
    // default limits raise to 1.
    for (std::size_t i = 0; i < n; ++i)
        X->pixels[i] = static_cast<u16>(std::clamp<std::int32_t>(S16(X->pixels[i]) + G->pixels[i], lo, hi));
    return 0;
}

void BMFarbinterpolationG001::Farben(int phase, const I2Matrix* M, I2Matrix* A, const I2Matrix* G, I2Matrix* B)
{
    FarbdifferenzInFarbzeile(phase, M, G, A);
    FarbdifferenzInFarbzeile(3 - phase, M, G, B);
    Weiter();
    SchrittProtokoll("FarbdifferenzInFarbzeile...");
    FarbdifferenzInGruenzeile(phase, A);
    FarbdifferenzInGruenzeile(3 - phase, B);
    Weiter();
    SchrittProtokoll("FarbdifferenzInGruenzeile...");
    FarbRekonstruktion(G, A);
    FarbRekonstruktion(G, B);
    Weiter();
    SchrittProtokoll("FarbRekonstruktion...");
}

int BMFarbinterpolationG001::Start(int phase, const I2Matrix* M, I2Matrix* A, I2Matrix* G, I2Matrix* B)
{
    if (!Beginne(M, A, G, B))
        return 1;
    Teiler();
    GruenInterpolation(GruenParitaet(phase), M, G);
    Weiter();
    SchrittProtokoll("InterpolateGruen...");
    Farben(phase, M, A, G, B);
    return 0;
}

int BMFarbinterpolationG002::SchrittAnzahl() { return 5; }
int BMFarbinterpolationG002::Randbreite() { return 6; }

int BMFarbinterpolationG002::HoleBeschreibung(std::int32_t capacity, std::int32_t* length, char* text)
{
    return GBeschreibung("BMFarbinterpolationG002::",
                         "Schachbrettfilter(Gruen) + Schaerfung(Gruen) + Mittelung(Farbe-Gruen)", kG002, 5, capacity,
                         length, text);
}

int BMFarbinterpolationG002::SchaerfungGruen(const I2Matrix* gruen, I2Matrix* geschaerft)
{
    return GaussSchaerfungsFilter(gruen, geschaerft, maximum);
}

int BMFarbinterpolationG002::Start(int phase, const I2Matrix* M, I2Matrix* A, I2Matrix* G, I2Matrix* B)
{
    if (!Beginne(M, A, G, B))
        return 1;
    Teiler();
    // A is borrowed for the unsharpened green, so that sharpening can read one plane and write
    // another. Farben later overwrites every pixel of A and therefore has to follow
    // SchaerfungGruen. The filter is called directly, so overriding GruenInterpolation does not
    // change this run.
    SchachbrettFilter00(M, A, GruenParitaet(phase));
    Weiter();
    SchrittProtokoll("InterpolateGruen...");
    SchaerfungGruen(A, G);
    Weiter();
    SchrittProtokoll("SchaerfungGruen...");
    Farben(phase, M, A, G, B);
    return 0;
}
