/*
 * Forwards the calibration and assembly calls of a sensor-shift scan to three measurement objects
 * and to free functions, choosing the variant by version number. Parameter blocks are kept here as
 * copies: the calibration block is pushed to all three measurement objects when it is set, while
 * the output block is read when a colour step runs. The algorithm operations run inside Rahmen,
 * which silences the interpolation facade, restarts the shared progress monitor and turns thrown
 * ints and failed allocations into return codes. Monitor, parameters and the one saved callback
 * are plain members, so operations on one instance must not overlap.
 */
#include "piezoscan/quirmpiezoscankalibrierungsinterface1.h"

#include "piezoscan/distancescanimage003.h"
#include "piezoscan/distancescanimage005.h"
#include "piezoscan/scanebenen.h"
#include "piezoscan/scanfarbausgabe.h"
#include "piezoscan/scanzusammensetzung.h"
#include "core/cbereich.h"
#include "core/i2matrix.h"
#include "core/listeneintrag.h"
#include "core/prozessprm.h"
#include "core/bildhilfen.h"
#include "interpolation/quirminterpolationsinterface1.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <new>

namespace {

// Passed with the block number in every list call of this class. Saving, loading, deleting and
// listing must use the same value to speak of the same entries.
constexpr int kFassadenTag = 7;
constexpr int kKalibrierBlock = 11001;
constexpr int kAusgabeBlock = 15001;
constexpr int kMaximumBlock = 1999;
constexpr int kIntervallBlock = 1003;
constexpr const char* kKalibrierName = "ID_PIEZO_SCAN_KALIB_PRM";
constexpr const char* kAusgabeName = "ID_SCAN_ASSEMBLE_PRM";
constexpr const char* kUnbekannt = "ID_UNBEKANNT_PRM";

// The target must have room for kNameLaenge characters. A longer source is cut to kNameLaenge - 1
// and is still terminated; the source must not be null.
void KopiereName(char* ziel, const char* quelle)
{
    const std::size_t n = strnlen(quelle, QuirmPiezoScanKalibrierungsInterface1::kNameLaenge - 1);
    std::memcpy(ziel, quelle, n);
    ziel[n] = '\0';
}

// Interpolation facade's progress callback off for one scope, back on every path.
class RueckrufPause
{
public:
    // Must be constructed after the interpolation pointer is set, because both calls go straight
    // through it.
    explicit RueckrufPause(QuirmPiezoScanKalibrierungsInterface1* f) : fassade(f) { f->SchalteInterpolationsRueckrufAb(); }
    ~RueckrufPause() { fassade->StelleInterpolationsRueckrufHer(); }
    // A copy would restore the callback when it is destroyed, while the original pause is still
    // meant to hold.
    RueckrufPause(const RueckrufPause&) = delete;
    RueckrufPause& operator=(const RueckrufPause&) = delete;

private:
    QuirmPiezoScanKalibrierungsInterface1* fassade;
};

using scanebenen::GleichGross;
using scanebenen::Innen;
using scanebenen::RegionGross;

} // namespace

// The caller owns the returned object. Null means that memory ran out or that a constructor threw
// an int; other exception types pass through.
QuirmPiezoScanKalibrierungsInterface1* ErzeugeQuirmPiezoScanKalibrierungsInterface1(
    QuirmInterpolationsInterface1* interpolation)
{
    try {
        return new QuirmPiezoScanKalibrierungsInterface1(interpolation);
    } catch (const std::bad_alloc&) {
        return nullptr;
    } catch (int) {
        return nullptr;
    }
}

