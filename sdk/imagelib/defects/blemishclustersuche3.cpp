/*
 * Finds defects in one image or takes them from a defect map, and sorts them by shape into the
 * lists of the result. Start and Markierung both run inside Lauf: Initialisierung checks the
 * input, clears the list and creates the marker image, then the rows are marked, Auswertung
 * gathers and extracts clusters, and SchreibeAnzahlen copies the counts last. The marker image
 * lives only for one run. The histogram method works apart from this path and shares just the
 * image size and the level factors with it.
 */
#include "blemishclustersuche3.h"

#include "bildpruefung.h"

#include "core/ablaufueberwachung.h"
#include "core/arbeitsspeicher.h"
#include "core/cblemishpixel2.h"
#include "core/ctimetable.h"
#include "core/i2matrix.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>

// The monitor is not owned and may be null; Teiler and Weiter then do nothing.
BlemishClusterSuche3::BlemishClusterSuche3(AblaufUeberwachung* monitor)
    : monitor_(monitor), zeitTabelle(std::make_unique<CTimeTable>())
{
}

BlemishClusterSuche3::~BlemishClusterSuche3()
{
    MarkerFreigeben();
}

// Common exit of Start and Markierung: a thrown 32-bit code or a failed allocation becomes the
// return value, and the marker image is released. Other exception types pass through and leave the
// buffer to the destructor or the next MarkerAnlegen.
template <class Schritt>
int BlemishClusterSuche3::Lauf(Schritt&& schritt)
{
    int rc;
    try {
        rc = schritt();
    } catch (std::int32_t code) {
        rc = code;
    } catch (const std::bad_alloc&) {
        rc = 2;
    }
    MarkerFreigeben();
    return rc;
}

void BlemishClusterSuche3::Teiler(std::int32_t teiler)
{
    if (monitor_)
        monitor_->SetzeTeiler(teiler);
}

void BlemishClusterSuche3::Weiter(std::int32_t n)
{
    if (monitor_)
        monitor_->Weiter(n);
}

bool BlemishClusterSuche3::MarkerAnlegen(std::int32_t rand)
{
    MarkerFreigeben();
    rand_ = rand;
    markerZeilen_ = zeilen_ + 2 * rand;
    markerStride_ = spalten_ + 2 * rand;
    const std::size_t n = static_cast<std::size_t>(markerZeilen_) * static_cast<std::size_t>(markerStride_);
    // At least one byte is requested, so that a null result means a failed allocation and not an
    // empty size.
    marker_ = static_cast<std::uint8_t*>(ArbeitsspeicherHolen(n > 0 ? n : 1));
    if (marker_)
        std::memset(marker_, 0, n);
    return marker_ != nullptr;
}

void BlemishClusterSuche3::MarkerFreigeben()
{
    std::free(marker_);
    marker_ = nullptr;
}

int BlemishClusterSuche3::Initialisierung(const I2Matrix* bild, CBlemishPixel2* defekte)
{
    if (!BildGueltig(bild) || !defekte)
        return 8;
    // A margin from stored files or camera tables is refused before anything is touched
    // rather than sizing the marker border by it.
    const std::int32_t marge = Marge(*defekte);
    if (marge < 1 || marge > kMaxMarge)
        return 7;
    bild_ = bild;
    defekte_ = defekte;
    zeilen_ = bild->rows;
    spalten_ = bild->columns;
    // m has to be set before SetzeRichtungsLaengen, which copies it into the four direction
    // lengths. The list is cleared only after the checks for 8 and 7, so those results leave it as
    // it was.
    m = marge;
    SetzeRichtungsLaengen();
    defekte->Clear();
    defekte->Zeilenanzahl = zeilen_;
    defekte->Spaltenanzahl = spalten_;
    if (!MarkerAnlegen(MitRand() ? m : 0))
        return 2;
    sammler_.Beginne(marker_, markerStride_, m);
    return 0;
}

