// ISO and strength tables of the development facade and the strength list (block 8000).
#include "developmentfacade/bildentwicklunginterface1.h"

#include "developmentfacade/funktionsrouting.h"
#include "developmentfacade/subfassadenaufrufe.h"

#include <cstring>

using funktionsrouting::TabellenZugriff;

// Manages the tables that map an ISO row and a strength column to a parameter version, and the
// list in block 8000 that says which table record and column each function uses. Tabelle finds the
// table for a function number, and nearly every access goes through it. A function without a table
// is no error for the plain table calls: they do nothing and return 0. Changes to the list take
// effect on the tables in WendeFunktionsStaerkenAn.
void BildEntwicklungInterface1::InitialisiereStaerkeTabellen()
{
    static constexpr int kIso = 100;
    for (int t = 0; t < kStaerkeTabellen; ++t) {
        const funktionsrouting::TabellenArt& art = funktionsrouting::kTabellenArten[t];
        char name[ISOundEntwStaerkeToFktPrm::kNameLaenge + 8] = {};
        if (art.tag == 4)
            aufrufe::Name(*interpolation, art.namensFamilie, name);
        else if (art.tag == 5)
            aufrufe::Name(*algorithmen, art.namensFamilie, name);
        else
            aufrufe::Name(*farbtransformation, art.namensFamilie, name);
        // The name buffer has 8 characters beyond kNameLaenge, enough for this suffix; the bound
        // keeps one place for the terminating zero.
        if (art.id == 11000)
            std::strncat(name, "_SCAN", sizeof(name) - std::strlen(name) - 1);
        ISOundEntwStaerkeToFktPrm& tabelle = staerkeTabellen[t];
        tabelle.tag = art.tag;
        tabelle.Initialisiere(art.id, name, &kIso);
        tabelle.aktuelleSpalte = 0;
        tabelle.gesperrt = 1;
    }
}

// The access kind is part of the lookup, so the same n can lead to different tables for cell
// values and for everything else. Callers must expect null.
ISOundEntwStaerkeToFktPrm* BildEntwicklungInterface1::Tabelle(int n, int zugriff)
{
    const int t = funktionsrouting::TabellenIndex(n, static_cast<TabellenZugriff>(zugriff));
    return t >= 0 ? &staerkeTabellen[t] : nullptr;
}

namespace {
constexpr int kAndere = static_cast<int>(TabellenZugriff::Andere);
constexpr int kWert = static_cast<int>(TabellenZugriff::Wert);
}  // namespace

int BildEntwicklungInterface1::SpeichereStaerkeTabelleInListe(int n, int satz)
{
    if (auto* t = Tabelle(n, kAndere); t && standardListe)
        t->Speichere(standardListe, satz);
    return 0;
}

int BildEntwicklungInterface1::LadeStaerkeTabelleAusListe(int n, int satz)
{
    if (auto* t = Tabelle(n, kAndere); t && standardListe)
        t->Lade(standardListe, satz);
    return 0;
}

int BildEntwicklungInterface1::LoescheStaerkeTabelleAusListe(int n, int satz)
{
    if (auto* t = Tabelle(n, kAndere); t && standardListe)
        t->Loesche(standardListe, satz);
    return 0;
}

// Without a table or list, anzahl and saetze stay as the caller passed them.
int BildEntwicklungInterface1::HoleStaerkeTabellenSaetze(int n, int kapazitaet, int* anzahl, int* saetze)
{
    if (auto* t = Tabelle(n, kAndere); t && standardListe)
        t->SatzListe(kapazitaet, anzahl, saetze, standardListe);
    return 0;
}

int BildEntwicklungInterface1::HoleStaerkeSpaltenAnzahl(int n, int* spalten)
{
    *spalten = 0;
    if (auto* t = Tabelle(n, kAndere))
        *spalten = t->spalten;
    return 0;
}

int BildEntwicklungInterface1::HoleStaerkeTabellenMaximum(int n, int* ergebnis)
{
    *ergebnis = 0;
    if (auto* t = Tabelle(n, kAndere))
        t->Maximum(ergebnis);
    return 0;
}

