// Parameter blocks of the development facade: set, get, names, list storage.
#include "developmentfacade/bildentwicklunginterface1.h"

#include "colour/quirmfarbmanagementinterface1.h"
#include "core/prozessprm.h"
#include "core/prozessprmliste2.h"
#include "core/listeneintrag.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

constexpr int kFassadenTag = 3;
constexpr int kMaxInts = 1 + 4 * ParameterBloecke::kMaxStufen;
constexpr int kMaxDoubles = 16;

constexpr int kAlleBloecke[] = {1002, 1000, 1001, 1003, 2000, 2001, 3000, 12000, 13000, 14000,
                                4000, 7000, 8000, 5000, 5001, 5002, 10000, 6001, 6002};

void KopiereName(char* ziel, const char* quelle)
{
    const size_t laenge = strnlen(quelle, ParameterBloecke::kNameLaenge - 1);
    std::memmove(ziel, quelle, laenge);
    ziel[laenge] = '\0';
}

}  // namespace

void BildEntwicklungInterface1::BlockSpeicher(int id, int** ints, int* intAnzahl, double** doubles,
                                              int* doubleAnzahl)
{
    *ints = nullptr;
    *doubles = nullptr;
    *intAnzahl = -1;
    *doubleAnzahl = 0;
    auto setze = [&](int* i, int ni, double* d, int nd) {
        *ints = i;
        *intAnzahl = ni;
        *doubles = d;
        *doubleAnzahl = nd;
    };
    const int p = parameterbloecke::PipelineIndex(id);
    if (p >= 0) {
        setze(bloecke.pipelines[p], 1 + 4 * parameterbloecke::kPipelines[p].kapazitaet, nullptr, 0);
        return;
    }
    switch (id) {
    case 4000: setze(bloecke.b4000, 29, bloecke.b4000d, 16); break;
    case 4001: setze(nullptr, 0, bloecke.b4001d, 6); break;
    case 5000: setze(bloecke.b5000, 14, nullptr, 0); break;
    case 5001: setze(bloecke.b5001, 7, nullptr, 0); break;
    case 5002: setze(bloecke.b5002, 5, nullptr, 0); break;
    case 6000: setze(bloecke.b6000, 11, bloecke.b6000d, 7); break;
    case 6001: setze(bloecke.b6001, 9, nullptr, 0); break;
    case 6002: setze(bloecke.b6002, 9, nullptr, 0); break;
    case 7000: setze(bloecke.b7000, 3, nullptr, 0); break;
    case 8000: setze(bloecke.b8000, 1 + 4 * ParameterBloecke::kMaxStaerken, nullptr, 0); break;
    case 11000: setze(bloecke.b11000, 3, nullptr, 0); break;
    default: break;
    }
}

int BildEntwicklungInterface1::SetzeParameter(int id, const int* ints, const double* doubles)
{
    int* zi = nullptr;
    double* zd = nullptr;
    int ni = 0, nd = 0;
    BlockSpeicher(id, &zi, &ni, &zd, &nd);
    if (ni < 0)
        return 0;
    if (parameterbloecke::PipelineIndex(id) >= 0 || id == 8000) {
        // Stored counts are outside input: never past the block's own capacity.
        if (ints) {
            const int anzahl = std::clamp(ints[0], 0, (ni - 1) / 4);
            zi[0] = anzahl;
            std::copy_n(ints + 1, 4 * anzahl, zi + 1);
        }
    } else {
        if (ints && ni > 0)
            std::copy_n(ints, ni, zi);
        if (doubles && nd > 0)
            std::copy_n(doubles, nd, zd);
    }
    if (id == 7000) {
        bloecke.b7000Geaendert = true;
        SetzeParallelisierung();
    } else if (id == 8000) {
        staerkenGesetzt = true;
        WendeFunktionsStaerkenAn();
    }
    MerkeGeladenenSatz(id, -1);
    return 0;
}

