/*
 * Marks pixels by contrast, removes marks in crowded surroundings and delivers the isolated rest
 * as points or as counts. Marken does the shared work and leaves its result in the first working
 * image; StartMitListe and Start read it there and then free the images. The second image holds
 * the box sums and is turned into a 0/1 mask in place.
 */
#include "blemishblinkersucheb001.h"

#include "blinkersuche.h"

#include "core/cblemishpixel2.h"
#include "core/kontrastfilter.h"
#include "filters/kastenfilter001.h"

BlemishBlinkerSucheB001::BlemishBlinkerSucheB001()
    : zeitTabelle(std::make_unique<CTimeTable>()), bilder_(std::make_unique<BlinkerArbeitsbilder>())
{
}

// Defaulted here because the header only forward-declares the type of the working images.
BlemishBlinkerSucheB001::~BlemishBlinkerSucheB001() = default;

int BlemishBlinkerSucheB001::SetzeParameter(const std::int32_t* block)
{
    // Ints 9 and 10 have the same meaning as in A001 and 11 and 12 the same as in A002, so one
    // block serves these searches too.
    if (block)
        offset = block[9], swl = block[10], extraktionsNachbarn = block[11], nachbarR2 = block[12], area = block[13],
        areaKante2 = block[14];
    return 1;
}

int BlemishBlinkerSucheB001::HoleParameter(std::int32_t* block) const
{
    if (block)
        block[9] = offset, block[10] = swl, block[11] = extraktionsNachbarn, block[12] = nachbarR2, block[13] = area,
        block[14] = areaKante2;
    return 1;
}

int BlemishBlinkerSucheB001::Marken(const CBereich* region, const I2Matrix* frame)
{
    CTimeTable& log = *zeitTabelle;
    log.Clear();
    BlinkerProtokoll(log, 0, "Start Suche : %d %d %d %d ", regionRows, regionColumns);
    if (!BlinkerArbeitsbilder::RegionGueltig(region, frame))
        return 7;
    // Computed only after the region check, which rules out a null region.
    regionRows = region->lastRow - region->firstRow + 1;
    regionColumns = region->lastColumn - region->firstColumn + 1;
    if (!bilder_->Anlegen(*region, *frame, 2))
        return 2;
    BlinkerProtokoll(log, 1, "Init : %d %d %d %d ", regionRows, regionColumns);
    I2Matrix& kontrast = bilder_->bilder[0];
    I2Matrix& kasten = bilder_->bilder[1];
    // On refusal the comma expression frees the working images before 7 is returned; only a result
    // of 0 leaves them allocated for the caller.
    if (KontrastFilter(swl, offset, nachbarR2, *bilder_->eingabe, kontrast) < 0)
        return bilder_->Freigabe(), 7;
    BlinkerProtokoll(log, 2, "Kontrast Filter <Swl %d> <Offset %d> <NachbarR2 %d> : %d %d %d %d ", regionRows,
                     regionColumns, swl, offset, nachbarR2);
    const std::int64_t n = static_cast<std::int64_t>(regionRows) * regionColumns;
    std::uint16_t* k = kontrast.pixels;
    // Reduced to 0 and 1 so that the box sum counts marks instead of adding up contrast values,
    // and so that the later product stays 0 or 1.
    for (std::int64_t i = 0; i < n; ++i)
        k[i] = k[i] != 0;
    BlinkerProtokoll(log, 3, "Digitalisierung : %d %d %d %d ", regionRows, regionColumns);
    KastenFilter001 box;
    const int kastenErgebnis = box.Start(areaKante2, kontrast, kasten);
    // Result 2 of the box filter is passed on as out of memory; any other failure is reported as
    // 7.
    if (kastenErgebnis != 0)
        return bilder_->Freigabe(), kastenErgebnis == 2 ? 2 : 7;
    BlinkerProtokoll(log, 4, "KastenFilter <AreaKante2 %d> : %d %d %d %d ", regionRows, regionColumns, areaKante2);
    // Segmentation and product in one sweep: marks stay where their square holds 1 .. Area.
    std::uint16_t* q = kasten.pixels;
    // With area = 5 a sum of 5 becomes 1 and a sum of 6 becomes 0, which then deletes the mark in
    // the product.
    for (std::int64_t i = 0; i < n; ++i)
        q[i] = q[i] >= 1 && q[i] <= area;
    BlinkerProtokoll(log, 5, "Segmentierung0 <Area %d> : %d %d %d %d ", regionRows, regionColumns, area);
    for (std::int64_t i = 0; i < n; ++i)
        k[i] = static_cast<std::uint16_t>(k[i] * q[i]);
    BlinkerProtokoll(log, 6, "BildProdukt : %d %d %d %d ", regionRows, regionColumns);
    return 0;
}

int BlemishBlinkerSucheB001::StartMitListe(const CBereich* region, const I2Matrix* frame, CBlemishPixel2* liste)
{
    if (!liste)
        return 7;
    liste->points.Leere();
    liste->pointCount = 0;
    const int ergebnis = Marken(region, frame);
    if (ergebnis != 0)
        return ergebnis;
    // Set only after success: a failed run empties the points but leaves the list's image size as
    // it was.
    liste->Zeilenanzahl = regionRows;
    liste->Spaltenanzahl = regionColumns;
    PunkteEintragen(bilder_->bilder[0], extraktionsNachbarn, *region, *liste);
    BlinkerProtokoll(*zeitTabelle, 7, "BlemishExtraktion <NachbarR2 %d> : %d %d %d %d ", regionRows, regionColumns,
                     nachbarR2);
    bilder_->Freigabe();
    return 0;
}

int BlemishBlinkerSucheB001::Start(const CBereich* region, const I2Matrix* frame, I2Matrix* zaehlbild)
{
    if (!BlinkerArbeitsbilder::RegionGueltig(region, frame))
        return 7;
    // Checked before any work, because the marks are later written with the region's row and
    // column numbers and need an image of exactly that size.
    if (!zaehlbild || !zaehlbild->pixels || zaehlbild->rows != region->lastRow - region->firstRow + 1 ||
        zaehlbild->columns != region->lastColumn - region->firstColumn + 1)
        return 8;
    const int ergebnis = Marken(region, frame);
    if (ergebnis != 0)
        return ergebnis;
    const std::int64_t C = zaehlbild->columns;
    // Row and column are relative to the region, like the count image. Counts add up over
    // successive calls, as nothing here resets them.
    IsolierteMarken(bilder_->bilder[0], extraktionsNachbarn,
                    [&](std::int32_t r, std::int32_t c) { ++zaehlbild->pixels[r * C + c]; });
    BlinkerProtokoll(*zeitTabelle, 7, "BlemishExtraktion <NachbarR2 %d> : %d %d %d %d ", regionRows, regionColumns,
                     nachbarR2);
    bilder_->Freigabe();
    return 0;
}
