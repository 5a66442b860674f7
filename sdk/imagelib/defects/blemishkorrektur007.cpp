/*
 * Fits two unknowns along a line, the missing value x0 and the gain b from the other colour to
 * this one, by solving a 2 x 2 system in closed form. The inherited Punkt and Lauf3 call this
 * estimator and read mass after it, so every path has to set both fields, either here or through
 * the base estimator.
 */
#include "blemishkorrektur007.h"

#include <algorithm>
#include <cmath>

std::int32_t BlemishKorrektur007::RichtungsSchaetzung(std::int64_t i, std::int64_t s)
{
    if (Vor(i, 4 * s) || Hinter(i, 4 * s))
        return BlemishKorrektur003::RichtungsSchaetzung(i, s);
    const std::uint16_t* p = pixel + i;
    const std::int64_t ym3 = p[-3 * s], ym1 = p[-s], y1 = p[s], y3 = p[3 * s];
    const std::int64_t xm4 = p[-4 * s], xm2 = p[-2 * s], x2 = p[2 * s], x4 = p[4 * s];
    const std::int64_t d = ym1 + y1, e = ym1 + ym3, f = y1 + y3;
    // Exact in 64 bits: 32-bit squares overflow above 23170.
    const std::int64_t S = 2 * ym1 * ym1 + 2 * y1 * y1 + d * d / 2 + e * e / 2 + f * f / 2 + 2 * ym3 * ym3 + 2 * y3 * y3;
    const double H = 7.0 * static_cast<double>(S) - 4.0 * static_cast<double>(d * d);
    // H is zero only when all four odd neighbours are zero; the gain is then undetermined and the
    // base rule decides.
    if (H == 0.0)
        return BlemishKorrektur003::RichtungsSchaetzung(i, s);
    const double m = 1.5 * static_cast<double>(xm2 + x2);
    const std::int64_t o = ym1 * xm2 + y1 * x2 + e * xm2 + f * x2 + ym3 * (xm4 + xm2) + y3 * (x4 + x2);
    const double dd = static_cast<double>(d), od = static_cast<double>(o);
    // Solves 7 * x0 - 2 * d * b = m and S * b - 2 * d * x0 = o, with H as determinant. With odd
    // neighbours 100 and even ones 200: S = 140000, H = 820000, m = 600, o = 200000, hence x0 =
    // 200 and b = 2, and all residuals vanish.
    const double x0 = (m * static_cast<double>(S) + 2.0 * dd * od) / H;
    const double b = (2.0 * dd * m + 7.0 * od) / H;
    const double r[9] = {x0 - b * dd / 2.0,
                         b * static_cast<double>(ym1) - (static_cast<double>(xm2) + x0) / 2.0,
                         b * static_cast<double>(y1) - (static_cast<double>(x2) + x0) / 2.0,
                         static_cast<double>(x2) - b * static_cast<double>(f) / 2.0,
                         static_cast<double>(xm2) - b * static_cast<double>(e) / 2.0,
                         b * static_cast<double>(y3) - static_cast<double>((x2 + x4) >> 1),
                         b * static_cast<double>(ym3) - static_cast<double>((xm2 + xm4) >> 1),
                         x0 - static_cast<double>(x2),
                         x0 - static_cast<double>(xm2)};
    double summe = 0.0;
    for (double v : r)
        summe += v * v;
    // Squared residuals of a perfect fit sum to 0; the floor of 1 keeps the weighting in Lauf3
    // free of a zero divisor.
    mass = std::max(summe, 1.0);
    // Kept inside the int range before the conversion; the clip to the maximum follows anyway.
    schaetzung = static_cast<std::int32_t>(std::trunc(std::clamp(x0, -1e9, 1e9)));
    return schaetzung;
}