int BildEntwicklungInterface1::HoleParameter(int id, int* ints, double* doubles)
{
    int* qi = nullptr;
    double* qd = nullptr;
    int ni = 0, nd = 0;
    BlockSpeicher(id, &qi, &ni, &qd, &nd);
    if (id == 6003) {
        qi = bloecke.b6003;
        ni = 11;
        qd = bloecke.b6003d;
        nd = 7;
    } else if (id == 9000) {
        qi = bloecke.b9000;
        ni = 1 + 6 * bloecke.b9000[0];
    } else if (id == 9001) {
        qi = bloecke.b9001;
        ni = 3;
    } else if (parameterbloecke::PipelineIndex(id) >= 0 || id == 8000) {
        ni = 1 + 4 * qi[0];
    }
    if (ni < 0)
        return 0;
    if (ints && qi)
        std::copy_n(qi, ni, ints);
    if (doubles && qd)
        std::copy_n(qd, nd, doubles);
    return 0;
}

int BildEntwicklungInterface1::HoleParameterGroesse(int id, int* ints, int* doubles)
{
    int* qi = nullptr;
    double* qd = nullptr;
    int ni = 0, nd = 0;
    BlockSpeicher(id, &qi, &ni, &qd, &nd);
    if (parameterbloecke::PipelineIndex(id) >= 0 || id == 8000) {
        ni = 1 + 4 * qi[0];
    } else if (id == 9000) {
        ni = 1 + 6 * bloecke.b9000[0];
    } else if (id == 9001) {
        ni = 4;
    } else if (ni < 0) {
        // Any other id: room for the largest block that set accepts.
        ni = std::max({29, 1 + 4 * bloecke.b8000[0]});
        for (const int* pipeline : bloecke.pipelines)
            ni = std::max(ni, 1 + 4 * pipeline[0]);
        nd = kMaxDoubles;
    }
    *ints = ni;
    *doubles = nd;
    return 0;
}

int BildEntwicklungInterface1::HoleParameterName(int id, char* name)
{
    const int k = parameterbloecke::NamensIndex(id);
    std::strcpy(name, k >= 0 ? bloecke.namen[k] : parameterbloecke::StandardName(id));
    return 0;
}

int BildEntwicklungInterface1::HoleStandardParameterName(int id, char* name)
{
    std::strcpy(name, parameterbloecke::StandardName(id));
    return 0;
}

int BildEntwicklungInterface1::SetzeParameterName(int id, const char* name)
{
    const int k = parameterbloecke::NamensIndex(id);
    if (k >= 0)
        KopiereName(bloecke.namen[k], name ? name : parameterbloecke::StandardName(id));
    return 0;
}

int BildEntwicklungInterface1::HoleParameterId(int* id, const char* name)
{
    *id = parameterbloecke::IdAusName(name);
    return 0;
}

int BildEntwicklungInterface1::SpeichereParameterInListe(int id, int satz, ProzessPrmListe2* liste)
{
    if (!liste)
        return 0;
    int n = 0, m = 0;
    HoleParameterGroesse(id, &n, &m);
    int ints[kMaxInts] = {};
    double doubles[kMaxDoubles] = {};
    char name[ParameterBloecke::kNameLaenge] = {};
    HoleParameter(id, ints, doubles);
    HoleParameterName(id, name);
    listeneintrag::Speichere(liste, kFassadenTag, id, satz, std::min(n, kMaxInts), ints, std::min(m, kMaxDoubles),
                             doubles, name);
    MerkeGeladenenSatz(id, satz);
    return 0;
}

int BildEntwicklungInterface1::LadeParameterAusListe(int id, int satz, ProzessPrmListe2* liste)
{
    ProzessPrm eintrag;
    if (!listeneintrag::Hole(liste, kFassadenTag, id, satz, &eintrag))
        return 1;
    int* zi = nullptr;
    double* zd = nullptr;
    int ni = 0, nd = 0;
    BlockSpeicher(id, &zi, &ni, &zd, &nd);
    int ints[kMaxInts] = {};
    double doubles[kMaxDoubles] = {};
    HoleParameter(id, ints, doubles);
    // A stored entry is cut to the block's own storage.
    if (ni > 0 && eintrag.IPrm)
        std::copy_n(eintrag.IPrm, std::clamp(eintrag.IPrmLen, 0, ni), ints);
    if (nd > 0 && eintrag.DPrm)
        std::copy_n(eintrag.DPrm, std::clamp(eintrag.DPrmLen, 0, nd), doubles);
    char name[ProzessPrm::kNameLaenge + 1] = {};
    std::memcpy(name, eintrag.name, ProzessPrm::kNameLaenge);
    SetzeParameterName(id, name);
    SetzeParameter(id, ints, doubles);
    MerkeGeladenenSatz(id, satz);
    return 0;
}

