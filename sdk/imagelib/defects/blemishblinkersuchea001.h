#pragma once
// Flicker search with the strict contrast filter: a pixel is reported when it differs clearly
// from all eight same-colour neighbours, on one side, and no direct neighbour is marked.

#include "core/cbereich.h"
#include "core/ctimetable.h"

#include <cstdint>
#include <memory>

class BlinkerArbeitsbilder;
class CBlemishPixel2;
struct I2Matrix;

class BlemishBlinkerSucheA001
{
public:
    BlemishBlinkerSucheA001();
    BlemishBlinkerSucheA001(const BlemishBlinkerSucheA001&) = delete;
    BlemishBlinkerSucheA001& operator=(const BlemishBlinkerSucheA001&) = delete;
    virtual ~BlemishBlinkerSucheA001();

    // Replaces the list's points by the found pixels in frame coordinates (image size kept).
    // 0; 2 out of memory; 7 region empty or outside the frame or the filter refused (no points).
    virtual int Start(const CBereich* region, const I2Matrix* frame, CBlemishPixel2* liste);
    // Ints 9 and 10: Offset, Swl. 1.
    virtual int SetzeParameter(const std::int32_t* block);
    virtual int HoleParameter(std::int32_t* block) const;

    std::int32_t maximum = 0x3fff;
    std::int32_t offset = 100;
    std::int32_t swl = 500;
    std::int32_t regionRows = 0, regionColumns = 0;
    std::unique_ptr<CTimeTable> zeitTabelle;

protected:
    // The shared run: log, checks, working image, the contrast filter (the strict one for a
    // contrast limit below 0) and extraction with fewer marked neighbours than `grenze`.
    int Lauf(const CBereich* region, const I2Matrix* frame, CBlemishPixel2* liste, std::int32_t kontrastGrenze,
             std::int32_t grenze);
    std::unique_ptr<BlinkerArbeitsbilder> bilder_;
};