// With a null argument the facade creates and owns an interpolation facade. Otherwise it only
// borrows the caller's, which must stay alive as long as this object is used.
QuirmPiezoScanKalibrierungsInterface1::QuirmPiezoScanKalibrierungsInterface1(QuirmInterpolationsInterface1* f)
{
    monitor.id = 5;
    monitor.divisor = 1000;
    monitor.total = 1000;
    monitor.interval = 100;
    monitor.mode = 0;
    if (f == nullptr) {
        eigeneInterpolation.reset(ErzeugeQuirmInterpolationsInterface1(0x3fff));
        // Reported as an allocation failure, which the factory function turns into a null result.
        if (!eigeneInterpolation)
            throw std::bad_alloc();
        f = eigeneInterpolation.get();
    }
    interpolation = f;
    objekt11004 = std::make_unique<DistanceScanImage004>(f);
    objekt11002 = std::make_unique<DistanceScanImage005>(f);
    objekt11003 = std::make_unique<DistanceScanImage006>(f);
    zeitTabelle = std::make_unique<CTimeTable>();
    // All three objects get the address of the same member, so progress and callbacks set here
    // apply whichever version runs. For the same reason the facade must stay at its address while
    // they exist.
    for (DistanceScanImage002* o : {Objekt(11004), Objekt(11002), Objekt(11003)})
        o->SetzeAblaufUeberwachung(&monitor);
    // The facade's copy of the calibration block starts with the values of the 11003 object. The
    // other two keep their own starting values until block 11001 is set for the first time, which
    // writes one common set into all three.
    objekt11003->HoleParameter(kalibrierInts, kalibrierDoubles);
    KopiereName(kalibrierName, kKalibrierName);
    KopiereName(ausgabeName, kAusgabeName);
}

QuirmPiezoScanKalibrierungsInterface1::~QuirmPiezoScanKalibrierungsInterface1()
{
    eigeneInterpolation.reset();
    objekt11004.reset();
    objekt11002.reset();
    objekt11003.reset();
    zeitTabelle.reset();
}

// An unknown version falls back to the 11002 object, so the operations need no error path for it.
DistanceScanImage002* QuirmPiezoScanKalibrierungsInterface1::Objekt(int version)
{
    if (version == 11003)
        return objekt11003.get();
    if (version == 11004)
        return objekt11004.get();
    return objekt11002.get();
}

int QuirmPiezoScanKalibrierungsInterface1::Verschiebung() const
{
    // Limited on reading, not on storing: a stored 45 acts as 30 and a stored -3 as 0, while
    // HoleParameter still returns 45 or -3.
    return std::clamp(ausgabeInts[0], 0, 30);
}

int QuirmPiezoScanKalibrierungsInterface1::FilterEinstellung() const
{
    return ausgabeInts[1];
}

// ---------------------------------------------------------------------------------------------
// Parameters

int QuirmPiezoScanKalibrierungsInterface1::HoleVersion(int* version, int* unterversion, int* revision)
{
    if (version)
        *version = 1;
    if (unterversion)
        *unterversion = 16;
    if (revision)
        *revision = 9;
    return 0;
}

int QuirmPiezoScanKalibrierungsInterface1::Init()
{
    return 0;
}

int QuirmPiezoScanKalibrierungsInterface1::SetzeZeigerParameter(int nummer, const ZeigerParameter* zeiger)
{
    // A null argument changes nothing. To clear a callback, pass a structure whose first field is
    // null.
    if (zeiger == nullptr)
        return 0;
    switch (nummer) {
    case 1002:
        monitor.SetzeRueckruf1(reinterpret_cast<AblaufUeberwachung::Rueckruf1>(zeiger->feld[0]));
        break;
    case 1004:
        monitor.SetzeRueckruf2(reinterpret_cast<AblaufUeberwachung::Rueckruf2>(zeiger->feld[0]));
        break;
    case 1005:
        // The integer travels inside the pointer field; only its low 32 bits are kept.
        monitor.intArgument = static_cast<std::int32_t>(reinterpret_cast<std::intptr_t>(zeiger->feld[0]));
        break;
    case 1006:
        // Callback and argument belong together: both fields are taken over, so a caller changing
        // only one must fill in the other as well.
        monitor.SetzeRueckruf3(reinterpret_cast<AblaufUeberwachung::Rueckruf3>(zeiger->feld[0]));
        monitor.pointerArgument = zeiger->feld[1];
        break;
    default:
        break;
    }
    return 0;
}

