#include "rauschfilterlm000.h"

#include "bayerphasen.h"
#include "schrittprotokoll.h"
#include "wichtungsfilter.h"

#include "core/ebenenkopien.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <cstdio>
#include <cstdlib>
#include <cstring>


void RauschfilterLM000::FarbSchwellen(int& s1, int& s3) const
{
    const double g2 = static_cast<double>(SchwelleGruen) * SchwelleGruen;
    s1 = static_cast<int>(std::sqrt(g2 + static_cast<double>(SchwelleRot) * SchwelleRot));
    s3 = static_cast<int>(std::sqrt(g2 + static_cast<double>(SchwelleBlau) * SchwelleBlau));
}

void RauschfilterLM000::Anlegen(I2Matrix& bild, int zeilen, int spalten)
{
    if (bild.Create(zeilen, spalten) != 0)
        throw 2;
}

void RauschfilterLM000::BildDifferenzAbsolut(I2Matrix& erstes, const I2Matrix& zweites)
{
    if (!GleicheGroesse(&erstes, &zweites) || erstes.rows <= 0 || erstes.columns <= 0)
        return;
    const std::int64_t anzahl = static_cast<std::int64_t>(erstes.rows) * erstes.columns;
    std::uint16_t* a = erstes.pixels;
    const std::uint16_t* b = zweites.pixels;
    for (std::int64_t i = 0; i < anzahl; ++i)
        a[i] = static_cast<std::uint16_t>(std::abs(b[i] - a[i]));
}

void RauschfilterLM000::ArbeitsbilderAnlegen(int zeilen, int spalten, bool farbe)
{
    if (!farbe)
        Anlegen(Arbeitsbild1, zeilen, spalten);
}

int RauschfilterLM000::MerkeFarbBilder(I2Matrix* ein1, I2Matrix* ein2, I2Matrix* ein3, I2Matrix* aus1,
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
    return 0;
}

int RauschfilterLM000::Start(I2Matrix* ein, I2Matrix* aus)
{
    if (!GleicheGroesse(ein, aus))
        return 8;
    Eingang1 = ein;
    Ausgang1 = aus;
    return Lauf([&] {
        ArbeitsbilderAnlegen(ein->rows, ein->columns, false);
        TiefpassDifferenzWichtungA(ein, aus, &Arbeitsbild1, SchwelleGruen, TiefpassParameter[0],
                                   TiefpassParameter[1], TiefpassParameter[2], TiefpassParameter[3]);
    });
}

int RauschfilterLM000::StartFarbDifferenzen(I2Matrix* ein1, I2Matrix* ein2, I2Matrix* ein3, I2Matrix* aus1,
                                            I2Matrix* aus2, I2Matrix* aus3)
{
    if (MerkeFarbBilder(ein1, ein2, ein3, aus1, aus2, aus3) != 0)
        return 8;
    return Lauf([&] {
        ArbeitsbilderAnlegen(ein1->rows, ein1->columns, true);
        Bereich.FarbDifferenzenPur(*ein1, *ein2, *ein3, GwMax);
        ProtokolliereSchritt("FarbDifferenzenPur", GwMax, 0);
        TiefpassDifferenzWichtungA(ein2, aus2, aus1, SchwelleGruen, TiefpassParameter[0], TiefpassParameter[1],
                                   TiefpassParameter[2], TiefpassParameter[3]);
        if (ein2->pixels != aus1->pixels)
            KopiereI2(*aus1, *ein2);
        WichtungsBild = ein2;
        ProtokolliereSchritt("SchnelleBildCopy", 0, 0);
        int s1 = 0, s3 = 0;
        FarbSchwellen(s1, s3);
        TiefpassDifferenzWichtungB(ein1, aus1, aus3, SchwelleGruen, s1, TiefpassParameter[4], TiefpassParameter[5],
                                   TiefpassParameter[6], TiefpassParameter[7]);
        TiefpassDifferenzWichtungB(ein3, aus3, ein1, SchwelleGruen, s3, TiefpassParameter[8], TiefpassParameter[9],
                                   TiefpassParameter[10], TiefpassParameter[11]);
        Bereich.FarbSummenPurMitGrenze(*aus1, *aus2, *aus3, GwMax);
        ProtokolliereSchritt("FarbSummenPur", GwMax, 0);
    });
}

