#include "rauschfilterlm002.h"

#include "bayerphasen.h"

#include "schrittprotokoll.h"
#include "wichtungsfilter.h"

#include "core/ebenenkopien.h"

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

int RauschfilterLM002::Arbeitsbilder(I2Matrix** liste)
{
    liste[0] = &Arbeitsbild4;
    return 1;
}

void RauschfilterLM002::ArbeitsbilderAnlegen(int zeilen, int spalten, bool farbe)
{
    I2Matrix* liste[4] = {};
    const int anzahl = Arbeitsbilder(liste);
    for (int i = 0; i < anzahl; ++i)
        Anlegen(*liste[i], zeilen, spalten);
    if (!farbe)
        Anlegen(Arbeitsbild1, zeilen, spalten);
}

void RauschfilterLM002::ArbeitsbilderTauschen(bool mitGewicht)
{
    I2Matrix* liste[4] = {};
    const int anzahl = Arbeitsbilder(liste);
    for (int i = 0; i < anzahl; ++i)
        TauscheDimension(liste[i]);
    if (mitGewicht)
        TauscheDimension(&Arbeitsbild1);
}

void RauschfilterLM002::GruppeA(I2Matrix* x, I2Matrix* y, I2Matrix* w, int schwelle)
{
    const std::int32_t* tp = TiefpassParameter;
    ZeilenTiefpassDifferenzWichtungA(x, y, w, &Arbeitsbild4, schwelle, tp[0], tp[1], tp[2], tp[3]);
}

void RauschfilterLM002::GruppeB(I2Matrix* x, I2Matrix* y, I2Matrix* w, int schwelle1, int schwelle2,
                                const std::int32_t* tp)
{
    ZeilenTiefpassDifferenzWichtungB(x, y, w, &Arbeitsbild4, schwelle1, schwelle2, tp[0], tp[1], tp[2], tp[3]);
}

int RauschfilterLM002::Vorpruefung(bool)
{
    return 0;
}

int RauschfilterLM002::SpiegelungHin()
{
    KopiereBild(Ausgang1, Eingang1);
    ArbeitsbilderTauschen(true);
    ProtokolliereSchritt("SpiegelungHin", 0, 0);
    return 0;
}

int RauschfilterLM002::SpiegelungHinRGB()
{
    KopiereBild(Ausgang1, Eingang1);
    KopiereBild(Ausgang2, Eingang2);
    KopiereBild(Ausgang3, Eingang3);
    ArbeitsbilderTauschen(false);
    ProtokolliereSchritt("SpiegelungHin", 0, 0);
    return 0;
}

void RauschfilterLM002::ZeilenGruppe(bool farbe, I2Matrix* x, I2Matrix* y, I2Matrix* w, I2Matrix* v,
                                     int schwelle1, int schwelle2, int typ1, int laenge1, int typ2, int laenge2)
{
    ZeilenGlaettungsFilterI2(typ1, laenge1, x, v);
    ProtokolliereSchritt(farbe ? "TP3" : "TP1", typ1, laenge1);
    ZeilenGlaettungsFilterI2(typ2, laenge2, v, y);
    ProtokolliereSchritt(farbe ? "TP4" : "TP2", typ2, laenge2);
    BildDifferenzAbsolut(*v, *y);
    ProtokolliereSchritt("BildDifferenzAbsolut", 0, 0);
    ZeilenGlaettungsFilterI2(typ2, laenge2, v, w);
    ProtokolliereSchritt(farbe ? "TP4W" : "TP2W", typ2, laenge2);
    KopiereI2(*y, *v);
    ProtokolliereSchritt("SchnelleBildCopy", schwelle1, 0);
    if (farbe)
    {
        WichtungsFilterB(*x, *v, *WichtungsBild, schwelle1, *w, schwelle2);
        ProtokolliereSchritt("WichtungsFilterBT", schwelle1, schwelle2);
    }
    else
    {
        WichtungsFilterA(*x, *v, *w, schwelle1);
        ProtokolliereSchritt("WichtungsFilterA", schwelle1, 0);
    }
    Spiegelung(v, y);
    ProtokolliereSchritt("BildSpiegelung", schwelle1, 0);
}

int RauschfilterLM002::ZeilenTiefpassDifferenzWichtungA(I2Matrix* x, I2Matrix* y, I2Matrix* w, I2Matrix* v,
                                                        int schwelle, int typ1, int laenge1, int typ2, int laenge2)
{
    ZeilenGruppe(false, x, y, w, v, schwelle, 0, typ1, laenge1, typ2, laenge2);
    return 0;
}

