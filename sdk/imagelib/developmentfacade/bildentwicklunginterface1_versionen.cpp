// Processing-function versions: routing to the owning sub-facade and its strip copies.
#include "developmentfacade/bildentwicklunginterface1.h"

#include "colour/quirmfarbtransformationsinterface1.h"
#include "developmentfacade/funktionsrouting.h"
#include "developmentfacade/funktionsversionen.h"
#include "developmentfacade/piezoscanzugang.h"
#include "general/bildalgorithmeninterface1.h"
#include "interpolation/quirminterpolationsinterface1.h"

using funktionsrouting::Besitzer;
using funktionsrouting::Route;
using funktionsrouting::Vorgang;

namespace {

bool Gueltig(int n)
{
    return n >= 0 && n < BildEntwicklungInterface1::kFunktionsPlaetze;
}

// The piezo-scan facade has no strip copies; without one its function has no owner.
PiezoScanZugang* Scan(const Route& r, PiezoScanZugang* piezoScan)
{
    return r.besitzer == Besitzer::PiezoScan ? piezoScan : nullptr;
}

}  // namespace

void BildEntwicklungInterface1::SchreibeVersion(int n, int v, int vorgang)
{
    const auto g = funktionsrouting::GeschwisterVon(n, static_cast<Vorgang>(vorgang));
    for (int i = 0; i < g.schreibenAnzahl; ++i)
        versionen[g.schreiben[i]] = v;
    for (int i = 0; i < g.leerenAnzahl; ++i)
        versionen[g.leeren[i]] = -1;
    geaendert[n] = 0;
}

void BildEntwicklungInterface1::BesitzerLaden(const Route& r, int satz)
{
    for (int i = 0; i < streifenAnzahl; ++i) {
        if (r.besitzer == Besitzer::Interpolation)
            interpolationsKopien[i]->LadeParameterAusListe(r.familie, satz, standardListe);
        else if (r.besitzer == Besitzer::Algorithmen)
            algorithmenKopien[i]->LadePrm(r.familie, satz, standardListe);
        else if (r.besitzer == Besitzer::Farbtransformation)
            farbKopien[i]->LadeParameterAusListe(r.familie, satz, standardListe);
    }
    if (PiezoScanZugang* scan = Scan(r, piezoScan))
        scan->LadeParameterAusListe(r.familie, satz, standardListe);
    if (r.besitzer == Besitzer::Selbst)
        LadeParameterAusListe(r.familie, satz, standardListe);
}

void BildEntwicklungInterface1::BesitzerSetzen(const Route& r, const int* ints, const double* doubles)
{
    for (int i = 0; i < streifenAnzahl; ++i) {
        // The interpolation facade takes non-const arrays but only reads them.
        if (r.besitzer == Besitzer::Interpolation)
            interpolationsKopien[i]->SetzeParameter(r.familie, const_cast<int*>(ints), const_cast<double*>(doubles));
        else if (r.besitzer == Besitzer::Algorithmen)
            algorithmenKopien[i]->SetzePrm(r.familie, ints, doubles);
        else if (r.besitzer == Besitzer::Farbtransformation)
            farbKopien[i]->SetzeParameter(r.familie, ints, doubles);
    }
    if (PiezoScanZugang* scan = Scan(r, piezoScan))
        scan->SetzeParameter(r.familie, ints, doubles);
    if (r.besitzer == Besitzer::Selbst)
        SetzeParameter(r.familie, ints, doubles);
}

void BildEntwicklungInterface1::BesitzerHolen(const Route& r, int* ints, double* doubles)
{
    if (r.besitzer == Besitzer::Interpolation)
        interpolation->HoleParameter(r.familie, ints, doubles);
    else if (r.besitzer == Besitzer::Algorithmen)
        algorithmen->HolePrm(r.familie, ints, doubles);
    else if (r.besitzer == Besitzer::Farbtransformation)
        farbtransformation->HoleParameter(r.familie, ints, doubles);
    else if (PiezoScanZugang* scan = Scan(r, piezoScan))
        scan->HoleParameter(r.familie, ints, doubles);
    else if (r.besitzer == Besitzer::Selbst)
        HoleParameter(r.familie, ints, doubles);
}

void BildEntwicklungInterface1::BesitzerName(const Route& r, char* name)
{
    if (r.besitzer == Besitzer::Interpolation)
        interpolation->HoleParameterName(r.familie, name);
    else if (r.besitzer == Besitzer::Algorithmen)
        algorithmen->HolePrmName(r.familie, name);
    else if (r.besitzer == Besitzer::Farbtransformation)
        farbtransformation->HoleParameterName(r.familie, name);
    else if (PiezoScanZugang* scan = Scan(r, piezoScan))
        scan->HoleParameterName(r.familie, name);
    else if (r.besitzer == Besitzer::Selbst)
        HoleParameterName(r.familie, name);
}

