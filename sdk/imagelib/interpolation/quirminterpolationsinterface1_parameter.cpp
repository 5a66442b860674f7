// Parameter operations of the facade: blocks, their effects on the algorithm objects, pointer
// parameters, names and parameter lists.
#include "interpolation/quirminterpolationsinterface1.h"

#include "defects/blemishclustersuche5.h"
#include "defects/blemishspaltensuche1.h"
#include "demosaicing/bmfarbinterpolation000.h"
#include "interpolation/fortschrittsadapter.h"

#include <algorithm>
#include <cstdint>

namespace {

// Tells HoleParameter for which numbers slots 2 and 3 hold the search switches. The numbers are
// not a range: 3, 4, 6 and 8 do not count.
bool IstSuchNummer(int nummer)
{
    return nummer == 1 || nummer == 2 || nummer == 5 || nummer == 7 || nummer == 9 || nummer == 10;
}

} // namespace

// A null pointer block and an unknown number both return 0 without changing anything, so the
// return value does not show whether a parameter was taken.
int QuirmInterpolationsInterface1::SetzeZeigerParameter(int nummer, const ZeigerParameter* zeiger)
{
    if (zeiger == nullptr)
        return 0;
    AblaufUeberwachung& m = protokoll.monitor;
    switch (nummer) {
    case 1002:
        // The monitor has to get the callback first, because SetzeFortschrittsFunktionen reads it
        // back to choose between adapter and null. In the other order the algorithm objects would
        // be wired for the previous callback. Case 1004 keeps the same order.
        m.SetzeRueckruf1(reinterpret_cast<AblaufUeberwachung::Rueckruf1>(zeiger->feld[0]));
        SetzeFortschrittsFunktionen(1002);
        break;
    case 1004:
        m.SetzeRueckruf2(reinterpret_cast<AblaufUeberwachung::Rueckruf2>(zeiger->feld[0]));
        SetzeFortschrittsFunktionen(1004);
        break;
    case 1005:
        // The integer travels inside the pointer field itself, so nothing is dereferenced. Just
        // the low 32 bits are kept: a field of 0xFFFFFFFF gives -1.
        m.intArgument = static_cast<std::int32_t>(reinterpret_cast<std::intptr_t>(zeiger->feld[0]));
        break;
    case 1006:
        // Callback and its pointer argument come in one call, in feld[0] and feld[1]. A caller
        // that changes one has to pass the other again, or it is overwritten.
        m.SetzeRueckruf3(reinterpret_cast<AblaufUeberwachung::Rueckruf3>(zeiger->feld[0]));
        m.pointerArgument = zeiger->feld[1];
        break;
    case 21001:
        // Four pointers are copied, not the data behind them, so the buffers have to outlive their
        // use through kettenPuffer.
        std::copy(zeiger->feld, zeiger->feld + 4, kettenPuffer);
        break;
    default:
        break;
    }
    return 0;
}

// Passes the monitor's current callbacks on to the algorithm objects. Clearing a callback gives a
// null function here, so the objects are detached along with the monitor. linie0xx.objekt may be
// empty and is tested in both branches.
void QuirmInterpolationsInterface1::SetzeFortschrittsFunktionen(int nummer)
{
    const AblaufUeberwachung& m = protokoll.monitor;
    if (nummer == 1002) {
        // The three-argument objects never get the two-argument callback itself.
        BMFarbinterpolation000::Fortschrittsfunktion f = m.callback1 != nullptr ? &FortschrittsAdapter : nullptr;
        if (linie0xx.objekt)
            linie0xx.objekt->SetzeFortschrittsFunktion(f);
        moireFilter006.SetzeFortschrittsFunktion(f);
        moireFilter007.SetzeFortschrittsFunktion(f);
    } else if (nummer == 1004) {
        // The 0xx objects' kind-2 function has the callback's own type; the sieve filters'
        // takes a pointer as third argument and so gets the adapter.
        if (linie0xx.objekt)
            linie0xx.objekt->SetzeFortschrittsFunktion2(m.callback2);
        RGBMoireFilter000::Fortschrittsfunktion2 f2 = m.callback2 != nullptr ? &FortschrittsAdapter2 : nullptr;
        moireFilter006.SetzeFortschrittsFunktion2(f2);
        moireFilter007.SetzeFortschrittsFunktion2(f2);
    }
}

