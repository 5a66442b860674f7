#include "rauschfilterlm002.h"

#include "schrittprotokoll.h"
#include "wichtungsfilter.h"

#include "general/ebenenkopien.h"

#include <cstring>
#include <initializer_list>
#include <utility>

int RauschfilterLM002::Spiegelung(const I2Matrix* quelle, I2Matrix* ziel)
{
    ziel->rows = quelle->columns;
    ziel->columns = quelle->rows;
    quelle->BildSpiegelung(*ziel);
    return 0;
}

int RauschfilterLM002::TauscheDimension(I2Matrix* bild)
{
    std::swap(bild->rows, bild->columns);
    return 0;
}

int RauschfilterLM002::KopiereBild(const I2Matrix* quelle, I2Matrix* ziel)
{
    ziel->rows = quelle->rows;
    ziel->columns = quelle->columns;
    KopiereI2(*quelle, *ziel);
    return 0;
}

int RauschfilterLM002::SpiegelungHin()
{
    KopiereBild(Ausgang1, Eingang1);
    TauscheDimension(&Arbeitsbild1);
    TauscheDimension(&Arbeitsbild4);
    ProtokolliereSchritt("SpiegelungHin", 0, 0);
    return 0;
}

int RauschfilterLM002::SpiegelungHinRGB()
{
    KopiereBild(Ausgang1, Eingang1);
    KopiereBild(Ausgang2, Eingang2);
    KopiereBild(Ausgang3, Eingang3);
    TauscheDimension(&Arbeitsbild4);
    ProtokolliereSchritt("SpiegelungHin", 0, 0);
    return 0;
}

int RauschfilterLM002::ZeilenTiefpassDifferenzWichtungA(I2Matrix* x, I2Matrix* y, I2Matrix* w, I2Matrix* v,
                                                        int schwelle, int typ1, int laenge1, int typ2, int laenge2)
{
    ZeilenGlaettungsFilterI2(typ1, laenge1, x, v);
    ProtokolliereSchritt("TP1", typ1, laenge1);
    ZeilenGlaettungsFilterI2(typ2, laenge2, v, y);
    ProtokolliereSchritt("TP2", typ2, laenge2);
    BildDifferenzAbsolut(*v, *y);
    ProtokolliereSchritt("BildDifferenzAbsolut", 0, 0);
    ZeilenGlaettungsFilterI2(typ2, laenge2, v, w);
    ProtokolliereSchritt("TP2W", typ2, laenge2);
    KopiereI2(*y, *v);
    ProtokolliereSchritt("SchnelleBildCopy", schwelle, 0);
    WichtungsFilterA(*x, *v, *w, schwelle);
    ProtokolliereSchritt("WichtungsFilterA", schwelle, 0);
    Spiegelung(v, y);
    ProtokolliereSchritt("BildSpiegelung", schwelle, 0);
    return 0;
}

int RauschfilterLM002::ZeilenTiefpassDifferenzWichtungB(I2Matrix* x, I2Matrix* y, I2Matrix* w, I2Matrix* v,
                                                        int schwelle1, int schwelle2, int typ3, int laenge3, int typ4,
                                                        int laenge4)
{
    ZeilenGlaettungsFilterI2(typ3, laenge3, x, v);
    ProtokolliereSchritt("TP3", typ3, laenge3);
    ZeilenGlaettungsFilterI2(typ4, laenge4, v, y);
    ProtokolliereSchritt("TP4", typ4, laenge4);
    BildDifferenzAbsolut(*v, *y);
    ProtokolliereSchritt("BildDifferenzAbsolut", 0, 0);
    ZeilenGlaettungsFilterI2(typ4, laenge4, v, w);
    ProtokolliereSchritt("TP4W", typ4, laenge4);
    KopiereI2(*y, *v);
    ProtokolliereSchritt("SchnelleBildCopy", schwelle1, 0);
    WichtungsFilterB(*x, *v, *WichtungsBild, schwelle1, *w, schwelle2);
    ProtokolliereSchritt("WichtungsFilterBT", schwelle1, schwelle2);
    Spiegelung(v, y);
    ProtokolliereSchritt("BildSpiegelung", schwelle1, 0);
    return 0;
}

int RauschfilterLM002::Start(I2Matrix* ein, I2Matrix* aus)
{
    if (!GleicheGroesse(ein, aus))
        return 8;
    Eingang1 = ein;
    Ausgang1 = aus;
    return Lauf([&] {
        Anlegen(Arbeitsbild1, ein->rows, ein->columns);
        Anlegen(Arbeitsbild4, ein->rows, ein->columns);
        const std::int32_t* tp = TiefpassParameter;
        ZeilenTiefpassDifferenzWichtungA(ein, aus, &Arbeitsbild1, &Arbeitsbild4, SchwelleGruen, tp[0], tp[1], tp[2],
                                         tp[3]);
        SpiegelungHin();
        ZeilenTiefpassDifferenzWichtungA(ein, aus, &Arbeitsbild1, &Arbeitsbild4, SchwelleGruen, tp[0], tp[1], tp[2],
                                         tp[3]);
    });
}

