/*
 * Runs a contrast filter over a copy of the region and enters the isolated marks in the point
 * list. Lauf holds the whole sequence and takes the filter choice and the neighbour limit as
 * arguments, so a variant only needs a Start that passes other values. The working images live for
 * one run.
 */
#include "blemishblinkersuchea001.h"

#include "blinkersuche.h"

#include "core/cblemishpixel2.h"
#include "core/kontrastfilter.h"

BlemishBlinkerSucheA001::BlemishBlinkerSucheA001()
    : zeitTabelle(std::make_unique<CTimeTable>()), bilder_(std::make_unique<BlinkerArbeitsbilder>())
{
}

// Defaulted here, since deleting the working images needs the complete type, which the header does
// not have.
BlemishBlinkerSucheA001::~BlemishBlinkerSucheA001() = default;

int BlemishBlinkerSucheA001::SetzeParameter(const std::int32_t* block)
{
    if (block)
        offset = block[9], swl = block[10];
    return 1;
}

int BlemishBlinkerSucheA001::HoleParameter(std::int32_t* block) const
{
    if (block)
        block[9] = offset, block[10] = swl;
    return 1;
}

int BlemishBlinkerSucheA001::Lauf(const CBereich* region, const I2Matrix* frame, CBlemishPixel2* liste,
                                  std::int32_t kontrastGrenze, std::int32_t grenze)
{
    CTimeTable& log = *zeitTabelle;
    log.Clear();
    BlinkerProtokoll(log, 0, "Start Suche : %d %d %d %d ", regionRows, regionColumns);
    if (!liste)
        return 7;
    // Comes before the region check so that a refused region also leaves an empty list.
    liste->points.Leere();
    liste->pointCount = 0;
    if (!BlinkerArbeitsbilder::RegionGueltig(region, frame))
        return 7;
    regionRows = region->lastRow - region->firstRow + 1;
    regionColumns = region->lastColumn - region->firstColumn + 1;
    if (!bilder_->Anlegen(*region, *frame, 1))
        return 2;
    BlinkerProtokoll(log, 1, "Init : %d %d %d %d ", regionRows, regionColumns);
    I2Matrix& kontrast = bilder_->bilder[0];
    // The sign of kontrastGrenze selects the filter: a negative value takes the strict one, which
    // has no limit argument, while 0 is already a real limit for the tolerant one.
    const int gefiltert = kontrastGrenze < 0 ? KontrastFilterStreng(swl, offset, *bilder_->eingabe, kontrast)
                                             : KontrastFilter(swl, offset, kontrastGrenze, *bilder_->eingabe, kontrast);
    if (gefiltert < 0)
        return bilder_->Freigabe(), 7;
    BlinkerProtokoll(log, 2, "Kontrast Filter : %d %d %d %d ", regionRows, regionColumns);
    PunkteEintragen(kontrast, grenze, *region, *liste);
    BlinkerProtokoll(log, 3, "BlemishExtraktion : %d %d %d %d ", regionRows, regionColumns);
    bilder_->Freigabe();
    return 0;
}

int BlemishBlinkerSucheA001::Start(const CBereich* region, const I2Matrix* frame, CBlemishPixel2* liste)
{
    // The limit of 1 means fewer than one marked neighbour, so a single one is enough to drop a
    // pixel.
    return Lauf(region, frame, liste, -1, 1);
}
