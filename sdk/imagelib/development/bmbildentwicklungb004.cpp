/*
 * Differs from B003 in the last argument of the bilinear call, true here and false there, and in
 * the description; the size check and the white limits are inherited unchanged.
 */
#include "bmbildentwicklungb004.h"

void BMBildEntwicklungB004::Entwickle(const I2Matrix& ein, C3I1Matrix& aus, const BKontext& k) const
{
    BEntwicklungBilinear(ein, aus, k, true);
}

int BMBildEntwicklungB004::HoleBeschreibung(std::int32_t capacity, std::int32_t* length, char* text) const
{
    static const char* const schritte[] = {
        "Bayerinterpolation fuer alle Pixel",
        "Gruen wird immer gemittelt",
        "Weisgrenzentest fuer die Farbkanaele",
        "Farbtransformation (mit Weissabgleich)+ LUT",
        "Randspiegelung ( max. Rand = 3 )"};
    return VariantenBeschreibung("Bayerinterpolation(Gruenmittelung)", schritte, 5, capacity, length, text);
}
