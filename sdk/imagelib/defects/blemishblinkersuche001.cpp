/*
 * Finds flicker pixels by comparing a region of a frame with its low-pass copy. Start cuts a large
 * region into overlapping bands for StartStreifen; BisMarkierung then filters, forms the
 * difference and fills marken_, and Behalten picks the markers that become points. Subclasses
 * replace the difference, the marking and the pick through virtual methods, while the order of the
 * run stays here. Markers and working images last only until the caller of BisMarkierung frees
 * them, so they have to be read before that.
 */
#include "blemishblinkersuche001.h"

#include "blinkersuche.h"

#include "core/arbeitsspeicher.h"
#include "core/cblemishpixel2.h"
#include "general/glaettung.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

BlemishBlinkerSuche001::BlemishBlinkerSuche001()
    : zeitTabelle(std::make_unique<CTimeTable>()), bilder_(std::make_unique<BlinkerArbeitsbilder>())
{
}

// Defined here and not in the header, which only forward-declares BlinkerArbeitsbilder: unique_ptr
// needs the complete type to delete it.
BlemishBlinkerSuche001::~BlemishBlinkerSuche001()
{
    std::free(marken_);
}

int BlemishBlinkerSuche001::SetzeParameter(const std::int32_t* block, const double*)
{
    // A null block changes nothing and still gives 1. The thresholds sit in ints 1 and 2 here but
    // in 3 and 4 for 002, so one block can carry both sets.
    if (block)
        n = block[0], tb = block[1], td = block[2];
    return 1;
}

int BlemishBlinkerSuche001::HoleParameter(std::int32_t* block, double*) const
{
    if (block)
        block[0] = n, block[1] = tb, block[2] = td;
    return 1;
}

void BlemishBlinkerSuche001::Protokoll(std::int32_t tag, const char* label)
{
    BlinkerProtokoll(*zeitTabelle, tag, label, regionRows, regionColumns);
}

int BlemishBlinkerSuche001::BildDifferenz(const I2Matrix& o, I2Matrix& g)
{
    // Below 2 the neutral level maximum / 2 would be 0, leaving no room for dark deviations, and
    // std::clamp needs an upper bound that is not negative.
    if (maximum < 2)
        return -1;
    const std::int64_t anzahl = static_cast<std::int64_t>(o.rows) * o.columns;
    for (std::int64_t i = 0; i < anzahl; ++i)
    {
        // Half the difference is stored, so tb and td apply to halves: with maximum 16383, o =
        // 1602 and g = 1000 give 8191 + 301 = 8492, which just passes tb = 300.
        const std::int32_t v = maximum / 2 + (o.pixels[i] - g.pixels[i]) / 2;
        g.pixels[i] = static_cast<std::uint16_t>(std::clamp(v, 0, maximum));
    }
    return 0;
}

int BlemishBlinkerSuche001::Markiere(const I2Matrix& v, bool nullDunkel, bool gestuft)
{
    const std::int64_t C = v.columns;
    // Neighbours are held to a tenth of the pixel's own threshold: with z = 8191 and tb = 300 a
    // bright pixel needs more than 8491, but a neighbour already counts above 8221.
    const std::int32_t z = Neutral(), hell = z + tb / 10, dunkel = z + td / 10;
    const std::int64_t gleich[8] = {-2 * C - 2, -2 * C, -2 * C + 2, -2, 2, 2 * C - 2, 2 * C, 2 * C + 2};
    // The margin of two keeps the same-colour steps of two rows or columns inside the image. With
    // fewer than five rows or columns nothing is marked.
    for (std::int32_t r = 2; r <= v.rows - 3; ++r)
        for (std::int32_t c = 2; c <= v.columns - 3; ++c)
        {
            const std::int64_t i = r * C + c;
            const std::int32_t w = v.pixels[i];
            int zahl = 0;
            if (w - z > tb)
            {
                for (std::int64_t s : gleich)
                    zahl += v.pixels[i + s] > hell;
            }
            else if (w - z < td)
            {
                // With nullDunkel a value of 0 skips the neighbour count, so zahl stays 0 and the
                // pixel gets the strongest marker even inside a dark group.
                if (!(nullDunkel && w == 0))
                    for (std::int64_t s : gleich)
                        zahl += v.pixels[i + s] < dunkel;
            }
            else
                continue;
            // Plain markers are 2 for a lone deviation and 1 when a same-colour neighbour deviates
            // the same way. Graded ones run from 9 (no such neighbour) to 1 (all eight), so 0
            // always means unmarked.
            marken_[i] = static_cast<std::uint8_t>(gestuft ? 9 - zahl : (zahl ? 1 : 2));
        }
    return 0;
}

