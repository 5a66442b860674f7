#include "rauschfilterlm001.h"

#include "schrittprotokoll.h"
#include "wichtungsfilter.h"

#include "general/ebenenkopien.h"

#include <cstdlib>
#include <initializer_list>

int RauschfilterLM001::TiefpassDifferenzWichtungA(I2Matrix* x, I2Matrix* y, I2Matrix* w, I2Matrix* v, int schwelle,
                                                  int typ1, int laenge1, int typ2, int laenge2)
{
    GlaettungsFilterI2(typ1, laenge1, *x, *v);
    ProtokolliereSchritt("TP1", typ1, laenge1);
    GlaettungsFilterI2(typ2, laenge2, *v, *y);
    ProtokolliereSchritt("TP2", typ2, laenge2);
    BildDifferenzAbsolut(*v, *y);
    ProtokolliereSchritt("BildDifferenzAbsolut", 0, 0);
    GlaettungsFilterI2(typ2, laenge2, *v, *w);
    ProtokolliereSchritt("TP2W", typ2, laenge2);
    WichtungsFilterA(*x, *y, *w, schwelle);
    WichtungsBild = w;
    ProtokolliereSchritt("WichtungsFilterA", schwelle, 0);
    return 0;
}

int RauschfilterLM001::TiefpassDifferenzWichtungB(I2Matrix* x, I2Matrix* y, I2Matrix* w, I2Matrix* v, int schwelle1,
                                                  int schwelle2, int typ3, int laenge3, int typ4, int laenge4)
{
    GlaettungsFilterI2(typ3, laenge3, *x, *v);
    ProtokolliereSchritt("TP3", typ3, laenge3);
    GlaettungsFilterI2(typ4, laenge4, *v, *y);
    ProtokolliereSchritt("TP4", typ4, laenge4);
    BildDifferenzAbsolut(*v, *y);
    ProtokolliereSchritt("BildDifferenzAbsolut", 0, 0);
    GlaettungsFilterI2(typ4, laenge4, *v, *w);
    ProtokolliereSchritt("TP4W", typ4, laenge4);
    WichtungsFilterB(*x, *y, *WichtungsBild, schwelle1, *w, schwelle2);
    ProtokolliereSchritt("WichtungsFilterB", schwelle1, schwelle2);
    return 0;
}

int RauschfilterLM001::Start(I2Matrix* ein, I2Matrix* aus)
{
    if (!GleicheGroesse(ein, aus))
        return 8;
    Eingang1 = ein;
    Ausgang1 = aus;
    return Lauf([&] {
        Anlegen(Arbeitsbild1, ein->rows, ein->columns);
        Anlegen(Arbeitsbild4, ein->rows, ein->columns);
        const std::int32_t* tp = TiefpassParameter;
        TiefpassDifferenzWichtungA(ein, aus, &Arbeitsbild1, &Arbeitsbild4, SchwelleGruen, tp[0], tp[1], tp[2], tp[3]);
    });
}

int RauschfilterLM001::StartFarbDifferenzen(I2Matrix* ein1, I2Matrix* ein2, I2Matrix* ein3, I2Matrix* aus1,
                                            I2Matrix* aus2, I2Matrix* aus3)
{
    for (const I2Matrix* bild : {ein2, ein3, aus1, aus2, aus3})
        if (!GleicheGroesse(ein1, bild))
            return 8;
    Eingang1 = ein1;
    Eingang2 = ein2;
    Eingang3 = ein3;
    Ausgang1 = aus1;
    Ausgang2 = aus2;
    Ausgang3 = aus3;
    return Lauf([&] {
        Bereich.FarbDifferenzenPur(*ein1, *ein2, *ein3, GwMax);
        ProtokolliereSchritt("FarbDifferenzenPur", GwMax, 0);
        Anlegen(Arbeitsbild1, ein1->rows, ein1->columns);
        const std::int32_t* tp = TiefpassParameter;
        TiefpassDifferenzWichtungA(ein2, aus2, aus1, &Arbeitsbild1, SchwelleGruen, tp[0], tp[1], tp[2], tp[3]);
        KopiereI2(*aus1, *ein2);
        WichtungsBild = ein2;
        ProtokolliereSchritt("SchnelleBildCopy", 0, 0);
        int s1 = 0, s3 = 0;
        FarbSchwellen(s1, s3);
        TiefpassDifferenzWichtungB(ein1, aus1, aus3, &Arbeitsbild1, SchwelleGruen, s1, tp[4], tp[5], tp[6], tp[7]);
        TiefpassDifferenzWichtungB(ein3, aus3, ein1, &Arbeitsbild1, SchwelleGruen, s3, tp[8], tp[9], tp[10], tp[11]);
        Bereich.FarbSummenPurMitGrenze(*aus1, *aus2, *aus3, GwMax);
        ProtokolliereSchritt("FarbSummenPur", GwMax, 0);
    });
}

int RauschfilterLM001::StartBM(I2Matrix* ein, I2Matrix* aus)
{
    if (!GleicheGroesse(ein, aus))
        return 8;
    Eingang1 = ein;
    Ausgang1 = aus;
    return Lauf([&] {
        const int zeilen = ein->rows / 2, spalten = ein->columns / 2;
        for (I2Matrix* bild : {&Arbeitsbild1, &Arbeitsbild4, &Arbeitsbild2, &Arbeitsbild3})
            Anlegen(*bild, zeilen, spalten);
        const int schwellen[4] = {SchwelleRot, SchwelleGruen, SchwelleGruen, SchwelleBlau};
        const std::int32_t* tp = TiefpassParameter;
        for (int phase = 0; phase < 4; ++phase)
        {
            HoleBayerEbene(phase, *ein, Arbeitsbild2);
            TiefpassDifferenzWichtungA(&Arbeitsbild2, &Arbeitsbild3, &Arbeitsbild1, &Arbeitsbild4, schwellen[phase],
                                       tp[0], tp[1], tp[2], tp[3]);
            SchreibePhase(phase, Arbeitsbild3, *aus);
        }
        KopiereUngeradenRand(*ein, *aus);
    });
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
