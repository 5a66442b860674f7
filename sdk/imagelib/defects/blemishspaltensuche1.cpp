/*
 * Searches for defective columns by averaging the image vertically, running a cluster search on
 * the averaged copy and keeping only the column runs it finds. Start drives the steps in a fixed
 * order: prepare, average, search, filter the runs, merge them into the caller's list. The steps
 * share the work image gemittelt_ and the candidate list as members, so one object handles one run
 * at a time. Failures inside the first three steps become a return code, and the remaining steps
 * run regardless.
 */
#include "blemishspaltensuche1.h"

#include "bildpruefung.h"

#include "core/ablaufueberwachung.h"
#include "core/arbeitsspeicher.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <new>

namespace {

// The column filter's refusals: 2 when it ran short of memory, 7 for a frame it cannot
// average; 1 after a run.
int FilterErgebnis(int rc)
{
    if (rc == -5 || rc == -6)
        throw std::int32_t{2};
    if (rc < 0)
        throw std::int32_t{7};
    return 1;
}

// Keeps the runs {column, first row, last row} longer than minimum rows, widened by
// `breite` and clipped to the rows; a dropped run's place takes the list's last one.
std::int32_t FiltereLaeufe(PunktWertListe& liste, std::int32_t minimum, std::int32_t breite, std::int32_t zeilen)
{
    // The index stays put when an entry is dropped, because the last entry moved into its place is
    // still untested; the order of the list is therefore not kept. With minimum 10, breite 30 and
    // 1000 rows, the run {5, 20, 35} has 16 rows, is kept and becomes {5, 0, 65}.
    std::int32_t i = 0;
    while (i < liste.Gueltig()) {
        PunktWert& e = liste.entries[static_cast<std::size_t>(i)];
        if (std::int64_t{e.value} - e.column + 1 > minimum) {
            e.column = static_cast<std::int32_t>(std::max<std::int64_t>(std::int64_t{e.column} - breite, 0));
            e.value = static_cast<std::int32_t>(std::min<std::int64_t>(std::int64_t{e.value} + breite, zeilen - 1));
            ++i;
        } else {
            e = liste.entries[static_cast<std::size_t>(liste.count - 1)];
            --liste.count;
        }
    }
    liste.count = liste.Gueltig();
    return liste.count;
}

}  // namespace

BlemishSpaltenSuche1::BlemishSpaltenSuche1(AblaufUeberwachung* monitor)
    : suche4_(monitor), suche5_(monitor), filter_(monitor), monitor_(monitor)
{
    // FortschrittsSchritte uses the same 20000 for its first term, so the two values should be
    // changed together.
    filter_.TeilerBinomial = 10000;
    filter_.TeilerKasten = 20000;
}

BlemishSpaltenSuche1::~BlemishSpaltenSuche1()
{
    Freigabe();
}

// The format must contain exactly four %d, filled with rows, columns and the monitor's pending and
// done counts, or zeros without a monitor. Text beyond the buffer is cut off.
void BlemishSpaltenSuche1::Protokoll(std::int32_t tag, const char* format)
{
    char text[CTimeTable::kLabelLaenge * 2];
    std::snprintf(text, sizeof text, format, zeilen, spalten, monitor_ ? monitor_->pending : 0,
                  monitor_ ? monitor_->done : 0);
    zeitTabelle_.AddEntry(tag, text);
}

// Any selection other than 10 takes suche5_. FortschrittsSchritte repeats this test and has to
// follow a change here.
BlemishClusterSuche3& BlemishSpaltenSuche1::Suche()
{
    if (auswahl == 10)
        return suche4_;
    return suche5_;
}

int BlemishSpaltenSuche1::ParameterInitUndCheck()
{
    zeilen = bild_->rows;
    spalten = bild_->columns;
    // Releases a work image that may still be held before a new one is allocated, since the
    // pointer is about to be replaced.
    Freigabe();
    if (!ArbeitsbildAnlegen(gemittelt_, zeilen, spalten))
        throw std::int32_t{2};
    // Limits the filter length by the image height: 1000 rows allow at most 246, and 16 rows give
    // 0, raised to 1. The result replaces L itself, so HoleParameter reports the limited value and
    // later runs start from it.
    L = std::max(std::min(L, zeilen / 4 - 4), 1);
    // Both searches get the factors, so it does not matter here which one Suche picks.
    suche4_.faktoren = faktoren;
    suche5_.faktoren = faktoren;
    defekte_->Clear();
    kandidaten.Clear();
    // The merge takes the candidates' size, also when the search never ran.
    kandidaten.Zeilenanzahl = zeilen;
    kandidaten.Spaltenanzahl = spalten;
    return 0;
}

int BlemishSpaltenSuche1::SpaltenMittelung()
{
    return FilterErgebnis(filter_.KastenFilterBMSenkrecht(L, *bild_, gemittelt_));
}

// Swaps in another filter with the same length, source and target; its refusals pass through
// FilterErgebnis too and so throw the same codes.
int BlemishSpaltenSuche2::SpaltenMittelung()
{
    return FilterErgebnis(filter_.GestutzterMittelwertBMSenkrecht(L, *bild_, gemittelt_));
}