int QuirmPiezoScanKalibrierungsInterface1::HoleZeigerParameter(int nummer, ZeigerParameter* zeiger)
{
    if (zeiger == nullptr)
        return 0;
    switch (nummer) {
    case 1002:
        zeiger->feld[0] = reinterpret_cast<void*>(monitor.callback1);
        break;
    case 1004:
        zeiger->feld[0] = reinterpret_cast<void*>(monitor.callback2);
        break;
    case 1005:
        // Widened through the unsigned type, so the upper half of a 64-bit pointer is zero: -1
        // comes out as 0xFFFFFFFF. SetzeZeigerParameter cuts that back to 32 bits and gets -1
        // again.
        zeiger->feld[0] =
            reinterpret_cast<void*>(static_cast<std::uintptr_t>(static_cast<std::uint32_t>(monitor.intArgument)));
        break;
    case 1006:
        zeiger->feld[0] = reinterpret_cast<void*>(monitor.callback3);
        zeiger->feld[1] = monitor.pointerArgument;
        break;
    default:
        break;
    }
    return 0;
}

// A null array leaves its part of the block as it is, and an unknown number is ignored; the result
// is 0 in each case. The arrays must hold the full block: 7 ints and 4 doubles for 11001, 2 ints
// for 15001, 1 int for 1003 and 1999.
int QuirmPiezoScanKalibrierungsInterface1::SetzeParameter(int nummer, const int* ints, const double* doubles)
{
    switch (nummer) {
    case kIntervallBlock:
        // Values below 1 become 1, so the monitor's interval stays positive.
        if (ints)
            monitor.interval = std::max(1, ints[0]);
        break;
    case kMaximumBlock:
        if (ints) {
            maximalwert = ints[0];
            // Only a positive maximum reaches the measurement objects. After 4095 and then 0,
            // HoleParameter returns 0 while the objects were last given 4095.
            if (maximalwert > 0)
                for (DistanceScanImage002* o : {Objekt(11004), Objekt(11002), Objekt(11003)})
                    o->SetzeMaximum(maximalwert);
        }
        break;
    case kKalibrierBlock:
        if (ints)
            std::copy(ints, ints + 7, kalibrierInts);
        if (doubles)
            std::copy(doubles, doubles + 4, kalibrierDoubles);
        // Pushed from the stored copy and not from the arguments, so a call with only ints or only
        // doubles still hands over a complete block.
        for (DistanceScanImage002* o : {Objekt(11004), Objekt(11002), Objekt(11003)})
            o->SetzeParameter(kalibrierInts, kalibrierDoubles);
        break;
    case kAusgabeBlock:
        if (ints)
            std::copy(ints, ints + 2, ausgabeInts);
        break;
    default:
        break;
    }
    return 0;
}

int QuirmPiezoScanKalibrierungsInterface1::HoleParameter(int nummer, int* ints, double* doubles)
{
    switch (nummer) {
    case kIntervallBlock:
        if (ints)
            ints[0] = monitor.interval;
        break;
    case kMaximumBlock:
        if (ints)
            ints[0] = maximalwert;
        break;
    case kKalibrierBlock:
        if (ints)
            std::copy(kalibrierInts, kalibrierInts + 7, ints);
        if (doubles)
            std::copy(kalibrierDoubles, kalibrierDoubles + 4, doubles);
        break;
    case kAusgabeBlock:
        if (ints)
            std::copy(ausgabeInts, ausgabeInts + 2, ints);
        break;
    default:
        break;
    }
    return 0;
}

int QuirmPiezoScanKalibrierungsInterface1::HoleParameterGroesse(int nummer, int* ints, int* doubles)
{
    // Sizes of the calibration block, and also the answer for numbers not handled below. They are
    // the largest sizes reported, and the local arrays for saving and loading are built to exactly
    // this length; a larger block needs both of those enlarged too.
    int n = 7, m = 4;
    if (nummer == kMaximumBlock) {
        n = 3;
        m = 3;
    } else if (nummer == kAusgabeBlock) {
        n = 2;
        m = 0;
    }
    if (ints)
        *ints = n;
    if (doubles)
        *doubles = m;
    return 0;
}

