/*
 * Adds green's fine detail to the low pass of each colour plane. No differences are formed, so
 * neither the end of a run nor a refusal has colours to restore.
 */
#include "kantenglaettung004.h"

#include <algorithm>

int KantenGlaettung004::Start(I2Matrix* rotEin, I2Matrix* gruenEin, I2Matrix* blauEin, I2Matrix* rotAus,
                              I2Matrix* gruenAus, I2Matrix* blauAus)
{
    if (const int code = Eroeffnung(rotEin, gruenEin, blauEin, rotAus, gruenAus, blauAus, false))
        return code;
    return TiefpaesseUndGlaettung(false);
}

int KantenGlaettung004::Glaettung(const I2Matrix* d, const I2Matrix* g, I2Matrix* f, const I2Matrix* lg)
{
    const std::uint16_t* gp = g->pixels;
    const std::uint16_t* lgp = lg->pixels;
    std::uint16_t* fp = f->pixels;
    const std::int32_t m = GwMax;
    // The sum can reach -65535 or 131070, so it is clipped before the cast to 16 bits.
    for (std::int64_t i = 0, n = Anzahl(d); i < n; ++i)
        fp[i] = static_cast<std::uint16_t>(std::clamp<std::int32_t>(fp[i] + gp[i] - lgp[i], 0, m));
    return 0;
}

int KantenGlaettung004::AnzahlSchritte()
{
    return 6;
}