int BlemishBlinkerSuche001::BlinkerMarkierung(const I2Matrix& v)
{
    if (maximum / 2 < 1)
        return -1;
    return Markiere(v, false, false);
}

bool BlemishBlinkerSuche001::Behalten(const std::uint8_t* m, std::int64_t i, std::int64_t C) const
{
    // Markers of 1 are not reported themselves but still block the pixels next to them. Reading
    // one step around i is within bounds because callers start two pixels from the edge.
    return m[i] > 1 && !m[i - C - 1] && !m[i - C] && !m[i - C + 1] && !m[i - 1] && !m[i + 1] && !m[i + C - 1] &&
           !m[i + C] && !m[i + C + 1];
}

int BlemishBlinkerSuche001::BisMarkierung(const CBereich& region, const I2Matrix& frame, bool protokoll)
{
    regionRows = region.lastRow - region.firstRow + 1;
    regionColumns = region.lastColumn - region.firstColumn + 1;
    const std::size_t flaeche = static_cast<std::size_t>(regionRows) * static_cast<std::size_t>(regionColumns);
    std::free(marken_);
    marken_ = static_cast<std::uint8_t*>(ArbeitsspeicherHolen(flaeche));
    if (!marken_ || !bilder_->Anlegen(region, frame, 1))
        return 2;
    // Markiere writes only deviating pixels, and Behalten also reads the border it never visits,
    // so everything has to start at 0.
    std::memset(marken_, 0, flaeche);
    if (protokoll)
        Protokoll(1, "Init : %d %d %d %d ");
    // One image serves twice: it takes the low-pass result first, then BildDifferenz overwrites it
    // with the difference while eingabe keeps the region copy.
    I2Matrix& differenz = bilder_->bilder[0];
    if (BinomialFilterI4(n, *bilder_->eingabe, differenz) != 0)
        return 7;
    if (protokoll)
        Protokoll(2, "Gauss Tiefpass : %d %d %d %d ");
    const int d = BildDifferenz(*bilder_->eingabe, differenz);
    if (protokoll)
        Protokoll(3, "BildDifferenz : %d %d %d %d ");
    if (d < 0)
        return 1;
    const int m = BlinkerMarkierung(differenz);
    if (protokoll)
        Protokoll(4, "BlinkerMarkierung : %d %d %d %d ");
    return m < 0 ? 1 : 0;
}

int BlemishBlinkerSuche001::StartStreifen(const CBereich* region, const I2Matrix* frame, CBlemishPixel2* liste)
{
    zeitTabelle->Clear();
    Protokoll(0, "Start Suche : %d %d %d %d ");
    // Emptied before the checks, so a refused or failed run leaves no points from an earlier one.
    if (liste)
        liste->points.Leere(), liste->pointCount = 0;
    if (!liste || !BlinkerArbeitsbilder::RegionGueltig(region, frame))
        return 7;
    int ergebnis = BisMarkierung(*region, *frame, true);
    if (ergebnis == 0)
    {
        const std::int64_t C = regionColumns;
        for (std::int32_t r = 2; r <= regionRows - 3; ++r)
            for (std::int32_t c = 2; c <= regionColumns - 3; ++c)
                if (marken_[r * C + c] && Behalten(marken_, r * C + c, C))
                    liste->points.Add(r + region->firstRow, c + region->firstColumn);
        liste->pointCount = liste->points.count;
        Protokoll(5, "BlemishExtraktion : %d %d %d %d ");
    }
    bilder_->Freigabe();
    std::free(marken_);
    marken_ = nullptr;
    // Result 1 means that the rule allows no markers, for example with maximum below 2; callers
    // see this as success with an empty list.
    return ergebnis == 1 ? 0 : ergebnis;
}

