#include "interpolation/quirminterpolationsinterface1.h"

#include <algorithm>
#include <cstdint>

namespace {

constexpr int kStartMaximum = 0x3fff;
// Noise-blinker threshold a new facade starts with.
constexpr int kRauschBlinkerSchwelle = 50;

bool IstSuchNummer(int nummer)
{
    return nummer == 1 || nummer == 2 || nummer == 5 || nummer == 7 || nummer == 9 || nummer == 10;
}

} // namespace

QuirmInterpolationsInterface1* ErzeugeQuirmInterpolationsInterface1(int maximalwert)
{
    auto* f = new QuirmInterpolationsInterface1();
    ParameterBlock* allgemein = f->bloecke.Block(1999);
    allgemein->ints[0] = maximalwert;
    allgemein->ints[1] = kRauschBlinkerSchwelle;
    return f;
}

QuirmInterpolationsInterface1::QuirmInterpolationsInterface1()
{
    bloecke.SetzeFesteVorgaben(kStartMaximum);
}

QuirmInterpolationsInterface1::~QuirmInterpolationsInterface1() = default;

int QuirmInterpolationsInterface1::HoleVersion(int* version, int* unterversion, int* revision, int* build)
{
    *version = 2;
    *unterversion = 71;
    *revision = 1;
    *build = 1;
    return 0;
}

int QuirmInterpolationsInterface1::HoleVersionKurz(int* version, int* unterversion, int* revision)
{
    int build = 0;
    return HoleVersion(version, unterversion, revision, &build);
}

int QuirmInterpolationsInterface1::Init() { return 0; }

int QuirmInterpolationsInterface1::SetzeZeigerParameter(int nummer, const ZeigerParameter* zeiger)
{
    if (zeiger == nullptr)
        return 0;
    AblaufUeberwachung& m = protokoll.monitor;
    switch (nummer) {
    case 1002:
        m.SetzeRueckruf1(reinterpret_cast<AblaufUeberwachung::Rueckruf1>(zeiger->feld[0]));
        break;
    case 1004:
        m.SetzeRueckruf2(reinterpret_cast<AblaufUeberwachung::Rueckruf2>(zeiger->feld[0]));
        break;
    case 1005:
        m.intArgument = static_cast<std::int32_t>(reinterpret_cast<std::intptr_t>(zeiger->feld[0]));
        break;
    case 1006:
        m.SetzeRueckruf3(reinterpret_cast<AblaufUeberwachung::Rueckruf3>(zeiger->feld[0]));
        m.pointerArgument = zeiger->feld[1];
        break;
    case 21001:
        std::copy(zeiger->feld, zeiger->feld + 4, kettenPuffer);
        break;
    default:
        break;
    }
    return 0;
}

int QuirmInterpolationsInterface1::HoleZeigerParameter(int nummer, ZeigerParameter* zeiger)
{
    if (zeiger == nullptr)
        return 0;
    const AblaufUeberwachung& m = protokoll.monitor;
    switch (nummer) {
    case 1002:
        zeiger->feld[0] = reinterpret_cast<void*>(m.callback1);
        break;
    case 1004:
        zeiger->feld[0] = reinterpret_cast<void*>(m.callback2);
        break;
    case 1005:
        zeiger->feld[0] = reinterpret_cast<void*>(static_cast<std::uintptr_t>(static_cast<std::uint32_t>(m.intArgument)));
        break;
    case 1006:
        zeiger->feld[0] = reinterpret_cast<void*>(m.callback3);
        zeiger->feld[1] = m.pointerArgument;
        break;
    case 21001:
        std::copy(kettenPuffer, kettenPuffer + 4, zeiger->feld);
        break;
    default:
        break;
    }
    return 0;
}

int QuirmInterpolationsInterface1::SetzeParameter(int nummer, int* ints, double* doubles)
{
    if (nummer == 1003) {
        if (ints != nullptr)
            protokoll.monitor.interval = std::max(1, ints[0]);
        return 0;
    }
    if (bloecke.Setze(nummer, ints, doubles) == nullptr || ints == nullptr)
        return 0;
    if (IstSuchNummer(nummer)) {
        clusterSuche = ints[3] != 0;
        spaltenSuche = ints[2] != 0;
    } else if (nummer == 1001 || nummer == 2000) {
        bmSchalter[0] = ints[0] != 0;
        bmSchalter[1] = ints[1] != 0;
        if (nummer == 2000)
            bayerRandmodus = ints[8];
    } else if (nummer == 3001) {
        randmodus = ints[0];
    }
    return 0;
}

int QuirmInterpolationsInterface1::HoleParameter(int nummer, int* ints, double* doubles)
{
    if (nummer == 1003) {
        if (ints != nullptr)
            ints[0] = protokoll.monitor.interval;
        return 0;
    }
    if (bloecke.Hole(nummer, ints, doubles) != nullptr && ints != nullptr && IstSuchNummer(nummer)) {
        // The search switches are reported, not the stored values.
        ints[2] = spaltenSuche ? 1 : 0;
        ints[3] = clusterSuche ? 1 : 0;
    }
    return 0;
}

