// Queries by version: border widths, descriptions, time tables and progress counts. Asking
// for a Bayer-line version selects (and if needed creates) that line's object.
#include "interpolation/quirminterpolationsinterface1.h"

#include "defects/blemishclustersuche5.h"
#include "defects/blemishspaltensuche1.h"
#include "defects/randbereiche000.h"
#include "demosaicing/bmfarbinterpolation000.h"
#include "demosaicing/bmfarbinterpolationd000.h"
#include "demosaicing/bmfarbinterpolationg000.h"
#include "demosaicing/bmfarbinterpolationh000.h"

#include <algorithm>

namespace {

// Border width of every version without an object, and of a failed selection.
constexpr int kStandardRandbreite = 60;

enum class Linie { Keine, Nullxx, D, G, H };

// Result of splitting a version number: the Bayer line, and the number that line's selection
// function expects. With Linie::Keine the number is 0 and goes unused.
struct LinienArt {
    Linie linie;
    int art;
};

// Both ends belong to the range: Zwischen(2021, 2018, 2021) is true.
bool Zwischen(int v, int von, int bis) { return v >= von && v <= bis; }

// Each line has its own base, subtracted to get the art: 2015 gives Nullxx with 14, 2105 gives D
// with 4, 2205 gives G with 4. The ranges have gaps on purpose of the lookup: 2022 or 2106 yields
// Keine, and callers then treat the version as one without a Bayer object. A new version must be
// entered here before the queries below can reach its object.
LinienArt BayerLinie(int v)
{
    if (v == 2015 || Zwischen(v, 2018, 2021) || v == 2027 || v == 2032 || Zwischen(v, 2034, 2038) ||
        Zwischen(v, 2041, 2044))
        return {Linie::Nullxx, v - 2001};
    if (v == 2105 || v == 2109 || v == 2113 || v == 2114 || Zwischen(v, 2116, 2120) || Zwischen(v, 2131, 2133))
        return {Linie::D, v - 2101};
    if (Zwischen(v, 2202, 2205))
        return {Linie::G, v - 2201};
    if (Zwischen(v, 2302, 2305))
        return {Linie::H, v - 2301};
    return {Linie::Keine, 0};
}

// The 0xx versions run as stack objects keep no progress state or table of their own.
bool IstStapelVersion(int v) { return Zwischen(v, 2019, 2021); }

// The border-width and step operations of the four lines.
int Randbreite(BMFarbinterpolation000& o) { return o.GesamtRandbreite(); }
int Randbreite(BMFarbinterpolationD000& o) { return o.GesamtRandbreite(); }
int Randbreite(BMFarbinterpolationG000& o) { return o.Randbreite(); }
int Randbreite(BMFarbinterpolationH000& o) { return o.Randbreite(); }
// For 0xx and D the step count is the result of SetzeBilder, so asking also hands the area and
// image records to the object. G and H ignore both and report their own count.
int Schritte(BMFarbinterpolation000& o, CBereich_Offset* b, I2Matrix* m) { return o.SetzeBilder(b, m); }
int Schritte(BMFarbinterpolationD000& o, CBereich_Offset* b, I2Matrix* m) { return o.SetzeBilder(b, m); }
int Schritte(BMFarbinterpolationG000& o, CBereich_Offset*, I2Matrix*) { return o.SchrittAnzahl(); }
int Schritte(BMFarbinterpolationH000& o, CBereich_Offset*, I2Matrix*) { return o.SchrittAnzahl(); }

} // namespace

// Selects the object for the version, then calls f on it, so f must compile for all four object
// types; the overloads above exist for that. Returns false without calling f when the version
// belongs to no Bayer line, which tells the caller to try its other objects. Callers wrap the call
// in catch (int), since selecting can fail.
template <class F>
bool QuirmInterpolationsInterface1::MitLinienObjekt(int version, F&& f)
{
    const LinienArt l = BayerLinie(version);
    switch (l.linie) {
    case Linie::Nullxx:
        WaehleFarbinterpolation(l.art);
        f(*linie0xx.objekt);
        return true;
    case Linie::D:
        WaehleFarbinterpolationD(l.art);
        f(*linieD.objekt);
        return true;
    case Linie::G:
        WaehleFarbinterpolationG(l.art);
        f(*linieG.objekt);
        return true;
    case Linie::H:
        WaehleFarbinterpolationH(l.art);
        f(*linieH.objekt);
        return true;
    case Linie::Keine:
        break;
    }
    return false;
}