int BlemishBlinkerSuche001::Markierungsbild(const CBereich* region, const I2Matrix* frame, I2Matrix* out)
{
    if (!BlinkerArbeitsbilder::RegionGueltig(region, frame))
        return 7;
    if (!out || !out->pixels || out->rows != region->lastRow - region->firstRow + 1 ||
        out->columns != region->lastColumn - region->firstColumn + 1)
        return 8;
    int ergebnis = BisMarkierung(*region, *frame, false);
    if (ergebnis == 0)
    {
        const std::int64_t C = regionColumns;
        // The outer two rows and columns of out keep their old content, as does the whole image
        // when the run yields no markers.
        for (std::int32_t r = 2; r <= regionRows - 3; ++r)
            for (std::int32_t c = 2; c <= regionColumns - 3; ++c)
                out->pixels[r * C + c] = static_cast<std::uint16_t>(1000 * marken_[r * C + c]);
    }
    bilder_->Freigabe();
    std::free(marken_);
    marken_ = nullptr;
    return ergebnis == 1 ? 0 : ergebnis;
}

int BlemishBlinkerSuche001::PunkteUebernehmen(std::int32_t erste, std::int32_t letzte, const CBlemishPixel2* quelle,
                                              CBlemishPixel2* ziel)
{
    if (!quelle || !ziel)
        return 0;
    // Row limits are inclusive on both sides. Nothing is emptied and duplicates are not looked
    // for, so the caller must pass ranges that do not overlap.
    for (std::int32_t i = 0; i < quelle->points.Gueltig(); ++i)
        if (quelle->points[i].row >= erste && quelle->points[i].row <= letzte)
            ziel->points.Add(quelle->points[i].row, quelle->points[i].column);
    ziel->pointCount = ziel->points.count;
    return 0;
}

int BlemishBlinkerSuche001::Start(const CBereich* region, const I2Matrix* frame, CBlemishPixel2* liste)
{
    zeitTabelle->Clear();
    if (!liste || !BlinkerArbeitsbilder::RegionGueltig(region, frame))
    {
        if (liste)
            liste->points.Leere(), liste->pointCount = 0;
        return 7;
    }
    // The overlap grows with the filter order n, so that rows near a cut are taken from the band
    // in which they lie further inside.
    ueberlappung = 2 * n + 1;
    const std::int32_t h = ueberlappung;
    // For a region 1024 columns wide and bandPixel = 262144 this gives 257. A band covers a + 1
    // rows, as lastRow is inclusive.
    const std::int32_t a = bandPixel / (region->lastColumn - region->firstColumn + 1) + 1;
    // Bands only advance when they are longer than the overlap of both sides.
    if (region->lastRow - region->firstRow + 1 < a || a <= 2 * h)
        return StartStreifen(region, frame, liste);
    int ergebnis = 0;
    CBereich band = *region;
    std::int32_t vorher = 0;
    for (bool erstes = true;; erstes = false)
    {
        band.lastRow = std::min(band.firstRow + a, region->lastRow);
        CBlemishPixel2 teil(10000);
        const int r = StartStreifen(&band, frame, &teil);
        if (r != 0 && ergebnis == 0)
            ergebnis = r;
        const bool letztes = band.lastRow == region->lastRow;
        // The kept ranges join without gap or repeat: with h = 3 and a first band of rows 0 to
        // 257, rows up to 253 are kept, and the next band starts at 251 and keeps from 254 on.
        const std::int32_t von = erstes ? region->firstRow : vorher - h;
        const std::int32_t bis = letztes ? region->lastRow : band.lastRow - h - 1;
        if (r == 0)
            PunkteUebernehmen(von, bis, &teil, liste);
        if (letztes)
            break;
        vorher = band.lastRow;
        // Must follow the saving of vorher, which the next band's lower limit is computed from.
        // Each step moves the start on by a - 2h rows.
        band.firstRow = band.lastRow - 2 * h;
    }
    return ergebnis;
}
