#pragma once
// Shared pieces of the contrast-filter flicker searches: the region's working input, the owned
// working images, the step log and the extraction of isolated marks.

#include "core/cbereich.h"
#include "core/ctimetable.h"
#include "core/i2matrix.h"

#include <cstdint>
#include <memory>

class CBlemishPixel2;
class PunktDefektListe;

// One search run's view of the frame: the region's size and the working input (the frame
// itself when the region covers it, else an owned copy), plus owned working images.
class BlinkerArbeitsbilder
{
public:
    BlinkerArbeitsbilder() = default;
    BlinkerArbeitsbilder(const BlinkerArbeitsbilder&) = delete;
    BlinkerArbeitsbilder& operator=(const BlinkerArbeitsbilder&) = delete;
    ~BlinkerArbeitsbilder() { Freigabe(); }

    // True when the region is not empty and lies inside the frame.
    static bool RegionGueltig(const CBereich* region, const I2Matrix* frame);
    // Region copy (when needed) and n working images of the region's size. False (all freed)
    // when an allocation fails.
    bool Anlegen(const CBereich& region, const I2Matrix& frame, int n);
    void Freigabe();

    const I2Matrix* eingabe = nullptr;
    I2Matrix kopie;
    I2Matrix bilder[2];
};

// "<label> : rows columns 0 0 " after the named parameters, into the table with the tag.
void BlinkerProtokoll(CTimeTable& tabelle, std::int32_t tag, const char* format, std::int32_t rows,
                      std::int32_t columns, int a = 0, int b = 0, int c = 0);

// Marks (nonzero pixels) over rows 2 .. rows - 3 and columns 2 .. columns - 5 with fewer than
// `grenze` marked direct neighbours; calls f(row, column) for each, in reading order.
template <class F>
void IsolierteMarken(const I2Matrix& marken, std::int32_t grenze, F f)
{
    const std::int64_t C = marken.columns;
    for (std::int32_t r = 2; r <= marken.rows - 3; ++r)
    {
        const std::uint16_t* p = marken.pixels + r * C;
        for (std::int32_t c = 2; c <= marken.columns - 5; ++c)
        {
            if (!p[c])
                continue;
            const int n = (p[c - C - 1] != 0) + (p[c - C] != 0) + (p[c - C + 1] != 0) + (p[c - 1] != 0) +
                          (p[c + 1] != 0) + (p[c + C - 1] != 0) + (p[c + C] != 0) + (p[c + C + 1] != 0);
            if (n < grenze)
                f(r, c);
        }
    }
}

// Empties the list's points, appends each isolated mark in frame coordinates, sets the count.
void PunkteEintragen(const I2Matrix& marken, std::int32_t grenze, const CBereich& region, CBlemishPixel2& liste);
