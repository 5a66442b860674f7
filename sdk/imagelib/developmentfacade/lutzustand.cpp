/*
 * Releases the malloc'd tables, resets the state and computes the sample shift.
 */
#include "developmentfacade/lutzustand.h"

#include <cstdlib>
#include <initializer_list>

void Lut::Freigeben()
{
    std::free(werte);
    werte = nullptr;
    laenge = 0;
}

void LutZustand::Freigeben()
{
    for (Lut* lut : {&lutA, &lutB, &lutC, &gamut, &gamma, &ausgabe, &inversAusgabe, &ausgabe8, &bayer})
        lut->Freigeben();
    std::free(kurve256);
    kurve256 = nullptr;
    kurveAnzahl = 0;
    kurveMaximum = 0;
}

void LutZustand::SetzeStandardWerte()
{
    // The assignment below overwrites the pointers and the limit, so the tables are freed and the
    // limit saved first.
    Freigeben();
    const std::int64_t g = grenze;
    *this = LutZustand();
    grenze = g;
}

int BreitenShift(int maximum)
{
    int k = 0;
    // For 4095 the loop stops at k = 4, as 256 * 16 = 4096.
    while (k < 31 && (std::int64_t{256} << k) < maximum)
        ++k;
    return k;
}
