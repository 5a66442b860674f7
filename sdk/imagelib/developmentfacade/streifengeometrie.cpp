/*
 * Computes strip views and copy-back blocks from row count, strip count and border. Passt, Ansicht
 * and LetzterUeberlappt share GeraderRand and Hoehe and so agree on one geometry; the view
 * formulas presume a layout that Passt accepts.
 */
#include "developmentfacade/streifengeometrie.h"

namespace streifengeometrie {

bool Passt(int zeilen, int n, int rand)
{
    const int b = GeraderRand(rand);
    const int d = Hoehe(zeilen, n);
    // 100 rows, n = 4 and border 3 give b = 4 and d = 26: 82 < 100, 26 >= 8 and 100 >= 34 all
    // hold.
    return b + (n - 1) * d < zeilen && d >= 2 * b && zeilen >= 2 * b + d;
}

Zeilen Ansicht(int zeilen, int n, int rand, int i, bool alternierend)
{
    const int b = GeraderRand(rand);
    const int d = Hoehe(zeilen, n);
    if (i == 0)
        return {0, d + b};
    if (i < n - 1)
        return {i * d - b, d + 2 * b};
    // For 100 rows, n = 4 and b = 4 the last view is rows 70 to 99 here, but 74 to 99 below.
    if (alternierend)
        return {zeilen - d - b, d + b};
    return {(n - 1) * d - b, zeilen - (n - 1) * d + b};
}

Zeilen Skaliert(Zeilen z, int faktor) { return {z.erste * faktor, z.anzahl * faktor}; }

bool LetzterUeberlappt(int zeilen, int n, int rand)
{
    if (n < 3 || n % 2 == 0)
        return false;
    const Zeilen letzter = Ansicht(zeilen, n, rand, n - 1, true);
    const Zeilen vorletzterGerader = Ansicht(zeilen, n, rand, n - 3, true);
    return letzter.erste < vorletzterGerader.erste + vorletzterGerader.anzahl;
}

int KopierBloecke(int zeilen, int n, int h, Zeilen* bloecke)
{
    int anzahl = 0;
    for (int i = 1; i < n - 1; i += 2)
        bloecke[anzahl++] = {i * h, h};
    if (n % 2 == 0)
        bloecke[anzahl++] = {zeilen - h, h};
    return anzahl;
}

}  // namespace streifengeometrie
