// Sharpening, edge-smoothing and deconvolution operations of the interpolation facade: the
// class of each version, its settings from the sharpening block, the shared LUT caches, and
// the whole-image and region forms through the work planes.
#include "interpolation/quirminterpolationsinterface1.h"

#include "denoise/entfaltung000.h"
#include "denoise/kantenglaettung000.h"
#include "denoise/kantenglaettung001.h"
#include "denoise/kantenglaettung002.h"
#include "denoise/kantenglaettung003.h"
#include "denoise/kantenglaettung004.h"
#include "denoise/kantenglaettung005.h"
#include "denoise/schaerfefilter000.h"
#include "denoise/schaerfefilter001.h"
#include "denoise/schaerfefilter002.h"
#include "denoise/schaerfefilter003.h"
#include "denoise/schaerfefilter004.h"
#include "denoise/schaerfefilter005.h"
#include "denoise/schaerfefilter006.h"
#include "denoise/schaerfeparameter.h"
#include "interpolation/laufergebnis.h"

#include <cstring>
#include <type_traits>

namespace {

// Steps of the filters with the optional green and red-blue passes: 4, 6, 7 or 8.
int SchritteN(const SchaerfeParameter& p)
{
    // Green alone gives 4 + 1 = 5, red-blue alone 4 + 2 = 6 and both 7. The next line adds one
    // more step as soon as either pass is on, which makes 6, 7 and 8, while 4 stays 4.
    int n = 4 + (p.FilterLenGruen > 0 ? 1 : 0) + (p.FilterLenRotBlau > 0 ? 2 : 0);
    return n > 4 ? n + 1 : n;
}

// Calls f(filter, steps) with a fresh filter of the version's three-plane class.
template <class F>
void MitDreiEbenenFilter(int version, const SchaerfeParameter& p, F&& f)
{
    // The second argument becomes the monitor's total, so it has to change along with the number
    // of steps a filter reports. Numbers without a case, 11003 among them, run SchaerfeFilter001.
    switch (version) {
    case 11002: { SchaerfeFilter000 x; f(x, 4); return; }
    case 11004: { SchaerfeFilter002 x; f(x, 6); return; }
    case 11005: { SchaerfeFilter003 x; f(x, SchritteN(p)); return; }
    case 11006: { KantenGlaettung000 x; f(x, 8); return; }
    case 11007: { KantenGlaettung001 x; f(x, 8); return; }
    case 11008: { KantenGlaettung002 x; f(x, 8); return; }
    case 11009: { KantenGlaettung003 x; f(x, 6); return; }
    case 11010: { KantenGlaettung004 x; f(x, 6); return; }
    case 11011: { KantenGlaettung005 x; f(x, 10); return; }
    case 11012: { SchaerfeFilter004 x; f(x, SchritteN(p)); return; }
    case 11013: { SchaerfeFilter005 x; f(x, SchritteN(p)); return; }
    case 11014:
    case 11015: {
        SchaerfeFilter006 x;
        // This flag is the only difference between 11014 and 11015. It must be set before f,
        // because f already configures and starts the filter.
        x.NurKasten = version == 11015;
        f(x, 4);
        return;
    }
    case 11102: { Entfaltung000 x; f(x, 4); return; }
    default: { SchaerfeFilter001 x; f(x, 4); return; }
    }
}

// The same for the one-plane run (green only).
template <class F>
void MitEinkanalFilter(int version, const SchaerfeParameter& p, F&& f)
{
    // Far fewer versions have a one-plane class of their own: 11005, for example, runs
    // SchaerfeFilter006 with 4 steps here but SchaerfeFilter003 on three planes. The parameters
    // matter only for the step count of 11013.
    switch (version) {
    case 11013: { SchaerfeFilter005 x; f(x, SchritteN(p)); return; }
    case 11102: { Entfaltung000 x; f(x, 4); return; }
    default: {
        SchaerfeFilter006 x;
        x.NurKasten = version == 11015;
        f(x, 4);
        return;
    }
    }
}

// Settings for one run: the parameters are a private copy, while the pointers lead to objects of
// the facade that outlive the filter. The noise filters have a different struct of the same name,
// and the unnamed namespaces keep the two apart.
struct Einstellung {
    SchaerfeParameter prm;
    int maximum;
    AblaufUeberwachung* monitor;
    CTimeTable* protokoll;
    DaempfungsLut000* daempfung;
    WurzelLuts000* wurzel;
};

// Maximum first: the square-root tables are sized by it. The LUT members are rebuilt only when
// the requested parameters differ from those they were built with.
template <class Filter>
void Konfiguriere(Filter& f, const Einstellung& e)
{
    f.SetzeGwMax(&e.maximum);
    f.SetzeParameter(&e.prm);
    f.SetzeAblaufUeberwachung(e.monitor);
    f.SetzeZeitTabelle(e.protokoll);
    // Decided at compile time, because the call would not compile for a filter class without this
    // setter. The base test also holds for SchaerfeFilter004 itself and for classes derived from
    // it; Entfaltung000 is named separately.
    if constexpr (std::is_base_of_v<SchaerfeFilter004, Filter> || std::is_same_v<Entfaltung000, Filter>)
        f.SetzeDaempfungsLut(e.daempfung);
    // Starts one class later than the damping table, so a SchaerfeFilter004 gets only the damping
    // table.
    if constexpr (std::is_base_of_v<SchaerfeFilter005, Filter> || std::is_same_v<Entfaltung000, Filter>)
        f.SetzeWurzelLuts(e.wurzel);
}

// A filter run: monitor reset and total, the run, the monitor finished; a cancel or an
// allocation failure becomes the result.
template <class Lauf>
int Ueberwacht(AblaufUeberwachung& m, int schritte, Lauf&& lauf)
{
    return OhneWurf([&] {
        m.Reset();
        // Set after Reset so that clearing the monitor cannot wipe the new total.
        m.total = schritte;
        // The status is kept aside so that the monitor can be finished before it is returned. If
        // the run throws, control leaves here and Fertig is skipped.
        const int r = lauf();
        m.Fertig();
        return r;
    });
}

} // namespace

