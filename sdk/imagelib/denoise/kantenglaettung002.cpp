/*
 * Blends each difference with its low pass, then shrinks the blend towards neutral, with green's
 * structure h weighing in both steps.
 */
#include "kantenglaettung002.h"

#include <cstdlib>

int KantenGlaettung002::Glaettung(const I2Matrix* d, const I2Matrix* g, I2Matrix* f, const I2Matrix* lg)
{
    const std::uint16_t* dp = d->pixels;
    const std::uint16_t* gp = g->pixels;
    const std::uint16_t* lgp = lg->pixels;
    std::uint16_t* fp = f->pixels;
    const std::int64_t m = GwMax;
    for (std::int64_t i = 0, n = Anzahl(d); i < n; ++i)
    {
        const std::int64_t di = dp[i], fi = fp[i];
        const std::int64_t h = std::abs(std::int64_t{gp[i]} - lgp[i]);
        const std::int64_t gemischt = Mische(fi, h, di, std::abs(di - fi));
        const std::int64_t abstand = std::abs(gemischt - m);
        // With m 16383, D 16583, F 16483 and h 100 the blend is 16533, then 150 x 150 / 250 +
        // 16383 = 16473.
        fp[i] = static_cast<std::uint16_t>(Schrumpfe(gemischt, m, abstand, h + abstand));
    }
    return 0;
}