int BildEntwicklungInterface1::FuegeStaerkeSpalteHinzu(int n)
{
    if (auto* t = Tabelle(n, kAndere))
        t->FuegeSpalteHinzu();
    return 0;
}

int BildEntwicklungInterface1::EntferneStaerkeSpalte(int n, int spalte)
{
    if (auto* t = Tabelle(n, kAndere))
        t->EntferneSpalte(spalte);
    return 0;
}

int BildEntwicklungInterface1::SetzeStaerkeSpalte(int n, int spalte, int gesperrt)
{
    // Negative columns count from the end: with 5 columns, -1 selects column 4.
    if (auto* t = Tabelle(n, kAndere))
        t->Waehle(spalte < 0 ? spalte + t->spalten : spalte, gesperrt);
    return 0;
}

int BildEntwicklungInterface1::SetzeStaerkeTabelle(int n, const int* werte, const double*)
{
    if (auto* t = Tabelle(n, kAndere))
        t->Setze(werte);
    return 0;
}

int BildEntwicklungInterface1::HoleStaerkeTabelle(int n, int* werte, double*)
{
    if (auto* t = Tabelle(n, kAndere))
        t->Hole(werte);
    return 0;
}

int BildEntwicklungInterface1::HoleStaerkeTabellenGroesse(int n, int* ints, int* doubles)
{
    *ints = 0;
    *doubles = 0;
    if (auto* t = Tabelle(n, kAndere))
        t->Groesse(ints, doubles);
    return 0;
}

// version is preset to -1, and the methods ending in Aktuell rely on this to recognise a function
// without a table.
int BildEntwicklungInterface1::HoleStaerkeTabellenWert(int n, int spalte, int iso, int* version)
{
    *version = -1;
    if (auto* t = Tabelle(n, kWert)) {
        const int c = spalte < 0 ? spalte + t->spalten : spalte;
        t->HoleZelle(t->ZeileVonIso(iso), c, version);
    }
    return 0;
}

int BildEntwicklungInterface1::SetzeStaerkeTabellenWert(int n, int spalte, int iso, int version)
{
    if (auto* t = Tabelle(n, kWert)) {
        const int c = spalte < 0 ? spalte + t->spalten : spalte;
        t->SetzeZelle(t->ZeileVonIso(iso), c, version);
    }
    return 0;
}

// funktionen needs kapazitaet + 1 places. Five entries with kapazitaet 3 put the first three in
// places 0 to 2 and set anzahl to 3; the fourth and then the fifth go to place 3, so the last one
// remains there. A negative kapazitaet writes no entry.
int BildEntwicklungInterface1::HoleFunktionsGruppe(int n, int kapazitaet, int* anzahl, int* funktionen)
{
    const int* gruppe = nullptr;
    const int groesse = funktionsrouting::Gruppe(n, &gruppe);
    *anzahl = 0;
    for (int i = 0; i < groesse && kapazitaet >= 0; ++i) {
        if (*anzahl < kapazitaet)
            funktionen[(*anzahl)++] = gruppe[i];
        else
            funktionen[kapazitaet] = gruppe[i];
    }
    return 0;
}

// Copies by way of the current parameters: the version of column A is selected, then saved under
// the number of column B. The selection of n therefore stays on column A's version afterwards.
int BildEntwicklungInterface1::KopiereFunktionsParameterNachISO(int n, int iso, int spalteA, int spalteB)
{
    int va = -1, vb = -1;
    HoleStaerkeTabellenWert(n, spalteA, iso, &va);
    HoleStaerkeTabellenWert(n, spalteB, iso, &vb);
    WaehleFunktionsVersion(n, va);
    SpeichereFunktionsParameterInListe(n, vb);
    return 0;
}

// Resolves column and ISO to a version first; if the table yields none, 2 is returned and no
// parameters are touched.
int BildEntwicklungInterface1::SetzeFunktionsParameterAktuell(int n, int spalte, int iso, const int* ints,
                                                              const double* doubles)
{
    int v = -1;
    HoleStaerkeTabellenWert(n, spalte, iso, &v);
    return v < 0 ? 2 : SetzeFunktionsParameter(n, v, ints, doubles);
}