int QuirmInterpolationsInterface1::FuehreSchaerfefilterAus(int version, I2Matrix* ein1, I2Matrix* ein2,
                                                           I2Matrix* ein3, I2Matrix* aus1, I2Matrix* aus2,
                                                           I2Matrix* aus3)
{
    if (!ein1 || !ein2 || !ein3 || !aus1 || !aus2 || !aus3)
        return 8;
    // The filter object is new for each call, but both lookup tables are passed by address from
    // the facade, so tables once built can serve later runs.
    Einstellung e{{}, Maximalwert(), &protokoll.monitor, protokoll.algorithmen.get(), &daempfungsLut, &wurzelLuts};
    // Must come before the filter is chosen, since the step count of some versions is worked out
    // from these parameters. The raw copy ties the layout of SchaerfeParameter to the order of the
    // block's ints.
    std::memcpy(&e.prm, bloecke.Block(11001)->ints, sizeof e.prm);
    int ergebnis = 0;
    // The outer guard also covers building and configuring the filter, which happen before
    // Ueberwacht sets up its own. The lambda passes the run's status through ergebnis because
    // MitDreiEbenenFilter returns nothing.
    ergebnis = OhneWurf([&] {
        MitDreiEbenenFilter(version, e.prm, [&](auto& filter, int schritte) {
            protokoll.monitor.Reset();
            Konfiguriere(filter, e);
            ergebnis = Ueberwacht(protokoll.monitor, schritte,
                                  [&] { return filter.Start(ein1, ein2, ein3, aus1, aus2, aus3); });
        });
        return ergebnis;
    });
    return ergebnis;
}

int QuirmInterpolationsInterface1::FuehreSchaerfefilterKanalAus(int version, I2Matrix* ein, I2Matrix* aus)
{
    if (ein == nullptr || aus == nullptr)
        return 8;
    Einstellung e{{}, Maximalwert(), &protokoll.monitor, protokoll.algorithmen.get(), &daempfungsLut, &wurzelLuts};
    std::memcpy(&e.prm, bloecke.Block(11001)->ints, sizeof e.prm);
    int ergebnis = 0;
    ergebnis = OhneWurf([&] {
        // Same sequence as for three planes, but with the one-plane choice of class and StartGruen
        // as the entry point.
        MitEinkanalFilter(version, e.prm, [&](auto& filter, int schritte) {
            protokoll.monitor.Reset();
            Konfiguriere(filter, e);
            ergebnis = Ueberwacht(protokoll.monitor, schritte, [&] { return filter.StartGruen(ein, aus); });
        });
        return ergebnis;
    });
    return ergebnis;
}

