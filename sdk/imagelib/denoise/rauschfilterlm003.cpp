#include "rauschfilterlm003.h"

#include "schrittprotokoll.h"
#include "wichtungsfilter.h"

#include "core/bildhilfen.h"
#include "core/ebenenkopien.h"

#include <cmath>
#include <cstdlib>

bool RauschfilterLM003::NormiererPasst(int schwelle, int laenge)
{
    return laenge < 1 || static_cast<std::int64_t>(schwelle) * (2 * std::int64_t{laenge} + 1) < 65536;
}

bool RauschfilterLM003::NormiererPasst(int gruen, int s1, int s3, const std::int32_t* tp) const
{
    return NormiererPasst(gruen, tp[3]) && NormiererPasst(s1, tp[7]) && NormiererPasst(s3, tp[11]);
}

int RauschfilterLM003::Vorpruefung(bool mosaik)
{
    int s1 = 0, s3 = 0;
    FarbSchwellen(s1, s3);
    if (!NormiererPasst(SchwelleGruen, s1, s3, TiefpassParameter))
        return 7;
    // The mosaic's colour phases weigh with their own thresholds in the green group.
    if (mosaik && (!NormiererPasst(SchwelleRot, TiefpassParameter[3]) ||
                   !NormiererPasst(SchwelleBlau, TiefpassParameter[3])))
        return 7;
    return 0;
}

int RauschfilterLM003::SetzeParameter(const RauschfilterPrm* prm)
{
    const double g2 = static_cast<double>(prm->schwelleGruen) * prm->schwelleGruen;
    const int s1 = static_cast<int>(std::sqrt(g2 + static_cast<double>(prm->schwelleRot) * prm->schwelleRot));
    const int s3 = static_cast<int>(std::sqrt(g2 + static_cast<double>(prm->schwelleBlau) * prm->schwelleBlau));
    if (!NormiererPasst(prm->schwelleGruen, s1, s3, prm->tiefpassParameter))
        return 0;
    return RauschfilterLM002::SetzeParameter(prm);
}

int RauschfilterLM003::Arbeitsbilder(I2Matrix** liste)
{
    liste[0] = &Arbeitsbild4;
    liste[1] = &Arbeitsbild5;
    liste[2] = &Arbeitsbild6;
    return 3;
}

void RauschfilterLM003::GruppeA(I2Matrix* x, I2Matrix* y, I2Matrix* w, int schwelle)
{
    const std::int32_t* tp = TiefpassParameter;
    NormierteZeilenWichtungA(x, y, w, &Arbeitsbild4, &Arbeitsbild5, &Arbeitsbild6, schwelle, tp[0], tp[1], tp[2],
                             tp[3]);
}

void RauschfilterLM003::GruppeB(I2Matrix* x, I2Matrix* y, I2Matrix* w, int schwelle1, int schwelle2,
                                const std::int32_t* tp)
{
    NormierteZeilenWichtungB(x, y, w, &Arbeitsbild4, &Arbeitsbild5, &Arbeitsbild6, schwelle1, schwelle2, tp[0],
                             tp[1], tp[2], tp[3]);
}

int RauschfilterLM003::NormierteZeilenWichtungA(I2Matrix* x, I2Matrix* y, I2Matrix* w, I2Matrix* k, I2Matrix* n,
                                                I2Matrix* v, int schwelle, int typ1, int laenge1, int typ2,
                                                int laenge2)
{
    NormierteGruppe({false, x, y, w, k, n, v, schwelle, 0, typ1, laenge1, typ2, laenge2}, 1, false);
    return 0;
}

int RauschfilterLM003::NormierteZeilenWichtungB(I2Matrix* x, I2Matrix* y, I2Matrix* w, I2Matrix* k, I2Matrix* n,
                                                I2Matrix* v, int schwelle1, int schwelle2, int typ3, int laenge3,
                                                int typ4, int laenge4)
{
    NormierteGruppe({true, x, y, w, k, n, v, schwelle1, schwelle2, typ3, laenge3, typ4, laenge4}, 1, false);
    return 0;
}

void RauschfilterLM003::DifferenzSchritt(const Gruppe& g)
{
    BildDifferenzAbsolut(*g.y, *g.v);
    ProtokolliereSchritt("BildDifferenzAbsolut", 0, 0);
}

void RauschfilterLM003::KomplementUndNormierung(const Gruppe& g, const I2Matrix* gewicht)
{
    g.k->rows = gewicht->rows;
    g.k->columns = gewicht->columns;
    KopiereI2(*gewicht, *g.k);
    BildKomplement(g.Komplement(), g.k);
    ProtokolliereSchritt("Komplement", g.Komplement(), g.Komplement());
    ZeilenGlaettungsFilterI2(2, g.laenge2, g.k, g.n);
    ProtokolliereSchritt("FilterNormierung", 2, g.laenge2);
}

