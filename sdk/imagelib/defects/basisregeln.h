#pragma once
// Integer rules shared by the base point/column/row correction and the plain correction: colour
// steps three pixels along a line, one-sided within three pixels of an edge.

#include "core/i2matrix.h"
#include "core/punktwert.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace basisregeln
{

// The geometry fields every list correction derives from its image: sizes, last indices, row
// steps, margins and the pixel range (empty without pixels).
template <class Korrektur>
void Geometrie(Korrektur& k, const I2Matrix* bild, std::int32_t rand)
{
    const bool da = bild && bild->pixels;
    k.rows = da ? std::max(bild->rows, 0) : 0;
    k.columns = da ? std::max(bild->columns, 0) : 0;
    k.lastRow = k.rows - 1, k.lastColumn = k.columns - 1;
    k.columns2 = 2 * k.columns, k.columns3 = 3 * k.columns;
    k.rowMargin = k.columnMargin = rand;
    k.pixel = da ? bild->pixels : nullptr;
    k.ende = da ? k.pixel + static_cast<std::int64_t>(k.rows) * k.columns : nullptr;
}

// Colour difference toward step s: p[2s] - ((p[s] + p[3s]) >> 1).
inline std::int64_t Diff(const std::uint16_t* p, std::int64_t s)
{
    return p[2 * s] - ((p[s] + p[3 * s]) >> 1);
}

// One-sided estimate toward step s: p[s] + Diff.
inline std::int64_t Einseitig(const std::uint16_t* p, std::int64_t s)
{
    return p[s] + Diff(p, s);
}

// Point estimate and measure along step s at position k of n on that axis.
inline void PunktRichtung(const std::uint16_t* p, std::int64_t s, std::int64_t k, std::int64_t n, std::int64_t& e,
                          std::int64_t& m)
{
    if (k < 3 || n - 1 - k < 3)
    {
        const std::int64_t t = k < 3 ? s : -s;
        const std::int64_t d = Diff(p, t);
        e = p[t] + d, m = std::abs(d);
        return;
    }
    const std::int64_t dl = Diff(p, -s), dr = Diff(p, s);
    e = ((p[-s] + p[s]) >> 1) + (dl + dr) / 2, m = std::abs(dl - dr);
}

// The point rule: horizontal only when its measure is strictly smaller.
inline std::int64_t Punkt(const std::uint16_t* p, std::int64_t r, std::int64_t c, std::int64_t rows,
                          std::int64_t columns)
{
    std::int64_t eh, mh, ev, mv;
    PunktRichtung(p, 1, c, columns, eh, mh);
    PunktRichtung(p, columns, r, rows, ev, mv);
    return mh < mv ? eh : ev;
}

// A run {line; first; last} of list coordinates clipped into the image: false when outside.
// quer is the extent across the run, laengs the one along it.
inline bool Lauf(const PunktWert& e, std::int64_t linienOffset, std::int64_t laengsOffset, std::int64_t quer,
                 std::int64_t laengs, std::int64_t& linie, std::int64_t& von, std::int64_t& bis)
{
    linie = std::int64_t{e.row} - linienOffset;
    von = std::int64_t{e.column} - laengsOffset;
    bis = std::int64_t{e.value} - laengsOffset;
    if (linie < 0 || linie >= quer || bis < 0 || von >= laengs)
        return false;
    von = std::max<std::int64_t>(von, 0);
    bis = std::min<std::int64_t>(bis, laengs - 1);
    return true;
}

}  // namespace basisregeln
