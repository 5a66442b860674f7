#pragma once
// Flicker search by the difference of a Bayer frame to its low-pass copy: a pixel far from the
// low-pass level whose same-colour neighbours stay close to it is reported. Large regions run in
// overlapping bands of about 262144 pixels. 001 measures the difference in grey levels around
// half the maximum; 002, 003 and 005 derive from it.

#include "core/cbereich.h"
#include "core/ctimetable.h"

#include <cstdint>
#include <memory>

class BlinkerArbeitsbilder;
class CBlemishPixel2;
struct I2Matrix;

class BlemishBlinkerSuche001
{
public:
    BlemishBlinkerSuche001();
    BlemishBlinkerSuche001(const BlemishBlinkerSuche001&) = delete;
    BlemishBlinkerSuche001& operator=(const BlemishBlinkerSuche001&) = delete;
    virtual ~BlemishBlinkerSuche001();

    // Banded search; points in frame coordinates appended to the list (emptied first when the
    // region runs in one piece). 0; 7 region empty or outside the frame, or the low-pass filter
    // refused; 2 out of memory (the first failing band's result; the other bands still run).
    virtual int Start(const CBereich* region, const I2Matrix* frame, CBlemishPixel2* liste);
    // One logged search over the region; the list's points replaced. 0, 2 or 7.
    virtual int StartStreifen(const CBereich* region, const I2Matrix* frame, CBlemishPixel2* liste);
    // 1000 x marker into rows and columns 2 .. size - 3 of out (the region's size, else 8).
    virtual int Markierungsbild(const CBereich* region, const I2Matrix* frame, I2Matrix* out);
    // Appends the source's points with rows in [erste, letzte] to the target. 0.
    virtual int PunkteUebernehmen(std::int32_t erste, std::int32_t letzte, const CBlemishPixel2* quelle,
                                  CBlemishPixel2* ziel);
    virtual int SetzeParameter(const std::int32_t* block, const double* doubles);
    virtual int HoleParameter(std::int32_t* block, double* doubles) const;

    std::int32_t regionRows = 0, regionColumns = 0;
    std::int32_t ueberlappung = 3;
    std::int32_t maximum = 0x3fff;
    std::int32_t n = 1;
    std::int32_t tb = 300;
    std::int32_t td = -300;
    std::int32_t bandPixel = 262144;
    std::unique_ptr<CTimeTable> zeitTabelle;

protected:
    // Difference image from the region copy o and the low-pass image g (in place in the
    // difference image). -1 (nothing done) when M < 2; 0.
    virtual int BildDifferenz(const I2Matrix& o, I2Matrix& g);
    // Markers over rows and columns 2 .. size - 3. -1 when nothing is marked by rule.
    virtual int BlinkerMarkierung(const I2Matrix& v);
    // Whether the marker at index i (row stride C) is reported.
    virtual bool Behalten(const std::uint8_t* m, std::int64_t i, std::int64_t C) const;
    // The neutral level of the difference.
    virtual std::int32_t Neutral() const { return maximum / 2; }
    // Marks with 002's rule (dark 0 marked outright) or 001's.
    int Markiere(const I2Matrix& v, bool nullDunkel, bool gestuft);
    // Steps up to the marking; 0 with markers, 1 with nothing marked, 2 or 7.
    int BisMarkierung(const CBereich& region, const I2Matrix& frame, bool protokoll);
    void Protokoll(std::int32_t tag, const char* label);

    std::unique_ptr<BlinkerArbeitsbilder> bilder_;
    std::uint8_t* marken_ = nullptr;
};