// The pointers refer to members of this interface, so callers must not delete them. Several
// versions share an object: 3015 and 3019 use hfB008, 3016 to 3018 use hfB009. Null means the
// version has no object here.
const HFRahmen* QuirmInterpolationsInterface1::HochbildObjekt(int version) const
{
    switch (version) {
    case 3002: return &hf001;
    case 3003: return &hfA001;
    case 3004: return &hfA002;
    case 3008: return &hf007;
    case 3009: return &hfB001;
    case 3010: return &hfB002;
    case 3011: return &hfB004;
    case 3012: return &hfB006;
    case 3013: return &hfB007;
    case 3014: return &hfA003;
    case 3015:
    case 3019: return &hfB008;
    case 3016:
    case 3017:
    case 3018: return &hfB009;
    default: return nullptr;
    }
}

int QuirmInterpolationsInterface1::HoleRandbreite(int version)
{
    // Captured by reference and overwritten in the lambda, which runs only if the version has a
    // Bayer line.
    int breite = kStandardRandbreite;
    try {
        if (MitLinienObjekt(version, [&](auto& o) { breite = Randbreite(o); }))
            return breite;
    } catch (int) {
        return kStandardRandbreite;
    }
    const HFRahmen* hf = HochbildObjekt(version);
    return hf != nullptr ? hf->HoleRandbreite() : kStandardRandbreite;
}

int QuirmInterpolationsInterface1::HoleBeschreibung(int version, int kapazitaet, int* laenge, char* text)
{
    // A negative version stands for the one stored in the parameter block. The swap must come
    // before the lookups; if the stored value is negative too, nothing matches and the length ends
    // up 0.
    if (version < 0)
        version = bloecke.Block(18001)->ints[0];
    int ergebnis = 0;
    try {
        if (MitLinienObjekt(version, [&](auto& o) { ergebnis = o.HoleBeschreibung(kapazitaet, laenge, text); }))
            return ergebnis;
    } catch (int) {
        return 0;
    }
    // 3017 is left out although HochbildObjekt would return hfB009 for it, so it reports an empty
    // description while 3016 and 3018 get that object's text.
    const HFRahmen* hf = version != 3017 ? HochbildObjekt(version) : nullptr;
    if (hf != nullptr)
        return hf->HoleBeschreibung(kapazitaet, laenge, text);
    // The length may be omitted by passing null. The text buffer is not written on this path.
    if (laenge != nullptr)
        *laenge = 0;
    return 0;
}

// Looks in three places in turn: the defect searches in the switch, the filters of
// ObjektZeitTabelle, then the Bayer lines. What is left falls through to the third protocol table,
// including the H line, which has no branch here, and the stack versions 2019 to 2021. The caller
// gets a borrowed pointer.
const CTimeTable* QuirmInterpolationsInterface1::HoleAlgorithmenZeitTabelle(int version)
{
    switch (version) {
    case 10: return &clusterSuche4->ZeitTabelle();
    case 11: return &clusterSuche5->ZeitTabelle();
    case 252: return blinkerSuche001.zeitTabelle.get();
    case 253: return blinkerSuche002.zeitTabelle.get();
    case 254: return blinkerSuche003.zeitTabelle.get();
    case 256: return blinkerSuche005.zeitTabelle.get();
    case 257: return blinkerSucheA001.zeitTabelle.get();
    case 258: return blinkerSucheA002.zeitTabelle.get();
    case 259: return blinkerSucheB001.zeitTabelle.get();
    case 272: return &spaltenSuche1->ZeitTabelle();
    case 273: return &spaltenSuche2->ZeitTabelle();
    case 7002:
    case 7003:
        // The band-pass filters run as temporary objects: nothing to append.
        return nullptr;
    default:
        break;
    }
    if (const CTimeTable* t = ObjektZeitTabelle(version))
        return t;
    try {
        const LinienArt l = BayerLinie(version);
        if (l.linie == Linie::Nullxx && !IstStapelVersion(version)) {
            // Selection has to come first, because it decides which object linie0xx.objekt refers
            // to.
            WaehleFarbinterpolation(l.art);
            return linie0xx.objekt->zeitTabelle;
        }
        if (l.linie == Linie::D) {
            WaehleFarbinterpolationD(l.art);
            return linieD.objekt->zeitTabelle;
        }
        if (l.linie == Linie::G) {
            WaehleFarbinterpolationG(l.art);
            return linieG.objekt->timeTable.get();
        }
    } catch (int) {
        return nullptr;
    }
    return protokoll.dritte.get();
}