// Reads back what SetzeZeigerParameter stored, field by field. An unknown number leaves the
// caller's fields as they were and still returns 0.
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
        // Going through the unsigned type stops sign extension: -1 comes back as 0xFFFFFFFF with
        // the upper half of a 64-bit pointer zero. Setting that value again yields -1.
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

// Stores the values in their block first and then passes the block on to the objects that keep
// their own settings. Numbers that the blocks do not know end the call with 0 and no effect on the
// objects.
int QuirmInterpolationsInterface1::SetzeParameter(int nummer, int* ints, double* doubles)
{
    // The report interval lives in the monitor and not in a block, so it is handled before the
    // block lookup.
    if (nummer == 1003) {
        if (ints != nullptr) {
            // The interval is held at 1 or more: an input of 0 or -5 becomes 1, and 20 stays 20.
            // The monitor and the objects get the same value.
            const int intervall = std::max(1, ints[0]);
            protokoll.monitor.interval = intervall;
            if (linie0xx.objekt)
                linie0xx.objekt->meldeIntervall = intervall;
            moireFilter006.SetzeMeldePeriode(intervall);
            moireFilter007.SetzeMeldePeriode(intervall);
        }
        return 0;
    }
    const ParameterNummer* n = bloecke.Setze(nummer, ints, doubles);
    if (n == nullptr)
        return 0;
    // The effects are taken from the stored block, not from the caller's arrays, which may be null
    // or cover a part of the block.
    const ParameterBlock* b = bloecke.Block(n->familie);
    if (nummer == 1001) {
        bmSchalter[0] = b->ints[0] != 0;
        bmSchalter[1] = b->ints[1] != 0;
    } else if (nummer == 4002 || nummer == 4008) {
        // These two numbers reach a part of the sieve filters, so they are caught before the
        // general case. A number that is neither listed here nor of the kind Block is stored
        // without being passed on.
        WendeMoireBlockAn(nummer);
    } else if (n->art == ParameterArt::Block) {
        WendeBlockAn(n->familie, b->ints, b->doubles);
    }
    return 0;
}

// Every path reads block 4001. Number 4002 updates filters 002, 003, 005 and 006, number 4008
// updates 007 alone, and 4001 passes both tests and updates all five.
void QuirmInterpolationsInterface1::WendeMoireBlockAn(int nummer)
{
    const std::int32_t* ints = bloecke.Block(4001)->ints;
    if (nummer != 4008) {
        moireFilter002.SetzeParameter(ints);
        moireFilter003.SetzeParameter(ints);
        moireFilter005.SetzeParameter(ints);
        moireFilter006.SetzeParameter(ints);
    }
    if (nummer != 4002)
        moireFilter007.SetzeParameter(ints);
}

