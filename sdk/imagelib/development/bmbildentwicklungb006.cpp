/*
 * Supplies the description of this variant, nothing else.
 */
#include "bmbildentwicklungb006.h"

int BMBildEntwicklungB006::HoleBeschreibung(std::int32_t capacity, std::int32_t* length, char* text) const
{
    static const char* const schritte[] = {
        "Bayerinterpolation fuer alle Pixel",
        "Gruen wird immer gemittelt",
        "Gruen-Gruen-Differenzen werden berechnet (in der Umgebung)",
        "Weissabgleich",
        "Gruen-Gruen-Differenzen werden fuer Kantenentsaettigung verwendet",
        "Farbtransformation + LUT",
        "Randspiegelung ( max. Rand = 4 )"};
    // The 7 is counted by hand and has to change with the entries of schritte, since the array's
    // length does not travel with the pointer.
    return VariantenBeschreibung("Bayerinterpolation(Gruenmittelung) + Kantenentsaettigung(Gruen-Gruen) ", schritte, 7, capacity, length, text);
}
