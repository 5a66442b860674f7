// Processing-function versions: routing to the owning sub-facade and its strip copies.
#include "developmentfacade/bildentwicklunginterface1.h"

#include "developmentfacade/funktionsrouting.h"
#include "developmentfacade/funktionsversionen.h"
#include "developmentfacade/subfassadenaufrufe.h"

using funktionsrouting::Besitzer;
using funktionsrouting::Route;
using funktionsrouting::Vorgang;

namespace {

bool Gueltig(int n)
{
    return n >= 0 && n < BildEntwicklungInterface1::kFunktionsPlaetze;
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

template <class F>
void BildEntwicklungInterface1::AufBesitzer(const Route& r, int kopien, F&& f)
{
    switch (r.besitzer) {
    case Besitzer::Interpolation:
        for (int i = 0; i < kopien; ++i)
            f(*interpolationsKopien[i]);
        break;
    case Besitzer::Algorithmen:
        for (int i = 0; i < kopien; ++i)
            f(*algorithmenKopien[i]);
        break;
    case Besitzer::Farbtransformation:
        for (int i = 0; i < kopien; ++i)
            f(*farbKopien[i]);
        break;
    case Besitzer::PiezoScan:
        // No piezo-scan facade: the function has no owner.
        if (piezoScan)
            f(*piezoScan);
        break;
    case Besitzer::Selbst:
        f(*this);
        break;
    default:
        break;
    }
}

void BildEntwicklungInterface1::HoleFarbBlock11000()
{
    double werte[6] = {};
    aufrufe::Hole(*farbtransformation, 11000, nullptr, werte);
    std::copy(std::begin(werte), std::end(werte), bloecke.b4001d);
}

int BildEntwicklungInterface1::WaehleFunktionsVersion(int n, int v)
{
    if (!Gueltig(n))
        return 0;
    SchreibeVersion(n, v, static_cast<int>(Vorgang::Waehlen));
    const Route r = funktionsrouting::RouteVon(n, Vorgang::Waehlen);
    AufBesitzer(r, streifenAnzahl, [&](auto& s) { aufrufe::Lade(s, r.familie, v, standardListe); });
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
    AufBesitzer(r, streifenAnzahl, [&](auto& s) { aufrufe::Setze(s, r.familie, ints, doubles); });
    AufBesitzer(r, 1, [&](auto& s) { aufrufe::Speichere(s, r.familie, v, standardListe); });
    return 0;
}

int BildEntwicklungInterface1::HoleFunktionsParameter(int n, int v, int* ints, double* doubles)
{
    if (!Gueltig(n))
        return 0;
    SchreibeVersion(n, v, static_cast<int>(Vorgang::Holen));
    const Route r = funktionsrouting::RouteVon(n, Vorgang::Holen);
    AufBesitzer(r, streifenAnzahl, [&](auto& s) { aufrufe::Lade(s, r.familie, v, standardListe); });
    AufBesitzer(r, 1, [&](auto& s) { aufrufe::Hole(s, r.familie, ints, doubles); });
    return 0;
}

int BildEntwicklungInterface1::HoleFunktionsParameterName(int n, int v, char* name)
{
    if (!Gueltig(n))
        return 0;
    SchreibeVersion(n, v, static_cast<int>(Vorgang::Holen));
    const Route r = funktionsrouting::RouteVon(n, Vorgang::Holen);
    AufBesitzer(r, streifenAnzahl, [&](auto& s) { aufrufe::Lade(s, r.familie, v, standardListe); });
    AufBesitzer(r, 1, [&](auto& s) { aufrufe::Name(s, r.familie, name); });
    return 0;
}

int BildEntwicklungInterface1::SetzeFunktionsParameterName(int n, int v, const char* name)
{
    if (!Gueltig(n))
        return 0;
    SchreibeVersion(n, v, static_cast<int>(Vorgang::Setzen));
    const Route r = funktionsrouting::RouteVon(n, Vorgang::Setzen);
    AufBesitzer(r, streifenAnzahl, [&](auto& s) { aufrufe::Benenne(s, r.familie, name); });
    AufBesitzer(r, 1, [&](auto& s) { aufrufe::Speichere(s, r.familie, v, standardListe); });
    return 0;
}

int BildEntwicklungInterface1::HoleFunktionsParameterGroesse(int n, int* ints, int* doubles)
{
    const Route r = funktionsrouting::RouteVon(n, Vorgang::Holen);
    if (r.besitzer == Besitzer::NurVersion) {
        *ints = 0;
        *doubles = 0;
    }
    AufBesitzer(r, 1, [&](auto& s) { aufrufe::Groesse(s, r.familie, ints, doubles); });
    return 0;
}

int BildEntwicklungInterface1::SpeichereFunktionsParameterInListe(int n, int satz)
{
    const Route r = funktionsrouting::RouteVon(n, Vorgang::Speichern);
    AufBesitzer(r, 1, [&](auto& s) { aufrufe::Speichere(s, r.familie, satz, standardListe); });
    return 0;
}

int BildEntwicklungInterface1::LoescheFunktionsParameterAusListe(int n, int satz)
{
    const Route r = funktionsrouting::RouteVon(n, Vorgang::Loeschen);
    AufBesitzer(r, 1, [&](auto& s) { aufrufe::Loesche(s, r.familie, satz, standardListe); });
    return 0;
}

int BildEntwicklungInterface1::HoleFunktionsParameterSaetze(int n, int kapazitaet, int* anzahl, int* saetze)
{
    const Route r = funktionsrouting::RouteVon(n, Vorgang::Auflisten);
    if (r.besitzer == Besitzer::NurVersion)
        *anzahl = 0;
    AufBesitzer(r, 1, [&](auto& s) { aufrufe::Saetze(s, r.familie, kapazitaet, anzahl, saetze, standardListe); });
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