void RauschfilterLM003::Wichtung(const Gruppe& g, I2Matrix* ziel)
{
    if (g.farbe)
    {
        WichtungsFilterB(*g.x, *ziel, *WichtungsBild, g.t1, *g.w, g.t2);
        ProtokolliereSchritt("WichtungsFilterBT", g.t1, g.t2);
    }
    else
    {
        WichtungsFilterA(*g.x, *ziel, *g.w, g.t1);
        ProtokolliereSchritt("WichtungsFilterAT", g.t1, 0);
    }
}

void RauschfilterLM003::Spiegele(const Gruppe& g, I2Matrix* quelle)
{
    Spiegelung(quelle, g.y);
    ProtokolliereSchritt("BildSpiegelung", g.t1, 0);
}

void RauschfilterLM003::NormierteGruppe(const Gruppe& g, int wiederholungen, bool festeGewichte)
{
    const char* tp1 = g.farbe ? "TP3" : "TP1";
    const char* tp2 = g.farbe ? "TP4" : "TP2";
    const char* tp2w = g.farbe ? "TP4W" : "TP2W";
    const int durchlaeufe = festeGewichte ? 1 : wiederholungen;
    for (int d = 0; d < durchlaeufe; ++d)
    {
        ZeilenGlaettungsFilterI2(g.typ1, g.laenge1, g.x, g.v);
        ProtokolliereSchritt(tp1, g.typ1, g.laenge1);
        ZeilenGlaettungsFilterI2(g.typ2, g.laenge2, g.v, g.y);
        ProtokolliereSchritt(tp2, g.typ2, g.laenge2);
        DifferenzSchritt(g);
        ZeilenGlaettungsFilterI2(g.typ2, g.laenge2, g.y, g.w);
        ProtokolliereSchritt(tp2w, g.typ2, g.laenge2);
        KomplementUndNormierung(g, g.w);
        if (festeGewichte)
            break;
        NormierterZeilenFilterI2(g.laenge2, g.v, g.y, g.k, g.n);
        ProtokolliereSchritt("FilterNormierung", g.laenge2, g.laenge2);
        KopiereI2(*g.y, *g.k);
        ProtokolliereSchritt("SchnelleBildCopy", g.t1, 0);
        Wichtung(g, g.k);
        if (d + 1 < durchlaeufe)
        {
            KopiereI2(*g.k, *g.x);
            ProtokolliereSchritt("SchnelleBildCopy", g.t1, 0);
        }
    }
    if (festeGewichte)
    {
        for (int r = 0; r < wiederholungen; ++r)
        {
            NormierterZeilenFilterI2(g.laenge2, g.v, g.y, g.k, g.n);
            ProtokolliereSchritt("FilterNormierung", g.laenge2, g.laenge2);
            Wichtung(g, g.y);
            if (r + 1 < wiederholungen)
            {
                KopiereI2(*g.y, *g.v);
                ProtokolliereSchritt("SchnelleBildCopy", g.t1, 0);
            }
        }
        KopiereI2(*g.y, *g.k);
        ProtokolliereSchritt("SchnelleBildCopy", g.t1, 0);
    }
    Spiegele(g, g.k);
}

int RauschfilterLM003::Freigabe()
{
    for (I2Matrix* bild : {&Arbeitsbild5, &Arbeitsbild6})
    {
        std::free(bild->pixels);
        *bild = I2Matrix{};
    }
    return RauschfilterLM001::Freigabe();
}

int RauschfilterLM003::AnzahlSchritteFarbDifferenzen()
{
    return 65;
}

int RauschfilterLM003::AnzahlSchritte()
{
    return 21;
}

int RauschfilterLM003::BeschreibungDerLinie(std::int32_t kapazitaet, std::int32_t* laenge, char* text,
                                            const char* name, const char* zusammenfassung)
{
    return schrittprotokoll::Beschreibung(kapazitaet, laenge, text,
                                          {name, zusammenfassung, schrittprotokoll::Lineal(), "FarbDifferenzenPur",
                                           "FilterA3Z", "FilterB3Z", "FilterB3Z", "SpiegelungHinRGB", "FilterA3Z",
                                           "FilterB3Z", "FilterB3Z", "FarbSummenPurMitGrenze"});
}

int RauschfilterLM003::Beschreibung(std::int32_t kapazitaet, std::int32_t* laenge, char* text)
{
    return BeschreibungDerLinie(kapazitaet, laenge, text, "RauschfilterLM003::",
                                "Glaettung + Wichtung( Original, Glaettung) Zeilenvaiante");
}