int QuirmPiezoScanKalibrierungsInterface1::HoleParameterName(int nummer, char* aus)
{
    if (aus)
        KopiereName(aus, nummer == kKalibrierBlock ? kalibrierName : nummer == kAusgabeBlock ? ausgabeName : kUnbekannt);
    return 0;
}

// Ignores renaming: it returns the built-in name even after SetzeParameterName, where
// HoleParameterName returns the current one.
int QuirmPiezoScanKalibrierungsInterface1::HoleStandardParameterName(int nummer, char* aus)
{
    if (aus)
        KopiereName(aus, nummer == kKalibrierBlock ? kKalibrierName : nummer == kAusgabeBlock ? kAusgabeName : kUnbekannt);
    return 0;
}

// A null name brings back the built-in one. Numbers other than the two named blocks are ignored.
int QuirmPiezoScanKalibrierungsInterface1::SetzeParameterName(int nummer, const char* name)
{
    if (nummer == kKalibrierBlock)
        KopiereName(kalibrierName, name ? name : kKalibrierName);
    else if (nummer == kAusgabeBlock)
        KopiereName(ausgabeName, name ? name : kAusgabeName);
    return 0;
}

// Searches by the built-in names, so a name given through SetzeParameterName is not found here. An
// unknown or null name yields -1 in nummer, with 0 as the result.
int QuirmPiezoScanKalibrierungsInterface1::HoleParameterId(const char* name, int* nummer)
{
    if (nummer == nullptr)
        return 0;
    *nummer = -1;
    if (name && std::strcmp(name, kAusgabeName) == 0)
        *nummer = kAusgabeBlock;
    else if (name && std::strcmp(name, kKalibrierName) == 0)
        *nummer = kKalibrierBlock;
    return 0;
}

int QuirmPiezoScanKalibrierungsInterface1::SpeichereParameterInListe(int nummer, int satz, ProzessPrmListe2* liste)
{
    int ints[7] = {};
    double doubles[4] = {};
    int n = 0, m = 0;
    HoleParameterGroesse(nummer, &n, &m);
    char name[kNameLaenge];
    KopiereName(name, kUnbekannt);
    if (nummer == kKalibrierBlock || nummer == kAusgabeBlock)
        HoleParameterName(nummer, name);
    // The arrays were zeroed before, so values that HoleParameter does not fill are stored as 0.
    HoleParameter(nummer, ints, doubles);
    return listeneintrag::Speichere(liste, kFassadenTag, nummer, satz, n, ints, m, doubles, name);
}

int QuirmPiezoScanKalibrierungsInterface1::SpeichereAlleParameterInListe(ProzessPrmListe2* liste, int satz)
{
    // Both blocks go under the same record number satz; they stay apart by their block numbers.
    SpeichereParameterInListe(kKalibrierBlock, satz, liste);
    SpeichereParameterInListe(kAusgabeBlock, satz, liste);
    return 0;
}

int QuirmPiezoScanKalibrierungsInterface1::LadeParameterAusListe(int nummer, int satz, ProzessPrmListe2* liste)
{
    ProzessPrm eintrag;
    // No matching entry is not an error: the block keeps its values and the result is 0.
    if (!listeneintrag::Hole(liste, kFassadenTag, nummer, satz, &eintrag))
        return 0;
    // A stored entry is outside input: it changes at most the block's own values.
    int ints[7] = {};
    double doubles[4] = {};
    // Begin with the current values, so that a short entry replaces only what it contains. An
    // entry for 11001 with IPrmLen 5 sets ints 0 to 4, and ints 5 and 6 stay as they are.
    HoleParameter(nummer, ints, doubles);
    int n = 0, m = 0;
    HoleParameterGroesse(nummer, &n, &m);
    // The count is bounded by the block's size and by the entry's own length. A length of 20
    // copies 7 values for block 11001, and a length of -1 copies none.
    std::copy_n(eintrag.IPrm, std::clamp(std::min(n, eintrag.IPrmLen), 0, 7), ints);
    std::copy_n(eintrag.DPrm, std::clamp(std::min(m, eintrag.DPrmLen), 0, 4), doubles);
    char name[kNameLaenge];
    KopiereName(name, eintrag.name);
    SetzeParameterName(nummer, name);
    // Goes through the normal setter, so loaded calibration values reach all three measurement
    // objects just as directly set ones do.
    SetzeParameter(nummer, ints, doubles);
    return 0;
}