namespace {

// Whole images: "Start" only outside a logged operation, the planes into the work planes (one
// plane into the second), the run back into the caller's planes.
int SchaerfeGanzesBild(QuirmInterpolationsInterface1& f, int version, I2Matrix* const* bilder, int anzahl)
{
    // The size of the first plane is applied to all of them, so the planes must have equal
    // dimensions.
    const int rows = bilder[0]->rows;
    const int columns = bilder[0]->columns;
    // If an outer operation is already logging, its entries must survive, so the log is cleared
    // and "Start" written only when this call is the outermost. The tags are then 0, 1 and 2 for
    // start, copy and filter; inside another operation the copy has 0 and the filter 1.
    const bool mitStart = !f.protokoll.innen;
    int tag = 0;
    if (mitStart) {
        f.protokoll.schritte->count = 0;
        f.protokoll.Eintrag(tag++, "Start : %d %d %d %d", rows, columns, 0, 0);
        f.protokoll.innen = true;
    }
    // Has to happen before the run, because the methods called below take the number literally and
    // a negative one would land in their default case.
    if (version < 0)
        version = f.bloecke.Block(18001)->ints[2];
    int ergebnis = f.arbeitsbilder.PasseArbeitsebenenAn(columns, rows);
    if (ergebnis != 0) {
        // No filter run will follow to finish the monitor, so it is finished here. The answer of
        // the guard is dropped and the allocation error stays the result.
        OhneWurf([&] { return f.protokoll.monitor.Fertig(); });
    } else {
        CBereich ganz;
        ganz.Set(0, 0, columns - 1, rows - 1);
        I2Matrix* arbeit[3] = {&f.arbeitsbilder.ebenen[0], &f.arbeitsbilder.ebenen[1], &f.arbeitsbilder.ebenen[2]};
        // A single plane takes the slot that holds the second plane in the three-plane case.
        if (anzahl == 1)
            arbeit[0] = &f.arbeitsbilder.ebenen[1];
        // The results go back into the caller's planes, so the filter needs a separate copy to
        // read from; otherwise it would meet pixels it had already overwritten.
        for (int i = 0; i < anzahl; ++i)
            ganz.BereichCopyI2(*bilder[i], *arbeit[i]);
        f.protokoll.Eintrag(tag++, "CopyMatrix : %d %d %d %d", rows, columns, 0, 0);
        ergebnis = anzahl == 1 ? f.FuehreSchaerfefilterKanalAus(version, arbeit[0], bilder[0])
                               : f.FuehreSchaerfefilterAus(version, arbeit[0], arbeit[1], arbeit[2], bilder[0],
                                                         bilder[1], bilder[2]);
    }
    // Written after a failure too. In that case no copy was logged, so the filter entry takes the
    // tag the copy would have had.
    f.protokoll.Eintrag(tag, "SchaerfeFilter %d : %d %d %d %d", version, rows, columns, 0, 0);
    f.protokoll.innen = false;
    return ergebnis;
}

// Regions: the region's planes into the work planes, the run into outputs of the region's
// size, the work planes freed.
int SchaerfeBereich(QuirmInterpolationsInterface1& f, int version, const CBereich& bereich, I2Matrix* const* ein,
                    I2Matrix* const* aus, int anzahl)
{
    // Both bounds belong to the region, hence the + 1: rows 10 to 19 make 10 rows.
    const int rows = bereich.lastRow - bereich.firstRow + 1;
    const int columns = bereich.lastColumn - bereich.firstColumn + 1;
    // Unlike the whole-image form, this one does not ask whether a log is already open. It starts
    // a new one each time, so earlier entries are lost.
    f.protokoll.schritte->count = 0;
    f.protokoll.Eintrag(0, "Start : %d %d %d %d", rows, columns, bereich.firstRow, bereich.firstColumn);
    f.protokoll.innen = true;
    if (version < 0)
        version = f.bloecke.Block(18001)->ints[2];
    int tag = 1;
    int ergebnis = f.arbeitsbilder.PasseArbeitsebenenAnBereich(&bereich);
    if (ergebnis != 0) {
        OhneWurf([&] { return f.protokoll.monitor.Fertig(); });
    } else {
        I2Matrix* arbeit[3] = {&f.arbeitsbilder.ebenen[0], &f.arbeitsbilder.ebenen[1], &f.arbeitsbilder.ebenen[2]};
        if (anzahl == 1)
            arbeit[0] = &f.arbeitsbilder.ebenen[1];
        // Only the region is copied, so the filter sees an image of the region's size and needs no
        // coordinates of its own.
        for (int i = 0; i < anzahl; ++i)
            bereich.BereichCopyI2(*ein[i], *arbeit[i]);
        f.protokoll.Eintrag(tag++, "CopyMatrix : %d %d %d %d", rows, columns, bereich.firstRow, bereich.firstColumn);
        ergebnis = anzahl == 1 ? f.FuehreSchaerfefilterKanalAus(version, arbeit[0], aus[0])
                               : f.FuehreSchaerfefilterAus(version, arbeit[0], arbeit[1], arbeit[2], aus[0], aus[1],
                                                         aus[2]);
        // The work planes are given back once the filter has returned, whatever its status. The
        // whole-image form leaves them allocated.
        f.arbeitsbilder.GibArbeitsebenenFrei();
    }
    f.protokoll.Eintrag(tag, "SchaerfeFilter %d : %d %d %d %d", version, rows, columns, bereich.firstRow,
                      bereich.firstColumn);
    f.protokoll.innen = false;
    return ergebnis;
}

} // namespace