int BildEntwicklungInterface1::SpeichereAlleParameterInListe(ProzessPrmListe2* liste, int satz)
{
    for (int id : kAlleBloecke)
        SpeichereParameterInListe(id, satz, liste);
    return 0;
}

int BildEntwicklungInterface1::LadeAlleParameterAusListe(ProzessPrmListe2* liste, int satz)
{
    for (int id : kAlleBloecke)
        LadeParameterAusListe(id, satz, liste);
    return 0;
}

int BildEntwicklungInterface1::HoleParameterSaetze(int id, int kapazitaet, int* anzahl, int* saetze,
                                                   ProzessPrmListe2* liste)
{
    const int alle = liste ? liste->count : 0;
    std::vector<int> gefunden(std::max(alle, 1));
    int n = 0;
    listeneintrag::Saetze(liste, kFassadenTag, id, alle, &n, gefunden.data());
    std::sort(gefunden.begin(), gefunden.begin() + n);
    n = std::min(n, std::max(kapazitaet, 0));
    std::copy_n(gefunden.begin(), n, saetze);
    *anzahl = n;
    return 0;
}

int BildEntwicklungInterface1::LoescheParameterAusListe(int id, int satz, ProzessPrmListe2* liste)
{
    return listeneintrag::Loesche(liste, kFassadenTag, id, satz);
}

int BildEntwicklungInterface1::SpeichereParameterInStandardListe(int id, int satz)
{
    return standardListe ? SpeichereParameterInListe(id, satz, standardListe) : 0;
}

int BildEntwicklungInterface1::SpeichereAlleParameterInStandardListe(int satz)
{
    return standardListe ? SpeichereAlleParameterInListe(standardListe, satz) : 0;
}

int BildEntwicklungInterface1::LadeParameterAusStandardListe(int id, int satz)
{
    return standardListe ? LadeParameterAusListe(id, satz, standardListe) : 0;
}

int BildEntwicklungInterface1::LadeAlleParameterAusStandardListe(int satz)
{
    return standardListe ? LadeAlleParameterAusListe(standardListe, satz) : 0;
}

int BildEntwicklungInterface1::HoleParameterSaetzeAusStandardListe(int id, int kapazitaet, int* anzahl, int* saetze)
{
    if (!standardListe)
        return 0;
    return HoleParameterSaetze(id, kapazitaet, anzahl, saetze, standardListe);
}

int BildEntwicklungInterface1::LoescheParameterAusStandardListe(int id, int satz)
{
    return standardListe ? LoescheParameterAusListe(id, satz, standardListe) : 0;
}

int BildEntwicklungInterface1::SetzeProzessPrmListe(ProzessPrmListe2* liste)
{
    SetzeStandardWerte();
    standardListe = liste;
    LadeParameterAusListe(5001, 0, liste);
    LadeParameterAusListe(5002, 0, liste);
    const int* auswahl2 = bloecke.b5001;
    LadeParameterAusListe(5000, auswahl2[0], liste);
    LadeParameterAusListe(7000, auswahl2[1], liste);
    LadeParameterAusListe(4000, auswahl2[3], liste);
    LadeParameterAusListe(8000, auswahl2[2], liste);
    for (int i = 0; i < 4; ++i)
        geladeneAuswahlSaetze[i] = auswahl2[i];
    static constexpr int kLadeFolge[] = {1000, 1001, 1003, 2000, 2001, 3000, 12000, 13000, 14000, 10000};
    for (int id : kLadeFolge) {
        const int position = parameterbloecke::kPipelines[parameterbloecke::PipelineIndex(id)].position;
        const int satz = bloecke.b5000[position];
        LadeParameterAusListe(id, satz, liste);
        geladenePipelineSaetze[position] = satz;
    }
    LadeParameterAusListe(6001, 0, liste);
    LadeParameterAusListe(6002, 0, liste);
    WaehleFunktionsVersion(86, 0);
    WaehleFunktionsVersion(87, 0);
    WaehleFunktionsVersion(9, 0);
    return 0;
}

