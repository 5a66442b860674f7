/*
 * Scans a table in order and returns the first entry listing the number, so an earlier entry wins
 * over a later one.
 */
#include "funktionsversionen.h"

namespace funktionsversionen {

const Eintrag* Suche(const Eintrag* tabelle, int anzahl, int n)
{
    for (int i = 0; i < anzahl; ++i)
        for (int k = 0; k < tabelle[i].funktionenAnzahl; ++k)
            if (tabelle[i].funktionen[k] == n)
                return &tabelle[i];
    return nullptr;
}

}  // namespace funktionsversionen
