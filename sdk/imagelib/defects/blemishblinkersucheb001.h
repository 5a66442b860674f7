#pragma once
// Flicker search on one 16-bit Bayer frame: contrast filter, digitisation, box-sum segmentation
// that drops marks in busy areas, product and extraction of isolated marks. StartMitListe
// reports them as point defects, Start counts them in a count image.

#include "core/cbereich.h"
#include "core/ctimetable.h"

#include <cstdint>
#include <memory>

class BlinkerArbeitsbilder;
class CBlemishPixel2;
struct I2Matrix;

class BlemishBlinkerSucheB001
{
public:
    BlemishBlinkerSucheB001();
    BlemishBlinkerSucheB001(const BlemishBlinkerSucheB001&) = delete;
    BlemishBlinkerSucheB001& operator=(const BlemishBlinkerSucheB001&) = delete;
    virtual ~BlemishBlinkerSucheB001();

    // Adds 1 to the count image (region size) at every found pixel; the list is not touched.
    // 0; 2 out of memory; 7 region empty or outside the frame, or a filter refused its
    // parameters (count image unchanged); 8 count image not of the region's size.
    virtual int Start(const CBereich* region, const I2Matrix* frame, I2Matrix* zaehlbild);
    // Replaces the list's points by the found pixels in frame coordinates and sets the list's
    // image size to the region's. 0; 2; 7 (point list empty).
    virtual int StartMitListe(const CBereich* region, const I2Matrix* frame, CBlemishPixel2* liste);
    // Ints 9 to 14 of a flicker parameter record: Offset, Swl, extraction neighbour limit,
    // contrast neighbour limit, Area, AreaKante2. 1.
    virtual int SetzeParameter(const std::int32_t* block);
    virtual int HoleParameter(std::int32_t* block) const;

    std::int32_t maximum = 0x3fff;
    std::int32_t offset = 100;
    std::int32_t swl = 500;
    std::int32_t extraktionsNachbarn = 1;
    std::int32_t nachbarR2 = 1;
    std::int32_t area = 5;
    std::int32_t areaKante2 = 5;
    std::int32_t regionRows = 0, regionColumns = 0;
    std::unique_ptr<CTimeTable> zeitTabelle;

private:
    // Steps 0 to 6 into the mark image (the first working image); 0, 2 or 7, freed unless 0.
    int Marken(const CBereich* region, const I2Matrix* frame);
    std::unique_ptr<BlinkerArbeitsbilder> bilder_;
};
