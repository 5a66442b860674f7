/*
 * Replaces the smoothing rule by a pure shrink, which overwrites the low pass in f without reading
 * it.
 */
#include "kantenglaettung001.h"

#include <cstdlib>

int KantenGlaettung001::Glaettung(const I2Matrix* d, const I2Matrix* g, I2Matrix* f, const I2Matrix* lg)
{
    const std::uint16_t* dp = d->pixels;
    const std::uint16_t* gp = g->pixels;
    const std::uint16_t* lgp = lg->pixels;
    std::uint16_t* fp = f->pixels;
    const std::int64_t m = GwMax;
    for (std::int64_t i = 0, n = Anzahl(d); i < n; ++i)
    {
        const std::int64_t di = dp[i];
        const std::int64_t gew = std::abs(di - m);
        // With m 16383, D 16483 and |G - LG| 300: 100 x 100 / 400 + 16383 = 16408.
        fp[i] = static_cast<std::uint16_t>(Schrumpfe(di, m, gew, std::abs(std::int64_t{gp[i]} - lgp[i]) + gew));
    }
    return 0;
}