// Shared first step of the three table queries. Null makes each of them go on to its own fallback,
// so an unlisted version such as 4005 is no error.
const CTimeTable* QuirmInterpolationsInterface1::ObjektZeitTabelle(int version) const
{
    switch (version) {
    case 4003: return moireFilter002.TimeTable();
    case 4004: return moireFilter003.TimeTable();
    case 4006: return moireFilter005.TimeTable();
    case 4007: return moireFilter006.TimeTable();
    case 4008: return moireFilter007.TimeTable();
    case 8004: return sigmaFilter003.TimeTable();
    case 8005: return sigmaFilter004.TimeTable();
    case 9002: return farbGlaettung001.HoleZeitTabelle();
    case 9003: return farbGlaettung002.HoleZeitTabelle();
    default: return nullptr;
    }
}

// Differs from HoleZeitTabelle2 only in the fallback: the step table here, the algorithm table
// there.
const CTimeTable* QuirmInterpolationsInterface1::HoleZeitTabelle(int version)
{
    const CTimeTable* t = ObjektZeitTabelle(version);
    return t != nullptr ? t : protokoll.schritte.get();
}

const CTimeTable* QuirmInterpolationsInterface1::HoleZeitTabelle2(int version)
{
    const CTimeTable* t = ObjektZeitTabelle(version);
    return t != nullptr ? t : protokoll.algorithmen.get();
}

// Appends the table that version 4007 reports; other filters are not included. A null target is
// ignored, and the result is 0 either way.
int QuirmInterpolationsInterface1::HaengeZeitTabelleAn(CTimeTable* ziel)
{
    if (ziel != nullptr)
        ziel->Append(moireFilter006.TimeTable());
    return 0;
}

// Only these two filters take part in saving and restoring progress, fewer than those that have a
// time table.
RGBMoireFilter000* QuirmInterpolationsInterface1::SiebObjektMitStand(int version)
{
    if (version == 4007)
        return &moireFilter006;
    if (version == 4008)
        return &moireFilter007;
    return nullptr;
}

// May switch the selected 0xx object as a side effect, and selection can throw, so callers keep it
// inside their try block.
BMFarbinterpolation000* QuirmInterpolationsInterface1::NullxxObjektMitStand(int version)
{
    const LinienArt l = BayerLinie(version);
    if (l.linie != Linie::Nullxx || IstStapelVersion(version))
        return nullptr;
    WaehleFarbinterpolation(l.art);
    return linie0xx.objekt.get();
}

int QuirmInterpolationsInterface1::SetzeFortschrittsStand(int version, int offen, int zweiterZaehler, int fertig,
                                                          int gesamt)
{
    // The total is set after the reset so that the reset cannot undo it. The monitor is updated
    // for every version, even when no object below accepts the counters.
    protokoll.monitor.Reset();
    protokoll.monitor.total = gesamt;
    try {
        if (BMFarbinterpolation000* o = NullxxObjektMitStand(version)) {
            o->fortschrittRest = offen;
            o->fortschrittRestStart = zweiterZaehler;
            o->fortschrittZaehler = fertig;
            o->fortschrittGesamt = gesamt;
        } else if (RGBMoireFilter000* s = SiebObjektMitStand(version)) {
            s->SetzeFortschrittsStand(offen, zweiterZaehler, fertig, gesamt);
        }
    } catch (int) {
    }
    return 0;
}

