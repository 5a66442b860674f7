/*
 * Both groups run through GradientenGruppe, which differs only by the farbe flag and the
 * thresholds. The input is smoothed into v, the horizontal gradient of v becomes w, and its
 * complement k with the row sums n weights a row mean of the input. The blended result is then
 * handed to Spiegele.
 */
#include "rauschfilterlm013.h"

#include "wichtungsfilter.h"

#include "core/ebenenkopien.h"
#include "general/gradienten.h"

void RauschfilterLM013::GradientenGruppe(const Gruppe& g)
{
    // The low pass goes to v so that x stays unsmoothed for the weighted mean further down.
    ZeilenGlaettungsFilterI2(g.typ1, g.laenge1, g.x, g.v);
    ProtokolliereSchritt(g.farbe ? "TP3" : "TP1", g.typ1, g.laenge1);
    GradientBetragWaagerecht(*g.v, *g.w);
    ProtokolliereSchritt("AbsDifferenzWaagerecht2", 0, 0);
    // With a threshold of 100 a gradient of 30 gives weight 70 and one of 150 gives 0, so pixels
    // on strong edges drop out of the mean. k and n must both be ready before the row filter reads
    // them.
    KomplementUndNormierung(g, g.w);
    NormierterZeilenFilterI2(g.laenge2, g.x, g.y, g.k, g.n);
    ProtokolliereSchritt("FilterNormierung", g.laenge2, g.laenge2);
    // The weights in k are used up by now, so the image is free to take the blend, while y keeps
    // the mean.
    KopiereI2(*g.y, *g.k);
    ProtokolliereSchritt("SchnelleBildCopy", g.t1, 0);
    Wichtung(g, g.k);
    Spiegele(g, g.k);
}

int RauschfilterLM013::NormierteZeilenWichtungA(I2Matrix* x, I2Matrix* y, I2Matrix* w, I2Matrix* k, I2Matrix* n,
                                                I2Matrix* v, int schwelle, int typ1, int laenge1, int typ2,
                                                int laenge2)
{
    GradientenGruppe({false, x, y, w, k, n, v, schwelle, 0, typ1, laenge1, typ2, laenge2});
    return 0;
}

int RauschfilterLM013::NormierteZeilenWichtungB(I2Matrix* x, I2Matrix* y, I2Matrix* w, I2Matrix* k, I2Matrix* n,
                                                I2Matrix* v, int schwelle1, int schwelle2, int typ3, int laenge3,
                                                int typ4, int laenge4)
{
    GradientenGruppe({true, x, y, w, k, n, v, schwelle1, schwelle2, typ3, laenge3, typ4, laenge4});
    return 0;
}

int RauschfilterLM013::Beschreibung(std::int32_t kapazitaet, std::int32_t* laenge, char* text)
{
    return BeschreibungDerLinie(kapazitaet, laenge, text, "RauschfilterLM013::",
                                "Glaettung + Wichtung( Original, Glaettung) Zeilenvaiante");
}