// Spreads a complete block over the objects of its family. Both arrays have to hold the full
// block, since the cases read fixed positions, such as ints[8] for family 2000.
void QuirmInterpolationsInterface1::WendeBlockAn(int familie, const int* ints, const double* doubles)
{
    switch (familie) {
    case 1:
        // The two switches are kept apart from the block as bools, and HoleParameter reports these
        // and not the stored integers.
        clusterSuche = ints[3] != 0;
        spaltenSuche = ints[2] != 0;
        punktSuche2.SetzeParameter(ints, doubles);
        punktSuche4.SetzeParameter(ints, doubles);
        clusterSuche1.SetzeParameter(ints, doubles);
        clusterSuche3->SetzeParameter(ints, doubles);
        clusterSuche4->SetzeParameter(ints, doubles);
        clusterSuche5->SetzeParameter(ints, doubles);
        nlpSuche.SetzeParameter(ints, doubles);
        spaltenSuche1->SetzeParameter(ints, doubles);
        spaltenSuche2->SetzeParameter(ints, doubles);
        break;
    case 251:
        blinkerSuche001.SetzeParameter(ints, doubles);
        blinkerSuche002.SetzeParameter(ints, doubles);
        blinkerSuche003.SetzeParameter(ints, doubles);
        blinkerSuche005.SetzeParameter(ints, doubles);
        blinkerSucheA001.SetzeParameter(ints);
        blinkerSucheA002.SetzeParameter(ints);
        blinkerSucheB001.SetzeParameter(ints);
        break;
    case 501:
        korrektur2.SetzeParameter(ints);
        korrektur003.SetzeParameter(ints, doubles);
        korrektur007.SetzeParameter(ints, doubles);
        dsKorrektur000.SetzeParameter(ints);
        dsKorrektur004.SetzeParameter(ints);
        clusterKorrektur3.SetzeParameter(ints, doubles);
        clusterGlaettung2.SetzeParameter(ints);
        rgbKorrektur000.SetzeParameter(ints);
        rgbKorrektur001.SetzeParameter(ints);
        rgbDSKorrektur000.SetzeParameter(ints);
        rgbDSKorrektur003.SetzeParameter(ints);
        break;
    case 2000:
        bayerRandmodus = ints[8];
        // Parameter 1001 writes the same two switches from its own block, so whichever was set
        // last decides.
        bmSchalter[0] = ints[0] != 0;
        bmSchalter[1] = ints[1] != 0;
        farbGlaettung001.SetzeParameter(ints);
        farbGlaettung002.SetzeParameter(ints);
        break;
    case 3001:
        randmodus = ints[0];
        break;
    case 4001:
        WendeMoireBlockAn(4001);
        break;
    case 5001:
        // Rebuilds the step table only in the table modes that use the factor.
        binning.SetzeBinning(ints[0]);
        // Any non-zero value is stored as 1. The next line takes ints[2] to ints[5], as the end
        // pointer is exclusive.
        binningSchalter = ints[1] != 0 ? 1 : 0;
        std::copy(ints + 2, ints + 6, binningEinstellungen);
        break;
    case 6001:
        // The two filters share one block: the adaptive one takes ints 0 and 1 with doubles 0 and
        // 1, the SUSAN one ints 2 and 3 with double 2. Maximalwert is read at this moment.
        rauschfilterAdaptiv.Init(Maximalwert(), doubles[0], ints[0], ints[1] != 0, doubles[1]);
        rauschfilterSUSAN.Init(Maximalwert(), ints[2], doubles[2], ints[3]);
        break;
    case 8001:
        sigmaFilter003.SetzeParameter(ints);
        sigmaFilter004.SetzeParameter(ints);
        break;
    default:
        // The other families are read by their operations when they run.
        break;
    }
}

// Copies the stored values out through bloecke, with the interval read from the monitor as in
// SetzeParameter.
int QuirmInterpolationsInterface1::HoleParameter(int nummer, int* ints, double* doubles)
{
    if (nummer == 1003) {
        if (ints != nullptr)
            ints[0] = protokoll.monitor.interval;
        return 0;
    }
    // The values are overwritten after Hole has filled them, so the order matters. If ints[2] was
    // set to 5, the switch is true and the caller reads 1.
    if (bloecke.Hole(nummer, ints, doubles) != nullptr && ints != nullptr && IstSuchNummer(nummer)) {
        // The search switches are reported, not the stored values.
        ints[2] = spaltenSuche ? 1 : 0;
        ints[3] = clusterSuche ? 1 : 0;
    }
    return 0;
}

// Answers from the number alone, without the values stored in this object.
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

// With a null familie the name is not looked up at all and the result is still 0.
int QuirmInterpolationsInterface1::HoleParameterId(int* familie, const char* name)
{
    if (familie != nullptr)
        *familie = InterpolationsParameterBloecke::IdVonStandardName(name);
    return 0;
}

// The leading :: is needed here and in the list operations below. Without it the name would find
// this member first, and the call would not match its parameters.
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

// Deleting needs no parameter values, so the facade itself is not handed on, unlike when saving or
// loading.
int QuirmInterpolationsInterface1::LoescheParameterInListe(int nummer, int satz, ProzessPrmListe2* liste)
{
    return ::LoescheParameterInListe(nummer, satz, liste);
}

int QuirmInterpolationsInterface1::HoleSatzNummernAusListe(int nummer, int kapazitaet, int* anzahl, int* saetze,
                                                           ProzessPrmListe2* liste)
{
    return ::HoleSatzNummernAusListe(nummer, kapazitaet, anzahl, saetze, liste);
}

// The result of FamilienListe is returned as it is, whereas HoleVersionsListe drops to a fixed 0
// and reports through its output arguments.
int QuirmInterpolationsInterface1::HoleParameterIdListe(int kapazitaet, int* anzahl, int* familien)
{
    return InterpolationsParameterBloecke::FamilienListe(kapazitaet, anzahl, familien);
}

int QuirmInterpolationsInterface1::HoleVersionsListe(int familie, int kapazitaet, int* anzahl, int* versionen)
{
    InterpolationsParameterBloecke::VersionsListe(familie, kapazitaet, anzahl, versionen);
    return 0;
}

