#include "rauschfilterlm001.h"

#include "schrittprotokoll.h"
#include "wichtungsfilter.h"

#include <cstdlib>

void RauschfilterLM001::ArbeitsbilderAnlegen(int zeilen, int spalten, bool farbe)
{
    RauschfilterLM000::ArbeitsbilderAnlegen(zeilen, spalten, farbe);
    Anlegen(Arbeitsbild4, zeilen, spalten);
}

void RauschfilterLM001::Gruppe(bool farbe, I2Matrix* x, I2Matrix* y, I2Matrix* w, int schwelle1, int schwelle2,
                               int typ1, int laenge1, int typ2, int laenge2)
{
    I2Matrix* v = &Arbeitsbild4;
    GlaettungsFilterI2(typ1, laenge1, *x, *v);
    ProtokolliereSchritt(farbe ? "TP3" : "TP1", typ1, laenge1);
    GlaettungsFilterI2(typ2, laenge2, *v, *y);
    ProtokolliereSchritt(farbe ? "TP4" : "TP2", typ2, laenge2);
    BildDifferenzAbsolut(*v, *y);
    ProtokolliereSchritt("BildDifferenzAbsolut", 0, 0);
    GlaettungsFilterI2(typ2, laenge2, *v, *w);
    ProtokolliereSchritt(farbe ? "TP4W" : "TP2W", typ2, laenge2);
    if (farbe)
    {
        WichtungsFilterB(*x, *y, *WichtungsBild, schwelle1, *w, schwelle2);
        ProtokolliereSchritt("WichtungsFilterB", schwelle1, schwelle2);
    }
    else
    {
        WichtungsFilterA(*x, *y, *w, schwelle1);
        WichtungsBild = w;
        ProtokolliereSchritt("WichtungsFilterA", schwelle1, 0);
    }
}

int RauschfilterLM001::TiefpassDifferenzWichtungA(I2Matrix* x, I2Matrix* y, I2Matrix* w, int schwelle, int typ1,
                                                  int laenge1, int typ2, int laenge2)
{
    Gruppe(false, x, y, w, schwelle, 0, typ1, laenge1, typ2, laenge2);
    return 0;
}

int RauschfilterLM001::TiefpassDifferenzWichtungB(I2Matrix* x, I2Matrix* y, I2Matrix* w, int schwelle1,
                                                  int schwelle2, int typ3, int laenge3, int typ4, int laenge4)
{
    Gruppe(true, x, y, w, schwelle1, schwelle2, typ3, laenge3, typ4, laenge4);
    return 0;
}

int RauschfilterLM001::Freigabe()
{
    std::free(Arbeitsbild4.pixels);
    Arbeitsbild4 = I2Matrix{};
    return RauschfilterLM000::Freigabe();
}

int RauschfilterLM001::AnzahlSchritteFarbDifferenzen()
{
    return 18;
}

int RauschfilterLM001::AnzahlSchritte()
{
    return 5;
}

int RauschfilterLM001::Beschreibung(std::int32_t kapazitaet, std::int32_t* laenge, char* text)
{
    return schrittprotokoll::Beschreibung(kapazitaet, laenge, text,
                                          {"RauschfilterLM001::", "Glaettung + Wichtung( Original, Glaettung)",
                                           schrittprotokoll::Lineal(), "FarbDifferenzenPur", "FilterA2", "FilterB2",
                                           "FilterB2", "FarbSummenPurMitGrenze"});
}
