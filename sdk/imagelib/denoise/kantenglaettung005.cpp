/*
 * Blends each colour difference with its low pass, borrowing planes that are free at the moment
 * for the gradients. The green output keeps green's gradient for both colours, and the blue output
 * holds red's gradient until blue's own low pass needs it.
 */
#include "kantenglaettung005.h"

int KantenGlaettung005::Start(I2Matrix* rotEin, I2Matrix* gruenEin, I2Matrix* blauEin, I2Matrix* rotAus,
                              I2Matrix* gruenAus, I2Matrix* blauAus)
{
    if (const int code = Eroeffnung(rotEin, gruenEin, blauEin, rotAus, gruenAus, blauAus, true))
        return code;
    Gradient(*GruenEin, *GruenAus);
    SchrittProtokoll("SchnellerGradient Gruen");
    if (const int code = Tiefpass(*RotEin, *RotAus))
        return Abbruch(code, true);
    Gradient(*RotEin, *BlauAus);
    SchrittProtokoll("SchnellerGradient Rot");
    GlaettungMitGradient(RotEin, RotAus, BlauAus, GruenAus);
    SchrittProtokoll("Glaettung0 Rot");
    // A refusal here still finds the red difference in RotEin for Abbruch to copy, so this has to
    // precede the gradient written over it.
    if (const int code = Tiefpass(*BlauEin, *BlauAus))
        return Abbruch(code, true);
    Gradient(*BlauEin, *RotEin);
    SchrittProtokoll("SchnellerGradient Blau");
    GlaettungMitGradient(BlauEin, BlauAus, RotEin, GruenAus);
    SchrittProtokoll("Glaettung0 Blau");
    GruenKopie("SchnelleBildCopy Gruen");
    FarbSummen();
    return 0;
}

int KantenGlaettung005::AnzahlSchritte()
{
    return 10;
}

int KantenGlaettung005::GlaettungMitGradient(const I2Matrix* d, I2Matrix* f, const I2Matrix* c, const I2Matrix* t)
{
    const std::uint16_t* dp = d->pixels;
    const std::uint16_t* cp = c->pixels;
    const std::uint16_t* tp = t->pixels;
    std::uint16_t* fp = f->pixels;
    // f holds the low pass on entry and is read before it is written. F 900, D 1000, t 300 and c
    // 100 give 925.
    for (std::int64_t i = 0, n = Anzahl(d); i < n; ++i)
        fp[i] = static_cast<std::uint16_t>(Mische(fp[i], tp[i], dp[i], cp[i]));
    return 0;
}