int QuirmPiezoScanKalibrierungsInterface1::LadeAlleParameterAusListe(ProzessPrmListe2* liste, int satz)
{
    LadeParameterAusListe(kKalibrierBlock, satz, liste);
    LadeParameterAusListe(kAusgabeBlock, satz, liste);
    return 0;
}

int QuirmPiezoScanKalibrierungsInterface1::LoescheParameterAusListe(int nummer, int satz, ProzessPrmListe2* liste)
{
    return listeneintrag::Loesche(liste, kFassadenTag, nummer, satz);
}

int QuirmPiezoScanKalibrierungsInterface1::HoleParameterSaetze(int nummer, int kapazitaet, int* anzahl, int* saetze,
                                                               ProzessPrmListe2* liste)
{
    return listeneintrag::Saetze(liste, kFassadenTag, nummer, kapazitaet, anzahl, saetze);
}

int QuirmPiezoScanKalibrierungsInterface1::HoleParameterIds(int kapazitaet, int* anzahl, int* nummern)
{
    const int bloecke[2] = {kKalibrierBlock, kAusgabeBlock};
    int n = 0;
    // With a null nummern nothing is written and the count is 0. With room for one id only 11001
    // is delivered and the count is 1.
    while (nummern && n < 2 && n < kapazitaet) {
        nummern[n] = bloecke[n];
        ++n;
    }
    if (anzahl)
        *anzahl = n;
    return n >= kapazitaet ? 1 : 0;
}

const CTimeTable* QuirmPiezoScanKalibrierungsInterface1::HoleZeitTabelle(int version)
{
    // The versions are checked here because Objekt would answer an unknown one with the 11002
    // table. Other versions get the facade's own table, which no operation here passes to an
    // algorithm.
    if (version == 11002 || version == 11003 || version == 11004)
        return Objekt(version)->ZeitTabelle();
    return zeitTabelle.get();
}

// Keeps the callback in one member, so pauses must not be nested: a second one would read the slot
// already switched off, overwrite the saved callback, and the restore would bring back nothing.
int QuirmPiezoScanKalibrierungsInterface1::SchalteInterpolationsRueckrufAb()
{
    ZeigerParameter z;
    interpolation->HoleZeigerParameter(1002, &z);
    behaltenerRueckruf = reinterpret_cast<AblaufUeberwachung::Rueckruf1>(z.feld[0]);
    ZeigerParameter aus;
    interpolation->SetzeZeigerParameter(1002, &aus);
    return 0;
}

int QuirmPiezoScanKalibrierungsInterface1::StelleInterpolationsRueckrufHer()
{
    ZeigerParameter z;
    z.feld[0] = reinterpret_cast<void*>(behaltenerRueckruf);
    interpolation->SetzeZeigerParameter(1002, &z);
    return 0;
}

// ---------------------------------------------------------------------------------------------
// Algorithm operations

template <class Arbeit>
int QuirmPiezoScanKalibrierungsInterface1::Rahmen(int gesamt, Arbeit arbeit)
{
    // Stands outside the try block, so the callback is restored after the handlers too, whichever
    // return is taken.
    RueckrufPause pause(this);
    try {
        monitor.Reset();
        // Set after Reset so that the new total is the one in force when the work starts.
        monitor.total = gesamt;
        const int ergebnis = arbeit();
        // Reached only when the work returns, whatever its code; a thrown int or a failed
        // allocation skips this last step.
        monitor.Weiter(gesamt);
        return ergebnis;
    } catch (int wert) {
        // An int thrown by the called code is itself the result code and is handed on unchanged.
        return wert;
    } catch (const std::bad_alloc&) {
        // Nothing leaves a facade: memory that could not be had is the measurement classes' 2.
        return 2;
    }
}

