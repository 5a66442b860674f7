#include "interpolation/parameterliste.h"

#include "core/prozessprm.h"
#include "core/prozessprmliste2.h"
#include "interpolation/interpolationsparameter.h"

#include <algorithm>
#include <cstdint>

namespace {

// The facade's blocks carry tag 0 in the first key.
constexpr std::int32_t kFassadenTag = 0;

} // namespace

int SpeichereParameterInListe(ParameterZugriff& zugriff, int nummer, int satz, ProzessPrmListe2* liste)
{
    if (liste == nullptr)
        return 0;
    int n = 0, m = 0;
    zugriff.HoleParameterGroesse(nummer, &n, &m);
    n = std::clamp(n, 0, ParameterBlock::kMaxInts);
    m = std::clamp(m, 0, ParameterBlock::kMaxDoubles);
    char name[ParameterBlock::kMaxName + 1] = {};
    zugriff.HoleParameterName(nummer, name);
    // A number without a block stores zeros: get writes nothing for it.
    int ints[ParameterBlock::kMaxInts] = {};
    double doubles[ParameterBlock::kMaxDoubles] = {};
    zugriff.HoleParameter(nummer, ints, doubles);
    const std::int32_t schluessel[3] = {kFassadenTag, nummer, satz};
    ProzessPrm eintrag;
    eintrag.Setze(3, schluessel, n, ints, m, doubles, name);
    liste->LoescheNachSchluessel(3, schluessel);
    liste->FuegeVorneEin(&eintrag);
    return 0;
}

int SpeichereAlleParameterInListe(ParameterZugriff& zugriff, ProzessPrmListe2* liste, int satz)
{
    for (int nummer : kListenBloecke)
        SpeichereParameterInListe(zugriff, nummer, satz, liste);
    return 0;
}

int LadeParameterAusListe(ParameterZugriff& zugriff, int nummer, int satz, ProzessPrmListe2* liste)
{
    if (liste == nullptr)
        return 0;
    const std::int32_t schluessel[3] = {kFassadenTag, nummer, satz};
    ProzessPrm eintrag;
    if (liste->HoleNachSchluessel(3, schluessel, &eintrag) != 0)
        return 0;
    // A stored entry is outside input: it reaches at most the block's own counts, and the
    // values it lacks keep their current ones.
    int n = 0, m = 0;
    zugriff.HoleParameterGroesse(nummer, &n, &m);
    int ints[ParameterBlock::kMaxInts] = {};
    double doubles[ParameterBlock::kMaxDoubles] = {};
    zugriff.HoleParameter(nummer, ints, doubles);
    std::copy_n(eintrag.IPrm, std::clamp(std::min(n, eintrag.IPrmLen), 0, ParameterBlock::kMaxInts), ints);
    std::copy_n(eintrag.DPrm, std::clamp(std::min(m, eintrag.DPrmLen), 0, ParameterBlock::kMaxDoubles), doubles);
    char name[ProzessPrm::kNameLaenge + 1] = {};
    std::copy_n(eintrag.name, ProzessPrm::kNameLaenge, name);
    zugriff.SetzeParameterName(nummer, name);
    zugriff.SetzeParameter(nummer, ints, doubles);
    return 0;
}

int LadeAlleParameterAusListe(ParameterZugriff& zugriff, ProzessPrmListe2* liste, int satz)
{
    for (int nummer : kListenBloecke)
        LadeParameterAusListe(zugriff, nummer, satz, liste);
    return 0;
}

int LoescheParameterInListe(int nummer, int satz, ProzessPrmListe2* liste)
{
    if (liste != nullptr) {
        const std::int32_t schluessel[3] = {kFassadenTag, nummer, satz};
        liste->LoescheNachSchluessel(3, schluessel);
    }
    return 0;
}

int HoleSatzNummernAusListe(int nummer, int kapazitaet, int* anzahl, int* saetze, const ProzessPrmListe2* liste)
{
    int n = 0;
    for (const ProzessPrmKnoten* k = liste != nullptr ? liste->first : nullptr; k != nullptr; k = k->next) {
        const ProzessPrm& e = k->block;
        if (e.OPrmLen > 2 && e.OPrm[0] == kFassadenTag && e.OPrm[1] == nummer && n < kapazitaet)
            saetze[n++] = e.OPrm[2];
    }
    if (anzahl != nullptr)
        *anzahl = n;
    return 0;
}
