/*
 * Turns the stored parameters into a fixed-point context and runs one single-pass loop over the
 * mosaic. SetzeBilder must supply the LUT before Start, and SetzeParameter prepares the matrices
 * it reads. Start then either hands white factors to the desaturating loops or uses a matrix that
 * already contains the white correction.
 */
#include "bmbildentwicklungb001.h"

#include "core/c3i1matrix.h"
#include "core/i2matrix.h"
#include "entwicklungshilfen.h"

#include <climits>
#include <cstdio>

int BMBildEntwicklungB001::Start(const I2Matrix& ein, C3I1Matrix& aus)
{
    Schrittprotokoll protokoll(log_.get());
    protokoll.Beginne();
    // The output must already have the mosaic's size; nothing here allocates it. A rejected call
    // returns before any step is logged or pixel written.
    if (ein.rows != aus.rows || ein.columns != aus.columns || !GroesseEntwickelbar(ein.rows, ein.columns) ||
        !lut_ || !ein.pixels || !aus.pixels)
        return 1;
    BKontext k{};
    k.maximum = werte_.maximum;
    k.shift = AusgabeShift(werte_.maximum);
    k.schwarz = werte_.schwarz;
    k.phase = BayerPhase(werte_.phase);
    k.lut = lut_;
    BEntsaettigung art;
    // art is read only when Entsaettigung returns true, so an override returning true has to set
    // it.
    if (Entsaettigung(art)) {
        FarbmatrixMitFaktoren(k);
        BEntwicklungEntsaettigt(ein, aus, k, art);
    } else {
        Koeffizienten(k);
        Entwickle(ein, aus, k);
    }
    protokoll.Schritt(Klassenname());
    return 0;
}

bool BMBildEntwicklungB001::GroesseEntwickelbar(int rows, int columns) const
{
    // Even sides keep the 2 x 2 Bayer blocks whole, since the loops advance in pairs.
    return rows >= 8 && columns >= 8 && rows % 2 == 0 && columns % 2 == 0;
}

void BMBildEntwicklungB001::Koeffizienten(BKontext& k) const
{
    // The cast truncates toward zero: 1.5 becomes 1536 and -0.3 becomes -307. The pixel loops
    // shift the products right by 10 again.
    for (int i = 0; i < 9; ++i)
        k.k[i] = static_cast<std::int32_t>(1024.0 * werte_.zweiteMatrix.elements[i]);
    for (int i = 0; i < 3; ++i) {
        // 1024 is a factor of one, and INT32_MAX makes the loops' minimum against the limit do
        // nothing.
        k.f[i] = 1024;
        k.grenze[i] = INT32_MAX;
    }
}

void BMBildEntwicklungB001::FarbmatrixMitFaktoren(BKontext& k) const
{
    const double m = werte_.WeissMaximum();
    for (int i = 0; i < 9; ++i)
        k.k[i] = static_cast<std::int32_t>(1024.0 * werte_.farbmatrix.elements[i]);
    for (int i = 0; i < 3; ++i) {
        // With a white maximum of 2.0, a channel at 1.0 gets 2048 and is doubled, while the
        // largest channel keeps 1024. A non-positive white also gets 1024, avoiding the division.
        k.f[i] = werte_.weiss[i] > 0.0 ? static_cast<std::int32_t>(1024.0 * m / werte_.weiss[i]) : 1024;
        k.grenze[i] = INT32_MAX;
    }
}

void BMBildEntwicklungB001::Entwickle(const I2Matrix& ein, C3I1Matrix& aus, const BKontext& k) const
{
    BEntwicklungBlockfarben(ein, aus, k, false);
}

int BMBildEntwicklungB001::SetzeBilder(const EntwicklungsBilder& bilder)
{
    // Only the pointer is kept, so the table must outlive every Start that uses it.
    lut_ = bilder.lut;
    return 0;
}

int BMBildEntwicklungB001::SetzeParameter(const std::int32_t* ints, const double* doubles)
{
    werte_.Setze(ints, doubles);
    // Has to follow Setze, as it works on the values just stored.
    werte_.WeissKorrigiereMatrix();
    return 0;
}

int BMBildEntwicklungB001::HoleBilder(EntwicklungsBilder& bilder) const
{
    bilder.lut = lut_;
    return 0;
}

int BMBildEntwicklungB001::HoleParameter(std::int32_t* ints, double* doubles) const
{
    werte_.Hole(ints, doubles);
    return 0;
}

int BMBildEntwicklungB001::HoleParameterAnzahl(std::int32_t* ints, std::int32_t* doubles) const
{
    return EntwicklungsGrundwerte::HoleAnzahl(ints, doubles);
}

int BMBildEntwicklungB001::VariantenBeschreibung(const char* titel, const char* const* schritte, int anzahl,
                                                 std::int32_t capacity, std::int32_t* length, char* text) const
{
    ::VariantenBeschreibung(Klassenname(), titel, schritte, anzahl, capacity, length, text);
    return 0;
}

int BMBildEntwicklungB001::HoleBeschreibung(std::int32_t capacity, std::int32_t* length, char* text) const
{
    static const char* const schritte[] = {"Bayerblock-Farbsetzung", "Farbtransformation (mit Weissabgleich)  + LUT",
                                           "RGB-Interpolation der Zwischenfarben (3 Pixel )",
                                           "Randspiegelung ( max. Rand = 3 )"};
    return VariantenBeschreibung("Bayerblockfarbsetzung", schritte, 4, capacity, length, text);
}