void BildEntwicklungInterface1::BesitzerSetzeName(const Route& r, const char* name)
{
    for (int i = 0; i < streifenAnzahl; ++i) {
        if (r.besitzer == Besitzer::Interpolation)
            interpolationsKopien[i]->SetzeParameterName(r.familie, name);
        else if (r.besitzer == Besitzer::Algorithmen)
            algorithmenKopien[i]->SetzePrmName(r.familie, name);
        else if (r.besitzer == Besitzer::Farbtransformation)
            farbKopien[i]->SetzeParameterName(r.familie, name);
    }
    if (PiezoScanZugang* scan = Scan(r, piezoScan))
        scan->SetzeParameterName(r.familie, name);
    if (r.besitzer == Besitzer::Selbst)
        SetzeParameterName(r.familie, name);
}

void BildEntwicklungInterface1::BesitzerSpeichern(const Route& r, int satz)
{
    if (r.besitzer == Besitzer::Interpolation)
        interpolation->SpeichereParameterInListe(r.familie, satz, standardListe);
    else if (r.besitzer == Besitzer::Algorithmen)
        algorithmen->SpeicherePrm(r.familie, satz, standardListe);
    else if (r.besitzer == Besitzer::Farbtransformation)
        farbtransformation->SpeichereParameterInListe(r.familie, satz, standardListe);
    else if (PiezoScanZugang* scan = Scan(r, piezoScan))
        scan->SpeichereParameterInListe(r.familie, satz, standardListe);
    else if (r.besitzer == Besitzer::Selbst)
        SpeichereParameterInListe(r.familie, satz, standardListe);
}

void BildEntwicklungInterface1::HoleFarbBlock11000()
{
    double werte[6] = {};
    farbtransformation->HoleParameter(11000, nullptr, werte);
    std::copy(std::begin(werte), std::end(werte), bloecke.b4001d);
}

int BildEntwicklungInterface1::WaehleFunktionsVersion(int n, int v)
{
    if (!Gueltig(n))
        return 0;
    SchreibeVersion(n, v, static_cast<int>(Vorgang::Waehlen));
    BesitzerLaden(funktionsrouting::RouteVon(n, Vorgang::Waehlen), v);
    if (n == 9 || n == 69 || n == 70)
        HoleFarbBlock11000();
    else if (n == 29 || n == 87 || n == 30 || n == 86)
        farbWeissGeaendert = true;
    return 0;
}

int BildEntwicklungInterface1::SetzeFunktionsParameter(int n, int v, const int* ints, const double* doubles)
{
    if (!Gueltig(n))
        return 0;
    SchreibeVersion(n, v, static_cast<int>(Vorgang::Setzen));
    const Route r = funktionsrouting::RouteVon(n, Vorgang::Setzen);
    BesitzerSetzen(r, ints, doubles);
    BesitzerSpeichern(r, v);
    return 0;
}

int BildEntwicklungInterface1::HoleFunktionsParameter(int n, int v, int* ints, double* doubles)
{
    if (!Gueltig(n))
        return 0;
    SchreibeVersion(n, v, static_cast<int>(Vorgang::Holen));
    const Route r = funktionsrouting::RouteVon(n, Vorgang::Holen);
    BesitzerLaden(r, v);
    BesitzerHolen(r, ints, doubles);
    return 0;
}

int BildEntwicklungInterface1::HoleFunktionsParameterName(int n, int v, char* name)
{
    if (!Gueltig(n))
        return 0;
    SchreibeVersion(n, v, static_cast<int>(Vorgang::Holen));
    const Route r = funktionsrouting::RouteVon(n, Vorgang::Holen);
    BesitzerLaden(r, v);
    BesitzerName(r, name);
    return 0;
}

int BildEntwicklungInterface1::SetzeFunktionsParameterName(int n, int v, const char* name)
{
    if (!Gueltig(n))
        return 0;
    SchreibeVersion(n, v, static_cast<int>(Vorgang::Setzen));
    const Route r = funktionsrouting::RouteVon(n, Vorgang::Setzen);
    BesitzerSetzeName(r, name);
    BesitzerSpeichern(r, v);
    return 0;
}

int BildEntwicklungInterface1::HoleFunktionsParameterGroesse(int n, int* ints, int* doubles)
{
    const Route r = funktionsrouting::RouteVon(n, Vorgang::Holen);
    if (r.besitzer == Besitzer::NurVersion) {
        *ints = 0;
        *doubles = 0;
    } else if (r.besitzer == Besitzer::Interpolation) {
        interpolation->HoleParameterGroesse(r.familie, ints, doubles);
    } else if (r.besitzer == Besitzer::Algorithmen) {
        algorithmen->PrmGroesse(r.familie, ints, doubles);
    } else if (r.besitzer == Besitzer::Farbtransformation) {
        farbtransformation->HoleParameterGroesse(r.familie, ints, doubles);
    } else if (PiezoScanZugang* scan = Scan(r, piezoScan)) {
        scan->HoleParameterGroesse(r.familie, ints, doubles);
    } else if (r.besitzer == Besitzer::Selbst) {
        HoleParameterGroesse(r.familie, ints, doubles);
    }
    return 0;
}

