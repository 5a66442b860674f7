// Selection of the usable chart spectra and patch colours for the sensitivity estimate.
#include "colour/spektralauswahl.h"

#include "core/farbtripelvektor.h"
#include "core/i2matrix.h"
#include "core/ivektor.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

int I2Matrix::WaehleSpektren(double, IVektor& flags) const
{
    const std::int32_t n = pixels ? rows : 0;
    flags.Create(n);
    std::fill(flags.elements, flags.elements + std::max(n, 0), 0);
    if (n < 1 || columns < 1)
        return 1;
    auto zeile = [&](std::int32_t r) { return pixels + static_cast<std::int64_t>(r) * columns; };
    auto summe = [&](std::int32_t r) {
        double s = 0.0;
        for (std::int32_t i = 0; i < columns; ++i)
            s += zeile(r)[i];
        return s;
    };
    for (std::int32_t r = 0; r < n; ++r)
        if (summe(r) < 100.0 * columns)
            flags.elements[r] = -1;
    for (std::int32_t j = 0; j < n; ++j) {
        if (flags.elements[j] != 0)
            continue;
        const double sj = summe(j);
        for (std::int32_t k = j + 1; k < n; ++k) {
            if (flags.elements[k] != 0)
                continue;
            const double f = sj / summe(k);
            double q = 0.0;
            for (std::int32_t i = 0; i < columns; ++i) {
                const double d = zeile(k)[i] * f - zeile(j)[i];
                q += d * d;
            }
            if (q < 10000.0 * columns)
                flags.elements[k] = j + 1;
        }
    }
    return 1;
}

int WaehleRGBProben(const FarbTripelVektor& rgb, IVektor& flags)
{
    const std::int32_t n = rgb.count;
    flags.Create(n);
    std::fill(flags.elements, flags.elements + std::max(n, 0), 0);
    auto summe = [&](std::int32_t i) { return rgb[i].x + rgb[i].y + rgb[i].z; };
    for (std::int32_t i = 0; i < n; ++i)
        if (summe(i) < 75.0)
            flags.elements[i] = -1;
    for (std::int32_t j = 0; j < n; ++j) {
        if (flags.elements[j] != 0)
            continue;
        const FarbTripel& a = rgb[j];
        const double laenge = std::sqrt(a.x * a.x + a.y * a.y + a.z * a.z);
        for (std::int32_t k = j + 1; k < n; ++k) {
            if (flags.elements[k] != 0)
                continue;
            const double f = summe(j) / summe(k);
            const FarbTripel& b = rgb[k];
            const double dx = b.x * f - a.x, dy = b.y * f - a.y, dz = b.z * f - a.z;
            if (std::sqrt(dx * dx + dy * dy + dz * dz) < 0.02 * laenge)
                flags.elements[k] = j + 1;
        }
    }
    return static_cast<int>(std::count(flags.elements, flags.elements + std::max(n, 0), 0));
}