int RauschfilterLM002::ZeilenTiefpassDifferenzWichtungB(I2Matrix* x, I2Matrix* y, I2Matrix* w, I2Matrix* v,
                                                        int schwelle1, int schwelle2, int typ3, int laenge3, int typ4,
                                                        int laenge4)
{
    ZeilenGruppe(true, x, y, w, v, schwelle1, schwelle2, typ3, laenge3, typ4, laenge4);
    return 0;
}

int RauschfilterLM002::Start(I2Matrix* ein, I2Matrix* aus)
{
    if (!GleicheGroesse(ein, aus))
        return 8;
    if (const int code = Vorpruefung(false))
        return code;
    Eingang1 = ein;
    Ausgang1 = aus;
    return Lauf([&] {
        ArbeitsbilderAnlegen(ein->rows, ein->columns, false);
        GruppeA(ein, aus, &Arbeitsbild1, SchwelleGruen);
        SpiegelungHin();
        GruppeA(ein, aus, &Arbeitsbild1, SchwelleGruen);
    });
}

int RauschfilterLM002::StartFarbDifferenzen(I2Matrix* ein1, I2Matrix* ein2, I2Matrix* ein3, I2Matrix* aus1,
                                            I2Matrix* aus2, I2Matrix* aus3)
{
    if (MerkeFarbBilder(ein1, ein2, ein3, aus1, aus2, aus3) != 0)
        return 8;
    if (const int code = Vorpruefung(false))
        return code;
    return Lauf([&] {
        ArbeitsbilderAnlegen(ein1->rows, ein1->columns, true);
        Bereich.FarbDifferenzenPur(*ein1, *ein2, *ein3, GwMax);
        ProtokolliereSchritt("FarbDifferenzenPur", GwMax, 0);
        int s1 = 0, s3 = 0;
        FarbSchwellen(s1, s3);
        for (int durchlauf = 0; durchlauf < 2; ++durchlauf)
        {
            if (durchlauf == 1)
                SpiegelungHinRGB();
            GruppeA(ein2, aus2, aus1, SchwelleGruen);
            KopiereI2(*aus1, *ein2);
            WichtungsBild = ein2;
            ProtokolliereSchritt("SchnelleBildCopy", 0, 0);
            GruppeB(ein1, aus1, aus3, SchwelleGruen, s1, TiefpassParameter + 4);
            GruppeB(ein3, aus3, ein1, SchwelleGruen, s3, TiefpassParameter + 8);
        }
        Bereich.FarbSummenPurMitGrenze(*aus1, *aus2, *aus3, GwMax);
        ProtokolliereSchritt("FarbSummenPur", GwMax, 0);
    });
}

int RauschfilterLM002::StartBM(I2Matrix* ein, I2Matrix* aus)
{
    if (!GleicheGroesse(ein, aus))
        return 8;
    if (const int code = Vorpruefung(true))
        return code;
    Eingang1 = ein;
    Ausgang1 = aus;
    return Lauf([&] {
        const int zeilen = ein->rows / 2, spalten = ein->columns / 2;
        ArbeitsbilderAnlegen(zeilen, spalten, false);
        Anlegen(Arbeitsbild2, zeilen, spalten);
        Anlegen(Arbeitsbild3, zeilen, spalten);
        I2Matrix* bilder[7] = {&Arbeitsbild1, &Arbeitsbild2, &Arbeitsbild3};
        const int anzahl = 3 + Arbeitsbilder(bilder + 3);
        const int schwellen[4] = {SchwelleRot, SchwelleGruen, SchwelleGruen, SchwelleBlau};
        for (int phase = 0; phase < 4; ++phase)
        {
            // Sizes only: the transpositions of the previous phase leave them exchanged.
            for (int i = 0; i < anzahl; ++i)
            {
                bilder[i]->rows = zeilen;
                bilder[i]->columns = spalten;
            }
            HoleBayerEbene(phase, *ein, Arbeitsbild2);
            GruppeA(&Arbeitsbild2, &Arbeitsbild3, &Arbeitsbild1, schwellen[phase]);
            KopiereBild(&Arbeitsbild3, &Arbeitsbild2);
            ArbeitsbilderTauschen(true);
            GruppeA(&Arbeitsbild2, &Arbeitsbild3, &Arbeitsbild1, schwellen[phase]);
            SchreibeBayerPhase(phase, Arbeitsbild3, *aus);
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