int BildEntwicklungInterface1::HoleFunktionsParameterAktuell(int n, int spalte, int iso, int* ints, double* doubles)
{
    int v = -1;
    HoleStaerkeTabellenWert(n, spalte, iso, &v);
    return v < 0 ? 2 : HoleFunktionsParameter(n, v, ints, doubles);
}

int BildEntwicklungInterface1::SetzeFunktionsParameterNameAktuell(int n, int spalte, int iso, const char* name)
{
    int v = -1;
    HoleStaerkeTabellenWert(n, spalte, iso, &v);
    return v < 0 ? 2 : SetzeFunktionsParameterName(n, v, name);
}

int BildEntwicklungInterface1::HoleFunktionsParameterNameAktuell(int n, int spalte, int iso, char* name)
{
    int v = -1;
    HoleStaerkeTabellenWert(n, spalte, iso, &v);
    return v < 0 ? 2 : HoleFunktionsParameterName(n, v, name);
}

int BildEntwicklungInterface1::SetzeFunktionsStaerke(int n, int spalte, int gesperrt)
{
    int* b = bloecke.b8000;
    bool gefunden = false;
    int werte[1 + 4 * ParameterBloecke::kMaxStaerken];
    // The list holds a count followed by four ints per entry: function, record, column, lock. Two
    // entries take 9 ints. The change is made in a copy so that it reaches block 8000 through
    // SetzeParameter and not behind its back.
    std::copy_n(b, 1 + 4 * b[0], werte);
    for (int i = 0; i < werte[0]; ++i)
        if (werte[1 + 4 * i] == n) {
            // There is no break, so duplicates of n are all changed. A negative gesperrt keeps the
            // lock of each entry.
            gefunden = true;
            werte[3 + 4 * i] = spalte;
            if (gesperrt >= 0)
                werte[4 + 4 * i] = gesperrt;
        }
    if (!gefunden)
        return 1;
    SetzeParameter(8000, werte, nullptr);
    return 0;
}

// The last duplicate counts because WendeFunktionsStaerkenAn goes through the list in order and
// the last entry overrides the earlier ones. The pointer leads into block 8000 itself, so read it
// before the block changes.
const int* BildEntwicklungInterface1::LetzterStaerkeEintrag(int n) const
{
    const int* b = bloecke.b8000;
    const int* letzter = nullptr;
    for (int i = 0; i < b[0]; ++i)
        if (b[1 + 4 * i] == n)
            letzter = b + 1 + 4 * i;
    return letzter;
}

int BildEntwicklungInterface1::HoleFunktionsStaerkeUndSperre(int n, int* spalte, int* gesperrt)
{
    const int* e = LetzterStaerkeEintrag(n);
    if (!e)
        return 1;
    if (spalte)
        *spalte = e[2];
    if (gesperrt)
        *gesperrt = e[3];
    return 0;
}

int BildEntwicklungInterface1::HoleFunktionsStaerke(int n, int* spalte)
{
    return HoleFunktionsStaerkeUndSperre(n, spalte, nullptr);
}

// A missing entry gives 4 here, while the column and lock queries give 1.
int BildEntwicklungInterface1::HoleFunktionsStaerkeSatz(int n, int* satz)
{
    const int* e = LetzterStaerkeEintrag(n);
    if (!e)
        return 4;
    *satz = e[1];
    return 0;
}

int BildEntwicklungInterface1::WendeFunktionsStaerkenAn()
{
    // The list is applied once per change: the flag is cleared at the end, and further calls
    // return at once until it is set again.
    if (!staerkenGesetzt)
        return 0;
    const int* b = bloecke.b8000;
    for (int i = 0; i < b[0]; ++i) {
        const int n = b[1 + 4 * i];
        // For these functions the flag is raised for a colour refresh; the others leave it as it
        // is.
        if (n == 10 || n == 11 || n == 12 || n == 13 || n == 89 || n == 115)
            farbAuffrischen = true;
        // The record must be loaded before the column is chosen, because a negative column is
        // counted from the column number of the loaded table.
        LadeStaerkeTabelleAusListe(n, b[2 + 4 * i]);
        SetzeStaerkeSpalte(n, b[3 + 4 * i], b[4 + 4 * i]);
    }
    staerkenGesetzt = false;
    return 0;
}