int BlemishSpaltenSuche1::Freigabe()
{
    // Clearing the pointer makes repeated calls harmless: Start frees the image itself, and the
    // destructor then passes null to free.
    std::free(gemittelt_.pixels);
    gemittelt_.pixels = nullptr;
    return 0;
}

// Drops everything the search found except single and double columns. Runs must be longer than L /
// 3 rows and grow by L at both ends, so L = 30 keeps runs from 11 rows on; with L below 3 the
// limit is 0 and a single row is enough.
int BlemishSpaltenSuche1::SpaltenExtraktion()
{
    kandidaten.clusters.Clear();
    kandidaten.points.Leere();
    kandidaten.rowDefects.Leere();
    kandidaten.pointCount = 0;
    kandidaten.rowCount = 0;
    kandidaten.clusterCount = 0;
    kandidaten.columnCount = FiltereLaeufe(kandidaten.columnDefects, L / 3, L, zeilen);
    kandidaten.doubleColumnCount = FiltereLaeufe(kandidaten.doubleColumns, L / 3, L, zeilen);
    return 0;
}

int BlemishSpaltenSuche1::Start(const I2Matrix* bild, CBlemishPixel2* defekte)
{
    // Returns before any member changes, so a refused call leaves the list and the previous state
    // alone.
    if (!BildGueltig(bild) || !defekte)
        return 8;
    bild_ = bild;
    defekte_ = defekte;
    zeitTabelle_.Clear();
    int code = 0;
    std::int32_t schritte = 0;
    try {
        ParameterInitUndCheck();
        Protokoll(schritte++, "ParameterInitUndCheck : %d %d %d %d");
        SpaltenMittelung();
        Protokoll(schritte++, "SpaltenMittelung : %d %d %d %d");
        BlemishClusterSuche3& suche = Suche();
        suche.SetzeRichtungsLaengen();
        // The search catches its own codes; a failed search counts as a failed step.
        code = suche.Start(&gemittelt_, &kandidaten);
        // The search's own time entries are inserted here without advancing schritte, which
        // numbers only the steps of this class.
        zeitTabelle_.Append(&suche.ZeitTabelle());
    } catch (std::int32_t c) {
        code = c;
    } catch (const std::bad_alloc&) {
        code = 2;
    }
    // From here on the steps run after a failure as well. If the filter refuses the frame, the
    // candidates are still empty from the preparation, nothing is added by the merge, and 7 is
    // returned. The tags stay consecutive: a full run logs 0 to 3, a failed averaging 0 to 2.
    Freigabe();
    SpaltenExtraktion();
    Protokoll(schritte, "SpaltenExtraktion : %d %d %d %d");
    if (monitor_)
        defekte_->SetzeSuchParameter(monitor_);
    defekte_->Zeilenanzahl = kandidaten.Zeilenanzahl;
    defekte_->Spaltenanzahl = kandidaten.Spaltenanzahl;
    defekte_->VereinigeUeberSuche(&kandidaten);
    defekte_->StandardSuchParameter();
    Protokoll(schritte + 1, "AddCBlemishPixel2 : %d %d %d %d");
    return code;
}

// The arrays need at least 5 and 11 entries, and either may be null to leave its group unchanged.
// Percentages become fractions, 150 turning into 1.5. The searches receive the factors only in
// ParameterInitUndCheck, so a change takes effect at the next Start.
int BlemishSpaltenSuche1::SetzeParameter(const std::int32_t* ints, const double* doubles)
{
    if (ints) {
        L = ints[1];
        auswahl = ints[4];
    }
    if (doubles) {
        faktoren.obenMarkierung = doubles[7] * 0.01;
        faktoren.obenUpdate = doubles[8] * 0.01;
        faktoren.untenMarkierung = doubles[9] * 0.01;
        faktoren.untenUpdate = doubles[10] * 0.01;
    }
    return 1;
}

int BlemishSpaltenSuche1::HoleParameter(std::int32_t* ints, double* doubles) const
{
    if (ints) {
        ints[1] = L;
        ints[4] = auswahl;
    }
    if (doubles) {
        doubles[7] = faktoren.obenMarkierung * 100.0;
        doubles[8] = faktoren.obenUpdate * 100.0;
        doubles[9] = faktoren.untenMarkierung * 100.0;
        doubles[10] = faktoren.untenUpdate * 100.0;
    }
    return 1;
}

// The area is formed in 64 bits so that large images do not overflow. For 2000 x 3000 pixels the
// first term is 300 and the last 7 * 600 = 4200, to which the selected search adds its own count.
std::int32_t BlemishSpaltenSuche1::FortschrittsSchritte(std::int32_t rows, std::int32_t columns) const
{
    const std::int64_t a = std::int64_t{rows} * columns;
    const BlemishClusterSuche3& suche = auswahl == 10 ? static_cast<const BlemishClusterSuche3&>(suche4_) : suche5_;
    // The merge runs a direction-sorting search with its default divisors: 7 x (A / 10000).
    return static_cast<std::int32_t>(a / 20000 + suche.FortschrittsSchritte(rows, columns) + 7 * (a / 10000));
}