int QuirmInterpolationsInterface1::FuehreSchaerfefilterBildAus(int version, I2Matrix* ebene1, I2Matrix* ebene2,
                                                               I2Matrix* ebene3)
{
    if (ebene1 == nullptr || ebene2 == nullptr || ebene3 == nullptr)
        return 8;
    // The same planes serve as input and output, so the caller's image is replaced by the
    // sharpened one.
    I2Matrix* bilder[3] = {ebene1, ebene2, ebene3};
    return SchaerfeGanzesBild(*this, version, bilder, 3);
}

int QuirmInterpolationsInterface1::FuehreSchaerfefilterKanalBildAus(int version, I2Matrix* ebene)
{
    if (ebene == nullptr)
        return 8;
    I2Matrix* bilder[1] = {ebene};
    return SchaerfeGanzesBild(*this, version, bilder, 1);
}

int QuirmInterpolationsInterface1::FuehreSchaerfefilterBereichAus(int version, CBereich_Offset* bereich,
                                                                  I2Matrix* ein1, I2Matrix* ein2, I2Matrix* ein3,
                                                                  I2Matrix* aus1, I2Matrix* aus2, I2Matrix* aus3)
{
    if (bereich == nullptr || !ein1 || !ein2 || !ein3 || !aus1 || !aus2 || !aus3)
        return 8;
    I2Matrix* ein[3] = {ein1, ein2, ein3};
    I2Matrix* aus[3] = {aus1, aus2, aus3};
    // SchaerfeBereich takes a plain CBereich, so the offset carried by CBereich_Offset has no
    // influence on sharpening.
    return SchaerfeBereich(*this, version, *bereich, ein, aus, 3);
}

int QuirmInterpolationsInterface1::FuehreSchaerfefilterKanalBereichAus(int version, CBereich_Offset* bereich,
                                                                       I2Matrix* ein, I2Matrix* aus)
{
    if (bereich == nullptr || ein == nullptr || aus == nullptr)
        return 8;
    // One entry is enough, because with a count of 1 the region run reads and writes index 0 only.
    I2Matrix* e[1] = {ein};
    I2Matrix* a[1] = {aus};
    return SchaerfeBereich(*this, version, *bereich, e, a, 1);
}

int QuirmInterpolationsInterface1::HoleSchaerfefilterBeschreibung(int version, int kapazitaet, int* laenge,
                                                                  char* text)
{
    return OhneWurf([&] {
        // The fallback differs from that of the filter run: a number without a case is described
        // by SchaerfeFilter000, including the edge-smoothing versions 11006 to 11011. That is why
        // 11003 needs its own line here. Each temporary filter lives just long enough to write its
        // text.
        switch (version) {
        case 11003: return SchaerfeFilter001().Beschreibung(kapazitaet, laenge, text);
        case 11004: return SchaerfeFilter002().Beschreibung(kapazitaet, laenge, text);
        case 11005: return SchaerfeFilter003().Beschreibung(kapazitaet, laenge, text);
        case 11012: return SchaerfeFilter004().Beschreibung(kapazitaet, laenge, text);
        case 11013: return SchaerfeFilter005().Beschreibung(kapazitaet, laenge, text);
        case 11014:
        case 11015: return SchaerfeFilter006().Beschreibung(kapazitaet, laenge, text);
        case 11102: return Entfaltung000().Beschreibung(kapazitaet, laenge, text);
        default: return SchaerfeFilter000().Beschreibung(kapazitaet, laenge, text);
        }
    });
}
