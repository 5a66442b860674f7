// Storing and loading the IDFM blocks in parameter lists under {10, id, set}.
#include "colour/quirmfarbmanagementinterface1.h"

#include "core/prozessprm.h"
#include "core/prozessprmliste2.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace {

// Moves parameter blocks between the facade and a parameter list, one entry per block id and set
// number. Saving packs a block's sizes, values and name into a ProzessPrm and replaces the entry
// with the same key. Loading lays a found entry over the current values and applies it once
// BlockPasst accepts it. Both directions end by recording the set number with SetzeParameterIndex.
// The StandardListe methods run the same code on liste_, which SetzeProzessPrmListe keeps, and do
// nothing to the blocks while it is null.
constexpr std::int32_t kFassade = 10;
// Bulk saving and loading both follow this order, in which block 6 comes straight after block 0
// and before blocks 1 to 5.
const int kReihenfolge[] = {0, 6, 1, 2, 3, 4, 5, 7, 8, 9, 10};

} // namespace

int QuirmFarbmanagementInterface1::SpeichereParameterInListe(int id, int satz, ProzessPrmListe2* liste)
{
    if (!liste || id < 0 || id >= kBloecke)
        return 0;
    int ni = 0, nd = 0;
    HoleParameterGroesse(id, &ni, &nd);
    // At least one element is allocated, so data() yields a usable pointer even for a block
    // without ints or doubles.
    std::vector<std::int32_t> ints(static_cast<std::size_t>(std::max(ni, 1)), 0);
    std::vector<double> doubles(static_cast<std::size_t>(std::max(nd, 1)), 0.0);
    HoleParameter(id, ints.data(), doubles.data());
    char name[kNameLaenge];
    HoleParameterName(id, name);
    const std::int32_t schluessel[3] = {kFassade, id, satz};
    ProzessPrm block;
    block.Setze(3, schluessel, ni, ints.data(), nd, doubles.data(), name);
    // The old entry goes first, so saving the same id and set again replaces it instead of adding
    // a second one.
    liste->LoescheNachSchluessel(3, schluessel);
    liste->FuegeVorneEin(&block);
    SetzeParameterIndex(id, satz);
    return 0;
}

int QuirmFarbmanagementInterface1::SpeichereAlleParameterInListe(ProzessPrmListe2* liste, int satz)
{
    for (int id : kReihenfolge)
        SpeichereParameterInListe(id, satz, liste);
    return 0;
}

// Returns 1 when the list is null, the key is absent or the block does not fit; in these cases the
// current parameters stay as they are.
int QuirmFarbmanagementInterface1::LadeParameterAusListe(int id, int satz, ProzessPrmListe2* liste)
{
    const std::int32_t schluessel[3] = {kFassade, id, satz};
    ProzessPrm block;
    if (!liste || liste->HoleNachSchluessel(3, schluessel, &block) != 0)
        return 1;
    if (id < 0 || id >= kBloecke)
        return 0;
    int ni = 0, nd = 0;
    HoleParameterGroesse(id, &ni, &nd);
    // The buffers hold the larger of the current and the stored length. With 8 current ints and 5
    // stored ones, entries 0 to 4 come from the list and 5 to 7 keep their current values.
    const std::int32_t ai = std::max({ni, block.IPrmLen, 1});
    const std::int32_t ad = std::max({nd, block.DPrmLen, 1});
    std::vector<std::int32_t> ints(static_cast<std::size_t>(ai), 0);
    std::vector<double> doubles(static_cast<std::size_t>(ad), 0.0);
    HoleParameter(id, ints.data(), doubles.data());
    std::copy(block.IPrm, block.IPrm + block.IPrmLen, ints.begin());
    std::copy(block.DPrm, block.DPrm + block.DPrmLen, doubles.begin());
    // A stored block is outside input: applied only when its ints fit the merged arrays.
    if (!BlockPasst(id, ai, ints.data(), ad))
        return 1;
    SetzeParameterName(id, block.name);
    SetzeParameter(id, ints.data(), doubles.data());
    SetzeParameterIndex(id, satz);
    return 0;
}

int QuirmFarbmanagementInterface1::LadeAlleParameterAusListe(ProzessPrmListe2* liste, int satz)
{
    // Single results are ignored, so a block absent from the list keeps its values and the
    // remaining ones still load.
    for (int id : kReihenfolge)
        LadeParameterAusListe(id, satz, liste);
    return 0;
}

int QuirmFarbmanagementInterface1::SpeichereParameterInStandardListe(int id, int satz)
{
    return liste_ ? SpeichereParameterInListe(id, satz, liste_) : 0;
}

int QuirmFarbmanagementInterface1::SpeichereAlleParameterInStandardListe(int satz)
{
    return liste_ ? SpeichereAlleParameterInListe(liste_, satz) : 0;
}

int QuirmFarbmanagementInterface1::LadeParameterAusStandardListe(int id, int satz)
{
    if (liste_)
        LadeParameterAusListe(id, satz, liste_);
    return 0;
}

int QuirmFarbmanagementInterface1::LadeAlleParameterAusStandardListe(int satz)
{
    return liste_ ? LadeAlleParameterAusListe(liste_, satz) : 0;
}

int QuirmFarbmanagementInterface1::HoleParameterIndizes(int id, int kapazitaet, int* anzahl, int* saetze,
                                                        ProzessPrmListe2* liste)
{
    int n = 0;
    ProzessPrm block;
    // The scan ends at the first index the list cannot deliver or once saetze is full, so surplus
    // matches are dropped in list order, before sorting.
    for (std::int32_t i = 0; liste && n < kapazitaet && liste->HoleNachIndex(i, &block) == 0; ++i)
        if (block.OPrmLen >= 3 && block.OPrm[0] == kFassade && block.OPrm[1] == id)
            saetze[n++] = block.OPrm[2];
    // Bubble sort into ascending order: {3, 1, 2} becomes {1, 2, 3} in the first pass, and a
    // second pass without a swap ends the loop.
    for (bool getauscht = true; getauscht;) {
        getauscht = false;
        for (int k = 0; k + 1 < n; ++k)
            if (saetze[k] > saetze[k + 1]) {
                std::swap(saetze[k], saetze[k + 1]);
                getauscht = true;
            }
    }
    *anzahl = n;
    return 0;
}

int QuirmFarbmanagementInterface1::HoleParameterIndizesAusStandardListe(int id, int kapazitaet, int* anzahl,
                                                                        int* saetze)
{
    return liste_ ? HoleParameterIndizes(id, kapazitaet, anzahl, saetze, liste_) : 0;
}

int QuirmFarbmanagementInterface1::LoescheParameterAusListe(int id, int satz, ProzessPrmListe2* liste)
{
    const std::int32_t schluessel[3] = {kFassade, id, satz};
    if (liste)
        liste->LoescheNachSchluessel(3, schluessel);
    return 0;
}

int QuirmFarbmanagementInterface1::LoescheParameterAusStandardListe(int id, int satz)
{
    return LoescheParameterAusListe(id, satz, liste_);
}

int QuirmFarbmanagementInterface1::SetzeProzessPrmListe(ProzessPrmListe2* liste)
{
    // Just the pointer is kept, so the list must outlive its use here. A non-null list is loaded
    // at once with set 0.
    liste_ = liste;
    if (liste)
        LadeAlleParameterAusListe(liste, 0);
    return 0;
}

int QuirmFarbmanagementInterface1::HoleProzessPrmListe(ProzessPrmListe2** liste)
{
    *liste = liste_;
    return 0;
}
