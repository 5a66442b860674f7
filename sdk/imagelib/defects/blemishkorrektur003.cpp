/*
 * Rebuilds defective pixels in place from estimates along lines through them. RichtungsSchaetzung
 * hands each estimate back together with its uncertainty, which it leaves in the field mass, where
 * the next call overwrites it. Punkt takes the better of two directions and Lauf3 blends three;
 * the Korrigiere methods only turn list entries or coordinates into buffer indices for these two.
 * Since the estimator is virtual, a derived class can replace it and keep the rest.
 */
#include "blemishkorrektur003.h"

#include "basisregeln.h"

#include "core/cblemishpixel.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace
{
// The estimate an unusable window gives: the pixel itself, outweighed by every real direction.
constexpr double kKeinMass = 1e30;
}  // namespace

// The inner max keeps the bounds ordered, as std::clamp requires; with maximum below minimum every
// result becomes minimum.
std::int32_t BlemishKorrektur003::Begrenzt(std::int64_t v) const
{
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(v, minimum, std::max(minimum, maximum)));
}

std::int32_t BlemishKorrektur003::RichtungsSchaetzung(std::int64_t i, std::int64_t s)
{
    const std::uint16_t* p = pixel + i;
    std::int64_t x, m;
    const bool vorne = Vor(i, 3 * s), hinten = Hinter(i, 3 * s);
    if (vorne && hinten)
    {
        // The line is shorter than the window in both directions (tiny images).
        schaetzung = p[0];
        mass = kKeinMass;
        return schaetzung;
    }
    if (vorne || hinten)
    {
        // Only one side has the full window, so the estimate steps towards it: that side's
        // neighbour plus the colour difference found there, whose size serves as the measure.
        const std::int64_t t = vorne ? s : -s;
        const std::int64_t d = basisregeln::Diff(p, t);
        x = p[t] + d, m = std::abs(d);
    }
    else
    {
        const std::int64_t dl = basisregeln::Diff(p, -s);
        const std::int64_t dr = basisregeln::Diff(p, s);
        // kl and kr tell how far each direct neighbour lies from the mean of its own colour around
        // it. Each side's difference is weighted by the other side's unevenness, so the smoother
        // side counts more: dl 4, dr 8, kl 10, kr 30 give (4 * 30 + 8 * 10) / 40 = 5.
        const std::int64_t kl = std::abs(p[-s] - ((p[-3 * s] + p[s]) >> 1));
        const std::int64_t kr = std::abs(p[s] - ((p[-s] + p[3 * s]) >> 1));
        const std::int64_t d = kl + kr == 0 ? (dl + dr) / 2 : (dl * kr + dr * kl) / (kl + kr);
        x = ((p[-s] + p[s]) >> 1) + d;
        m = std::abs(x - ((p[2 * s] + p[-2 * s]) >> 1)) + std::abs(dl - dr) + std::abs(p[-s] - p[s]) +
            std::abs(x - p[2 * s]) + std::abs(x - p[-2 * s]);
    }
    schaetzung = static_cast<std::int32_t>(x);
    // The floor of 1 keeps the products of measures in Lauf3 above zero, so its division is
    // defined on a perfectly flat line.
    mass = std::max(static_cast<double>(m), 1.0);
    return schaetzung;
}

void BlemishKorrektur003::Punkt(std::int64_t i)
{
    const std::int32_t x1 = RichtungsSchaetzung(i, 1);
    // Saved before the second call replaces mass. On equal measures the estimate along the row
    // wins.
    const double m1 = mass;
    const std::int32_t x2 = RichtungsSchaetzung(i, columns);
    pixel[i] = static_cast<std::uint16_t>(Begrenzt(m1 > mass ? x2 : x1));
}

// Takes s1 and the two diagonals, never the direction along the run, whose neighbours are
// defective too. Multiplying out the reciprocals leaves one division: estimates 100, 200, 300 with
// measures 1, 1, 2 give (200 + 400 + 300) / 5 = 180.
void BlemishKorrektur003::Lauf3(std::int64_t i, std::int64_t s1)
{
    const double x1 = RichtungsSchaetzung(i, s1), m1 = mass;
    const double x2 = RichtungsSchaetzung(i, columns + 1), m2 = mass;
    const double x3 = RichtungsSchaetzung(i, columns - 1), m3 = mass;
    const double v = (x1 * m2 * m3 + x2 * m1 * m3 + x3 * m1 * m2) / (m2 * m3 + m1 * m3 + m1 * m2);
    pixel[i] = static_cast<std::uint16_t>(Begrenzt(static_cast<std::int64_t>(std::trunc(v))));
}

int BlemishKorrektur003::KorrigierePixel(std::int32_t row, std::int32_t column)
{
    if (!pixel || row < 0 || row >= rows || column < 0 || column >= columns)
        return 0;
    Punkt(Index(row, column));
    return 1;
}

int BlemishKorrektur003::KorrigierePunkt(std::int32_t i)
{
    if (!punkte || i < 0 || i >= punkte->Gueltig() || !pixel)
        return 0;
    const std::int64_t r = BildZeile((*punkte)[i].row), c = BildSpalte((*punkte)[i].column);
    if (r < 0 || r >= rows || c < 0 || c >= columns)
        return 0;
    Punkt(Index(r, c));
    return 1;
}

int BlemishKorrektur003::KorrigiereSpalte(std::int32_t i)
{
    std::int64_t c, von, bis;
    if (!spalten || !LaufBereich(*spalten, i, true, c, von, bis))
        return 0;
    for (std::int64_t r = von; r <= bis; ++r)
        Lauf3(Index(r, c), 1);
    return 1;
}

int BlemishKorrektur003::KorrigiereZeile(std::int32_t i)
{
    std::int64_t r, von, bis;
    if (!zeilen || !LaufBereich(*zeilen, i, false, r, von, bis))
        return 0;
    for (std::int64_t c = von; c <= bis; ++c)
        Lauf3(Index(r, c), columns);
    return 1;
}
