#include "extremwertmarkierung.h"

#include <cstdint>
#include <cstdlib>

int ExtremwertMarkierungZeile(int inkrement, int faktor, int shift, const I2Matrix& ein, I2Matrix& zaehler)
{
    if (ein.rows != zaehler.rows || ein.columns != zaehler.columns)
        return -1;
    const std::int32_t w = ein.columns;
    const int s = shift & 31;
    for (int y = 0; y + 1 < ein.rows; ++y)
    {
        const std::uint16_t* oben = ein.pixels + static_cast<std::int64_t>(y) * w;
        const std::uint16_t* unten = oben + w;
        std::uint16_t* ziel = zaehler.pixels + static_cast<std::int64_t>(y) * w;
        if (w < 4)
            continue;
        std::int32_t s0 = oben[0] + unten[0], s1 = oben[1] + unten[1], s2 = oben[2] + unten[2];
        // d(x-2) and d(x-1) of the first test (x = 3).
        std::int32_t dVor2 = s1 - s0;
        std::int32_t dVor1 = s2 - s1;
        std::int32_t sVor = s2;
        for (int x = 3; x < w; ++x)
        {
            const std::int32_t sx = oben[x] + unten[x];
            const std::int32_t d = sx - sVor;
            const std::int32_t m = dVor1 == 0 ? 1 : dVor1;
            const std::int32_t e = (dVor2 == 0 && x != 3) ? 1 : dVor2;
            const std::int32_t t = faktor * std::abs(m) + ((sVor + sx) >> s);
            if (std::abs(d) > t && std::abs(e) > t && static_cast<std::int64_t>(d) * e < 0)
                ziel[x - 2] = static_cast<std::uint16_t>(ziel[x - 2] + inkrement);
            dVor2 = dVor1;
            dVor1 = d;
            sVor = sx;
        }
    }
    return 0;
}
