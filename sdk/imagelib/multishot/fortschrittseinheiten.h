#pragma once
// Progress units of an iteration run over a shrinking area: per iteration the area loses
// twice its border, the pixels plus the carry (scaled by that iteration's weight against
// the first one's) are counted in units of the iteration's weight. The sum plus 1.

#include <algorithm>
#include <cstdint>

inline std::int32_t FortschrittseinheitenZaehlen(std::int32_t zeilen, std::int32_t spalten, const std::int32_t* raender,
                                                 const std::int32_t* gewichte, int iterationen)
{
    std::int64_t uebertrag = 0, summe = 0, z = zeilen, s = spalten;
    for (int i = 0; i < iterationen; ++i)
    {
        z -= 2 * raender[i];
        s -= 2 * raender[i];
        const std::int64_t gewicht = std::max<std::int32_t>(gewichte[i], 1);
        uebertrag = std::max<std::int64_t>(z, 0) * std::max<std::int64_t>(s, 0) +
                    uebertrag * gewicht / std::max<std::int32_t>(gewichte[0], 1);
        summe += uebertrag / gewicht;
        uebertrag %= gewicht;
    }
    return static_cast<std::int32_t>(std::min<std::int64_t>(summe + 1, INT32_MAX));
}
