/*
 * Shrinks the colour differences by green's gradient, which sits in the green output until the
 * green copy replaces it. As no low pass runs, the size check is the only source of an error code.
 */
#include "kantenglaettung003.h"

#include <cstdlib>

int KantenGlaettung003::Start(I2Matrix* rotEin, I2Matrix* gruenEin, I2Matrix* blauEin, I2Matrix* rotAus,
                              I2Matrix* gruenAus, I2Matrix* blauAus)
{
    if (const int code = Eroeffnung(rotEin, gruenEin, blauEin, rotAus, gruenAus, blauAus, true))
        return code;
    Gradient(*GruenEin, *GruenAus);
    SchrittProtokoll("SchnellerGradient ");
    if (Ueberwachung)
        Ueberwachung->Weiter(100);
    GlaettungMitGradient(RotEin, GruenAus, RotAus);
    SchrittProtokoll("Glaettung1");
    GlaettungMitGradient(BlauEin, GruenAus, BlauAus);
    SchrittProtokoll("Glaettung1");
    GruenKopie("SchnelleBildCopy ");
    FarbSummen();
    return 0;
}

int KantenGlaettung003::AnzahlSchritte()
{
    // Differences, gradient, two smoothings, green copy and sums; the opening entry is not
    // counted.
    return 6;
}

int KantenGlaettung003::GlaettungMitGradient(const I2Matrix* d, const I2Matrix* gradient, I2Matrix* aus)
{
    const std::uint16_t* dp = d->pixels;
    const std::uint16_t* tp = gradient->pixels;
    std::uint16_t* ap = aus->pixels;
    const std::int64_t m = GwMax;
    for (std::int64_t i = 0, n = Anzahl(d); i < n; ++i)
    {
        const std::int64_t di = dp[i];
        const std::int64_t f = std::abs(di - m);
        // A distance of 100 and a gradient of 300 leave 100 x 100 / 400 = 25 above neutral; a
        // gradient of 0 leaves D unchanged.
        ap[i] = static_cast<std::uint16_t>(Schrumpfe(di, m, f, f + tp[i]));
    }
    return 0;
}
