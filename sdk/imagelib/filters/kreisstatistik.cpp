// Statistics and moments over a circle: the band of chords around the centre row and the
// caps above and below it, each walked within the image.
#include "bereichsstatistik_intern.h"
#include "core/ckreisbereich.h"
#include "core/i2matrix.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace
{

// Calls f(row, column) at most once per pixel. The band is walked row by row; the caps, column by
// column, take only rows outside the band, so the two never overlap. The rim point serves only to
// give the radius.
template <class F>
void KreisLauf(const CKreisBereich& k, const I2Matrix& bild, F f)
{
    // Clamping needs an upper bound of at least 0, which an empty image lacks.
    if (bild.rows <= 0 || bild.columns <= 0)
        return;
    const std::int64_t r0 = k.centreRow, c0 = k.centreColumn;
    const double dr = static_cast<double>(k.rimRow - r0), dc = static_cast<double>(k.rimColumn - c0);
    const double r2 = dr * dr + dc * dc;
    // Half the side of the inscribed square, radius / sqrt(2) rounded: radius 10 gives h = 7, so
    // the band covers r0 - 7 to r0 + 7 and the caps the columns c0 - 7 to c0 + 7.
    const std::int64_t h = static_cast<std::int64_t>(std::floor(std::sqrt(r2) * 0.7071067811865476 + 0.5));
    auto zeile = [&](std::int64_t y) { return static_cast<int>(std::clamp<std::int64_t>(y, 0, bild.rows - 1)); };
    auto spalte = [&](std::int64_t x) { return static_cast<int>(std::clamp<std::int64_t>(x, 0, bild.columns - 1)); };
    // Half chord at offset t from the centre; -1 when t lies outside the circle.
    auto halbeSehne = [&](std::int64_t t) {
        const double rest = r2 - static_cast<double>(t) * static_cast<double>(t);
        return rest < 0 ? std::int64_t{-1} : static_cast<std::int64_t>(std::floor(std::sqrt(rest) + 0.5));
    };
    const int bandOben = zeile(r0 - h), bandUnten = zeile(r0 + h);
    for (int y = bandOben; y <= bandUnten; ++y)
    {
        const std::int64_t d = halbeSehne(y - r0);
        // Clamping can move a row of a circle beyond the image onto the edge row, outside the
        // circle; it is skipped here.
        if (d < 0)
            continue;
        for (int x = spalte(c0 - d); x < spalte(c0 + d); ++x)
            f(y, x);
    }
    for (int x = spalte(c0 - h); x <= spalte(c0 + h); ++x)
    {
        const std::int64_t e = halbeSehne(x - c0);
        if (e < 0)
            continue;
        for (int y = zeile(r0 - e); y < bandOben; ++y)
            f(y, x);
        for (int y = bandUnten + 1; y < zeile(r0 + e); ++y)
            f(y, x);
    }
}

} // namespace

// The collector takes the column before the row, the reverse of the walk's order, and is written
// out once after the last pixel.
int CKreisBereich::Statistik(const I2Matrix& bild, CBildInfo& info) const
{
    StatistikSammler s;
    KreisLauf(*this, bild, [&](int y, int x) {
        StatistikWert(s, bild.pixels[static_cast<std::size_t>(y) * bild.columns + x], x, y);
    });
    s.Schreibe(info);
    return 0;
}

int CKreisBereich::Momente(const I2Matrix& bild, CBildInfoMomente& info) const
{
    MomentSammler m;
    KreisLauf(*this, bild, [&](int y, int x) { m.Wert(bild.pixels[static_cast<std::size_t>(y) * bild.columns + x], x, y); });
    m.Schreibe(info);
    return 0;
}