int BlemishClusterSuche3::MarkiereZeile(const std::uint16_t* zeile, std::uint8_t* marker)
{
    if (spalten_ < kMittelFenster)
        return 6;
    double level[2];
    const auto vor = Pass(zeile, spalten_, true);
    const std::int32_t s = MittelFenster(vor, faktoren.obenMarkierung, faktoren.untenMarkierung, level);
    MittelMarkierung(vor, Pass(marker, spalten_, true), s, level, faktoren, w);
    const auto rueck = Pass(zeile, spalten_, false);
    const std::int32_t t = MittelFenster(rueck, faktoren.obenMarkierung, faktoren.untenMarkierung, level);
    // The forward pass judges pixels from s to the end, the backward pass from spalten_ - 1 - t
    // down to 0. With 100 columns, s 60 and t 50, neither would judge pixels 50 to 59, so the row
    // is refused.
    if (s + t > spalten_)
        return 6;
    MittelMarkierung(rueck, Pass(marker, spalten_, false), t, level, faktoren, w);
    return 0;
}

int BlemishClusterSuche3::Start(const I2Matrix* bild, CBlemishPixel2* defekte)
{
    tag_ = 0;
    zeitTabelle->Clear();
    return Lauf([&] {
        if (const int rc = Initialisierung(bild, defekte))
            return rc;
        Protokoll("ParameterInitUndCheck : %d %d %d %d");
        Teiler(teilerMarkierung);
        for (std::int32_t r = 0; r < zeilen_; ++r) {
            const std::uint16_t* zeile = bild_->pixels + static_cast<std::int64_t>(r) * spalten_;
            if (const int rc = MarkiereZeile(zeile, Marker(r, 0)))
                return rc;
            Weiter(spalten_);
        }
        Protokoll("BlemishMarkierung : %d %d %d %d");
        Auswertung(true);
        SchreibeAnzahlen();
        return 0;
    });
}

int BlemishClusterSuche3::Markierung(const I2Matrix* karte, CBlemishPixel2* defekte)
{
    tag_ = 0;
    zeitTabelle->Clear();
    return Lauf([&] {
        if (const int rc = Initialisierung(karte, defekte))
            return rc;
        Protokoll("ParameterInitUndCheck : %d %d %d %d");
        const bool fortschritt = MitKartenFortschritt();
        if (fortschritt)
            Teiler(teilerMarkierung);
        for (std::int32_t r = 0; r < zeilen_; ++r) {
            const std::uint16_t* zeile = bild_->pixels + static_cast<std::int64_t>(r) * spalten_;
            std::uint8_t* marker = Marker(r, 0);
            // Marks come straight from the map without a window, so rows narrower than
            // kMittelFenster are accepted here.
            for (std::int32_t c = 0; c < spalten_; ++c)
                marker[c] = zeile[c] != 0;
            if (fortschritt)
                Weiter(spalten_);
        }
        Protokoll("Markierung : %d %d %d %d");
        Auswertung(false);
        SchreibeAnzahlen();
        return 0;
    });
}

void BlemishClusterSuche3::Auswertung(bool ausStart)
{
    if (ausStart)
        Teiler(teilerCluster);
    ClusterDurchlauf(false, true, true, ausStart);
}

void BlemishClusterSuche3::Extraktion()
{
    ExtrahiereFormen(*defekte_, marker_, markerStride_, true);
}

void BlemishClusterSuche3::ClusterDurchlauf(bool verbrauchteLoeschen, bool mitExtraktion, bool mindestensM,
                                            bool fortschritt)
{
    sammler_.Beginne(marker_, markerStride_, m);
    for (std::int32_t r = 0; r < zeilen_; ++r) {
        std::uint8_t* marker = Marker(r, 0);
        for (std::int32_t c = 0; c < spalten_; ++c) {
            // Marks of 128 and above count as consumed and are wiped; 1 to 127 are gathered. The
            // coordinates include the border because they refer to the marker image.
            if (verbrauchteLoeschen && marker[c] >= 128)
                marker[c] = 0;
            else if (marker[c])
                sammler_.Sammle(r + rand_, c + rand_);
        }
        sammler_.Abschliessen(r + rand_, mindestensM, defekte_->clusters, rand_);
        if (mitExtraktion)
            Extraktion();
        if (fortschritt)
            Weiter(spalten_);
    }
    // Clusters touching the last row may still be open after the loop, so they are closed and
    // extracted here.
    sammler_.AlleAbschliessen(defekte_->clusters, rand_);
    if (mitExtraktion)
        Extraktion();
}

