/*
 * Moves parameter blocks between the facade and a parameter list, one entry per block number and
 * set. Storing asks the facade for sizes, name and values and writes them as an entry; loading
 * lays the entry's values over the current ones and sets the result. The all-block functions walk
 * kListenBloecke and report 0 whatever the single calls return.
 */
#include "interpolation/parameterliste.h"

#include "core/listeneintrag.h"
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
    // A null list means there is nothing to do and counts as success.
    if (liste == nullptr)
        return 0;
    int n = 0, m = 0;
    zugriff.HoleParameterGroesse(nummer, &n, &m);
    // The counts go to Speichere together with the local arrays, so they must not exceed the array
    // sizes.
    n = std::clamp(n, 0, ParameterBlock::kMaxInts);
    m = std::clamp(m, 0, ParameterBlock::kMaxDoubles);
    char name[ParameterBlock::kMaxName + 1] = {};
    zugriff.HoleParameterName(nummer, name);
    // A number without a block stores zeros: get writes nothing for it.
    int ints[ParameterBlock::kMaxInts] = {};
    double doubles[ParameterBlock::kMaxDoubles] = {};
    zugriff.HoleParameter(nummer, ints, doubles);
    return listeneintrag::Speichere(liste, kFassadenTag, nummer, satz, n, ints, m, doubles, name);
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
    ProzessPrm eintrag;
    // A set that is not in the list leaves the block as it is and still gives 0, so the result
    // does not tell a caller whether anything was loaded.
    if (!listeneintrag::Hole(liste, kFassadenTag, nummer, satz, &eintrag))
        return 0;
    // A stored entry is outside input: it reaches at most the block's own counts, and the
    // values it lacks keep their current ones.
    int n = 0, m = 0;
    zugriff.HoleParameterGroesse(nummer, &n, &m);
    int ints[ParameterBlock::kMaxInts] = {};
    double doubles[ParameterBlock::kMaxDoubles] = {};
    zugriff.HoleParameter(nummer, ints, doubles);
    // With n = 6 and an entry of 4 ints, ints 0 to 3 come from the entry while 4 and 5 keep the
    // block's values; a negative stored length copies nothing.
    std::copy_n(eintrag.IPrm, std::clamp(std::min(n, eintrag.IPrmLen), 0, ParameterBlock::kMaxInts), ints);
    std::copy_n(eintrag.DPrm, std::clamp(std::min(m, eintrag.DPrmLen), 0, ParameterBlock::kMaxDoubles), doubles);
    char name[ProzessPrm::kNameLaenge + 1] = {};
    // The extra zero element terminates a name that fills the whole entry field.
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
    return listeneintrag::Loesche(liste, kFassadenTag, nummer, satz);
}

int HoleSatzNummernAusListe(int nummer, int kapazitaet, int* anzahl, int* saetze, const ProzessPrmListe2* liste)
{
    return listeneintrag::Saetze(liste, kFassadenTag, nummer, kapazitaet, anzahl, saetze);
}
