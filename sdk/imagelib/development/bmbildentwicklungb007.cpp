/*
 * Supplies only the step texts of this variant.
 */
#include "bmbildentwicklungb007.h"

int BMBildEntwicklungB007::HoleBeschreibung(std::int32_t capacity, std::int32_t* length, char* text) const
{
    static const char* const schritte[] = {
        "Bayerinterpolation fuer alle Pixel",
        "Gruen wird immer gemittelt",
        "Gruen-Gruen-Differenzen werden berechnet (in der Umgebung)",
        "Mittelung der Absolutwerte der Gruen-Gruen-Differenzen",
        "Weissabgleich",
        "Gruen-Gruen-Differenzen werden fuer Kantenentsaettigung verwendet",
        "Farbtransformation + LUT",
        "Randspiegelung ( max. Rand = 4 )"};
    // The title equals B006's, so a reader tells the two apart by the steps; the 8 must follow the
    // number of entries.
    return VariantenBeschreibung("Bayerinterpolation(Gruenmittelung) + Kantenentsaettigung(Gruen-Gruen) ", schritte, 8, capacity, length, text);
}
