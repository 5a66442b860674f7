/*
 * Derives, from three channel levels, the gains that raise each channel to the strongest one and
 * the input limits that belong to them.
 */
#include "colour/weissabgleich.h"

#include <cmath>
#include <limits>

void BerechneWeissabgleichAusPegeln(const double* pegel, double skala, double* d, std::int32_t* grenzen)
{
    double m = pegel[0];
    if (pegel[1] > m)
        m = pegel[1];
    if (pegel[2] > m)
        m = pegel[2];
    // Exactly 0 as well: the limits would divide by it.
    if (!(m > 0.0))
        m = 1.0;
    constexpr double kGross = std::numeric_limits<std::int32_t>::max();
    for (int k = 0; k < 3; ++k) {
        d[k] = pegel[k] > 0.0 ? m / pegel[k] : 1.0;
        const double l = std::trunc(skala * pegel[k] / m);
        // NaN and values beyond the range are caught before the cast, whose result would otherwise
        // be undefined.
        grenzen[k] = std::isnan(l) ? 0 : static_cast<std::int32_t>(l > kGross ? kGross : l < -kGross ? -kGross : l);
    }
}