int RauschfilterLM000::StartBM(I2Matrix* ein, I2Matrix* aus)
{
    if (!GleicheGroesse(ein, aus))
        return 8;
    Eingang1 = ein;
    Ausgang1 = aus;
    return Lauf([&] {
        const int zeilen = ein->rows / 2, spalten = ein->columns / 2;
        ArbeitsbilderAnlegen(zeilen, spalten, false);
        Anlegen(Arbeitsbild2, zeilen, spalten);
        Anlegen(Arbeitsbild3, zeilen, spalten);
        const int schwellen[4] = {SchwelleRot, SchwelleGruen, SchwelleGruen, SchwelleBlau};
        for (int phase = 0; phase < 4; ++phase)
        {
            HoleBayerEbene(phase, *ein, Arbeitsbild2);
            TiefpassDifferenzWichtungA(&Arbeitsbild2, &Arbeitsbild3, &Arbeitsbild1, schwellen[phase],
                                       TiefpassParameter[0], TiefpassParameter[1], TiefpassParameter[2],
                                       TiefpassParameter[3]);
            SchreibeBayerPhase(phase, Arbeitsbild3, *aus);
        }
        KopiereUngeradenRand(*ein, *aus);
    });
}

int RauschfilterLM000::TiefpassDifferenzWichtungA(I2Matrix* ein, I2Matrix* aus, I2Matrix* arbeit, int schwelle,
                                                  int typ1, int laenge1, int typ2, int laenge2)
{
    GlaettungsFilterI2(typ1, laenge1, *ein, *arbeit);
    ProtokolliereSchritt("TP1", typ1, laenge1);
    GlaettungsFilterI2(typ2, laenge2, *arbeit, *aus);
    ProtokolliereSchritt("TP2", typ2, laenge2);
    BildDifferenzAbsolut(*arbeit, *aus);
    ProtokolliereSchritt("BildDifferenzAbsolut", 0, 0);
    WichtungsFilterA(*ein, *aus, *arbeit, schwelle);
    ProtokolliereSchritt("WichtungsFilterA", schwelle, 0);
    WichtungsBild = arbeit;
    return 0;
}

int RauschfilterLM000::TiefpassDifferenzWichtungB(I2Matrix* ein, I2Matrix* aus, I2Matrix* arbeit, int schwelle1,
                                                  int schwelle2, int typ3, int laenge3, int typ4, int laenge4)
{
    GlaettungsFilterI2(typ3, laenge3, *ein, *arbeit);
    ProtokolliereSchritt("TP3", typ3, laenge3);
    GlaettungsFilterI2(typ4, laenge4, *arbeit, *aus);
    ProtokolliereSchritt("TP4", typ4, laenge4);
    BildDifferenzAbsolut(*arbeit, *aus);
    ProtokolliereSchritt("BildDifferenzAbsolut", 0, 0);
    WichtungsFilterB(*ein, *aus, *WichtungsBild, schwelle1, *arbeit, schwelle2);
    ProtokolliereSchritt("WichtungsFilterB", schwelle1, schwelle2);
    return 0;
}

int RauschfilterLM000::Freigabe()
{
    for (I2Matrix* bild : {&Arbeitsbild1, &Arbeitsbild2, &Arbeitsbild3})
    {
        std::free(bild->pixels);
        *bild = I2Matrix{};
    }
    return 0;
}

int RauschfilterLM000::AnzahlSchritteFarbDifferenzen()
{
    return 15;
}

int RauschfilterLM000::AnzahlSchritte()
{
    return 4;
}

int RauschfilterLM000::SetzeParameter(const RauschfilterPrm* prm)
{
    std::memcpy(TiefpassParameter, prm->tiefpassParameter, sizeof TiefpassParameter);
    SchwelleGruen = prm->schwelleGruen;
    SchwelleRot = prm->schwelleRot;
    SchwelleBlau = prm->schwelleBlau;
    return 1;
}

int RauschfilterLM000::HoleParameter(RauschfilterPrm* prm)
{
    std::memcpy(prm->tiefpassParameter, TiefpassParameter, sizeof TiefpassParameter);
    prm->schwelleGruen = SchwelleGruen;
    prm->schwelleRot = SchwelleRot;
    prm->schwelleBlau = SchwelleBlau;
    return 1;
}

int RauschfilterLM000::SetzeMaximalwert(const int* wert)
{
    GwMax = *wert;
    return 1;
}

int RauschfilterLM000::HoleMaximalwert(int* wert)
{
    *wert = GwMax;
    return 1;
}

int RauschfilterLM000::Beschreibung(std::int32_t kapazitaet, std::int32_t* laenge, char* text)
{
    return schrittprotokoll::Beschreibung(kapazitaet, laenge, text,
                                          {"RauschfilterLM000::", "Glaettung + Wichtung( Original, Glaettung)",
                                           schrittprotokoll::Lineal(), "FarbDifferenzenPur", "FilterA", "FilterB",
                                           "FilterB", "FarbSummenPurMitGrenze"});
}
