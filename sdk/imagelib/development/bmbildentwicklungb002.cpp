/*
 * Holds each colour channel to its own limit: SetzeParameter derives the three limits from the
 * stored white values, Koeffizienten lays them over those of the base class in the run context,
 * and Entwickle passes that context to the block-colour routine.
 */
#include "bmbildentwicklungb002.h"

int BMBildEntwicklungB002::SetzeParameter(const std::int32_t* ints, const double* doubles)
{
    BMBildEntwicklungB001::SetzeParameter(ints, doubles);
    double m = werte_.WeissMaximum();
    if (m <= 0.0)
        m = 1.0;
    // The cast truncates: with maximum 1023, a white value of 1.0 and m = 2.0 the limit is 511,
    // not 512.
    for (int i = 0; i < 3; ++i)
        weissgrenzen_[i] = static_cast<std::int32_t>(werte_.maximum * werte_.weiss[i] / m);
    return 0;
}

void BMBildEntwicklungB002::Koeffizienten(BKontext& k) const
{
    BMBildEntwicklungB001::Koeffizienten(k);
    for (int i = 0; i < 3; ++i)
        k.grenze[i] = weissgrenzen_[i];
}

void BMBildEntwicklungB002::Entwickle(const I2Matrix& ein, C3I1Matrix& aus, const BKontext& k) const
{
    BEntwicklungBlockfarben(ein, aus, k, true);
}

int BMBildEntwicklungB002::HoleBeschreibung(std::int32_t capacity, std::int32_t* length, char* text) const
{
    static const char* const schritte[] = {
        "Bayerblock-Farbsetzung",
        "Weisgrenzentest fuer die Farbkanaele",
        "Farbtransformation (mit Weissabgleich)+ LUT",
        "RGB-Interpolation der Zwischenfarben (3 Pixel )",
        "Randspiegelung ( max. Rand = 3 )"};
    return VariantenBeschreibung("Bayerblockfarbsetzung", schritte, 5, capacity, length, text);
}