void BlemishClusterSuche3::SchreibeAnzahlen()
{
    defekte_->pointCount = defekte_->points.count;
    defekte_->columnCount = defekte_->columnDefects.count;
    defekte_->rowCount = defekte_->rowDefects.count;
    defekte_->clusterCount = defekte_->clusters.count;
    defekte_->doubleColumnCount = defekte_->doubleColumns.count;
}

void BlemishClusterSuche3::HistogrammZeile(const std::uint16_t* zeile, int bins, int* histogramm)
{
    const auto vor = Pass(zeile, spalten_, true);
    double level[2];
    const std::int32_t s = MittelFenster(vor, faktoren.obenMarkierung, faktoren.untenMarkierung, level);
    Schwellen sw[2] = {SchwellenAus(faktoren, level[0]), SchwellenAus(faktoren, level[1])};
    for (std::int32_t j = s; j < spalten_; ++j) {
        const int ph = (j - s) & 1;
        const double p = vor[j];
        const double d = p - level[ph];
        // Counted before the update, so a pixel is measured against the level its predecessors
        // left. The limits derive from the level and have to be renewed whenever it moves.
        HistogrammZaehlen(d, level[ph], bins, histogramm);
        if (d > -sw[ph].untenUpdate && d < sw[ph].obenUpdate) {
            level[ph] = (1.0 - w) * p + w * level[ph];
            sw[ph] = SchwellenAus(faktoren, level[ph]);
        }
    }
}

// No deviation falls into bin 1000; d -50 at level 1000 gives (-0.05 + 1) * 1000 = 950. Values
// beyond the array end up in its first or last bin, NaN in bin 0.
void BlemishClusterSuche3::HistogrammZaehlen(double d, double level, int bins, int* histogramm)
{
    if (bins < 1)
        return;
    const double nenner = level == 0 ? level + 0.001 : level;
    // Clamped in floating point: a level near 0 or below it gives huge or negative bins.
    double bin = (d / nenner + 1.0) * 1000.0;
    bin = bin != bin ? 0.0 : std::clamp(bin, 0.0, static_cast<double>(bins - 1));
    ++histogramm[static_cast<int>(bin)];
}

int BlemishClusterSuche3::Abweichungshistogramm(const I2Matrix* bild, int bins, int* binIndex, int* histogramm)
{
    if (!BildGueltig(bild))
        return 0;
    // HistogrammZeile takes the row length from spalten_, so the members have to follow this
    // image. Both arrays are optional, and an image narrower than the window leaves the histogram
    // all zero.
    zeilen_ = bild->rows;
    spalten_ = bild->columns;
    for (int k = 0; k < bins; ++k) {
        if (binIndex)
            binIndex[k] = k;
        if (histogramm)
            histogramm[k] = 0;
    }
    if (!histogramm || spalten_ < FensterLaenge())
        return 0;
    for (std::int32_t r = 0; r < zeilen_; ++r)
        HistogrammZeile(bild->pixels + static_cast<std::int64_t>(r) * spalten_, bins, histogramm);
    return 0;
}

// Initialisierung calls this on each run, so lengths set from outside are replaced by m unless a
// subclass overrides it.
int BlemishClusterSuche3::SetzeRichtungsLaengen()
{
    std::fill(std::begin(richtungsLaengen), std::end(richtungsLaengen), m);
    return 1;
}

int BlemishClusterSuche3::SetzeRichtungsLaengen2()
{
    return SetzeRichtungsLaengen();
}

int BlemishClusterSuche3::SetzeParameter(const std::int32_t* /*ints*/, const double* doubles)
{
    if (doubles)
        FaktorenAusProzent(faktoren, doubles);
    return 1;
}

int BlemishClusterSuche3::HoleParameter(std::int32_t* /*ints*/, double* doubles) const
{
    if (doubles)
        FaktorenInProzent(faktoren, doubles);
    return 1;
}

std::int32_t BlemishClusterSuche3::FortschrittsSchritte(std::int32_t rows, std::int32_t columns) const
{
    const std::int64_t a = std::int64_t{rows} * columns;
    // Twice the area because Start passes over each pixel once for marking and once for gathering:
    // 4000 x 3000 gives 2 * 1200 = 2400. The division comes first, so a rest below 10000 pixels is
    // dropped.
    return static_cast<std::int32_t>(2 * (a / 10000));
}
