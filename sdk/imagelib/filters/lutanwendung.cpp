#include "filters/lutanwendung.h"

#include <algorithm>

int WendeLutAufDreiEbenenAn(int breite, int hoehe, std::uint16_t* p1, std::uint16_t* p2, std::uint16_t* p3,
                            int anzahl, const std::uint16_t* lut)
{
    const std::int64_t n = static_cast<std::int64_t>(breite) * hoehe;
    if (n <= 0 || anzahl < 0)
        return 0;
    const std::int32_t grenze = anzahl;
    for (std::int64_t i = 0; i < n; ++i) {
        p1[i] = lut[std::min<std::int32_t>(p1[i], grenze)];
        p2[i] = lut[std::min<std::int32_t>(p2[i], grenze)];
        p3[i] = lut[std::min<std::int32_t>(p3[i], grenze)];
    }
    return 0;
}

int WendeLutAufEbeneAn(int breite, int hoehe, std::uint16_t* ebene, int anzahl, const std::uint16_t* lut)
{
    const std::int64_t n = static_cast<std::int64_t>(breite) * hoehe;
    if (n <= 0 || anzahl < 0)
        return 0;
    const std::int32_t grenze = anzahl;
    for (std::int64_t i = 0; i < n; ++i)
        ebene[i] = lut[std::min<std::int32_t>(ebene[i], grenze)];
    return 0;
}