// Counterpart of SetzeFortschrittsStand. The three outputs stay untouched if the version keeps no
// counters or selection fails, and the result is still 0, so callers should preset them.
int QuirmInterpolationsInterface1::HoleFortschrittsStand(int version, int* offen, int* zweiterZaehler, int* fertig)
{
    try {
        if (BMFarbinterpolation000* o = NullxxObjektMitStand(version)) {
            *offen = o->fortschrittRest;
            *zweiterZaehler = o->fortschrittRestStart;
            *fertig = o->fortschrittZaehler;
        } else if (RGBMoireFilter000* s = SiebObjektMitStand(version)) {
            // The filter's query also delivers the total, which this interface does not pass on.
            std::int32_t gesamt = 0;
            s->HoleFortschrittsStand(offen, zweiterZaehler, fertig, &gesamt);
        }
    } catch (int) {
    }
    return 0;
}

int QuirmInterpolationsInterface1::HoleFortschrittsSchritte(int version, const CBereich_Offset* bereich,
                                                            const I2Matrix* bild)
{
    if (bereich == nullptr || bild == nullptr)
        return 0;
    // The objects keep the records only to size their geometry; they write nothing to them.
    auto* b = const_cast<CBereich_Offset*>(bereich);
    auto* m = const_cast<I2Matrix*>(bild);
    int schritte = 0;
    try {
        if (MitLinienObjekt(version, [&](auto& o) { schritte = Schritte(o, b, m); }))
            return schritte;
    } catch (int) {
        return 0;
    }
    // Reached only when no Bayer line matched; versions outside 4007 and 4008 then count as 0
    // steps.
    if (RGBMoireFilter000* s = SiebObjektMitStand(version))
        return s->Fortschrittseinheiten(b, m);
    return 0;
}

// Adds to the core count the steps of four border strips, each counted as if it were a small image
// of its own. For a version without objects the border is 60, but every strip counts 0, so the sum
// stays 0.
int QuirmInterpolationsInterface1::HoleFortschrittsSchritteMitRand(int version, const CBereich_Offset* bereich,
                                                                   const I2Matrix* bild)
{
    if (bereich == nullptr || bild == nullptr)
        return 0;
    const int kern = HoleFortschrittsSchritte(version, bereich, bild);
    const int r = HoleRandbreite(version);
    if (r == 0)
        return kern;
    // A strip is at least 2 wide. The margin g is always even, so moving a start back by g keeps
    // its row and column parity: r = 1 gives b = 2 and g = 6.
    const int b = std::max(r, 2);
    const int g = 2 * b + 2;
    const RandBereiche000 raender(bild->rows, bild->columns, *bereich);
    // One side piece and one top piece; each counts twice.
    auto stueck = [&](int ersteZeile, int letzteZeile, int ersteSpalte, int letzteSpalte) {
        CBereich_Offset lage;
        // SetMitOffset takes columns before rows, the reverse of this lambda's parameters.
        lage.SetMitOffset(ersteSpalte, ersteZeile, letzteSpalte, letzteZeile, 0);
        raender.SetzeBayerPhase(lage);
        const int zeilen = letzteZeile - ersteZeile + 1;
        const int spalten = letzteSpalte - ersteSpalte + 1;
        // The strip is shifted to start at 0, 0; only the offset found for its real position is
        // carried over.
        CBereich_Offset teil;
        teil.SetMitOffset(0, 0, spalten - 1, zeilen - 1, lage.offset);
        I2Matrix groesse;
        groesse.rows = zeilen;
        groesse.columns = spalten;
        // Calls the variant without border, so the strips do not get strips of their own.
        return HoleFortschrittsSchritte(version, &teil, &groesse);
    };
    const CBereich_Offset& k = *bereich;
    // With an area of rows and columns 0 to 99 and r = 2, the side piece covers rows -6 to 105 and
    // columns -6 to 7, that is 112 by 14. The top piece is 14 by 112. Both include the corners.
    const int seite = stueck(k.firstRow - g, k.lastRow + g, k.firstColumn - g, k.firstColumn + b - 1 + g);
    const int oben = stueck(k.firstRow - g, k.firstRow + b - 1 + g, k.firstColumn - g, k.lastColumn + g);
    return kern + 2 * seite + 2 * oben;
}