int BildEntwicklungInterface1::SpeichereFunktionsParameterInListe(int n, int satz)
{
    BesitzerSpeichern(funktionsrouting::RouteVon(n, Vorgang::Speichern), satz);
    return 0;
}

int BildEntwicklungInterface1::LoescheFunktionsParameterAusListe(int n, int satz)
{
    const Route r = funktionsrouting::RouteVon(n, Vorgang::Loeschen);
    if (r.besitzer == Besitzer::Interpolation)
        interpolation->LoescheParameterInListe(r.familie, satz, standardListe);
    else if (r.besitzer == Besitzer::Algorithmen)
        algorithmen->LoeschePrm(r.familie, satz, standardListe);
    else if (r.besitzer == Besitzer::Farbtransformation)
        farbtransformation->LoescheParameterAusListe(r.familie, satz, standardListe);
    else if (PiezoScanZugang* scan = Scan(r, piezoScan))
        scan->LoescheParameterAusListe(r.familie, satz, standardListe);
    else if (r.besitzer == Besitzer::Selbst)
        LoescheParameterAusListe(r.familie, satz, standardListe);
    return 0;
}

int BildEntwicklungInterface1::HoleFunktionsParameterSaetze(int n, int kapazitaet, int* anzahl, int* saetze)
{
    const Route r = funktionsrouting::RouteVon(n, Vorgang::Auflisten);
    if (r.besitzer == Besitzer::NurVersion)
        *anzahl = 0;
    else if (r.besitzer == Besitzer::Interpolation)
        interpolation->HoleSatzNummernAusListe(r.familie, kapazitaet, anzahl, saetze, standardListe);
    else if (r.besitzer == Besitzer::Algorithmen)
        algorithmen->PrmSatzListe(r.familie, kapazitaet, anzahl, saetze, standardListe);
    else if (r.besitzer == Besitzer::Farbtransformation)
        farbtransformation->HoleParameterSaetze(r.familie, kapazitaet, anzahl, saetze, standardListe);
    else if (PiezoScanZugang* scan = Scan(r, piezoScan))
        scan->HoleParameterSaetze(r.familie, kapazitaet, anzahl, saetze, standardListe);
    else if (r.besitzer == Besitzer::Selbst)
        HoleParameterSaetze(r.familie, kapazitaet, anzahl, saetze, standardListe);
    return 0;
}

int BildEntwicklungInterface1::HoleFunktionsVersionen(int n, int kapazitaet, int* anzahl, int* versionen_)
{
    *anzahl = 0;
    const auto* e = funktionsversionen::Suche(funktionsversionen::kVersionen, funktionsversionen::kVersionenAnzahl, n);
    if (kapazitaet < 0 || !e)
        return 0;
    auto schreibe = [&](int v) {
        if (*anzahl < kapazitaet)
            versionen_[(*anzahl)++] = v;
        else
            versionen_[kapazitaet] = v;
    };
    schreibe(-1);
    for (int i = 0; i < e->versionenAnzahl; ++i)
        schreibe(e->versionen[i]);
    return 0;
}

int BildEntwicklungInterface1::HoleStandardFunktionsVersionen(int n, int kapazitaet, int* anzahl, int* versionen_)
{
    *anzahl = 0;
    const auto* e = funktionsversionen::Suche(funktionsversionen::kVorgaben, funktionsversionen::kVorgabenAnzahl, n);
    if (kapazitaet < 3 || !e)
        return 0;
    std::copy_n(e->versionen, e->versionenAnzahl, versionen_);
    *anzahl = e->versionenAnzahl;
    return 0;
}

int BildEntwicklungInterface1::HoleFunktionsBeschreibung(int n, int v, int groesse, int* laenge, char* text)
{
    *laenge = 0;
    if (n == 0)
        interpolation->HoleBeschreibung(v, groesse, laenge, text);
    else if (n == 6 || n == 84)
        interpolation->HoleRauschfilterBeschreibung(v, groesse, laenge, text);
    else if (n == 7 || n == 79 || n == 81 || n == 95 || n == 96)
        interpolation->HoleSchaerfefilterBeschreibung(v, groesse, laenge, text);
    else if (n == 36 || n == 37 || n == 97 || n == 98)
        interpolation->HoleEntwicklungsBeschreibung(v + 21002, groesse, laenge, text);
    return 0;
}

int BildEntwicklungInterface1::BestimmeStufenVersion(int* n, int iso, int* v)
{
    const int modus = bloecke.b4000[28];
    if (*n == 115) {
        *n = modus == 1 ? 11 : modus == 2 ? 12 : modus == 3 ? 13 : modus == 4 ? 115 : 10;
    } else if (*n == 116) {
        const int m = modus == 4 ? lichtAuswahl.lichtModus : modus;
        *n = m == 1 ? 85 : m == 2 ? 114 : m == 3 ? 117 : 54;
    }
    const int t = funktionsrouting::TabellenIndex(*n, funktionsrouting::TabellenZugriff::Stufe);
    if (t >= 0)
        staerkeTabellen[t].Nachschlagen(iso, v);
    return 0;
}