int QuirmPiezoScanKalibrierungsInterface1::KorrigiereScanPositionen(int version, const CBereich* bereich, int nx,
                                                                    int ny, const I2Matrix* bilder,
                                                                    ScanPosition* eingabe, ScanPosition* ausgabe,
                                                                    double* mittelwerte)
{
    // Every shot must hold the region; the chain needs two shots per row.
    if (nx < 2 || ny < 1 || std::int64_t{nx} * ny > (1 << 20) || !bilder || !eingabe || !ausgabe || !mittelwerte)
        return -1;
    // All shots are tested before any work begins, so a single unsuitable one leaves the tables
    // untouched.
    for (int k = 0; k < nx * ny; ++k)
        if (!Innen(bereich, &bilder[k]))
            return -1;
    // The progress total is three units per shot plus two: a 4 x 3 scan gives 38, and the largest
    // permitted scan gives 3145730, well within an int.
    return Rahmen(3 * nx * ny + 2, [&] {
        if (version == 11004)
            return objekt11004->PositionsKorrektur(bereich, nx, ny, bilder, eingabe, ausgabe, mittelwerte);
        // The 11004 object has its own entry point, so it is handled above; the other two share
        // this one. Versions other than 11003 use 11002, as in Objekt.
        DistanceScanImage005* o = version == 11003 ? objekt11003.get() : objekt11002.get();
        return o->KorrigierePositionen(bereich, nx, ny, bilder, eingabe, ausgabe, mittelwerte);
    });
}

int QuirmPiezoScanKalibrierungsInterface1::MesseScanVerschiebung(int version, const CBereich* bereich,
                                                                 const I2Matrix* a, const I2Matrix* b, double* x,
                                                                 double* y)
{
    // Both images must hold the region, and both result pointers are required, since x and y are
    // measured together.
    if (!Innen(bereich, a) || !Innen(bereich, b) || !x || !y)
        return -1;
    return Rahmen(2, [&] {
        if (version == 11004)
            return objekt11004->BerechneBildAbstandZweierBilder(bereich, a, b, x, y);
        DistanceScanImage005* o = version == 11003 ? objekt11003.get() : objekt11002.get();
        return o->MesseVerschiebung(bereich, a, b, x, y);
    });
}

int QuirmPiezoScanKalibrierungsInterface1::MarkiereMesspixel(int version, const CBereich* bereich,
                                                             const I2Matrix* bild, I2Matrix* gruen, I2Matrix* maske)
{
    // The shot must contain the region, while the two outputs are tested against the region's
    // size.
    if (!Innen(bereich, bild) || !RegionGross(bereich, gruen) || !RegionGross(bereich, maske))
        return -1;
    return Rahmen(2, [&] { return Objekt(version)->ZeigeKantenpixel(bereich, bild, gruen, maske); });
}

// The version is ignored: there is one implementation. The same holds for the next two placement
// operations.
int QuirmPiezoScanKalibrierungsInterface1::SetzeScanBildEinMitZaehler(int, int typ, const int* position,
                                                                      const I2Matrix* bild, I2Matrix* r,
                                                                      I2Matrix* gr, I2Matrix* gb, I2Matrix* b,
                                                                      int saettigung, I2Matrix* zaehler)
{
    return Rahmen(0, [&] {
        return PlatziereScanBildVierEbenenMitZaehler(typ, position, bild, r, gr, gb, b, saettigung, zaehler);
    });
}

int QuirmPiezoScanKalibrierungsInterface1::SetzeScanBildEin(int, int typ, const int* position, const I2Matrix* bild,
                                                            I2Matrix* r, I2Matrix* gr, I2Matrix* gb, I2Matrix* b)
{
    return Rahmen(0, [&] { return PlatziereScanBildVierEbenen(typ, position, bild, r, gr, gb, b); });
}

int QuirmPiezoScanKalibrierungsInterface1::SetzeScanBildEin3(int, int typ, const int* position,
                                                             const I2Matrix* bild, I2Matrix* rot, I2Matrix* gruen,
                                                             I2Matrix* blau)
{
    return Rahmen(0, [&] { return PlatziereScanBildDreiEbenen(typ, position, bild, rot, gruen, blau); });
}

