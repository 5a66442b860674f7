/*
 * Interpolates at every pixel through the bilinear routine; the limits in k come from the
 * inherited Koeffizienten.
 */
#include "bmbildentwicklungb003.h"

bool BMBildEntwicklungB003::GroesseEntwickelbar(int rows, int columns) const
{
    // An odd row count passes, an odd column count does not: 17 x 16 is accepted, 16 x 17 refused.
    return rows >= 16 && columns >= 16 && columns % 2 == 0;
}

void BMBildEntwicklungB003::Entwickle(const I2Matrix& ein, C3I1Matrix& aus, const BKontext& k) const
{
    BEntwicklungBilinear(ein, aus, k, false);
}

int BMBildEntwicklungB003::HoleBeschreibung(std::int32_t capacity, std::int32_t* length, char* text) const
{
    static const char* const schritte[] = {
        "einfachste Bayerinterpolation fuer alle Pixel",
        "Weisgrenzentest fuer die Farbkanaele",
        "Farbtransformation (mit Weissabgleich)+ LUT",
        "Randspiegelung ( max. Rand = 3 )"};
    return VariantenBeschreibung("Bayerblockfarbsetzung", schritte, 4, capacity, length, text);
}