int BildEntwicklungInterface1::HoleProzessPrmListe(ProzessPrmListe2** liste)
{
    *liste = standardListe;
    return 0;
}

int BildEntwicklungInterface1::SetzeFarbmanagementPrmListe(ProzessPrmListe2* liste)
{
    return farbmanagement->SetzeProzessPrmListe(liste);
}

int BildEntwicklungInterface1::HoleFarbmanagementPrmListe(ProzessPrmListe2** liste)
{
    return farbmanagement->HoleProzessPrmListe(liste);
}

int BildEntwicklungInterface1::MerkeGeladenenSatz(int id, int satz)
{
    const int p = parameterbloecke::PipelineIndex(id);
    if (p >= 0)
        geladenePipelineSaetze[parameterbloecke::kPipelines[p].position] = satz;
    else if (id == 5000)
        geladeneAuswahlSaetze[0] = satz;
    else if (id == 7000)
        geladeneAuswahlSaetze[1] = satz;
    return 0;
}

void BildEntwicklungInterface1::SetzeBlockStandardWerte()
{
    ParameterBloecke& b = bloecke;
    std::fill(std::begin(b.b4000), std::end(b.b4000), 0);
    std::fill(std::begin(b.b4000d), std::end(b.b4000d), 0.0);
    std::fill(std::begin(b.b6000), std::end(b.b6000), 0);
    std::fill(std::begin(b.b11000), std::end(b.b11000), 0);
    for (int* pipeline : b.pipelines)
        pipeline[0] = 0;
    b.b8000[0] = 0;
    b.b9001[0] = 0;
    b.b9001[1] = -2;
    b.b9001[2] = 0;
    b.b9000[0] = 0;

    b.b4000[1] = 1;
    b.b4000[2] = 16383;
    b.b4000[15] = -1;
    b.b4000[21] = -3;
    b.b4000[24] = -1;
    static constexpr double kKorrekturDoubles[10] = {1.0, 1.0, 1.0, 1.0, 5000.0, 0.0, 1.0, 1.0, 1.0, 1.0};
    std::copy(std::begin(kKorrekturDoubles), std::end(kKorrekturDoubles), b.b4000d);
    static constexpr double kFarbGrenzen[6] = {0.5, 2.0, 0.5, 2.0, 0.5, 2.0};
    std::copy(std::begin(kFarbGrenzen), std::end(kFarbGrenzen), b.b4001d);
    static constexpr double kInOutDoubles[7] = {1.0, 1.0, 1.0, 1.0, 5000.0, 0.0, 0.0};
    std::copy(std::begin(kInOutDoubles), std::end(kInOutDoubles), b.b6000d);
    static constexpr int kBildTyp[9] = {2, 0, 16, 16, 252, 252, 0, 0, 0};
    std::copy(std::begin(kBildTyp), std::end(kBildTyp), b.b6001);
    static constexpr int kBildModus[9] = {1024, 1024, 12, 0, 0, 0, 0, -1, 0};
    std::copy(std::begin(kBildModus), std::end(kBildModus), b.b6002);
    b.b7000[0] = 0;
    b.b7000[1] = 1;
    b.b7000[2] = 0;
    b.b7000Geaendert = false;
    std::fill(std::begin(b.b5000), std::end(b.b5000), 0);
    std::fill(std::begin(b.b5001), std::end(b.b5001), 0);
    std::fill(std::begin(b.b5002), std::end(b.b5002), 0);
    for (int id : {4000, 5000, 6001, 6002})
        SetzeParameterName(id, nullptr);
}