int QuirmPiezoScanKalibrierungsInterface1::SetzeScanBildEin3Versioniert(int version, int typ, const int* position,
                                                                        const I2Matrix* bild, I2Matrix* rot,
                                                                        I2Matrix* gruen, I2Matrix* blau)
{
    // 15003 and 15004 choose the variants named after one green plane each; other versions,
    // unknown ones included, take the red-referenced one.
    return Rahmen(0, [&] {
        if (version == 15003)
            return PlatziereScanBildDreiEbenenGr(typ, position, bild, rot, gruen, blau);
        if (version == 15004)
            return PlatziereScanBildDreiEbenenGb(typ, position, bild, rot, gruen, blau);
        return PlatziereScanBildDreiEbenenRotBezug(typ, position, bild, rot, gruen, blau);
    });
}

int QuirmPiezoScanKalibrierungsInterface1::VervollstaendigeScan(int version, int typ, const int* raster, I2Matrix* r,
                                                                I2Matrix* gr, I2Matrix* gb, I2Matrix* b)
{
    return Rahmen(0, [&] {
        return version == 15002 ? VervollstaendigeScanEinzelzelle(typ, raster, r, gr, gb, b)
                                : VervollstaendigeScanHalbperiode(typ, raster, r, gr, gb, b);
    });
}

int QuirmPiezoScanKalibrierungsInterface1::HoleScanPhasenMittelwerte(int, const int* raster, const CBereich* bereich,
                                                                     I2Matrix* r, I2Matrix* gr, I2Matrix* gb,
                                                                     I2Matrix* b, int unten, int oben, int phasen,
                                                                     double* mr, double* mgr, double* mgb,
                                                                     double* mb)
{
    // Planes and result pointers are paired by index, so both arrays must keep the order r, gr,
    // gb, b.
    I2Matrix* ebenen[4] = {r, gr, gb, b};
    double* mittel[4] = {mr, mgr, mgb, mb};
    if (!mr || !mgr || !mgb || !mb)
        return -1;
    // The interface's upper bound is exclusive and the called function's is inclusive, hence the
    // minus one: unten 10 and oben 200 are passed on as 10 and 199.
    return Rahmen(0, [&] { return ScanPhasenMittelwerte4(raster, bereich, ebenen, unten, oben - 1, phasen, mittel); });
}

int QuirmPiezoScanKalibrierungsInterface1::GleicheScanAus(int, const int* raster, int schwarz, int maximum,
                                                          I2Matrix* r, I2Matrix* gr, I2Matrix* gb, I2Matrix* b)
{
    return Rahmen(0, [&] { return GleicheScanPhasenAus(raster, schwarz, maximum, r, gr, gb, b); });
}

int QuirmPiezoScanKalibrierungsInterface1::ErzeugeScanRGBGeglaettet(int, const CBereich* bereich, int maximum,
                                                                    I2Matrix* r, I2Matrix* gr, I2Matrix* gb,
                                                                    I2Matrix* b)
{
    // There are no separate output planes, so the four planes passed in are the ones worked on.
    // Shift and filter setting come from block 15001 at the moment of the call.
    return Rahmen(0, [&] {
        return GlaetteScanFarbebenen(bereich, maximum, Verschiebung(), FilterEinstellung(), r, gr, gb, b);
    });
}

int QuirmPiezoScanKalibrierungsInterface1::ErzeugeScanRGBVersioniert(int version, const CBereich* bereich,
                                                                     int maximum, I2Matrix* r, I2Matrix* gr,
                                                                     I2Matrix* gb, I2Matrix* b, I2Matrix* rotAus,
                                                                     I2Matrix* gruenAus, I2Matrix* blauAus)
{
    return Rahmen(0, [&] {
        // Block 15001 matters only for the last two cases: 15005 uses its shift, 15006 its shift
        // and filter setting. The default case also does without maximum.
        switch (version) {
        case 15003:
            return ErzeugeGeglaettetesRGBNachGruen(bereich, maximum, r, gr, gb, b, rotAus, gruenAus, blauAus);
        case 15004:
            return ErzeugeGeglaettetesRGBNachFarbdifferenz(bereich, maximum, r, gr, gb, b, rotAus, gruenAus, blauAus);
        case 15005:
            return ErzeugeGeglaettetesRGBMitSchwelle(bereich, maximum, Verschiebung(), r, gr, gb, b, rotAus, gruenAus,
                                                     blauAus);
        case 15006:
            return ErzeugeGeglaettetesRGBMitSchwelle001(bereich, maximum, Verschiebung(), FilterEinstellung(), r, gr,
                                                        gb, b, rotAus, gruenAus, blauAus);
        default:
            return MittleGruenUndGlaette(bereich, r, gr, gb, b, rotAus, gruenAus, blauAus);
        }
    });
}

