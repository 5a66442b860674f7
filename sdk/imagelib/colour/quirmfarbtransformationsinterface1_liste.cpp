/*
 * Saves the parameter blocks to a list of records and loads them back, each record keyed by a
 * fixed first number, the block id and a set number. Saving reads the current values and replaces
 * the record with the same key. Loading lays the stored values over the current ones, checks
 * matrix blocks and then hands the result to SetzeParameter. The methods return 0 in each case, so
 * a skipped block is not reported.
 */
#include "colour/quirmfarbtransformationsinterface1.h"

#include "core/prozessprm.h"
#include "core/prozessprmliste2.h"

#include <algorithm>
#include <vector>

namespace {

constexpr int kFassade = 1;
// 11000 is not in this list, so the two methods that handle all blocks pass over it.
constexpr int kIds[] = {1000, 2000, 3000, 4000, 5000, 6000, 7000, 8000, 9000, 10000, 12000};

bool IstMatrixblock(int id)
{
    return id >= 1000 && id <= 7000;
}

bool IstPaar(int id)
{
    return id >= 3000 && id <= 5000;
}

// A stored matrix block is outside input: 3 rows, 1 to 50 columns (the expansion limit) and
// enough stored doubles, else it is not applied.
bool MatrixblockGueltig(int id, const std::vector<std::int32_t>& ints, const ProzessPrm& block)
{
    const std::int64_t spalten = ints[0];
    const std::int64_t zeilen = ints[1];
    if (zeilen != 3 || spalten < 1 || spalten > 50)
        return false;
    // The pair blocks hold two matrices, so a 3 x 3 shape needs 9 doubles, or 18 for ids 3000 to
    // 5000.
    return block.DPrm && block.DPrmLen >= zeilen * spalten * (IstPaar(id) ? 2 : 1);
}

// A block's current values in work arrays of its own counts (zeros beyond them).
struct Arbeitsblock
{
    int ni = 0;
    int nd = 0;
    std::vector<std::int32_t> ints;
    std::vector<double> doubles;
};

Arbeitsblock AktuellerBlock(QuirmFarbtransformationsInterface& fassade, int id)
{
    Arbeitsblock b;
    fassade.HoleParameterGroesse(id, &b.ni, &b.nd);
    // The extra element keeps data() pointing at real storage when a count is 0.
    b.ints.assign(static_cast<std::size_t>(std::max(b.ni, 0)) + 1, 0);
    b.doubles.assign(static_cast<std::size_t>(std::max(b.nd, 0)) + 1, 0.0);
    fassade.HoleParameter(id, b.ints.data(), b.doubles.data());
    return b;
}

}  // namespace

int QuirmFarbtransformationsInterface1::SpeichereParameterInListe(int id, int satz, ProzessPrmListe2* liste)
{
    if (!liste || !BlockBekannt(id))
        return 0;
    // Values beyond a block's own counts are stored as zeros.
    const Arbeitsblock block = AktuellerBlock(*this, id);
    char name[kNameLaenge];
    HoleParameterName(id, name);
    const std::int32_t schluessel[3] = {kFassade, id, satz};
    ProzessPrm gespeichert;
    gespeichert.Setze(3, schluessel, block.ni, block.ints.data(), block.nd, block.doubles.data(), name);
    // Deleting first keeps a second save of the same set from leaving two records under one key.
    liste->LoescheNachSchluessel(3, schluessel);
    liste->FuegeVorneEin(&gespeichert);
    return 0;
}

int QuirmFarbtransformationsInterface1::SpeichereAlleParameterInListe(ProzessPrmListe2* liste, int satz)
{
    for (int id : kIds)
        SpeichereParameterInListe(id, satz, liste);
    return 0;
}

int QuirmFarbtransformationsInterface1::LadeParameterAusListe(int id, int satz, ProzessPrmListe2* liste)
{
    if (!liste || !BlockBekannt(id))
        return 0;
    const std::int32_t schluessel[3] = {kFassade, id, satz};
    ProzessPrm block;
    if (liste->HoleNachSchluessel(3, schluessel, &block) != 0)
        return 0;
    Arbeitsblock aktuell = AktuellerBlock(*this, id);
    const int ni = aktuell.ni;
    const int nd = aktuell.nd;
    std::vector<std::int32_t>& ints = aktuell.ints;
    std::vector<double>& doubles = aktuell.doubles;
    // Stored values replace just the front: with ni 4 and two stored integers, the last two keep
    // their current values. The clamp also covers a negative or too large length.
    if (block.IPrm)
        std::copy(block.IPrm, block.IPrm + std::clamp(block.IPrmLen, 0, ni), ints.begin());
    const double* werte = doubles.data();
    if (IstMatrixblock(id)) {
        // Runs before the name and values are set, so a rejected block changes nothing.
        if (!MatrixblockGueltig(id, ints, block))
            return 0;
        // Read whole from the stored block, whatever size the current matrix has.
        werte = block.DPrm;
    } else if (block.DPrm) {
        std::copy(block.DPrm, block.DPrm + std::clamp(block.DPrmLen, 0, nd), doubles.begin());
    }
    SetzeParameterName(id, block.name);
    SetzeParameter(id, ints.data(), werte);
    return 0;
}

int QuirmFarbtransformationsInterface1::LadeAlleParameterAusListe(ProzessPrmListe2* liste, int satz)
{
    for (int id : kIds)
        LadeParameterAusListe(id, satz, liste);
    return 0;
}

int QuirmFarbtransformationsInterface1::LoescheParameterAusListe(int id, int satz, ProzessPrmListe2* liste)
{
    if (!liste)
        return 0;
    const std::int32_t schluessel[3] = {kFassade, id, satz};
    // Unlike saving and loading, this does not ask BlockBekannt, so records with an unknown id can
    // be removed too.
    liste->LoescheNachSchluessel(3, schluessel);
    return 0;
}

int QuirmFarbtransformationsInterface1::HoleParameterSaetze(int id, int kapazitaet, int* anzahl, int* saetze,
                                                            ProzessPrmListe2* liste)
{
    *anzahl = 0;
    if (!liste)
        return 0;
    ProzessPrm block;
    for (std::int32_t i = 0; i < liste->count && *anzahl < kapazitaet; ++i) {
        if (liste->HoleNachIndex(i, &block) != 0)
            break;
        // The length test comes first because shorter keys have no third number to read.
        if (block.OPrmLen > 2 && block.OPrm[0] == kFassade && block.OPrm[1] == id)
            saetze[(*anzahl)++] = block.OPrm[2];
    }
    return 0;
}