int QuirmInterpolationsInterface1::HoleParameterGroesse(int nummer, int* ints, int* doubles)
{
    InterpolationsParameterBloecke::Groesse(nummer, ints, doubles);
    return 0;
}

int QuirmInterpolationsInterface1::HoleParameterName(int nummer, char* aus)
{
    bloecke.Name(nummer, aus);
    return 0;
}

int QuirmInterpolationsInterface1::HoleStandardParameterName(int nummer, char* aus)
{
    InterpolationsParameterBloecke::StandardNameVon(nummer, aus);
    return 0;
}

int QuirmInterpolationsInterface1::SetzeParameterName(int nummer, const char* name)
{
    bloecke.SetzeName(nummer, name);
    return 0;
}

int QuirmInterpolationsInterface1::HoleParameterId(int* familie, const char* name)
{
    if (familie != nullptr)
        *familie = InterpolationsParameterBloecke::IdVonStandardName(name);
    return 0;
}

int QuirmInterpolationsInterface1::SpeichereParameterInListe(int nummer, int satz, ProzessPrmListe2* liste)
{
    return ::SpeichereParameterInListe(*this, nummer, satz, liste);
}

int QuirmInterpolationsInterface1::SpeichereAlleParameterInListe(ProzessPrmListe2* liste, int satz)
{
    return ::SpeichereAlleParameterInListe(*this, liste, satz);
}

int QuirmInterpolationsInterface1::LadeParameterAusListe(int nummer, int satz, ProzessPrmListe2* liste)
{
    return ::LadeParameterAusListe(*this, nummer, satz, liste);
}

int QuirmInterpolationsInterface1::LadeAlleParameterAusListe(ProzessPrmListe2* liste, int satz)
{
    return ::LadeAlleParameterAusListe(*this, liste, satz);
}

int QuirmInterpolationsInterface1::LoescheParameterInListe(int nummer, int satz, ProzessPrmListe2* liste)
{
    return ::LoescheParameterInListe(nummer, satz, liste);
}

int QuirmInterpolationsInterface1::HoleSatzNummernAusListe(int nummer, int kapazitaet, int* anzahl, int* saetze,
                                                           ProzessPrmListe2* liste)
{
    return ::HoleSatzNummernAusListe(nummer, kapazitaet, anzahl, saetze, liste);
}

int QuirmInterpolationsInterface1::HoleParameterIdListe(int kapazitaet, int* anzahl, int* familien)
{
    return InterpolationsParameterBloecke::FamilienListe(kapazitaet, anzahl, familien);
}

int QuirmInterpolationsInterface1::HoleVersionsListe(int familie, int kapazitaet, int* anzahl, int* versionen)
{
    InterpolationsParameterBloecke::VersionsListe(familie, kapazitaet, anzahl, versionen);
    return 0;
}

int QuirmInterpolationsInterface1::ErzeugeArbeitsebenen(const CBereich_Offset* bereich, int rows, int columns)
{
    return arbeitsbilder.ErzeugeArbeitsebenen(bereich, rows, columns);
}

int QuirmInterpolationsInterface1::LoescheArbeitsebenen() { return arbeitsbilder.LoescheArbeitsebenen(); }

int QuirmInterpolationsInterface1::PasseArbeitsebene2An(int columns, int rows)
{
    return arbeitsbilder.PasseArbeitsebene2An(columns, rows);
}

int QuirmInterpolationsInterface1::PasseArbeitsebene2AnBereich(const CBereich* bereich)
{
    return arbeitsbilder.PasseArbeitsebene2AnBereich(bereich);
}

int QuirmInterpolationsInterface1::PasseArbeitsebeneI1An(int columns, int rows)
{
    return arbeitsbilder.PasseArbeitsebeneI1An(columns, rows);
}

int QuirmInterpolationsInterface1::PasseArbeitsebeneI1AnBereich(const CBereich* bereich)
{
    return arbeitsbilder.PasseArbeitsebeneI1AnBereich(bereich);
}

int QuirmInterpolationsInterface1::PasseArbeitsebenenAn(int columns, int rows)
{
    return arbeitsbilder.PasseArbeitsebenenAn(columns, rows);
}

int QuirmInterpolationsInterface1::PasseArbeitsebenenAnBereich(const CBereich* bereich)
{
    return arbeitsbilder.PasseArbeitsebenenAnBereich(bereich);
}

int QuirmInterpolationsInterface1::PasseArbeitsbildC3I1An(int columns, int rows)
{
    return arbeitsbilder.PasseArbeitsbildC3I1An(columns, rows);
}

int QuirmInterpolationsInterface1::PasseArbeitsbildC3I1AnBereich(const CBereich* bereich)
{
    return arbeitsbilder.PasseArbeitsbildC3I1AnBereich(bereich);
}

int QuirmInterpolationsInterface1::GibArbeitsebenenFrei() { return arbeitsbilder.GibArbeitsebenenFrei(); }