int RauschfilterLM002::StartFarbDifferenzen(I2Matrix* ein1, I2Matrix* ein2, I2Matrix* ein3, I2Matrix* aus1,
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
        Anlegen(Arbeitsbild4, ein1->rows, ein1->columns);
        int s1 = 0, s3 = 0;
        FarbSchwellen(s1, s3);
        const std::int32_t* tp = TiefpassParameter;
        for (int durchlauf = 0; durchlauf < 2; ++durchlauf)
        {
            if (durchlauf == 1)
                SpiegelungHinRGB();
            ZeilenTiefpassDifferenzWichtungA(ein2, aus2, aus1, &Arbeitsbild4, SchwelleGruen, tp[0], tp[1], tp[2],
                                             tp[3]);
            KopiereI2(*aus1, *ein2);
            WichtungsBild = ein2;
            ProtokolliereSchritt("SchnelleBildCopy", 0, 0);
            ZeilenTiefpassDifferenzWichtungB(ein1, aus1, aus3, &Arbeitsbild4, SchwelleGruen, s1, tp[4], tp[5], tp[6],
                                             tp[7]);
            ZeilenTiefpassDifferenzWichtungB(ein3, aus3, ein1, &Arbeitsbild4, SchwelleGruen, s3, tp[8], tp[9], tp[10],
                                             tp[11]);
        }
        Bereich.FarbSummenPurMitGrenze(*aus1, *aus2, *aus3, GwMax);
        ProtokolliereSchritt("FarbSummenPur", GwMax, 0);
    });
}

int RauschfilterLM002::StartBM(I2Matrix* ein, I2Matrix* aus)
{
    if (!GleicheGroesse(ein, aus))
        return 8;
    Eingang1 = ein;
    Ausgang1 = aus;
    return Lauf([&] {
        const int zeilen = ein->rows / 2, spalten = ein->columns / 2;
        I2Matrix* bilder[4] = {&Arbeitsbild1, &Arbeitsbild4, &Arbeitsbild2, &Arbeitsbild3};
        for (I2Matrix* bild : bilder)
            Anlegen(*bild, zeilen, spalten);
        const int schwellen[4] = {SchwelleRot, SchwelleGruen, SchwelleGruen, SchwelleBlau};
        const std::int32_t* tp = TiefpassParameter;
        for (int phase = 0; phase < 4; ++phase)
        {
            // Sizes only: the transpositions of the previous phase leave them exchanged.
            for (I2Matrix* bild : bilder)
            {
                bild->rows = zeilen;
                bild->columns = spalten;
            }
            HoleBayerEbene(phase, *ein, Arbeitsbild2);
            ZeilenTiefpassDifferenzWichtungA(&Arbeitsbild2, &Arbeitsbild3, &Arbeitsbild1, &Arbeitsbild4,
                                             schwellen[phase], tp[0], tp[1], tp[2], tp[3]);
            KopiereBild(&Arbeitsbild3, &Arbeitsbild2);
            TauscheDimension(&Arbeitsbild1);
            TauscheDimension(&Arbeitsbild4);
            ZeilenTiefpassDifferenzWichtungA(&Arbeitsbild2, &Arbeitsbild3, &Arbeitsbild1, &Arbeitsbild4,
                                             schwellen[phase], tp[0], tp[1], tp[2], tp[3]);
            SchreibePhase(phase, Arbeitsbild3, *aus);
        }
        KopiereUngeradenRand(*ein, *aus);
    });
}

int RauschfilterLM002::AnzahlSchritteFarbDifferenzen()
{
    return 47;
}

int RauschfilterLM002::AnzahlSchritte()
{
    return 15;
}

int RauschfilterLM002::Beschreibung(std::int32_t kapazitaet, std::int32_t* laenge, char* text)
{
    return schrittprotokoll::Beschreibung(
        kapazitaet, laenge, text,
        {"RauschfilterLM002::", "Glaettung + Wichtung( Original, Glaettung) Zeilenvaiante", schrittprotokoll::Lineal(),
         "FarbDifferenzenPur", "FilterA2Z", "FilterB2Z", "FilterB2Z", "SpiegelungHinRGB", "FilterA2Z", "FilterB2Z",
         "FilterB2Z", "FarbSummenPurMitGrenze"});
}