int QuirmPiezoScanKalibrierungsInterface1::ErzeugeScanRGB(int version, const CBereich* bereich, int maximum,
                                                          I2Matrix* r, I2Matrix* gr, I2Matrix* gb, I2Matrix* b)
{
    return Rahmen(0, [&] {
        if (version == 15005) {
            // Checked before the first step because the planes are changed in place. The size
            // comparison covers gb as well: if it is as large as gr, which holds the region, it
            // holds it too.
            if (!Innen(bereich, r) || !Innen(bereich, b) || !Innen(bereich, gr) || !GleichGross(gr, gb))
                return -1;
            // Must come first: gr is the reference for correcting both red and blue below.
            int e = FusioniereGruenNachKruemmung(bereich, gr, gb);
            // Later steps run even if an earlier one failed, and the smallest code is returned, so
            // a -1 is not hidden by a following 0.
            e = std::min(e, KorrigiereMitGruenReferenz(bereich, maximum, Verschiebung(), r, gr));
            return std::min(e, KorrigiereMitGruenReferenz(bereich, maximum, Verschiebung(), b, gr));
        }
        if (version == 15006)
            return GlaetteScanFarbebenen(bereich, maximum, Verschiebung(), FilterEinstellung(), r, gr, gb, b);
        // Greens of different sizes stay as they are, and that is reported.
        return gr && gb ? BildMittelung(gb, gr) : -1;
    });
}

int QuirmPiezoScanKalibrierungsInterface1::ErzeugeScanRGBUngeglaettet(int version, const CBereich* bereich,
                                                                      int maximum, I2Matrix* r, I2Matrix* gr,
                                                                      I2Matrix* gb, I2Matrix* b, I2Matrix* rotAus,
                                                                      I2Matrix* gruenAus, I2Matrix* blauAus)
{
    return Rahmen(0, [&] {
        // 15006 has no variant of its own here and falls into this plain path along with the
        // unknown versions.
        if (version < 15003 || version > 15005)
            return MittleGruenUndKopiere(bereich, r, gr, gb, b, rotAus, gruenAus, blauAus);
        if (!Innen(bereich, r) || !Innen(bereich, b) || !RegionGross(bereich, rotAus))
            return -1;
        // The blue output first holds the fusion's mean, then the corrected blue.
        int e = FusioniereGruenNachGlaettung(bereich, gr, gb, gruenAus, blauAus);
        // Unlike in ErzeugeScanRGB, a failed fusion ends the operation, because both corrections
        // below take gruenAus as their reference.
        if (e != 0)
            return e;
        // Red and blue go through the same correction, each from its input plane to its own
        // output. The fusion's mean in blauAus is no longer needed by then, so the blue pass may
        // overwrite it.
        for (auto [farbe, aus] : {std::pair<I2Matrix*, I2Matrix*>{r, rotAus}, {b, blauAus}}) {
            const int k = version == 15003   ? KorrigiereMitGruenReferenzAusgabe(bereich, maximum, farbe, gruenAus, aus)
                          : version == 15004 ? KorrigiereMitFarbdifferenz(bereich, maximum, farbe, gruenAus, aus)
                                             : KorrigiereMitGruenReferenzSchwelle(bereich, maximum, Verschiebung(),
                                                                                  farbe, gruenAus, aus);
            // Starts from 0, so one failed colour makes the result negative even if the other
            // succeeds.
            e = std::min(e, k);
        }
        return e;
    });
}
