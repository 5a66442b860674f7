/*
 * Keeps a row-major table and turns an ISO value plus a chosen column into a version. Setze, Hole
 * and Groesse convert between the members and one flat int array, which Speichere and Lade
 * exchange with the parameter list. The shape fields and both vectors must change together: iso
 * holds zeilen values, zellen holds zeilen times spalten. Look-ups need a prior Waehle with sperre
 * 0, since the table starts locked.
 */
#include "isoundentwstaerketofktprm.h"

#include "core/prozessprm.h"
#include "core/listeneintrag.h"

#include <algorithm>
#include <cstring>

int ISOundEntwStaerkeToFktPrm::Speichere(ProzessPrmListe2* liste, int satz)
{
    int n = 0, m = 0;
    Groesse(&n, &m);
    // Hole writes without a bound, so the buffer takes its size from Groesse first.
    std::vector<int> werte(n);
    Hole(werte.data());
    return listeneintrag::Speichere(liste, tag, id, satz, n, werte.data(), 0, nullptr, name);
}

int ISOundEntwStaerkeToFktPrm::Lade(ProzessPrmListe2* liste, int satz)
{
    ProzessPrm eintrag;
    if (listeneintrag::Hole(liste, tag, id, satz, &eintrag) && eintrag.IPrmLen >= 2)
        Setze(eintrag.IPrm, eintrag.IPrmLen);
    return 0;
}

int ISOundEntwStaerkeToFktPrm::Loesche(ProzessPrmListe2* liste, int satz)
{
    return listeneintrag::Loesche(liste, tag, id, satz);
}

int ISOundEntwStaerkeToFktPrm::SatzListe(int kapazitaet, int* anzahl, int* saetze, ProzessPrmListe2* liste)
{
    return listeneintrag::Saetze(liste, tag, id, kapazitaet, anzahl, saetze);
}

bool ISOundEntwStaerkeToFktPrm::FormPasst(int z, int s, long long laenge)
{
    if (z < 0 || s < 0 || static_cast<long long>(z) * s > kMaxZellen)
        return false;
    // Two rows and three columns need 2 + 2 + 6 = 10 ints. The product is 64-bit so that large
    // counts cannot wrap before the comparison.
    return laenge < 0 || (static_cast<long long>(s) + 1) * z + 2 <= laenge;
}

int ISOundEntwStaerkeToFktPrm::Setze(const int* werte, int laenge)
{
    // The length is tested before werte[0] and werte[1] are read. A rejected array leaves the
    // table as it was, and the result is 0 either way.
    if (!werte || (laenge >= 0 && laenge < 2) || !FormPasst(werte[0], werte[1], laenge))
        return 0;
    zeilen = werte[0];
    spalten = werte[1];
    iso.assign(werte + 2, werte + 2 + zeilen);
    zellen.assign(werte + 2 + zeilen, werte + 2 + zeilen + zeilen * spalten);
    return 0;
}

int ISOundEntwStaerkeToFktPrm::Hole(int* werte) const
{
    werte[0] = zeilen;
    werte[1] = spalten;
    std::copy(iso.begin(), iso.end(), werte + 2);
    std::copy(zellen.begin(), zellen.end(), werte + 2 + zeilen);
    return 0;
}

int ISOundEntwStaerkeToFktPrm::Groesse(int* ints, int* doubles) const
{
    *ints = (spalten + 1) * zeilen + 2;
    *doubles = 0;
    return 0;
}

int ISOundEntwStaerkeToFktPrm::FuegeSpalteHinzu()
{
    if (spalten < 1 || zeilen * (spalten + 1) > kMaxZellen)
        return -1;
    std::vector<int> neu(zeilen * (spalten + 1));
    for (int r = 0; r < zeilen; ++r) {
        std::copy_n(&zellen[r * spalten], spalten, &neu[r * (spalten + 1)]);
        // The new column repeats the last one: a row 3, 5 becomes 3, 5, 5.
        neu[r * (spalten + 1) + spalten] = zellen[r * spalten + spalten - 1];
    }
    zellen.swap(neu);
    ++spalten;
    return 0;
}

int ISOundEntwStaerkeToFktPrm::EntferneSpalte(int c)
{
    if (spalten < 2 || c < 0 || c >= spalten)
        return -1;
    std::vector<int> neu;
    neu.reserve(zeilen * (spalten - 1));
    for (int r = 0; r < zeilen; ++r)
        for (int k = 0; k < spalten; ++k)
            if (k != c)
                neu.push_back(zellen[r * spalten + k]);
    zellen.swap(neu);
    --spalten;
    return 0;
}

int ISOundEntwStaerkeToFktPrm::Maximum(int* ergebnis) const
{
    *ergebnis = 0;
    if (!zellen.empty())
        *ergebnis = *std::max_element(zellen.begin(), zellen.end());
    return 0;
}

void ISOundEntwStaerkeToFktPrm::Leere()
{
    zeilen = 0;
    spalten = 0;
    iso.clear();
    zellen.clear();
}

int ISOundEntwStaerkeToFktPrm::ZeileVonIso(int s) const
{
    if (zeilen < 1)
        return -1;
    if (s <= iso[0])
        return 0;
    // With rows 100, 200 and 400, s = 150 takes row 1 and s = 800 falls through to the last row.
    // The search relies on ascending values.
    for (int r = 1; r < zeilen; ++r)
        if (iso[r] >= s)
            return r;
    return zeilen - 1;
}

void ISOundEntwStaerkeToFktPrm::Waehle(int c, int sperre)
{
    gesperrt = sperre;
    // A column outside the table keeps the earlier choice, though the lock has already changed.
    if (c >= 0 && c < spalten)
        aktuelleSpalte = c;
}

void ISOundEntwStaerkeToFktPrm::Nachschlagen(int s, int* version) const
{
    const int r = ZeileVonIso(s);
    // The column is tested again because the table may have shrunk since Waehle. When a test
    // fails, *version keeps the caller's value.
    if (!gesperrt && r >= 0 && aktuelleSpalte >= 0 && aktuelleSpalte < spalten)
        *version = zellen[r * spalten + aktuelleSpalte];
}

int ISOundEntwStaerkeToFktPrm::HoleZelle(int r, int c, int* v) const
{
    if (r < 0 || r >= zeilen || c < 0 || c >= spalten)
        return -1;
    *v = zellen[r * spalten + c];
    return 0;
}

int ISOundEntwStaerkeToFktPrm::SetzeZelle(int r, int c, int v)
{
    if (r < 0 || r >= zeilen || c < 0 || c >= spalten)
        return -1;
    zellen[r * spalten + c] = v;
    return 0;
}

void ISOundEntwStaerkeToFktPrm::Initialisiere(int neueId, const char* neuerName, const int* isoWert)
{
    id = neueId;
    std::strncpy(name, neuerName ? neuerName : "", kNameLaenge - 1);
    // strncpy adds no terminator when the name fills the buffer.
    name[kNameLaenge - 1] = '\0';
    zeilen = 1;
    spalten = 1;
    iso.assign(1, *isoWert);
    zellen.assign(1, 0);
}
